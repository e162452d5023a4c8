/*
 * Two list windows move item records between the client state's npcShopItems and npcSellItems. A
 * press starts a drag tagged with its source kind, and the receiving window's drop handler checks
 * that kind, then sends itself Settled or asks for a count first. Settled changes the lists, has
 * the partner rebuild, refills its own rows and clears the held object. The choice window ends the
 * exchange through Finish, which reports to the game mode, empties the lists and deletes both
 * windows.
 */
#include "ui/conversion/UIItemConversionWnds.h"

#include <algorithm>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/replay/ReplayEvents.h"

namespace {

// Source kinds given to BeginDrag and compared with Held().kind on a drop; the list window takes
// kPurchaseKind as well as kChoiceKind.
constexpr int kListKind = 3, kChoiceKind = 5, kPurchaseKind = 4;
constexpr int kTakeBack = 15, kChoose = 16;
constexpr int kListTitle = 167, kConvertTitle = 1568, kChoiceTitle = 1569, kConfirm = 1584;

void Drop(UIWindow& w) {
  if (const ui::WindowContext* c = w.Context()) c->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// Does nothing when the partner window is not open. The message carries no arguments, so a1
// arrives as 0.
void Rebuild(UIWindow& w, int id) {
  if (UIWindowMgr* m = w.Manager())
    if (UIWindow* other = m->GetWindow(id)) other->SendMsg(&w, WindowMsg::Rebuild);
}

// The replay state of the choice: its start, the conversion kind, its end.
constexpr uint16_t kStateStart = 20800, kStateEnd = 20801, kStateKind = 20802;

// The entry's description window (message 24 with the flag).
void Describe(UIWindow& w, const ITEM_INSTANCE& item, intptr_t flag) {
  // Index 0 marks an empty record, which is what a point without an entry yields.
  if (item.index != 0) ShowItemDescription(w, item, flag);
}

// The balloon over an entry: its name, the count when asked, the prices in Reze.
void EntryBalloon(UIItemBaseWnd& w, ConversionWindowData& data, int x, int y, bool withCount) {
  const ITEM_INSTANCE item = w.ItemAtPoint(x, y);
  CClientState* state = data.State();
  const ui::WindowContext* context = w.Context();
  if (item.index == 0 || !state || !context) return;
  std::string name;
  item.GetDisplayName(state->m_itemTables, name);
  ui::npc_trade::BalloonForms forms;
  forms.withCount = withCount;
  forms.optionForms = false;
  const std::string text =
      ui::npc_trade::BalloonLine(item, name, "Reze", w.MsgText(588), forms, [&w](int id) { return w.MsgText(id); });
  int ax = 0, ay = 0;
  w.GetAbsolutePos(&ax, &ay);
  // Integer division snaps the balloon to the 32-pixel cell under the pointer, so it stays put
  // while the pointer moves inside one cell. With x = 80 and y = 60 the offsets are 40 + 32 * 1 =
  // 72 and 1 + 32 * 1 = 33.
  context->mode.ShowBalloonText(text, ax + 40 + 32 * ((x - 40) / 32), ay + 1 + 32 * ((y - 17) / 32),
                                int32_t(state->GetItemNameColor(item) & 0xFFFFFF), false, false);
}

// One row: the selection, the icon with its count and the item's text cut
// to the window (no price column).
void DrawRows(UIItemBaseWnd& w, const std::vector<ITEM_INSTANCE>& entries, int firstRow, int rows, int selected) {
  int t = 0;
  // p walks the entries and t counts the rows drawn. A hidden entry advances p alone, so the rows
  // close up: with entry 1 hidden and firstRow 0, entry 2 is drawn in row 1.
  for (int p = firstRow; p < int(entries.size()) && t < rows; ++p) {
    const ITEM_INSTANCE& item = entries[size_t(p)];
    if (UIItemBaseWnd::IsHidden(item)) continue;
    const int y = UIGoodsListWnd::kCell * t;
    // The selection is an entry index, so it is compared with p and not with the row t. The max
    // keeps the width from going negative in a window narrower than 89 pixels.
    if (p == selected) w.FillRect(72, 19 + y, std::max(w.GetWidth() - 89, 0), 28, ui_art::ColorChip(w, 6, 2));
    w.DrawItemIconWithCount(44, 21 + y, item, item.identified != 0, false);
    w.DrawItemText(76, 29 + y, item, 0, false);
    ++t;
  }
}

}  // namespace

// --- the convertible items (160)

void UIItemShopWnd2::OnCreate(int width, int height) {
  title_ = AddTitle(120, MsgText(kListTitle));
  MakeGripAndBar();
  // The don't-ask option's box, offered once the list converts.
  dontAsk_ = NewChild<UICheckBox>();
  dontAsk_->Create(200, 12);
  dontAsk_->SetBitmapsAndText(ui_art::Ui("checkbox_1.bmp"), ui_art::Ui("checkbox_0.bmp"), MsgText(295));
  dontAsk_->SetId(kDontAskBox);
  dontAsk_->Move(12, height - 20);
  AddChild(dontAsk_);
  dontAsk_->SetCheckQuiet(ui::npc_trade::DontAsk(*this) ? 1 : 0);
  // converting_ starts false, which keeps the box hidden until ShopMode shows it.
  dontAsk_->SetShow(converting_);
  columns_ = 1;
  // A partial row is dropped by the division: a height of kListBottom plus three and a half cells
  // gives 3 rows.
  rows_ = (height - kListBottom) / kCell;
  PlaceGripAndBar(height - kListBottom);
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  Refill();
}

void UIItemShopWnd2::Refill() {
  // Without a client state the entries already shown stay as they are.
  if (CClientState* state = data_.State()) FillFrom(state->Shops().npcShopItems);
}

void UIItemShopWnd2::StepTo(int width, int height) {
  // Uses height_, the size the window has after the step, rather than the requested height.
  if (StepResize(width, height, kListBottom) && dontAsk_) dontAsk_->Move(12, height_ - 20);
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIItemShopWnd2::OnDraw() {
  DrawOneColumnFrame(kListBottom, kListBottom, 2, false);
  DrawRows(*this, entries_, firstRow_, rows_, selected_);
}

// The press of the choice window (a press beside the icon also describes the
// entry), dragging from the list: the entry's count while the inventory holds
// its index, else 1.
void UIItemShopWnd2::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE item = ItemAt(selected_);
  CClientState* state = data_.State();
  if (item.index == 0 || !state) return;
  if (ItemAtPoint(x, y).index == 0) Describe(*this, item, 1);
  // A dragged count of 1 also makes the drop skip the count question.
  data_.BeginDrag(kListKind, item, state->Items().inventory.Amount(item.index) > 0 ? item.count : 1);
}

// The selection stays; the entry under the icon is described.
void UIItemShopWnd2::OnRBtnDown(int x, int y) { Describe(*this, ItemAtPoint(x, y), 0); }

void UIItemShopWnd2::OnMouseHover(int x, int y) { EntryBalloon(*this, data_, x, y, converting_); }

// With the don't-ask option a double click moves the entry to the choice at
// once; a replay being recorded keeps the move.
void UIItemShopWnd2::OnLBtnDblClk(int x, int y) {
  UIWindowMgr* m = Manager();
  UIWindow* choice = m ? m->GetWindow(WindowId::ItemSell2) : nullptr;
  if (!converting_ || !choice || !ui::npc_trade::DontAsk(*this)) return;
  // The order matters: the press starts the drag, the replay event reads the held object, and the
  // drop then settles the move, which clears it.
  OnLBtnDown(x, y);
  RecordReplayItemEvent(x, y, data_.HeldForReplay(), WindowId::ItemSell2);
  choice->OnDropObject(x, y, 0);
}

void UIItemShopWnd2::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  if (data_.ExchangeOpen()) return UIItemBaseWnd::OnDropObject(x, y, object);
  // An entry dragged from this list and dropped back on it has kListKind, so it ends here with the
  // held object cleared and the lists unchanged.
  if (held.kind != kPurchaseKind && held.kind != kChoiceKind) return Drop(*this);
  if (!converting_) return;
  // The 1 is needed, because this window's Settled handler ignores any other a1.
  if (held.count == 1 || ui::npc_trade::DontAsk(*this)) SendMsg(this, WindowMsg::Settled, 1);
  else AskItemCount(Manager(), kTakeBack);
}

intptr_t UIItemShopWnd2::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::ShopMode:
      // Nothing in this class sets converting_ back to false, so the mode lasts as long as the
      // window.
      converting_ = true;
      if (title_) title_->SetText(MsgText(kConvertTitle), false);
      if (dontAsk_) dontAsk_->SetShow(true);
      Invalidate();
      return 0;
    case WindowMsg::Command:
      // The box sets the option; nothing of it goes into a replay.
      if (a1 == kDontAskBox) ui::npc_trade::SetDontAsk(*this, a2 != 0);
      return 0;
    case WindowMsg::Resize:
      if (a1 == 7) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::Settled: {
      CClientState* state = data_.State();
      if (a1 != 1 || !state) return 0;
      // The chosen amount goes back to the list.
      const ui::HeldItemFacts held = data_.Held();
      // The lookup gives index 0 when the choice no longer holds the item; the lists then stay
      // unchanged, but both windows still refresh and the held object is cleared.
      ITEM_INSTANCE record = state->Shops().npcSellItems.Get(held.index);
      if (record.index != 0) {
        // The copy takes the held amount, so the same number is added to one list and removed from
        // the other. With 10 chosen and 3 held, 3 go back and the removal asks for 3, not 10.
        record.count = held.count;
        state->Shops().npcShopItems.Add(state::ItemKey::Index, record);
        state->Shops().npcSellItems.RemoveCount(state::ItemKey::Index, record);
      }
      Rebuild(*this, WindowId::ItemSell2);
      Refill();
      Drop(*this);
      return 0;
    }
    default:
      // Rebuild has no case here and goes to the base class, while the choice window handles it
      // itself.
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- the chosen items (161)

void UIItemSellWnd2::OnCreate(int width, int height) {
  // The bottom line stays empty (the choice has no total).
  bottom_ = NewChild<UIStaticText>();
  bottom_->Create(160, 15);
  bottom_->SetText("", false);
  bottom_->Move(12, height - 21);
  AddChild(bottom_);
  AddTitle(90, MsgText(kChoiceTitle));
  MakeGripAndBar();
  // The grip comes from MakeGripAndBar, so this has to follow it. The Resize case below accepts
  // the same value 3.
  if (grip_) grip_->SetDirection(3);
  for (auto [id, stem] : {std::pair{kExchange, "btn_exchange"}, {kCancel, "btn_cancel"}}) {
    const std::string base = ui_art::Ui(stem);
    UIBitmapButton* button = AddLookButton(*this, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp"});
    // StepTo repeats these offsets, so both places must change together. At a width of 280 the
    // buttons stand at 174 and 219.
    button->Move(id == kExchange ? width - 106 : width - 61, height - 24);
  }
  columns_ = 1;
  rows_ = (height - kListBottom) / kCell;
  if (scrollBar_) scrollBar_->Move(width - 15, 14);
  Refill();
}

void UIItemSellWnd2::Refill() {
  if (CClientState* state = data_.State()) FillFrom(state->Shops().npcSellItems);
}

// The bottom line keeps its place; the buttons follow the bottom edge.
void UIItemSellWnd2::StepTo(int width, int height) {
  StepResize(width, height, kListBottom);
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kExchange) child->Move(width_ - 106, height_ - 24);
    if (child->GetId() == kCancel) child->Move(width_ - 61, height_ - 24);
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIItemSellWnd2::OnDraw() {
  DrawOneColumnFrame(kListBottom, kListBottom, 2, false);
  DrawRows(*this, entries_, firstRow_, rows_, selected_);
}

// A press beside the icon also describes the entry; the drag carries the
// chosen entry's whole count.
void UIItemSellWnd2::OnLBtnDown(int x, int y) {
  if (!PressRow(x, y)) return;
  const ITEM_INSTANCE shown = ItemAt(selected_);
  CClientState* state = data_.State();
  if (shown.index == 0 || !state) return;
  if (ItemAtPoint(x, y).index == 0) Describe(*this, shown, 1);
  // The drag takes the record from the client state, not the shown copy; if the item has left the
  // choice, no drag starts.
  const ITEM_INSTANCE own = state->Shops().npcSellItems.Get(shown.index);
  if (own.index != 0) data_.BeginDrag(kChoiceKind, own, own.count);
}

void UIItemSellWnd2::OnRBtnDown(int x, int y) { Describe(*this, ItemAtPoint(x, y), 0); }

void UIItemSellWnd2::OnMouseHover(int x, int y) { EntryBalloon(*this, data_, x, y, true); }

// With the don't-ask option a double click gives the entry back at once; a
// replay being recorded keeps the move.
void UIItemSellWnd2::OnLBtnDblClk(int x, int y) {
  UIWindowMgr* m = Manager();
  UIWindow* list = m ? m->GetWindow(WindowId::ItemShop2) : nullptr;
  // There is no converting check here, because the list's drop handler makes it.
  if (!list || !ui::npc_trade::DontAsk(*this)) return;
  OnLBtnDown(x, y);
  RecordReplayItemEvent(x, y, data_.HeldForReplay(), WindowId::ItemShop2);
  list->OnDropObject(x, y, 0);
}

std::vector<uint8_t> UIItemSellWnd2::GetReplayStateBytes() {
  const uint32_t kind = uint32_t(kind_);
  // Three records of a two-byte tag, a four-byte length and the data, low byte first: an empty
  // start, the kind with length 4, an empty end. That makes 6 + 10 + 6 = 22 bytes, and the tag
  // 20800 (0x5140) is written as 0x40, 0x51.
  return {uint8_t(kStateStart & 0xFF), uint8_t(kStateStart >> 8), 0, 0, 0, 0,
          uint8_t(kStateKind & 0xFF),  uint8_t(kStateKind >> 8),  4, 0, 0, 0,
          uint8_t(kind),               uint8_t(kind >> 8),        uint8_t(kind >> 16), uint8_t(kind >> 24),
          uint8_t(kStateEnd & 0xFF),   uint8_t(kStateEnd >> 8),   0, 0, 0, 0};
}

void UIItemSellWnd2::OnDropObject(int x, int y, intptr_t object) {
  const ui::HeldItemFacts held = data_.Held();
  // Entries dragged from this window itself have kChoiceKind and so take the default path too.
  if (data_.ExchangeOpen() || held.kind != kListKind) return UIItemBaseWnd::OnDropObject(x, y, object);
  if (held.count == 1 || ui::npc_trade::DontAsk(*this)) SendMsg(this, WindowMsg::Settled);
  else AskItemCount(Manager(), kChoose);
}

void UIItemSellWnd2::Finish(bool convert) {
  // The message goes out before the lists are cleared, so a handler that runs within the call
  // still finds the chosen items.
  if (const ui::WindowContext* c = Context())
    c->mode.SendModeMsg(convert ? GameModeMsg::SellToNpcBySecondPath : GameModeMsg::CloseNpcSale, kind_);
  if (CClientState* state = data_.State()) state->Shops().ClearNpcShopLists();
  if (UIWindowMgr* m = Manager()) {
    m->DeleteWindow(WindowId::ItemShop2);
    // This deletes the window whose method is running, so it comes last and no member is touched
    // after it; callers must likewise just return.
    m->DeleteWindow(WindowId::ItemSell2);
  }
}

intptr_t UIItemSellWnd2::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::PlayReplayState: {
      // A played-back choice reopens the list of what may be converted and takes its kind.
      const auto* bytes = reinterpret_cast<const uint8_t*>(a1);
      const size_t size = a2 > 0 ? size_t(a2) : 0;
      // The size test comes before the tag is read, so null or short data is turned away without
      // reading past its end, and no list window is made for it.
      if (!bytes || size < 2 || (bytes[0] | bytes[1] << 8) != kStateStart) return 0;
      UIWindowMgr* m = Manager();
      UIWindow* list = m ? m->MakeWindow(WindowId::ItemShop2) : nullptr;
      if (list) {
        list->SendMsg(this, WindowMsg::ShopMode);
        list->SendMsg(this, WindowMsg::Rebuild);
      }
      replay_events::WalkBlockRecords(std::span<const uint8_t>(bytes, size), kStateStart, kStateEnd,
                                      [&](const replay_events::BlockRecord& r) {
                                        // A record with another tag or a length other than 4 is
                                        // skipped, which leaves kind_ unchanged.
                                        if (r.tag != kStateKind || r.bytes.size() != 4) return;
                                        // Reverses GetReplayStateBytes: the bytes 0x2C, 0x01, 0, 0
                                        // give 0x012C, or 300. Joining them unsigned keeps the top
                                        // byte's shift well defined for negative kinds.
                                        kind_ = int32_t(uint32_t(r.bytes[0]) | uint32_t(r.bytes[1]) << 8 |
                                                        uint32_t(r.bytes[2]) << 16 | uint32_t(r.bytes[3]) << 24);
                                        if (list) list->SendMsg(this, WindowMsg::Rebuild);
                                      });
      return 0;
    }
    case WindowMsg::Rebuild:
      // Zero means no kind was sent, so a plain refresh from the list window keeps the current
      // one.
      if (a1 != 0) kind_ = static_cast<int32_t>(a1);
      Refill();
      return 0;
    case WindowMsg::Resize:
      if (a1 == 3) StepTo(int(a2), int(a3));
      return 0;
    case WindowMsg::Settled: {
      CClientState* state = data_.State();
      if (!state) return 0;
      const ui::HeldItemFacts held = data_.Held();
      ITEM_INSTANCE record = state->Shops().npcShopItems.Get(held.index);
      if (record.index != 0) {
        // PickSale gets the held amount rather than the whole count of the list's record.
        record.count = held.count;
        ui::npc_trade::PickSale(*state, record);
      }
      Rebuild(*this, WindowId::ItemShop2);
      Refill();
      Drop(*this);
      return 0;
    }
    case WindowMsg::Command: {
      CClientState* state = data_.State();
      UIWindowMgr* m = Manager();
      if (a1 == kExchange && state && m) {
        // With nothing chosen the button has no effect and both windows stay open.
        if (state->Shops().npcSellItems.Empty()) return 0;
        // Enter answers yes: the items go into the conversion.
        const char* ask = MsgText(kConfirm);
        // Any answer but yes counts as a refusal and still closes both windows; it does not lead
        // back to the choice.
        Finish(m->ShowMessageBox(ask ? ask : "", 2, true, false, 0, "메시지", 280, 120, 0) == kAnswerYes);
      } else if (a1 == kCancel) {
        Finish(false);
      }
      return 0;
    }
    default:
      return UIGoodsListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterConversionWindows(WindowRegistry& registry, ConversionWindowData* data) {
  // The factories capture the pointer and the windows keep a reference to its object, so data must
  // be non-null when a window is made and must outlive the windows.
  registry.RegisterClass("UIItemShopWnd2", [data](int) -> UIWindow* { return new UIItemShopWnd2(*data); });
  registry.RegisterClass("UIItemSellWnd2", [data](int) -> UIWindow* { return new UIItemSellWnd2(*data); });
}
