#include "mode/game/messages/party/PartyJoinMessages.h"

#include "mode/game/GameMode.h"
#include "requests/party/PartyJoinRequests.h"

namespace {

struct PartyJoinMsgContext {
  CGameMode& mode;
};

// The 32-bit value a message argument points to (0 for none).
uint32_t ValueAt(intptr_t pointer) {
  const auto* value = reinterpret_cast<const uint32_t*>(pointer);
  return value ? *value : 0;
}

// a1 the requester's first id, a2 not 0 to accept, a3 points to its second id.
intptr_t OnAnswerPartyJoinRequest(const GameMsg& m, PartyJoinMsgContext& c) {
  c.mode.SendPacket(requests::RequestAnswerJoinRequest(static_cast<uint32_t>(m.a1), ValueAt(m.a3), m.a2 != 0));
  return 0;
}

// a1 and a2 point to the recruitment's two ids (sent second first).
intptr_t OnRequestPartyJoin(const GameMsg& m, PartyJoinMsgContext& c) {
  c.mode.SendPacket(requests::RequestPartyJoin(ValueAt(m.a2), ValueAt(m.a1)));
  return 0;
}

}  // namespace

void RegisterPartyJoinMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(PartyJoinMsgContext{kit.mode});
  kit.router.Group("party join", c)
      .On<&OnAnswerPartyJoinRequest>(GameModeMsg::AnswerPartyJoinRequest)
      .On<&OnRequestPartyJoin>(GameModeMsg::RequestPartyJoin);
}
