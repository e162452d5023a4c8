// The hit-sound tables: the sound of a hit on a player character by job, and
// the sound of each weapon class.
#include "platform/Rand.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "state/IdRangeText.h"
#include "state/jobs/JobSpriteNames.h"
#include "state/ScriptCalls.h"

namespace {

constexpr const char* kClothesSound = "player_clothes.wav";
constexpr const char* kMetalSound = "player_metal.wav";
constexpr const char* kWoodenSound = "player_wooden_male.wav";
constexpr const char* kMaceSound = "_hit_mace.wav";

// Compact job indexes of the jobs in metal armour and in wooden armour.
constexpr const char* kMetalJobs =
    "1, 7, 14, 15, 52, 58, 65, 66, 74, 80, 87, 88, 97, 98, 101, 104, 110, 116, 120, 123, 127, 276, 288, 289, "
    "291, 302, 305, 308, 312, 330, 331, 352, 366";
constexpr const char* kWoodenJobs =
    "3, 6, 11, 12, 17, 19, 20, 24, 25, 54, 57, 62, 63, 68, 70, 71, 76, 79, 84, 85, 90, 92, 93, 96, 100, 106, "
    "109, 112, 115, 118, 119, 122, 125, 126, 129, 261, 262, 272 to 275, 278, 279, 304, 307, 310, 313, 314, "
    "354, 355, 356";

constexpr const char* kEnemyNormalHits[4] = {"_enemy_hit_normal1.wav", "_enemy_hit_normal2.wav",
                                             "_enemy_hit_normal3.wav", "_enemy_hit_normal4.wav"};
constexpr const char* kFistHits[4] = {"_hit_fist1.wav", "_hit_fist2.wav", "_hit_fist3.wav", "_hit_fist4.wav"};

}  // namespace

// Starts every entry at the clothes sound, then overwrites the listed indexes, so a job in neither
// list sounds like clothes. The lists hold compact indexes: job 4054 is 4054 - 3950 = 104, which
// the metal list names.
void CClientState::BuildArmourSoundTable() {
  m_armourHitSounds.assign(state::kJobTableSize, kClothesSound);
  auto write = [&](const char* list, const char* sound) {
    state::IdSet(list).ForEach([&](int32_t index) { m_armourHitSounds[static_cast<size_t>(index)] = sound; });
  };
  // No index stands in both lists, so the order of these two writes does not matter now; an index
  // added to both would end up wooden.
  write(kMetalJobs, kMetalSound);
  write(kWoodenJobs, kWoodenSound);
}

void CClientState::BuildWeaponHitSoundTable() {
  // A class keeps this sound when there is no script bridge, when its query fails or when the
  // answer is an empty name.
  m_weaponHitWaves.assign(kWeaponNameCount, kMaceSound);
  CLuaBridge* scripts = m_luaBridge.get();
  if (!scripts) return;
  const bool defined = state::ScriptHasFunction(scripts, "ReqWeaponHitWaveName");
  for (int32_t cls = 0; cls < static_cast<int32_t>(kWeaponNameCount); ++cls) {
    std::string text;
    if (scripts->Call("ReqWeaponHitWaveName", "d>s", cls, &text) && !text.empty())
      m_weaponHitWaves[static_cast<size_t>(cls)] = text;
    if (!defined) break;  // one report for a missing function, not one per class
  }
}

// The result may point into m_weaponHitWaves, so it must not be kept across a rebuild of that
// table. Null means that the class has no entry.
const char* CClientState::GetWeaponHitSound(int32_t weaponId) const {
  const int32_t cls = GetRealWeaponId(weaponId);
  if (cls == -1) return kEnemyNormalHits[platform::Rand() % 4];
  // The cast turns a negative class other than -1 into a huge number (-2 becomes 4294967294), so
  // one comparison covers both ends.
  if (m_weaponHitWaves.empty() || static_cast<uint32_t>(cls) >= m_weaponHitWaves.size()) return nullptr;
  const int32_t shown = GetDisplayJob();
  // Tested before class 0, so that these two display jobs take the table's class 0 entry and not a
  // random fist sound.
  if (shown == 4046 || shown == 4225) return m_weaponHitWaves[static_cast<size_t>(cls)].c_str();
  if (cls == 0) return kFistHits[platform::Rand() % 4];
  return m_weaponHitWaves[static_cast<size_t>(cls)].c_str();
}
