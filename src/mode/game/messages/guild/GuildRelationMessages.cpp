/*
 * Turns three game mode messages into request packets. Each handler casts the message's arguments
 * to what its request takes and sends at once through the mode. Nothing is kept between messages,
 * and a handler's 0 does not tell whether a packet went out.
 */
#include "mode/game/messages/guild/GuildRelationMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/guild/GuildRelationRequests.h"

namespace {

using gamemsg::I32;

struct GuildRelationContext {
  CGameMode& mode;
};

// a1 the other guild's id, a2 the relation.
intptr_t OnSetGuildRelation(const GameMsg& m, GuildRelationContext& c) {
  c.mode.SendPacket(requests::RequestGuildRelation(gamemsg::U32(m.a1), gamemsg::U32(m.a2)));
  return 0;
}

// a1 the castle (0: none chosen, nothing is sent).
intptr_t OnMoveToCastle(const GameMsg& m, GuildRelationContext& c) {
  if (I32(m.a1) != 0) c.mode.SendPacket(requests::RequestMoveToCastle(static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

// a1 the castle; 0 sends nothing, as for the move.
intptr_t OnRequestCastleInfo(const GameMsg& m, GuildRelationContext& c) {
  if (I32(m.a1) != 0) c.mode.SendPacket(requests::RequestCastleInfo(static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

}  // namespace

void RegisterGuildRelationMessages(GameMsgKit& kit) {
  // The handlers take this context by reference on later messages, so it lives in the kit's store
  // and not on the stack.
  auto& c = kit.store.Make(GuildRelationContext{kit.mode});
  kit.router.Group("guild relations", c)
      .On<&OnSetGuildRelation>(GameModeMsg::SetGuildRelation)
      .On<&OnMoveToCastle>(GameModeMsg::MoveToCastle)
      .On<&OnRequestCastleInfo>(GameModeMsg::RequestCastleInfo);
}
