/*
 * Turns the game masters' messages into request packets. Each handler reads its arguments, builds
 * one request and hands it to the mode's SendPacket, and it returns 0 whether or not something
 * went out. No handler keeps state between messages. Only the text command, which needs an
 * argument, and the prison command, which checks the player's account and the name, can drop a
 * message; the others send at once.
 */
#include "mode/game/messages/admin/AdminMessages.h"

#include <cstdlib>
#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/admin/AdminRequests.h"

namespace {

using gamemsg::I32;
using gamemsg::TextAt;
using gamemsg::U32;

// The longest character name a command names.
constexpr size_t kMaxNameBytes = 23;

// Holds references only, so the mode, its play part and the session must outlive the stored
// context.
struct AdminContext {
  CGameMode& mode;
  GamePlay& play;
  GameSession& session;
};

// The account id of a decimal text.
uint32_t AccountOfText(intptr_t a) { return static_cast<uint32_t>(std::atoi(TextAt(a).c_str())); }

// a1 account id ("/kill").
intptr_t OnForceDisconnect(const GameMsg& m, AdminContext& c) {
  c.mode.SendPacket(requests::RequestDisconnectAccount(U32(m.a1)));
  return 0;
}

// "/killall".
intptr_t OnDisconnectAll(const GameMsg&, AdminContext& c) {
  c.mode.SendPacket(requests::RequestDisconnectAll());
  return 0;
}

// a1 the text of "/item" or "/monster" (nothing without one).
intptr_t OnGmCommand(const GameMsg& m, AdminContext& c) {
  if (!m.a1) return 0;
  c.mode.SendPacket(requests::RequestGmCommand(TextAt(m.a1)));
  return 0;
}

// a1 map, a2 x, a3 y.
intptr_t OnMoveToMap(const GameMsg& m, AdminContext& c) {
  // The cell is cut to 16 bits: 300 goes out as 300, but 70000 would go out as 4464.
  c.mode.SendPacket(requests::RequestMoveToMap(TextAt(m.a1), static_cast<uint16_t>(I32(m.a2)),
                                               static_cast<uint16_t>(I32(m.a3))));
  return 0;
}

// a1, a2 the cell, a3 not 0 for the type.
intptr_t OnChangeMapType(const GameMsg& m, AdminContext& c) {
  // Any value of a3 other than 0 is sent as 1, so 5 and 1 make the same request.
  c.mode.SendPacket(requests::RequestChangeMapType(static_cast<uint16_t>(I32(m.a1)), static_cast<uint16_t>(I32(m.a2)),
                                                   static_cast<uint16_t>(I32(m.a3) != 0)));
  return 0;
}

intptr_t OnAdminHide(const GameMsg& m, AdminContext& c) {
  c.mode.SendPacket(requests::RequestAdminHide(U32(m.a1)));
  return 0;
}

// a1 the account id as decimal text.
intptr_t OnAdminRemove(const GameMsg& m, AdminContext& c) {
  // The id arrives as text and is converted here: "2000001" becomes 2000001, and a text that does
  // not start with a number becomes 0.
  c.mode.SendPacket(requests::RequestAdminRemove(AccountOfText(m.a1)));
  return 0;
}

intptr_t OnAdminRecall(const GameMsg& m, AdminContext& c) {
  c.mode.SendPacket(requests::RequestAdminRecall(AccountOfText(m.a1)));
  return 0;
}

// a1 the character's name.
intptr_t OnAdminShift(const GameMsg& m, AdminContext& c) {
  // Unlike remove and recall, this request names the player by character name, so the text goes on
  // without conversion.
  c.mode.SendPacket(requests::RequestAdminShift(TextAt(m.a1)));
  return 0;
}

intptr_t OnAdminSummon(const GameMsg& m, AdminContext& c) {
  c.mode.SendPacket(requests::RequestAdminSummon(TextAt(m.a1)));
  return 0;
}

// a1 the name of 1 to 23 bytes: only accounts of the admin lists.
intptr_t OnAdminPrison(const GameMsg& m, AdminContext& c) {
  const uint32_t self = c.session.AccountId();
  const std::string name = TextAt(m.a1);
  // Being on either list is enough. The length is counted in bytes, not characters: 23 bytes pass,
  // 24 are dropped without a message to the player.
  if (!(c.play.IsAdminAID(self) || c.play.IsYellowAID(self)) || name.empty() || name.size() > kMaxNameBytes)
    return 0;
  c.mode.SendPacket(requests::RequestAdminPrison(c.play.CharName(), name));
  return 0;
}

intptr_t OnOpenAccountLimitedTool(const GameMsg&, AdminContext& c) {
  c.mode.SendPacket(requests::RequestOpenAccountLimitedTool());
  return 0;
}

intptr_t OnCloseAccountLimitedTool(const GameMsg&, AdminContext& c) {
  c.mode.SendPacket(requests::RequestCloseAccountLimitedTool());
  return 0;
}

}  // namespace

void RegisterAdminMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(AdminContext{kit.mode, kit.mode.Play(), kit.game.session});
  kit.router.Group("admin", c)
      .On<&OnForceDisconnect>(GameModeMsg::ForceDisconnect)
      .On<&OnDisconnectAll>(GameModeMsg::CountUsers)
      .On<&OnGmCommand>(GameModeMsg::GmCommand)
      .On<&OnMoveToMap>(GameModeMsg::MoveToMap)
      .On<&OnChangeMapType>(GameModeMsg::ChangeMapType)
      .On<&OnAdminHide>(GameModeMsg::AdminHide)
      .On<&OnAdminRemove>(GameModeMsg::AdminRemove)
      .On<&OnAdminRecall>(GameModeMsg::AdminRecall)
      .On<&OnAdminShift>(GameModeMsg::AdminShift)
      .On<&OnAdminSummon>(GameModeMsg::AdminSummon)
      .On<&OnAdminPrison>(GameModeMsg::AdminPrison)
      .On<&OnOpenAccountLimitedTool>(GameModeMsg::OpenAccountLimitedTool)
      .On<&OnCloseAccountLimitedTool>(GameModeMsg::CloseAccountLimitedTool);
}
