#include "mode/game/messages/session/SessionMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/session/SessionRequests.h"
#include "platform/Clock.h"

namespace {

// The message box's answer that keeps the player on the map.
constexpr int kStayAnswer = 264;
// The login mode's start state after the game.
constexpr int kLoginAfterGame = 3;

struct SessionContext {
  CGameMode& mode;
  GamePlay& play;
  MapServerLink& link;
};

// The connection is gone: the box, and back to the login unless it answers 264.
intptr_t OnConnectionLost(const GameMsg&, SessionContext& c) {
  CGameMode& mode = c.mode;
  mode.leavingMap = 1;
  mode.leavingMapTime = platform::GetTickMs();
  c.link.Disconnect();
  if (mode.MessageBox(mode.MsgText(2)) != kStayAnswer) mode.SendMsg(GameModeMsg::BackToLogin, 0, 0, 0, 0);
  return 0;
}

// The address of the map's name.
intptr_t OnMapName(const GameMsg&, SessionContext& c) { return reinterpret_cast<intptr_t>(c.mode.mapName.c_str()); }

intptr_t OnBackToLogin(const GameMsg&, SessionContext& c) {
  c.play.ClearLoginValue();
  c.play.ToLogin(kLoginAfterGame);
  return 0;
}

intptr_t OnQuitGame(const GameMsg&, SessionContext& c) {
  c.mode.SendPacket(requests::RequestQuit());
  return 0;
}

intptr_t OnEndNpcDialogs(const GameMsg&, SessionContext& c) {
  c.mode.SendMsg(GameModeMsg::QuitGame, 0, 0, 0, 0);
  return 0;
}

// a1 0 at the save point, 1 back to the character choice.
intptr_t OnRestart(const GameMsg& m, SessionContext& c) {
  c.mode.SendPacket(requests::RequestRestart(static_cast<uint8_t>(gamemsg::I32(m.a1))));
  return 0;
}

intptr_t OnRiseHere(const GameMsg&, SessionContext& c) {
  c.mode.SendPacket(requests::RequestRiseHere());
  return 0;
}

// Service types 3, 8 and 9 have no user count.
intptr_t OnRequestUserCount(const GameMsg&, SessionContext& c) {
  const int service = c.play.ServiceType();
  if (service != 3 && service != 8 && service != 9) c.mode.SendPacket(requests::RequestUserCount());
  return 0;
}

intptr_t OnRequestBillingInfo(const GameMsg&, SessionContext& c) {
  c.mode.SendPacket(requests::RequestBillingInfo());
  return 0;
}

}  // namespace

void RegisterSessionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(SessionContext{kit.mode, kit.mode.Play(), kit.game.link});
  kit.router.Group("session", c)
      .On<&OnConnectionLost>(GameModeMsg::ConnectionLost)
      .On<&OnMapName>(GameModeMsg::MapName)
      .On<&OnBackToLogin>(GameModeMsg::BackToLogin)
      .On<&OnQuitGame>(GameModeMsg::QuitGame)
      .On<&OnEndNpcDialogs>(GameModeMsg::EndNpcDialogs)
      .On<&OnRestart>(GameModeMsg::Restart)
      .On<&OnRiseHere>(GameModeMsg::RiseHere)
      .On<&OnRequestUserCount>(GameModeMsg::RequestUserCount)
      .On<&OnRequestBillingInfo>(GameModeMsg::RequestBillingInfo);
}
