/*
 * Sends requests to wear or take off items once local checks pass. Both ways of equipping share
 * one time stamp, so either holds back the other until the gate has passed, while unequipping
 * keeps its own. All three handlers also stop while an item work window is open or requests are
 * blocked.
 */
#include "mode/game/messages/equipment/EquipmentMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/ItemMsgSteps.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/equipment/EquipmentRequests.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

namespace {

using itemmsg::kRequestGateMs;
using itemmsg::Passed;
using itemmsg::Refuse;

struct EquipmentMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
};

// a1 inventory index, a2 location: refused while trading or bartering and over
// a damaged item; an item that asks first opens its confirmation (138).
intptr_t OnEquipItem(const GameMsg& m, EquipmentMsgContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  // The comma expression refuses with a text and then returns 0. The trade check stands before the
  // time gate, so its text appears even on quick repeats.
  if (c.facts.WindowOpen(RequestWindow::kExchange)) return Refuse(mode, 1699), 0;
  if (mode.IsItemWorkWndOpen()) return 0;
  if (c.facts.BarterExchangeOpen()) return Refuse(mode, 3688), 0;
  if (!Passed(now, mode.equipRequestTime, kRequestGateMs) || mode.requestsBlocked != 0) return 0;
  // The item looked at here is the one found for the target location a2, not the one about to be
  // worn.
  if (c.facts.FirstSlotItemOfLocation(static_cast<int32_t>(m.a2)).damaged) return Refuse(mode, 699), 0;
  // No packet leaves on this path: the window receives the index and location instead. The gate is
  // stamped even without a window port, when nothing opens.
  if (c.facts.InventoryItem(static_cast<int32_t>(m.a1)).confirmEquip) {
    if (c.ui) {
      c.ui->MakeWindow(WindowId::YourItem);
      c.ui->SendWindowMsg(WindowId::YourItem, WindowMsg::AcceptRequest, m.a1, m.a2);
    }
    mode.equipRequestTime = now;
    return 0;
  }
  mode.equipRequestTime = now;
  mode.SendPacket(requests::RequestEquipItem(static_cast<uint16_t>(m.a1), static_cast<uint32_t>(m.a2)));
  return 0;
}

// a1 inventory index, a2 location, without the trade and item checks.
intptr_t OnEquipUnchecked(const GameMsg& m, EquipmentMsgContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  // Tests and later stamps the same time as the checked way of equipping.
  if (mode.IsItemWorkWndOpen() || !Passed(now, mode.equipRequestTime, kRequestGateMs) || mode.requestsBlocked != 0)
    return 0;
  mode.equipRequestTime = now;
  mode.SendPacket(requests::RequestEquipItem(static_cast<uint16_t>(m.a1), static_cast<uint32_t>(m.a2)));
  return 0;
}

// a1 slot, a2 the special array: 1 when the request went out.
intptr_t OnUnequipItem(const GameMsg& m, EquipmentMsgContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  if (c.facts.WindowOpen(RequestWindow::kExchange)) return Refuse(mode, 1699), 0;
  if (mode.IsItemWorkWndOpen() || !Passed(now, mode.unequipRequestTime, kRequestGateMs) || mode.requestsBlocked != 0)
    return 0;
  const RequestItem item = c.facts.EquipSlotItem(static_cast<int32_t>(m.a1), m.a2 != 0);
  // An empty slot returns before the stamp below, so it does not use up the gate for the next
  // attempt.
  if (!item.exists || item.index == 0 || item.count < 1) return 0;
  mode.unequipRequestTime = now;
  // The result follows SendPacket, so 0 can mean a failed send as well as a refusal. The stamp is
  // already set by then and stays.
  return mode.SendPacket(requests::RequestUnequipItem(static_cast<uint16_t>(item.index))) ? 1 : 0;
}

}  // namespace

void RegisterEquipmentMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(EquipmentMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui});
  kit.router.Group("equipment", c)
      .On<&OnEquipItem>(GameModeMsg::EquipItem)
      .On<&OnEquipUnchecked>(GameModeMsg::EquipUnchecked)
      .On<&OnUnequipItem>(GameModeMsg::UnequipItem);
}
