// The cash-shop group: opening the shop window (318) with the balances, the
// goods lists of the tabs and the limited-sale list.
#include "mode/handlers/cashshop/CashShopHandlers.h"

#include "mode/handlers/cashshop/CashShopPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "requests/cashshop/CashShopRequests.h"
#include "network/PacketReader.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = CashShopContext;

constexpr uint16_t kShopOpen = 0x0845, kShopOpenAgain = 0x0A2B, kShopOpenTab = 0x0B6E, kBalances = 0x08D3,
                   kGoods = 0x08CA, kLimitedSale = 0x0B4D;
// Window messages of the shop.
constexpr int kTabCount = 11;
constexpr size_t kGoodBytes = 8, kLimitedGoodBytes = 24;

intptr_t Amount(uint32_t value) { return static_cast<intptr_t>(static_cast<int32_t>(value)); }

// 0x0845, 0x0A2B: u32 cash, u32 free cash. The answer opens the newer shop
// (318) with the amounts, whether or not the older shop (184) is open; a
// second opening closes it.
void OnShopOpen(PacketReader& in, Ctx& c) {
  const uint32_t cash = in.U32(), free = in.U32();
  if (!in.Ok()) return;
  if (c.windows.HasWindow(WindowId::CashShop)) {
    c.windows.DeleteWindow(WindowId::CashShop);
    return;
  }
  if (!c.windows.MakeWindow(WindowId::CashShop)) return SendRequest(c.link, requests::RequestCashShopRefused());
  c.windows.SendWindowMsg(WindowId::CashShop, WindowMsg::ShopOpened, Amount(cash), Amount(free));
}

// 0x0B6E: u32 cash, u32 free cash, u32 tab: the newer shop, opened on the
// tab (or closed when it is open), whatever the older shop does.
void OnShopOpenTab(PacketReader& in, Ctx& c) {
  const uint32_t cash = in.U32(), free = in.U32(), tab = in.U32();
  if (!in.Ok()) return;
  if (c.windows.HasWindow(WindowId::CashShop)) {
    c.windows.DeleteWindow(WindowId::CashShop);
    return;
  }
  if (!c.windows.MakeWindow(WindowId::CashShop)) return c.game.ModeMsg(GameModeMsg::OpenCashShop, Amount(tab));
  c.windows.SendWindowMsg(WindowId::CashShop, WindowMsg::SelectShopTab, Amount(tab));
  c.windows.SendWindowMsg(WindowId::CashShop, WindowMsg::ShopOpened, Amount(cash), Amount(free));
}

// 0x08D3: u32 cash, u32 free cash.
void OnBalances(PacketReader& in, Ctx& c) {
  const uint32_t cash = in.U32(), free = in.U32();
  if (in.Ok() && c.windows.HasWindow(WindowId::CashShop))
    c.windows.SendWindowMsg(WindowId::CashShop, WindowMsg::Balances, Amount(cash), Amount(free));
}

// 0x08CA: i16 count, i16 tab, then count goods of u32 item id and u32 price.
// The count is bounded by the goods the packet holds; a negative count or a
// tab outside 0-10 adds nothing.
void OnGoods(PacketReader& in, Ctx& c) {
  const int16_t count = in.I16(), tab = in.I16();
  if (!in.Ok() || count <= 0 || tab < 0 || tab >= kTabCount) return;
  const size_t whole = in.Remaining() / kGoodBytes;
  const size_t n = static_cast<size_t>(count) < whole ? static_cast<size_t>(count) : whole;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t item = in.U32(), price = in.U32();
    if (in.Ok()) c.shop.AddCashShopGood(tab, item, price);
  }
}

// 0x0B4D: u16 result (anything but 0 is ignored), then goods of 24 bytes to
// the end; bytes after the last whole good are left.
void OnLimitedSale(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  if (!in.Ok() || result != 0) return;
  std::vector<LimitedSaleGood> goods;
  goods.reserve(in.Remaining() / kLimitedGoodBytes);
  while (in.Has(kLimitedGoodBytes)) {
    LimitedSaleGood g;
    g.itemId = in.U32();
    g.total = in.U32();
    g.remaining = in.U32();
    g.price = in.U32();
    g.saleStart = in.U32();
    g.saleEnd = in.U32();
    goods.push_back(g);
  }
  c.shop.SetLimitedSale(goods);
  if (c.windows.HasWindow(WindowId::CashShop)) c.windows.SendWindowMsg(WindowId::CashShop, WindowMsg::Rebuild);
}

}  // namespace

void RegisterCashShop(MapGroupKit& kit) {
  auto& c = kit.store.Make(CashShopContext{kit.ports.Get<CashShopPort>(), kit.ports.Get<WindowsPort>(),
                                           kit.ports.Get<GamePort>(), kit.link});
  kit.router.Group("cash shop", c)
      .On<&OnShopOpen>(kShopOpen, kShopOpenAgain)
      .On<&OnShopOpenTab>(kShopOpenTab)
      .On<&OnBalances>(kBalances)
      .On<&OnGoods>(kGoods)
      .On<&OnLimitedSale>(kLimitedSale);
}
