#pragma once
// The small controls of the enchant window: an item list (and its target-list
// look), an item box, the enchant button and the kind tabs in their group.
// They hold item records, draw them with the enchant art and tell their
// parent of clicks with window messages.
#include <cstdint>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/core/UIWindow.h"

namespace enchant_ui {
constexpr int kButtonId = 179, kItemBoxId = 199, kRowId = 331;
constexpr uint32_t kKeyColour = 0xFFFF00FF;
std::string Art(const std::string& name);
}  // namespace enchant_ui

struct ENCHANT_LIST_ROW {
  ITEM_INSTANCE item;
  uint8_t enabled = 0;
};

class EnchantWindowData;

// The lists' bar, drawn from the enchant art: arrows, a tiled track and a
// thumb; nothing while the list fits.
class UIEnchant_ScrollBar : public UIScrollBar {
 public:
  void OnDraw() override;
};

class UIEnchant_List : public UIWindow {
 public:
  static constexpr int kScrollBarWidth = 16;
  explicit UIEnchant_List(int rowHeight = 30) : rowHeight_(rowHeight) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnMouseLeave() override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

  // The row under a point of the list (false outside the rows).
  bool GetRowAt(int y, int* row) const;
  void SelectRow(int n);
  void UpdateScrollBar();
  void AddRow(const ITEM_INSTANCE& item, bool enabled);
  void ClearRows();

  void SetReadOnly(bool readOnly) { readOnly_ = readOnly ? 1 : 0; }
  const std::vector<ENCHANT_LIST_ROW>& Rows() const { return rows_; }
  int Selected() const { return selected_; }
  int Top() const { return top_; }
  int DrawnRows() const { return drawnRows_; }
  int FullRows() const { return fullRows_; }
  bool ScrollBarShown() const { return bar_ && bar_->IsShown(); }
  UIEnchant_ScrollBar* Bar() const { return bar_; }

 protected:
  // The offset of the drawing and whether it starts one row earlier.
  int EndOffset() const;
  virtual void DrawRow(int y, const ENCHANT_LIST_ROW& row, bool selected, bool hovered);

  int rowHeight_;
  int drawnRows_ = 0, fullRows_ = 0;
  int selected_ = -1, hover_ = -1, top_ = 0;
  UIEnchant_ScrollBar* bar_ = nullptr;  // child
  int32_t readOnly_ = 0;
  std::vector<ENCHANT_LIST_ROW> rows_;
};

class UIEnchant_TargetList : public UIEnchant_List {
 public:
  UIEnchant_TargetList() : UIEnchant_List(50) {}

 protected:
  void DrawRow(int y, const ENCHANT_LIST_ROW& row, bool selected, bool hovered) override;
};

class UIEnchant_Item : public UIWindow {
 public:
  explicit UIEnchant_Item(uint8_t big) : big_(big) {}
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  void SetItem(const ITEM_INSTANCE& item) {
    item_ = item;
    Invalidate();
  }
  const ITEM_INSTANCE& Item() const { return item_; }
  void SetLocked(bool locked) { locked_ = locked ? 1 : 0; }
  int32_t slot = -1;  // the card slot a slot box shows

 private:
  uint8_t big_;
  uint8_t locked_ = 1;
  ITEM_INSTANCE item_;
};

class UIEnchant_Button : public UIButton {
 public:
  explicit UIEnchant_Button(int key) : key_(key) {}
  void OnDraw() override;

 private:
  int key_;
};

class UIEnchant_Tab : public UIWindow {
 public:
  explicit UIEnchant_Tab(std::string text) : text_(std::move(text)) {}
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;

 private:
  std::string text_;
  uint8_t selected_ = 1;
};

class UIEnchant_Group : public UIWindow {
 public:
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void AddTab(UIEnchant_Tab* tab) { tabs_.push_back(tab); }
  // Handles the tab of a key as if it was clicked.
  void SelectTab(int key);
  void Lock() { locked_ = 1; }

 private:
  std::vector<UIEnchant_Tab*> tabs_;
  uint8_t locked_ = 0;
  int selected_ = -1;
};
