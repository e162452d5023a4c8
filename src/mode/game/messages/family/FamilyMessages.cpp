/*
 * Sends the answers to a proposal and to an adoption, and the adoption request itself. Neither
 * answer checks that an offer is still open.
 */
#include "mode/game/messages/family/FamilyMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "requests/family/FamilyRequests.h"

namespace {

struct FamilyMsgContext {
  CGameMode& mode;
  GamePlay& play;
};

// a2 the answer, with the two ids of the offer the client state keeps.
intptr_t OnAnswerProposal(const GameMsg& m, FamilyMsgContext& c) {
  // The message carries only the answer. Both ids are read at the moment of sending, so the pair
  // held then is the one answered.
  c.mode.SendPacket(requests::RequestAnswerProposal(c.play.ProposerId(0), c.play.ProposerId(1), ArgU32(m.a2)));
  return 0;
}

// a2 the answer; it goes out with the same stored pair of ids that the proposal's answer uses.
intptr_t OnAnswerAdoption(const GameMsg& m, FamilyMsgContext& c) {
  c.mode.SendPacket(requests::RequestAnswerAdoption(c.play.ProposerId(0), c.play.ProposerId(1), ArgU32(m.a2)));
  return 0;
}

// a1 the actor offered the adoption.
intptr_t OnRequestAdoption(const GameMsg& m, FamilyMsgContext& c) {
  c.mode.SendPacket(requests::RequestAdoption(ArgU32(m.a1)));
  return 0;
}

}  // namespace

void RegisterFamilyMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(FamilyMsgContext{kit.mode, kit.mode.Play()});
  kit.router.Group("family", c)
      .On<&OnAnswerProposal>(GameModeMsg::AnswerProposal)
      .On<&OnAnswerAdoption>(GameModeMsg::AnswerAdoption)
      .On<&OnRequestAdoption>(GameModeMsg::RequestAdoption);
}
