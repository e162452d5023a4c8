/*
 * Passes the player's answer about a star place to the server: the message's first argument, cut
 * to 8 bits, goes straight into the packet and no state is kept.
 */
#include "mode/game/messages/starplace/StarPlaceMessages.h"

#include "mode/game/GameMode.h"
#include "requests/starplace/StarPlaceRequests.h"

namespace {

struct StarPlaceMsgContext {
  CGameMode& mode;
};

// a1 the kind of the answer.
intptr_t OnAnswerStarPlace(const GameMsg& m, StarPlaceMsgContext& c) {
  c.mode.SendPacket(requests::RequestAnswerStarPlace(static_cast<uint8_t>(m.a1)));
  return 0;
}

}  // namespace

void RegisterStarPlaceMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(StarPlaceMsgContext{kit.mode});
  kit.router.Group("starplace", c).On<&OnAnswerStarPlace>(GameModeMsg::AnswerStarPlace);
}
