#include "mode/game/messages/menu/MenuMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/family/FamilyRequests.h"
#include "requests/menu/MenuRequests.h"
#include "ui/manager/WindowId.h"
#include "shell/ActorState.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;

// The mode keeps the menu's command codes and its target (id and name).
struct MenuMsgContext {
  CGameMode& mode;
  GamePlay& play;
  WindowsPort* ui;
  GameSession& session;
};

std::string TargetName(MenuMsgContext& c) { return c.play.ActorName(c.mode.menuTargetId); }

intptr_t Target(MenuMsgContext& c) { return static_cast<intptr_t>(c.mode.menuTargetId); }

// The window closes when it is open and opens when it is not.
void ToggleWindow(MenuMsgContext& c, int id) {
  if (!c.ui) return;
  if (c.mode.HasWindow(id)) {
    c.ui->DeleteWindow(id);
  } else {
    c.ui->MakeWindow(id);
  }
}

// The target's name to a message that takes a name.
void SendWithTargetName(MenuMsgContext& c, GameModeMsg message) {
  const std::string name = TargetName(c);
  c.mode.SendMsg(message, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
}

// Code 4: a trade request, refused while an NPC talks (1923).
void OfferTrade(MenuMsgContext& c) {
  CGameMode& mode = c.mode;
  if (mode.npcDialogOpen == 1 || mode.HasWindow(WindowId::SayDialog) || mode.HasWindow(WindowId::Choose)) {
    mode.ChatLine(mode.MsgText(1923), 0xFFFFFF);
  } else if (c.play.PlayerActorState() != actor::kAttack) {
    mode.SendMsg(GameModeMsg::RequestTrade, Target(c), 0, 0, 0);
  }
}

// Codes 12 and 13: the whisper block of the target's name, given or taken back.
void BlockWhispers(MenuMsgContext& c, bool block) {
  std::string args[3] = {TargetName(c), std::string(), std::string()};
  c.mode.SendMsg(GameModeMsg::SlashCommand, block ? 18 : 19, reinterpret_cast<intptr_t>(args), 0, 0);
}

// Code 20: a whisper window to the target, marked as a friend's or a guild
// member's, with the target's character code.
void OpenWhisper(MenuMsgContext& c) {
  const std::string name = TargetName(c);
  std::string relation;
  if (c.ui && c.ui->IsFriend(name)) {
    relation = c.mode.MsgText(102);
  } else if (c.play.IsGuildMemberAccount(c.mode.menuTargetId)) {
    relation = "GuildMember";
  }
  const PlayActorFacts actor = c.play.Actor(c.mode.menuTargetId);
  c.play.OpenWhisperWindow(name, relation, actor.isCharacter ? c.play.CCodeText(actor.charNumber) : std::string());
}

// Code 29: the pet is fed after a confirmation, not while a mail is written.
void FeedPet(MenuMsgContext& c) {
  if (c.play.MailComposeOpen()) {
    c.mode.ChatLine(c.mode.MsgText(2985), kRed);
  } else if (c.play.Confirm(c.mode.MsgText(601))) {
    c.mode.ConfirmPetFeeding();
  }
}

// Code 34: the target's id, after the server's name, into the chat input.
void ShowTargetId(MenuMsgContext& c) {
  const int64_t id = static_cast<int32_t>(c.mode.menuTargetId);
  c.play.SetChatInput(FormatMessage("%s : %d (GID)", {std::string_view(c.play.ServerName()), id}));
}

// Code 35: the chat-ban list with the target.
void OpenProhibitList(MenuMsgContext& c) {
  if (!c.ui) return;
  c.ui->MakeWindow(WindowId::ProhibitList);
  c.ui->SendWindowMsg(WindowId::ProhibitList, WindowMsg::SetupRecord, Target(c));
}

// Code 57: the target's character code to the clipboard.
void CopyCharacterCode(MenuMsgContext& c) {
  const PlayActorFacts actor = c.play.Actor(c.mode.menuTargetId);
  if (!actor.isCharacter) return;
  if (c.play.CopyToClipboard(c.play.CCodeText(actor.charNumber))) {
    if (c.ui) c.ui->RaiseChat();
    c.mode.ChatLine("C-Code copied to clipboard", 0x64FFFF);
  }
}

// The codes of the player's companions (pet, homunculus, mercenary); false
// for the others.
bool RunCompanionCode(MenuMsgContext& c, int code) {
  CGameMode& mode = c.mode;
  switch (code) {
    case 29: FeedPet(c); return true;
    case 30: mode.SendMsg(GameModeMsg::PetCommand, 2, 0, 0, 0); return true;
    case 31: mode.SendMsg(GameModeMsg::PetCommand, 3, 0, 0, 0); return true;
    case 32: mode.SendMsg(GameModeMsg::PetCommand, 4, 0, 0, 0); return true;
    case 33:
      mode.SendMsg(GameModeMsg::PetCommand, 0, 0, 0, 0);
      ToggleWindow(c, 88);
      return true;
    case 37:
      mode.SendMsg(GameModeMsg::HomunculusCommand, 0, 0, 0, 0);
      ToggleWindow(c, 113);
      return true;
    case 38:
      if (c.play.Confirm(mode.MsgText(601))) mode.ConfirmHomunFeeding();
      return true;
    case 39: mode.SendMsg(GameModeMsg::HomunculusStandby, 0, 0, 0, 0); return true;
    case 40:
      mode.SendMsg(GameModeMsg::MercenaryCommand, 1, 0, 0, 0);
      ToggleWindow(c, 125);
      return true;
    case 41: c.play.MercStandby(); return true;
    default: return false;
  }
}

// One command of the menu on its target.
void RunMenuCode(MenuMsgContext& c, int code) {
  CGameMode& mode = c.mode;
  GamePlay& play = c.play;
  if (RunCompanionCode(c, code)) return;
  switch (code) {
    case 4: OfferTrade(c); return;
    case 5: SendWithTargetName(c, GameModeMsg::InviteToParty); return;
    case 10: play.RequestFriend(TargetName(c)); return;
    case 11: play.SaveWhisperWndText(mode.menuTargetName); return;
    case 12:
    case 13: BlockWhispers(c, code == 12); return;
    case 20: OpenWhisper(c); return;
    case 21: play.RequestFriend(mode.menuTargetName); return;
    case 22: mode.SendMsg(GameModeMsg::InviteToGuild, Target(c), 0, 0, 0); return;
    case 23:
      if (play.IsYellowAID(c.session.AccountId())) play.OpenCountWindow(151, mode.MsgText(389));
      return;
    case 24:
      if (play.IsAdminAID(c.session.AccountId())) play.OpenCountWindow(152, mode.MsgText(390));
      return;
    case 25: mode.SendMsg(GameModeMsg::RequestAlliance, Target(c), 0, 0, 0); return;
    case 26: mode.SendMsg(GameModeMsg::RequestHostility, Target(c), 0, 0, 0); return;
    case 28: mode.SendMsg(GameModeMsg::ForceDisconnect, Target(c), 0, 0, 0); return;
    case 34: ShowTargetId(c); return;
    case 35: OpenProhibitList(c); return;
    case 36: mode.SendMsg(GameModeMsg::RequestAdoption, Target(c), 0, 0, 0); return;
    case 42: mode.SendPacket(requests::RequestViewEquipment(mode.menuTargetId)); return;
    case 44:
      if (play.IsAdminAID(c.session.AccountId()))
        mode.SendPacket(requests::RequestAdminMenuCommand(mode.menuTargetId));
      return;
    case 57: CopyCharacterCode(c); return;
    case 58: SendWithTargetName(c, GameModeMsg::MailToName); return;
    case 65: mode.SendPacket(requests::RequestCloseTargetVending(mode.menuTargetId)); return;
    default: return;
  }
}

// a1 the chosen line: the menu (window 18) closes; nothing more while the
// item store is open or past the menu's codes.
intptr_t OnRunActorMenu(const GameMsg& m, MenuMsgContext& c) {
  CGameMode& mode = c.mode;
  const int index = ArgI32(m.a1);
  if (c.ui && mode.HasWindow(WindowId::Menu)) c.ui->DeleteWindow(WindowId::Menu);
  if (mode.HasWindow(WindowId::ItemStore) || index < 0 || static_cast<size_t>(index) >= mode.menuCodes.size())
    return 0;
  RunMenuCode(c, mode.menuCodes[static_cast<size_t>(index)]);
  return 0;
}

// a1 the partner's name: the whisper window's menu of commands 11 and 21.
intptr_t OnOpenNameMenu(const GameMsg& m, MenuMsgContext& c) {
  c.mode.menuTargetName = ArgText(m.a1);
  c.mode.menuCodes = {11, 21};
  return 0;
}

}  // namespace

void RegisterMenuMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MenuMsgContext{kit.mode, kit.mode.Play(), kit.game.ui, kit.game.session});
  kit.router.Group("menu", c)
      .On<&OnRunActorMenu>(GameModeMsg::RunActorMenu)
      .On<&OnOpenNameMenu>(GameModeMsg::OpenNameMenu);
}
