#include "mode/game/messages/vending/VendingMessages.h"

#include <cstring>
#include <string>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/game/messages/ShopMsgSteps.h"
#include "requests/vending/VendingRequests.h"
#include "platform/Clock.h"

namespace {

using shopmsg::kListLimit;

constexpr size_t kTitleField = 80;
// Another shop opens at most once a second.
constexpr uint32_t kBrowseGapMs = 1000;

struct VendingMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  GameSession& session;
};

// The shop title a1 points to, cut to its field (with the 0 byte).
std::string TitleOf(intptr_t pointer) {
  const char* title = reinterpret_cast<const char*>(pointer);
  return title ? std::string(title, strnlen(title, kTitleField - 1)) : std::string();
}

bool Playing(VendingMsgContext& c) { return IsReplayPlayback(c.facts.ReplayState()); }

// The set-up window's slots, empty ones (index 0) included.
std::vector<requests::ShopSetupSlot> SetupSlots(const std::vector<RequestItem>& list) {
  std::vector<requests::ShopSetupSlot> slots;
  slots.reserve(list.size());
  for (const RequestItem& item : list)
    slots.push_back({static_cast<uint16_t>(item.index), static_cast<uint32_t>(item.itemId),
                     static_cast<uint16_t>(item.count), static_cast<uint32_t>(item.price)});
  return slots;
}

std::vector<requests::ShopDealLine> DealLines(const std::vector<RequestItem>& list) {
  std::vector<requests::ShopDealLine> lines;
  lines.reserve(list.size());
  for (const RequestItem& item : list)
    lines.push_back(
        {static_cast<uint16_t>(item.index), static_cast<uint32_t>(item.itemId), static_cast<uint16_t>(item.count)});
  return lines;
}

// ---------------------------------------------------------------------------
// The player's own shop

// a1 title, a2 1 to open (else the set-up is dropped, without a title).
intptr_t OnOpenVending(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.StoreMakingList();
  if (8 * list.size() + 85 > kListLimit) return 0;
  const std::string title = m.a2 == 1 ? TitleOf(m.a1) : std::string();
  if (!Playing(c)) c.facts.SetShopTitle(title);
  c.mode.SendPacket(requests::RequestOpenVending(title, m.a2 == 1 && !list.empty(), SetupSlots(list)));
  c.facts.ClearBuyingStoreItems();
  return 0;
}

// a1 title, a2 1 to open, a3 the zeny limit (0 when not opening).
intptr_t OnOpenBuyingStore(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.StoreMakingList();
  if (10 * list.size() + 89 > kListLimit) return 0;
  const std::string title = TitleOf(m.a1);
  if (!Playing(c)) c.facts.SetShopTitle(title);
  const uint32_t limit = m.a2 == 1 ? static_cast<uint32_t>(m.a3) : 0;
  c.mode.SendPacket(requests::RequestOpenBuyingStore(limit, m.a2 == 1 && !list.empty(), title, SetupSlots(list)));
  return 0;
}

// a1 title: the vending shop on the cell the set-up chose.
intptr_t OnOpenVendingNewer(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.StoreMakingList();
  if (8 * list.size() + 88 > kListLimit) return 0;
  uint16_t x = 0, y = 0;
  c.facts.ShopMakingPosition(false, x, y);
  c.mode.SendPacket(requests::RequestOpenVendingAt(TitleOf(m.a1), x, y, SetupSlots(list)));
  return 0;
}

// a1 title, a2 the zeny limit: the buying store on the cell the set-up chose.
intptr_t OnOpenBuyingStoreNewer(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.StoreMakingList();
  if (10 * list.size() + 96 > kListLimit) return 0;
  const std::string title = TitleOf(m.a1);
  if (!Playing(c)) c.facts.SetShopTitle(title);
  uint16_t x = 0, y = 0;
  c.facts.ShopMakingPosition(true, x, y);
  c.mode.SendPacket(
      requests::RequestOpenBuyingStoreAt(static_cast<uint32_t>(m.a2), title, x, y, SetupSlots(list)));
  return 0;
}

intptr_t OnCloseVending(const GameMsg&, VendingMsgContext& c) {
  c.mode.SendPacket(requests::RequestCloseVending());
  return 0;
}

// a1 the shop's value.
intptr_t OnWithdrawCellShop(const GameMsg& m, VendingMsgContext& c) {
  c.mode.SendPacket(requests::RequestWithdrawCellShop(static_cast<uint32_t>(m.a1)));
  return 0;
}

intptr_t OnReturnCellShopGrant(const GameMsg&, VendingMsgContext& c) {
  c.mode.SendPacket(requests::RequestReturnCellShopGrant());
  return 0;
}

intptr_t OnReturnCellStoreGrant(const GameMsg&, VendingMsgContext& c) {
  c.mode.SendPacket(requests::RequestReturnCellStoreGrant());
  return 0;
}

// ---------------------------------------------------------------------------
// Other players' shops

// a1 the owner's account id: not the player's own, not while that kind of
// shop is open, and at most one shop a second (of either kind).
intptr_t Browse(const GameMsg& m, VendingMsgContext& c, RequestWindow open,
                requests::Packet (*request)(uint32_t accountId)) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  if (static_cast<uint32_t>(m.a1) == c.session.AccountId()) return 0;
  if (c.facts.WindowOpen(open)) return 0;
  if (now - mode.lastShopOpenTime < kBrowseGapMs) return 0;
  mode.lastShopOpenTime = now;
  mode.SendPacket(request(static_cast<uint32_t>(m.a1)));
  return 0;
}

intptr_t OnBrowseVending(const GameMsg& m, VendingMsgContext& c) {
  return Browse(m, c, RequestWindow::kVendingPurchase, &requests::RequestBrowseVending);
}

intptr_t OnBrowseBuyingStore(const GameMsg& m, VendingMsgContext& c) {
  return Browse(m, c, RequestWindow::kBuyingStore, &requests::RequestBrowseBuyingStore);
}

// The picks from the other player's shop, kept aside as the request goes out;
// empty when a list of lines of that size would be too long.
std::vector<RequestItem> DealList(VendingMsgContext& c, size_t lineSize) {
  c.facts.RebuildShopPurchaseList();
  std::vector<RequestItem> list = c.facts.ShopPurchaseList();
  if (lineSize * list.size() + 12 > kListLimit) list.clear();
  return list;
}

// a1 seller, a2 shop id.
intptr_t OnBuyFromVending(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = DealList(c, 4);
  if (list.empty()) return 0;
  c.mode.SendPacket(
      requests::RequestBuyFromVending(static_cast<uint32_t>(m.a1), static_cast<uint32_t>(m.a2), DealLines(list)));
  return 0;
}

// a1 owner, a2 store id.
intptr_t OnSellToBuyingStore(const GameMsg& m, VendingMsgContext& c) {
  const std::vector<RequestItem> list = DealList(c, 8);
  if (list.empty()) return 0;
  c.mode.SendPacket(
      requests::RequestSellToBuyingStore(static_cast<uint32_t>(m.a1), static_cast<uint32_t>(m.a2), DealLines(list)));
  return 0;
}

}  // namespace

void RegisterVendingMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(VendingMsgContext{kit.mode, kit.mode.Requests(), kit.game.session});
  kit.router.Group("vending", c)
      .On<&OnOpenVending>(GameModeMsg::OpenVending)
      .On<&OnOpenBuyingStore>(GameModeMsg::OpenBuyingStore)
      .On<&OnOpenVendingNewer>(GameModeMsg::OpenVendingNewer)
      .On<&OnOpenBuyingStoreNewer>(GameModeMsg::OpenBuyingStoreNewer)
      .On<&OnCloseVending>(GameModeMsg::CloseVending)
      .On<&OnWithdrawCellShop>(GameModeMsg::WithdrawCellShop)
      .On<&OnReturnCellShopGrant>(GameModeMsg::ReturnCellShopGrant)
      .On<&OnReturnCellStoreGrant>(GameModeMsg::ReturnCellStoreGrant)
      .On<&OnBrowseVending>(GameModeMsg::BrowseVending)
      .On<&OnBrowseBuyingStore>(GameModeMsg::BrowseBuyingStore)
      .On<&OnBuyFromVending>(GameModeMsg::BuyFromVending)
      .On<&OnSellToBuyingStore>(GameModeMsg::SellToBuyingStore);
}
