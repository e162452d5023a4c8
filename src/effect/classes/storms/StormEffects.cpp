/*
 * Rains animated clips over an area, with the type id choosing the clips, their spacing in time
 * and what ends the storm. Each Update first lets Spawn add clips when stormFrame is a multiple of
 * the type's period, then advances the listed clips and returns finished ones to the pool. Every
 * spawner goes through Place, which puts the clip in the list that owns it until Update or Clear
 * gives it back. The level in extraValue sets the period for some types and the size of the square
 * for others.
 */
#include "effect/classes/storms/StormEffects.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {

// Square sizes by level, first entry for level 1. TablePoint turns a size into units: 11 reaches
// 27.5 units to each side of the effect, 19 reaches 47.5.
constexpr int kCrystal[] = {11, 13, 15, 17, 19};
constexpr int kCrossRainSquares[] = {3, 3, 3, 5, 5, 5, 7, 7, 7, 9};
constexpr int kStar[] = {13, 13, 11, 11, 9};
constexpr int kGrenade[] = {11, 11, 11, 9, 9};

constexpr const char* kGalaxyBottom =
    "SKY_EMPEROR\\SKE_TWINKLING_GALAXY\\twinkling_galaxy_bottom\\ske_twinkling_galaxy_bottom.str";
constexpr const char* kStarCannonWave = "effect\\SKY_EMPEROR\\ske_star_cannon.wav";

// These types stop spawning once the owner is gone, yet IsAlive keeps them until their last clip
// has been removed.
bool OwnerBound(int32_t type) {
  return type == effect_ids::kTwinklingGalaxy || type == effect_ids::kGalaxyStrike ||
         type == effect_ids::kStarCannon || type == effect_ids::kGrenadesDropping ||
         type == effect_ids::kMissionBombard;
}

}  // namespace

int CSevereRainStorm::SquareOf(const int* table, int count, int32_t level) {
  // Rows are levels 1, 2, ...: level 0 takes the first row (there is none
  // before it), no level and levels past the table the last.
  if (level < 0 || level > count) return table[count - 1];
  // With kCrystal, level 3 reads index 2 and gives 15, while level 6 has already returned 19
  // above. The table needs at least one entry.
  return table[std::max(level, 1) - 1];
}

int CSevereRainStorm::PeriodOf(int32_t type, int32_t level) {
  int period = 0;
  switch (type) {
    case effect_ids::kSevereRainStorm: period = 3; break;
    // Integer division shortens the period at every odd level: 3 at level 1, 2 at level 3, 1 at
    // level 5. Level 7 would give 0, which the clamp below raises to 1.
    case effect_ids::kCrystalRain: period = 4 - (level + 1) / 2; break;
    case effect_ids::kDiamondStorm: period = 5; break;
    // Drops by one every three levels: 9 at levels 1 and 2, 8 at level 3, 6 at level 10.
    case effect_ids::kCrossRain: period = 9 - level / 3; break;
    case effect_ids::kTwinklingGalaxy:
    case effect_ids::kGrenadesDropping:
    case effect_ids::kMissionBombard: period = 15; break;
    case effect_ids::kGalaxyStrike:
    case effect_ids::kStarCannon: period = 18; break;
    // Returns before the clamp on purpose of the result: 0 has to stay 0, since Spawn reads it as
    // "nothing to spawn".
    default: return 0;
  }
  // High levels would give a period of 0 or below: every frame at most.
  return std::max(period, 1);
}

void CSevereRainStorm::Init() {
  // Zero is a multiple of any period, so the first Update already spawns.
  stormFrame = 0;
  if (typeId == effect_ids::kTwinklingGalaxy) keepSingle = true;
}

// Returns a clip the list already owns, so callers may adjust it but must not give it back. A clip
// whose file fails to load is still returned and counted; Update removes it later.
CEZ2STRParticle* CSevereRainStorm::Place(const C3dVector& at, int32_t drawFlags, const std::string& name, bool exact) {
  CEZ2STRParticle* clip = TakeStr(position, drawFlags);
  if (!clip) return nullptr;
  spawnedClips += 1;
  if (exact)
    clip->Load(name);
  else
    clip->LoadWithLowDetail(name);
  clip->position = at;
  clip->userVectorA = C3dVector();  // the view-space offset (the galaxy's)
  clips.push_back(clip);
  return clip;
}

C3dVector CSevereRainStorm::TablePoint(const int* table, int count) {
  // For size 11, n is 550 and h is 275, so the offsets run from -27.5 to 27.5 in steps of 0.1. The
  // modulus is n + 1 so that both edges can be reached.
  const int n = 50 * SquareOf(table, count, extraValue);
  const float h = static_cast<float>(n) * 0.5f;
  C3dVector at = position;
  at.x += (static_cast<float>(Rand() % (n + 1)) - h) * 0.1f;
  at.z += (static_cast<float>(Rand() % (n + 1)) - h) * 0.1f;
  return at;
}

// Ignores the level: up to 22.5 units to each side, the same square as a table size of 9.
C3dVector CSevereRainStorm::FixedPoint() {
  C3dVector at = position;
  at.x += static_cast<float>(Rand() % 451 - 225) * 0.1f;
  at.z += static_cast<float>(Rand() % 451 - 225) * 0.1f;
  return at;
}

void CSevereRainStorm::CueWave(const char* wave) {
  // Cues already played are dropped: the storm may rain for a long time.
  soundCues.erase(std::remove_if(soundCues.begin(), soundCues.end(),
                                 [this](const SoundCue& cue) { return cue.frame < frameCount; }),
                  soundCues.end());
  // Set one frame ahead, so the cue is still to come when it is added.
  AddSoundCue(0, wave, frameCount + 1, 0.0f);
}

void CSevereRainStorm::SpawnSevereRain() {
  C3dVector at = position;
  for (float* axis : {&at.x, &at.z}) {
    const bool plus = Rand() % 10 >= 5;
    const float d = static_cast<float>(Rand() % 251) * 0.1f;
    // Only z is shifted, so x falls within 25 units to each side of the effect while z runs from
    // 15 below it to 35 above.
    if (axis == &at.z) *axis += 10.0f;
    *axis += plus ? d : -d;
  }
  const bool low = MinEffectOption() == 1;
  // The low-detail file is chosen here, hence exact: Place must load the name as given and not
  // make that choice again.
  CEZ2STRParticle* clip = Place(at, 1,
                                low ? "mineffect\\new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str"
                                    : "new_severerainstorm\\new_severerainstorm\\new_severerainstorm.str",
                                true);
  if (clip) clip->drawFlags = 5;
}

void CSevereRainStorm::SpawnCrystalRain() {
  // One point is drawn for both clips, so the ground part and the falling part line up; two calls
  // would scatter them apart.
  const C3dVector at = TablePoint(kCrystal, static_cast<int>(std::size(kCrystal)));
  Place(at, 13, "rain_of_crystal\\rain_of_crystal_attack_bottom\\rain_of_crystal_attack_bottom.str", false);
  Place(at, 5, "rain_of_crystal\\rain_of_crystal_attack\\rain_of_crystal_attack.str", false);
  // About one spawn in seven is heard, as spawns can be as close as one frame apart.
  if (Rand() % 7 == 0) CueWave("effect\\AG_RAIN_OF_CRYSTAL.wav");
}

void CSevereRainStorm::SpawnDiamondStorm() {
  Place(FixedPoint(), 5, "diamond_storm\\diamond_storm\\diamond_storm.str", true);
}

void CSevereRainStorm::SpawnCrossRain() {
  Place(TablePoint(kCrossRainSquares, static_cast<int>(std::size(kCrossRainSquares))), 5,
        "crossrain\\cross_rain\\cross_rain.str", false);
}

// Stays at the effect rather than at a random point. The offset kept in userVectorA is applied by
// PlaceInViewSpace during Update.
void CSevereRainStorm::SpawnGalaxy(int index) {
  char top[160];
  std::snprintf(top, sizeof top,
                "SKY_EMPEROR\\SKE_TWINKLING_GALAXY\\twinkling_galaxy\\ske_twinkling_galaxy%02d.str", index);
  const C3dVector offset(0.2f, -13.5f, 0.0f);
  if (CEZ2STRParticle* clip = Place(position, 13, kGalaxyBottom, false)) clip->userVectorA = offset;
  if (CEZ2STRParticle* clip = Place(position, 5, top, false)) clip->userVectorA = offset;
  CueWave(kStarCannonWave);
}

void CSevereRainStorm::SpawnStarPair(const char* bottom, const char* top) {
  C3dVector at = TablePoint(kStar, static_cast<int>(std::size(kStar)));
  // Shifted before either clip is placed, so both parts of the pair share the same height.
  at.y -= 15.0f;
  Place(at, 13, bottom, false);
  Place(at, 5, top, false);
  CueWave(kStarCannonWave);
}

void CSevereRainStorm::SpawnGrenades() {
  // Half the level, rounded up, gives the pairs per spawn: one at level 1 or 2, three at level 5,
  // none at level 0 or below. Each pair gets its own point.
  for (int i = 0; i < (extraValue + 1) / 2; ++i) {
    C3dVector at = TablePoint(kGrenade, static_cast<int>(std::size(kGrenade)));
    at.y -= 15.0f;
    Place(at, 13, "NIGHT_WATCH\\NW_GRENADES_DROPPING\\grenades_dropping_bottom\\grenades_dropping_bottom.str", false);
    Place(at, 5, "NIGHT_WATCH\\NW_GRENADES_DROPPING\\grenades_dropping\\grenades_dropping.str", false);
  }
}

void CSevereRainStorm::SpawnBombard() {
  for (int i = 0; i < 3; ++i) {
    C3dVector at = FixedPoint();
    at.y -= 15.0f;
    if (CEZ2STRParticle* clip =
            Place(at, 5, "NIGHT_WATCH\\NW_MISSION_BOMBARD\\mission_bombard\\mission_bombard_hit.str", false))
      clip->scale = static_cast<float>(Rand() % 51 + 50) * 0.01f;
  }
}

void CSevereRainStorm::Spawn() {
  const int period = PeriodOf(typeId, extraValue);
  // The period test must come first, because a period of 0 would make the remainder a division by
  // zero.
  if (period <= 0 || stormFrame % period != 0) return;
  if (OwnerBound(typeId) && !IsOwnerAlive()) return;
  switch (typeId) {
    case effect_ids::kSevereRainStorm: SpawnSevereRain(); break;
    case effect_ids::kCrystalRain: SpawnCrystalRain(); break;
    case effect_ids::kDiamondStorm: SpawnDiamondStorm(); break;
    case effect_ids::kCrossRain: SpawnCrossRain(); break;
    // Tied to the period of 15 in PeriodOf: frames 0, 15, 30 and 45 give pictures 0 to 3 and frame
    // 60 starts over. Changing one without the other would skip or repeat pictures.
    case effect_ids::kTwinklingGalaxy: SpawnGalaxy((stormFrame / 15) % 4); break;
    case effect_ids::kGalaxyStrike:
      SpawnStarPair(kGalaxyBottom, "SKY_EMPEROR\\SKE_TWINKLING_GALAXY\\twinkling_galaxy\\ske_twinkling_galaxy03.str");
      break;
    case effect_ids::kStarCannon:
      SpawnStarPair("SKY_EMPEROR\\SKE_STAR_CANNON\\star_cannon_bottom\\ske_star_cannon_bottom.str",
                    "SKY_EMPEROR\\SKE_STAR_CANNON\\star_cannon\\ske_star_cannon.str");
      break;
    case effect_ids::kGrenadesDropping: SpawnGrenades(); break;
    case effect_ids::kMissionBombard: SpawnBombard(); break;
    default: break;
  }
}

void CSevereRainStorm::PlaceInViewSpace(CEZ2STRParticle& clip) {
  // Worked out from the effect position on each step, so the offset does not build up and the clip
  // follows a turning camera. Without a view the clip keeps its last position.
  if (const C3dMatrix* view = View())
    clip.position = ShiftInView(position, clip.userVectorA.x, clip.userVectorA.y, *view);
  clip.Update(0.0f, 0.0f, 0.0f);
}

void CSevereRainStorm::Update() {
  // Runs before the loop, so new clips get their first step in the same frame.
  Spawn();
  for (auto it = clips.begin(); it != clips.end();) {
    CEZ2STRParticle* clip = *it;
    // A clip that ended in an earlier step, or whose file did not load, goes.
    if (clip->lifetime < 0.0f || !clip->strRes) {
      GiveBack(clip);
      // erase hands back the next clip, so the loop must not advance the iterator as well.
      it = clips.erase(it);
      continue;
    }
    if (typeId == effect_ids::kTwinklingGalaxy) PlaceInViewSpace(*clip);
    clip->Update(0.0f, 0.0f, 0.0f);
    ++it;
  }
  // Raised last, so the spawners and the period test see the same frame number.
  stormFrame += 1;
}

void CSevereRainStorm::Draw() { RenderClips(View(), clips); }

void CSevereRainStorm::Clear() {
  for (CEZ2STRParticle*& clip : clips) GiveBack(clip);
  clips.clear();
}

bool CSevereRainStorm::IsAlive() {
  switch (typeId) {
    // Ends by frame count alone: neither the owner nor clips still playing extend it.
    case effect_ids::kSevereRainStorm: return stormFrame <= 240;
    case effect_ids::kDiamondStorm: {
      // Without settings the duration is 0, so the storm is over after its first Update.
      const int32_t duration =
          context_ && context_->settings ? context_->settings->EffectDuration(effect_ids::kDiamondStorm) : 0;
      return stormFrame <= duration;
    }
    default:
      // The remaining types, crystal rain and cross rain, end with their owner without waiting for
      // their clips.
      if (OwnerBound(typeId)) return IsOwnerAlive() || !clips.empty();
      return IsOwnerAlive();
  }
}
