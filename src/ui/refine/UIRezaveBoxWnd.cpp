/*
 * Runs a window in which a fixed number of ingredient stacks is moved from a child list into slots
 * and sent to the server as one request. Open reads the recipe for the box item, fills the list
 * and sets the needed count. Drops, the move button and double clicks in the list all go through
 * TakeFromList, which takes the row out of the list before AddSelected stores a copy in
 * ingredients_. That vector drives the slot layout, hit testing, drawing and the enabled state of
 * both buttons. Request marks the window busy, and OnProcess leaves the make button alone until
 * that ends.
 */
#include "ui/refine/UIRezaveBoxWnd.h"

#include <algorithm>

#include "requests/refine/RefineRequests.h"
#include "platform/Clock.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/refine/RefineItemTips.h"

namespace {

constexpr int kHeadingText = 2896, kOptionName = 2600;
// The held-object kind of a row of the ingredient list.
constexpr int32_t kListRowKind = 27;

std::string Art(const std::string& name) { return ui_art::Ui("rezave\\" + name); }

UIBitmapButton* StemButton(UIWindow& parent, int id, const std::string& stem, int x, int y) {
  UIBitmapButton* button =
      AddLookButton(parent, id, {Art(stem + "_out.bmp"), Art(stem + "_over.bmp"), Art(stem + "_press.bmp"),
                                 Art(stem + "_dis.bmp")});
  button->Move(x, y);
  return button;
}

}  // namespace

// Without a window context the time reads as 0.
uint32_t UIRezaveBoxWnd::Now() const {
  const ui::WindowContext* context = Context();
  return context ? context->clock.TickMs() : 0;
}

void UIRezaveBoxWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  // Shares its id with the title bar's close button, so one branch in HandleMsg serves both.
  StemButton(*this, kCloseId, "btn_cancel", 280, 226);
  make_ = StemButton(*this, kMakeId, "btn_make", 340, 226);
  move_ = StemButton(*this, kMoveId, "btn_moveitem", 213, 110);
  list_ = NewChild<UIRezaveBox_IngredientListWnd>(data_);
  list_->Create(150, 204);
  list_->Move(241, 17);
  AddChild(list_);
}

void UIRezaveBoxWnd::OnDestroy() {
  ingredients_.clear();
  // The close packet goes out from here rather than from the button handler, so it is sent however
  // the window is destroyed.
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestRezaveBoxClose();
    context->commands.Send(packet.data(), packet.size());
  }
}

void UIRezaveBoxWnd::Open(int32_t boxItemId) {
  boxItemId_ = boxItemId;
  caption_ = data_.DescName(static_cast<uint32_t>(boxItemId));
  // Cuts the title to 259 bytes.
  if (caption_.size() > 259) caption_.resize(259);
  const RezaveRecipe recipe = data_.SynthesisRecipe(boxItemId);
  if (list_) {
    for (const auto& [id, count] : recipe.resources) list_->AddResource(id, count);
    list_->SetRefineBounds(recipe.minRefine, recipe.maxRefine);
    list_->Fill();
  }
  needed_ = recipe.needed;
  source_ = recipe.source;
  Invalidate();
}

void UIRezaveBoxWnd::GetSlotPos(int i, int* x, int* y) const {
  // The layout depends on how many slots are filled. Up to five sit in one row at y 162; from six
  // on, the first row moves up to y 152 and the second starts at y 183, shifted right. With eight
  // stacks, slot 7 is at x = 34 * 2 + 42 = 110, y = 183.
  const int n = static_cast<int>(ingredients_.size());
  *x = *y = 0;
  // i equal to the number of stacks is accepted and gives a position just past the last filled
  // slot.
  if (i < 0 || i > n) return;
  *y = i >= 5 ? 183 : n < 6 ? 162 : 152;
  *x = 34 * (i % 5) + (i >= 5 ? 42 : n < 6 ? 33 : 25);
}

// Copies the inventory stack into the next slot and returns false if nothing was added. It checks
// the ten-slot limit but not needed_, which TakeFromList checks beforehand.
bool UIRezaveBoxWnd::AddSelected(int32_t index, int32_t count) {
  const ui::WindowContext* context = Context();
  if (!context || ingredients_.size() >= kSlots) return false;
  if (std::any_of(ingredients_.begin(), ingredients_.end(), [index](const ITEM_INSTANCE& e) { return e.index == index; }))
    return false;
  ITEM_INSTANCE e = context->state.Items().inventory.Get(index);
  // Index 0 marks an empty result, so a stack that is not in the inventory is refused.
  if (e.index == 0) return false;
  // The copy carries the number of pieces taken, not the size of the whole stack; Request sends
  // this number.
  e.count = count;
  std::string name = MakeItemDisplayText(e, false, false).text;
  if (name.size() > 259) name.resize(259);
  // For identified items with options, the option count is worked into the name before it is
  // stored on the copy.
  if (e.identified && e.optionCount > 0)
    name = FormatDataText(MsgText(kOptionName), "sd", name.c_str(), static_cast<int>(e.optionCount));
  e.SetName(name);
  ingredients_.push_back(e);
  if (static_cast<int32_t>(ingredients_.size()) == needed_ && move_) move_->disabled = 1;
  Invalidate();
  return true;
}

void UIRezaveBoxWnd::Remove(int32_t index) {
  auto it = std::find_if(ingredients_.begin(), ingredients_.end(),
                         [index](const ITEM_INSTANCE& e) { return e.index == index; });
  if (it == ingredients_.end()) return;
  ingredients_.erase(it);
  // Dropping below the needed count lets the move button work again, undoing what AddSelected did
  // when the count was reached.
  if (static_cast<int32_t>(ingredients_.size()) < needed_ && move_) move_->disabled = 0;
  Invalidate();
}

void UIRezaveBoxWnd::SetBusy(bool busy) {
  busy_ = busy;
  if (make_) {
    make_->disabled = busy ? 1 : 0;
    make_->Invalidate();
  }
  Invalidate();
}

void UIRezaveBoxWnd::Request() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // The box item, then each stack's inventory index and count.
  std::vector<requests::RezaveIngredient> stacks;
  for (const ITEM_INSTANCE& e : ingredients_)
    stacks.push_back({static_cast<uint16_t>(e.index), static_cast<uint16_t>(e.count)});
  const requests::Packet packet = requests::RequestRezaveBoxMake(static_cast<uint32_t>(boxItemId_), stacks);
  context->commands.Send(packet.data(), packet.size());
  // Disables the make button so that the same stacks cannot be requested again by another press
  // while the answer is pending.
  SetBusy(true);
}

void UIRezaveBoxWnd::OnProcess() {
  // While busy, the button state set by SetBusy must stand. Otherwise the button is enabled
  // exactly when the number of stacks equals needed_, and redrawn just on a change.
  if (!busy_ && make_) {
    const uint8_t disabled = static_cast<int32_t>(ingredients_.size()) == needed_ ? 0 : 1;
    if (make_->disabled != disabled) {
      make_->disabled = disabled;
      make_->Invalidate();
      Invalidate();
    }
  }
  // The signed difference keeps the test right when the tick counter wraps. A notice set at 5000
  // is still shown at 8000, where the difference is 0, and is cleared at 8001.
  if (!notice_.empty() && static_cast<int32_t>(Now() - (noticeTime_ + kNoticeMs)) > 0) {
    notice_.clear();
    Invalidate();
  }
}

void UIRezaveBoxWnd::TakeFromList(int32_t index, int32_t count) {
  if (static_cast<int32_t>(ingredients_.size()) >= needed_ || ingredients_.size() >= kSlots) return;
  // A stack already chosen is not taken from the list again: its pieces
  // would leave the list without reaching a slot.
  if (std::any_of(ingredients_.begin(), ingredients_.end(), [index](const ITEM_INSTANCE& e) { return e.index == index; }))
    return;
  // A negative result from the list means nothing was taken, so no slot is filled.
  if (list_ && list_->Take(index) < 0) return;
  AddSelected(index, count);
}

void UIRezaveBoxWnd::OnDropObject(int, int, intptr_t object) {
  const ui::WindowContext* context = Context();
  int32_t kind = 0, index = 0;
  if (data_.ReadHeld(object, &kind, &index) && kind == kListRowKind) TakeFromList(index, data_.HeldCount(object));
  // Sent for every drop, including those of another kind or refused by TakeFromList, so the held
  // object does not stay on the cursor.
  if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

int UIRezaveBoxWnd::SelectedAt(int x, int y) const {
  for (size_t i = 0; i < ingredients_.size(); ++i) {
    int sx = 0, sy = 0;
    GetSlotPos(static_cast<int>(i), &sx, &sy);
    // Both edges count, giving a 25 pixel square. Columns are 34 pixels apart and rows 31, so a
    // point never falls in two slots.
    if (x >= sx && x <= sx + 24 && y >= sy && y <= sy + 24) return static_cast<int>(i);
  }
  return -1;
}

void UIRezaveBoxWnd::OnLBtnDown(int x, int y) {
  // Slots begin at y 152 or below, so a press in this top strip never starts an item drag as well.
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  const int i = SelectedAt(x, y);
  if (i >= 0)
    data_.BeginDragCount(UIRezaveBox_IngredientListWnd::kBoxKind, ingredients_[size_t(i)], ingredients_[size_t(i)].count);
}

void UIRezaveBoxWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  const int i = SelectedAt(x, y);
  if (i < 0) return;
  int sx = 0, sy = 0;
  GetSlotPos(i, &sx, &sy);
  std::string name;
  ingredients_[size_t(i)].GetDisplayName(ItemKinds(), name);
  refine_tips::ShowBalloon(*this, name, sx, sy - 20);
}

void UIRezaveBoxWnd::OnRBtnDown(int x, int y) {
  const int i = SelectedAt(x, y);
  if (i >= 0) refine_tips::ShowDescription(*this, ingredients_[size_t(i)]);
}

void UIRezaveBoxWnd::OnLBtnDblClk(int x, int y) {
  const int i = SelectedAt(x, y);
  if (i < 0 || !list_) return;
  const int32_t index = ingredients_[size_t(i)].index;
  // The stack leaves its slot only once the list has accepted it back; otherwise it would be in
  // neither place.
  if (list_->AddRow(index)) Remove(index);
}

intptr_t UIRezaveBoxWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  // A double-clicked row of the list: (its stack, the pieces it uses).
  if (message == WindowMsg::Command && sender && sender == list_) {
    // Handled ahead of the switch because a1 is a stack index here. Index 196 would otherwise be
    // read as kCloseId and close the window.
    TakeFromList(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
    return 0;
  }
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kMakeId) {
        Request();
        return 0;
      }
      if (a1 == kMoveId) {
        if (const UIRezaveBox_IngredientListWnd::Row* row = list_ ? list_->ChosenRow() : nullptr)
          TakeFromList(row->item.index, row->required);
        return 0;
      }
      break;
    case WindowMsg::RemoveItem:
      Remove(static_cast<int32_t>(a1));
      return 0;
    case WindowMsg::ResultNotice:
      // a1 carries a pointer to the text, which is copied. A null pointer gives an empty notice,
      // which OnDraw and OnProcess treat as none.
      notice_ = a1 ? reinterpret_cast<const char*>(a1) : "";
      noticeTime_ = Now();
      Invalidate();
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIRezaveBoxWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_rezave.bmp")), true);
  if (!caption_.empty()) DrawTitleBar(false, caption_);
  DrawTextCentered(33, 47, MsgText(kHeadingText), 160, 0, 11, 0xCD7A51, false);
  DrawTextCentered(33, 63, source_, 160, 0, 11, 0x844A42, false);
  DrawTextCentered(98, 76, std::to_string(ingredients_.size()), 14, 0, 11, 0xFFFFFF, false);
  DrawText(115, 76, std::to_string(needed_), -1, 0, 11, 0xFFFFFF, false, false);
  for (size_t i = 0; i < ingredients_.size(); ++i) {
    int x = 0, y = 0;
    GetSlotPos(static_cast<int>(i), &x, &y);
    // The shadow is drawn before the icon so that the icon lies on top of it.
    DrawBitmap(x - 4, y + 11, ui_art::Bitmap(*this, Art("shadow_item_off.bmp")), true);
    DrawItemIconWithCount(x, y, ingredients_[i], true, false);
  }
  if (!notice_.empty()) {
    DrawBitmap(6, 229, ui_art::Bitmap(*this, Art("icon_notify.bmp")), true);
    DrawText(25, 230, notice_, -1, 0, 12, 0xFF0000, false, false);
  }
}

void RegisterRezaveBoxWindow(WindowRegistry& registry, RefineWindowData* data) {
  // The pointer is dereferenced when a window is created and the window keeps a reference, so the
  // data must outlive both the registration and its windows.
  registry.RegisterClass("UIRezaveBoxWnd", [data](int) -> UIWindow* { return new UIRezaveBoxWnd(*data); });
}
