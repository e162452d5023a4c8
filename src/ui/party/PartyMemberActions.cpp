/*
 * Carries out party actions for whichever window calls them. The window supplies the manager and
 * context, and without either no action happens. Questions go through the manager; commands leave
 * as mode messages only on kAnswerYes.
 */
#include "ui/party/PartyMemberActions.h"

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/messenger/UIMessengerGroupWnd.h"

namespace party {

void WhisperTo(UIWindow& from, ui::MessengerFacts& facts, const MemberInfo& member) {
  UIWindowMgr* manager = from.Manager();
  const ui::WindowContext* context = from.Context();
  if (!manager || !context || !member.present) return;
  std::string tag;
  // Friendship is tested first, so a friend who is also in the guild is tagged as a friend.
  if (manager->IsFriend(member.charName))
    tag = from.MsgText(102);
  else if (context->state.IsGuildMemberCharacter(member.charId))
    tag = "GuildMember";
  const std::string code = facts.CCodeText(member.charId);
  manager->OpenWhisper(member.charName.c_str(), tag.empty() ? nullptr : tag.c_str(), code.c_str());
}

void AskExpel(UIWindow& from, const MemberInfo& member) {
  UIWindowMgr* manager = from.Manager();
  const ui::WindowContext* context = from.Context();
  // The name travels as a raw pointer into member, so it is valid only while member lives.
  if (manager && context && manager->AskYesNo(from.MsgText(363)) == kAnswerYes)
    context->mode.SendModeMsg(GameModeMsg::ExpelFromParty, reinterpret_cast<intptr_t>(member.charName.c_str()));
}

void AskLeave(UIWindow& from) {
  UIWindowMgr* manager = from.Manager();
  const ui::WindowContext* context = from.Context();
  if (manager && context && manager->AskYesNo(from.MsgText(357)) == kAnswerYes)
    context->mode.SendModeMsg(GameModeMsg::LeaveParty);
}

void AskLeaderChange(UIWindow& from, const MemberInfo& member) {
  UIWindowMgr* manager = from.Manager();
  const ui::WindowContext* context = from.Context();
  if (!manager || !context) return;
  if (member.offline) {
    manager->SendMsg(WindowMgrMsg::RaiseChat);
    context->chat.PrintChatLine(from.MsgText(1534), 255);
  } else if (manager->AskYesNo(from.MsgText(1533)) == kAnswerYes) {
    context->mode.SendModeMsg(GameModeMsg::ChangePartyLeader, member.accountId);
  }
}

std::string MapText(const CClientState& state, const std::string& mapName) {
  std::string map = state.GetMapDisplayName(mapName);
  // Cuts at the last dot: "town.gat" becomes "town". Without a dot, rfind returns npos and the
  // whole name stays.
  if (map.empty()) map = mapName.substr(0, mapName.rfind('.'));
  return map;
}

}  // namespace party
