#include "client/guild/ClientGuildWindows.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "client/ClientObjects.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "script/PlayerNameDictionary.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/guild/UIGuildWindows.h"

state::GuildRecord& ClientGuildWindowData::Guild() { return state_.Guild(); }
uint32_t ClientGuildWindowData::PlayerCharId() { return state_.Character().charId; }
uint32_t ClientGuildWindowData::PlayerAccountId() { return state_.Character().accountId; }
std::string ClientGuildWindowData::PlayerName() { return state_.GetCharName(); }
bool ClientGuildWindowData::IsPartyLeader() { return state_.Party().leader; }

bool ClientGuildWindowData::IsInParty(const std::string& name) {
  return state_.FindPartyMemberByName(name).present != 0;
}

std::string ClientGuildWindowData::JobName(int32_t job, int32_t sex) { return state_.GetJobName(job, sex); }

ui::GuildHeadArt ClientGuildWindowData::HeadArt(int32_t job, int32_t sex, int32_t headStyle, int32_t headPalette) {
  ui::GuildHeadArt art;
  int32_t style = headStyle;
  art.action = state_.GetHeadActPath(job, sex, style);
  style = headStyle;
  art.sprite = state_.GetHeadSprPath(job, sex, style);
  if (headPalette != 0) art.palette = state_.GetHeadPalettePath(headStyle, job, sex, headPalette);
  return art;
}

std::optional<std::string> ClientGuildWindowData::KnownName(uint32_t charId) {
  CPlayerNameDictionary* dictionary = h_.names ? h_.names() : nullptr;
  if (charId == 0 || !dictionary) return std::nullopt;
  if (dictionary->HasName(charId)) return dictionary->GetName(charId);
  // The first look-up asks the server; later frames only wait for the answer.
  if (asked_.insert(charId).second) dictionary->GetName(charId);
  return std::nullopt;
}

std::string ClientGuildWindowData::EmblemFile(int32_t guildId) {
  return state_.GuildEmblemFile(guildId, h_.replayPlaying && h_.replayPlaying());
}

bool PictureSize(const std::vector<uint8_t>& head, int* width, int* height) {
  auto u16 = [&](size_t at) { return int(head[at] | head[at + 1] << 8); };
  auto i32 = [&](size_t at) {
    return int32_t(uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 |
                   uint32_t(head[at + 3]) << 24);
  };
  if (head.size() >= 26 && head[0] == 'B' && head[1] == 'M') {
    const int32_t w = i32(18), h = i32(22);
    if (w <= 0 || h == 0 || h == INT32_MIN) return false;
    *width = w, *height = h < 0 ? -h : h;  // a negative height runs top-down
    return true;
  }
  if (head.size() >= 10 && std::memcmp(head.data(), "GIF8", 4) == 0 && (head[4] == '7' || head[4] == '9') &&
      head[5] == 'a') {
    *width = u16(6), *height = u16(8);
    return true;
  }
  return false;
}

std::vector<std::string> ClientGuildWindowData::EmblemFolderFiles() {
  std::vector<std::string> names;
  for (const char* pattern : {"*.bmp", "*.gif"}) {
    std::vector<std::string> kind;
    for (const platform::DirEntry& entry : platform::ListDirectory(emblemFolder_, pattern))
      if (!entry.isDirectory) kind.push_back(entry.name);
    std::sort(kind.begin(), kind.end());
    names.insert(names.end(), kind.begin(), kind.end());
  }
  return names;
}

namespace {

// Only a plain name of the emblem folder: no separators, no way out of it.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

ui::EmblemFileFacts ClientGuildWindowData::InspectEmblemFile(const std::string& name) {
  ui::EmblemFileFacts facts;
  if (!IsPlainName(name)) return facts;
  platform::FileHandle file;
  if (!file.Open(emblemFolder_ + "/" + name, platform::FileHandle::Mode::Read)) return facts;
  facts.opened = true;
  facts.size = int64_t(file.Size());
  std::vector<uint8_t> head(26);
  head.resize(file.ReadAt(0, head.data(), head.size()));
  facts.image = PictureSize(head, &facts.width, &facts.height);
  return facts;
}

bool ClientGuildWindowData::RequestEmblemUpload(int32_t guildId, const std::string& name) {
  if (!h_.uploadEmblem || !IsPlainName(name)) return false;
  return h_.uploadEmblem(guildId, emblemFolder_ + "/" + name);
}

uint32_t ClientGuildWindowData::Now() { return platform::GetTickMs(); }

int ClientGuildWindowData::ServiceType() { return state_.ClientInfo().languageType; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowsRecord& windows, WindowRegistry& registry) {
  auto data = std::make_unique<ClientGuildWindowData>(
      *services.state_,
      ClientGuildWindowData::Hooks{
          .names = [&windows] { return windows.managers_ ? windows.managers_->NameDictionary() : nullptr; },
          .gameRuns = [&run] { return run.runningGame_() != nullptr; },
          .replayPlaying =
              [&windows] { return windows.windowMgr_ && windows.windowMgr_->Context().replay.IsPlayingBack(); },
          .uploadEmblem = [&run](int32_t guildId,
                                 const std::string& path) { return run.web_.RequestEmblemUpload(guildId, path); }});
  run.web_.showUploadRefused = [&windows] {
    if (windows.windowMgr_)
      windows.windowMgr_->ShowMessageBox(windows.windowMgr_->MsgText(3586), 0, true, false, 0, "메시지", 280, 120, 0);
  };
  RegisterGuildWindows(registry, data.get());
  return data;
}
