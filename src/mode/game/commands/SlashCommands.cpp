// The chat commands of the game mode: CGameMode::RunSlashCommand and the chat
// window's road from a typed line to it.
#include "mode/game/commands/SlashCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/router/MapHandlerPorts.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "world/ground/CellSpace.h"
#include "world/actors/Player.h"
#include "world/view/View.h"

namespace {

constexpr uint32_t kConfirm = 0x64FFFF;
constexpr uint32_t kPlain = 0xFFFF;
constexpr uint32_t kHelp = 0xFFFF64;
constexpr uint32_t kGreeting = 0x1EFFFF;
constexpr uint32_t kLoading = 0x6E96FF;
constexpr int kSettingsWindow = 305;
constexpr int kMinimapWindow = 273;
constexpr int kCtrl = 17, kAlt = 18;

// A toggle of the common pattern: flip, refresh the chat window (R), print
// the on or off message, notify the settings window (S).
struct Toggle {
  int id;
  CmdSwitch flag;
  int onMsg, offMsg;
  bool refresh, settings;
};
constexpr Toggle kToggles[] = {
    {7, CmdSwitch::kBgm, 31, 32, true, true},
    {10, CmdSwitch::kFrameSkip, 29, 30, true, false},
    {11, CmdSwitch::kSound, 27, 28, false, true},
    {45, CmdSwitch::kSkillSnap, 273, 274, true, true},
    {46, CmdSwitch::kAttackSnap, 271, 272, true, true},
    {47, CmdSwitch::kItemSnap, 276, 277, true, true},
    {53, CmdSwitch::kMiss, 317, 318, true, false},
    {54, CmdSwitch::kFixedCamera, 319, 320, true, false},
    {60, CmdSwitch::kFog, 0, 0, false, true},
    {103, CmdSwitch::kNoShift, 701, 702, true, true},
    {106, CmdSwitch::kShowName, 722, 723, true, false},
    {107, CmdSwitch::kNoCtrl, 717, 718, true, true},
    {111, CmdSwitch::kSkillFail, 730, 731, true, false},
    {112, CmdSwitch::kNoTalkMsg, 734, 733, true, false},
    {118, CmdSwitch::kQuickSpell, 765, 766, true, false},
    {119, CmdSwitch::kQuickSpell2, 768, 769, true, false},
    {133, CmdSwitch::kBattleMode, 785, 786, true, false},
    {134, CmdSwitch::kNoTrade, 805, 806, true, false},
    {139, CmdSwitch::kWindowSnap, 850, 851, true, false},
    {146, CmdSwitch::kNoTalkMsg2, 909, 908, true, false},
    {151, CmdSwitch::kAutoMsg, 0, 943, true, false},
    {160, CmdSwitch::kTraceAi, 956, 957, true, false},
    {162, CmdSwitch::kHoAi, 1023, 1024, true, false},
    {163, CmdSwitch::kLogInOut, 1044, 1045, true, false},
    {165, CmdSwitch::kShopping, 1108, 1109, true, false},
    {172, CmdSwitch::kMerAi, 1273, 1274, true, false},
    {184, CmdSwitch::kBattleChat, 1365, 1366, true, false},
    {193, CmdSwitch::kTingOnly, 1498, 1499, false, false},
    {199, CmdSwitch::kStateInfo, 1702, 1703, false, false},
    {211, CmdSwitch::kMonsterHp, 2180, 2181, true, false},
    {219, CmdSwitch::kQuake, 2805, 2806, false, false},
    {221, CmdSwitch::kMinimap, 2862, 2863, true, false},
    {227, CmdSwitch::kMinEffect, 687, 688, false, false},
    {238, CmdSwitch::kMable, 3451, 3452, false, false},
    {239, CmdSwitch::kZoom, 3511, 3512, false, false},
    {241, CmdSwitch::kFrame, 3527, 3528, true, false},
};

const Toggle* FindToggle(int id) {
  for (const Toggle& t : kToggles)
    if (t.id == id) return &t;
  return nullptr;
}

// Emotion commands: id -> emotion number (158 rolls a die).
int EmotionOf(int id) {
  if (id >= 29 && id <= 41) return id - 29;
  if (id >= 66 && id <= 78) return id - 51;
  if (id == 79) return 14;
  if (id >= 80 && id <= 85) return id - 52;
  if (id >= 121 && id <= 132) return id - 85;
  if (id >= 152 && id <= 158) return id - 100;  // 158 rolls 58..63
  if (id == 169) return 65;
  if (id >= 173 && id <= 178) return id - 105;
  if (id >= 185 && id <= 191) return id - 111;
  return -1;
}

// Mode messages of commands that only pass their first argument on (or none).
struct Forward {
  int id;
  int message;
  bool withArg;
};
constexpr Forward kForwards[] = {
    {4, 14, false},   {5, 15, false},   {6, 32, false},   {24, 48, false},  {26, 58, true},
    {27, 61, false},  {28, 62, true},   {43, 75, false},  {48, 91, true},   {55, 112, true},
    {56, 106, true},  {61, 142, false}, {93, 155, true},  {94, 156, true},  {95, 157, true},
    {96, 158, true},  {99, 161, true},  {141, 177, true}, {142, 178, true}, {161, 189, false},
    {182, 59, true},  {194, 261, true}, {198, 269, true}, {209, 286, true}, {249, 317, true},
    {250, 318, false},
};

// Ids that reach the command and do nothing in it.
bool DoesNothing(int id) {
  switch (id) {
    case 2: case 20: case 58: case 59: case 65: case 116: case 135: case 171: case 214: case 220:
      return true;
    default:
      return false;
  }
}

std::vector<uint8_t> IdOnly(uint16_t id) {
  std::vector<uint8_t> bytes;
  platform::ByteWriter(bytes).U16(id);
  return bytes;
}

std::vector<uint8_t> IdAndByte(uint16_t id, uint8_t value) {
  std::vector<uint8_t> bytes;
  platform::ByteWriter out(bytes);
  out.U16(id);
  out.U8(value);
  return bytes;
}

// A text field of n bytes: the text cut to fit, padded with 0 bytes.
void TextField(platform::ByteWriter& out, const std::string& text, size_t n) {
  for (size_t i = 0; i < n; ++i) out.U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

// "x/y" with both parts present and each 0..500, else -1 and -1.
void ReadCellPair(const std::string& text, int& x, int& y) {
  x = y = -1;
  int a = 0, b = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d%c", &a, &b, &tail) != 2) return;
  if (a < 0 || a > 500 || b < 0 || b > 500) return;
  x = a, y = b;
}

// "a/b/c" with each part 0 or 1; false otherwise.
bool ReadRouteOptions(const std::string& text, int& a, int& b, int& c) {
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &a, &b, &c, &tail) != 3) return false;
  auto bit = [](int v) { return v == 0 || v == 1; };
  return bit(a) && bit(b) && bit(c);
}

int DirectionOfRotation(float rotation) {
  int d = (static_cast<int>(rotation) + 180) / 45 % 8;
  return d < 0 ? d + 8 : d;
}

std::string FolderPath(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

}  // namespace

std::string ChooseChatAutoSaveFile(const std::string& folder) {
  const std::string chat = FolderPath(folder, "Chat");
  if (!platform::IsDirectory(chat) && !platform::MakeDirectory(chat)) return {};
  std::string name = chat + "\\Chat.txt";
  if (!platform::FileExists(name)) return name;
  for (int i = 1; i < 100000; ++i) {
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "\\Chat%03d.txt", i);
    name = chat + numbered;
    if (!platform::FileExists(name)) return name;
  }
  return {};
}

bool SubmitCommandLine(CMode& mode, SlashCommandServices& services, const std::string& line) {
  if (line.empty() || line[0] != '/') return false;
  if (services.IsEmotionCommand(line)) return true;
  std::string args[3];
  int32_t code = CommandToggles::kUnknownCommand;
  const int32_t offset = services.ParseChatCommand(line.c_str(), &code, args);
  if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
    services.SetLastChatText(line.substr(static_cast<size_t>(offset)));
  mode.SendMsg(42, code, reinterpret_cast<intptr_t>(args), 0, 0);
  return true;
}

// ---------------------------------------------------------------------------

void CGameMode::RunSlashCommand(int id, const std::string* argArray) {
  static const std::string kEmpty[3];
  const std::string* args = argArray ? argArray : kEmpty;
  SlashCommandServices& io = game_.slash ? *game_.slash : slash.noServices;
  CommandToggles& toggles = io.Toggles() ? *io.Toggles() : slash.ownToggles;
  MapWindows* ui = game_.ui;

  auto refresh = [&] {
    if (ui) ui->Chat(3);
  };
  auto print = [&](int msg, uint32_t colour = kConfirm) { ChatLine(MsgText(msg), colour); };
  auto settings = [&] {
    if (ui && ui->HasWindow(kSettingsWindow)) ui->WindowMsg(kSettingsWindow, 23);
  };
  auto modeMsg = [&](int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { SendMsg(message, a, b, c, 0); };
  auto text = [](const std::string& s) { return reinterpret_cast<intptr_t>(s.c_str()); };
  auto runAgain = [&](std::initializer_list<int> ids) {
    for (int next : ids) {
      if (CMode* current = Context().runner.currentMode)
        current->SendMsg(42, next, 0, 0, 0);
      else
        SendMsg(42, next, 0, 0, 0);
    }
  };

  if (io.ServiceType() == 4 && id == 6) id = 3;
  if (id < 0 || id > 253) return;

  if (const Toggle* t = FindToggle(id)) {
    if (id == 199 && toggles.On(CmdSwitch::kStateInfo)) io.HideStateIconBalloon();
    const bool on = toggles.Flip(t->flag) != 0;
    switch (id) {
      case 7:
        if (on)
          io.PlayRememberedMusic();
        else
          io.StopMusic();
        break;
      case 11:
        if (on) toggles.Set(CmdSwitch::kTingOnly, 0);
        break;
      case 54:
        if (view_) view_->fixedCamera = on;
        break;
      case 60:
        // The map's fog row, through the game mode's own fog set-up.
        SetupFog(on ? 1 : 0);
        ChatLine(on ? "Fog On" : "Fog Off", kConfirm);
        settings();
        return;
      case 106: {
        const int service = io.ServiceType();
        if (service == 0 || service == 6 || service == 10 || service == 12) io.SetNameFontFlags(toggles.Get(t->flag));
        break;
      }
      case 133:
        if (!on && !io.ChatInputActive()) io.ToggleChatInput();
        break;
      case 160:
        if (on) {
          platform::FileHandle trace;
          trace.Open(FolderPath(io.WorkingFolder(), "TraceAI.txt"), platform::FileHandle::Mode::CreateTruncate);
        }
        break;
      case 221:
        if (ui && ui->HasWindow(kMinimapWindow)) ui->WindowMsg(kMinimapWindow, 6, 497);
        break;
      case 227:
        toggles.minEffectMirror = toggles.Get(t->flag);
        break;
      case 239:
        camera_.outdoorMaxDistance = on ? 480.0f : 400.0f;
        break;
      default:
        break;
    }
    if (t->refresh) refresh();
    if (id == 151 && on) {
      if (ui) ui->MakeWindow(116);
    } else {
      print(on ? t->onMsg : t->offMsg);
    }
    if (t->settings) settings();
    return;
  }

  const int emotion = EmotionOf(id);
  if (emotion >= 0) {
    modeMsg(31, id == 158 ? 58 + platform::Rand() % 6 : emotion);
    return;
  }
  for (const Forward& f : kForwards) {
    if (f.id != id) continue;
    modeMsg(f.message, f.withArg ? text(args[0]) : 0);
    return;
  }
  if (DoesNothing(id)) return;

  switch (id) {
    case 0:
    case 50: {
      std::string line = io.LastChatText();
      bool party = false, guild = false;
      if (!line.empty() && (line[0] == '%' || line[0] == '$')) {
        if (line.size() == 1) return;
        (line[0] == '%' ? party : guild) = true;
        io.SetLastChatText(line.substr(1));
      }
      if (io.KeyDown(kCtrl)) party = true;
      if (io.KeyDown(kAlt)) guild = true;
      if (id == 50) return modeMsg(6);
      if (toggles.On(CmdSwitch::kBattleChat)) return modeMsg(254);
      const bool hasParty = io.PartyMemberCount() > 0;
      switch (io.ChatSendMode()) {
        case 2:
          if (io.GuildId() != 0) return modeMsg(guild ? 6 : 129);
          break;
        case 1:
          return modeMsg(!party && hasParty ? 66 : 6);
        case 3:
          if (io.InClan()) return modeMsg(289);
          break;
        default:
          break;
      }
      if (party && hasParty) return modeMsg(66);
      return modeMsg(guild ? 129 : 6);
    }
    case 1: return modeMsg(7, 0);
    case 87: return modeMsg(7, 1);
    case 90: return modeMsg(7, 2);
    case 91: return modeMsg(7, 3);
    case 100: return modeMsg(7, 4);
    case 101: return modeMsg(7, 5);
    case 3: return print(95, kPlain);
    case 8: {
      const bool on = toggles.Flip(CmdSwitch::kEffects) != 0;
      if (mapName == "xmas_fild01.rsw" || mapName == "xmas.rsw") {
        if (on)
          io.StartXmasWeather();
        else
          io.EndWeather();
      }
      refresh();
      print(on ? 23 : 24);
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x021D);
      out.U32(on ? 0 : 1);
      SendPacket(bytes);
      settings();
      return;
    }
    case 9: {
      if (!world_ || !world_->player) return;
      const CellPos cell = CellSpace(world_->attr).WorldToCell(world_->player->pos.x, world_->player->pos.z);
      const std::string file = mapName.size() > 4 ? mapName.substr(0, mapName.size() - 4) : mapName;
      const std::string place = io.MapDisplayName(mapName) + "(" + file + ") : " + std::to_string(cell.x) + ", " +
                                std::to_string(cell.y);
      refresh();
      ChatLine(place, kConfirm);
      if (io.ServiceType() != 10 && ui) ui->Chat(19, place, kConfirm);
      return;
    }
    case 12: {
      const int level = std::atoi(args[0].c_str());
      io.SetEffectVolume(level);
      ChatLine(MsgText(25) + " " + std::to_string(level), kConfirm);
      settings();
      return;
    }
    case 13: {
      const int level = std::atoi(args[0].c_str());
      io.SetMusicVolume(level);
      ChatLine(MsgText(26) + " " + std::to_string(level), kConfirm);
      settings();
      return;
    }
    case 14: {
      refresh();
      int count = 0;
      if (io.HelpLineCount(count)) {
        for (int i = 1; i <= count; ++i) {
          std::string line;
          if (io.HelpLine(i, line) && !line.empty()) ChatLine(line, kHelp);
        }
      }
      int r = platform::Rand() % 10;
      if (r < 0) r = 0;
      if (r < 4) {
        print(921, kHelp);
        print(922, kHelp);
      } else if (platform::Rand() % 5 < 2) {
        print(760, kHelp);
      } else if (platform::Rand() % 3 < 2) {
        print(789, kHelp);
      }
      return;
    }
    case 15: SendPacket(IdOnly(0x00D3)); return;
    case 16: SendPacket(IdAndByte(0x00D0, 0)); return;
    case 17:
      io.ClearWhisperBlocks();
      SendPacket(IdAndByte(0x00D0, 1));
      return;
    case 18:
    case 19: {
      slash.lastBlockedName = args[0];
      if (args[0].size() > 24) return;
      if (id == 18)
        io.AddWhisperBlock(args[0]);
      else
        io.RemoveWhisperBlock(args[0]);
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x00CF);
      TextField(out, args[0], 24);
      out.U8(id == 18 ? 0 : 1);
      SendPacket(bytes);
      return;
    }
    case 21:
    case 22:
      if (world_ && world_->player) world_->player->SendMsg(nullptr, id == 21 ? 30 : 31, 0, 0, 0, 0);
      return;
    case 23:
      // The vending windows: the stall's item window and its two set-up windows.
      if (HasWindow(40) || HasWindow(41) || HasWindow(174)) {
        MessageBox(MsgText(587));
      } else if (HasWindow(28)) {
        modeMsg(82);
      } else if (ui) {
        ui->MakeWindow(27);
      }
      return;
    case 25:
      if (std::optional<uint32_t> account = io.FindNameCard(args[0])) modeMsg(49, static_cast<intptr_t>(*account));
      return;
    case 42:
      if (ui && !ui->DeleteWindow(315)) ui->MakeWindow(315);
      return;
    case 44: {
      std::string word = args[0];
      for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (word == "on") modeMsg(85, 1);
      if (word == "off") modeMsg(85, 0);
      return;
    }
    case 49:
      modeMsg(92, text(args[0]), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
      return;
    case 51: io.ManagerMsg(6); return;
    case 52: io.ManagerMsg(7); return;
    case 57:
    case 212:
      io.SetLastChatText(args[0]);
      modeMsg(id == 57 ? 129 : 289);
      return;
    case 62: modeMsg(326, std::atoi(args[0].c_str())); return;
    case 63:
      modeMsg(143, std::atoi(args[0].c_str()), std::atoi(args[1].c_str()), std::atoi(args[2].c_str()));
      return;
    case 64: {
      const bool on = toggles.Flip(CmdSwitch::kEmblem) != 0;
      ChatLine(on ? "Guild Emblem On" : "Guild Emblem Off", kPlain);
      return;
    }
    case 86: {
      print(605, kHelp);
      print(548, kHelp);
      for (int n = 555; n <= 573; ++n) print(n, kHelp);
      for (int n = 772; n <= 783; ++n) print(n, kHelp);
      return;
    }
    case 88: modeMsg(144, 0x40); return;
    case 89: slash.nameDisplayMode = (slash.nameDisplayMode + 1) % 4; return;
    case 92: slash.nameDisplayMode = slash.nameDisplayMode == 0 ? 1 : 0; return;
    case 102: {
      if (!io.HasSpecialAccess(7)) return print(95, kPlain);
      const bool on = toggles.Flip(CmdSwitch::kChatAutoSave) != 0;
      if (on) {
        slash.savedLineCount = 0;
        toggles.chatAutoSaveFile = ChooseChatAutoSaveFile(io.WorkingFolder());
        ChatLine("Chatting Auto Save Start..", kPlain);
      } else {
        ChatLine("Chatting Auto Save END", kPlain);
      }
      return;
    }
    case 104:
      refresh();
      if (toggles.On(CmdSwitch::kAuraOff)) return print(2996);
      print(toggles.Flip(CmdSwitch::kAura) ? 711 : 712);
      io.ReapplyAuras();
      settings();
      return;
    case 105: {
      const bool on = toggles.Flip(CmdSwitch::kAuraOff) != 0;
      refresh();
      print(on ? 2995 : 2994);
      io.ReapplyAuras();
      settings();
      return;
    }
    case 108: {
      if (io.HasStateIcon(933) || !world_ || !world_->player) return;
      CPlayer* player = world_->player;
      player->headDir = player->headDir == 2 ? 1 : 2;
      player->angle = std::ceil(player->angle);
      modeMsg(139, DirectionOfRotation(player->angle), player->headDir);
      if (player->state != 6) return;
      std::array<uint32_t, 6>& times = slash.headTurnTimes;
      for (size_t i = 0; i + 1 < times.size(); ++i) times[i] = times[i + 1];
      times[5] = platform::GetTickMs();
      const uint32_t span = times[5] - times[0];
      if (span >= 1501 && span <= 2999) {
        modeMsg(169);
        times.fill(0);
      }
      return;
    }
    case 109:
    case 110: {
      if (!world_ || !world_->player) return;
      CPlayer* player = world_->player;
      const int d = player->GetDirection(player->angle);
      const float camera = view_ ? view_->rotation : 0.0f;
      float rotation;
      if (id == 109) {
        rotation = static_cast<float>((8 - d) * 45 + 45) - camera;
        if (rotation >= 360.0f) rotation -= 360.0f;
      } else {
        rotation = static_cast<float>((8 - d) * 45 - 45) - camera;
        if (rotation < 0.0f) rotation += 360.0f;
      }
      player->angle = rotation;
      modeMsg(139, DirectionOfRotation(rotation), 0);
      return;
    }
    case 113: runAgain({111, 106, 107, 139}); return;
    case 114: io.ManagerMsg(17); return;
    case 115: io.ManagerMsg(18); return;
    case 117: {
      const int32_t on = toggles.Flip(CmdSwitch::kLightmap);
      io.SetAmbientLightmapByte(on ? 0 : 1);
      settings();
      return;
    }
    case 120: runAgain({118, 119}); return;
    case 136: runAgain({111, 106, 107, 118, 119, 139}); return;
    case 140:
      if (world_ && world_->mapFlags[0]) {
        std::vector<uint8_t> bytes;
        platform::ByteWriter out(bytes);
        out.U16(0x020F);
        out.U32(io.AccountId());
        out.U32(io.CharacterId());
        SendPacket(bytes);
      }
      return;
    case 143:
      if (toggles.On(CmdSwitch::kFixedLoading)) {
        toggles.Set(CmdSwitch::kFixedLoading, 0);
        ChatLine("RANDOM LOADING SCREEN ON", kLoading);
      } else {
        toggles.Set(CmdSwitch::kFixedLoading, 1);
        ChatLine("RANDOM LOADING SCREEN OFF", kLoading);
      }
      return;
    case 144: modeMsg(287, 0); return;
    case 145: modeMsg(287, 1); return;
    case 150: modeMsg(287, 2); return;
    case 159: modeMsg(287, 3); return;
    case 147: {
      static const std::string kLevel = "LEVEL";
      for (int i = 0; i < 32; ++i) modeMsg(91, text(kLevel));
      return;
    }
    case 148: {
      static const std::string kSp = "SPPOINT", kJob = "JOBLEVEL";
      for (int i = 0; i < 5; ++i) {
        modeMsg(91, text(kSp));
        modeMsg(91, text(kJob));
      }
      return;
    }
    case 149: {
      std::string line;
      if (args[0].empty()) {
        io.GreetFriends(nullptr);
        line = "[ To Friends ] : (Hi) *^_^*";
      } else {
        const std::string greeting = io.LastChatText();
        io.GreetFriends(greeting.c_str());
        line = "[ To Friends ] : (Hi) " + (io.ServiceType() == 0 ? greeting : io.CharsetTag() + greeting);
      }
      ChatLine(line, kGreeting);
      return;
    }
    case 164: runAgain({111, 106, 107, 139, 163, 133, 165}); return;
    case 179: {
      if (!io.IsAdminAccount()) return;
      ChatLine(toggles.Flip(CmdSwitch::kCopyName) ? "Copy_Name_On!!" : "Copy_Name_Off!!", kConfirm);
      return;
    }
    case 180: SendPacket(IdAndByte(0x02C8, 0)); return;
    case 181: SendPacket(IdAndByte(0x02C8, 1)); return;
    case 183: modeMsg(253, io.EquipOpenSetting() == 0 ? 1 : 0); return;
    case 203: io.ToggleWebAddressBar(); return;
    case 205:
      ChatLine("build : Sep 22 2023 - 14:02:40", kPlain);
      ChatLine("ver : 14.2.3", kPlain);
      return;
    case 206: io.BrowseWeb(args[0]); return;
    case 207:
    case 208: {
      int x = -1, y = -1;
      ReadCellPair(args[1], x, y);
      int option = 0;
      if (id == 208) {
        int a = 0, b = 0, c = 0;
        if (ReadRouteOptions(args[2], a, b, c))
          option = 2 * a + b + 4 * c;
        else
          x = y = -1;
      }
      if (x == -1 || y == -1) return io.NavigationFailure(-100, 1);
      if (id == 207)
        io.StartNavigation(args[0], 0, 5, 1, x, y, 1002);
      else
        io.StartNavigation(args[0], 0, option, 1, x, y, 1002);
      return;
    }
    case 215:
      if (ui) ui->MakeWindow(203);
      return;
    case 216:
    case 218: {
      const int window = id == 216 ? 190 : 268;
      if (!ui || !ui->HasWindow(window)) return;
      const bool on = toggles.Flip(id == 216 ? CmdSwitch::kCashShop : CmdSwitch::kRoulette) != 0;
      ui->ShowWindow(window, on);
      return;
    }
    case 217:
      if (!ui || !ui->HasWindow(267)) return;
      toggles.Set(CmdSwitch::kMileage, 0);
      ui->ShowWindow(267, false);
      return;
    case 222: SendPacket(IdAndByte(0x0A68, 2)); return;
    case 223: {
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x0A69);
      out.I32(std::atoi(args[0].c_str()));
      SendPacket(bytes);
      return;
    }
    case 224: {
      if (args[0].empty()) return static_cast<void>(SendPacket(IdAndByte(0x0A68, 3)));
      if (args[0].size() >= 24) return;
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x0A5E);
      TextField(out, args[0], 24);
      SendPacket(bytes);
      return;
    }
    case 225:
    case 226: {
      if (id == 226 && !view_) return;
      float distance = 0.0f, rotation = 0.0f, latitude = 0.0f;
      if (id == 226) {
        distance = view_->distance, rotation = view_->rotation, latitude = view_->latitude;
        const std::string& what = args[0];
        const float value = static_cast<float>(std::atof(args[1].c_str()));
        if (what.find("range") != std::string::npos) {
          distance = value;
        } else if (what.find("rotation") != std::string::npos) {
          rotation = value;
        } else if (what.find("latitude") != std::string::npos) {
          latitude = value;
        } else {
          distance = static_cast<float>(std::atof(args[0].c_str()));
          rotation = value;
          latitude = static_cast<float>(std::atof(args[2].c_str()));
        }
      }
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x0A77);
      out.U8(id == 225 ? 1 : 0);
      out.F32(distance);
      out.F32(rotation);
      out.F32(latitude);
      SendPacket(bytes);
      return;
    }
    case 228: SendPacket(IdOnly(0x0A88)); return;
    case 229: {
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x02D8);
      out.I32(1);
      out.I32(io.CallSetting() == 0 ? 1 : 0);
      SendPacket(bytes);
      return;
    }
    case 235:
      if (ui && !ui->DeleteWindow(324)) ui->MakeWindow(324);
      return;
    case 237: SendPacket(IdOnly(0x0AE8)); return;
    case 248: {
      const bool on = toggles.Flip(CmdSwitch::kShowShop) != 0;
      io.ShowVendingSigns(on);
      return;
    }
    case 252:
    case 253: {
      std::vector<uint8_t> bytes;
      platform::ByteWriter out(bytes);
      out.U16(0x0A5F);
      out.U8(id == 252 ? 1 : 0);
      out.I32(id == 252 ? std::atoi(args[0].c_str()) : 0);
      out.U8(id == 252 ? static_cast<uint8_t>(std::atoi(args[1].c_str())) : 0);
      SendPacket(bytes);
      return;
    }
    default:
      return;
  }
}
