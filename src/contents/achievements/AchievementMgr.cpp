/*
 * Keeps the achievement rows and the tab lists that refer to them by id. Loading hands the script
 * loader a table of functions bound to the manager; each checks its arguments, calls one row
 * operation and turns the result into a reply. A row must be inserted before its conditions,
 * rewards or display data can be added, whereas a tab may list an id that has no row yet. The
 * window side then reads single rows, tab selections and counts, with the completed state supplied
 * by the caller.
 */
#include "contents/achievements/AchievementMgr.h"

#include <algorithm>
#include <cstdio>

namespace {

// The format must consume exactly one int. A text longer than 127 characters would be cut by
// snprintf, not overflow the buffer.
std::string Reason(const char* format, int32_t id) {
  char text[128];
  std::snprintf(text, sizeof text, format, id);
  return text;
}

// A refusal puts the script function's name before the reason, as in "InsertAchieveUIType :
// achievement info [7] cannot be find".
script::ContentReply Wrap(const char* prefix, const std::pair<bool, std::string>& result) {
  if (result.first) return script::ContentReply::Good();
  return script::ContentReply::Refuse(std::string(prefix) + " : " + result.second);
}

// Checks the arguments in order against "n" (number) and "s" (text); the
// failing argument's text, or null.
const char* FirstBadArgument(const script::ContentArgs& args, const char* kinds, const std::vector<const char*>& texts) {
  // Script arguments count from 1 while kinds and texts count from 0. For "nns" with a text as
  // second argument, i is 1, IsNumber(2) fails and texts[1] is returned. texts therefore needs an
  // entry for each letter of kinds. The result stays valid after the vector is gone because the
  // callers fill it with string literals.
  for (int i = 0; kinds[i]; ++i) {
    const bool good = kinds[i] == 'n' ? args.IsNumber(i + 1) : args.IsString(i + 1);
    if (!good) return texts[i];
  }
  return nullptr;
}

}  // namespace

// The manager is on the heap before its table is built, so the address captured by the row
// functions stays the same when the pointer is returned. A failed load destroys the partly filled
// manager.
std::unique_ptr<CAchievementMgr> CAchievementMgr::LoadNew(CFileMgr* files) {
  auto manager = std::make_unique<CAchievementMgr>();
  if (!manager->LoadScriptTable(files)) return nullptr;
  return manager;
}

bool CAchievementMgr::LoadScriptTable(CFileMgr* files) { return script::LoadContentTable(files, Table()); }

// Each row function captures this, so the returned table must not be used after the manager is
// destroyed.
script::ContentTableFile CAchievementMgr::Table() {
  using script::ContentArgs;
  using script::ContentReply;
  script::ContentTableFile table;
  table.caption = "CAchievementMgr";
  table.files = {kFileName};
  const std::vector<const char*> idPair = {"argment 1th is must number", "argment 2th is must number"};
  table.functions.push_back({"InsertAchieveInfo", 5, [this](const ContentArgs& a) {
    if (const char* bad = FirstBadArgument(a, "nsssn",
                                           {"argment 1nd is must number", "argment 2th is must string",
                                            "argment 3th is must string", "argment 4th is must string",
                                            "argment 5th is must number"}))
      return ContentReply::Refuse(bad);
    return Wrap("InsertAchieveInfo", InsertInfo(a.Int(1), a.Text(2), a.Text(3), a.Text(4), a.Int(5)));
  }});
  table.functions.push_back({"InsertAchieveResource", 4, [this](const ContentArgs& a) {
    if (const char* bad = FirstBadArgument(a, "nsnn",
                                           {"argment 1th is must number", "argment 2th is must string",
                                            "argment 3th is must number", "argment 4th is must number"}))
      return ContentReply::Refuse(bad);
    return Wrap("InsertAchieveResource", InsertResource(a.Int(1), a.Text(2), a.Int(3), a.Int(4)));
  }});
  const std::pair<const char*, Reward> rewards[] = {{"InsertAchieveRewardItem", Reward::kItem},
                                                     {"InsertAchieveRewardTitle", Reward::kTitle},
                                                     {"InsertAchieveRewardBuff", Reward::kBuff}};
  for (const auto& reward : rewards) {
    // The name and kind are copied out because the lambda outlives both the loop and the local
    // array. Copying the name's pointer is enough, as it points to a string literal.
    const char* name = reward.first;
    const Reward kind = reward.second;
    table.functions.push_back({name, 2, [this, name, kind, idPair](const ContentArgs& a) {
      if (const char* bad = FirstBadArgument(a, "nn", idPair)) return ContentReply::Refuse(bad);
      return Wrap(name, SetReward(a.Int(1), kind, a.Int(2)));
    }});
  }
  table.functions.push_back({"InsertAchieveUIType", 3, [this](const ContentArgs& a) {
    if (const char* bad = FirstBadArgument(
            a, "nns", {"argment 1th is must number", "argment 2th is must number", "argment 3th is must string"}))
      return ContentReply::Refuse(bad);
    return Wrap("InsertAchieveUIType", SetUIType(a.Int(1), a.Int(2), a.Text(3)));
  }});
  table.functions.push_back({"SetAchieveIDByTab", 3, [this](const ContentArgs& a) {
    if (const char* bad = FirstBadArgument(
            a, "nnn", {"argment 1nd is must number", "argment 2th is must number", "argment 3th is must number"}))
      return ContentReply::Refuse(bad);
    return Wrap("SetAchieveTab", SetTab(a.Int(1), a.Int(2), a.Int(3)));
  }});
  return table;
}

// The first row for an id wins and a second is refused without changing it. The check has to come
// before operator[], which would itself create the row.
std::pair<bool, std::string> CAchievementMgr::InsertInfo(int32_t id, std::string name, std::string description,
                                                         std::string detail, int32_t points) {
  if (info_.count(id)) return {false, Reason("duplicate achievement info [%d]", id)};
  ACHIEVEMENT_INFO& row = info_[id];
  row.name = std::move(name);
  row.description = std::move(description);
  row.detail = std::move(detail);
  row.points = points;
  return {true, {}};
}

// Condition texts must be unique within one achievement, but two achievements may share a text.
// Conditions keep the order in which the script adds them.
std::pair<bool, std::string> CAchievementMgr::InsertResource(int32_t id, std::string text, int32_t target,
                                                             int32_t linkedId) {
  auto row = info_.find(id);
  if (row == info_.end()) return {false, Reason("achievement info [%d] cannot be find", id)};
  auto& conditions = row->second.conditions;
  if (std::any_of(conditions.begin(), conditions.end(), [&](const auto& c) { return c.text == text; }))
    return {false, Reason("achievement info [%d] - resource info already exist", id)};
  conditions.push_back({std::move(text), target, linkedId});
  return {true, {}};
}

// The nested choice picks one of three fields and assigns to it, so a second call with the same
// kind replaces the earlier value. A kind other than item or title lands in the buff field.
std::pair<bool, std::string> CAchievementMgr::SetReward(int32_t id, Reward kind, int32_t value) {
  auto row = info_.find(id);
  if (row == info_.end()) return {false, Reason("achievement info [%d] cannot be find", id)};
  (kind == Reward::kItem ? row->second.itemReward : kind == Reward::kTitle ? row->second.titleReward
                                                                            : row->second.buffReward) = value;
  return {true, {}};
}

std::pair<bool, std::string> CAchievementMgr::SetUIType(int32_t id, int32_t displayType, std::string iconName) {
  auto row = info_.find(id);
  if (row == info_.end()) return {false, Reason("achievement info [%d] cannot be find", id)};
  row->second.displayType = displayType;
  row->second.iconName = std::move(iconName);
  return {true, {}};
}

// Tab and sub-tab share one key: tab 2, sub-tab 3 is stored under 23. Sub-tabs must stay within 0
// to 9, since 2 and 10 would give 30, the key of tab 3, sub-tab 0. An id is refused only if this
// same list already has it; whether the id has a row is not checked.
std::pair<bool, std::string> CAchievementMgr::SetTab(int32_t id, int32_t tab, int32_t subTab) {
  std::vector<int32_t>& list = tabs_[tab * kSubTabFactor + subTab];
  if (std::find(list.begin(), list.end(), id) != list.end())
    return {false, Reason("duplicate achievement tab number info [%d]", id)};
  list.push_back(id);
  return {true, {}};
}

bool CAchievementMgr::GetAchievementInfo(int32_t id, ACHIEVEMENT_INFO& out) const {
  auto row = info_.find(id);
  if (row == info_.end()) return false;
  out = row->second;
  return true;
}

// Builds one getter per field, returning a copy of the field or the given fallback when the id has
// no row. The return type is taken from the field, so it must match the declaration in the class.
#define ACH_FIELD(Getter, field, none)                 \
  auto CAchievementMgr::Getter(int32_t id) const->decltype(ACHIEVEMENT_INFO::field) { \
    auto row = info_.find(id);                         \
    return row == info_.end() ? none : row->second.field; \
  }
ACH_FIELD(GetName, name, std::string())
ACH_FIELD(GetDescription, description, std::string())
ACH_FIELD(GetDetail, detail, std::string())
ACH_FIELD(GetIconName, iconName, std::string())
ACH_FIELD(GetPoints, points, -1)
ACH_FIELD(GetTitleReward, titleReward, -1)
#undef ACH_FIELD

bool CAchievementMgr::HasReward(int32_t id) const {
  // Only values above 0 count as a reward, so 0 and -1 both mean none.
  auto row = info_.find(id);
  if (row == info_.end()) return false;
  return row->second.itemReward > 0 || row->second.titleReward > 0 || row->second.buffReward > 0;
}

// Sub-tab -1 selects the whole tab: for tab 2 the keys 20 to 29 are tried in order. Missing lists
// are skipped, so an unknown tab gives an empty result. The pointers lead into tabs_ and stay
// valid when further lists are added, because a std::map does not move its elements.
std::vector<const std::vector<int32_t>*> CAchievementMgr::Selection(int32_t tab, int32_t subTab) const {
  std::vector<const std::vector<int32_t>*> lists;
  auto add = [&](int32_t key) {
    auto list = tabs_.find(key);
    if (list != tabs_.end()) lists.push_back(&list->second);
  };
  if (subTab == -1) {
    for (int32_t s = 0; s < kSubTabFactor; ++s) add(tab * kSubTabFactor + s);
  } else {
    add(tab * kSubTabFactor + subTab);
  }
  return lists;
}

// On false, out keeps the rows copied so far. An id may stand in two sub-tabs, so a whole-tab
// selection can fail where each sub-tab alone succeeds. Rows created here also raise Count and the
// total for tab 0, and make a later InsertInfo for that id a duplicate.
bool CAchievementMgr::GetTabAchievements(std::map<int32_t, ACHIEVEMENT_INFO>& out, int32_t tab, int32_t subTab) {
  out.clear();
  for (const std::vector<int32_t>* list : Selection(tab, subTab)) {
    for (int32_t id : *list) {
      if (out.count(id)) return false;
      // An id listed without a row gets an empty row, in the table too.
      out.emplace(id, info_.try_emplace(id).first->second);
    }
  }
  return true;
}

// Tab 0 means all rows, whatever the sub-tab. Other tabs add up list lengths, so lists of 3 and 2
// ids give 5 even if an id is in both or has no row.
int32_t CAchievementMgr::CountAchievements(int32_t tab, int32_t subTab) const {
  if (tab == 0) return static_cast<int32_t>(info_.size());
  size_t count = 0;
  for (const std::vector<int32_t>* list : Selection(tab, subTab)) count += list->size();
  return static_cast<int32_t>(count);
}

// Selects ids the same way as CountAchievements, so the two results can be set against each other
// as completed out of total. The lookup must hold a function, as it is called unchecked for each
// id.
int32_t CAchievementMgr::CountCompleted(int32_t tab, int32_t subTab, const CompletedLookup& completed) const {
  int32_t count = 0;
  if (tab == 0) {
    for (const auto& [id, row] : info_) count += completed(id) ? 1 : 0;
    return count;
  }
  for (const std::vector<int32_t>* list : Selection(tab, subTab))
    for (int32_t id : *list) count += completed(id) ? 1 : 0;
  return count;
}

// Searches the lists by ascending key and splits the first match: key 23 gives tab 2, sub-tab 3.
// An id listed in several places is reported at the lowest key. Both outputs are left untouched
// when nothing is found.
bool CAchievementMgr::FindTab(int32_t id, int32_t& tab, int32_t& subTab) const {
  for (const auto& [key, list] : tabs_) {
    if (std::find(list.begin(), list.end(), id) != list.end()) {
      tab = key / kSubTabFactor;
      subTab = key % kSubTabFactor;
      return true;
    }
  }
  return false;
}
