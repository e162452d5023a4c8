// The chat commands of the game mode: CGameMode::RunSlashCommand and the chat
// window's road from a typed line to it. Each command id has one entry in the
// command table (a toggle, an emotion, a plain forward to a mode message, or a
// handler of its own); the table is built once and checked for ids claimed twice.
#include "mode/game/commands/SlashCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "navigation/NaviMgr.h"
#include "platform/Wiring.h"
#include "requests/actors/ActorRequests.h"
#include "requests/config/ConfigRequests.h"
#include "requests/macro/MacroRequests.h"
#include "requests/options/OptionRequests.h"
#include "requests/services/ServiceRequests.h"
#include "requests/status/StatusRequests.h"
#include "requests/whispers/WhisperRequests.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Player.h"
#include "world/ground/CellSpace.h"
#include "world/view/View.h"
#include "shell/ActorState.h"

namespace {

// The chat colours are written as 0xBBGGRR or any other order only by the receiver's reading; here
// they are just passed to ChatLine.
constexpr uint32_t kConfirm = 0x64FFFF;
constexpr uint32_t kPlain = 0xFFFF;
constexpr uint32_t kHelp = 0xFFFF64;
constexpr uint32_t kGreeting = 0x1EFFFF;
constexpr uint32_t kLoading = 0x6E96FF;
constexpr int kSettingsWindow = WindowId::GraphicSetting;
constexpr int kMinimapWindow = WindowId::MinimapZoom;  // the window of the minimap buttons
constexpr int kCtrl = 17, kAlt = 18;

// Turns degrees into one of eight steps of 45, with 180 degrees as step 0: 0 gives 180 / 45 = 4,
// and 90 gives 270 / 45 = 6. The remainder of a negative number is negative in C++, so -270 first
// gives -2 and is then lifted to 6.
int DirectionOfRotation(float rotation) {
  int d = (static_cast<int>(rotation) + 180) / 45 % 8;
  return d < 0 ? d + 8 : d;
}

// An empty folder gives the bare name; joining it as well would put a backslash in front of the
// name.
std::string FolderPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}


// What a command works with: the game mode, the command id and its three
// argument strings, the services and switches, and the map's windows.
struct SlashCall {
  CGameMode& mode;
  int id;
  // Points at three strings, never null: RunSlashCommand puts empty ones in when the message
  // brought none. Handlers may therefore read args[0] to args[2] without a check, but only while
  // the command runs.
  const std::string* args;
  SlashCommandServices& io;
  CommandToggles& toggles;
  // May be null, so handlers test it before they use a window.
  WindowsPort* ui;

  // Refreshes the chat input.
  void Refresh() {
    if (ui) ui->RaiseChat();
  }
  void Print(int msg, uint32_t colour = kConfirm) { mode.ChatLine(mode.MsgText(msg), colour); }
  void Line(const std::string& text, uint32_t colour) { mode.ChatLine(text, colour); }
  // Tells the settings window that the switches changed.
  void Settings() {
    if (ui && ui->HasWindow(kSettingsWindow)) ui->SendWindowMsg(kSettingsWindow, WindowMsg::Rebuild);
  }
  void ModeMsg(GameModeMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { mode.SendMsg(message, a, b, c, 0); }
  // Passes the string's own buffer as a message argument. The pointer is good only while the
  // string lives and stays unchanged.
  static intptr_t Text(const std::string& s) { return reinterpret_cast<intptr_t>(s.c_str()); }
  // Runs other commands through the running mode, one after the other.
  void RunAgain(std::initializer_list<int> ids) {
    // The current mode is looked up again for each id, so if one command changes it, the next goes
    // to the new one. The handler's own mode serves when the runner has none.
    for (int next : ids) {
      if (CMode* current = mode.Context().runner.currentMode)
        current->SendMsg(GameModeMsg::SlashCommand, next, 0, 0, 0);
      else
        mode.SendMsg(GameModeMsg::SlashCommand, next, 0, 0, 0);
    }
  }
  void Send(const std::vector<uint8_t>& packet) { mode.SendPacket(packet); }
  CPlayer* Player() const { return mode.World() ? mode.World()->player : nullptr; }
};

using SlashHandler = void (*)(SlashCall& c);

// ---------------------------------------------------------------------------
// Switches of the common pattern: flip, refresh the chat window (R), print the
// on or off message, notify the settings window (S). A switch may take a step
// of its own after the flip; a step that answers true ends the command.

using ToggleStep = bool (*)(SlashCall& c, bool on);

// The steps run after the flip, so "on" is already the new state.
bool MusicStep(SlashCall& c, bool on) {
  if (on)
    c.io.PlayRememberedMusic();
  else
    c.io.StopMusic();
  return false;
}

bool SoundStep(SlashCall& c, bool on) {
  // Turning the sound on also clears the ting-only switch; turning it off leaves that switch as it
  // was.
  if (on) c.toggles.Set(CmdSwitch::kTingOnly, 0);
  return false;
}

bool FixedCameraStep(SlashCall& c, bool on) {
  if (CView* view = c.mode.View()) view->fixedCamera = on;
  return false;
}

bool FogStep(SlashCall& c, bool on) {
  // The map's fog row, through the game mode's own fog set-up.
  c.mode.SetupFog(on ? 1 : 0);
  // Fog has no message numbers in the table (both are 0). The step prints its own text, notifies
  // the settings window itself and answers true, so RunToggle does not go on to print message 0.
  c.Line(on ? "Fog On" : "Fog Off", kConfirm);
  c.Settings();
  return true;
}

bool ShowNameStep(SlashCall& c, bool) {
  const int service = c.io.ServiceType();
  // On the other services the switch still flips and prints its message, but the name-font flags
  // are left alone.
  if (service == 0 || service == 6 || service == 10 || service == 12)
    c.io.SetNameFontFlags(c.toggles.Get(CmdSwitch::kShowName));
  return false;
}

bool BattleModeStep(SlashCall& c, bool on) {
  // Leaving battle mode brings the chat input back. The only operation at hand is a toggle, so the
  // test for an active input is needed: without it an open input would be closed.
  if (!on && !c.io.ChatInputActive()) c.io.ToggleChatInput();
  return false;
}

bool TraceAiStep(SlashCall& c, bool on) {
  if (on) {
    platform::FileHandle trace;
    // Opening with CreateTruncate empties the file, so each time the switch goes on the trace
    // starts afresh. Switching off leaves the file as it is.
    trace.Open(FolderPath(c.io.WorkingFolder(), "TraceAI.txt"), platform::FileHandle::Mode::CreateTruncate);
  }
  return false;
}

bool MinimapStep(SlashCall& c, bool) {
  // The window is told only when it exists; the flipped switch keeps the choice either way.
  if (c.ui && c.ui->HasWindow(kMinimapWindow)) c.ui->SendWindowMsg(kMinimapWindow, WindowMsg::Command, 497);
  return false;
}

bool MinEffectStep(SlashCall& c, bool) {
  // Copies the switch after the flip, so the mirror holds the new value.
  c.toggles.minEffectMirror = c.toggles.Get(CmdSwitch::kMinEffect);
  return false;
}

bool ZoomStep(SlashCall& c, bool on) {
  c.mode.Camera().outdoorMaxDistance = on ? 480.0f : 400.0f;
  return false;
}

// One row of the common pattern. A step runs between the flip and everything else, so when it
// answers true the refresh, the message and the settings notice are all skipped.
struct Toggle {
  int id;
  CmdSwitch flag;
  // The on message comes first, whichever number is higher: rows 112 and 146 have the higher
  // number for on.
  int onMsg, offMsg;
  bool refresh, settings;
  ToggleStep step = nullptr;
};
constexpr Toggle kToggles[] = {
    {7, CmdSwitch::kBgm, 31, 32, true, true, MusicStep},
    {10, CmdSwitch::kFrameSkip, 29, 30, true, false},
    {11, CmdSwitch::kSound, 27, 28, false, true, SoundStep},
    {45, CmdSwitch::kSkillSnap, 273, 274, true, true},
    {46, CmdSwitch::kAttackSnap, 271, 272, true, true},
    {47, CmdSwitch::kItemSnap, 276, 277, true, true},
    {53, CmdSwitch::kMiss, 317, 318, true, false},
    {54, CmdSwitch::kFixedCamera, 319, 320, true, false, FixedCameraStep},
    {60, CmdSwitch::kFog, 0, 0, false, true, FogStep},
    {103, CmdSwitch::kNoShift, 701, 702, true, true},
    {106, CmdSwitch::kShowName, 722, 723, true, false, ShowNameStep},
    {107, CmdSwitch::kNoCtrl, 717, 718, true, true},
    {111, CmdSwitch::kSkillFail, 730, 731, true, false},
    {112, CmdSwitch::kNoTalkMsg, 734, 733, true, false},
    {118, CmdSwitch::kQuickSpell, 765, 766, true, false},
    {119, CmdSwitch::kQuickSpell2, 768, 769, true, false},
    {133, CmdSwitch::kBattleMode, 785, 786, true, false, BattleModeStep},
    {134, CmdSwitch::kNoTrade, 805, 806, true, false},
    {139, CmdSwitch::kWindowSnap, 850, 851, true, false},
    {146, CmdSwitch::kNoTalkMsgWithGuild, 909, 908, true, false},
    {151, CmdSwitch::kAutoMsg, 0, 943, true, false},
    {160, CmdSwitch::kTraceAi, 956, 957, true, false, TraceAiStep},
    {162, CmdSwitch::kHoAi, 1023, 1024, true, false},
    {163, CmdSwitch::kLogInOut, 1044, 1045, true, false},
    {165, CmdSwitch::kShopping, 1108, 1109, true, false},
    {172, CmdSwitch::kMerAi, 1273, 1274, true, false},
    {184, CmdSwitch::kBattleChat, 1365, 1366, true, false},
    {193, CmdSwitch::kTingOnly, 1498, 1499, false, false},
    {199, CmdSwitch::kStateInfo, 1702, 1703, false, false},
    {211, CmdSwitch::kMonsterHp, 2180, 2181, true, false},
    {219, CmdSwitch::kQuake, 2805, 2806, false, false},
    {221, CmdSwitch::kMinimap, 2862, 2863, true, false, MinimapStep},
    {227, CmdSwitch::kMinEffect, 687, 688, false, false, MinEffectStep},
    {238, CmdSwitch::kMable, 3451, 3452, false, false},
    {239, CmdSwitch::kZoom, 3511, 3512, false, false, ZoomStep},
    {241, CmdSwitch::kFrame, 3527, 3528, true, false},
};

void RunToggle(SlashCall& c) {
  // The search finds a row because CommandClaims binds RunToggle to the ids of this table alone.
  // The result is used without a check against the end, so RunToggle must not be entered for
  // another id.
  const Toggle* t = std::find_if(std::begin(kToggles), std::end(kToggles), [&](const Toggle& t) { return t.id == c.id; });
  // This has to come before the flip: the switch being on here means that it is about to go off,
  // and the balloon goes with it.
  if (c.id == 199 && c.toggles.On(CmdSwitch::kStateInfo)) c.io.HideStateIconBalloon();
  // Flip gives back the new value, which decides the step, the message and the special case below.
  const bool on = c.toggles.Flip(t->flag) != 0;
  if (t->step && t->step(c, on)) return;
  if (t->refresh) c.Refresh();
  // Switching 151 on opens the window for the message instead of printing a line, which is why its
  // on message is 0. Switching it off prints 943.
  if (c.id == 151 && on) {
    if (c.ui) c.ui->MakeWindow(WindowId::AutoMessage);
  } else {
    c.Print(on ? t->onMsg : t->offMsg);
  }
  if (t->settings) c.Settings();
}

// ---------------------------------------------------------------------------
// Emotion commands: ranges of ids -> emotion numbers (158 rolls a die).

struct EmotionRange {
  // Both ends belong to the range, and the emotion number rises with the id: in {66, 78, 15}, id
  // 70 gives 15 + 4 = 19.
  int first, last;
  int emotion;  // of the first id
};
constexpr EmotionRange kEmotions[] = {
    {29, 41, 0}, {66, 78, 15}, {79, 79, 14}, {80, 85, 28}, {121, 132, 36}, {152, 158, 52},
    {169, 169, 65}, {173, 178, 68}, {185, 191, 74},
};

void RunEmotion(SlashCall& c) {
  // Id 158 lies inside the last ids of {152, 158, 52} and would give 58; instead it sends 58 plus
  // a remainder of a division by six, up to 63.
  for (const EmotionRange& r : kEmotions)
    if (c.id >= r.first && c.id <= r.last)
      return c.ModeMsg(GameModeMsg::ShowEmotion, c.id == 158 ? 58 + platform::Rand() % 6 : r.emotion + (c.id - r.first));
}

// ---------------------------------------------------------------------------
// Commands that only pass their first argument on to a mode message (or none).

struct Forward {
  // The id is looked up in the table again when the command runs, so one handler serves every row.
  // A new plain command needs only a row here.
  int id;
  GameModeMsg message;
  bool withArg;
};
constexpr Forward kForwards[] = {
    {4, GameModeMsg::ForceDisconnect, false},
    {5, GameModeMsg::CountUsers, false},
    {6, GameModeMsg::RequestUserCount, false},
    {24, GameModeMsg::LeaveChatRoom, false},
    {26, GameModeMsg::MakeParty, true},
    {27, GameModeMsg::LeaveParty, false},
    {28, GameModeMsg::ExpelFromParty, true},
    {43, GameModeMsg::OpenMemo, false},
    {48, GameModeMsg::GmCommand, true},
    {55, GameModeMsg::MakeGuild, true},
    {56, GameModeMsg::BreakGuild, true},
    {61, GameModeMsg::ResetSkills, false},
    {93, GameModeMsg::AdminRemove, true},
    {94, GameModeMsg::AdminShift, true},
    {95, GameModeMsg::AdminRecall, true},
    {96, GameModeMsg::AdminSummon, true},
    {99, GameModeMsg::RequestBillingInfo, true},
    {141, GameModeMsg::CheckCharacterName, true},
    {142, GameModeMsg::FriendRequest0212, true},
    {161, GameModeMsg::HomunculusStandby, false},
    {182, GameModeMsg::InviteToParty, true},
    {194, GameModeMsg::OpenBookingWindow, true},
    {198, GameModeMsg::OpenBookingList, true},
    {209, GameModeMsg::InviteToGuildByName, true},
    {249, GameModeMsg::AdminPrison, true},
    {250, GameModeMsg::OpenAccountLimitedTool, false},
};

void RunForward(SlashCall& c) {
  // With withArg the message carries a pointer to the first argument's text, otherwise 0.
  for (const Forward& f : kForwards)
    if (f.id == c.id) return c.ModeMsg(f.message, f.withArg ? SlashCall::Text(c.args[0]) : 0);
}

// Ids that reach the command and do nothing in it.
constexpr int kDoNothing[] = {2, 20, 58, 59, 65, 116, 135, 171, 214, 220};
// An entry of its own keeps these ids claimed, so that using one for a new command shows up as a
// double claim in SlashCommandIds.
void DoNothing(SlashCall&) {}

// ---------------------------------------------------------------------------
// Chat lines and channels.

// A typed line (0) or "/chat" (50): "%" and "$" lead a party or guild line,
// Ctrl and Alt choose the same; the chat window's send mode picks the channel.
void SendChatLine(SlashCall& c) {
  // The chat messages sent below carry no text of their own, so the line is read from the last
  // chat text and, when a prefix is cut off, has to be stored back there.
  std::string line = c.io.LastChatText();
  bool party = false, guild = false;
  if (!line.empty() && (line[0] == '%' || line[0] == '$')) {
    // A prefix with nothing behind it sends nothing and leaves the last chat text as it was.
    if (line.size() == 1) return;
    (line[0] == '%' ? party : guild) = true;
    c.io.SetLastChatText(line.substr(1));
  }
  // The keys add to the prefix, so both flags can be set at once; a line led by "$" with Ctrl held
  // is both a party and a guild line.
  if (c.io.KeyDown(kCtrl)) party = true;
  if (c.io.KeyDown(kAlt)) guild = true;
  // "/chat" goes to the public channel whatever the flags say, but a leading "%" or "$" has
  // already been cut off by then.
  if (c.id == 50) return c.ModeMsg(GameModeMsg::PublicChat);
  // Battle chat comes before the send mode and the flags, so while it is on no typed line reaches
  // the other channels.
  if (c.toggles.On(CmdSwitch::kBattleChat)) return c.ModeMsg(GameModeMsg::BattleChat);
  const bool hasParty = c.io.PartyMemberCount() > 0;
  switch (c.io.ChatSendMode()) {
    case 2:
      // In guild mode the guild flag works the other way round: a plain line goes to the guild,
      // one with "$" or Alt to the public. A player without a guild falls through to the rules for
      // normal mode.
      if (c.io.GuildId() != 0) return c.ModeMsg(guild ? GameModeMsg::PublicChat : GameModeMsg::GuildChat);
      break;
    case 1:
      // Party mode also turns its flag round. "%hello" becomes public, "hello" goes to the party,
      // and without a party both are public.
      return c.ModeMsg(!party && hasParty ? GameModeMsg::PartyChat : GameModeMsg::PublicChat);
    case 3:
      // In a clan the flags have no effect; outside one the line follows the rules for normal
      // mode.
      if (c.io.InClan()) return c.ModeMsg(GameModeMsg::ClanChat);
      break;
    default:
      break;
  }
  // The party is tested first, so it wins when both flags are set. "%hello" without a party and
  // without the guild flag ends as the public line "hello".
  if (party && hasParty) return c.ModeMsg(GameModeMsg::PartyChat);
  c.ModeMsg(guild ? GameModeMsg::GuildChat : GameModeMsg::PublicChat);
}

// The broadcasts: the command id gives the kind.
void Broadcast(SlashCall& c) {
  // Pairs of command id and broadcast kind: 87 sends kind 1, for example.
  static constexpr std::pair<int, int> kKinds[] = {{1, 0}, {87, 1}, {90, 2}, {91, 3}, {100, 4}, {101, 5}};
  for (const auto& [id, kind] : kKinds)
    if (id == c.id) return c.ModeMsg(GameModeMsg::Broadcast, kind);
}

// The first argument as a guild (57) or clan (212) line.
void GuildOrClanLine(SlashCall& c) {
  // Stored first because the mode message carries no text.
  c.io.SetLastChatText(c.args[0]);
  c.ModeMsg(c.id == 57 ? GameModeMsg::GuildChat : GameModeMsg::ClanChat);
}

void GreetFriends(SlashCall& c) {
  std::string line;
  // The first argument only tells whether a greeting was typed. The greeting itself is the last
  // chat text, which SubmitCommandLine has set to the rest of the line, so it may hold several
  // words.
  if (c.args[0].empty()) {
    c.io.GreetFriends(nullptr);
    // Repeats the text that the service uses for null; the two have to stay alike for the line to
    // show what was sent.
    line = "[ To Friends ] : (Hi) *^_^*";
  } else {
    const std::string greeting = c.io.LastChatText();
    c.io.GreetFriends(greeting.c_str());
    // Outside service 0 the player's own line gets the charset tag in front; the text handed to
    // the service goes without it.
    line = "[ To Friends ] : (Hi) " + (c.io.ServiceType() == 0 ? greeting : c.io.CharsetTag() + greeting);
  }
  c.Line(line, kGreeting);
}

// ---------------------------------------------------------------------------
// Whispers.

void WhisperList(SlashCall& c) { c.Send(requests::RequestWhisperBlockList()); }
// The argument 0 blocks and 1 allows, as in the request for a single name below.
void BlockAllWhispers(SlashCall& c) { c.Send(requests::RequestAllWhispers(0)); }

void AllowAllWhispers(SlashCall& c) {
  // The single blocks are dropped as well, since otherwise names on the list would stay there
  // after all whispers are allowed.
  c.io.ClearWhisperBlocks();
  c.Send(requests::RequestAllWhispers(1));
}

// "/ex" (18) and "/in" (19): block or allow one name.
void BlockOrAllowWhisper(SlashCall& c) {
  const std::string& name = c.args[0];
  // The name is remembered before the length test and for "/in" too, so it is the last name given
  // to either command.
  c.mode.slash.lastBlockedName = name;
  // A name of 24 bytes still passes; a longer one changes neither the list nor the server.
  if (name.size() > 24) return;
  if (c.id == 18)
    c.io.AddWhisperBlock(name);
  else
    c.io.RemoveWhisperBlock(name);
  c.Send(requests::RequestWhispersOf(name, c.id == 18 ? 0 : 1));
}

// ---------------------------------------------------------------------------
// Texts: help, places, versions.

void NotAvailable(SlashCall& c) { c.Print(95, kPlain); }

void WhereAmI(SlashCall& c) {
  CPlayer* player = c.Player();
  if (!player) return;
  // A player was found, so the world it came from exists and can be used below without a test.
  const std::string& mapName = c.mode.mapName;
  const CellPos cell = CellSpace(c.mode.World()->attr).WorldToCell(player->pos.x, player->pos.z);
  // Cuts the four characters of the extension: "prontera.rsw" becomes "prontera". A name of four
  // characters or fewer stays whole, which also keeps the subtraction from going below zero.
  const std::string file = mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) : mapName;
  const std::string place =
      c.io.MapDisplayName(mapName) + "(" + file + ") : " + std::to_string(cell.x) + ", " + std::to_string(cell.y);
  c.Refresh();
  c.Line(place, kConfirm);
  // Service 10 gets the place in the main chat only.
  if (c.io.ServiceType() != 10 && c.ui) c.ui->SecondChatLine(place, kConfirm);
}

void Help(SlashCall& c) {
  c.Refresh();
  int count = 0;
  if (c.io.HelpLineCount(count)) {
    // The script counts its lines from 1, so the last index is the count itself. A line that fails
    // or is empty is skipped and the rest still follow.
    for (int i = 1; i <= count; ++i) {
      std::string line;
      if (c.io.HelpLine(i, line) && !line.empty()) c.Line(line, kHelp);
    }
  }
  // Closes the help with one random tip or none. With even draws, 921 and 922 come in 40 percent
  // of the cases, 760 in 60 x 2/5 = 24, 789 in 36 x 2/3 = 24, and nothing in the remaining 12.
  int r = platform::Rand() % 10;
  // The remainder of a negative draw would be negative; it counts as 0 and so shows the first tip.
  if (r < 0) r = 0;
  if (r < 4) {
    c.Print(921, kHelp);
    c.Print(922, kHelp);
  } else if (platform::Rand() % 5 < 2) {
    c.Print(760, kHelp);
  } else if (platform::Rand() % 3 < 2) {
    c.Print(789, kHelp);
  }
}

void CommandHelp(SlashCall& c) {
  // Prints 33 texts: two single ones, 19 from 555 to 573 and 12 from 772 to 783. The loops include
  // both ends, so texts added outside these ranges need a line here.
  c.Print(605, kHelp);
  c.Print(548, kHelp);
  for (int n = 555; n <= 573; ++n) c.Print(n, kHelp);
  for (int n = 772; n <= 783; ++n) c.Print(n, kHelp);
}

void BuildVersion(SlashCall& c) {
  // Both lines are fixed texts. Changing kTraceBuildDate, which names the trace files, does not
  // change them.
  c.Line("build : Sep 22 2023 - 14:02:40", kPlain);
  c.Line("ver : 14.2.3", kPlain);
}

// ---------------------------------------------------------------------------
// Switches with steps beyond the common pattern, volumes and display modes.

void Effects(SlashCall& c) {
  const bool on = c.toggles.Flip(CmdSwitch::kEffects) != 0;
  const std::string& mapName = c.mode.mapName;
  // Weather belongs to these two maps; elsewhere the command changes only the switch. The names
  // are compared with their extension.
  if (mapName == "xmas_fild01.rsw" || mapName == "xmas.rsw") {
    if (on)
      c.io.StartXmasWeather();
    else
      c.io.EndWeather();
  }
  c.Refresh();
  c.Print(on ? 23 : 24);
  // The request speaks of hidden effects, so its value is the reverse of the switch: effects on
  // sends 0.
  c.Send(requests::RequestEffectsHidden(on ? 0 : 1));
  c.Settings();
}

// "/v" (12) and "/bv" (13): the effect or music volume.
void Volume(SlashCall& c) {
  // atoi reads a missing or non-numeric argument as 0. The level goes on to the sound manager as
  // read, with no limit applied here.
  const int level = std::atoi(c.args[0].c_str());
  if (c.id == 12)
    c.io.SetEffectVolume(level);
  else
    c.io.SetMusicVolume(level);
  c.Line(c.mode.MsgText(c.id == 12 ? 25 : 26) + " " + std::to_string(level), kConfirm);
  c.Settings();
}

void GuildEmblem(SlashCall& c) {
  const bool on = c.toggles.Flip(CmdSwitch::kEmblem) != 0;
  c.Line(on ? "Guild Emblem On" : "Guild Emblem Off", kPlain);
}

// 89 cycles the four name-display modes; 92 ("/font") switches 0 and 1.
void NameDisplay(SlashCall& c) {
  int32_t& mode = c.mode.slash.nameDisplayMode;
  // With 89 the mode goes 0, 1, 2, 3 and back to 0. With 92 every mode other than 0 returns to 0,
  // so 3 becomes 0 and the next use gives 1.
  mode = c.id == 89 ? (mode + 1) % 4 : mode == 0 ? 1 : 0;
}

void ChatAutoSave(SlashCall& c) {
  // Without the access the player sees the same message as for an unavailable command, and the
  // switch stays untouched.
  if (!c.io.HasSpecialAccess(7)) return c.Print(95, kPlain);
  const bool on = c.toggles.Flip(CmdSwitch::kChatAutoSave) != 0;
  if (on) {
    // Each start counts its lines from 0 and picks a file name not yet in use, so an earlier log
    // is not continued.
    c.mode.slash.savedLineCount = 0;
    c.toggles.chatAutoSaveFile = ChooseChatAutoSaveFile(c.io.WorkingFolder());
    c.Line("Chatting Auto Save Start..", kPlain);
  } else {
    c.Line("Chatting Auto Save END", kPlain);
  }
}

void Aura(SlashCall& c) {
  c.Refresh();
  // While the aura-off switch is on, this command only says so. It returns before the flip, so the
  // player's own aura setting survives until auras are allowed again.
  if (c.toggles.On(CmdSwitch::kAuraOff)) return c.Print(2996);
  c.Print(c.toggles.Flip(CmdSwitch::kAura) ? 711 : 712);
  // Comes after the flip, so that the looks are applied with the new switch in place.
  c.io.ReapplyAuras();
  c.Settings();
}

void AuraOff(SlashCall& c) {
  // Flips a switch separate from kAura, which keeps its value; switching this one back off returns
  // to the earlier choice.
  const bool on = c.toggles.Flip(CmdSwitch::kAuraOff) != 0;
  c.Refresh();
  c.Print(on ? 2995 : 2994);
  c.io.ReapplyAuras();
  c.Settings();
}

void Lightmap(SlashCall& c) {
  const int32_t on = c.toggles.Flip(CmdSwitch::kLightmap);
  // The byte is the reverse of the switch: lightmap on sets 0, off sets 1.
  c.io.SetAmbientLightmapByte(on ? 0 : 1);
  c.Settings();
}

void LoadingScreen(SlashCall& c) {
  // The switch holds the fixed screen while the texts speak of the random one, so clearing it
  // prints ON and setting it prints OFF.
  if (c.toggles.On(CmdSwitch::kFixedLoading)) {
    c.toggles.Set(CmdSwitch::kFixedLoading, 0);
    c.Line("RANDOM LOADING SCREEN ON", kLoading);
  } else {
    c.toggles.Set(CmdSwitch::kFixedLoading, 1);
    c.Line("RANDOM LOADING SCREEN OFF", kLoading);
  }
}

void CopyName(SlashCall& c) {
  // Other accounts get no answer, and the switch is not flipped.
  if (!c.io.IsAdminAccount()) return;
  c.Line(c.toggles.Flip(CmdSwitch::kCopyName) ? "Copy_Name_On!!" : "Copy_Name_Off!!", kConfirm);
}

// The flip's new value is also what the vending signs are set to.
void ShowShops(SlashCall& c) { c.io.ShowVendingSigns(c.toggles.Flip(CmdSwitch::kShowShop) != 0); }

// Several switches at once, each as its own command.
void SwitchSet(SlashCall& c) {
  // Each id runs as a separate toggle and is flipped, not set, so the switches of a group do not
  // end up alike unless they began alike. With 118 on and 119 off, command 120 leaves 118 off and
  // 119 on. Each one also prints its own message.
  switch (c.id) {
    case 113: return c.RunAgain({111, 106, 107, 139});
    case 120: return c.RunAgain({118, 119});
    case 136: return c.RunAgain({111, 106, 107, 118, 119, 139});
    case 164: return c.RunAgain({111, 106, 107, 139, 163, 133, 165});
    default: return;
  }
}

// ---------------------------------------------------------------------------
// The player's actor.

// "/sit" (21) and "/stand" (22).
void SitOrStand(SlashCall& c) {
  // Speaks to the player's actor directly, with message 30 to sit and 31 to stand. Without a
  // player nothing happens.
  if (CPlayer* player = c.Player()) player->SendMsg(nullptr, c.id == 21 ? 30 : 31, 0, 0, 0, 0);
}

void TurnHead(SlashCall& c) {
  CPlayer* player = c.Player();
  // The state icon 933 blocks the turn altogether, before anything of the player changes.
  if (c.io.HasStateIcon(933) || !player) return;
  // Only the values 1 and 2 are set: 2 becomes 1, and both 0 and 1 become 2, so the head does not
  // return to 0 by this command.
  player->headDir = player->headDir == 2 ? 1 : 2;
  player->angle = std::ceil(player->angle);
  // The body's direction goes along unchanged, since the message takes both directions together.
  c.ModeMsg(GameModeMsg::Turn, DirectionOfRotation(player->angle), player->headDir);
  // Turns are timed only while the player sits. Standing up does not clear the times already
  // recorded.
  if (player->state != actor::kSit) return;
  std::array<uint32_t, 6>& times = c.mode.slash.headTurnTimes;
  // Drops the oldest of the six times and moves the rest down, so index 0 is the oldest and index
  // 5 the newest.
  for (size_t i = 0; i + 1 < times.size(); ++i) times[i] = times[i + 1];
  times[5] = platform::GetTickMs();
  // The subtraction is unsigned and stays right when the tick counter wraps: from 0xFFFFFF00 to
  // 0x700 it gives 0x800, or 2048 ms. Until six turns are recorded times[0] is 0, and the span is
  // then the tick count itself.
  const uint32_t span = times[5] - times[0];
  // Six turns within 1501 to 2999 ms count as a head shake; quicker or slower ones do not.
  if (span >= 1501 && span <= 2999) {
    c.ModeMsg(GameModeMsg::HeadShakeRequest);
    // Clearing the times makes the next request need six new turns; otherwise the very next turn
    // could send another.
    times.fill(0);
  }
}

// 109 turns the body one step one way, 110 the other.
void TurnBody(SlashCall& c) {
  CPlayer* player = c.Player();
  if (!player) return;
  // Takes the body's present direction step, which is then moved by 45 degrees and corrected by
  // the camera's rotation.
  const int d = player->GetDirection(player->angle);
  const float camera = c.mode.View() ? c.mode.View()->rotation : 0.0f;
  float rotation;
  if (c.id == 109) {
    // With direction 0 and the camera at 0 this is 8 x 45 + 45 = 405, which the next line brings
    // to 45.
    rotation = static_cast<float>((8 - d) * 45 + 45) - camera;
    if (rotation >= 360.0f) rotation -= 360.0f;
  } else {
    // With direction 7 and the camera at 30 this is 45 - 45 - 30 = -30, which the next line brings
    // to 330.
    rotation = static_cast<float>((8 - d) * 45 - 45) - camera;
    if (rotation < 0.0f) rotation += 360.0f;
  }
  player->angle = rotation;
  // The head direction is sent as 0, while the player's own headDir field is not changed here.
  c.ModeMsg(GameModeMsg::Turn, DirectionOfRotation(rotation), 0);
}

void TradeByName(SlashCall& c) {
  // A name without a name card does nothing, and the player gets no message.
  if (std::optional<uint32_t> account = c.io.FindNameCard(c.args[0])) c.ModeMsg(GameModeMsg::RequestTrade, static_cast<intptr_t>(*account));
}

// ---------------------------------------------------------------------------
// Windows.

void Vending(SlashCall& c) {
  // The vending windows: the stall's item window and its two set-up windows.
  if (c.mode.HasWindow(WindowId::MerchantItem) || c.mode.HasWindow(WindowId::MerchantShopMake) || c.mode.HasWindow(WindowId::BuyingStoreMake)) {
    // Tested first, so an open vending window leads to a message box and not to a second set-up.
    c.mode.MessageBox(c.mode.MsgText(587));
  } else if (c.mode.HasWindow(WindowId::ChatRoom)) {
    // An open chat room comes next; the window for making a chat room opens only when none of the
    // others is there.
    c.ModeMsg(GameModeMsg::OpenVending);
  } else if (c.ui) {
    c.ui->MakeWindow(WindowId::ChatRoomMake);
  }
}

// Closes the window of the command or opens it when it was not open: the tip
// box (42) and the party board (235).
void ToggleWindow(SlashCall& c) {
  const int window = c.id == 42 ? 315 : 324;
  // DeleteWindow does both the test and the closing: when it answers false there was nothing to
  // close, and the window is made.
  if (c.ui && !c.ui->DeleteWindow(window)) c.ui->MakeWindow(window);
}

void Navigation(SlashCall& c) {
  if (c.ui) c.ui->MakeWindow(WindowId::Navigation);
}

// The cash-shop (216) and roulette (218) buttons.
void ShowButton(SlashCall& c) {
  const int window = c.id == 216 ? 190 : 268;
  // Returns before the flip, so that the switch does not change while there is no button to show
  // or hide.
  if (!c.ui || !c.ui->HasWindow(window)) return;
  const bool on = c.toggles.Flip(c.id == 216 ? CmdSwitch::kCashShop : CmdSwitch::kRoulette) != 0;
  c.ui->ShowWindow(window, on);
}

void HideMileage(SlashCall& c) {
  if (!c.ui || !c.ui->HasWindow(WindowId::Mileage)) return;
  // Sets the switch instead of flipping it, so running the command again leaves the window hidden.
  c.toggles.Set(CmdSwitch::kMileage, 0);
  c.ui->ShowWindow(WindowId::Mileage, false);
}

// The window manager's messages without a text.
void ManagerMessage(SlashCall& c) {
  // Pairs of command id and manager message: 114 sends 17, for example.
  static constexpr std::pair<int, int> kMessages[] = {{51, 6}, {52, 7}, {114, 17}, {115, 18}};
  for (const auto& [id, message] : kMessages)
    if (id == c.id) return c.io.ManagerMsg(message);
}

void WebAddressBar(SlashCall& c) { c.io.ToggleWebAddressBar(); }
void BrowseWeb(SlashCall& c) { c.io.BrowseWeb(c.args[0]); }

// "/navigation" (207) and "/navigation2" (208, with route options).
void StartNavigation(SlashCall& c) {
  // The cell and the route options are read as the navigation manager reads
  // them from its own texts ("x/y", "a/b/c").
  auto [x, y] = CNaviMgr::ParseCell(c.args[1]);
  int option = 0;
  if (c.id == 208) {
    bool a = false, b = false, d = false;
    // The three options are packed into one number: a counts 2, b counts 1 and d counts 4, so a
    // and d together give 6. Options that cannot be read turn the cell into -1, -1, so that the
    // test below reports them like a bad cell.
    if (CNaviMgr::ParseRouteOptions(c.args[2], a, b, d))
      option = 2 * a + b + 4 * d;
    else
      x = y = -1;
  }
  // A coordinate of -1 marks a cell that could not be read; no navigation is started then.
  if (x == -1 || y == -1) return c.io.NavigationFailure(-100, 1);
  // "/navigation" reads no options and always uses 5, which in the packing above is b and d
  // without a.
  c.io.StartNavigation(c.args[0], 0, c.id == 207 ? 5 : option, 1, x, y, 1002);
}

// ---------------------------------------------------------------------------
// Mode messages with arguments of their own.

void Noctrl(SlashCall& c) {
  // Works on a lower-case copy, so "ON" and "On" count too. Only the letters A to Z are changed,
  // and any word other than "on" or "off" sends nothing.
  std::string word = c.args[0];
  for (char& ch : word)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (word == "on") c.ModeMsg(GameModeMsg::NoCtrl, 1);
  if (word == "off") c.ModeMsg(GameModeMsg::NoCtrl, 0);
}

void MapMove(SlashCall& c) {
  // The map name travels as a pointer into the arguments, and coordinates that are missing or not
  // numbers go as 0.
  c.ModeMsg(GameModeMsg::MoveToMap, SlashCall::Text(c.args[0]), std::atoi(c.args[1].c_str()), std::atoi(c.args[2].c_str()));
}

void SkillReset(SlashCall& c) { c.ModeMsg(GameModeMsg::ResetFirstSkillEntry, std::atoi(c.args[0].c_str())); }

void ThreeNumbers(SlashCall& c) {
  c.ModeMsg(GameModeMsg::ChangeMapType, std::atoi(c.args[0].c_str()), std::atoi(c.args[1].c_str()), std::atoi(c.args[2].c_str()));
}

void Hide(SlashCall& c) { c.ModeMsg(GameModeMsg::AdminHide, 0x40); }

// The four ranking lists of message 287: blacksmiths, alchemists, taekwon, player killers.
void RankingList(SlashCall& c) {
  // Pairs of command id and list number: 150 asks for list 2.
  static constexpr std::pair<int, int> kValues[] = {{144, 0}, {145, 1}, {150, 2}, {159, 3}};
  for (const auto& [id, value] : kValues)
    if (id == c.id) return c.ModeMsg(GameModeMsg::RequestRankingList, value);
}

void RaiseLevel(SlashCall& c) {
  // Static because the message carries a pointer to the text, which so remains good after the
  // handler has returned.
  static const std::string kLevel = "LEVEL";
  for (int i = 0; i < 32; ++i) c.ModeMsg(GameModeMsg::GmCommand, SlashCall::Text(kLevel));
}

void RaiseSpAndJob(SlashCall& c) {
  static const std::string kSp = "SPPOINT", kJob = "JOBLEVEL";
  // Sends ten messages in all, the two texts taking turns.
  for (int i = 0; i < 5; ++i) {
    c.ModeMsg(GameModeMsg::GmCommand, SlashCall::Text(kSp));
    c.ModeMsg(GameModeMsg::GmCommand, SlashCall::Text(kJob));
  }
}

// Asks for the opposite of the setting the server last reported. Nothing is changed here, so a
// second use before that setting changes sends the same value again.
void EquipmentOpen(SlashCall& c) { c.ModeMsg(GameModeMsg::SetEquipmentOpen, c.io.EquipOpenSetting() == 0 ? 1 : 0); }

// ---------------------------------------------------------------------------
// Requests sent as packets.

// "/pvpinfo" on a map whose first flag is set.
void PvpInfo(SlashCall& c) {
  CWorld* world = c.mode.World();
  // On any other map the request is dropped without a message.
  if (!world || !world->mapFlags[0]) return;
  c.Send(requests::RequestPvpInfo(c.io.AccountId(), c.io.CharacterId()));
}

// "/accept" (180) and "/refuse" (181): party invitations.
void PartyInvitations(SlashCall& c) { c.Send(requests::RequestPartyInvitations(c.id == 180 ? 0 : 1)); }

void MacroRegister(SlashCall& c) { c.Send(requests::RequestOpenUiWindow(2)); }

void MacroPreview(SlashCall& c) { c.Send(requests::RequestMacroPreview(std::atoi(c.args[0].c_str()))); }

// With no name the report window, else the report of a name under 24 bytes.
void MacroReport(SlashCall& c) {
  // The report window has number 3 in the same request that opens window 2 for MacroRegister.
  if (c.args[0].empty()) return c.Send(requests::RequestOpenUiWindow(3));
  // A name of 24 bytes or more is dropped without a message, one byte stricter than the limit for
  // whispers.
  if (c.args[0].size() >= 24) return;
  c.Send(requests::RequestMacroReport(c.args[0]));
}

// 225 resets the camera on the server; 226 sends a changed value of the view.
void CameraInfo(SlashCall& c) {
  CView* view = c.mode.View();
  // Only 226 starts from the present view and needs one; 225 goes out without it and sends three
  // zeros.
  if (c.id == 226 && !view) return;
  float distance = 0.0f, rotation = 0.0f, latitude = 0.0f;
  if (c.id == 226) {
    // Starts with the present values, so naming one leaves the other two as they are: "rotation"
    // with 90 sends the view's own distance and latitude. The view itself is not changed here.
    distance = view->distance, rotation = view->rotation, latitude = view->latitude;
    const std::string& what = c.args[0];
    const float value = static_cast<float>(std::atof(c.args[1].c_str()));
    // The word need only contain the name, and the first match decides.
    if (what.find("range") != std::string::npos) {
      distance = value;
    } else if (what.find("rotation") != std::string::npos) {
      rotation = value;
    } else if (what.find("latitude") != std::string::npos) {
      latitude = value;
    } else {
      // Without a known word the three arguments are the distance, the rotation and the latitude
      // in that order; what is not a number counts as 0.
      distance = static_cast<float>(std::atof(c.args[0].c_str()));
      rotation = value;
      latitude = static_cast<float>(std::atof(c.args[2].c_str()));
    }
  }
  c.Send(requests::RequestCameraInfo(c.id == 225 ? 1 : 0, distance, rotation, latitude));
}

void ResetCooldowns(SlashCall& c) { c.Send(requests::RequestResetCooldowns()); }

// Like EquipmentOpen, this sends the opposite of the reported setting and leaves the stored one
// alone.
void CallSetting(SlashCall& c) { c.Send(requests::RequestConfig(1, c.io.CallSetting() == 0 ? 1 : 0)); }

void ChangeDress(SlashCall& c) { c.Send(requests::RequestChangeDress()); }

// "/removeon" (252) sends its two numbers, "/removeoff" (253) the empty form.
void RemoveSetting(SlashCall& c) {
  const bool given = c.id == 252;
  // The second number is sent as a byte, so it has to lie between 0 and 255 to go out unchanged.
  c.Send(requests::RequestRemoveSetting(given ? 1 : 0, given ? std::atoi(c.args[0].c_str()) : 0,
                                        given ? static_cast<uint8_t>(std::atoi(c.args[1].c_str())) : 0));
}

// ---------------------------------------------------------------------------
// The commands with handlers of their own.

struct SlashCommand {
  // Several ids may share a handler, which then tells them apart by the id in its SlashCall.
  int id;
  SlashHandler run;
};
constexpr SlashCommand kCommands[] = {
    {0, SendChatLine},       {50, SendChatLine},       {1, Broadcast},          {87, Broadcast},
    {90, Broadcast},         {91, Broadcast},          {100, Broadcast},        {101, Broadcast},
    {57, GuildOrClanLine},   {212, GuildOrClanLine},   {149, GreetFriends},     {15, WhisperList},
    {16, BlockAllWhispers},  {17, AllowAllWhispers},   {18, BlockOrAllowWhisper}, {19, BlockOrAllowWhisper},
    {3, NotAvailable},       {9, WhereAmI},            {14, Help},              {86, CommandHelp},
    {205, BuildVersion},     {8, Effects},             {12, Volume},            {13, Volume},
    {64, GuildEmblem},       {89, NameDisplay},        {92, NameDisplay},       {102, ChatAutoSave},
    {104, Aura},             {105, AuraOff},           {117, Lightmap},         {143, LoadingScreen},
    {179, CopyName},         {248, ShowShops},         {113, SwitchSet},        {120, SwitchSet},
    {136, SwitchSet},        {164, SwitchSet},         {21, SitOrStand},        {22, SitOrStand},
    {108, TurnHead},         {109, TurnBody},          {110, TurnBody},         {25, TradeByName},
    {23, Vending},           {42, ToggleWindow},       {235, ToggleWindow},     {215, Navigation},
    {216, ShowButton},       {218, ShowButton},        {217, HideMileage},      {51, ManagerMessage},
    {52, ManagerMessage},    {114, ManagerMessage},    {115, ManagerMessage},   {203, WebAddressBar},
    {206, BrowseWeb},        {207, StartNavigation},   {208, StartNavigation},  {44, Noctrl},
    {49, MapMove},           {62, SkillReset},         {63, ThreeNumbers},      {88, Hide},
    {144, RankingList},     {145, RankingList},      {150, RankingList},     {159, RankingList},
    {147, RaiseLevel},       {148, RaiseSpAndJob},     {183, EquipmentOpen},    {140, PvpInfo},
    {180, PartyInvitations}, {181, PartyInvitations},  {222, MacroRegister},    {223, MacroPreview},
    {224, MacroReport},      {225, CameraInfo},        {226, CameraInfo},       {228, ResetCooldowns},
    {229, CallSetting},      {237, ChangeDress},       {252, RemoveSetting},    {253, RemoveSetting},
};

// Every claim of a command id by the tables above, in table order.
std::vector<std::pair<int, SlashHandler>> CommandClaims() {
  // Keeps double claims in the list. Commands takes the first claim of an id and SlashCommandIds
  // returns them all, so the order of the tables here decides which one wins.
  std::vector<std::pair<int, SlashHandler>> claims;
  for (const Toggle& t : kToggles) claims.emplace_back(t.id, RunToggle);
  for (const EmotionRange& r : kEmotions)
    for (int id = r.first; id <= r.last; ++id) claims.emplace_back(id, RunEmotion);
  for (const Forward& f : kForwards) claims.emplace_back(f.id, RunForward);
  for (int id : kDoNothing) claims.emplace_back(id, DoNothing);
  for (const SlashCommand& command : kCommands) claims.emplace_back(command.id, command.run);
  return claims;
}

// The command table by id (null: no such command).
using CommandTable = std::array<SlashHandler, kSlashCommandCount>;
const CommandTable& Commands() {
  // Built on the first use and kept for the rest of the run. Ids outside the table are left out,
  // and an entry already filled is not replaced.
  static const CommandTable table = [] {
    CommandTable built{};
    for (const auto& [id, run] : CommandClaims())
      if (id >= 0 && id < kSlashCommandCount && !built[static_cast<size_t>(id)]) built[static_cast<size_t>(id)] = run;
    return built;
  }();
  return table;
}

}  // namespace

std::vector<int> SlashCommandIds() {
  std::vector<int> ids;
  // An id claimed by two tables appears twice, which is how a check can find it.
  for (const auto& claim : CommandClaims()) ids.push_back(claim.first);
  return ids;
}

std::string ChooseChatAutoSaveFile(const std::string& folder) {
  const std::string chat = FolderPath(folder, "Chat");
  // An empty result means that there is no file to write to: the folder could not be made or, at
  // the end, every name was taken.
  if (!platform::IsDirectory(chat) && !platform::MakeDirectory(chat)) return {};
  std::string name = chat + "\\Chat.txt";
  if (!platform::FileExists(name)) return name;
  // Takes the first free name without making the file. The number has at least three digits and
  // grows when needed: "Chat001.txt", "Chat999.txt", "Chat1000.txt", up to 99999.
  for (int i = 1; i < 100000; ++i) {
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "\\Chat%03d.txt", i);
    name = chat + numbered;
    if (!platform::FileExists(name)) return name;
  }
  return {};
}

bool SubmitCommandLine(CMode& mode, SlashCommandServices& services, const std::string& line) {
  // False tells the caller that the line is no command. A line that starts with a slash gives
  // true, even when the command is unknown.
  if (line.empty() || line[0] != '/') return false;
  // Emotion lines end here, before the parser sees them and without a command message.
  if (services.IsEmotionCommand(line)) return true;
  std::string args[3];
  int32_t code = CommandToggles::kUnknownCommand;
  const int32_t offset = services.ParseChatCommand(line.c_str(), &code, args);
  // Leaves the text after the command word as the last chat text for handlers such as
  // GreetFriends. An offset equal to the length gives an empty text; one that is negative or too
  // large leaves the old text in place.
  if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
    services.SetLastChatText(line.substr(static_cast<size_t>(offset)));
  // The message carries a pointer to the local array, so the arguments have to be used before this
  // function returns.
  mode.SendMsg(GameModeMsg::SlashCommand, code, reinterpret_cast<intptr_t>(args), 0, 0);
  return true;
}

void CGameMode::RunSlashCommand(int id, const std::string* argArray) {
  // Stands in for missing arguments, as when SwitchSet sends its commands with 0.
  static const std::string kEmpty[3];
  SlashCommandServices& io = platform::Wired(game_.slash, "the game mode's chat-command services");
  CommandToggles& toggles = io.Toggles() ? *io.Toggles() : slash.ownToggles;
  // On service 4 the user-count request becomes command 3, which prints that it is not available.
  // This has to happen before the handler is looked up.
  if (io.ServiceType() == 4 && id == 6) id = 3;
  // The id is used as an index below, so anything outside the table must stop here. An id without
  // a handler is ignored in the same way.
  if (id < 0 || id >= kSlashCommandCount) return;
  const SlashHandler run = Commands()[static_cast<size_t>(id)];
  if (!run) return;
  SlashCall call{*this, id, argArray ? argArray : kEmpty, io, toggles, game_.ui};
  run(call);
}
