#include "mode/game/messages/status/StatusMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/status/StatusRequests.h"

namespace {

using gamemsg::I32;

struct StatusContext {
  CGameMode& mode;
  GamePlay& play;
};

// The mark waits for the answer even when the player is dead (the status
// window does not wait on it).
intptr_t OnRequestStatusPoints(const GameMsg&, StatusContext& c) {
  CGameMode& mode = c.mode;
  if (mode.statusRequestPending) return 0;
  mode.statusRequestPending = 1;
  if (!mode.requestsBlocked) mode.SendPacket(requests::RequestStatusPoints());
  return 0;
}

// a1 status, a2 amount. Dead first: a raise refused while dead must not leave
// the request waiting for an answer that never comes.
intptr_t OnRaiseStatus(const GameMsg& m, StatusContext& c) {
  CGameMode& mode = c.mode;
  if (mode.statusRequestPending || mode.requestsBlocked) return 0;
  mode.statusRequestPending = 1;
  mode.SendPacket(requests::RequestRaiseStatus(static_cast<uint16_t>(I32(m.a1)), static_cast<uint8_t>(I32(m.a2))));
  return 0;
}

// a1 trait, a2 amount; as a base stat's raise.
intptr_t OnRaiseTrait(const GameMsg& m, StatusContext& c) {
  CGameMode& mode = c.mode;
  if (mode.statusRequestPending || mode.requestsBlocked) return 0;
  mode.statusRequestPending = 1;
  mode.SendPacket(requests::RequestRaiseTrait(static_cast<uint16_t>(I32(m.a1)), static_cast<uint16_t>(I32(m.a2))));
  return 0;
}

// a1 1 also resets the first skill entry ("/resetstate").
intptr_t OnResetState(const GameMsg& m, StatusContext& c) {
  const bool first = I32(m.a1) == 1;
  if (first) c.play.ResetFirstSkillEntry();
  c.mode.SendPacket(requests::RequestResetState(first ? 1 : 0));
  return 0;
}

intptr_t OnToggleGaugeWindow(const GameMsg&, StatusContext& c) {
  CGameMode& mode = c.mode;
  if (mode.hpSpGaugeWnd) {
    c.play.DeleteGaugeWindow(mode.hpSpGaugeWnd);
    mode.hpSpGaugeWnd = nullptr;
  } else {
    mode.hpSpGaugeWnd = c.play.MakeGaugeWindow();
  }
  return 0;
}

}  // namespace

void RegisterStatusMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(StatusContext{kit.mode, kit.mode.Play()});
  kit.router.Group("status", c)
      .On<&OnRequestStatusPoints>(GameModeMsg::RequestStatusPoints)
      .On<&OnRaiseStatus>(GameModeMsg::RaiseStatus)
      .On<&OnRaiseTrait>(GameModeMsg::RaiseTrait)
      .On<&OnResetState>(GameModeMsg::ResetSkills)
      .On<&OnToggleGaugeWindow>(GameModeMsg::ToggleGaugeWindow);
}
