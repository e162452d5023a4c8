#pragma once
// The neutral answers of the ports of ui/guild/GuildExtraPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/guild/GuildExtraPorts.h"

namespace ui {

class FakeGuildExtraData : public GuildExtraData {
 public:
  CClanInfoMgr* Clan() override { return nullptr; }
  std::vector<std::vector<std::string>> GuildTips() override { return {}; }
  std::string CastleName(int32_t castleId) override { (void)castleId; return {}; }
  int32_t CastleMoveCost(int32_t castleId, bool siege) override { (void)castleId; (void)siege; return 0; }
  bool OnSiegeMap() override { return false; }
  std::vector<state::SkillEntry> GuildSkills() override { return {}; }
  std::string SkillName(const state::SkillEntry& skill) override { return skill.name; }
  int32_t SkillUseLevel(int32_t skillId) override { (void)skillId; return 0; }
  void BeginDragSkill(const state::SkillEntry& skill, int32_t level) override { (void)skill; (void)level; }
  void UseSkill(const state::SkillEntry& skill, int32_t level) override { (void)skill; (void)level; }
  void ExpelMember(const GuildExpelTarget& target, const std::string& reason) override { (void)target; (void)reason; }
};

}  // namespace ui
