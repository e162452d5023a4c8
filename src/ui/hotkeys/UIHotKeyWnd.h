#pragma once
// The hot-key settings window (156): one key group at a time in two columns
// of 18 rows (36 a page), the player's changes kept in one pending table per
// group until OK hands them to the scripts and has the user key file written.
// While the window is open every key press comes here (the manager's key
// router): the key becomes the binding of the selected row, Esc clears it.
#include <cstdint>
#include <map>
#include <string>

#include "ui/core/UIFrameWnd.h"
#include "ui/hotkeys/HotKeyWindowPorts.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

class UIBitmapButton;
class UICheckBox;
class UITabControl;
class UITransBalloonText;
class WindowRegistry;

class UIHotKeyWnd : public UIFrameWnd, public KeyCaptureParts {
 public:
  static constexpr int kWindowId = WindowId::HotKey;
  static constexpr int kRowsPerColumn = 18;
  static constexpr int kRowsPerPage = 36;
  static constexpr int kRowHeight = 20;
  static constexpr int kTabHeight = 20;
  static constexpr int kMargin = 3;
  static constexpr int kKeyCellWidth = 80;
  // The group's slot of the chat-input switch (Enter by default).
  static constexpr int kChatSwitchGroup = 1;
  static constexpr int kChatSwitchSlot = 31;
  // The key-router classes of a key.
  enum KeyClass { kIgnore = 1, kLoneKey = 2, kUnusable = 3, kUsable = 4 };

  explicit UIHotKeyWnd(ui::HotKeyWindowServices& services);
  ~UIHotKeyWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override { (void)x; (void)y; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void CaptureKey(int kind, uint32_t key, uint32_t modifier) override { AssignKey(kind, key, modifier); }

  // The key class from the router and the manager's key and modifier; true
  // when the selected row got a new binding.
  bool AssignKey(int keyClass, uint32_t key, uint32_t modifier);
  int HitTestRow(int x, int y) const;
  // The pending record of the entry's slot, else its current binding; the
  // slot (-1 none) in *slot.
  ui::HotKeyBinding GetRowEntry(int group, int index, int* slot = nullptr);
  void SetPendingKey(int group, int slot, const ui::HotKeyBinding& record);
  void LoadDefaultKeys();
  void LoadOldVersionKeys();
  void SaveHotKeys();
  void SelectTab(int tab);
  void SelectRow(int row) { selected_ = row; }

  static int GroupOfTab(int tab);
  int Group() const { return group_; }
  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  bool Paging() const { return paging_; }
  int Selected() const { return selected_; }
  const std::map<int, ui::HotKeyBinding>& Pending(int group) const { return pending_[group & 3]; }
  // The prompt balloon (a top-level window of its own; null once it is gone).
  UITransBalloonText* Prompt() const;
  UIBitmapButton* PreviousArrow() const { return previous_; }
  UIBitmapButton* NextArrow() const { return next_; }
  // The top of a shown row (either column).
  int RowTop(int row) const { return (row % kRowsPerColumn) * kRowHeight + kMargin + kTabHeight + titleHeight_; }
  // The text a row shows in its key cell.
  std::string KeyCellText(const ui::HotKeyBinding& entry);

 private:
  // 0 free, 1 keep the old binding.
  int ResolveDuplicateKey(int32_t key, int32_t modifier);
  void ShowPrompt(const std::string& text, uint32_t colour);
  void UpdatePageArrows();
  void LoadKeys(bool oldVersion);

  ui::HotKeyWindowServices& services_;
  int selected_ = -1;
  int titleHeight_ = 17;
  int barHeight_ = 0;
  std::map<int, ui::HotKeyBinding> pending_[4];
  uint32_t promptSerial_ = 0;
  UITabControl* tabs_ = nullptr;
  UIBitmapButton* previous_ = nullptr;
  UIBitmapButton* next_ = nullptr;
  int group_ = 0;
  bool paging_ = false;
  int page_ = 1;
  int pageCount_ = 1;
};

void RegisterHotKeyWindows(WindowRegistry& registry, ui::HotKeyWindowServices* services);
