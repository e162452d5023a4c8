/*
 * Asks the server to open the cash shop at a tab, unless a window that rules it out is already
 * open; the handler itself opens no window.
 */
#include "mode/game/messages/cashshop/CashShopMessages.h"

#include "mode/game/GameMode.h"
#include "requests/cashshop/CashShopRequests.h"

namespace {

constexpr intptr_t kLastTab = 10;

struct CashShopMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// a1 tab (outside 0..10: the first): not while a shop or a blocking window is
// open.
intptr_t OnOpenCashShop(const GameMsg& m, CashShopMsgContext& c) {
  if (c.facts.WindowOpen(RequestWindow::kItemShop) || c.facts.WindowOpen(RequestWindow::kCashShop) ||
      c.facts.IsBlockingWndOpen())
    return 0;
  // The range is tested before the cast, while a1 is still signed: 10 stays 10, and both 11 and -1
  // become 0.
  c.mode.SendPacket(requests::RequestOpenCashShop(m.a1 < 0 || m.a1 > kLastTab ? 0 : static_cast<uint32_t>(m.a1)));
  return 0;
}

}  // namespace

void RegisterCashShopMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CashShopMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("cashshop", c).On<&OnOpenCashShop>(GameModeMsg::OpenCashShop);
}
