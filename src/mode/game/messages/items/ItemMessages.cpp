#include "mode/game/messages/items/ItemMessages.h"

#include "mode/game/GameMode.h"
#include "mode/requests/items/ItemRequests.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kGateMs = 2000;

struct ItemMsgContext {
  CGameMode& mode;
};

bool Passed(uint32_t now, uint32_t since, uint32_t gap) { return now - since >= gap || since == 0; }

// a1 inventory index, a2 count: the item goes to the ground unless an item
// service window is open, a wear request is under 2 s old, a use or drop is
// pending or the player is dead. The held object is let go either way.
intptr_t OnDropItem(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  if (!mode.IsItemWorkWndOpen() && Passed(now, mode.equipRequestTime, kGateMs) && !mode.itemUseRequestPending &&
      !mode.itemDropPending && m.a1 != 0 && mode.requestsBlocked == 0) {
    mode.itemDropPending = 1;
    mode.SendPacket(requests::RequestDropItem(static_cast<uint16_t>(m.a1), static_cast<uint16_t>(m.a2)));
  }
  mode.SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
  return 0;
}

}  // namespace

void RegisterItemMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ItemMsgContext{kit.mode});
  kit.router.Group("items", c).On<&OnDropItem>(GameModeMsg::DropItem);
}
