/*
 * Sends the purchase of the two kinds of barter shop. A handler takes the chosen lines from the
 * player's request facts, not from the message, checks them with Sendable, copies them into
 * request lines and sends them as one packet. A list that fails the check is dropped whole, never
 * shortened.
 */
#include "mode/game/messages/barter/BarterMessages.h"

#include <vector>

#include "mode/game/GameMode.h"
#include "mode/game/messages/ShopMsgSteps.h"
#include "requests/barter/BarterRequests.h"

namespace {

using shopmsg::kListLimit;

struct BarterMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// The chosen lines, nothing when there are none, the list would be too long
// or the player is dead.
bool Sendable(const BarterMsgContext& c, size_t count, size_t lineSize) {
  // The 4 is added once per request, on top of the lines. With 14 bytes a line, 146 lines give
  // exactly 2048 and pass, while 147 give 2062 and fail.
  return lineSize * count + 4 <= kListLimit && count != 0 && c.mode.requestsBlocked == 0;
}

// The material of each line is found in the inventory by its item id.
intptr_t OnBuyInBarter(const GameMsg&, BarterMsgContext& c) {
  const std::vector<BarterChoice> list = c.facts.BarterList();
  if (!Sendable(c, list.size(), 14)) return 0;
  std::vector<requests::BarterLine> lines;
  lines.reserve(list.size());
  for (const BarterChoice& choice : list) {
    requests::BarterLine line;
    line.itemId = static_cast<uint32_t>(choice.itemId);
    line.amount = static_cast<uint32_t>(choice.amount);
    line.materialIndex = c.facts.FindInventoryIndexByItemId(choice.materialItemId);
    line.listIndex = static_cast<uint32_t>(choice.listIndex);
    lines.push_back(line);
  }
  c.mode.SendPacket(requests::RequestBuyInBarter(lines));
  return 0;
}

intptr_t OnBuyInExpandedBarter(const GameMsg&, BarterMsgContext& c) {
  const std::vector<BarterChoice> list = c.facts.ExpandedBarterList();
  // Lines count 12 bytes here, so up to 170 fit (2044 bytes).
  if (!Sendable(c, list.size(), 12)) return 0;
  std::vector<requests::BarterLine> lines;
  lines.reserve(list.size());
  for (const BarterChoice& choice : list) {
    requests::BarterLine line;
    line.itemId = static_cast<uint32_t>(choice.itemId);
    line.amount = static_cast<uint32_t>(choice.amount);
    // This request's lines carry the second number and leave the material and list indexes unset.
    line.secondNumber = static_cast<uint32_t>(choice.secondNumber);
    lines.push_back(line);
  }
  c.mode.SendPacket(requests::RequestBuyInExpandedBarter(lines));
  return 0;
}

}  // namespace

void RegisterBarterMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(BarterMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("barter", c)
      .On<&OnBuyInBarter>(GameModeMsg::BuyInBarter)
      .On<&OnBuyInExpandedBarter>(GameModeMsg::BuyInExpandedBarter);
}
