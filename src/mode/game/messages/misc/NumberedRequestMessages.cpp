#include "mode/game/messages/misc/NumberedRequestMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "mode/requests/misc/NumberedRequests.h"

namespace {

using gamemsg::U32;

struct NumberedRequestContext {
  CGameMode& mode;
};

intptr_t On0102(const GameMsg& m, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request0102(U32(m.a1)));
  return 0;
}

intptr_t On023F(const GameMsg&, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request023F());
  return 0;
}

// a1 a value, a2 the 24 bytes of a name field.
intptr_t On0273(const GameMsg& m, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request0273(U32(m.a1), gamemsg::Field24At(m.a2)));
  return 0;
}

intptr_t On0244(const GameMsg& m, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request0244(U32(m.a1)));
  return 0;
}

intptr_t On0279(const GameMsg&, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request0279());
  return 0;
}

}  // namespace

void RegisterNumberedRequestMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(NumberedRequestContext{kit.mode});
  kit.router.Group("numbered requests", c)
      .On<&On0102>(GameModeMsg::Request0102)
      .On<&On023F>(GameModeMsg::Request023F)
      .On<&On0273>(GameModeMsg::Request0273)
      .On<&On0244>(GameModeMsg::Request0244)
      .On<&On0279>(GameModeMsg::Request0279);
}
