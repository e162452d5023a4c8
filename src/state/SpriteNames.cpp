// Sprite name tables: the job folder table of the weapon sprites, readers of
// the name tables filled at start-up, item view numbers, the forwarders to the
// character path builder and the synchronised layer motion.
#include "state/SpriteNames.h"

#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

namespace {

// Shared bounds check for the name tables. The index is 64 bits wide and signed, so a negative id
// stays negative and is caught before the unsigned comparison. An index outside the table gives an
// empty string, which callers cannot tell from an entry that is empty.
template <class Table>
std::string EntryOrEmpty(const Table& table, int64_t index) {
  if (index < 0 || static_cast<uint64_t>(index) >= table.size()) return {};
  return table[static_cast<size_t>(index)];
}

}  // namespace

void CClientState::InitJobWeaponFolders() {
  // Every index gets the default first, so the rows below need to name only the exceptions, and a
  // second call starts from a full, clean table.
  m_jobWeaponFolders.assign(state::kJobTableSize, state::kDefaultJobFolder);
  for (size_t row = 0; row < state::kJobFolderRowCount; ++row) {
    const state::JobFolderRow& r = state::kJobFolderRows[row];
    for (int16_t index : r.indexes) {
      // The lists are padded with zeros. A row that fills all twelve places has no 0 and ends with
      // the array instead.
      if (index <= 0) break;
      // The index is not checked against the table, so each one in kJobFolderRows must be below
      // kJobTableSize; int16_t alone would allow up to 32767.
      m_jobWeaponFolders[static_cast<size_t>(index)] = r.text;
    }
  }
}

// Takes a job id and folds it into an index itself: job 4001 reads entry 51. An index outside the
// table and an empty entry both end in the default folder, so the result is not empty.
std::string CClientState::GetJobWeaponFolder(int32_t job) const {
  std::string folder = EntryOrEmpty(m_jobWeaponFolders, state::JobTableIndex(job));
  return folder.empty() ? std::string(state::kDefaultJobFolder) : folder;
}

// Expects an index that JobTableIndex has already folded, unlike GetJobWeaponFolder, which takes
// the job id.
std::string CClientState::GetJobBodyName(int32_t jobIndex) const { return EntryOrEmpty(m_jobBodyNames, jobIndex); }

std::string CClientState::GetSexName(int32_t sex) const { return EntryOrEmpty(m_sexNames, sex); }

std::string CClientState::GetWeaponName(int32_t view) const {
  int32_t weapon = view;
  // The script may map a view to another weapon number. If the call fails, weapon is set back to
  // view, so nothing a failed call left there is used; without a script bridge the view is the
  // index as it stands.
  if (m_luaBridge && !m_luaBridge->Call("GetRealWeaponId", "d>d", view, &weapon)) weapon = view;
  return EntryOrEmpty(m_weaponNames, weapon);
}

std::string CClientState::GetAccessoryName(int32_t view) const {
  // Unlike the other readers, an id outside the table gives a visible fallback name. An empty
  // entry inside the table is still returned empty.
  if (view < 0 || static_cast<size_t>(view) >= m_accessoryNames.size()) return state::kFallbackAccessoryName;
  return m_accessoryNames[static_cast<size_t>(view)];
}

std::string CClientState::GetShieldName(int32_t view) const { return EntryOrEmpty(m_shieldNames, view); }

int32_t GetItemViewNumber(const ItemTables& tables, int32_t itemId) { return tables.Desc(itemId).viewId; }

int32_t GetItemViewId(const ItemTables& tables, int32_t itemId) {
  // Both ends of each range belong to it: 2101 and 2199 give -1, while 2100 and 2200 go on to the
  // item's own view number.
  if ((itemId >= 2101 && itemId <= 2199) || (itemId >= 28901 && itemId <= 28998) ||
      (itemId >= 460000 && itemId <= 469999))
    return -1;
  return GetItemViewNumber(tables, itemId);
}

// ---- forwarders to the character path builder ----

std::string& CClientState::GetRobeResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t robe) const {
  out = paths_ ? paths_->GetRobePath(ext, job, sex, robe, false) : std::string();
  return out;
}

std::string& CClientState::GetRobeJobResName(std::string& out, int ext, int32_t job, int32_t sex,
                                             int32_t robe) const {
  // The last argument is all that separates this from GetRobeResName, which passes false.
  out = paths_ ? paths_->GetRobePath(ext, job, sex, robe, true) : std::string();
  return out;
}

std::string& CClientState::GetWeaponResName(std::string& out, int ext, int32_t job, int32_t sex, int32_t weapon,
                                            int32_t weaponItem) const {
  out = paths_ ? paths_->GetWeaponPath(ext, job, sex, weapon, weaponItem) : std::string();
  return out;
}

std::string& CClientState::GetWeaponLayerResName(std::string& out, int ext, int32_t job, int32_t sex,
                                                 int32_t weapon, int32_t weaponItem, int32_t glow) const {
  out = paths_ ? paths_->GetWeaponGlowPath(ext, job, sex, weapon, weaponItem, glow) : std::string();
  return out;
}

CRes* CClientState::GetAccessoryRes(int ext, int32_t job, int32_t sex, int32_t view) const {
  // The path comes from one object and the resource from the other, so without either there is
  // nothing to load.
  if (!paths_ || !resources_) return nullptr;
  std::string path = paths_->GetAccessoryPath(ext, job, sex, view);
  if (path.empty()) return nullptr;
  return resources_->GetStr(path);
}

// ---- synchronised layer motion ----

const ActMotion* GetSyncedMotion(const CActRes* first, const CActRes* second, uint32_t action, int32_t m,
                                 uint32_t startMs, int32_t* out) {
  if (!first || !second) return nullptr;
  int c = first->GetMotionCount(action);
  int d = second->GetMotionCount(action);
  // With 8 motions in the first and 24 in the second, each body motion has 3 of its own. Counts of
  // 8 and 20 give null because 20 % 8 is 4, and equal counts give null too.
  if (c <= 0 || d <= 0 || c >= d || d % c != 0) return nullptr;
  int r = d / c;
  int delay = static_cast<int>(second->GetDelay(action));
  if (delay <= 0) delay = 4;  // no delay (or a broken negative one): 4 ticks
  // Unsigned subtraction keeps the elapsed time right when the 32-bit clock passes zero between
  // start and now.
  uint32_t elapsed = platform::GetTickMs() - startMs;
  float frames = static_cast<float>(elapsed) / 24.0f / static_cast<float>(delay);
  // The motions of body motion m are the r numbers from m * r on. With r = 3, m = 2 and a delay of
  // 4, a motion lasts 96 ms; after 500 ms five have passed, 5 % 3 is 2, and n is 2 + 6 = 8. The
  // caller must keep m below the first resource's count, or n runs past the second's.
  int n = static_cast<int>(static_cast<int64_t>(frames) % r) + m * r;
  if (out) *out = n;
  return &second->GetMotion(action, static_cast<uint32_t>(n));
}
