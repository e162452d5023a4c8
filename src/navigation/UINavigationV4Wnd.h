#pragma once
// The navigation window (203): the face of the navigation manager. The
// player types a search text, filters it by kind, picks a group and an entry
// and asks for a route; the route page shows the current leg on its map, the
// target-map page shares a clicked cell into the chat input. A compact view
// shows only the next leg. Prepared place lists load from the text files of
// the "Navigationdata" folder.
//
// The window keeps almost nothing of its own: results, groups, selection,
// route, view, page, search kind and text live in the manager.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

class CNaviMgr;
class LayoutRecord;
class UIBitmapButton;
class UIBitmapEditCtrl;
class UICheckBox;
class UIComboBox_BmpWnd;
class UIListBox_NaviSearch;
class UIStaticText;
class WindowRegistry;

// Where the window finds the manager (null: the window shows nothing).
using NaviManagerSource = std::function<CNaviMgr*()>;

class UINavigationV4Wnd : public UIFrameWnd, public NavigationWindowParts {
 public:
  static constexpr int kWindowId = WindowId::Navigation;
  static constexpr int kFullWidth = 272, kFullHeight = 338, kCompactWidth = 134, kCompactHeight = 61;
  // Control ids.
  static constexpr int kRoadIcon = 184, kDataFile = 186, kDataFileReplay = 185, kMaximise = 195, kClose = 196,
                       kMinimise = 197, kRouteOption = 208, kBack = 279, kSearch = 316, kResultList = 331, kHelp = 338,
                       kShare = 349, kFind = 425, kEntryList = 436, kRouteList = 437, kMove = 494, kSearchField = 511,
                       kTip = 571, kCompactCheck = 209;
  // The share hint's time on screen, and the map picture's scale (266 / 128).
  static constexpr uint32_t kShareHintMs = 5000;
  static constexpr float kPictureScale = 2.078125f;

  explicit UINavigationV4Wnd(NaviManagerSource manager, bool dakkEdition = false)
      : manager_(std::move(manager)), dakk_(dakkEdition) {}

  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // --- what the manager, the window manager and the world map call ---
  void Relayout();
  void LayoutSearchPage();
  void FillResultList();
  void FillEntryList(int group);
  void SelectEntry(int row);
  // Puts a map-position link into the focused edit line or the chat input.
  void ShareMapPosition(const std::string& mapName, int x, int y);
  // Loads a "Navigationdata" file of the last listing; true when it was read.
  bool LoadDataFile(int index);
  void ApplyIconSet(int set);
  // The compact-view check box is checked: a walk by mouse switches the
  // window to its compact view.
  bool IsAutoCompact() const;
  // The window manager's rule of a walk by mouse: the check box asks for the
  // compact view and the window shows its full view.
  bool CompactsOnMouseWalk() const override;

  // --- pure helpers (also what the tests check) ---
  // "<NAVIL>" map, x and y in base 62 (negative: 1000; past two digits:
  // 3843), "</NAVIL>": the tag codec's map link.
  static std::string MapPositionLink(const std::string& mapName, int x, int y);
  // The cell of a click on the target-map picture (window coordinates) on a
  // map of width x height; false when it lies off the map or the picture.
  static bool CellFromClick(int width, int height, int x, int y, int& cellX, int& cellY);
  // The lines a 1024-byte line reader hands on: at most 1023 bytes each,
  // ending after a line feed.
  static std::vector<std::string> DataFileLines(const std::vector<uint8_t>& bytes);
  // The fields of a line, cut at tabs, blanks, commas and line feeds.
  static std::vector<std::string> DataFileTokens(const std::string& line);
  // The message number of a monster amount (0: no word).
  static int AmountMessage(int32_t amount);

  const std::vector<std::string>& DataFileNames() const { return dataFiles_; }
  UIListBox_NaviSearch* ResultList() const { return results_; }
  UIListBox_NaviSearch* EntryList() const { return entries_; }
  UIBitmapEditCtrl* SearchField() const { return field_; }
  UIStaticText* CountLabel() const { return count_; }
  UICheckBox* CompactCheck() const { return compactCheck_; }
  UIBitmapButton* RoadIconButton() const { return roadIcon_; }
  uint32_t ShareHintDeadline() const { return shareHintUntil_; }

 private:
  CNaviMgr* Navi() const { return manager_ ? manager_() : nullptr; }
  std::string Text(int number) const;
  void Command(int id, intptr_t a2, intptr_t a3, intptr_t a4);
  void LayoutOtherPages();
  void LayoutCompact();
  void Hide(UIWindow* control);
  void Search();
  void ChooseGroup(int row);
  void ChooseEntry(int row);
  void Find();
  void Back();
  void Share();
  void ListDataFiles();
  void Close();
  void ApplyEdition();
  void ToggleWindow(int id);
  void RefreshTexts();
  std::string AmountWord(int32_t amount) const;
  void DrawInfoImage(int x, int y, int size);
  // The selected NPC as a character figure in the box, the backdrop centred
  // under it (an NPC of job 0 shows its own sprite as a monster does); false
  // when its layers are not there (nothing drawn).
  bool DrawNpcFigure(int x, int y, int width, int height, const CBitmapRes* backdrop);
  // The selected NPC's or monster's own sprite fitted into the box over the
  // backdrop; false when it has none that can be drawn (nothing drawn).
  bool DrawInfoSprite(int x, int y, int width, int height, const CBitmapRes* backdrop);
  void DrawCompact();
  void DrawRoutePage();
  void DrawTargetPage();
  void DrawSearchPage();
  void DrawMapBox();

  NaviManagerSource manager_;
  bool dakk_ = false;
  UIBitmapButton* titleClose_ = nullptr;
  UIBitmapButton* compactClose_ = nullptr;
  UIBitmapButton* titleMinimise_ = nullptr;
  UIBitmapButton* help_ = nullptr;
  UIBitmapButton* maximise_ = nullptr;
  UIBitmapButton* roadIcon_ = nullptr;
  UIBitmapButton* dataFile_ = nullptr;
  UIBitmapButton* back_ = nullptr;
  UICheckBox* compactCheck_ = nullptr;
  UIBitmapButton* routeList_ = nullptr;
  UIComboBox_BmpWnd* kind_ = nullptr;
  UIBitmapEditCtrl* field_ = nullptr;
  UIBitmapButton* search_ = nullptr;
  UIStaticText* count_ = nullptr;
  UIListBox_NaviSearch* results_ = nullptr;
  UIListBox_NaviSearch* entries_ = nullptr;
  UICheckBox* routeOption_ = nullptr;
  UIBitmapButton* share_ = nullptr;
  UIBitmapButton* find_ = nullptr;
  UIBitmapButton* move_ = nullptr;
  UIBitmapButton* tip_ = nullptr;
  std::vector<std::string> dataFiles_;
  LayoutRecord* layout_ = nullptr;  // kept by the window manager
  uint32_t shareHintUntil_ = 0;
  // The text caches of the leg and the destination.
  std::string legMap_, legPos_, destCaption_, legText_, destText_;
};

void RegisterNavigationWindow(WindowRegistry& registry, NaviManagerSource manager);
