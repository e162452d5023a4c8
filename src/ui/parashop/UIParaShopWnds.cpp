/*
 * Runs three trade windows: the goods on offer, the player's picks, and the result list. The first
 * two show lists kept in the client state, while the result window shows only what was appended to
 * its own entries. A drag starts in one list with a kind number; the list it lands on checks that
 * kind, then either sends itself TakeHeld at once or asks for a count. The TakeHeld handler
 * changes the shared lists, refills both windows and ends the drag. The buy, cancel and OK buttons
 * send their mode messages first and clear the shared lists afterwards.
 */
#include "ui/parashop/UIParaShopWnds.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/parashop/ParaShopPicks.h"
#include "ui/vending/VendingWndKit.h"

namespace {

using ui_art::Ui;
namespace para = ui::para_shop;

constexpr int kCell = UIGoodsListWnd::kCell;
constexpr int kShopBottom = 29;
// The drag kinds tell a drop target where the object came from: the picks window takes only
// kGoodsKind and the goods window handles only kPickKind itself, so neither list takes its own
// entries.
constexpr int kGoodsKind = 3, kPickKind = 4;
constexpr int kAskPick = 21, kAskTakeBack = 22;
constexpr uint16_t kReplayBegin = 20700, kReplayEnd = 20701;
constexpr int kMsgBuyTitle = 186, kMsgSellTitle = 185, kMsgPurchaseTitle = 166, kMsgResultTitle = 2530;

std::string TotalLine(int64_t total) { return "Total : " + ui::npc_trade::Comma(total) + " Reze"; }

// Without a window context the message is dropped silently, and callers get no sign of it.
void ModeMsg(UIWindow& window, GameModeMsg message) {
  if (const ui::WindowContext* context = window.Context()) context->mode.SendModeMsg(static_cast<int>(message));
}

// The entry of a list the held object came from: by its inventory index for
// goods keyed by index, else by its item-id text; its count the held count.
ITEM_INSTANCE FromHeld(const state::ItemListRecord& list, const ui::HeldItemFacts& held) {
  const ITEM_INSTANCE* found = nullptr;
  // This pass has no break, so the last entry with the held index wins. The text pass below runs
  // only when no entry matched by index, and it stops at its first match.
  for (const ITEM_INSTANCE& item : list)
    if (item.hasIndex == 1 && item.index == held.index) found = &item;
  if (!found)
    for (const ITEM_INSTANCE& item : list)
      if (item.hasIndex != 1 && item.itemIdText == held.itemIdText) {
        found = &item;
        break;
      }
  // Callers take an index of 0 as "not found", so the blank record needs no separate flag.
  if (!found) return ITEM_INSTANCE();
  ITEM_INSTANCE record = *found;
  // Only the copy gets the held count; the entry in the list keeps its own.
  record.count = held.count;
  return record;
}

void DrawEdges(UIFrameWnd& frame, int top, int bottom) {
  const std::string basic = Ui("basic_interface\\");
  const CBitmapRes* left = ui_art::Bitmap(frame, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(frame, basic + "itemwin_right.bmp");
  // The fallback of 8 also keeps the step above zero, without which the loop would not advance.
  const int step = left && left->GetHeight() > 0 ? left->GetHeight() : 8;
  for (int y = top; y < bottom; y += step) {
    // The last tile is pulled up to end exactly at the bottom. With top 17, bottom 100 and step 8,
    // the loop reaches y = 97, and the tile is drawn at 92 instead.
    const int at = std::min(y, bottom - step);
    frame.DrawBitmap(0, at, left, false);
    frame.DrawBitmap(frame.GetWidth() - (right ? right->GetWidth() : 0), at, right, false);
  }
}

// The goods list: the panel, the slot backs and the rows.
void DrawList(UIFrameWnd& frame, const std::vector<ITEM_INSTANCE>& entries, int first, int rows, int selected,
              bool greySoldOut) {
  const int t = frame.DrawTitleBar(false, "");
  const int b = frame.DrawButtonBar(2);
  const int w = frame.GetWidth(), h = frame.GetHeight();
  frame.FillRect(0, t, w, h - b - t, ui_art::ColorChip(frame, 2, 2));
  DrawEdges(frame, t, h - b);
  // Slot backs are drawn for each whole cell of the body, whether or not an entry fills it.
  for (int r = 0; r < (h - b - t) / kCell; ++r) frame.DrawItemSlotBack(30, t + kCell * r);
  int row = 0;
  // p walks the entries and row counts what was drawn, so a hidden entry leaves no gap. With first
  // = 1, rows = 2 and entry 2 hidden, entries 1 and 3 are drawn on rows 0 and 1.
  for (int p = first; p < int(entries.size()) && row < rows; ++p) {
    const ITEM_INSTANCE& item = entries[size_t(p)];
    if (UIItemBaseWnd::IsHidden(item)) continue;
    const int y = t + 4 + kCell * row;
    if (p == selected) frame.FillRect(72, y - 2, 191, 28, ui_art::ColorChip(frame, 6, 2));
    // An entry with a count of 0 takes the other icon call only when greySoldOut is set. The goods
    // window passes !sellMode_, so in sell mode a zero count changes nothing here.
    if (!greySoldOut || item.count != 0)
      frame.DrawItemIconWithCount(34, y, item, item.identified != 0, false);
    else
      frame.DrawItemIconCount(1, 34, y, item, item.identified != 0, false);
    frame.DrawItemTextColored(70, y + 8, 120, item, 0, 12);
    ui::npc_trade::DrawGradeMark(frame, 34, y + 12, item);
    const std::string price = UIGoodsListWnd::PriceText(item, "Z");
    // Right-aligns the price so that it ends 18 pixels from the window's edge: at w = 280, a text
    // 40 wide starts at 222 and ends at 262.
    frame.DrawText(w - 18 - frame.GetTextWidth(price, -1, 0, 12, false, false), y + 8, price, -1, 0, 12, 0, false,
                   false);
    ++row;
  }
}

}  // namespace

// ---- the goods (254) ----

void UIParaItemShopWnd::OnCreate(int width, int height) {
  title_ = AddTitle(120, MsgText(kMsgBuyTitle));
  MakeGripAndBar();
  // The option not to ask counts, shared with the NPC shop; off in buy mode.
  dontAsk_ = NewChild<UICheckBox>();
  dontAsk_->Create(200, 12);
  dontAsk_->SetBitmapsAndText(Ui("checkbox_1.bmp"), Ui("checkbox_0.bmp"), MsgText(295));
  dontAsk_->SetId(kDontAskBox);
  dontAsk_->Move(12, height - 20);
  AddChild(dontAsk_);
  dontAsk_->SetCheckQuiet(ui::npc_trade::DontAsk(*this) ? 1 : 0);
  showCounts_ = false;
  columns_ = 1;
  // The 46 pixels taken off are the title band of 17 and the bottom band of 29. The division drops
  // a partial row.
  rows_ = (height - kShopBottom - 17) / kCell;
  PlaceGripAndBar(height - kShopBottom - 17);
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  Refill();
}

void UIParaItemShopWnd::Refill() { FillFrom(data_.State().Shops().npcShopItems); }

void UIParaItemShopWnd::StepTo(int width, int height) {
  // The box moves only when StepResize reports true, and from height_ rather than the requested
  // height, since StepResize may settle on another size. The snap info is renewed either way.
  if (StepResize(width, height, kShopBottom + 17) && dontAsk_) dontAsk_->Move(12, height_ - 20);
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIParaItemShopWnd::OnDraw() { DrawList(*this, entries_, firstRow_, rows_, selected_, !sellMode_); }

void UIParaItemShopWnd::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE item = ItemAt(selected_);
  if (item.index == 0) return;
  // Goods are dragged with a count of 1 and the wanted amount is settled at the drop; a pick is
  // dragged with its full count.
  data_.BeginDrag(kGoodsKind, item, 1);
}

void UIParaItemShopWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = SelectAt(x, y);
  if (item.index != 0) ShowItemDescription(*this, item, 0);
}

void UIParaItemShopWnd::OnMouseHover(int x, int y) {
  ui::npc_trade::ShowEntryBalloon(*this, x, y, "Reze",
                                  {sellMode_, true, sellMode_ ? 2759 : 2761, sellMode_ ? 2758 : 2760});
}

void UIParaItemShopWnd::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  // Anything that is not a pick, and any drop while an exchange is open, is left to the base
  // class. The picks window differs: it ends a drag of the wrong kind itself.
  if (data_.ExchangeOpen() || held.kind != kPickKind) return UIItemBaseWnd::OnDropObject(x, y, object);
  // A single item needs no question, so it goes straight to TakeHeld with 0, the one value on
  // which this window calls TakeBack.
  if (held.count == 1)
    SendMsg(this, WindowMsg::TakeHeld, 0);
  else
    AskItemCount(Manager(), kAskTakeBack);
}

void UIParaItemShopWnd::TakeBack() {
  state::ShopsRecord& shops = data_.State().Shops();
  const ui::HeldItemFacts held = data_.Held();
  // The held object is looked up again in the picks list at this point. If it is gone, the lists
  // stay as they are, but both windows are still refreshed and the drag still ends.
  const ITEM_INSTANCE pick = FromHeld(shops.npcPurchaseItems, held);
  if (pick.index != 0) para::TakeBack(shops, pick, held.count);
  RefreshOther(WindowId::ParaItemPurchase);
  Refill();
  EndDrag();
}

intptr_t UIParaItemShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // The command is recorded before it is handled, whatever its id.
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kDontAskBox) {
        const ui::WindowContext* context = Context();
        // Only a playback sets the box from the recorded a2. In live play the handler just stores
        // the option.
        if (dontAsk_ && context && context->replay.IsPlayingBack()) {
          dontAsk_->SetCheckQuiet(a2 != 0 ? 1 : 0);
          Invalidate();
        }
        ui::npc_trade::SetDontAsk(*this, a2 != 0);
      }
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::ShopMode:
      // Only 1 means sell mode; any other value is buy mode. The flag also steers the hover texts
      // and the drawing of entries with no stock, hence the repaint below.
      sellMode_ = a1 == 1;
      showCounts_ = sellMode_;
      if (title_) title_->SetText(MsgText(sellMode_ ? kMsgSellTitle : kMsgBuyTitle), false);
      if (dontAsk_) dontAsk_->disabled = sellMode_ ? 0 : 1;
      Invalidate();
      return 0;
    case WindowMsg::TakeHeld:
      if (a1 == 0) TakeBack();
      return 0;
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the picks (255) ----

void UIParaItemPurchaseWnd::OnCreate(int width, int height) {
  AddTitle(160, MsgText(kMsgPurchaseTitle));
  MakeGripAndBar();
  if (grip_) grip_->SetDirection(3);
  AddStemButton(*this, kBuy, "btn_buy")->Move(width - 106, height - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width - 61, height - 24);
  columns_ = 1;
  // The 38 must match the value StepTo gives StepResize, or the row count after a resize would
  // follow another rule than the one at creation.
  rows_ = (height - 38) / kCell;
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  Refill();
}

void UIParaItemPurchaseWnd::Refill() {
  FillFrom(data_.State().Shops().npcPurchaseItems);
  // The total comes from the shared list, not from the visible rows, and its text is kept so that
  // OnDraw need not format it each time.
  total_ = para::Total(data_.State().Shops().npcPurchaseItems);
  totalText_ = TotalLine(total_);
}

void UIParaItemPurchaseWnd::StepTo(int width, int height) {
  StepResize(width, height, 38);
  // Repeats the button offsets of OnCreate (106 and 61 from the right, 24 from the bottom); change
  // both places together.
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kBuy) child->Move(width_ - 106, height_ - 24);
    if (child->GetId() == kCancel) child->Move(width_ - 61, height_ - 24);
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

// Drawn as the NPC purchase list: the rows from (40, 17), the name cut to
// room for the price.
void UIParaItemPurchaseWnd::OnDraw() {
  DrawPicksFrame();
  int t = 0;
  for (int p = firstRow_; p < int(entries_.size()) && t < rows_; ++p) {
    if (IsHidden(entries_[size_t(p)])) continue;
    ui::npc_trade::DrawRow(*this, width_, kCell * t, entries_[size_t(p)], p == selected_, 110, "Z");
    ++t;
  }
  DrawText(12, height_ - 20, totalText_, -1, 0, 12, 0, false, false);
}

void UIParaItemPurchaseWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = SelectAt(x, y);
  if (item.index != 0) ShowItemDescription(*this, item, 0);
}

void UIParaItemPurchaseWnd::OnMouseHover(int x, int y) {
  ui::npc_trade::ShowEntryBalloon(*this, x, y, "Reze", {true, false, 0, 0});
}

void UIParaItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE shown = ItemAt(selected_);
  if (shown.index == 0) return;
  // Drags the shared list's own record with its current count, not the copy shown in the row. If
  // the list no longer holds the entry, no drag starts.
  if (const ITEM_INSTANCE* own = para::FindKeyed(data_.State().Shops().npcPurchaseItems, shown))
    data_.BeginDrag(kPickKind, *own, own->count);
}

void UIParaItemPurchaseWnd::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  if (data_.ExchangeOpen()) return UIItemBaseWnd::OnDropObject(x, y, object);
  if (held.kind != kGoodsKind) return EndDrag();
  // Equipment skips the question and sends a requested count of 0, which Take hands on to AddPick.
  if (para::IsEquipmentType(held.type))
    SendMsg(this, WindowMsg::TakeHeld, 0);
  else
    AskItemCount(Manager(), kAskPick);
}

void UIParaItemPurchaseWnd::Take(int32_t requested) {
  CClientState& state = data_.State();
  const ui::HeldItemFacts held = data_.Held();
  // Reads the goods from the shop list by the held keys, so AddPick works on the present entry. A
  // held object that is no longer offered adds nothing.
  const ITEM_INSTANCE goods = FromHeld(state.Shops().npcShopItems, held);
  if (goods.index != 0) {
    // Money and weight are read at the moment of taking, so changes made while the count was being
    // asked for are seen.
    const para::Means means{state.Status().money, state.Status().weight, state.Status().weightMax};
    const para::Pick pick = para::AddPick(state.Shops(), goods, held.count, requested, means);
    // Messages are shown even when nothing was added, as a refusal may be all there is to report.
    // The two windows are refilled only if the lists changed.
    SayMessages(pick.messages, para::kMsgSameItemLimit, para::kSameItemLimit);
    if (pick.added > 0) {
      Refill();
      RefreshOther(WindowId::ParaItemShop);
    }
  }
  EndDrag();
}

void UIParaItemPurchaseWnd::Button(int id) {
  state::ShopsRecord& shops = data_.State().Shops();
  if (id == kBuy) {
    // The first pick decides for the whole purchase: hasIndex 1 sends the by-index message,
    // anything else the plain one. The list is therefore expected to hold one kind of key.
    const ITEM_INSTANCE first = shops.npcPurchaseItems.At(0);
    ModeMsg(*this, first.hasIndex == 1 ? GameModeMsg::BuyInSpecialShopByIndex : GameModeMsg::BuyInSpecialShop);
  } else {
    ModeMsg(*this, GameModeMsg::WindowClosed);
    ModeMsg(*this, GameModeMsg::EndNpcTalk);
  }
  // Clearing comes after the sends for buy and cancel alike, so a handler that runs during the
  // send still finds the picks.
  data_.State().Shops().ClearNpcShopLists();
}

std::vector<uint8_t> UIParaItemPurchaseWnd::GetReplayStateBytes() {
  return ui::vending_kit::ReplayState(kReplayBegin, kReplayEnd);
}

void UIParaItemPurchaseWnd::PlayReplayState(intptr_t bytes, intptr_t length) {
  ui::vending_kit::PlayReplayState(bytes, length, {kReplayBegin}, [this](uint16_t tag, const uint8_t*, size_t) {
    // Records before the end tag pass without effect; both windows are brought up to date once, at
    // the end tag.
    if (tag != kReplayEnd) return true;
    UIWindow* shop = Manager() ? Manager()->MakeWindow(WindowId::ParaItemShop) : nullptr;
    if (shop) {
      // The 0 puts the goods window in buy mode. If it could not be made, the picks window below
      // still updates itself.
      shop->SendMsg(this, WindowMsg::ShopMode, 0);
      shop->SendMsg(this, WindowMsg::Rebuild);
    }
    // ShopMode must come before Rebuild: it sets the total line to 0, and in the other order that
    // zero would stay over a filled list.
    SendMsg(this, WindowMsg::ShopMode);
    SendMsg(this, WindowMsg::Rebuild);
    return false;
  });
}

intptr_t UIParaItemPurchaseWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::PlayReplayState:
      PlayReplayState(a1, a2);
      return 0;
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kBuy || a1 == kCancel) Button(int(a1));
      return 0;
    case WindowMsg::Resize:
      // The same number as the direction given to the grip in OnCreate; other codes are ignored.
      if (a1 == 3) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::ShopMode:
      totalText_ = TotalLine(0);
      Invalidate();
      return 0;
    case WindowMsg::TakeHeld:
      Take(int32_t(a1));
      return 0;
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- the result (256) ----

UIParaResultWnd::~UIParaResultWnd() { data_.State().Shops().ClearNpcShopLists(); }

void UIParaResultWnd::OnCreate(int width, int height) {
  AddTitle(70, MsgText(kMsgResultTitle));
  MakeGripAndBar();
  showCounts_ = false;
  if (UIBitmapButton* ok = AddLookButton(*this, kOk, {Ui("btn_ok.bmp"), Ui("btn_ok_a.bmp"), Ui("btn_ok_b.bmp")}))
    ok->Move(width - 61, height - 24);
  columns_ = 1;
  rows_ = (height - 46) / kCell;
  PlaceGripAndBar(height - 46);
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  SendMsg(this, WindowMsg::Rebuild);
}

// The total and the scroll range are not renewed here. Whoever appends items has to send Rebuild
// after the last one.
void UIParaResultWnd::AppendItem(const ITEM_INSTANCE& item) {
  entries_.push_back(item);
  Invalidate();
}

void UIParaResultWnd::ResizeByGrip(int width, int height) {
  const int w = StepWidth(width);
  // The height runs from 120 to at most 336 in whole cells. A request of 400 is cut to 336,
  // leaving 216 above the minimum, of which only full cells count; a request of 100 gives 120.
  const int h = height < 120 ? 120 : 120 + kCell * ((std::min(height, 336) - 120) / kCell);
  if (w != width_ || h != height_) {
    Resize(w, h);
    columns_ = 1;
    rows_ = (h - 46) / kCell;
    PlaceGripAndBar(h - 46);
    if (scrollBar_) scrollBar_->Move(w - 15, 14);
    UpdateScroll();
  }
  for (UIWindow* child : GetChildren())
    if (child->GetId() == kOk) child->Move(width_ - 61, height_ - 24);
  if (UIWindowMgr* m = Manager()) {
    // Centres the window even when its size did not change: on a screen 1024 wide, a window of 280
    // gets x = 512 - 140 = 372.
    Move(m->ScreenWidth() / 2 - width_ / 2, m->ScreenHeight() / 2 - height_ / 2);
    m->GetWindowSnapInfo(this);
  }
}

void UIParaResultWnd::OnDraw() {
  DrawTitleBar(false, "");
  if (height_ <= 17) return;
  const int list = height_ - 46;
  const std::string basic = Ui("basic_interface\\");
  const CBitmapRes* left = ui_art::Bitmap(*this, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, basic + "itemwin_right.bmp");
  // Rounds up so that the edges cover the full list: a list of 73 gets 10 tiles of 8, which run 7
  // pixels past it. The button bar is drawn afterwards.
  for (int i = 0; i < (list + 7) / 8; ++i) {
    DrawBitmap(0, 17 + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), 17 + 8 * i, right, false);
  }
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  FillRect(20, 17, (width_ - 60) % kCell, list, panel);
  // Covers the strip below the last whole row; its height is 0 when the list is an exact multiple
  // of the cell.
  FillRect(20, 17 + kCell * (list / kCell), width_ - 24, list % kCell, panel);
  DrawButtonBar(2);
  for (int r = 0; r < list / kCell; ++r) DrawItemSlotBack(40, 17 + kCell * r);
  FillRect(72, 17, kCell * ((width_ - 40) / kCell) - kCell, kCell * rows_, panel);
  int t = 0;
  for (int p = firstRow_; p < int(entries_.size()) && t < rows_; ++p) {
    const ITEM_INSTANCE& item = entries_[size_t(p)];
    if (IsHidden(item)) continue;
    const int y = kCell * t;
    if (p == selected_) FillRect(72, 19 + y, 191, 28, ui_art::ColorChip(*this, 6, 2));
    DrawItemIconWithCount(44, 21 + y, item, item.identified != 0, false);
    DrawItemTextColored(76, 29 + y, 110, item, 0, 12);
    ui::npc_trade::DrawGradeMark(*this, 44, 33 + y, item);
    const std::string price = PriceText(item, "Z");
    DrawText(width_ - 18 - GetTextWidth(price, -1, 0, 12, false, false), 29 + y, price, -1, 0, 12, 0, false, false);
    ++t;
  }
  DrawText(12, height_ - 20, totalText_, -1, 0, 12, 0, false, false);
}

// A press only selects here; unlike the other two windows, no drag follows.
void UIParaResultWnd::OnLBtnDown(int x, int y) { PressRow(x, y); }

void UIParaResultWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = SelectAt(x, y);
  if (item.index != 0) ShowItemDescription(*this, item, 0);
}

void UIParaResultWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !context) return;
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  const std::string text = name + PriceText(item, "Reze");
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The divisions snap the balloon to the cell under the pointer, so it stays put while the
  // pointer moves within one cell.
  context->mode.ShowBalloonText(text, ax + 40 + kCell * ((x - 40) / kCell), ay + 1 + kCell * ((y - 17) / kCell),
                                int32_t(item.GetNameColor(ItemKinds())), false, false);
}

intptr_t UIParaResultWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kOk) {
        ModeMsg(*this, GameModeMsg::WindowClosed);
        ModeMsg(*this, GameModeMsg::EndNpcTalk);
        data_.State().Shops().ClearNpcShopLists();
      }
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::Rebuild: {
      total_ = 0;
      // Both factors are widened before multiplying: a price of 100000 times a count of 30000 is
      // 3000000000, more than a 32-bit int holds.
      for (const ITEM_INSTANCE& item : entries_) total_ += int64_t(item.secondPrice) * int64_t(item.count);
      totalText_ = TotalLine(total_);
      Invalidate();
      UpdateScroll();
      return 0;
    }
    case WindowMsg::SetupRecord:
      totalText_ = TotalLine(0);
      return 0;
    case WindowMsg::ShopMode:
      showCounts_ = false;
      // Here a1 is the wanted height, not a buy or sell mode. It passes through the same limits as
      // a grip resize, so 0 gives the minimum of 120.
      ResizeByGrip(width_, int(a1));
      return 0;
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The factories keep only the pointer and dereference it whenever a window is made, so data must
// not be null and must outlive the registry's use and the windows.
void RegisterParaShopWindows(WindowRegistry& registry, ui::NpcTradeData* data) {
  registry.RegisterClass("UIParaItemShopWnd", [data](int) -> UIWindow* { return new UIParaItemShopWnd(*data); });
  registry.RegisterClass("UIParaItemPurchaseWnd", [data](int) -> UIWindow* { return new UIParaItemPurchaseWnd(*data); });
  registry.RegisterClass("UIParaResultWnd", [data](int) -> UIWindow* { return new UIParaResultWnd(*data); });
}
