/*
 * Feeds skill window tests an empty skill tree: no entries, no points, no chosen levels. Two view
 * switches, the list layout and the description, are remembered in fields, so what a test or
 * window sets is what it reads back. The other setters discard their values, and their getters
 * keep answering 0. Names and costs are derived from the arguments, which lets a test tell skills
 * apart without any tables.
 */
#pragma once
// The neutral answers of the ports of ui/skills/SkillWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/skills/SkillWindowPorts.h"

namespace ui {

class FakeSkillTreeData : public SkillTreeData {
 public:
  std::vector<state::SkillEntry> TreePage(int page) override { (void)page; return {}; }
  std::vector<state::SkillEntry> Extra() override { return {}; }
  std::vector<state::SkillEntry> CompanionSkills(state::SkillOwner owner) override { (void)owner; return {}; }
  int32_t SkillPoints() override { return 0; }
  int32_t CompanionSkillPoints(state::SkillOwner owner) override { (void)owner; return 0; }
  int32_t CompanionUseLevel(state::SkillOwner owner, int32_t skillId) override {
    (void)owner; (void)skillId;
    return 0;
  }
  void SetCompanionUseLevel(state::SkillOwner owner, int32_t skillId, int32_t level) override {
    (void)owner; (void)skillId; (void)level;
  }
  // Stays 0 even after SetSelectedLevel with 5, so a test that steps through levels must override
  // both methods.
  int32_t SelectedLevel(int32_t skillId) override { (void)skillId; return 0; }
  void SetSelectedLevel(int32_t skillId, int32_t level) override { (void)skillId; (void)level; }
  bool ListLayout() override { return listLayout_; }
  void SetListLayout(bool on) override { listLayout_ = on; }
  bool DescriptionOn() override { return description_; }
  void SetDescriptionOn(bool on) override { description_ = on; }
  std::pair<int32_t, int32_t> ExtraCounters() override { return {0, 0}; }
  void MarkExtraSeen() override {}
  int32_t BaseJob() override { return 0; }
  std::vector<std::string> TabNames(int32_t key) override { (void)key; return {}; }
  std::string SkillName(int32_t skillId) override { return "#" + std::to_string(skillId); }
  // An empty optional means that there is no description at all, which a caller can tell apart
  // from a description with empty text.
  std::optional<std::string> SkillDescription(int32_t skillId, bool hover) override {
    (void)skillId; (void)hover;
    return std::nullopt;
  }
  std::string SkillIdName(int32_t skillId) override { (void)skillId; return {}; }
  bool IsLevelUseSkill(int32_t skillId) override { (void)skillId; return false; }
  // Not a constant answer like its neighbours: 2039 and 2464 give true and any other id gives
  // false, so a test can reach both branches by its choice of id.
  bool IsPercentSpSkill(int32_t skillId) override { return skillId == 2039 || skillId == 2464; }
  // The level is ignored and the entry's own cost is used: with spCost 12, levels 1 and 10 both
  // give 12. LevelApAmount does the same with apCost.
  int32_t LevelSpAmount(const state::SkillEntry& skill, int32_t level) override { (void)level; return skill.spCost; }
  int32_t LevelApAmount(const state::SkillEntry& skill, int32_t level) override { (void)level; return skill.apCost; }
  bool ReplayPlaying() override { return false; }
  SkillTreeFigure PlayerFigure() override { return {}; }
  void BeginDrag(const state::SkillEntry& skill, int32_t level) override { (void)skill; (void)level; }
  void UseSkill(const state::SkillEntry& skill, int32_t level) override { (void)skill; (void)level; }
  int32_t InstantVar(int index) override { (void)index; return 0; }
  void SetInstantVar(int index, int32_t value) override { (void)index; (void)value; }
  void SendPendingRequest() override {}
  ITEM_INSTANCE InventoryItem(int32_t index) override { (void)index; return ITEM_INSTANCE(); }
  int32_t BaseLevel() override { return 0; }
  int32_t CardInsertSource() override { return -1; }
  // Public, so a test can preset or inspect the switches without going through the methods.
  bool listLayout_ = false;
  bool description_ = false;
};

}  // namespace ui
