/*
 * Keeps the player's guild data in step with what callers report: members, position titles,
 * related guilds, castles and the storage log. Most methods search a list and change the first
 * match, and an id that is not found leaves the list as it was. Some values are derived from
 * others and need their own call: UpdateMemberShares refreshes shares and titles, and
 * FinishStorageLog builds the sorted log lists from the lines AddStorageLog gathered.
 */
#include "state/guild/GuildRecord.h"

#include <algorithm>

namespace state {

// Clears everything except the online count, the skill levels and points, the value and
// pendingOnline. These are taken out before the record is overwritten with a blank one and put
// back afterwards; a further field that must survive needs both steps.
void GuildRecord::Reset() {
  const int32_t online = onlineCount;
  std::vector<int32_t> skills = std::move(skillLevels);
  const int32_t points = skillPoints, guildValue = value;
  std::map<uint32_t, int32_t> waiting = std::move(pendingOnline);
  *this = GuildRecord{};
  pendingOnline = std::move(waiting);
  onlineCount = online;
  skillLevels = std::move(skills);
  skillPoints = points;
  value = guildValue;
}

// Appends without looking for an entry already there, and leaves onlineCount and the other
// members' shares as they are.
void GuildRecord::AddMember(const GuildMember& member) { members.push_back(member); }

// Each share is a percentage of the summed contributions: 30 and 10 give 75 and 25. A sum of 0
// gives everyone 0 instead of dividing by zero. Titles are looked up again here too, which brings
// in those that arrived after the members.
void GuildRecord::UpdateMemberShares() {
  double sum = 0;
  for (const GuildMember& m : members) sum += m.contribution;
  for (GuildMember& m : members) {
    m.share = sum != 0 ? static_cast<float>(m.contribution * 100.0 / sum) : 0.0f;
    m.positionTitle = TitleOf(m.positionId);
  }
}

// Looking up an unknown position adds it with an empty title, so this is not a read-only call.
// SetPositionTitle allows for such entries.
std::string GuildRecord::TitleOf(int32_t positionId) { return positionTitles[positionId]; }

// Both ids must match. The title is copied into the member, so it has to change together with the
// position.
bool GuildRecord::SetMemberPosition(uint32_t accountId, uint32_t charId, int32_t positionId) {
  for (GuildMember& m : members) {
    if (m.accountId != accountId || m.charId != charId) continue;
    m.positionId = positionId;
    m.positionTitle = TitleOf(positionId);
    return true;
  }
  return false;
}

void GuildRecord::SetMasterId(uint32_t charId, uint32_t playerCharId) {
  masterCharId = charId;
  // The comparison is made once, with the player id given here; it is not repeated later.
  isMaster = charId == playerCharId;
}

int32_t GuildRecord::CountOnline() const {
  return static_cast<int32_t>(
      std::count_if(members.begin(), members.end(), [](const GuildMember& m) { return m.online != 0; }));
}

// Finds the member by account, whereas SetMemberStatus goes by character id. Both recount from the
// list even when nobody matched, replacing whatever onlineCount held, including a value carried
// over by Reset.
void GuildRecord::SetMemberOnline(uint32_t accountId, int32_t online) {
  auto it = std::find_if(members.begin(), members.end(), [&](const GuildMember& m) { return m.accountId == accountId; });
  if (it != members.end()) it->online = online;
  onlineCount = CountOnline();
}

void GuildRecord::SetMemberStatus(uint32_t charId, int32_t online, int32_t sex, int32_t headStyle,
                                  int32_t headPalette) {
  auto it = std::find_if(members.begin(), members.end(), [&](const GuildMember& m) { return m.charId == charId; });
  if (it != members.end()) {
    it->online = online;
    it->sex = sex;
    it->headStyle = headStyle;
    it->headPalette = headPalette;
  }
  onlineCount = CountOnline();
}

template <class Match>
static bool RemoveFirst(std::list<GuildMember>& members, Match match) {
  auto it = std::find_if(members.begin(), members.end(), match);
  if (it == members.end()) return false;
  members.erase(it);
  return true;
}

bool GuildRecord::RemoveMemberByCharId(uint32_t charId) {
  return RemoveFirst(members, [&](const GuildMember& m) { return m.charId == charId; });
}

bool GuildRecord::RemoveMemberByName(std::string_view name) {
  return RemoveFirst(members, [&](const GuildMember& m) { return m.name == name; });
}

// The pointer leads into the list itself. Adding or removing other members leaves it valid;
// removing this member or resetting the record does not.
const GuildMember* GuildRecord::FindMember(uint32_t charId) const {
  auto it = std::find_if(members.begin(), members.end(), [&](const GuildMember& m) { return m.charId == charId; });
  return it != members.end() ? &*it : nullptr;
}

void GuildRecord::FillUnknownName(uint32_t charId, std::string_view name, std::string_view placeholder) {
  // The master's name is replaced without checking the old one. The test for 0 keeps an unset
  // master id from matching.
  if (charId == masterCharId && charId != 0) masterName = name;
  static constexpr std::string_view kNamelessMark = "<NAMELESS>";
  // A name counts as unknown when it is empty, the placeholder, or the placeholder followed by the
  // mark: with "Unknown", that is "Unknown<NAMELESS>". A real name is never overwritten.
  auto unnamed = [&](std::string_view n) {
    if (n.empty() || n == placeholder) return true;
    return n.size() == placeholder.size() + kNamelessMark.size() && n.substr(0, placeholder.size()) == placeholder &&
           n.substr(placeholder.size()) == kNamelessMark;
  };
  for (GuildMember& m : members) {
    if (m.charId != charId) continue;
    if (unnamed(m.name)) m.name = name;
    break;
  }
  for (ExpelledMember& e : expelledMembers) {
    if (e.charId != charId) continue;
    if (unnamed(e.name)) e.name = name;
    break;
  }
}

void GuildRecord::SetPositionTitle(int32_t positionId, std::string_view title) {
  auto [it, added] = positionTitles.emplace(positionId, std::string(title));
  // A title already known is kept. Only an empty one, such as TitleOf leaves behind, is filled in.
  if (!added && it->second.empty()) it->second = title;
}

void GuildRecord::SetPositions(std::vector<GuildPosition> list) {
  std::stable_sort(list.begin(), list.end(),
                   [](const GuildPosition& a, const GuildPosition& b) { return a.positionId < b.positionId; });
  positions = std::move(list);
}

// An id not in the list is ignored, not added. Replacing in place keeps the order made by
// SetPositions, since the id stays the same.
void GuildRecord::UpdatePosition(const GuildPosition& position) {
  for (GuildPosition& p : positions)
    if (p.positionId == position.positionId) {
      p = position;
      return;
    }
}

bool GuildRecord::RemoveRelation(int32_t guildId, int32_t relation) {
  // The guild id alone is not enough, since the same guild may be listed under another relation.
  auto it = std::find_if(relatedGuilds.begin(), relatedGuilds.end(),
                         [&](const RelatedGuild& g) { return g.guildId == guildId && g.relation == relation; });
  if (it == relatedGuilds.end()) return false;
  relatedGuilds.erase(it);
  return true;
}

int GuildRecord::CountRelatedGuilds(int32_t relation) const {
  return static_cast<int>(std::count_if(relatedGuilds.begin(), relatedGuilds.end(),
                                        [&](const RelatedGuild& g) { return g.relation == relation; }));
}

bool GuildRecord::IsAlliedGuild(int32_t guildId) const {
  // Relation 0 marks an ally.
  return std::any_of(relatedGuilds.begin(), relatedGuilds.end(),
                     [&](const RelatedGuild& g) { return g.guildId == guildId && g.relation == 0; });
}

void GuildRecord::AddCastle(int32_t castleId) {
  if (std::find(castles.begin(), castles.end(), castleId) == castles.end()) castles.push_back(castleId);
}

void GuildRecord::RemoveCastle(int32_t castleId) {
  // Removing one entry is enough because AddCastle admits no duplicates.
  auto it = std::find(castles.begin(), castles.end(), castleId);
  if (it != castles.end()) castles.erase(it);
}

void GuildRecord::SetCastles(const std::vector<uint8_t>& ids) {
  castles.clear();
  // Going through AddCastle drops repeats: 3, 3, 5 becomes 3, 5.
  for (uint8_t id : ids) AddCastle(id);
}

// Lines gather in list 0 only; lists 1 and 2 do not show them until FinishStorageLog runs.
void GuildRecord::AddStorageLog(const std::vector<GuildStorageLogLine>& lines) {
  storageLog[0].insert(storageLog[0].end(), lines.begin(), lines.end());
}

void GuildRecord::FinishStorageLog() {
  std::vector<GuildStorageLogLine>& all = storageLog[0];
  std::stable_sort(all.begin(), all.end(), [](const GuildStorageLogLine& a, const GuildStorageLogLine& b) {
    // The arguments are swapped to put the greatest time first, so "12" comes before "11"; lines
    // with equal times keep their order of arrival. Comparing as unsigned bytes gives the same
    // order whether or not char is signed.
    return std::lexicographical_compare(b.time.begin(), b.time.end(), a.time.begin(), a.time.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
  });
  // The split lists are rebuilt from the full one, so calling this again after more lines arrive
  // does not double them.
  storageLog[1].clear();
  storageLog[2].clear();
  // Kind 1 goes to list 1 and every other kind to list 2, both in the sorted order.
  for (const GuildStorageLogLine& line : all) storageLog[line.kind == 1 ? 1 : 2].push_back(line);
}

void GuildRecord::ClearStorageLog() {
  for (auto& list : storageLog) list.clear();
}

}  // namespace state
