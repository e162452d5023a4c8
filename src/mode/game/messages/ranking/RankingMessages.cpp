/*
 * Turns one message into a ranking request to the server; a1 is cut to its low 16 bits, so 65537
 * would go out as kind 1. The handler answers 0.
 */
#include "mode/game/messages/ranking/RankingMessages.h"

#include "mode/game/GameMode.h"
#include "requests/ranking/RankingRequests.h"

namespace {

struct RankingMsgContext {
  CGameMode& mode;
};

// a1 the ranking's kind.
intptr_t OnRequestRankingList(const GameMsg& m, RankingMsgContext& c) {
  c.mode.SendPacket(requests::RequestRankingList(static_cast<uint16_t>(m.a1)));
  return 0;
}

}  // namespace

void RegisterRankingMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(RankingMsgContext{kit.mode});
  kit.router.Group("ranking", c).On<&OnRequestRankingList>(GameModeMsg::RequestRankingList);
}
