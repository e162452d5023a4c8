#include "mode/game/messages/party/PartyMessages.h"

#include <string>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/party/PartyRequests.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kNotice = 0x6E96FF;
constexpr uint32_t kYellow = 0xFFFF00;
// A name field holds 23 bytes and its 0 byte.
constexpr size_t kNameLimit = 24;

// The mode keeps the minimap's member marks and the map's name.
struct PartyMsgContext {
  CGameMode& mode;
  GamePlay& play;
  WindowsPort* ui;
  GameSession& session;
};

// a1 the party's name. The first path opens the party settings (window 53)
// after the name's checks; the second closes its own settings (207). Both
// keep the name for forming the party.
intptr_t OnMakeParty(const GameMsg& m, PartyMsgContext& c) {
  CGameMode& mode = c.mode;
  if (c.play.MapForbidsParty()) {
    mode.ChatLine(mode.MsgText(1387), kNotice);
    return 0;
  }
  if (!c.play.PartyMembers().empty()) return 0;
  const std::string name = ArgText(m.a1);
  if (m.id == GameModeMsg::MakePartySecondPath) {
    if (c.ui) c.ui->DeleteWindow(WindowId::PartySetting2);
    c.play.SetPendingPartyName(name);
    return 0;
  }
  if (name.find('#') != std::string::npos) {
    mode.MessageBox(mode.MsgText(2839));
  } else if (name.size() >= kNameLimit) {
    mode.MessageBox(mode.MsgText(531));
  } else {
    if (c.ui) {
      c.ui->DeleteWindow(WindowId::PartySetting);
      c.ui->MakeWindow(WindowId::PartySetting);
    }
    c.play.SetPendingPartyName(name);
  }
  return 0;
}

// a1 the player's name; a leader is told the invitation went out.
intptr_t OnInviteToParty(const GameMsg& m, PartyMsgContext& c) {
  CGameMode& mode = c.mode;
  const std::string name = ArgText(m.a1);
  if (name.size() >= kNameLimit) {
    mode.MessageBox(mode.MsgText(531));
    return 0;
  }
  mode.SendPacket(requests::RequestPartyInvite(name));
  if (c.play.IsPartyLeader()) mode.ChatLine(name + mode.MsgText(2059), kYellow);
  return 0;
}

// a1 party id, a2 answer: an acceptance opens the messenger group window, a
// refusal forgets the invitation.
intptr_t OnAnswerPartyInvite(const GameMsg& m, PartyMsgContext& c) {
  const bool accept = ArgI32(m.a2) != 0;
  if (accept) {
    if (c.ui) c.ui->MakeWindow(WindowId::MessengerGroup);
  } else {
    c.play.ClearPendingInvitation();
  }
  c.mode.SendPacket(requests::RequestAnswerPartyInvite(ArgU32(m.a1), accept ? 1 : 0));
  return 0;
}

// A leader of a party of two or more hands the lead to the first member
// online on the same map; with members online elsewhere only, it stays (text
// 3273); with none online, the player confirms. False when the player stays.
bool HandOverTheLead(PartyMsgContext& c, const std::vector<MemberInfo>& members) {
  CGameMode& mode = c.mode;
  const uint32_t self = c.session.AccountId();
  bool anyOnline = false;
  const MemberInfo* heir = nullptr;
  for (const MemberInfo& member : members) {
    if (member.accountId == self || member.state != 0) continue;
    anyOnline = true;
    if (member.mapName == mode.mapName) {
      heir = &member;
      break;
    }
  }
  if (heir) {
    mode.SendMsg(GameModeMsg::ChangePartyLeader, static_cast<intptr_t>(heir->accountId), 0, 0, 0);
  } else if (anyOnline) {
    mode.ChatLine(mode.MsgText(3273), kRed);
    return false;
  } else if (!c.play.Confirm(mode.MsgText(3257))) {
    return false;
  }
  return true;
}

intptr_t OnLeaveParty(const GameMsg&, PartyMsgContext& c) {
  CGameMode& mode = c.mode;
  GamePlay& play = c.play;
  const int dungeon = play.MemorialDungeonState();
  if (dungeon == 1 || dungeon == 2) mode.ChatLine(mode.MsgText(3027), kRed);
  const std::vector<MemberInfo> members = play.PartyMembers();
  if (play.IsPartyLeader() && members.size() >= 2) {
    if (!HandOverTheLead(c, members)) return 0;
  } else if (play.IsPartyLeader()) {
    play.StopRecruiting();
  }
  if (play.PartyWindowOpen() && c.ui) c.ui->DeleteWindow(WindowId::PartyInvitationTo);
  mode.SendPacket(requests::RequestLeaveParty());
  return 0;
}

// a1 the member's name; only the leader expels.
intptr_t OnExpelFromParty(const GameMsg& m, PartyMsgContext& c) {
  if (!c.play.IsPartyLeader()) return 0;
  const std::string name = ArgText(m.a1);
  const MemberInfo member = c.play.FindPartyMemberByName(name);
  c.mode.SendPacket(requests::RequestExpelFromParty(member.present ? member.accountId : 0, name));
  return 0;
}

// a1 account, a2 x, a3 y: the member's mark in the member's colour.
intptr_t OnSetPartyMark(const GameMsg& m, PartyMsgContext& c) {
  const uint32_t account = ArgU32(m.a1);
  c.mode.ops.partyMarks[account] = {ArgI32(m.a2), ArgI32(m.a3), c.play.FindPartyMember(account).color};
  return 0;
}

intptr_t OnRemovePartyMark(const GameMsg& m, PartyMsgContext& c) {
  c.mode.ops.partyMarks.erase(ArgU32(m.a1));
  return 0;
}

intptr_t OnClearPartyMarks(const GameMsg&, PartyMsgContext& c) {
  c.mode.ops.partyMarks.clear();
  return 0;
}

// a2 pickup rule, a3 distribution rule: forms the party of the kept name.
intptr_t OnMakePartyWithOptions(const GameMsg& m, PartyMsgContext& c) {
  c.mode.SendPacket(requests::RequestMakeParty(c.play.PendingPartyName(), static_cast<uint8_t>(m.a2),
                                               static_cast<uint8_t>(m.a3)));
  return 0;
}

// a1 experience rule, a2 pickup rule, a3 distribution rule.
intptr_t OnSetPartyOptions(const GameMsg& m, PartyMsgContext& c) {
  c.mode.SendPacket(
      requests::RequestSetPartyOptions(ArgU32(m.a1), static_cast<uint8_t>(m.a2), static_cast<uint8_t>(m.a3)));
  return 0;
}

// a1 the new leader's account id; the party's recruiting stops.
intptr_t OnChangePartyLeader(const GameMsg& m, PartyMsgContext& c) {
  c.play.StopRecruiting();
  c.mode.SendPacket(requests::RequestChangePartyLeader(ArgU32(m.a1)));
  return 0;
}

}  // namespace

void RegisterPartyMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(PartyMsgContext{kit.mode, kit.mode.Play(), kit.game.ui, kit.game.session});
  kit.router.Group("party", c)
      .On<&OnMakeParty>(GameModeMsg::MakeParty, GameModeMsg::MakePartySecondPath)
      .On<&OnInviteToParty>(GameModeMsg::InviteToParty)
      .On<&OnAnswerPartyInvite>(GameModeMsg::AnswerPartyInvite)
      .On<&OnLeaveParty>(GameModeMsg::LeaveParty)
      .On<&OnExpelFromParty>(GameModeMsg::ExpelFromParty)
      .On<&OnSetPartyMark>(GameModeMsg::SetPartyMark)
      .On<&OnRemovePartyMark>(GameModeMsg::RemovePartyMark)
      .On<&OnClearPartyMarks>(GameModeMsg::ClearPartyMarks)
      .On<&OnMakePartyWithOptions>(GameModeMsg::MakePartyWithOptions)
      .On<&OnSetPartyOptions>(GameModeMsg::SetPartyOptions)
      .On<&OnChangePartyLeader>(GameModeMsg::ChangePartyLeader);
}
