/*
 * Supplies the guild window with facts from the client state, the name dictionary and the emblem
 * folder. Calls that reach other features go through hooks, which the registration function fills
 * with lambdas that look up the manager or game mode at the time of the call. Picking an emblem
 * runs from listing the folder, through inspecting a file, to handing its path to the web service.
 */
#include "client/guild/ClientGuildWindows.h"

#include <algorithm>
#include <cstdio>

#include "client/ClientObjects.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "resource/GifRes.h"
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
  // Each look-up starts from a fresh copy of headStyle, so a change the first might make to style
  // cannot reach the second. Palette 0 leaves art.palette as it was built.
  int32_t style = headStyle;
  art.action = state_.GetHeadActPath(job, sex, style);
  style = headStyle;
  art.sprite = state_.GetHeadSprPath(job, sex, style);
  if (headPalette != 0) art.palette = state_.GetHeadPalettePath(headStyle, job, sex, headPalette);
  return art;
}

std::optional<std::string> ClientGuildWindowData::KnownName(uint32_t charId) {
  CPlayerNameDictionary* dictionary = h_.names ? h_.names() : nullptr;
  // Character id 0 and a missing dictionary both mean no name, and neither is entered in asked_,
  // so a later call can still send the request.
  if (charId == 0 || !dictionary) return std::nullopt;
  if (dictionary->HasName(charId)) return dictionary->GetName(charId);
  // The first look-up asks the server; later frames only wait for the answer.
  if (asked_.insert(charId).second) dictionary->GetName(charId);
  return std::nullopt;
}

std::string ClientGuildWindowData::EmblemFile(int32_t guildId) {
  return state_.GuildEmblemFile(guildId, h_.replayPlaying && h_.replayPlaying());
}

std::vector<std::string> ClientGuildWindowData::EmblemFolderFiles() {
  std::vector<std::string> names;
  // Names are sorted within each kind, not across the list: b.bmp, a.gif and c.bmp come out as
  // b.bmp, c.bmp, a.gif.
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

// Files above this size are not decoded (an emblem holds far less).
constexpr uint64_t kLargestInspected = 1u << 20;

// Only a plain name of the emblem folder: no separators, no way out of it.
bool IsPlainName(const std::string& name) {
  // The colon is refused along with both slashes because on Windows it can name a drive or a file
  // stream. "a.bmp" passes; "../a.bmp" and "c:a.bmp" do not.
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name != "." && name != "..";
}

}  // namespace

// The result tells how far the check got: opened stays unset for a refused name or failed open,
// size is known once the file opens, and width and height are filled only when the picture
// decodes.
ui::EmblemFileFacts ClientGuildWindowData::InspectEmblemFile(const std::string& name) {
  ui::EmblemFileFacts facts;
  if (!IsPlainName(name)) return facts;
  platform::FileHandle file;
  if (!file.Open(emblemFolder_ + "/" + name, platform::FileHandle::Mode::Read)) return facts;
  facts.opened = true;
  facts.size = int64_t(file.Size());
  // The picture is decoded as the resources load one; a file too large to be
  // an emblem is refused by its size without being read.
  if (file.Size() > kLargestInspected) return facts;
  // At most 1,048,576 bytes are allocated here, as a file of exactly that size still passes the
  // check above. A short read then returns with the size set but no image.
  std::vector<uint8_t> bytes(size_t(file.Size()));
  if (file.ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) return facts;
  CGifRes picture;
  facts.image = picture.LoadFromBuffer(name.c_str(), bytes.data(), bytes.size(), false);
  if (facts.image) facts.width = picture.GetWidth(), facts.height = picture.GetHeight();
  return facts;
}

bool ClientGuildWindowData::RequestEmblemUpload(int32_t guildId, const std::string& name) {
  // The name is tested again here because this call does not depend on InspectEmblemFile having
  // been made first.
  if (!h_.uploadEmblem || !IsPlainName(name)) return false;
  return h_.uploadEmblem(guildId, emblemFolder_ + "/" + name);
}

uint32_t ClientGuildWindowData::Now() { return platform::GetTickMs(); }

int ClientGuildWindowData::ServiceType() { return state_.ClientInfo().languageType; }

std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowsRecord& windows, WindowRegistry& registry) {
  // The lambdas hold references to run and windows, so both records must outlive this object. The
  // managers are tested inside each call because they may be absent at that moment.
  auto data = std::make_unique<ClientGuildWindowData>(
      *services.state_,
      ClientGuildWindowData::Hooks{
          .names = [&windows] { return windows.managers_ ? windows.managers_->NameDictionary() : nullptr; },
          .gameRuns = [&run] { return run.runningGame_() != nullptr; },
          .replayPlaying =
              [&windows] { return windows.windowMgr_ && windows.windowMgr_->Context().replay.IsPlayingBack(); },
          .uploadEmblem = [&run](int32_t guildId,
                                 const std::string& path) { return run.web_.RequestEmblemUpload(guildId, path); }});
  // This handler lives in run.web_, not in the returned object, and does nothing while there is no
  // window manager.
  run.web_.showUploadRefused = [&windows] {
    if (windows.windowMgr_)
      windows.windowMgr_->ShowMessageBox(windows.windowMgr_->MsgText(3586), 0, true, false, 0, "메시지", 280, 120, 0);
  };
  RegisterGuildWindows(registry, data.get());
  return data;
}
