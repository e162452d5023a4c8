#include "mode/game/messages/swapset/SwapSetMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/ItemMsgSteps.h"
#include "requests/swapset/SwapSetRequests.h"
#include "platform/Clock.h"

namespace {

using itemmsg::Refuse;

// Wearing the set holds the next wear back this long.
constexpr uint32_t kSwapGateMs = 10000;
constexpr uint32_t kGateLineColour = 0xC8FF00;

struct SwapSetMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// The swap set is not changed while trading, dead, in a vending shop, casting
// or talking to an NPC: true when refused (and said).
bool SwapSetRefused(SwapSetMsgContext& c) {
  PlayerRequestFacts& facts = c.facts;
  int text = 0;
  if (facts.WindowOpen(RequestWindow::kExchange)) text = 3001;
  else if (c.mode.requestsBlocked != 0) text = 2999;
  else if (facts.WindowOpen(RequestWindow::kOwnVendingShop) || facts.WindowOpen(RequestWindow::kVendingPurchase) ||
           facts.WindowOpen(RequestWindow::kVendingShopMaking))
    text = 3002;
  else if (facts.PlayerCasting()) text = 3000;
  else if (facts.WindowOpen(RequestWindow::kSayDialog) || facts.WindowOpen(RequestWindow::kChoose)) text = 3003;
  if (text) Refuse(c.mode, text);
  return text != 0;
}

// a1 inventory index, a2 location: an identified, whole item that is not in
// the set yet (ammunition: not the set's ammunition).
intptr_t OnAddSwapItem(const GameMsg& m, SwapSetMsgContext& c) {
  CGameMode& mode = c.mode;
  if (mode.IsItemWorkWndOpen() || SwapSetRefused(c)) return 0;
  const RequestItem item = c.facts.FindSwapCandidate(static_cast<int32_t>(m.a1), static_cast<int32_t>(m.a2));
  if (!item.identified || item.damaged) return 0;
  const bool ammunitionType = item.type == 10 || item.type == 16 || item.type == 17 || item.type == 19;
  if (!ammunitionType || item.type == 0) {
    if (c.facts.InSwapSlots(static_cast<int32_t>(m.a1), static_cast<int32_t>(m.a2))) return 0;
  } else if (m.a1 == c.facts.SwapAmmoIndex()) {
    return 0;
  }
  mode.equipRequestTime = platform::GetTickMs();
  mode.SendPacket(requests::RequestAddSwapItem(static_cast<uint16_t>(m.a1), static_cast<uint32_t>(m.a2)));
  return 0;
}

// a1 slot, a2 the special array: the item the set keeps there goes.
intptr_t OnRemoveSwapItem(const GameMsg& m, SwapSetMsgContext& c) {
  if (SwapSetRefused(c)) return 0;
  const RequestItem item = c.facts.SwapSlotItem(static_cast<int32_t>(m.a1), m.a2 != 0);
  if (item.exists && item.index != 0 && item.count >= 1)
    c.mode.SendPacket(requests::RequestRemoveSwapItem(static_cast<uint16_t>(item.index)));
  return 0;
}

// Under 10 s after the set was worn the chat says the whole seconds left;
// false then.
bool SwapGatePassed(SwapSetMsgContext& c, uint32_t now) {
  const uint32_t elapsed = now - c.facts.lastSwapRequestTime;
  if (c.facts.lastSwapRequestTime == 0 || elapsed >= kSwapGateMs) return true;
  c.mode.ChatLine(std::to_string(10 - int(elapsed / 1000)) + c.mode.MsgText(3230), kGateLineColour, 6);
  return false;
}

intptr_t OnWearSwapSet(const GameMsg&, SwapSetMsgContext& c) {
  const uint32_t now = platform::GetTickMs();
  if (!SwapGatePassed(c, now)) return 0;
  c.facts.lastSwapRequestTime = now;
  c.mode.SendPacket(requests::RequestWearSwapSet());
  return 0;
}

// a1 the item's record (its 16-bit value at offset 4).
intptr_t OnEquipFromSwapSet(const GameMsg& m, SwapSetMsgContext& c) {
  if (!SwapGatePassed(c, platform::GetTickMs())) return 0;
  const auto* record = reinterpret_cast<const uint8_t*>(m.a1);
  c.mode.SendPacket(requests::RequestEquipFromSwapSet(record ? static_cast<uint16_t>(record[4] | record[5] << 8) : 0));
  return 0;
}

}  // namespace

void RegisterSwapSetMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(SwapSetMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("swapset", c)
      .On<&OnAddSwapItem>(GameModeMsg::AddSwapItem)
      .On<&OnRemoveSwapItem>(GameModeMsg::RemoveSwapItem)
      .On<&OnWearSwapSet>(GameModeMsg::WearSwapSet)
      .On<&OnEquipFromSwapSet>(GameModeMsg::EquipFromSwapSet);
}
