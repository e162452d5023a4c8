/*
 * Runs trade with an NPC shop: a goods list, a purchase or sell list beside it, and the box that
 * asks whether to buy or sell. The windows share no picks directly; they work on the lists in the
 * state's Shops() record and redraw from their own copied entries after a change. An item moves by
 * drag: a press records the held item with the kind of its source list, the drop target checks
 * that kind, may ask for a count, and then TakeHeld changes the shared lists. OK sends the picks
 * on, and the lists are cleared after that. Cash purchases take a separate path that keeps the
 * trade open.
 */
#include "ui/manager/ItemDescription.h"
#include "ui/trade/BoxTextView.h"
#include "ui/items/UINpcTradeWnds.h"

#include "ui/items/UIItemDropCntWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/ByteWriter.h"
#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/vending/VendingWndKit.h"

namespace ui::npc_trade {

// These types may stand in the purchase list once per id text, and a drop of one on that list
// skips the count question.
bool IsEquipmentType(int32_t type) { return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15); }

// Adds count times secondPrice, the price really paid, in 64 bits so that large stacks do not
// overflow 32. Entries with index 0 are empty and add nothing.
int64_t Total(const std::vector<ITEM_INSTANCE>& list) {
  int64_t sum = 0;
  for (const ITEM_INSTANCE& item : list)
    if (item.index != 0) sum += int64_t(item.count) * int64_t(item.secondPrice);
  return sum;
}

std::string Comma(int64_t value) {
  const bool negative = value < 0;
  // Negating in unsigned arithmetic keeps the smallest int64 value defined, since its magnitude
  // does not fit a signed one.
  const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(value) : uint64_t(value);
  std::string digits = std::to_string(magnitude);
  // Works from the right so earlier insertions do not shift later places: 1234567 becomes 1234,567
  // at 4, then 1,234,567 at 1. Stopping at 0 keeps 123 free of a leading comma.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return negative ? "-" + digits : digits;
}

namespace {
std::vector<ITEM_INSTANCE> Copy(const state::ItemListRecord& list) { return {list.begin(), list.end()}; }
}  // namespace

// Adds goods to the purchase list and reports message numbers instead of showing them, so the
// caller can swap or format them. The shop's own list is not reduced, which is why a later take
// back has nothing to return there.
PurchasePick PickPurchase(CClientState& state, const ITEM_INSTANCE& goods, int32_t count, int64_t money) {
  PurchasePick out;
  state::ShopsRecord& shops = state.Shops();
  if (IsEquipmentType(goods.type) && shops.npcPurchaseItems.AmountByIdText(goods.itemIdText) > 0) {
    out.messages.push_back(119);
    return out;
  }
  // The money is checked against the count as dropped, before the same-item
  // cap cuts what is added.
  const int64_t needed = Total(Copy(shops.npcPurchaseItems)) + int64_t(count) * int64_t(goods.secondPrice);
  const int32_t listed = shops.npcPurchaseItems.AmountByIdText(goods.itemIdText);
  // The sum is made in 64 bits so a huge typed count cannot wrap past the cap. With 10 below the
  // cap left and 25 dropped, 10 are added and 1704 is reported along with them.
  if (int64_t(listed) + count > kSameItemLimit) {
    count = std::max(0, kSameItemLimit - listed);
    out.messages.push_back(1704);
  }
  // Comes before the money test, so when the cap leaves nothing to add the player hears of the cap
  // alone and not of money.
  if (count <= 0) return out;
  // A total above the money limit gets the same message as too little money, even if the player
  // could pay it.
  if (money < needed || needed > kMoneyLimit) {
    out.messages.push_back(55);
    return out;
  }
  ITEM_INSTANCE pick = goods;
  pick.count = count;
  shops.npcPurchaseItems.Add(pick);
  out.added = count;
  return out;
}

// Moves a count from the shop's list of sellable items to the sell list. The tests all come before
// the first change, so a refusal leaves both lists as they were, and the two changes at the end
// must stay together or items would appear twice or vanish from view.
bool PickSale(CClientState& state, const ITEM_INSTANCE& record) {
  state::ShopsRecord& shops = state.Shops();
  if (!shops.npcShopItems.Has(record.index) || record.count <= 0) return false;
  const int32_t picked = shops.npcSellItems.Amount(record.index);
  // Keeps the summed count of one index within what a packet can carry; the limits on one drop
  // alone would not catch several drops of the same item.
  if (int64_t(picked) + record.count > kPacketCountLimit) return false;
  const int64_t total = Total(Copy(shops.npcSellItems)) + int64_t(record.count) * int64_t(record.secondPrice);
  if (total > kMoneyLimit) return false;
  // The sell list never holds more of an index than the inventory does.
  const int32_t held = state.Items().inventory.Amount(record.index);
  if (!state.Items().inventory.Has(record.index) || int64_t(picked) + record.count > held) return false;
  shops.npcSellItems.Add(state::ItemKey::Index, record, false);
  shops.npcShopItems.RemoveCount(state::ItemKey::Index, record);
  return true;
}

// Checked again at OK because the inventory can change after the picks were made. An empty list
// passes.
bool SellListValid(const CClientState& state) {
  for (const ITEM_INSTANCE& picked : state.Shops().npcSellItems)
    if (state.Items().inventory.Amount(picked.index) < picked.count || !state.Items().inventory.Has(picked.index))
      return false;
  return true;
}

// Without a manager the answer is yes, so no count question is tried that could not be shown. The
// goods and sell windows read the same layout value and so agree on the choice.
bool DontAsk(const UIWindow& window) {
  UIWindowMgr* m = window.Manager();
  return !m || m->GetLayoutValue("M_ISDRAGALL") != 0;
}

void SetDontAsk(const UIWindow& window, bool on) {
  if (UIWindowMgr* m = window.Manager()) m->SetLayoutValue("M_ISDRAGALL", on ? 1 : 0);
}

// Service type 6 has its own word, other non-zero types share one, and type 0 takes the caller's
// word, or an empty string when that is null.
std::string CashWord(int serviceType, const char* homeWord) {
  if (serviceType == 6) return "Koin";
  if (serviceType != 0) return "Point";
  return homeWord ? homeWord : "";
}

std::string CashMark(int serviceType) { return serviceType == 6 ? "K" : serviceType != 0 ? "P" : "C"; }

// Builds one balloon line. Equal prices are shown once, differing ones as list and paid price:
// name Potion, count 5, word ea, price 1200, secondPrice 1000 and currency Reze give "Potion 5 ea
// 1200 -> 1,000 Reze". Only the paid price gets commas.
std::string BalloonLine(const ITEM_INSTANCE& item, const std::string& name, const std::string& currency,
                        const std::string& countWord, const BalloonForms& forms,
                        const std::function<const char*(int)>& msgText) {
  const bool equal = item.price == item.secondPrice;
  const bool options = forms.optionForms && item.identified != 0 && item.optionCount > 0;
  const std::string pay = Comma(item.secondPrice);
  const char* n = name.c_str();
  const char* p = pay.c_str();
  const char* cur = currency.c_str();
  const char* u = countWord.c_str();
  const int c = int(item.count), l = int(item.price), o = int(item.optionCount);
  const char* form = options ? msgText(equal ? forms.optionEqual : forms.optionDiffer) : nullptr;
  // With no message text there is no format to print with, and the empty result tells the caller
  // to show no balloon.
  if (options && !form) return {};
  char line[512];
  if (forms.withCount) {
    // The message text is itself the format, so the order and types of these arguments must match
    // the placeholders of the chosen message. A line too long for the buffer is cut by snprintf.
    if (options && equal) std::snprintf(line, sizeof line, form, n, o, c, u, p, cur);
    else if (options) std::snprintf(line, sizeof line, form, n, o, c, u, l, p, cur);
    else if (equal) std::snprintf(line, sizeof line, "%s %d %s %s %s", n, c, u, p, cur);
    else std::snprintf(line, sizeof line, "%s %d %s %d -> %s %s", n, c, u, l, p, cur);
  } else {
    if (options && equal) std::snprintf(line, sizeof line, form, n, o, p, cur);
    else if (options) std::snprintf(line, sizeof line, form, n, o, l, p, cur);
    else if (equal) std::snprintf(line, sizeof line, "%s %s %s", n, p, cur);
    else std::snprintf(line, sizeof line, "%s %d -> %s %s", n, l, p, cur);
  }
  return line;
}

// Clamps the typed sum to what the player has and what the purchase costs: "500" with a balance of
// 300 and a total of 200 gives 200. Null, text without leading digits and negative input give 0.
// The balance is an int32, so the narrowing at the end loses nothing.
int32_t FreeCashToSpend(const char* typed, int32_t freeBalance, int64_t total) {
  int64_t spend = typed ? std::strtoll(typed, nullptr, 10) : 0;
  spend = std::min<int64_t>({std::max<int64_t>(spend, 0), std::max(freeBalance, 0), std::max<int64_t>(total, 0)});
  return int32_t(spend);
}

}  // namespace ui::npc_trade

namespace {

using namespace ui::npc_trade;

constexpr int kCell = UIGoodsListWnd::kCell;
constexpr int kDontAskBox = 208;
constexpr int kHomeCashWord = 1307;
constexpr int kShortOfCash = 1254;
// Tag pairs that frame the replay state of the two lists; playback acts on the second of the pair.
constexpr uint16_t kPurchaseReplay[2] = {20700, 20701}, kSellReplay[2] = {20750, 20751};
// The kind of a held item names the list it was dragged from, and drop targets decide by it
// whether and how to take the item.
constexpr int kShopKind = 3, kPurchaseKind = 4, kSellKind = 5;

using ui_art::Ui;

UIBitmapButton* StemButton(UIFrameWnd& frame, int id, const std::string& stem) {
  return AddStemButton(frame, id, stem);
}

// The purpose tells the count window which move is meant: 1 goods to the purchase list, 2 sellable
// items to the sell list, 3 back from the purchase list, 4 back from the sell list.
void AskCount(UIWindow& window, int purpose) { AskItemCount(window.Manager(), purpose); }

// The item description window (12) with an entry.
void Describe(UIWindow& window, const ITEM_INSTANCE& item, intptr_t flag) {
  ShowItemDescription(window, item, flag);
}

}  // namespace

// Shared with the para shop's windows.
namespace ui::npc_trade {

// The balloon of the entry under the point (the icon cell only) at its cell,
// in the item's name colour.
void ShowEntryBalloon(UIItemBaseWnd& window, int x, int y, const std::string& currency,
                      const ui::npc_trade::BalloonForms& forms) {
  const ITEM_INSTANCE item = window.ItemAtPoint(x, y);
  const ui::WindowContext* context = window.Context();
  if (item.index == 0 || !context) return;
  std::string name;
  item.GetDisplayName(window.ItemKinds(), name);
  const char* unit = window.MsgText(588);
  const std::string line = ui::npc_trade::BalloonLine(item, name, currency, unit ? unit : "", forms,
                                                      [&window](int n) { return window.MsgText(n); });
  if (line.empty()) return;
  int ax = 0, ay = 0;
  window.GetAbsolutePos(&ax, &ay);
  // The integer divisions snap the point to its cell's corner, so the balloon stays put while the
  // mouse moves within one icon.
  context->mode.ShowBalloonText(line, ax + 40 + kCell * ((x - 40) / kCell), ay + 1 + kCell * ((y - 17) / kCell),
                                int32_t(context->state.GetItemNameColor(item)), false, true);
}

}  // namespace ui::npc_trade

namespace {

// The record a take reads from the held object: the source list's entry with its count.
ITEM_INSTANCE FromHeld(const state::ItemListRecord& list, const ui::HeldItemFacts& held, bool byIndex) {
  // Sale entries are told apart by inventory index, purchase goods by id text. An entry that has
  // left the list since the drag began comes back with index 0, which callers must test before
  // using it.
  ITEM_INSTANCE record = byIndex ? list.Get(held.index) : list.FindByIdText(held.itemIdText);
  if (record.index == 0) return record;
  record.count = held.count;
  return record;
}

}  // namespace

namespace ui::npc_trade {

void DrawGradeMark(UIFrameWnd& frame, int x, int y, const ITEM_INSTANCE& item) {
  if (item.grade <= 0) return;
  frame.DrawBitmap(x, y, ui_art::Bitmap(frame, Ui("grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp")),
                   true);
}

// One row of the list windows: the selection bar (191 wide whatever the
// window's width), the icon with its count, the name cut to room for the
// price, the grade mark over the icon's foot, and the price right-aligned.
constexpr int kSelectionWidth = 191;
void DrawRow(UIFrameWnd& frame, int width, int y, const ITEM_INSTANCE& item, bool selected, int nameRoom,
             const std::string& mark) {
  if (selected) frame.FillRect(72, 19 + y, kSelectionWidth, 28, ui_art::ColorChip(frame, 6, 2));
  frame.DrawItemIconWithCount(44, 21 + y, item, item.identified != 0, false);
  int room = nameRoom;
  // Two prices need more space, so the name gives way by the digits of the list price: 2500 leaves
  // 55 pixels and 85 leaves 80. These steps replace the caller's room, except for a list price
  // below 10.
  if (item.price != item.secondPrice) {
    const int list = item.price;
    room = list < 10 ? nameRoom : list < 100 ? 80 : list < 1000 ? 70 : list < 10000 ? 55 : 45;
  }
  frame.DrawItemTextColored(76, 29 + y, room, item, 0, 12);
  DrawGradeMark(frame, 44, 33 + y, item);
  const std::string price = UIGoodsListWnd::PriceText(item, mark);
  const int textWidth = frame.GetTextWidth(price, -1, 0, 12, false, false);
  // The measured width puts the text's right edge 18 pixels inside the window, whatever the number
  // of digits.
  frame.DrawText(width - 18 - textWidth, 29 + y, price, -1, 0, 12, 0, false, false);
}

}  // namespace ui::npc_trade

// ---- the shop list ----

void UIItemShopWnd::OnCreate(int width, int height) {
  (void)width;
  // A provisional title; ShopMode replaces it once it is known whether the player buys or sells.
  title_ = AddTitle(120, MsgText(167));
  scrollBarTop_ = 14;  // the bar starts just under the title bar and stays there whatever the mode
  MakeGripAndBar();
  dontAsk_ = NewChild<UICheckBox>();
  dontAsk_->Create(200, 12);
  dontAsk_->SetBitmapsAndText(Ui("checkbox_1.bmp"), Ui("checkbox_0.bmp"), MsgText(295));
  dontAsk_->SetId(kDontAskBox);
  dontAsk_->Move(12, height - 20);
  AddChild(dontAsk_);
  dontAsk_->SetCheckQuiet(DontAsk(*this) ? 1 : 0);
  showCounts_ = false;
  columns_ = 1;
  rows_ = (height - ListBottom()) / kCell;
  PlaceGripAndBar(height - ListBottom());
  Refill();
}

void UIItemShopWnd::Refill() { FillFrom(data_.State().Shops().npcShopItems); }

void UIItemShopWnd::StepTo(int width, int height) {
  // The box hangs 20 pixels above the bottom edge, so it must follow when the step resize reports
  // a change of size.
  if (StepResize(width, height, ListBottom()) && dontAsk_) dontAsk_->Move(12, height_ - 20);
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIItemShopWnd::OnDraw() {
  DrawOneColumnFrame(46, 46 + cashLines_, 2, false);
  const std::string mark = cashMode_ ? CashMark(LanguageType()) : "Z";
  const int skip = firstRow_;
  int t = 0;
  // firstRow_ counts entries, while t counts drawn rows. Hidden entries use up no row, so the loop
  // may pass many more entries than the window has rows.
  for (int p = 0; p < int(entries_.size()) && t < rows_; ++p) {
    const ITEM_INSTANCE& item = entries_[size_t(p)];
    if (p < skip || IsHidden(item)) continue;
    DrawRow(*this, width_, kCell * t, item, p == selected_, 100, mark);
    ++t;
  }
  if (!cashMode_) return;
  // The icon column of the last list row gives way to the balance lines.
  const int n = (height_ - 46) / kCell;
  FillRect(40, kCell * n - 15, kCell, kCell, ui_art::ColorChip(*this, 2, 2));
  const CClientState& state = data_.State();
  const std::string name = GetEllipsisText(state.GetCharName(), 100, 0, 12, false);
  char line[512];
  // The first point balance is the cash, the second the free cash. They are drawn bottom up, with
  // the cash on the lower line. An absent message text becomes an empty format.
  std::snprintf(line, sizeof line, MsgText(1210) ? MsgText(1210) : "", name.c_str(), int(state.Npc().points[0]));
  DrawText(12, height_ - 21, line, -1, 0, 12, 0, false, false);
  std::snprintf(line, sizeof line, MsgText(1305) ? MsgText(1305) : "", name.c_str(), int(state.Npc().points[1]));
  DrawText(12, height_ - 50, line, -1, 0, 12, 0, false, false);
}

void UIItemShopWnd::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE item = ItemAt(selected_);
  if (item.index == 0) return;
  const int32_t held = data_.State().Items().inventory.Amount(item.index);
  // An item the player holds is dragged as its whole stack, goods not in the inventory as one
  // piece: a sellable stack of 20 drags as 20, and the purchase list asks for the amount later.
  data_.BeginDrag(kShopKind, item, item.index > 0 && held > 0 ? item.count : 1);
}

// A shortcut for drag and drop, allowed only when no count need be asked. The press sets the held
// item, which the sell window's drop handler then reads, so this order is needed; the replay event
// goes between them while the item is still held.
void UIItemShopWnd::OnLBtnDblClk(int x, int y) {
  if (!sellMode_ || !DontAsk(*this)) return;
  UIWindowMgr* m = Manager();
  UIWindow* sell = m ? m->GetWindow(WindowId::ItemSell) : nullptr;
  if (!sell) return;
  OnLBtnDown(x, y);
  RecordReplayItemEvent(x, y, data_.HeldForReplay(), WindowId::ItemSell);
  sell->OnDropObject(x, y, 0);
}

void UIItemShopWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = SelectAt(x, y);
  if (item.index != 0) Describe(*this, item, 0);
}

void UIItemShopWnd::OnMouseHover(int x, int y) {
  // Goods to buy are shown without a count and items to sell with one, so the option messages
  // differ by mode too.
  const std::string currency = cashMode_ ? CashWord(LanguageType(), MsgText(kHomeCashWord)) : "Reze";
  ShowEntryBalloon(*this, x, y, currency, {sellMode_, true, sellMode_ ? 2759 : 2761, sellMode_ ? 2758 : 2760});
}

// Takes picks back from the list that belongs to the current mode. The purchase branch asks for a
// count whenever more than one is held, because the "don't ask" option serves selling only.
void UIItemShopWnd::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  if (data_.ExchangeOpen()) return UIItemBaseWnd::OnDropObject(x, y, object);
  if (held.kind == kPurchaseKind) {
    if (sellMode_) return;
    if (held.count == 1)
      SendMsg(this, WindowMsg::TakeHeld, 0);
    else AskCount(*this, 3);
    return;
  }
  if (held.kind == kSellKind) {
    if (!sellMode_) return;
    if (held.count == 1 || DontAsk(*this)) SendMsg(this, WindowMsg::TakeHeld, 1);
    else AskCount(*this, 4);
    return;
  }
  UIItemBaseWnd::OnDropObject(x, y, object);
}

// Undoes a pick with the held count. A purchase pick is just removed, since the goods list was not
// reduced for it; a sell pick goes back to the sellable items as well. The drag ends even if the
// entry is gone.
void UIItemShopWnd::TakeBack(int from) {
  CClientState& state = data_.State();
  const ui::HeldItemFacts held = data_.Held();
  if (from == 0) {
    const ITEM_INSTANCE record = FromHeld(state.Shops().npcPurchaseItems, held, false);
    if (record.index != 0) state.Shops().npcPurchaseItems.RemoveCount(state::ItemKey::IdText, record);
    RefreshOther(WindowId::ItemPurchase);
  } else {
    const ITEM_INSTANCE record = FromHeld(state.Shops().npcSellItems, held, true);
    if (record.index != 0) {
      // The record is a copy made beforehand, so the add and the removal use the same count.
      state.Shops().npcShopItems.Add(state::ItemKey::Index, record);
      state.Shops().npcSellItems.RemoveCount(state::ItemKey::Index, record);
    }
    RefreshOther(WindowId::ItemSell);
  }
  Refill();
  EndDrag();
}

intptr_t UIItemShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kDontAskBox) {
        // A replay played back sets the box as the recorded player did.
        if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack() && dontAsk_) {
          dontAsk_->SetCheckQuiet(a2 != 0 ? 1 : 0);
          dontAsk_->Invalidate();
        }
        SetDontAsk(*this, a2 != 0);
      }
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::ShopMode:
      // Here a1 is the sell mode and a2 the cash mode. The purchase list reads the same message
      // with a1 as its cash mode, so senders must know which window they address.
      cashMode_ = a2 != 0;
      sellMode_ = a1 != 0;
      if (title_) title_->SetText(MsgText(sellMode_ ? 185 : 186), false);
      if (dontAsk_) dontAsk_->disabled = sellMode_ ? 0 : 1;  // the option serves the sell list only
      // Set before the rows and the bar are laid out again: the cash mode gives up 20 more pixels
      // below the rows for its balance lines, as the frame drawn in OnDraw does.
      cashLines_ = cashMode_ ? 20 : 0;
      rows_ = (height_ - ListBottom()) / kCell;
      PlaceGripAndBar(height_ - ListBottom());
      UpdateScroll();
      Invalidate();
      return 0;
    case WindowMsg::TakeHeld:
      if (a1 == 0 || a1 == 1) TakeBack(int(a1));
      return 0;
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the purchase and sell lists ----

void UIItemTradeListWnd::OnCreate(int width, int height) {
  AddTitle(160, MsgText(selling_ ? 168 : 166));
  MakeGripAndBar();
  if (grip_) grip_->SetDirection(3);
  StemButton(*this, kOk, selling_ ? "btn_sell" : "btn_buy")->Move(width - 106, height - 24);
  StemButton(*this, kCancel, "btn_cancel")->Move(width - 61, height - 24);
  if (!selling_) {
    // Where a cash purchase takes the free cash to spend; hidden outside cash mode.
    freeCash_ = NewChild<UIEditCtrl>();
    freeCash_->Create(64, 16);
    // Nine digits stay below the int32 maximum of 2,147,483,647.
    freeCash_->maxLength = 9;
    freeCash_->SetBackColor(232, 232, 232);
    freeCash_->SetText("0");
    AddChild(freeCash_);
    PlaceFreeCash();
    firstDefaultId = kFreeCashEnter;
  }
  columns_ = 1;
  rows_ = (height - 38) / kCell;
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  Refill();
}

std::string UIItemTradeListWnd::MoneyWord() const {
  return cashMode_ ? CashWord(LanguageType(), MsgText(kHomeCashWord)) : "Reze";
}

void UIItemTradeListWnd::PlaceFreeCash() {
  // Outside cash mode the field is parked off the window instead of being destroyed, which keeps
  // its text. The sell list has no such field, hence the null test.
  if (freeCash_) cashMode_ ? freeCash_->Move(110, height_ - 50) : freeCash_->Move(-100, -100);
}

// The total text holds the money word, so a change of cash mode needs a refill just as a change of
// the list does.
void UIItemTradeListWnd::Refill() {
  const state::ShopsRecord& shops = data_.State().Shops();
  FillFrom(selling_ ? shops.npcSellItems : shops.npcPurchaseItems);
  total_ = ui::npc_trade::Total(entries_);
  totalText_ = "Total : " + Comma(total_) + " " + MoneyWord();
}

void UIItemTradeListWnd::StepTo(int width, int height) {
  // The purchase list leaves a line below its rows.
  StepResize(width, height, selling_ ? 38 : 58);
  // The buttons are found by id because no pointers to them are kept, and they are placed by the
  // same offsets from the lower right corner as in OnCreate.
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kOk) child->Move(width_ - 106, height_ - 24);
    if (child->GetId() == kCancel) child->Move(width_ - 61, height_ - 24);
  }
  PlaceFreeCash();
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIItemTradeListWnd::OnDraw() {
  if (selling_) DrawOneColumnFrame(38, 38, 2, false);
  else DrawPicksFrame();
  int t = 0;
  for (int p = firstRow_; p < int(entries_.size()) && t < rows_; ++p) {
    if (IsHidden(entries_[size_t(p)])) continue;
    DrawRow(*this, width_, kCell * t, entries_[size_t(p)], p == selected_, selling_ ? 100 : 110,
            selling_ ? std::string("Reze") : cashMode_ ? MoneyWord() : std::string("Z"));
    ++t;
  }
  DrawText(12, height_ - 20, totalText_, -1, 0, 12, 0, false, false);
  if (!cashMode_) return;
  DrawText(12, height_ - 48, MsgText(1306) ? MsgText(1306) : "", -1, 0, 12, 0, false, false);
  DrawText(179, height_ - 48, MsgText(kHomeCashWord) ? MsgText(kHomeCashWord) : "", -1, 0, 12, 0, false, false);
  // One pixel larger on each side than the free cash field, which lies at 110 and height - 50 with
  // 64 by 16 pixels, so it shows as a thin border.
  FillRect(109, height_ - 51, 66, 18, 0x8E8E8E);
}

void UIItemTradeListWnd::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE shown = ItemAt(selected_);
  if (shown.index == 0) return;
  // A press on a sell row's text (off its icon) also opens the description.
  if (selling_ && ItemAtPoint(x, y).index == 0) Describe(*this, shown, 1);
  const state::ShopsRecord& shops = data_.State().Shops();
  // The drag uses the record in the shared list, not the shown copy, so an entry that is gone by
  // now starts no drag.
  const ITEM_INSTANCE own = selling_ ? shops.npcSellItems.Get(shown.index) : shops.npcPurchaseItems.FindByIdText(shown.itemIdText);
  if (own.index == 0) return;
  data_.BeginDrag(selling_ ? kSellKind : kPurchaseKind, own, own.count);
}

void UIItemTradeListWnd::OnRBtnDown(int x, int y) {
  if (selling_) {
    // The icon cell only, and the selection stays.
    const ITEM_INSTANCE item = ItemAtPoint(x, y);
    if (item.index != 0) Describe(*this, item, 0);
    return;
  }
  const ITEM_INSTANCE item = SelectAt(x, y);
  if (item.index != 0) Describe(*this, item, 0);
}

void UIItemTradeListWnd::OnMouseHover(int x, int y) {
  if (selling_) return ShowEntryBalloon(*this, x, y, "Reze", {true, true, 2759, 2758});
  // The purchase list has no option forms, so the two message numbers are 0 and are not looked up.
  ShowEntryBalloon(*this, x, y, MoneyWord(), {true, false, 0, 0});
}

// The counterpart of the goods window's double click: it holds the pressed pick and drops it on
// the shop window, which takes it back.
void UIItemTradeListWnd::OnLBtnDblClk(int x, int y) {
  if (!selling_ || !DontAsk(*this)) return;
  UIWindowMgr* m = Manager();
  UIWindow* shop = m ? m->GetWindow(WindowId::ItemShop) : nullptr;
  if (!shop) return;
  OnLBtnDown(x, y);
  RecordReplayItemEvent(x, y, data_.HeldForReplay(), WindowId::ItemShop);
  shop->OnDropObject(x, y, 0);
}

void UIItemTradeListWnd::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  // Only items dragged from the shop's list are handled here; other kinds, and drops during an
  // exchange with a player, go to the base class.
  if (data_.ExchangeOpen() || held.kind != kShopKind) return UIItemBaseWnd::OnDropObject(x, y, object);
  if (selling_) {
    if (held.count == 1 || DontAsk(*this)) SendMsg(this, WindowMsg::TakeHeld);
    else AskCount(*this, 2);
    return;
  }
  // Equipment is bought singly, so there is no count to ask. Other goods are asked for even when
  // one is held, because a press on goods not yet owned holds just one.
  if (IsEquipmentType(held.type))
    SendMsg(this, WindowMsg::TakeHeld);
  else AskCount(*this, 1);
}

// Carries out a drop on this list. Selling moves the held count through PickSale and refreshes
// both windows if it worked; buying adds through PickPurchase and shows its messages. A held item
// that is no longer in the shop's list changes nothing but still ends the drag.
void UIItemTradeListWnd::Take() {
  CClientState& state = data_.State();
  const ui::HeldItemFacts held = data_.Held();
  if (selling_) {
    const ITEM_INSTANCE record = FromHeld(state.Shops().npcShopItems, held, true);
    if (record.index != 0 && PickSale(state, record)) {
      RefreshOther(WindowId::ItemShop);
      Refill();
    }
  } else {
    const ITEM_INSTANCE goods = FromHeld(state.Shops().npcShopItems, held, false);
    if (goods.index != 0) {
      int64_t money = state.Status().money;
      if (cashMode_) {
        // Ten entries at most, more of a listed item included; the drag stays.
        // A listed equipment item is refused before (119, the drag ends).
        const bool listedEquipment =
            IsEquipmentType(goods.type) && state.Shops().npcPurchaseItems.AmountByIdText(goods.itemIdText) > 0;
        if (!listedEquipment && state.Shops().npcPurchaseItems.Count() >= kCashEntryLimit) {
          if (UIWindowMgr* m = Manager()) {
            m->SendMsg(WindowMgrMsg::RaiseChat);
            m->SendMsg(WindowMgrMsg::ChatLine, "한 번에 10개 이상 구매 할 수 없습니다.", kErrorColour);
          }
          return;
        }
        // Cash and free cash count together here; how they are split is settled in BuyWithCash.
        // Widening the first balance keeps the sum from overflowing.
        money = int64_t(state.Npc().points[0]) + state.Npc().points[1];
      }
      PurchasePick pick = PickPurchase(state, goods, held.count, money);
      // PickPurchase reports missing money as 55 whatever the currency, so a cash purchase swaps
      // in its own message.
      if (cashMode_) std::replace(pick.messages.begin(), pick.messages.end(), 55, kShortOfCash);
      SayMessages(pick.messages, 1704, kSameItemLimit);
      if (pick.added > 0) Refill();
    }
  }
  EndDrag();
}

// Checks the balances, asks the player and sends the purchase with the free cash to use. A refusal
// or an answer other than yes keeps the list for another try.
void UIItemTradeListWnd::BuyWithCash() {
  CClientState& state = data_.State();
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  if (state.Shops().npcPurchaseItems.Empty() || !m || !context) return;
  const int64_t total = ui::npc_trade::Total({state.Shops().npcPurchaseItems.begin(), state.Shops().npcPurchaseItems.end()});
  const int32_t cash = state.Npc().points[0], free = state.Npc().points[1];
  const int32_t spend = FreeCashToSpend(freeCash_ ? freeCash_->GetText() : "0", free, total);
  // The clamped sum is written back, so the field shows the same figure the question and the
  // message use.
  if (freeCash_) freeCash_->SetText(std::to_string(spend));
  if (int64_t(cash) + free < total) {
    m->SendMsg(WindowMgrMsg::ChatLine, MsgText(kShortOfCash) ? MsgText(kShortOfCash) : "", kErrorColour);
    return;
  }
  // Both balances together suffice, but the player chose no free cash and cash alone falls short.
  // With a total of 1000, cash 800 and free cash 500, a sum of 0 stops here, while 300 goes on to
  // a question naming 700 and 300.
  if (spend == 0 && cash < total) {
    m->ShowMessageBox(MsgText(1329) ? MsgText(1329) : "", 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  char question[2048];
  if (spend > 0)
    std::snprintf(question, sizeof question, MsgText(3772) ? MsgText(3772) : "", int(total - spend), int(spend));
  else
    std::snprintf(question, sizeof question, MsgText(3771) ? MsgText(3771) : "", int(total));
  if (m->ShowMessageBox(question, 2, true, true, 0, "메시지", 280, 120, 0) != kAnswerYes) return;
  if (freeCash_) freeCash_->SetText("0");
  // The message carries just the free cash part; the list itself is left in the shared state.
  context->mode.SendModeMsg(GameModeMsg::BuyWithSecondCurrency, spend);
  SendMsg(this, WindowMsg::Rebuild);
}

std::vector<uint8_t> UIItemTradeListWnd::GetReplayStateBytes() {
  return selling_ ? ui::vending_kit::ReplayState(kSellReplay[0], kSellReplay[1])
                  : ui::vending_kit::ReplayState(kPurchaseReplay[0], kPurchaseReplay[1]);
}

void UIItemTradeListWnd::PlayReplay(intptr_t bytes, intptr_t length) {
  const uint16_t* tags = selling_ ? kSellReplay : kPurchaseReplay;
  ui::vending_kit::PlayReplayState(bytes, length, {tags[0]}, [this, tags](uint16_t tag, const uint8_t*, size_t) {
    // Tags other than the closing one are passed over. On that one the shop window is made and
    // given its mode before the rebuild, and then this list is rebuilt, with cash mode switched
    // off for a purchase.
    if (tag != tags[1]) return true;
    UIWindowMgr* m = Manager();
    if (UIWindow* shop = m ? m->MakeWindow(WindowId::ItemShop) : nullptr) {
      shop->SendMsg(this, WindowMsg::ShopMode, selling_ ? 1 : 0, 0);
      shop->SendMsg(this, WindowMsg::Rebuild);
    }
    if (!selling_) SendMsg(this, WindowMsg::ShopMode, 0);
    SendMsg(this, WindowMsg::Rebuild);
    return false;
  });
}

void UIItemTradeListWnd::FreeCashEntered() {
  if (!cashMode_ || !freeCash_) return;
  const int32_t free = data_.State().Npc().points[1];
  // No total is applied yet, since the list may still grow: 900 typed with a balance of 500
  // becomes 500. BuyWithCash later clamps the sum to the total.
  freeCash_->SetText(std::to_string(FreeCashToSpend(freeCash_->GetText(), free, INT64_MAX)));
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(nullptr);
}

// Handles OK and cancel, which differ only in whether the picks are sent first. A sell list that
// no longer matches the inventory is not sent, and the talk ends as on cancel.
void UIItemTradeListWnd::Button(int id) {
  // A cash purchase keeps the trade open.
  if (id == kOk && cashMode_ && !selling_) return BuyWithCash();
  const ui::WindowContext* context = Context();
  if (id == kOk && context) {
    if (!selling_) context->mode.SendModeMsg(GameModeMsg::BuyFromNpc);
    else if (SellListValid(data_.State())) context->mode.SendModeMsg(GameModeMsg::SellToNpc);
  }
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
  if (context) context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
  // Must come after the buy or sell message, which carries no items itself.
  data_.State().Shops().ClearNpcShopLists();
}

intptr_t UIItemTradeListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kOk || a1 == kCancel) Button(int(a1));
      if (a1 == kFreeCashEnter) FreeCashEntered();
      return 0;
    case WindowMsg::Resize:
      if (a1 == 3 || a1 == 7) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::ShopMode:
      // Selling has no cash mode, so the message leaves the sell list alone.
      if (selling_) return 0;
      cashMode_ = a1 != 0;
      PlaceFreeCash();
      // The free cash is typed only in a cash purchase.
      if (UIWindowMgr* m = Manager(); m && cashMode_ && freeCash_) m->SetFocusEdit(freeCash_);
      Refill();
      return 0;
    case WindowMsg::TakeHeld:
      Take();
      return 0;
    case WindowMsg::PlayReplayState:
      PlayReplay(a1, a2);
      return 0;
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the buy-or-sell choice ----

void UIChooseSellBuyWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  StemButton(*this, kBuy, "btn_buy")->Move(144, 96);
  StemButton(*this, kSell, "btn_sell")->Move(189, 96);
  StemButton(*this, kCancel, "btn_cancel")->Move(234, 96);
  firstDefaultId = kBuy;
  ui::box::SetText(ui::box::MakeTextView(*this), MsgText(92));
}

void UIChooseSellBuyWnd::OnDraw() { ui::box::DrawBoxPicture(*this); }

intptr_t UIChooseSellBuyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      // The box is hidden, not deleted, after a choice, so a command that arrives then must not
      // ask for the goods a second time.
      if (!IsShown()) return 0;
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      const ui::WindowContext* context = Context();
      UIWindowMgr* m = Manager();
      if (a1 == kBuy || a1 == kSell) {
        // Message 38 asks for the goods, 37 for the sellable items.
        if (context) context->mode.SendModeMsg(a1 == kBuy ? 38 : 37, npcId_);
        // Buying and selling keep the box for the rest of the talk, while cancel ends the talk and
        // deletes it.
        SetShow(false);
      } else if (a1 == kCancel) {
        if (context) context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
        if (m) m->DeleteWindow(kWindowId);
      } else {
        // An unknown command leaves before the clearing below, so it cannot wipe picks.
        return 0;
      }
      // Old goods and picks are dropped, so the new choice starts from empty lists.
      data_.State().Shops().ClearNpcShopLists();
      return 0;
    }
    case WindowMsg::SetOwnerId:
      npcId_ = int32_t(a1);
      return 0;
    case WindowMsg::PlayReplayState:
      if (a1 && a2 > 0) Restore(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Writes two records without content, each a 2-byte tag and a 4-byte length of 0, 12 bytes in all.
// The tags alone tell Restore what to do.
std::vector<uint8_t> UIChooseSellBuyWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  for (uint16_t tag : {kReplayBegin, kReplayEnd}) {
    w.U16(tag);
    w.U32(0);
  }
  return out;
}

void UIChooseSellBuyWnd::Restore(const uint8_t* bytes, size_t size) {
  // These readers take the low byte first and test no bounds, so callers must make sure the bytes
  // are there.
  auto u16 = [bytes](size_t at) { return uint16_t(bytes[at] | bytes[at + 1] << 8); };
  auto u32 = [bytes](size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
  };
  if (size < 6 || u16(0) != kReplayBegin) return;
  // The offset at stays at or below size, so the unsigned subtraction cannot wrap. For the 12
  // bytes written above, the first record moves at from 0 to 6, and the 6 bytes left hold the end
  // tag.
  for (size_t at = 0; size - at >= 6;) {
    const uint16_t tag = u16(at);
    const size_t length = u32(at + 2);
    if (tag == kReplayEnd) {
      // Reaching the end tag brings back the state before a choice: the talk is marked, the NPC id
      // is 0 and the trade windows are closed. Data without that tag changes nothing.
      data_.MarkNpcTalk();
      SendMsg(this, WindowMsg::SetOwnerId, 0);
      if (UIWindowMgr* m = Manager())
        for (int id : {WindowId::ItemShop, WindowId::ItemPurchase, WindowId::ItemSell}) m->DeleteWindow(id);
      return;
    }
    // A length beyond the bytes that remain stops the reading before at could pass the end.
    if (length > size - at - 6) return;
    at += 6 + length;
  }
}

// The factories keep the pointer and dereference it when a window is made, so data must be
// non-null by then and must outlive the windows.
void RegisterNpcTradeWindows(WindowRegistry& registry, ui::NpcTradeData* data) {
  registry.RegisterClass("UIItemShopWnd", [data](int) -> UIWindow* { return new UIItemShopWnd(*data); });
  registry.RegisterClass("UIItemPurchaseWnd", [data](int) -> UIWindow* { return new UIItemPurchaseWnd(*data); });
  registry.RegisterClass("UIItemSellWnd", [data](int) -> UIWindow* { return new UIItemSellWnd(*data); });
  registry.RegisterClass("UIChooseSellBuyWnd", [data](int) -> UIWindow* { return new UIChooseSellBuyWnd(*data); });
}
