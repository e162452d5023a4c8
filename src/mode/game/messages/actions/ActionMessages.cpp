#include "mode/game/messages/actions/ActionMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/actions/ActionRequests.h"
#include "platform/Clock.h"

namespace {

using gamemsg::I32;

constexpr uint32_t kRed = 0x0000FF;
// Emotion numbers stop below this one.
constexpr int32_t kEmotionCount = 93;
constexpr uint32_t kEmotionGapMs = 2500;

struct ActionContext {
  CGameMode& mode;
  GamePlay& play;
};

// a1 emotion: one at a time, waiting for its answer and 2.5 s after the last.
intptr_t OnShowEmotion(const GameMsg& m, ActionContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  if (I32(m.a1) >= kEmotionCount || mode.emotionPending || now - mode.lastEmotionTime <= kEmotionGapMs) return 0;
  mode.lastEmotionTime = now;
  mode.emotionPending = 1;
  mode.SendPacket(requests::RequestEmotion(static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

intptr_t OnEmotionAnswered(const GameMsg&, ActionContext& c) {
  c.mode.emotionPending = 0;
  return 0;
}

// a1 action, a2 target: a rider may not attack (0 and 7).
intptr_t OnAct(const GameMsg& m, ActionContext& c) {
  const int32_t action = I32(m.a1);
  if (c.play.PlayerRiding() && (action == 0 || action == 7)) {
    c.mode.ChatLine(c.mode.MsgText(1885), kRed);
    return 0;
  }
  c.mode.SendPacket(requests::RequestAction(gamemsg::U32(m.a2), static_cast<uint8_t>(action)));
  return 0;
}

// a1, a2 the destination cell.
intptr_t OnMoveTo(const GameMsg& m, ActionContext& c) {
  if (c.mode.IsItemWorkWndOpen()) return 0;
  c.mode.SendPacket(requests::RequestMove(I32(m.a1), I32(m.a2)));
  return 0;
}

// a1 body direction, a2 head direction.
intptr_t OnTurn(const GameMsg& m, ActionContext& c) {
  c.mode.SendPacket(requests::RequestTurn(static_cast<uint16_t>(I32(m.a2)), static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

intptr_t OnStopAttack(const GameMsg&, ActionContext& c) {
  c.mode.SendPacket(requests::RequestStopAttack());
  return 0;
}

// a1 the attack flag the input step reads; cleared, it lets go of the actors
// the input step keeps.
intptr_t OnSetClickState(const GameMsg& m, ActionContext& c) {
  c.mode.field2 = I32(m.a1);
  if (I32(m.a1) == 0) c.mode.input.pressedActorId = c.mode.input.hoverPlayerId = 0;
  return 0;
}

intptr_t OnHeadShake(const GameMsg&, ActionContext& c) {
  c.mode.SendPacket(requests::RequestHeadShake());
  return 0;
}

// a1 the kind the equipment window worked out.
intptr_t OnRequestRelease(const GameMsg& m, ActionContext& c) {
  c.mode.SendPacket(requests::RequestRelease(static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

}  // namespace

void RegisterActionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ActionContext{kit.mode, kit.mode.Play()});
  kit.router.Group("actions", c)
      .On<&OnShowEmotion>(GameModeMsg::ShowEmotion)
      .On<&OnEmotionAnswered>(GameModeMsg::EmotionAnswered)
      .On<&OnAct>(GameModeMsg::Act)
      .On<&OnMoveTo>(GameModeMsg::MoveTo)
      .On<&OnTurn>(GameModeMsg::Turn)
      .On<&OnStopAttack>(GameModeMsg::StopAttack)
      .On<&OnSetClickState>(GameModeMsg::SetClickState)
      .On<&OnHeadShake>(GameModeMsg::HeadShakeRequest)
      .On<&OnRequestRelease>(GameModeMsg::RequestRelease);
}
