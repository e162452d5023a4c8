/*
 * Merges two sources into one record per skill: what the job's script declares and what the server
 * sends. Server values land in a tree page when one declares the id, otherwise in the extra list,
 * and rebuilding the pages carries those values over and moves newly declared skills out of the
 * extra list. Lookups search in the same order, tree first and extra second. Remembered raises and
 * chosen levels are kept in maps by skill id beside the entries, so a raise has to be noted before
 * the new level is stored.
 */
#include "state/skills/SkillListRecord.h"

#include <algorithm>

#include "state/jobs/SkillLists.h"
#include "state/queries/IdPredicates.h"

namespace state {

namespace {

// Accessors that return a reference hand this out when they have no list to show, so it has to
// outlive their callers.
const std::vector<SkillEntry> kNone;

SkillEntry* FindIn(std::vector<SkillEntry>& list, int32_t skillId) {
  for (SkillEntry& e : list)
    if (e.skillId == skillId) return &e;
  return nullptr;
}
const SkillEntry* FindIn(const std::vector<SkillEntry>& list, int32_t skillId) {
  for (const SkillEntry& e : list)
    if (e.skillId == skillId) return &e;
  return nullptr;
}

// The server's values over a record, keeping its script declaration.
void TakeValues(SkillEntry& into, const SkillEntry& from, bool replaceType) {
  // A stored type of 0 counts as not yet known and is filled in even without replaceType.
  if (replaceType || into.targetType == 0) into.targetType = from.targetType;
  into.level = from.level;
  into.spCost = from.spCost;
  into.upgradable = from.upgradable;
  into.range = from.range;
  into.baseLevel = from.baseLevel;
  into.apCost = from.apCost;
  // An empty name leaves the stored one in place.
  if (!from.idName.empty()) into.idName = from.idName;
}

}  // namespace

namespace {
// Adds skills and requirements together: three skills with two needs between them give 5.
// BuildPages stores the sum and PagesStale compares against it.
size_t DeclaredCount(const SkillLists& lists) {
  size_t n = 0;
  for (const auto& [job, entries] : lists.byJob) n += entries.size();
  for (const auto& [id, needs] : lists.needs) n += needs.size();
  return n;
}
}  // namespace

void SkillListRecord::BuildPages(const SkillLists& lists) {
  // Built aside because FindTree below still has to read the old pages for the values to carry
  // over.
  std::array<Page, kPages> built;
  int count = 0;
  for (const auto& [job, entries] : lists.byJob) {
    if (count == kPages) break;
    // A job without skills uses up no page, so the filled pages stay next to each other.
    if (entries.empty()) continue;
    Page& page = built[size_t(count++)];
    for (const auto& declared : entries) {
      SkillEntry e;
      if (const SkillEntry* known = FindTree(declared.skillId)) e = *known;
      else if (const SkillEntry* extra = FindIn(extra_, declared.skillId)) e = *extra;
      // The declared fields overwrite the copied record, which leaves only the server's values
      // from it.
      e.skillId = declared.skillId;
      e.name = declared.name;
      e.treePosition = declared.treePosition;
      e.maxLevel = declared.maxLevel;
      e.learnable = declared.learnable >= 1;
      // The copied record brings its old requirements along; without this they would be listed
      // twice after a rebuild.
      e.needs.clear();
      if (auto it = lists.needs.find(declared.skillId); it != lists.needs.end())
        for (const NeededSkill& n : it->second) e.needs.emplace_back(n.skillId, n.level);
      page.push_back(std::move(e));
    }
  }
  // Has to come before the extra list is pruned, since FindTree must see the new pages there.
  pages_ = std::move(built);
  builtFrom_ = DeclaredCount(lists);
  pageCount_ = count;
  // A declared skill leaves the extra list.
  const size_t before = extra_.size();
  std::erase_if(extra_, [this](const SkillEntry& e) { return FindTree(e.skillId) != nullptr; });
  if (extra_.size() != before) ++extraChanged;
  NumberExtra();
}

bool SkillListRecord::PagesStale(const SkillLists& lists) const { return DeclaredCount(lists) != builtFrom_; }

// Keeps each position equal to the list index. After the second of three entries is erased, the
// third moves from cell 2 to cell 1.
void SkillListRecord::NumberExtra() {
  for (size_t i = 0; i < extra_.size(); ++i) extra_[i].treePosition = int32_t(i);
}

const SkillListRecord::Page& SkillListRecord::TreePage(int page) const {
  return page >= 0 && page < kPages ? pages_[size_t(page)] : kNone;
}

int SkillListRecord::PageCount() const { return pageCount_; }

const std::vector<SkillEntry>& SkillListRecord::Companion(SkillOwner owner) const {
  return owner == SkillOwner::Homunculus ? homun_ : owner == SkillOwner::Mercenary ? merc_ : kNone;
}

// The pointer leads into the pages and does not survive BuildPages.
const SkillEntry* SkillListRecord::FindTree(int32_t skillId) const {
  if (skillId == 0) return nullptr;
  for (const Page& page : pages_)
    if (const SkillEntry* e = FindIn(page, skillId)) return e;
  return nullptr;
}

SkillEntry SkillListRecord::Player(int32_t skillId) const {
  if (const SkillEntry* e = FindTree(skillId)) return *e;
  if (const SkillEntry* e = FindIn(extra_, skillId)) return *e;
  return {};
}

SkillEntry SkillListRecord::Get(int32_t skillId) const {
  const std::vector<SkillEntry>* list = IsHomunSkill(skillId)     ? &homun_
                                        : IsMercSkill(skillId)    ? &merc_
                                        : IsGuildSkillId(skillId) ? &guild_
                                                                  : nullptr;
  if (!list) return Player(skillId);
  const SkillEntry* e = FindIn(*list, skillId);
  return e ? *e : SkillEntry{};
}

void SkillListRecord::PutPlayer(const SkillEntry& entry, bool replaceType) {
  if (!entry.Valid()) return;
  for (Page& page : pages_)
    if (SkillEntry* e = FindIn(page, entry.skillId)) {
      TakeValues(*e, entry, replaceType);
      // The level may have dropped below the chosen one, so the choice is clamped again: chosen 5
      // with a new level of 3 becomes 3. The count test keeps skills without a choice out of the
      // map.
      if (selected_.count(entry.skillId)) SetSelectedLevel(entry.skillId, selected_[entry.skillId]);
      return;
    }
  if (SkillEntry* e = FindIn(extra_, entry.skillId)) {
    TakeValues(*e, entry, replaceType);
  } else {
    extra_.push_back(entry);
    extra_.back().treePosition = int32_t(extra_.size() - 1);
    // Only a new entry counts as a change; new values for a listed one do not.
    ++extraChanged;
  }
  if (selected_.count(entry.skillId)) SetSelectedLevel(entry.skillId, selected_[entry.skillId]);
}

void SkillListRecord::PutCompanion(SkillOwner owner, const SkillEntry& entry) {
  std::vector<SkillEntry>& list = owner == SkillOwner::Homunculus ? homun_ : merc_;
  if (owner == SkillOwner::Player || !entry.Valid()) return;
  if (SkillEntry* e = FindIn(list, entry.skillId)) *e = entry;
  else list.push_back(entry);
}

void SkillListRecord::PutGuild(const SkillEntry& entry) {
  if (!IsGuildSkillId(entry.skillId)) return;
  SkillEntry* e = FindIn(guild_, entry.skillId);
  if (!e) {
    guild_.push_back(entry);
    return;
  }
  TakeValues(*e, entry, false);
  e->range = entry.range;
  e->apCost = entry.apCost;
  e->idName = entry.idName;
}

void SkillListRecord::ClearCompanion(SkillOwner owner) {
  if (owner == SkillOwner::Homunculus) homun_.clear();
  if (owner == SkillOwner::Mercenary) merc_.clear();
}

// Reads the old level from the tree, so it must run before PutPlayer stores the new one. Level 3
// in the tree and 5 in the entry are remembered as (3, 5).
void SkillListRecord::NoteLevelRaise(const SkillEntry& entry) {
  if (entry.level == 0) return;
  const SkillEntry* e = FindTree(entry.skillId);
  if (!e || e->level >= entry.level) return;
  raises_[entry.skillId] = {e->level, entry.level};
}

// With (3, 5) remembered, a listed 3 or 6 is returned and ends the raise. A listed 4 returns 5 and
// leaves (4, 5), while 5 or 2 is returned with the raise untouched.
int32_t SkillListRecord::SettleLevelRaise(int32_t skillId, int32_t listedLevel) {
  const auto it = raises_.find(skillId);
  if (it == raises_.end()) return listedLevel;
  auto& [from, to] = it->second;
  if (listedLevel == from || to < listedLevel) {
    raises_.erase(it);
    return listedLevel;
  }
  if (from < listedLevel && listedLevel < to) {
    from = listedLevel;
    return to;
  }
  return listedLevel;
}

void SkillListRecord::ResetFirstLevelRaise() {
  if (!raises_.empty()) raises_.begin()->second.first = 0;
}

// A tree skill stays on its page and answers true whether or not a raise is remembered for it.
bool SkillListRecord::Drop(int32_t skillId, bool* extraChangedOut) {
  if (extraChangedOut) *extraChangedOut = false;
  for (Page& page : pages_)
    if (SkillEntry* e = FindIn(page, skillId)) {
      // The base level is the server's and stays.
      if (auto it = raises_.find(skillId); it != raises_.end()) e->level = it->second.first;
      return true;
    }
  const auto it = std::find_if(extra_.begin(), extra_.end(), [&](const SkillEntry& e) { return e.skillId == skillId; });
  if (it == extra_.end()) return false;
  extra_.erase(it);
  NumberExtra();
  ++extraChanged;
  if (extraChangedOut) *extraChangedOut = true;
  return true;
}

void SkillListRecord::PutItemSkill(const SkillEntry& entry) {
  // A known item skill takes only these four values; its target type, range and names stay as they
  // first arrived.
  if (SkillEntry* e = FindIn(itemSkills_, entry.skillId)) {
    e->level = entry.level;
    e->spCost = entry.spCost;
    e->upgradable = entry.upgradable;
    e->apCost = entry.apCost;
  } else {
    itemSkills_.push_back(entry);
  }
}

int32_t SkillListRecord::SelectedLevel(int32_t skillId) const {
  const auto it = selected_.find(skillId);
  return it == selected_.end() ? 0 : it->second;
}

void SkillListRecord::SetSelectedLevel(int32_t skillId, int32_t level) {
  const int32_t own = Player(skillId).level;
  // At an own level of 5 the choice is held within 1 to 5, so 0 becomes 1 and 9 becomes 5. Without
  // the skill both bounds are 0.
  selected_[skillId] = std::clamp(level, own > 0 ? 1 : 0, std::max(own, 0));
}

void SkillListRecord::Clear() {
  for (Page& page : pages_)
    for (SkillEntry& e : page) {
      // Copied first because the reset wipes the declared fields too. They are put back so that
      // the pages still match builtFrom_ and need no rebuild.
      const SkillEntry declared = e;
      e = SkillEntry{};
      e.skillId = declared.skillId, e.name = declared.name, e.treePosition = declared.treePosition;
      e.maxLevel = declared.maxLevel, e.learnable = declared.learnable, e.needs = declared.needs;
    }
  extra_.clear();
  homun_.clear();
  merc_.clear();
  guild_.clear();
  itemSkills_.clear();
  raises_.clear();
  selected_.clear();
  extraChanged = extraSeen = 0;
}

}  // namespace state
