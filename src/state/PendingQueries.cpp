// PENDING-QUERIES: stand-ins until the queries work lands (not committed).
#include "state/PendingQueries.h"
#include "state/ClientState.h"
#include "state/JobSpriteNames.h"
#include "script/ItemTables.h"
bool IsHomunSkill(int32_t id) { return id >= 8000 && id <= 8060; }
int32_t GetAlternateJobId(int32_t job) { return job == 7 ? 4199 : job; }
bool IsDoramJob(int32_t job) { return (job >= 4217 && job <= 4221) || job == 4308 || job == 4315; }
int32_t GetItemViewId(int32_t itemId) { return GetItemDesc(itemId).viewId; }
int32_t GetWeaponPairKind(int32_t, int32_t) { return 0; }
// One buffer serves all calls of GetCharName, and each call rewrites it. A caller that needs the
// name for longer must copy it, as SaveMiniPartyInfo does into a std::string.
static char g_name[64];
const char* CClientState::GetCharName() const {
  for (int i = 0; i < 64; ++i) g_name[i] = static_cast<char>(m_maskedCharName[i]);
  return g_name;
}
int32_t CClientState::GetSex() const { return m_sex2; }
int32_t CClientState::GetBaseJob(int32_t job) const { return job == 13 ? 7 : job; }
void CClientState::InitJobWeaponFolders() {}
// The sign is tested before the cast to size_t; views outside the table get the default name.
std::string CClientState::GetAccessoryName(int32_t view) const {
  return view >= 0 && static_cast<size_t>(view) < m_accessoryNames.size() ? m_accessoryNames[view] : state::kDefaultAccessoryName;
}
std::string CClientState::GetWeaponName(int32_t view) const {
  // The view is converted first and the range check applies to the converted id, which must lie in
  // 0 to 104.
  int32_t i = GetRealWeaponId(view);
  return i >= 0 && i < 105 ? m_weaponNames[i] : std::string();
}
