/*
 * Turns the shop windows' messages into purchase and sale requests to the server. The lines are
 * not in the message: a handler copies the purchase or sale list from the shared
 * PlayerRequestFacts, checks its size against kListLimit, converts and sends it, and then clears
 * the lists. A list over the limit leaves the handler early, with nothing sent, cleared or closed.
 * The handlers answer 0 whether or not a request went out.
 */
#include "mode/game/messages/shops/ShopMessages.h"

#include <initializer_list>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/game/messages/ShopMsgSteps.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/shops/ShopRequests.h"
#include "ui/manager/WindowId.h"

namespace {

using shopmsg::kListLimit;

struct ShopMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
};

// Does nothing without a window port, so callers need no check of their own.
void CloseWindows(ShopMsgContext& c, std::initializer_list<int> ids) {
  if (c.ui)
    for (int id : ids) c.ui->DeleteWindow(id);
}

// Reads the mode's block on requests. The handlers that ask it hold back their packet but still do
// their clearing and closing.
bool Dead(const ShopMsgContext& c) { return c.mode.requestsBlocked != 0; }

// Purchase lines carry the item's id and its indexField; sale lines carry index instead, so the
// two converters can't stand in for each other.
std::vector<requests::NpcBuyEntry> BuyLines(const std::vector<RequestItem>& list) {
  std::vector<requests::NpcBuyEntry> lines;
  lines.reserve(list.size());
  for (const RequestItem& item : list)
    lines.push_back({static_cast<uint32_t>(item.itemId), static_cast<uint32_t>(item.count),
                     static_cast<uint16_t>(item.indexField)});
  return lines;
}

// Index and count are both cut to 16 bits here, so they must stay below 65536 to arrive unchanged.
std::vector<requests::NpcSellEntry> SellLines(const std::vector<RequestItem>& list) {
  std::vector<requests::NpcSellEntry> lines;
  lines.reserve(list.size());
  for (const RequestItem& item : list)
    lines.push_back({static_cast<uint16_t>(item.index), static_cast<uint16_t>(item.count)});
  return lines;
}

// ---------------------------------------------------------------------------
// The NPC's shop (the buy and sell windows 23 and 24 with the choice 22 and
// the count window 25)

intptr_t OnBuyFromNpc(const GameMsg&, ShopMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.PurchaseList();
  // A fixed part of 4 plus 6 for each line: three lines count as 22.
  if (4 + 6 * list.size() > kListLimit) return 0;
  if (!list.empty() && !Dead(c)) c.mode.SendPacket(requests::RequestNpcBuy(BuyLines(list)));
  // Reached for an empty list or blocked requests too, so the windows close without a purchase.
  c.facts.ClearNpcShopLists();
  CloseWindows(c, {25, 22, 23});
  return 0;
}

intptr_t OnSellToNpc(const GameMsg&, ShopMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.SellList();
  if (4 + 4 * list.size() > kListLimit) return 0;
  if (!list.empty() && !Dead(c)) c.mode.SendPacket(requests::RequestNpcSell(SellLines(list)));
  c.facts.ClearNpcShopLists();
  CloseWindows(c, {25, 22, 24});
  return 0;
}

// a1 NPC id.
intptr_t OnChooseNpcBuy(const GameMsg& m, ShopMsgContext& c) {
  if (!Dead(c)) c.mode.SendPacket(requests::RequestChooseNpcDeal(static_cast<uint32_t>(m.a1), true));
  return 0;
}

// a1 NPC id.
intptr_t OnChooseNpcSell(const GameMsg& m, ShopMsgContext& c) {
  if (!Dead(c)) c.mode.SendPacket(requests::RequestChooseNpcDeal(static_cast<uint32_t>(m.a1), false));
  return 0;
}

// a1 NPC or shop id.
intptr_t OnBuyWithSecondCurrency(const GameMsg& m, ShopMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.PurchaseList();
  // Tested before the size, so while requests are blocked even an overlong list is dropped;
  // otherwise such a list is kept by the next check.
  if (list.empty() || Dead(c)) {
    c.facts.ClearNpcShopLists();
    return 0;
  }
  if (6 * list.size() + 10 > kListLimit) return 0;
  c.mode.SendPacket(requests::RequestBuyWithSecondCurrency(static_cast<uint32_t>(m.a1), BuyLines(list)));
  c.facts.ClearNpcShopLists();
  return 0;
}

// The special shop's purchase (by the lines' shop index when indexed): an
// empty list ends the talk and closes the list window (255); a sent one
// hides the purchase window and closes window 12. The shop window (254)
// closes either way.
intptr_t BuyInSpecialShop(ShopMsgContext& c, bool indexed) {
  const std::vector<RequestItem> list = c.facts.PurchaseList();
  // The indexed form counts 10 for each line instead of 8: five lines make 54 against 44.
  if ((indexed ? 10 : 8) * list.size() + 4 > kListLimit) return 0;
  if (list.empty()) {
    CloseWindows(c, {255});
    // Goes to OnEndNpcTalk in the npc group, which resets npcDialogOpen and closes the other
    // windows of the talk.
    c.mode.SendMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
  } else {
    // Blocked requests stop only the packet; the windows and lists are treated as after a sent
    // purchase.
    if (!Dead(c))
      c.mode.SendPacket(indexed ? requests::RequestBuyInSpecialShopByIndex(BuyLines(list))
                                : requests::RequestBuyInSpecialShop(BuyLines(list)));
    if (c.ui) c.ui->ShowWindow(WindowId::ParaItemPurchase, false);
    CloseWindows(c, {12});
  }
  c.facts.ClearNpcShopLists();
  CloseWindows(c, {254});
  return 0;
}

intptr_t OnBuyInSpecialShop(const GameMsg&, ShopMsgContext& c) { return BuyInSpecialShop(c, false); }

intptr_t OnBuyInSpecialShopByIndex(const GameMsg&, ShopMsgContext& c) { return BuyInSpecialShop(c, true); }

// a1 NPC id: the sale list on the second path.
intptr_t OnSellToNpcBySecondPath(const GameMsg& m, ShopMsgContext& c) {
  const std::vector<RequestItem> list = c.facts.SellList();
  if (4 * list.size() + 12 > kListLimit) return 0;
  // The 1 marks a sale with lines; OnCloseNpcSale sends 0 and no lines. An empty list sends
  // neither.
  if (!list.empty()) c.mode.SendPacket(requests::RequestNpcSaleChoice(static_cast<uint32_t>(m.a1), 1, SellLines(list)));
  c.facts.ClearNpcShopLists();
  return 0;
}

// a1 NPC id: the sale on the second path ends without selling.
intptr_t OnCloseNpcSale(const GameMsg& m, ShopMsgContext& c) {
  c.mode.SendPacket(requests::RequestNpcSaleChoice(static_cast<uint32_t>(m.a1), 0, {}));
  c.facts.ClearNpcShopLists();
  return 0;
}

}  // namespace

void RegisterShopMessages(GameMsgKit& kit) {
  // The window port's pointer is copied at registration, so a later change of kit.game.ui isn't
  // seen here.
  auto& c = kit.store.Make(ShopMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui});
  kit.router.Group("shops", c)
      .On<&OnBuyFromNpc>(GameModeMsg::BuyFromNpc)
      .On<&OnSellToNpc>(GameModeMsg::SellToNpc)
      .On<&OnChooseNpcBuy>(GameModeMsg::ChooseNpcBuy)
      .On<&OnChooseNpcSell>(GameModeMsg::ChooseNpcSell)
      .On<&OnBuyWithSecondCurrency>(GameModeMsg::BuyWithSecondCurrency)
      .On<&OnBuyInSpecialShop>(GameModeMsg::BuyInSpecialShop)
      .On<&OnBuyInSpecialShopByIndex>(GameModeMsg::BuyInSpecialShopByIndex)
      .On<&OnSellToNpcBySecondPath>(GameModeMsg::SellToNpcBySecondPath)
      .On<&OnCloseNpcSale>(GameModeMsg::CloseNpcSale);
}
