#pragma once
// Effects that rain ".str" clips over an area: the storm rain family shared by
// nine area attacks (clips at the effect or at random points of a square
// whose side follows the level, spawned every few frames, each freed once
// its animation has ended).
#include <list>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kSevereRainStorm = 1276;
constexpr int32_t kCrystalRain = 1752;
constexpr int32_t kDiamondStorm = 2026;
constexpr int32_t kCrossRain = 2165;
constexpr int32_t kTwinklingGalaxy = 2348;
constexpr int32_t kGalaxyStrike = 2349;
constexpr int32_t kStarCannon = 2350;
constexpr int32_t kGrenadesDropping = 2351;
constexpr int32_t kMissionBombard = 2354;
}  // namespace effect_ids

class CSevereRainStorm : public effect_kit::KitEffect {
 public:
  CSevereRainStorm() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;

  // The spawn period of a type at a level (at least 1); 0 for types that
  // spawn on their own rule.
  static int PeriodOf(int32_t type, int32_t level);
  // The square size N of a level in a table (levels outside it take the
  // nearest row: 0 the first, -1 and above the table the last).
  static int SquareOf(const int* table, int count, int32_t level);

  std::list<CEZ2STRParticle*> clips;
  int32_t stormFrame = 0;
  int32_t spawnedClips = 0;  // every clip taken so far

 private:
  void Spawn();
  void SpawnSevereRain();
  void SpawnCrystalRain();
  void SpawnDiamondStorm();
  void SpawnCrossRain();
  void SpawnGalaxy(int index);
  void SpawnStarPair(const char* bottom, const char* top);
  void SpawnGrenades();
  void SpawnBombard();
  // A clip at a point (null when the pool gives none); exact: the name as it
  // stands, else the low-detail choice.
  CEZ2STRParticle* Place(const C3dVector& at, int32_t drawFlags, const std::string& name, bool exact);
  C3dVector TablePoint(const int* table, int count);
  C3dVector FixedPoint();
  void PlaceInViewSpace(CEZ2STRParticle& clip);
  void CueWave(const char* wave);
};
