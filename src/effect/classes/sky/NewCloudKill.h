#pragma once
// The lasting cloud over an area: a ring mark that fades and comes back every
// five seconds, a burst of a hundred rising flakes that also comes back every
// five seconds, thirty puffs and thirty smoke wisps that fade in and out at
// random, and a lightning flash inside the cloud at random moments.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kNewCloudKill = 1196;
}  // namespace effect_ids

class CNewCloudKillEffect : public effect_kit::KitEffect {
 public:
  static constexpr uint32_t kRestartMs = 5000;

  CNewCloudKillEffect() : KitEffect(effect_ids::kNewCloudKill) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  // More than five seconds since a timer, on the wrapping 32-bit clock.
  static bool RestartDue(uint32_t now, uint32_t timer) { return now - timer > kRestartMs; }

  std::vector<CParticle*> ring, burst, puffs, lightning, smoke;
  uint32_t ringTimer = 0;
  uint32_t burstTimer = 0;

 private:
  void ResetBurst(CParticle& p);
  void ResetPuff(CParticle& p);
  void ResetLightning(CParticle& p);
  void ResetSmoke(CParticle& p);
  void RestartRing(CParticle& p);
  CParticle* Take(std::vector<CParticle*>& list, int col, const char* texture);
  uint32_t Now() const;
};
