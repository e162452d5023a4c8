/*
 * Runs the reform dialog from one message to the next. Rebuild, carrying a reform item id, clears
 * the window and has the list copy the fitting inventory items. A click on a row comes back as a
 * Command, on which SelectSource builds the preview of the result and the materials; the make
 * button then sends just the reform item's id and the source's inventory index. The slots own
 * nothing: they point into the list's candidates, result_ and materials_, so Clear empties them
 * before these change. The details popup is handed to the window manager and has to be dropped
 * separately.
 */
#include "ui/reform/UIItemReformWnd.h"

#include <algorithm>

#include "requests/reform/ReformRequests.h"
#include "state/ClientState.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kCancelText = 218, kMakeText = 3847, kDetailButtonText = 3854;
constexpr int kSourceX = 144, kResultX = 54, kSlotY = 50, kMaterialSlots = 6;
constexpr int kDetailX = 36, kDetailY = 124, kDetailWidth = 149, kDetailHeight = 14;

std::string Art(const std::string& name) { return ui_art::Ui("ItemReform\\" + name); }

// Colours of GDI text: red, green, blue in the low bytes.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; }

std::string DisplayName(const UIWindow& window, const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(window.ItemKinds(), name);
  return name;
}

void ShowDetails(UIWindow& from, const ITEM_INSTANCE& item) {
  ShowItemDescription(from, item);
}

// Card fields from the item's slot count on hold enchants.
bool HasEnchant(const UIWindow& window, const ITEM_INSTANCE& item) {
  // The clamp keeps the loop inside the four card fields whatever the slot count says. An item
  // with 2 slots has cards[2] and cards[3] tested; one with 4 slots never counts as enchanted.
  const int32_t slots = std::clamp(item.GetSlotCount(window.ItemKinds()), 0, 4);
  for (int i = slots; i < 4; ++i)
    if (item.cards[i] > 0) return true;
  return false;
}

}  // namespace

// --- the candidate list ---

void UIItemReformWnd_List::OnCreate(int width, int height) {
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 13, 0, 1, height);
  scroll_->SetShow(false);
  AddChild(scroll_);
  // Whole rows only: the 192 pixels given by the window make 192 / 32 = 6. UpdateScroll compares
  // against this count, so it runs after it.
  visible_ = height / kRowHeight;
  UpdateScroll();
}

bool UIItemReformWnd_List::ScrollShown() const { return scroll_ && scroll_->IsShown(); }

// Has to run after candidates_ or top_ changes. With 8 candidates and 6 visible rows top_ is held
// to 0..2; once all rows fit, it returns to 0 and the bar is hidden.
void UIItemReformWnd_List::UpdateScroll() {
  const int n = static_cast<int>(candidates_.size());
  if (visible_ < n) {
    top_ = std::clamp(top_, 0, n - visible_);
    if (scroll_) {
      scroll_->SetShow(true);
      scroll_->SetRange(n - visible_, visible_, n);
      scroll_->SetPos(top_);
      scroll_->Invalidate();
    }
  } else {
    top_ = 0;
    if (scroll_) scroll_->SetShow(false);
  }
  Invalidate();
  if (parent_) parent_->Invalidate();
}

// Below the last row this gives the last candidate, and with no candidates the minimum is -1,
// which the click handlers test for. With top_ at 2 and enough candidates, y = 70 gives 2 + 70 /
// 32 = 4.
int UIItemReformWnd_List::RowAt(int y) const {
  return std::min(static_cast<int>(candidates_.size()) - 1, top_ + y / kRowHeight);
}

// The candidates are copies, so later inventory changes do not show until the next fill. They
// stand grouped by base item in the order of the base list. top_ is not reset here; UpdateScroll
// brings it back into range.
int UIItemReformWnd_List::Fill(const CItemReformMgr* reforms, int32_t reformItem) {
  candidates_.clear();
  chosen_ = -1;
  const ui::WindowContext* context = Context();
  if (reforms && context) {
    const CClientState& s = context->state;
    for (int32_t base : reforms->GetBaseItemList(reformItem)) {
      const REFORM_INFO* r = reforms->FindReformInfo(reformItem, base);
      if (!r) continue;
      for (int32_t index : s.Items().inventory.IndicesOfId(base, true)) {
        if (s.IsInSwapSets(index)) continue;
        const ITEM_INSTANCE item = s.Items().inventory.Get(index);
        // Both refine bounds are inclusive, so 7 to 9 admits 7, 8 and 9, while the number of
        // options has a lower bound only.
        if (item.refine < r->NeedRefineMin || item.refine > r->NeedRefineMax) continue;
        if (item.optionCount < r->NeedOptionNumMin) continue;
        // Cards in the item's real slots do not shut it out here, only values in the fields beyond
        // them.
        if (r->IsEmptySocket && HasEnchant(*this, item)) continue;
        candidates_.push_back(item);
      }
    }
  }
  UpdateScroll();
  return candidates_.empty() ? -1 : 0;
}

intptr_t UIItemReformWnd_List::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::ScrollBy || message == WindowMsg::ScrollUp || message == WindowMsg::ScrollDown) {
    const int before = top_;
    // The sender gets back the rows really moved, after clamping. At top_ 1 with a maximum of 2, a
    // ScrollBy of 5 first gives 6, is cut to 2 and returns 1.
    top_ += message == WindowMsg::ScrollUp ? -1 : message == WindowMsg::ScrollDown ? 1 : static_cast<int>(a1);
    if (top_ != before) UpdateScroll();
    return top_ - before;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIItemReformWnd_List::OnLBtnUp(int, int y) {
  const int row = RowAt(y);
  // A second click on the chosen row does not rebuild the preview. Fill sets chosen_ back to -1,
  // so the same row can be chosen again after a refill.
  if (row < 0 || row == chosen_) return;
  chosen_ = row;
  if (parent_) parent_->SendMsg(this, WindowMsg::Command, UIItemReformWnd::kRowId, row);
  Invalidate();
}

void UIItemReformWnd_List::OnMouseHover(int, int y) {
  const int row = RowAt(y);
  if (row != hovered_) {
    hovered_ = row;
    Invalidate();
  }
}

void UIItemReformWnd_List::OnRBtnUp(int, int y) {
  const int row = RowAt(y);
  if (row >= 0) ShowDetails(*this, candidates_[size_t(row)]);
}

void UIItemReformWnd_List::OnWheel(int delta) {
  SendMsg(this, delta < 0 ? WindowMsg::ScrollDown : WindowMsg::ScrollUp);
}

void UIItemReformWnd_List::OnDraw() {
  ClearDC(0xFFFFFFFF);
  for (int i = 0; i < visible_; ++i) {
    const int row = top_ + i;
    if (row >= static_cast<int>(candidates_.size())) break;
    const int y = kRowHeight * i;
    // The chosen look wins over the hover look when a row is both.
    const char* back = row == chosen_ ? "btn_reform_item_press.bmp"
                       : row == hovered_ ? "btn_reform_item_over.bmp"
                                         : "btn_reform_item.bmp";
    DrawBitmap(0, y, ui_art::Bitmap(*this, Art(back)), true);
    const ITEM_INSTANCE& item = candidates_[size_t(row)];
    DrawItemIcon(15, y + 4, item, true);
    DrawText(42, y + 10, MakeShortDisplayText(160, DisplayName(*this, item), 0, 12, false), -1, 0, 12, 0x000000,
             false, false);
  }
}

// --- the details ---

void UIItemReformWnd_DetailBtn::OnDraw() {
  ClearDC(0xFFFF00FF);
  const char* text = MsgText(kDetailButtonText) ? MsgText(kDetailButtonText) : "";
  DrawTextCentered(0, 0, text, width_, 0, 12, 0x000000, false);
  const int textWidth = GetTextWidth(text, -1, 0, 12, false, false);
  // The line is as wide as the text and centred like it: a 61-pixel text in the 149-pixel button
  // starts at (149 - 61) / 2 = 44.
  FillRect((width_ - textWidth) / 2, 12, textWidth, 1, 0xFF000000);
}

// The popup opens on every hover, empty while there is no information.
void UIItemReformWnd_DetailBtn::OnMouseEnter() {
  if (parent_) parent_->SendMsg(this, WindowMsg::DetailIn);
}

void UIItemReformWnd_DetailBtn::OnMouseLeave() {
  if (parent_) parent_->SendMsg(this, WindowMsg::DetailOut);
}

void UIItemReformWnd_DetailMsg::SetText(const std::string& text) {
  text_ = text;
  // Returning to the base size first lets a short text shrink a popup that a longer one had
  // stretched.
  Resize(257, 127);
  // The lines are cut to the popup's width less 20 and stand 12 in from its
  // corner, one every 16 pixels; a text whose last line starts lower than
  // the popup's height less 12 makes it taller.
  std::vector<std::string> lines;
  SplitMarkupTextByWidth(text, lines, width_ - 20, 0, 12, false);
  // Seven lines put the last one at 12 + 16 * 6 = 108, and 120 still fits into 127; eight put it
  // at 124, so the height becomes 136. An empty result counts as one line.
  const int lastTop = 12 + 16 * std::max(static_cast<int>(lines.size()) - 1, 0);
  if (lastTop + 12 > height_) Resize(width_, lastTop + 12);
  Invalidate();
}

void UIItemReformWnd_DetailMsg::OnDraw() {
  ClearDC(0xFFFF00FF);
  FillRoundBox(0, 0, width_, height_, 0xFFFFFFFF);
  DrawRoundBox(2, 2, width_ - 4, height_ - 4, 0xFFC8C8C8);
  FillRect(8, 8, width_ - 16, height_ - 16, 0xFFF7F7F7);
  // Inset and width must match those SetText measured with, or the lines would break elsewhere and
  // no longer fit the height.
  DrawWrappedText(12, 12, text_, width_ - 20, 4, 0, 0, 12, 0x000000, false);
}

// --- an item slot ---

void UIItemReformWnd_Item::OnDraw() {
  ClearDC(0xFFFF00FF);
  if (item_) DrawItemIcon(0, 0, *item_, true);
}

void UIItemReformWnd_Item::OnMouseHover(int x, int y) {
  const ui::WindowContext* context = Context();
  if (!item_ || !context) return;
  int ax = 0, ay = 0;
  // The mouse position is relative to the slot, so the slot's absolute position is added before
  // the balloon is set 5 right and 5 up.
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(DisplayName(*this, *item_), ax + x + 5, ay + y - 5, -1, false, false);
}

void UIItemReformWnd_Item::OnRBtnDown(int, int) {
  if (item_) ShowDetails(*this, *item_);
}

// --- the window ---

int64_t UIItemReformWnd::Held(int32_t itemId) const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Items().inventory.TotalOfId(itemId) : 0;
}

// The pointer leads into the list's vector and holds only until the next Fill. The range check
// covers the unset -1 as well as a row the list no longer has.
const ITEM_INSTANCE* UIItemReformWnd::Source() const {
  if (!list_ || source_ < 0 || source_ >= static_cast<int>(list_->Candidates().size())) return nullptr;
  return &list_->Candidates()[size_t(source_)];
}

void UIItemReformWnd::OnCreate(int width, int) {
  MakeBaseButton();
  // The frame's close button and the cancel button share kCloseId, so both end in the same branch
  // of HandleMsg.
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  auto* cancel = NewChild<UIBasicButton>();
  cancel->Create(60, 20);
  cancel->SetText(60, MsgText(kCancelText) ? MsgText(kCancelText) : "");
  cancel->SetId(kCloseId);
  cancel->Move(300, 236);
  AddChild(cancel);
  make_ = NewChild<UIBasicButton>();
  make_->Create(60, 20);
  make_->SetText(60, MsgText(kMakeText) ? MsgText(kMakeText) : "");
  make_->SetId(kMakeId);
  make_->Move(365, 236);
  make_->disabled = 1;
  AddChild(make_);
  list_ = NewChild<UIItemReformWnd_List>();
  list_->Create(222, 192);
  list_->Move(215, 21);
  AddChild(list_);
  auto slot = [this](int x, int y) {
    auto* item = NewChild<UIItemReformWnd_Item>();
    item->Create(24, 24);
    item->Move(x, y);
    AddChild(item);
    return item;
  };
  sourceSlot_ = slot(kSourceX, kSlotY);
  resultSlot_ = slot(kResultX, kSlotY);
  // Three columns 69 apart and two rows 50 apart: slot 4 lands at x = 99, y = 190. OnDraw sets the
  // counts on the same grid, so both must change together.
  for (int i = 0; i < kMaterialSlots; ++i) materialSlots_.push_back(slot(30 + 69 * (i % 3), 140 + 50 * (i / 3)));
  detail_ = NewChild<UIItemReformWnd_DetailBtn>();
  detail_->Create(kDetailWidth, kDetailHeight);
  detail_->Move(kDetailX, kDetailY);
  detail_->disabled = 1;
  AddChild(detail_);
}

void UIItemReformWnd::OnProcess() {
  UIWindowMgr* manager = Manager();
  if (!popup_ || !manager) return;
  // Repeated on each call while the popup is open, so that it stays on top and 5 pixels off the
  // last mouse position.
  manager->BringToTop(popup_);
  popup_->Move(manager->LastMouseX() + 5, manager->LastMouseY() + 5);
}

void UIItemReformWnd::OnDestroy() {
  // Only the first call gets through, so the close request is not sent again by a later one.
  if (closeSent_) return;
  closeSent_ = true;
  if (popup_)
    if (UIWindowMgr* manager = Manager()) manager->PostDeleteWindow(popup_);
  // The deletion is only posted, so the pointer is dropped at once to keep OnProcess from moving
  // the popup.
  popup_ = nullptr;
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestItemReformClose();
    context->commands.Send(packet.data(), packet.size());
  }
}

void UIItemReformWnd::Clear() {
  // The slots go first because they hold raw pointers to the data reset below. reformItem_ and the
  // list's marked row are left alone, and redrawing the window is up to the caller.
  if (sourceSlot_) sourceSlot_->SetItem(nullptr);
  if (resultSlot_) resultSlot_->SetItem(nullptr);
  for (UIItemReformWnd_Item* m : materialSlots_) m->SetItem(nullptr);
  source_ = -1;
  result_ = ITEM_INSTANCE();
  materials_.clear();
  notice_.clear();
  information_.clear();
  if (detail_) detail_->disabled = 1;
  if (make_) make_->disabled = 1;
}

void UIItemReformWnd::SelectSource(int row) {
  // Starting from a cleared window means that each early return leaves an empty preview and a
  // disabled make button.
  Clear();
  if (!list_ || row < 0 || row >= static_cast<int>(list_->Candidates().size())) return Invalidate();
  source_ = row;
  const ITEM_INSTANCE& s = list_->Candidates()[size_t(row)];
  const CItemReformMgr* reforms = data_.Reforms();
  const REFORM_INFO* r = reforms ? reforms->FindReformInfo(ReformItem(), s.GetItemId()) : nullptr;
  if (!r) return Invalidate();
  result_.SetItemId(r->ResultItem);
  result_.type = 5;
  result_.identified = 1;
  // The change is added as a signed value: a source at 9 with a change of -2 shows 7.
  result_.refine = s.refine + static_cast<int32_t>(r->ChangeRefineValue);
  for (ITEM_OPTION& o : result_.options) o = ITEM_OPTION();
  // An empty code carries the source's options over, "G0" shows none, and any other code shows a
  // single entry with index 9999.
  if (r->RandomOptionCode.empty()) {
    result_.optionCount = s.optionCount;
    std::copy(std::begin(s.options), std::end(s.options), std::begin(result_.options));
  } else if (r->RandomOptionCode == "G0") {
    result_.optionCount = 0;
  } else {
    result_.optionCount = 1;
    result_.options[0].index = 9999;
  }
  // Without the flag the cards stay at the defaults Clear gave result_; the grade below works the
  // same way.
  if (r->PreserveSocketItem) std::copy(std::begin(s.cards), std::end(s.cards), std::begin(result_.cards));
  if (r->PreserveGrade) result_.grade = s.grade;
  for (const auto& [id, count] : r->Material) {
    ITEM_INSTANCE m;
    m.SetItemId(id);
    m.count = static_cast<int32_t>(count);
    m.identified = 1;
    materials_.push_back(m);
  }
  bool enough = true;
  for (const ITEM_INSTANCE& m : materials_)
    if (Held(m.GetItemId()) < static_cast<int64_t>(static_cast<uint32_t>(m.count))) {
      notice_ = MsgText(kShortText) ? MsgText(kShortText) : "";
      enough = false;
      break;
    }
  make_->disabled = enough ? 0 : 1;
  information_ = r->InformationString;
  // Runs after the shortage check, so the details notice replaces a shortage notice; the make
  // button keeps the state set above.
  if (!information_.empty()) {
    detail_->disabled = 0;
    notice_ = MsgText(kDetailText) ? MsgText(kDetailText) : "";
  }
  // This points into the list's candidates, which is why Rebuild calls Clear before it fills the
  // list again.
  if (sourceSlot_) sourceSlot_->SetItem(&s);
  if (resultSlot_) resultSlot_->SetItem(&result_);
  // The addresses are taken only now that materials_ has its final size, since a further push_back
  // could move the elements. Materials past the sixth get no slot, though they were counted above.
  for (size_t i = 0; i < materials_.size() && i < materialSlots_.size(); ++i) materialSlots_[i]->SetItem(&materials_[i]);
  Invalidate();
}

intptr_t UIItemReformWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        // Returns straight after the call and touches no member, as the manager was just asked to
        // delete this very window.
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kMakeId) {
        const ITEM_INSTANCE* source = Source();
        const ui::WindowContext* context = Context();
        // The disabled state is tested here too, so a Command that reaches the window by another
        // way than a click sends nothing while materials are short.
        if (source && ReformItem() != 0 && context && !make_->IsDisabled()) {
          const requests::Packet packet = requests::RequestItemReform(static_cast<uint32_t>(ReformItem()),
                                                                      static_cast<uint16_t>(source->index));
          context->commands.Send(packet.data(), packet.size());
        }
        return 0;
      }
      if (a1 == kRowId && sender == list_) {
        SelectSource(static_cast<int>(a2));
        return 0;
      }
      break;
    case WindowMsg::Rebuild: {
      // A refill (a second opening) drops the choice and what it showed.
      Clear();
      reformItem_ = ITEM_INSTANCE();
      reformItem_.SetItemId(static_cast<int32_t>(a1));
      reformItem_.identified = 1;
      if (list_->Fill(data_.Reforms(), static_cast<int32_t>(a1)) == -1)
        notice_ = MsgText(kNothingText) ? MsgText(kNothingText) : "";
      Invalidate();
      return 0;
    }
    case WindowMsg::Notice:
      // The text is copied into notice_, so the sender's buffer need not outlive the call. A null
      // pointer keeps the old notice and only redraws.
      if (a1) notice_ = reinterpret_cast<const char*>(a1);
      Invalidate();
      return 0;
    case WindowMsg::DetailIn:
      if (sender == detail_ && !popup_)
        if (UIWindowMgr* manager = Manager()) {
          popup_ = new UIItemReformWnd_DetailMsg();
          manager->Adopt(popup_);
          popup_->Create(257, 127);
          // SetText may make the popup taller, so it follows Create, which is given the base size.
          popup_->SetText(information_);
          manager->AddWindow(popup_);
        }
      break;
    case WindowMsg::DetailOut:
      if (sender == detail_ && popup_) {
        if (UIWindowMgr* manager = Manager()) manager->PostDeleteWindow(popup_);
        popup_ = nullptr;
      }
      break;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIItemReformWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_reform.bmp")), true);
  if (ReformItem() > 0) DrawTitleBar(false, DisplayName(*this, reformItem_));
  if (result_.GetItemId() != 0) {
    DrawTextCentered(6, 104, MakeShortDisplayText(200, DisplayName(*this, result_), 0, 14, true), 209, 0, 14,
                     0x000000, true);
  }
  // Half the slash's width is left free on each side of x: the held count ends at x - half and the
  // needed count starts at x + half.
  const int half = GetTextWidth("/", -1, 0, 12, false, false) / 2;
  for (size_t i = 0; i < materials_.size() && i < 6; ++i) {
    const ITEM_INSTANCE& m = materials_[i];
    const int64_t held = Held(m.GetItemId());
    // Relative to its slot, a count is centred 12 to the right, the middle of 24 pixels, and
    // stands 27 below the slot's top.
    const int x = 42 + 69 * static_cast<int>(i % 3), y = 167 + 50 * static_cast<int>(i / 3);
    const uint32_t c = held < m.count ? Rgb(200, 30, 50) : Rgb(60, 60, 60);
    DrawText(x - half, y, "/", -1, 0, 12, 0x000000, false, false);
    DrawTextRightAligned(x - half, y, std::to_string(held), -1, 0, 12, c, false);
    DrawText(x + half, y, std::to_string(m.count), -1, 0, 12, c, false, false);
  }
  if (!notice_.empty())
    DrawText(8, 240, MakeShortDisplayText(280, notice_, 0, 12, false), -1, 0, 12, Rgb(255, 10, 10), false, false);
}

void RegisterItemReformWindow(WindowRegistry& registry, ReformWindowData* data) {
  // The lambda keeps the bare pointer and each window a reference to its target, so data must be
  // non-null and outlive the registration and the windows made from it.
  registry.RegisterClass("UIItemReformWnd", [data](int) -> UIWindow* { return new UIItemReformWnd(*data); });
}
