#pragma once
// Effects that cover an area with quads: a 3 x 3 block of small waving walls
// rising around the owner, a cloud of smoke puffs and dust grains over a
// square, and red planes pulsing on the map cells of a coming skill area
// until their expiry.
#include <cstdint>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kRectUp = 1088;
constexpr int32_t kPowdering = 1104;
constexpr int32_t kWarningPlane = 1114;
}  // namespace effect_ids

class CRectUpEffect : public effect_kit::KitEffect {
 public:
  CRectUpEffect() : KitEffect(effect_ids::kRectUp) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  void PlaySound() override;
  virtual void UpdateParticleColor(CParticle* p);
  virtual void SetupParticle(CParticle* p);

  C3dVector prevBase, prevTop;
  int32_t fadeAge = 1880;
  std::vector<CParticle*> particles;
};

class CPowderingEffect : public effect_kit::KitEffect {
 public:
  CPowderingEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // Alive while a puff or grain is still in its cycle.
  bool IsAlive() override;
  void PlaySound() override;

  std::vector<CParticle*> smokeParticles;
  std::vector<CSpriteParticle*> dustParticles;
  int32_t gridSize = 0;

 private:
  void StartSmoke(CParticle& p);
  void StartDust(CSpriteParticle& p);
};

class CWarningPlaneEffect : public effect_kit::KitEffect {
 public:
  CWarningPlaneEffect() : KitEffect(effect_ids::kWarningPlane) {}
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override;
  // One plane over a cell's centre.
  void AddWarningCell(float x, float y, float z);
  // The planes pulse until this time (milliseconds on the effect clock).
  void SetExpireTime(uint32_t ms) { expireTime = ms; }

  std::vector<CParticle*> particles;
  bool pulseRising = false;
  uint32_t expireTime = 0;  // 0: not set yet
};
