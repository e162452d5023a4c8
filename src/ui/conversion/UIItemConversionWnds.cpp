#include "ui/conversion/UIItemConversionWnds.h"

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UINpcTradeWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kListKind = 3, kChoiceKind = 5, kPurchaseKind = 4;
constexpr int kTakeBack = 15, kChoose = 16;
constexpr int kListTitle = 167, kConvertTitle = 1568, kChoiceTitle = 1569, kConfirm = 1584;

void Drop(UIWindow& w) {
  if (const ui::WindowContext* c = w.Context()) c->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void Rebuild(UIWindow& w, int id) {
  if (UIWindowMgr* m = w.Manager())
    if (UIWindow* other = m->GetWindow(id)) other->SendMsg(&w, WindowMsg::Rebuild);
}

void Fill(std::vector<ITEM_INSTANCE>& entries, const state::ItemListRecord& list) {
  entries.clear();
  for (const ITEM_INSTANCE& item : list)
    if (item.index != 0) entries.push_back(item);
}

// The title over a list window's rows.
void DrawTitled(UIItemBaseWnd& w, const char* title) {
  w.UIItemBaseWnd::OnDraw();
  w.DrawText(16, 3, title ? title : "", -1, 0, 12, 0x000000, false, false);
}

}  // namespace

// --- the convertible items (160)

void UIItemShopWnd2::OnCreate(int, int height) {
  MakeGripAndBar();
  columns_ = 1;
  rows_ = (height - 29 - 17) / 32;
  Refill();
}

void UIItemShopWnd2::Refill() {
  if (CClientState* state = data_.State()) Fill(entries_, state->Shops().npcShopItems);
  UpdateScroll();
  Invalidate();
}

void UIItemShopWnd2::OnDraw() { DrawTitled(*this, MsgText(converting_ ? kConvertTitle : kListTitle)); }

void UIItemShopWnd2::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  selected_ = IndexAtPoint(x, y);
  const ITEM_INSTANCE item = ItemAt(selected_);
  CClientState* state = data_.State();
  if (item.index == 0 || !state) return;
  data_.BeginDrag(kListKind, item, state->Items().inventory.Amount(item.index) > 0 ? item.count : 1);
}

void UIItemShopWnd2::OnDropObject(int, int, intptr_t) {
  const ui::HeldItemFacts held = data_.Held();
  if (held.kind != kPurchaseKind && held.kind != kChoiceKind) return Drop(*this);
  if (!converting_) return;
  if (held.count == 1 || ui::npc_trade::DontAsk(*this)) SendMsg(this, WindowMsg::Settled, 1);
  else AskItemCount(Manager(), kTakeBack);
}

intptr_t UIItemShopWnd2::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::ShopMode:
      converting_ = true;
      Invalidate();
      return 0;
    case WindowMsg::Rebuild:
      Refill();
      return 0;
    case WindowMsg::Settled: {
      CClientState* state = data_.State();
      if (a1 != 1 || !state) return 0;
      // The chosen amount goes back to the list.
      const ui::HeldItemFacts held = data_.Held();
      ITEM_INSTANCE record = state->Shops().npcSellItems.Get(held.index);
      if (record.index != 0) {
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
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// --- the chosen items (161)

void UIItemSellWnd2::OnCreate(int width, int height) {
  MakeGripAndBar();
  columns_ = 1;
  rows_ = (height - 38) / 32;
  for (auto [id, stem] : {std::pair{kExchange, "btn_exchange"}, {kCancel, "btn_cancel"}}) {
    const std::string base = ui_art::Ui(stem);
    UIBitmapButton* button = AddLookButton(*this, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp"});
    button->Move(id == kExchange ? width - 106 : width - 61, height - 24);
  }
  Refill();
}

void UIItemSellWnd2::Refill() {
  if (CClientState* state = data_.State()) Fill(entries_, state->Shops().npcSellItems);
  UpdateScroll();
  Invalidate();
}

void UIItemSellWnd2::OnDraw() { DrawTitled(*this, MsgText(kChoiceTitle)); }

void UIItemSellWnd2::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
  selected_ = IndexAtPoint(x, y);
  const ITEM_INSTANCE item = ItemAt(selected_);
  if (item.index != 0) data_.BeginDrag(kChoiceKind, item, item.count);
}

void UIItemSellWnd2::OnDropObject(int, int, intptr_t) {
  const ui::HeldItemFacts held = data_.Held();
  if (held.kind != kListKind) return Drop(*this);
  if (held.count == 1 || ui::npc_trade::DontAsk(*this)) SendMsg(this, WindowMsg::Settled);
  else AskItemCount(Manager(), kChoose);
}

void UIItemSellWnd2::Finish(bool convert) {
  if (const ui::WindowContext* c = Context())
    c->mode.SendModeMsg(convert ? GameModeMsg::SellToNpcBySecondPath : GameModeMsg::CloseNpcSale, kind_);
  if (CClientState* state = data_.State()) state->Shops().ClearNpcShopLists();
  if (UIWindowMgr* m = Manager()) {
    m->DeleteWindow(WindowId::ItemShop2);
    m->DeleteWindow(WindowId::ItemSell2);
  }
}

intptr_t UIItemSellWnd2::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::Rebuild:
      if (a1 != 0) kind_ = static_cast<int32_t>(a1);
      Refill();
      return 0;
    case WindowMsg::Settled: {
      CClientState* state = data_.State();
      if (!state) return 0;
      const ui::HeldItemFacts held = data_.Held();
      ITEM_INSTANCE record = state->Shops().npcShopItems.Get(held.index);
      if (record.index != 0) {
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
        if (state->Shops().npcSellItems.Empty()) return 0;
        Finish(m->AskYesNo(MsgText(kConfirm) ? MsgText(kConfirm) : "") == kAnswerYes);
      } else if (a1 == kCancel) {
        Finish(false);
      }
      return 0;
    }
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterConversionWindows(WindowRegistry& registry, ConversionWindowData* data) {
  registry.RegisterClass("UIItemShopWnd2", [data](int) -> UIWindow* { return new UIItemShopWnd2(*data); });
  registry.RegisterClass("UIItemSellWnd2", [data](int) -> UIWindow* { return new UIItemSellWnd2(*data); });
}
