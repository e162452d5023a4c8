/*
 * Turns the number typed for a dragged stack into an action. A constexpr table gives each purpose
 * a rule, a target window and a message argument, and DecideCount applies the rule to the typed,
 * held and available counts without touching any window. The window prefills its field from the
 * held object; its OK command runs Apply, which shows the notice, drops on the ground, or writes
 * the count back and messages the target. The purpose has to be sent after the window is shown,
 * because creation resets it to 0.
 */
#include "ui/items/UIItemDropCntWnd.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/dialogs/UISmallInputWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace ui {

namespace {

constexpr int32_t kPurchaseLimit = 30000;
constexpr int32_t kCashCartLimit = 100;
constexpr int kLimitMessage = 1704;
constexpr int kBarterLimitMessage = 807;
// A marker in the table's last column, not a count: Apply sees -1 there and sends the typed number
// as the message argument instead of a fixed 0 or 1.
constexpr int kTypedCount = -1;

// Every purpose of the count window: its rule, the window the count goes to
// and the first argument of that window's message 38.
constexpr std::array<CountPurpose, 27> kPurposes{{
    {0, CountRule::Ground, 0, 0},
    {1, CountRule::Purchase, WindowId::ItemPurchase, 0},
    {2, CountRule::FromList, WindowId::ItemSell, 0},
    {3, CountRule::FromList, WindowId::ItemShop, 0},
    {4, CountRule::FromList, WindowId::ItemShop, 1},
    {5, CountRule::FromHeld, WindowId::Exchange, 0},
    {6, CountRule::FromHeld, WindowId::Item, 0},
    {7, CountRule::AtLeastOne, WindowId::ItemStore, 0},
    {8, CountRule::AtLeastOne, WindowId::MerchantItem, 0},
    {9, CountRule::AtLeastOne, WindowId::MerchantShopMake, 0},
    {10, CountRule::AtLeastOne, WindowId::MerchantMirrorItem, 0},
    {11, CountRule::AtLeastOne, WindowId::MerchantItemShop, 0},
    {12, CountRule::AsTyped, WindowId::MerchantItemPurchase, 0},
    {13, CountRule::FromHeld, WindowId::QydexCompose, 0},
    {14, CountRule::None, 0, 0},
    {15, CountRule::FromList, WindowId::ItemShop2, 1},
    {16, CountRule::FromList, WindowId::ItemSell2, 0},
    {17, CountRule::AtLeastOne, WindowId::BuyingStoreItemSell, 0},
    {18, CountRule::AtLeastOne, WindowId::BuyingStoreMirrorSellList, 0},
    {19, CountRule::CashCart, WindowId::CashShop, 0},
    {20, CountRule::CashShop, WindowId::CashShop, 0},
    {21, CountRule::Purchase, WindowId::ParaItemPurchase, kTypedCount},
    {22, CountRule::FromList, WindowId::ParaItemShop, 0},
    {23, CountRule::Barter, WindowId::Bartermarket, 0},
    {24, CountRule::BarterBuy, WindowId::BarterItemPurchase, kTypedCount},
    {25, CountRule::Barter, WindowId::ExpandedBartermarket, 0},
    {26, CountRule::BarterBuy, WindowId::ExpandedBarterItemPurchase, kTypedCount},
}};

// Stands in for any number outside the table. Its rule yields an empty outcome and its target 0
// stops Apply from looking up a window, so an unknown purpose does nothing.
constexpr CountPurpose kNoPurpose{-1, CountRule::None, 0, 0};

// Each row stands at the index of its purpose.
static_assert(
    [] {
      // CountPurposeOf uses the purpose as an array index, so a row inserted or moved out of order
      // would silently give purposes each other's rules. This check turns that into a build error.
      for (size_t i = 0; i < kPurposes.size(); ++i)
        if (kPurposes[i].purpose != int(i)) return false;
      return true;
    }(),
    "the count purposes are listed by number");

CountOutcome Pass(int32_t count) {
  CountOutcome out;
  out.pass = true;
  out.count = count;
  return out;
}

}  // namespace

// The returned reference points at static constants, so callers may keep it. With 27 rows, 0 to 26
// are found and both -1 and 27 give the empty row.
const CountPurpose& CountPurposeOf(int purpose) {
  if (purpose < 0 || purpose >= int(kPurposes.size())) return kNoPurpose;
  return kPurposes[size_t(purpose)];
}

// Works on its arguments alone. The default outcome means "do nothing", so each refusing branch
// simply returns it; a refusal with a notice fills in message but leaves pass false.
CountOutcome DecideCount(int purpose, int32_t typed, int32_t held, int32_t available) {
  CountOutcome out;
  switch (CountPurposeOf(purpose).rule) {
    case CountRule::None:
      return out;
    case CountRule::Ground:
      if (typed >= 1 && typed <= held) {
        out.ground = true;
        out.count = typed;
      }
      return out;
    // The cap still passes: typing 45000 gives count 30000 plus the notice. Exactly 30000 also
    // passes and also shows the notice, because the test below is >=.
    case CountRule::Purchase:
      if (typed < 1) return out;
      out = Pass(std::min(typed, kPurchaseLimit));
      if (typed >= kPurchaseLimit) {
        out.message = kLimitMessage;
        out.limit = kPurchaseLimit;
      }
      return out;
    case CountRule::FromList:
    case CountRule::FromHeld:
      // A source that no longer holds the item passes nothing, whatever was typed.
      if (available <= 0 || typed < 1) return out;
      return Pass(std::min(typed, available));
    // An empty field value of 0 becomes one piece here instead of being rejected: typed 0 with 8
    // available passes 1, and typed 20 passes 8.
    case CountRule::AtLeastOne:
      if (available <= 0) return out;
      return Pass(std::min(std::max(typed, 1), available));
    case CountRule::AsTyped:
      return typed < 1 ? out : Pass(typed);
    // Unlike the purchase cap, reaching this limit refuses the whole request: 99 passes, while 100
    // passes nothing and asks for the message box.
    case CountRule::CashCart:
      if (typed < 1) return out;
      if (typed >= kCashCartLimit) {
        out.message = kLimitMessage;
        out.limit = kCashCartLimit;
        out.box = true;
        return out;
      }
      return Pass(typed);
    case CountRule::CashShop:
      if (held > 0) return Pass(std::min(typed, held));
      return typed < 1 ? out : Pass(typed);
    case CountRule::Barter:
      if (typed < 1 || available < 1) return out;
      return Pass(std::min(typed, available));
    // Here 30000 itself is accepted and 30001 is refused, with a message that takes no number
    // (limit stays 0). Typed 500 passes 500 when available is -1, and 40 when available is 40.
    case CountRule::BarterBuy: {
      if (typed < 1) return out;
      if (typed > kPurchaseLimit) {
        out.message = kBarterLimitMessage;
        return out;
      }
      // A good the market no longer offers keeps the held amount.
      if (available == 0) return Pass(held);
      return Pass(std::min(typed, available == -1 ? kPurchaseLimit : available));
    }
  }
  return out;
}

}  // namespace ui

namespace {


}  // namespace

// The name label and the field must exist before RefreshFromHeld fills them, so that call stays
// last. Six characters keep the entry at 999999 or below, well inside int32_t.
void UIItemDropCntWnd::OnCreate(int width, int height) {
  field_ = NewChild<UIEditCtrl>();
  field_->Create(80, 16);
  field_->Move(15, 22);
  field_->maxLength = 6;
  field_->SetBackColor(232, 232, 232);
  AddChild(field_);
  name_ = NewChild<UIStaticText>();
  name_->Create(100, 15);
  name_->Move(15, 6);
  AddChild(name_);
  AddStemButton(*this, kOk, "btn_ok")->Move(width - 55, height - 32);
  firstDefaultId = kOk;
  purpose_ = 0;
  RefreshFromHeld();
}

// Offers the whole held stack as the default. The text is set before it is selected, so the first
// key typed replaces the number. Without an item id the label is emptied rather than left with the
// previous item's name.
void UIItemDropCntWnd::RefreshFromHeld() {
  const ui::HeldItemFacts held = data_.Held();
  if (field_) {
    field_->SetText(std::to_string(held.count));
    if (UIWindowMgr* m = Manager()) m->SetFocusEdit(field_);
    field_->SelectAll();
  }
  if (name_) name_->SetFitTextWide(held.itemIdText.empty() ? std::string() : data_.HeldName(held));
  Invalidate();
}

void UIItemDropCntWnd::SetShow(bool show) {
  // Read before the base call changes it. Hiding an already hidden window must stop early below,
  // or it would go through the focus and snap clean-up a second time.
  const bool wasShown = IsShown();
  UIFrameWnd::SetShow(show);
  UIWindowMgr* m = Manager();
  if (show) {
    RefreshFromHeld();
    if (m) m->GetWindowSnapInfo(this);
    return;
  }
  if (!wasShown || !m) return;
  // Focus goes back to the chat only when this field has it, so hiding the window does not take
  // the focus from another edit line.
  if (field_ && m->GetFocusEdit() == field_) m->FocusChatInput();
  m->RemoveWindowSnapInfo(this);
}

void UIItemDropCntWnd::OnDraw() { DrawSysBox(0, 0, 0, 0); }

// Takes the same path as a click on OK, so an empty string is ignored by HandleMsg just as an
// empty field is.
void UIItemDropCntWnd::Confirm(const std::string& typed) {
  if (field_) field_->SetText(typed);
  SendMsg(nullptr, WindowMsg::Command, kOk);
}

// Asks the data port for the available amount at confirmation time, not when the window opened, so
// a source that changed in between is judged by its present contents.
void UIItemDropCntWnd::Apply(int32_t typed) {
  const ui::WindowContext* context = Context();
  UIWindowMgr* m = Manager();
  const ui::CountPurpose& row = ui::CountPurposeOf(purpose_);
  const ui::HeldItemFacts held = data_.Held();
  const ui::CountOutcome out = ui::DecideCount(purpose_, typed, held.count, data_.Available(purpose_, held));
  if (out.message != 0) {
    std::string text = MsgText(out.message);
    if (out.limit != 0) {
      char buffer[256];
      std::snprintf(buffer, sizeof buffer, text.c_str(), out.limit);
      text = buffer;
    }
    if (out.box) {
      if (m) m->ShowMessageBox(text, 1, false, false, 0, "메시지", 280, 120, 0);
    } else {
      if (m) {
        m->SendMsg(WindowMgrMsg::RaiseChat);
        m->ChatLine(text.c_str(), 0xFF);
      }
    }
  }
  if (out.ground && context) context->mode.SendModeMsg(GameModeMsg::DropHeldItems, out.count);
  // A cart item for the inventory stays in the cart while a vending shop is being set up.
  const bool cartLocked = purpose_ == 6 && held.kind == 9 && m && m->GetWindow(WindowId::MerchantShopMake);
  if (out.pass && !cartLocked) {
    // Must come before the message: the inventory's TakeHeld handler, for one, takes the number to
    // move from the held object and not from the message.
    data_.SetHeldCount(out.count);
    int targetId = row.target;
    // The cash-shop purposes serve the older shop (184) while it is open: its
    // goods and cart are the ones dragged.
    if (targetId == WindowId::CashShop && m && m->GetWindow(WindowId::CashShopLegacy)) targetId = WindowId::CashShopLegacy;
    if (UIWindow* target = m && targetId != 0 ? m->GetWindow(targetId) : nullptr)
      target->SendMsg(this, WindowMsg::TakeHeld, row.passKind == -1 ? typed : row.passKind);
  }
}

intptr_t UIItemDropCntWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      if (a1 != kOk || !field_) return 0;
      const std::string text = field_->GetText() ? field_->GetText() : "";
      // An empty field leaves everything as it is: the window stays open and the drag goes on.
      if (text.empty()) return 0;
      int32_t typed = ReadLeadingNumber(text);
      // The event carries the number typed and the purpose before playback can replace them. On
      // playback the same values come back as a3 and a4, with a2 equal to 100 as the mark of a
      // replayed OK, and overrule the field.
      RecordReplayEvent(kOk, 100, typed, purpose_);
      const ui::WindowContext* context = Context();
      if (context && context->replay.IsPlayingBack() && a2 == 100) {
        purpose_ = int(a4);
        typed = int32_t(a3);
        // The replayed drop waits for this confirmation: the drag may end now.
        context->mode.ClearReplayDropWait();
      }
      Apply(typed);
      // Sent after Apply, which still needs the held object for its count and source kind.
      if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
      UIWindowMgr* m = Manager();
      // The manager does the hiding only when this object is the one registered under the id; any
      // other instance hides itself.
      if (m && m->GetWindow(kWindowId) == this)
        m->SetWindowShow(kWindowId, false);
      else
        SetShow(false);
      return 0;
    }
    case WindowMsg::Select:
      purpose_ = int(a1);
      if (purpose_ == 20 && field_) field_->SetText(std::to_string(a2));
      return 0;
    case WindowMsg::AddText:
      if (a2 && name_) {
        name_->SetText(reinterpret_cast<const char*>(a2), false);
        Invalidate();
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The pointer is dereferenced when a window is created, and the window keeps a reference, so data
// must not be null by then and must outlive every window made here.
void RegisterItemCountWindow(WindowRegistry& registry, ui::ItemCountData* data) {
  registry.RegisterClass("UIItemDropCntWnd", [data](int) -> UIWindow* { return new UIItemDropCntWnd(*data); });
}

bool AskItemCount(UIWindowMgr* windows, int purpose) {
  if (!windows) return false;
  windows->SetWindowShow(WindowId::ItemDropCount, true);
  UIWindow* count = windows->GetWindow(WindowId::ItemDropCount);
  if (!count) return false;
  // Sent after the window has been shown: OnCreate sets the purpose to 0, so a purpose sent
  // earlier would be lost on first creation.
  count->SendMsg(nullptr, WindowMsg::Select, purpose);
  return true;
}
