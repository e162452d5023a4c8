#include "client/guild/ClientGuildWindows.h"

#include "client/ClientObjects.h"
#include "platform/Clock.h"
#include "script/PlayerNameDictionary.h"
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
  CPlayerNameDictionary* dictionary = names ? names() : nullptr;
  if (charId == 0 || !dictionary) return std::nullopt;
  if (dictionary->HasName(charId)) return dictionary->GetName(charId);
  // The first look-up asks the server; later frames only wait for the answer.
  if (asked_.insert(charId).second) dictionary->GetName(charId);
  return std::nullopt;
}

std::string ClientGuildWindowData::EmblemFile(int32_t guildId) {
  return state_.GuildEmblemFile(guildId, replayPlaying && replayPlaying());
}

uint32_t ClientGuildWindowData::Now() { return platform::GetTickMs(); }

std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildWindowFamily(ClientObjects& root, WindowRegistry& registry) {
  auto data = std::make_unique<ClientGuildWindowData>(*root.state_);
  data->names = [&root] { return root.managers_ ? root.managers_->NameDictionary() : nullptr; };
  data->gameRuns = [&root] { return root.RunningGameMode() != nullptr; };
  data->replayPlaying = [&root] { return root.windowMgr_ && root.windowMgr_->Context().replay.IsPlayingBack(); };
  RegisterGuildWindows(registry, data.get());
  return data;
}
