/*
 * Keeps ongoing and recommended quests in two tables keyed by id, and builds the texts shown or
 * saved for them. Script rows fill the recommended table: InsertRecommended replaces a whole
 * entry, so it has to run before AddRecommendedLine appends to that entry. Changes to ongoing
 * quests go through Find and report false for an unknown id. TargetText and MakeConditionText
 * stand apart from the tables and work on the values handed to them.
 */
#include "state/quests/QuestBook.h"

#include <ctime>

#include "requests/quests/QuestRequests.h"

namespace state {

// Splits a time in seconds into local calendar fields. Zero and negative times are treated as 0,
// and if the conversion fails the fields keep their old values.
void QuestInfo::SetEnd(int64_t seconds) {
  const time_t t = static_cast<time_t>(seconds > 0 ? seconds : 0);
  std::tm local{};
  if (!localtime_r(&t, &local)) return;
  // The library counts years from 1900 and months from 0, so a tm_year of 124 becomes 2024 and a
  // tm_mon of 0 becomes 1.
  endYear = static_cast<int16_t>(local.tm_year + 1900);
  endMonth = static_cast<int16_t>(local.tm_mon + 1);
  endDay = static_cast<int16_t>(local.tm_mday);
  // Time 0 is not midnight in every time zone: at UTC+9 it is 9 o'clock. Hour and minute are
  // therefore forced to 0 when there is no end time.
  endHour = seconds > 0 ? static_cast<int16_t>(local.tm_hour) : 0;
  endMinute = seconds > 0 ? static_cast<int16_t>(local.tm_min) : 0;
}

std::vector<uint8_t> QuestActiveRequest(uint32_t quest, bool active) {
  return requests::RequestQuestActive(quest, active);
}

std::string QuestKindFromIconName(std::string_view iconName) {
  static constexpr struct {
    const char* mark;
    const char* kind;
  } kKinds[] = {{"ico_ep", "EPISODE QUEST"}, {"ico_dq", "DAILY QUEST"}, {"ico_lq", "LOCAL QUEST"},
                {"ico_jq", "JOB QUEST"},     {"ico_gq", "GUIDE QUEST"}, {"ico_ev", "EVENT QUEST"},
                {"ico_mq", "MAIN QUEST"}};
  // The mark may stand anywhere in the icon name. If a name held two marks, the one earlier in the
  // table would win.
  for (const auto& k : kKinds)
    if (iconName.find(k.mark) != std::string_view::npos) return k.kind;
  return "NORMAL QUEST";
}

// Joins the element names, then the size and race names, then the level range. Within each group
// the order is that of the table, and msg supplies the text for a message number.
std::string MakeConditionText(uint32_t conditions, int minLevel, int maxLevel,
                              const std::function<std::string(int)>& msg) {
  // Element texts end in a two-byte number placeholder that is cut off.
  static constexpr std::pair<uint32_t, int> kElements[] = {
      {0x20000, 2263},  {0x40000, 2266},  {0x80000, 2264},   {0x100000, 2265},  {0x200000, 2269},
      {0x400000, 2268}, {0x800000, 2267}, {0x1000000, 2270}, {0x2000000, 2272}, {0x4000000, 2271}};
  static constexpr std::pair<uint32_t, int> kSizesAndRaces[] = {
      {0x10, 2275},  {0x20, 2273},   {0x40, 2274},   {0x80, 2282},   {0x100, 2277},  {0x200, 2279},  {0x400, 2280},
      {0x800, 2278}, {0x1000, 2281}, {0x2000, 2283}, {0x4000, 2276}, {0x8000, 2285}, {0x10000, 2284}};
  std::string text;
  for (const auto& [bit, number] : kElements) {
    if (!(conditions & bit)) continue;
    std::string element = msg(number);
    // The length test keeps the unsigned subtraction from wrapping when a message is shorter than
    // two bytes.
    element.resize(element.size() >= 2 ? element.size() - 2 : 0);
    text += element + " ";
  }
  for (const auto& [bit, number] : kSizesAndRaces)
    if (conditions & bit) text += msg(number) + " ";
  // A bound of 0 means that side is open. With both set, 10 and 20 give " Lv.10~Lv.20"; with both
  // 0, no level text is added.
  if (minLevel == 0 && maxLevel > 0)
    text += " Lv." + std::to_string(maxLevel) + "\xA1\xE5";
  else if (minLevel > 0 && maxLevel == 0)
    text += " Lv." + std::to_string(minLevel) + "\xA1\xE3";
  else if (minLevel > 0 && minLevel < maxLevel)
    text += " Lv." + std::to_string(minLevel) + "~Lv." + std::to_string(maxLevel);
  return text;
}

std::string TargetText(const QuestTarget& target, const std::function<std::string(int)>& msg) {
  // kConditionTarget in mobId marks a target described by conditions instead of a named monster.
  if (target.mobId == kConditionTarget) return MakeConditionText(target.conditions, target.minLevel, target.maxLevel, msg);
  return target.name;
}

// An unknown quest yields a shared empty entry, so the reference is valid either way; use Find to
// learn whether the quest exists.
const QuestInfo& QuestBook::Info(uint32_t quest) const {
  static const QuestInfo kEmpty;
  const QuestInfo* found = Find(quest);
  return found ? *found : kEmpty;
}

// The pointer leads into the table itself, so it must not be kept after the entry is removed.
const QuestInfo* QuestBook::Find(uint32_t quest) const {
  auto it = ongoing_.find(quest);
  return it == ongoing_.end() ? nullptr : &it->second;
}

QuestInfo* QuestBook::Find(uint32_t quest) {
  auto it = ongoing_.find(quest);
  return it == ongoing_.end() ? nullptr : &it->second;
}

RecommendedQuest* QuestBook::FindRecommended(uint32_t id) {
  auto it = recommended_.find(id);
  return it == recommended_.end() ? nullptr : &it->second;
}

bool QuestBook::SetActive(uint32_t quest, int active) {
  QuestInfo* info = Find(quest);
  if (!info) return false;
  // Only the low byte of the state is replaced: 0x0100 with active 1 becomes 0x0101.
  info->state = (info->state & ~0xFF) | (active & 0xFF);
  return true;
}

bool QuestBook::SetSimpleView(uint32_t quest, bool shown) {
  QuestInfo* info = Find(quest);
  if (!info) return false;
  info->simpleView = shown ? 1 : 0;
  return true;
}

std::string QuestBook::SimpleViewListText() const {
  std::string text = "OngoingSimpleViewList = {}\r\n\r\nOngoingSimpleViewList = \r\n{\r\n";
  // The ids written out are those whose simple view is switched off, one per line.
  for (const auto& [id, info] : ongoing_)
    if (info.simpleView == 0) text += "\t" + std::to_string(id) + ",\r\n";
  return text + "}";
}

void QuestBook::InsertRecommended(const script::RecommendedQuestRow& row) {
  RecommendedQuest quest;
  quest.title = row.title;
  quest.iconName = row.iconName;
  quest.kindText = QuestKindFromIconName(row.iconName);
  quest.summary = row.summary;
  quest.imageName = row.imageName;
  quest.npcSpriteName = row.npcSpriteName;
  quest.naviTargetText = row.naviTargetText;
  quest.naviX = row.naviX;
  quest.naviY = row.naviY;
  // Overwrites an entry with the same id completely, including its description lines and state.
  recommended_[row.id] = std::move(quest);
}

void QuestBook::AddRecommendedLine(uint32_t id, int32_t list, const std::string& line) {
  // Three lists; a script naming another index stores nothing.
  if (list < 0 || list > 2) return;
  // The index operator creates the entry if the id is new, so a line can arrive without a row,
  // leaving the other fields at their defaults.
  recommended_[id].descriptionLines[static_cast<size_t>(list)].push_back(line);
}

void QuestBook::SetRecommendedActive(uint32_t id) {
  // Unlike adding a line, this leaves an unknown id alone and creates no entry.
  if (RecommendedQuest* quest = FindRecommended(id)) quest->state = 0;
}

}  // namespace state
