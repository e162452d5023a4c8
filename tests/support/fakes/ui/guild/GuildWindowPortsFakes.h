#pragma once
// The neutral answers of the ports of ui/guild/GuildWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/guild/GuildWindowPorts.h"

namespace ui {

class FakeGuildWindowData : public GuildWindowData {
 public:
  uint32_t PlayerCharId() override { return 0; }
  uint32_t PlayerAccountId() override { return 0; }
  std::string PlayerName() override { return {}; }
  bool IsPartyLeader() override { return false; }
  bool IsInParty(const std::string& name) override { (void)name; return false; }
  std::string JobName(int32_t job, int32_t sex) override { (void)sex; return std::to_string(job); }
  GuildHeadArt HeadArt(int32_t job, int32_t sex, int32_t headStyle, int32_t headPalette) override {
    (void)job; (void)sex; (void)headStyle; (void)headPalette;
    return {};
  }
  std::optional<std::string> KnownName(uint32_t charId) override { (void)charId; return std::nullopt; }
  bool NamesFromDictionary() override { return false; }
  bool OnlineFirst() override { return false; }
  void SetOnlineFirst(bool on) override { (void)on; }
  std::string EmblemFile(int32_t guildId) override { (void)guildId; return {}; }
  int ServiceType() override { return 0; }
  std::vector<std::string> EmblemFolderFiles() override { return {}; }
  EmblemFileFacts InspectEmblemFile(const std::string& name) override { (void)name; return {}; }
  bool RequestEmblemUpload(int32_t guildId, const std::string& name) override {
    (void)guildId; (void)name;
    return false;
  }
  uint32_t Now() override { return 0; }
  GuildExtraData* Extra() override { return nullptr; }
};

}  // namespace ui
