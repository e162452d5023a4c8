// Id-range predicates and lookups of the client state.
#include "state/queries/IdPredicates.h"

#include <algorithm>

#include "state/ClientState.h"
#include "state/queries/QueryServices.h"

namespace {

// Answers questions about numeric ids, first from fixed number sets and then from live state. The
// range sets share the test below, which includes both bounds, so changing it shifts all of them.
// Weapon items are sorted into groups before a pair becomes an attack kind. World lookups go
// through the query services and check for a missing player, while the client-state methods read
// its own companion, party and keyed records.
bool In(int32_t v, int32_t low, int32_t high) { return v >= low && v <= high; }

}  // namespace

bool IsValue291To303(int32_t v) { return In(v, 291, 295) || In(v, 297, 303); }
bool IsValue0Or4(int32_t v) { return v == 0 || v == 4; }
bool IsValue18(int32_t v) { return v == 18; }
// This set and the two kind groups that follow split 0 to 19 without overlap: 18 is here, 15 is in
// the next and 19 in the last. Moving a kind means editing two of them.
bool IsKind0To2Or18(int32_t v) { return In(v, 0, 2) || v == 18; }
bool IsKindGroup4To15(int32_t v) { return v == 4 || v == 5 || v == 8 || v == 9 || In(v, 11, 15); }
bool IsKindGroup3To19(int32_t v) { return v == 3 || v == 6 || v == 7 || v == 10 || v == 16 || v == 17 || v == 19; }
bool IsJob1285To1287(int32_t v) { return In(v, 1285, 1287); }
bool IsGuildSkillId(int32_t v) { return In(v, 10000, 10019); }
// The gap matters: 6017 to 6047 fail here but pass IsHomunOrMercJob, while 6048 to 6052 pass this
// test, IsJob6018To6052 and IsHomunOrMercJob alike, so callers that chain these tests depend on
// their order.
bool IsHomunculusJob(int32_t v) { return In(v, 6001, 6016) || In(v, 6048, 6052); }
bool IsJob6048To6052(int32_t v) { return In(v, 6048, 6052); }
bool IsHomunSkill(int32_t v) { return In(v, 8000, 8060); }
bool IsJob4307Or4314(int32_t v) { return v == 4307 || v == 4314; }
bool IsJob6018To6052(int32_t v) { return In(v, 6018, 6052); }
bool IsHomunOrMercJob(int32_t v) { return In(v, 6001, 6052); }
bool IsMercSkill(int32_t v) { return In(v, 8200, 8241) || In(v, 8400, 8457); }
bool IsPetEggId(int32_t v) { return In(v, 9001, 9499); }
bool IsPercentSpSkill(int32_t v) { return v == 2039 || v == 2464; }
bool IsJob4190To4193(int32_t v) { return In(v, 4190, 4193); }
bool IsJob23Group(int32_t v) { return v == 23 || v == 4045 || v == 4128 || v == 4172; }
bool IsSpecialLevelUpJob(int32_t v) { return IsJob23Group(v) || IsJob4190To4193(v) || IsJob4307Or4314(v); }
bool IsJob4211Group(int32_t v) {
  return In(v, 4211, 4216) || v == 4223 || v == 4224 || v == 4229 || v == 4231 || v == 4232 || v == 4237 ||
         In(v, 4239, 4248) || In(v, 4302, 4316);
}
bool IsSpecialViewId(int32_t v) { return v == 331 || v == 1931 || v == 2171; }

bool IsJobSexMismatch(int32_t job, int32_t sex) {
  static constexpr int32_t kMaleOnly[] = {19, 4020, 4042, 4068, 4075, 4104, 4263};
  static constexpr int32_t kFemaleOnly[] = {20, 4021, 4043, 4069, 4076, 4105, 4264};
  // Sex 0 is checked against the first list and any other value against the second, so job 19 with
  // sex 0 is a mismatch and job 20 with sex 0 is not. Both arrays need the same length, or this
  // conditional no longer yields an array to loop over.
  for (int32_t j : sex == 0 ? kMaleOnly : kFemaleOnly)
    if (j == job) return true;
  return false;
}

namespace {

enum class WeaponGroup { S, D, X, Other };

// Ids in the gaps, such as 1150, and the empty id 0 fall to Other.
WeaponGroup GroupOf(int32_t item) {
  if (In(item, 1100, 1149) || In(item, 13400, 13499) || In(item, 32350, 32400) || In(item, 500000, 509999))
    return WeaponGroup::S;
  if (In(item, 1200, 1249) || In(item, 13000, 13099) || In(item, 28700, 28899) || In(item, 510000, 519999))
    return WeaponGroup::D;
  if (In(item, 1300, 1349) || In(item, 520000, 529999)) return WeaponGroup::X;
  return WeaponGroup::Other;
}

}  // namespace

int32_t GetWeaponPairKind(int32_t first, int32_t second) {
  // A lone second item is judged as if it were the first: (0, 1205) becomes (1205, 0), group D
  // with Other, and gives 1. Two empty ids give 0.
  if (first == 0) {
    first = second;
    second = 0;
  }
  if (first == 0) return 0;
  WeaponGroup b = GroupOf(second);
  switch (GroupOf(first)) {
    case WeaponGroup::S:
      return b == WeaponGroup::S ? 26 : b == WeaponGroup::D ? 28 : b == WeaponGroup::X ? 30 : 2;
    case WeaponGroup::D:
      return b == WeaponGroup::S ? 28 : b == WeaponGroup::D ? 25 : b == WeaponGroup::X ? 29 : 1;
    case WeaponGroup::X:
      // Order counts for this group: 1301 with 1101 gives 6, but 1101 with 1301 gives 30.
      return b == WeaponGroup::X ? 27 : 6;
    case WeaponGroup::Other:
      return 0;
  }
  return 0;
}

// ---- lookups ----

bool IsMonsterActor(const state::QueryActor* actor) {
  if (!actor) return false;
  int32_t job = actor->Job();
  return In(job, 1001, 3998) || In(job, 20021, 31999);
}

bool IsPlayerInState3(state::QueryServices& queries) {
  if (!queries.IsGameModeRunning()) return false;
  const state::QueryActor* player = queries.GetWorldPlayer();
  return player && player->StateNumber() == 3;
}

bool IsMyGuildId(state::QueryServices& queries, int32_t guildId) {
  // Without this test, id 0 would match a player whose own guild id is 0.
  if (guildId == 0) return false;
  const state::QueryActor* player = queries.GetWorldPlayer();
  return player && player->GuildId() == guildId;
}

int32_t IsWorldProperty19Set(state::QueryServices& queries) { return queries.WorldType19Flag(); }
int32_t IsWorldProperty9Set(state::QueryServices& queries) { return queries.WorldType8Flag(); }

bool HasStatusIcon(state::QueryServices& queries, int32_t statusId) {
  for (const state::ActiveStatusIcon& icon : queries.ActiveStatusIcons())
    if (icon.statusId == statusId) return true;
  return false;
}
bool IsStatusIconActive(state::QueryServices& queries, int32_t statusId) { return HasStatusIcon(queries, statusId); }
bool HasStatusIcon107(state::QueryServices& queries) { return HasStatusIcon(queries, 107); }
bool HasStatusIcon29(state::QueryServices& queries) { return HasStatusIcon(queries, 29); }

// ---- client-state lookups ----

bool CClientState::IsMyHomunculusId(int32_t id) const { return id != -1 && id == Companions().homunId; }
bool CClientState::IsMyMercenaryId(int32_t id) const { return id != -1 && id == Companions().mercId; }
bool CClientState::IsMyPetId(int32_t id) const { return id != -1 && id == Companions().petId; }

bool CClientState::IsMyCompanionId(int32_t id) const {
  // An id field may itself hold -1, which would otherwise match.
  if (id == -1) return false;
  if (id == Companions().homunId || id == Companions().mercId || id == Companions().petId || id == Companions().ids[0]) return true;
  // A summoned unit is known by the values its gauge packets keep (0x0B6B),
  // or by an entry of the unit map; a pair of -1 marks a unit gone.
  for (const auto* units : {&Companions().summonedUnitValues, &Companions().summonedUnits}) {
    auto it = units->find(id);
    // Only the full pair marks a unit gone, so (-1, 0) still counts. A unit marked gone in the
    // first map can still be found through the second.
    if (it != units->end() && it->second != std::pair<int32_t, int32_t>(-1, -1)) return true;
  }
  return false;
}

bool CClientState::IsPartyMember(uint32_t accountId, bool onlineOnly) const {
  for (const MemberInfo& member : Party().members) {
    if (member.accountId != accountId) continue;
    // The first entry with the account decides. With onlineOnly set, an offline member gives
    // false, just like a stranger.
    return !(onlineOnly && member.offline != 0);
  }
  return false;
}

int32_t CClientState::MapProperty(int32_t property) const {
  // A lookup function set on the client state takes precedence over the query services.
  if (m_mapProperties) return m_mapProperties(Map().key, property);
  return ports_.Queries().GetMapProperty(Map().key, property);
}

bool CClientState::HasKeyedRecords() const { return !m_keyedRecords.empty(); }

bool CClientState::HasKeyedRecord(int32_t key) const {
  for (const KeyedRecord& record : m_keyedRecords)
    if (record.key == key) return true;
  return false;
}
