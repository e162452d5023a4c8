#pragma once
// What the skill windows read of the running client: the client state's
// skill lists, points and chosen levels, the skill-tree script's names, and
// the running game mode for drags, use and the tutorial variables.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "client/skills/SkillScript.h"
#include "ui/skills/SkillWindowPorts.h"

class WindowRegistry;
class CClientState;
struct RunRecord;
struct ServicesRecord;

class ClientSkillWindows : public ui::SkillTreeData, public ClientWindowFamilyFacts {
 public:
  ClientSkillWindows(RunRecord& run, ServicesRecord& services) : run_(run), services_(services) {}
  std::vector<state::SkillEntry> TreePage(int page) override;
  std::vector<state::SkillEntry> Extra() override;
  std::vector<state::SkillEntry> CompanionSkills(state::SkillOwner owner) override;
  int32_t SkillPoints() override;
  int32_t CompanionSkillPoints(state::SkillOwner owner) override;
  int32_t CompanionUseLevel(state::SkillOwner owner, int32_t skillId) override;
  void SetCompanionUseLevel(state::SkillOwner owner, int32_t skillId, int32_t level) override;
  int32_t SelectedLevel(int32_t skillId) override;
  void SetSelectedLevel(int32_t skillId, int32_t level) override;
  // The two switches are the client state's saved options
  // ("Simplicity_SkillList", "Show_SkillDescript").
  bool ListLayout() override;
  void SetListLayout(bool on) override;
  bool DescriptionOn() override;
  void SetDescriptionOn(bool on) override;
  ui::SkillTreeFigure PlayerFigure() override;
  std::pair<int32_t, int32_t> ExtraCounters() override;
  void MarkExtraSeen() override;
  int32_t BaseJob() override;
  std::vector<std::string> TabNames(int32_t key) override;
  std::string SkillName(int32_t skillId) override;
  std::optional<std::string> SkillDescription(int32_t skillId, bool hover) override;
  std::string SkillIdName(int32_t skillId) override;
  bool IsLevelUseSkill(int32_t skillId) override;
  int32_t LevelSpAmount(const state::SkillEntry& skill, int32_t level) override;
  int32_t LevelApAmount(const state::SkillEntry& skill, int32_t level) override;
  bool ReplayPlaying() override;
  void BeginDrag(const state::SkillEntry& skill, int32_t level) override;
  void UseSkill(const state::SkillEntry& skill, int32_t level) override;
  int32_t InstantVar(int index) override;
  void SetInstantVar(int index, int32_t value) override;
  void SendPendingRequest() override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  int32_t BaseLevel() override;
  int32_t CardInsertSource() override;

 private:
  SkillScript script_;  // the skill scripts, missing functions reported once
  state::SkillListRecord& Lists();
  RunRecord& run_;
  ServicesRecord& services_;
 public:
  bool IsPercentSpSkill(int32_t skillId) override { return skillId == 2039 || skillId == 2464; }
};

// The skill windows' row in the client's window families.
std::unique_ptr<ClientWindowFamilyFacts> RegisterSkillWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                   WindowRegistry& registry);
