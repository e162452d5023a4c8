#pragma once
// The item-reform window (348): opened for a reform item, it lists the
// inventory items that one of the item's reforms takes as base item; the
// chosen one shows its result, the materials held and needed and the reform's
// information, and the make button sends the reform request. Every close
// tells the server once.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "script/ItemReformTables.h"
#include "ui/controls/UIButton.h"
#include "ui/core/UIFrameWnd.h"

class UIScrollBar;
class WindowRegistry;

class ReformWindowData : public ui::WindowPort {
 public:
  // The reform tables (null: none read).
  virtual const CItemReformMgr* Reforms() = 0;
};

// The candidate list: 32-pixel rows of item copies with a scroll position.
class UIItemReformWnd_List : public UIFrameWnd {
 public:
  static constexpr int kRowHeight = 32;
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnDown(int, int) override {}
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // Fills the candidates of a reform item; -1 when there are none.
  int Fill(const CItemReformMgr* reforms, int32_t reformItem);
  void UpdateScroll();
  int RowAt(int y) const;
  const std::vector<ITEM_INSTANCE>& Candidates() const { return candidates_; }
  int Top() const { return top_; }
  int VisibleRows() const { return visible_; }
  bool ScrollShown() const;
  UIScrollBar* ScrollBar() const { return scroll_; }

 private:
  int visible_ = 0, chosen_ = -1, hovered_ = 0, top_ = 0;
  UIScrollBar* scroll_ = nullptr;
  std::vector<ITEM_INSTANCE> candidates_;
};

// A 24 x 24 slot showing one item's icon: its name as a balloon, a right
// click opens its description.
class UIItemReformWnd_Item : public UIFrameWnd {
 public:
  void Move(int x, int y) override { UIWindow::Move(x, y); }
  void OnLBtnDown(int, int) override {}
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void SetItem(const ITEM_INSTANCE* item) {
    item_ = item;
    Invalidate();
  }
  const ITEM_INSTANCE* Item() const { return item_; }

 private:
  const ITEM_INSTANCE* item_ = nullptr;
};

// The underlined "details" text: the mouse over it shows the information.
class UIItemReformWnd_DetailBtn : public UIButton {
 public:
  void OnDraw() override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
};

// The information popup that follows the cursor.
class UIItemReformWnd_DetailMsg : public UIWindow {
 public:
  void SetText(const std::string& text);
  void OnDraw() override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class UIItemReformWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 348;
  static constexpr int kMakeId = 179, kCloseId = 196, kRowId = 331;
  static constexpr int kShortText = 3848, kDetailText = 3855, kNothingText = 3856;

  explicit UIItemReformWnd(ReformWindowData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDestroy() override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  UIItemReformWnd_DetailBtn* DetailButton() const { return detail_; }
  // The slots of the chosen item, the result and the materials.
  UIItemReformWnd_Item* SourceSlot() const { return sourceSlot_; }
  UIItemReformWnd_Item* ResultSlot() const { return resultSlot_; }
  const std::vector<UIItemReformWnd_Item*>& MaterialSlots() const { return materialSlots_; }
  UIItemReformWnd_DetailMsg* Popup() const { return popup_; }

  // Chooses the candidate of a list row (-1: none).
  void SelectSource(int row);

  // The reform tables the window reads.
  const CItemReformMgr* Tables() { return data_.Reforms(); }
  UIItemReformWnd_List* List() const { return list_; }
  UIButton* MakeButton() const { return make_; }
  int32_t ReformItem() const { return reformItem_.GetItemId(); }
  // The chosen candidate (null: none chosen).
  const ITEM_INSTANCE* Source() const;
  const ITEM_INSTANCE& Result() const { return result_; }
  const std::vector<ITEM_INSTANCE>& Materials() const { return materials_; }
  const std::string& Information() const { return information_; }
  const std::string& Notice() const { return notice_; }
  bool DetailEnabled() const { return detail_ && !detail_->IsDisabled(); }

 private:
  void Clear();
  int64_t Held(int32_t itemId) const;

  ReformWindowData& data_;
  UIBasicButton* make_ = nullptr;
  UIItemReformWnd_List* list_ = nullptr;
  UIItemReformWnd_Item* sourceSlot_ = nullptr;
  UIItemReformWnd_Item* resultSlot_ = nullptr;
  std::vector<UIItemReformWnd_Item*> materialSlots_;
  ITEM_INSTANCE reformItem_;
  // The chosen candidate as a row of the list: a refill of the list cannot
  // leave it pointing at a gone entry.
  int source_ = -1;
  ITEM_INSTANCE result_;
  std::vector<ITEM_INSTANCE> materials_;
  std::string information_;
  std::string notice_;
  UIItemReformWnd_DetailBtn* detail_ = nullptr;
  UIItemReformWnd_DetailMsg* popup_ = nullptr;
  bool closeSent_ = false;
};

void RegisterItemReformWindow(WindowRegistry& registry, ReformWindowData* data);
