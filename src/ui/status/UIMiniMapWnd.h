#pragma once
// The minimap window (id 273): the current map's picture scaled into a
// 512 x 512 square with marks on it (the player, a boss, warps, town
// facilities, party and guild members, quest NPCs) and up to 20 memo points
// that the player writes on the map, kept per map in "Memo\$$<map>.txt".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/status/StatusWindowPorts.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIHeadsprButton;

// The cell-to-pixel mapping of a map of w x h cells; a map without cells
// (0 in either size) has no mapping and gets no marks.
struct MinimapScale {
  float scale = 0.0f;
  float originX = 2.0f, originY = 531.0f;
  bool valid = false;
  static MinimapScale For(int width, int height);
  // The top-left pixel of a mark of half-size s at a cell.
  std::pair<int, int> Pixel(int cellX, int cellY, int half) const;
};

struct MemoPoint {
  int x = 0, y = 0;
  std::string text;
};

// The memo points of a memo file's contents: at most 39 lines and 20 points;
// a line of fewer than two fields is skipped, a position not above 0 or
// outside the window's width x height ends the reading.
std::vector<MemoPoint> ReadMemoPoints(std::string_view contents, int width, int height);
// The memo file of a map name (without extension) in a folder; none for a
// name that could leave the folder ("..", separators, drive marks) or is empty.
std::optional<std::string> MemoFileName(const std::string& folder, const std::string& mapName);

class UIMiniMapWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::MiniMap;
  static constexpr int kQuestBox = 356, kFacilityBox = 189, kMemberBox = 368, kMemoButton = 351, kPlayer = 195,
                       kClose = 196, kBoss = 200, kFirstMemo = 579, kFacilityBase = 1000, kFirstQuest = 2001;

  explicit UIMiniMapWnd(ui::StatusWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  // The placing cursor while a memo waits for its place.
  void OnSetCursor(int x, int y) override;
  void StoreLayout() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Reads the memo file again; the number of points placed.
  int LoadMemoPoints();
  // Appends a memo at a window pixel (the memo window's save) and reloads.
  bool AddMemo(int x, int y, const std::string& text);
  // Deletes memo n and rewrites the file with the others.
  void DeleteMemo(int n);

  const MinimapScale& Scale() const { return scale_; }
  UIBitmapButton* MemoButton(int n) const { return memos_[n]; }
  std::pair<int, int> PlayerMark() const { return player_; }
  UIHeadsprButton* PlayerMarker() const { return playerMarker_; }
  bool Placing() const { return placing_ != 0; }
  std::pair<int, int> PendingMemo() const { return pendingMemo_; }
  const std::vector<std::pair<int, int>>& Marks(int kind) const { return marks_[kind]; }
  // The quest-mark buttons' cells by control id.
  const std::map<int, std::pair<int, int>>& QuestPlaces() const { return questPlaces_; }

 private:
  std::optional<std::string> MemoFile() const;
  void BuildTownMarks();
  // The memo and facility icons in the look of the UI option (the edition's
  // 20 x 20 "dakkminimap_l" art, or the classic 14 x 14 art).
  void ApplyIconLook();
  void AddQuestMark(int a1, int a2, int cellX, int cellY);
  void MakePlayerMarker();

  ui::StatusWindowData& data_;
  LayoutRecord* record_ = nullptr;
  MinimapScale scale_;
  UIBitmapButton* memos_[20] = {};
  uint8_t placing_ = 0;
  std::pair<int, int> pendingMemo_{0, 0};
  UICheckBox* questBox_ = nullptr;
  UICheckBox* facilityBox_ = nullptr;
  UICheckBox* memberBox_ = nullptr;
  UIBitmapButton* boss_ = nullptr;
  UIHeadsprButton* playerMarker_ = nullptr;
  std::pair<int, int> player_{-100, -100};
  std::map<int, UIBitmapButton*> facilities_;
  std::map<int, UIBitmapButton*> quests_;
  std::map<int, std::pair<int, int>> questPlaces_;
  std::vector<std::pair<int, int>> marks_[3];
};

// The memo window (id 274): the player types the text of a memo placed on the
// minimap; saving appends it to the map's memo file at the minimap's pending
// position and reloads the minimap's memo points.
class UIEditctrlWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::EditCtrl;
  static constexpr int kSave = 179, kClose = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIEditCtrl* Edit() const { return edit_; }

 private:
  void Save();
  UIEditCtrl* edit_ = nullptr;
};
