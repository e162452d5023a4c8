#pragma once
// The skills the player, the homunculus and the mercenary have: one record
// per skill with the server's values (level, costs, range, target type) and,
// for the player's skills, the skill-tree pages that the job's script
// declares (cell position, maximum level, learnable flag, requirements).
// Skills the server sends that no page declares stand in the extra list,
// one cell each in list order.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace state {

struct SkillLists;

enum class SkillOwner : uint8_t { Player = 0, Homunculus = 1, Mercenary = 2 };

struct SkillEntry {
  int32_t skillId = 0;
  int32_t targetType = 0;  // 0: passive
  int32_t level = 0;       // the current level, bonuses included
  int32_t spCost = 0;
  int32_t upgradable = 0;  // the server allows a raise
  int32_t range = 0;
  int32_t baseLevel = 0;   // the level bought with points
  int32_t apCost = 0;
  std::string idName;      // the script's identifier name (also the icon's name)
  // Declared by the skill-tree script (tree pages only).
  std::string name;
  int32_t treePosition = -1;
  int32_t maxLevel = 0;
  bool learnable = false;
  std::vector<std::pair<int32_t, int32_t>> needs;  // (skill id, level)

  bool Valid() const { return skillId != 0; }
};

class SkillListRecord {
 public:
  static constexpr int kPages = 4;
  using Page = std::vector<SkillEntry>;

  // The tree pages from the script's declarations: the first four jobs that
  // declare skills, lowest job id first. Values the server already sent stay.
  void BuildPages(const SkillLists& lists);
  // Whether the declarations changed since the pages were built.
  bool PagesStale(const SkillLists& lists) const;
  const Page& TreePage(int page) const;
  int PageCount() const;
  const Page& Extra() const { return extra_; }
  const std::vector<SkillEntry>& Companion(SkillOwner owner) const;
  const std::vector<SkillEntry>& ItemSkills() const { return itemSkills_; }

  // The player's skill of an id: its tree entry, else its extra entry, else
  // none (a record whose id is 0).
  SkillEntry Player(int32_t skillId) const;
  const SkillEntry* FindTree(int32_t skillId) const;
  // The record of any owner by the id's range (homunculus, mercenary, guild,
  // else the player's); none (id 0) when its list does not hold it.
  SkillEntry Get(int32_t skillId) const;

  // The server's values for one of the player's skills: into its tree entry
  // or its extra entry (appended to the extra list when it is in neither).
  // With replaceType an existing entry also takes the target type.
  void PutPlayer(const SkillEntry& entry, bool replaceType);
  // Into the companion's list, replacing the entry of the same id.
  void PutCompanion(SkillOwner owner, const SkillEntry& entry);
  void ClearCompanion(SkillOwner owner);
  // The guild's skills (ids 10000-10019) in arrival order: an entry of an id
  // already listed takes the new values but keeps its target type; an id
  // outside the guild range is not stored.
  const std::vector<SkillEntry>& Guild() const { return guild_; }
  void PutGuild(const SkillEntry& entry);
  // The n-th guild skill (0-based); none (id 0) past the end.
  SkillEntry GuildAt(size_t n) const { return n < guild_.size() ? guild_[n] : SkillEntry{}; }
  void ClearGuild() { guild_.clear(); }
  // Remembers (old, new) when a tree skill rises from a lower level.
  void NoteLevelRaise(const SkillEntry& entry);
  // A skill list names a skill whose raise is remembered: the level to store.
  // The listed level when it is the old level or above the raised one (the
  // raise is forgotten), or the raised one when it lies between (the raise
  // then counts from the listed level); any other level leaves the raise.
  int32_t SettleLevelRaise(int32_t skillId, int32_t listedLevel);
  // The raise of the lowest skill id counts from level 0 (its skill then
  // drops to 0 when taken away).
  void ResetFirstLevelRaise();
  // Forgets every remembered raise (the tree is built anew for a job).
  void ClearLevelRaises() { raises_.clear(); }
  // Takes a skill away: a tree skill goes back to the level before its last
  // raise (its base level stays); an extra skill leaves the lists. False when nothing changed;
  // extraChanged says that the extra list lost the skill.
  bool Drop(int32_t skillId, bool* extraChanged = nullptr);
  void PutItemSkill(const SkillEntry& entry);

  // The level a level-selectable skill is used at (0: not chosen).
  int32_t SelectedLevel(int32_t skillId) const;
  void SetSelectedLevel(int32_t skillId, int32_t level);

  // Changes to the extra list, and how many of them its tab has shown.
  int32_t extraChanged = 0;
  int32_t extraSeen = 0;
  // The player gained skill 336 (the skill whose shout names the partner); never cleared.
  bool partnerSkillGained = false;

  void Clear();

 private:
  // The extra skills take the cells of the extra tab in list order.
  void NumberExtra();
  std::array<Page, kPages> pages_;
  int pageCount_ = 0;
  size_t builtFrom_ = 0;  // declared skills and needs the pages were built from
  Page extra_;
  std::vector<SkillEntry> homun_, merc_, guild_, itemSkills_;
  std::map<int32_t, std::pair<int32_t, int32_t>> raises_;
  std::map<int32_t, int32_t> selected_;
};

}  // namespace state
