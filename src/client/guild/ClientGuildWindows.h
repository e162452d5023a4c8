#pragma once
// What the guild window reads of the running client: the client state's
// guild record and player, the party, job names and head art, the player-name
// dictionary, the emblem cache and the tick clock.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/guild/GuildWindowPorts.h"

class CClientState;
class CPlayerNameDictionary;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientGuildWindowData : public ui::GuildWindowData, public ClientWindowFamilyFacts {
 public:
  // What the windows' data asks of the other features (each unset: none, no).
  struct Hooks {
    std::function<CPlayerNameDictionary*()> names;
    std::function<bool()> gameRuns;
    std::function<bool()> replayPlaying;
    std::function<bool(int32_t guildId, const std::string& path)> uploadEmblem;
  };
  ClientGuildWindowData(CClientState& state, Hooks hooks, std::string emblemFolder = "emblem")
      : h_(std::move(hooks)), state_(state), emblemFolder_(std::move(emblemFolder)) {}
  state::GuildRecord& Guild() override;
  uint32_t PlayerCharId() override;
  uint32_t PlayerAccountId() override;
  std::string PlayerName() override;
  bool IsPartyLeader() override;
  bool IsInParty(const std::string& name) override;
  std::string JobName(int32_t job, int32_t sex) override;
  ui::GuildHeadArt HeadArt(int32_t job, int32_t sex, int32_t headStyle, int32_t headPalette) override;
  std::optional<std::string> KnownName(uint32_t charId) override;
  bool NamesFromDictionary() override { return h_.gameRuns && h_.gameRuns(); }
  bool OnlineFirst() override { return onlineFirst_; }
  void SetOnlineFirst(bool on) override { onlineFirst_ = on; }
  std::string EmblemFile(int32_t guildId) override;
  std::vector<std::string> EmblemFolderFiles() override;
  ui::EmblemFileFacts InspectEmblemFile(const std::string& name) override;
  // Posts a file of the emblem folder to the web service (false while one
  // waits for its answer, or for a name that is not a plain file name).
  bool RequestEmblemUpload(int32_t guildId, const std::string& name) override;
  uint32_t Now() override;
  ui::GuildExtraData* Extra() override { return extra; }

  ui::GuildExtraData* extra = nullptr;  // the guild pages' facts, set by their family row

 private:
  const Hooks h_;
  CClientState& state_;
  std::string emblemFolder_;  // the emblem folder beside the program
  std::set<uint32_t> asked_;
  bool onlineFirst_ = false;  // kept for the run
 public:
  // The client-info file's language type.
  int ServiceType() override;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowsRecord& windows, WindowRegistry& registry);
