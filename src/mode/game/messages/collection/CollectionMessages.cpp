/*
 * Turns the slot machine message into one request: registration keeps a context holding the mode
 * in the kit's store, and the handler sends the item id through that mode without checking it.
 */
#include "mode/game/messages/collection/CollectionMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/collection/CollectionRequests.h"

namespace {

struct CollectionContext {
  CGameMode& mode;
};

// a1 the item's id.
intptr_t OnStartSlotMachine(const GameMsg& m, CollectionContext& c) {
  c.mode.SendPacket(requests::RequestStartSlotMachine(gamemsg::U32(m.a1)));
  return 0;
}

}  // namespace

void RegisterCollectionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CollectionContext{kit.mode});
  kit.router.Group("collection", c).On<&OnStartSlotMachine>(GameModeMsg::StartSlotMachine);
}
