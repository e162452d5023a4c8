/*
 * Keeps the mode's table of actor cells up to date: one message writes an actor's cell, the other
 * removes it, and neither sends a packet.
 */
#include "mode/game/messages/actors/ActorCellMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"

namespace {

// The mode keeps the table.
struct ActorCellMsgContext {
  CGameMode& mode;
};

// a1 actor, a2 x, a3 y.
intptr_t OnSetActorCell(const GameMsg& m, ActorCellMsgContext& c) {
  // Writing by actor id adds the entry or replaces the old cell, so an actor has one at most.
  c.mode.actorCellTable[ArgU32(m.a1)] = {ArgI32(m.a2), ArgI32(m.a3)};
  return 0;
}

// a1 actor.
intptr_t OnForgetActorCell(const GameMsg& m, ActorCellMsgContext& c) {
  c.mode.actorCellTable.erase(ArgU32(m.a1));
  return 0;
}

}  // namespace

void RegisterActorCellMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ActorCellMsgContext{kit.mode});
  kit.router.Group("actors", c)
      .On<&OnSetActorCell>(GameModeMsg::SetActorCell)
      .On<&OnForgetActorCell>(GameModeMsg::ForgetActorCell);
}
