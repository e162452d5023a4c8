#pragma once
// Area effects that scatter ".str" clips at random points and retire each
// clip when it has played once: the gale storm's arrows and whirlwinds over a
// square by level, and the flower road's ground clip with fifteen flowers
// blooming one after another.
#include <cstdint>
#include <list>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kGaleStorm = 1973;
constexpr int32_t kFloralFlareRoad = 1804;
}  // namespace effect_ids

class CGaleStorm : public effect_kit::KitEffect {
 public:
  CGaleStorm() : KitEffect(effect_ids::kGaleStorm) {}
  void Init() override { areaSize = AreaOf(extraValue); }
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;

  // The area's size N by extra value (0 and below the table take its first row;
  // none and past the table the last).
  static int64_t AreaOf(int32_t extra);

  std::list<CEZ2STRParticle*> clips;
  int64_t areaSize = 5;

 private:
  C3dVector RandomPoint();
};

class CFloralFlareRoad : public effect_kit::KitEffect {
 public:
  CFloralFlareRoad() : KitEffect(effect_ids::kFloralFlareRoad) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  CEZ2STRParticle* groundClip = nullptr;
  std::list<CEZ2STRParticle*> flowers;
};
