/*
 * Turns the closing of shop windows and the request for the limited-sale list into packets to the
 * server. RegisterShopSessionMessages ties the handlers to their message ids, and they share one
 * context with the mode and its play state. The close handlers send at once and keep nothing,
 * while the sale list is held back by a request time stored in the play state.
 */
#include "mode/game/messages/shops/ShopSessionMessages.h"

#include "mode/game/GameMode.h"
#include "mode/handlers/common/MapText.h"
#include "requests/shops/ShopSessionRequests.h"
#include "platform/Clock.h"

namespace {

// The client state's slot of the limited-sale list's last request time, and
// the time between two requests.
constexpr int kLimitedSaleSlot = 320;
constexpr uint32_t kLimitedSaleGapMs = 5000;
constexpr uint32_t kWaitLineColour = 0xC8FF00;

struct ShopSessionContext {
  CGameMode& mode;
  GamePlay& play;
};

intptr_t OnCloseNpcShop(const GameMsg&, ShopSessionContext& c) {
  c.mode.SendPacket(requests::RequestCloseNpcShop());
  return 0;
}

// Sent whenever a window closes.
intptr_t OnWindowClosed(const GameMsg&, ShopSessionContext& c) {
  c.mode.SendPacket(requests::RequestCloseGoodsShop());
  return 0;
}

intptr_t OnCloseBuyingStore(const GameMsg&, ShopSessionContext& c) {
  c.mode.SendPacket(requests::RequestCloseBuyingStore());
  return 0;
}

intptr_t OnCloseBarterMarket(const GameMsg&, ShopSessionContext& c) {
  c.mode.SendPacket(requests::RequestCloseBarterMarket());
  return 0;
}

intptr_t OnCloseExpandedBarterMarket(const GameMsg&, ShopSessionContext& c) {
  c.mode.SendPacket(requests::RequestCloseExpandedBarterMarket());
  return 0;
}

// Once in 5 s; sooner, a line gives the seconds left.
intptr_t OnRequestLimitedSale(const GameMsg&, ShopSessionContext& c) {
  const uint32_t now = platform::GetTickMs();
  // The unsigned difference stays right when the tick counter wraps: a last time of 0xFFFFFF00 and
  // a now of 0x100 give 512 ms.
  const uint32_t elapsed = now - c.play.LastRequestTime(kLimitedSaleSlot);
  if (elapsed >= kLimitedSaleGapMs) {
    // Stored only when a request goes out, so asking too early does not lengthen the wait.
    c.play.SetLastRequestTime(kLimitedSaleSlot, now);
    c.mode.SendPacket(requests::RequestLimitedSaleList());
  } else {
    // Both terms are cut to whole seconds: 3200 ms elapsed gives 5 - 3 = 2, and 4999 ms gives 1,
    // so the line does not say 0.
    const int64_t secondsLeft = kLimitedSaleGapMs / 1000 - elapsed / 1000;
    c.mode.ChatLine(FormatMessage("%d%s", {secondsLeft, std::string_view(c.mode.MsgText(3230))}), kWaitLineColour);
  }
  return 0;
}

}  // namespace

void RegisterShopSessionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ShopSessionContext{kit.mode, kit.mode.Play()});
  kit.router.Group("shop sessions", c)
      .On<&OnCloseNpcShop>(GameModeMsg::CloseNpcShop)
      .On<&OnWindowClosed>(GameModeMsg::WindowClosed)
      .On<&OnCloseBuyingStore>(GameModeMsg::CloseBuyingStore)
      .On<&OnCloseBarterMarket>(GameModeMsg::CloseBarterMarket)
      .On<&OnCloseExpandedBarterMarket>(GameModeMsg::CloseExpandedBarterMarket)
      .On<&OnRequestLimitedSale>(GameModeMsg::RequestLimitedSale);
}
