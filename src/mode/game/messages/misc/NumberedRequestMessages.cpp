#include "mode/game/messages/misc/NumberedRequestMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/misc/NumberedRequests.h"

namespace {

using gamemsg::U32;

struct NumberedRequestContext {
  CGameMode& mode;
};

// The requests the server gives their meaning: each message hands its values
// to the request of its id, in one of three shapes.
template <requests::Packet (*Make)()>
intptr_t SendIdAlone(const GameMsg&, NumberedRequestContext& c) {
  c.mode.SendPacket(Make());
  return 0;
}

// a1 the value.
template <requests::Packet (*Make)(uint32_t)>
intptr_t SendWithValue(const GameMsg& m, NumberedRequestContext& c) {
  c.mode.SendPacket(Make(U32(m.a1)));
  return 0;
}

// a1 a value, a2 the 24 bytes of a name field.
intptr_t SendWithValueAndName(const GameMsg& m, NumberedRequestContext& c) {
  c.mode.SendPacket(requests::Request0273(U32(m.a1), gamemsg::Field24At(m.a2)));
  return 0;
}

}  // namespace

void RegisterNumberedRequestMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(NumberedRequestContext{kit.mode});
  kit.router.Group("numbered requests", c)
      .On<&SendWithValue<&requests::Request0102>>(GameModeMsg::Request0102)
      .On<&SendIdAlone<&requests::Request023F>>(GameModeMsg::Request023F)
      .On<&SendWithValueAndName>(GameModeMsg::Request0273)
      .On<&SendWithValue<&requests::Request0244>>(GameModeMsg::Request0244)
      .On<&SendIdAlone<&requests::Request0279>>(GameModeMsg::Request0279);
}
