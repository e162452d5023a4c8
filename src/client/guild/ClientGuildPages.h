#pragma once
// What the guild pages, the guild helper windows and the clan window read of
// the running client: the clan record, the guild tips file, the castle
// scripts, the world's siege-map flag, the guild's skills and the running
// game mode's skill drag and use.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/skills/SkillScript.h"
#include "client/windows/ClientWindowFamilies.h"
#include "ui/guild/GuildExtraPorts.h"

class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;
struct ModesRecord;

class ClientGuildPages : public ui::GuildExtraData, public ClientWindowFamilyFacts {
 public:
  ClientGuildPages(RunRecord& run, ServicesRecord& services, WindowsRecord& windows)
      : run_(run), services_(services), windows_(windows) {}
  CClanInfoMgr* Clan() override;
  std::vector<std::vector<std::string>> GuildTips() override;
  std::string CastleName(int32_t castleId) override;
  int32_t CastleMoveCost(int32_t castleId, bool siege) override;
  bool OnSiegeMap() override;
  std::vector<state::SkillEntry> GuildSkills() override;
  std::string SkillName(const state::SkillEntry& skill) override;
  int32_t SkillUseLevel(int32_t skillId) override;
  void BeginDragSkill(const state::SkillEntry& skill, int32_t level) override;
  void UseSkill(const state::SkillEntry& skill, int32_t level) override;
  void ExpelMember(const ui::GuildExpelTarget& target, const std::string& reason) override;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
  WindowsRecord& windows_;
  SkillScript script_;  // the castle and skill scripts, missing functions reported once
  std::optional<std::vector<std::vector<std::string>>> tips_;
};

// A castle's name from the castle script ("get_agit_name"); empty when the
// script does not give one.
std::string ScriptCastleName(SkillScript& script, script::CLuaBridge* bridge, int32_t castleId);

// The guild pages' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterGuildPageWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                       WindowsRecord& windows, ModesRecord& modes,
                                                                       WindowRegistry& registry);
