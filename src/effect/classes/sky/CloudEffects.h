#pragma once
// Clouds: one drifting, pulsing cloud of a map's sky (1146), launched by the
// sky set-up with the values of the map's cloud table, which fades in, stays,
// fades out and starts again elsewhere; and the cloud on the ground made of
// rising sprite puffs (1080).
#include <cstdint>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kCloud = 1146;
constexpr int32_t kCloudKill = 1080;
}  // namespace effect_ids

class CCloud : public effect_kit::KitEffect {
 public:
  CCloud() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(cloudParticle); }
  void Restart() override;  // ApplyParams: a new appearance

  CParticle* cloudParticle = nullptr;
  int32_t driftAngleA = 0, driftTargetA = 0, driftAngleB = 0, driftTargetB = 0;
  int32_t pulsePhase = 0;
  float cloudSize = 0.0f;
  float cloudAlpha = 0.0f;
  int32_t fadeInEnd = 0;
  int32_t fadeOutStart = 0;
  uint8_t cloudColor[3] = {255, 255, 255};
  float sizeBase = 0.0f, sizeRange = 0.0f;
  float pulseAmount = 0.0f;
  float fadeInStep = 0.0f, fadeOutStep = 0.0f;
  int32_t fadeInFrames = 0, fadeInRange = 0;
  int32_t fadeOutFrames = 0, fadeOutRange = 0;
  float rangeY = 0.0f, rangeX = 0.0f, rangeZ = 0.0f;

 private:
  // rand() % n, or 0 without a draw when n is 0.
  int R(int n) const { return n == 0 ? 0 : Rand() % n; }
};

class CCloudKillEffect : public effect_kit::KitEffect {
 public:
  CCloudKillEffect() : KitEffect(effect_ids::kCloudKill) { lifetime = 9999; }
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return frameCount < lifetime; }

  struct Puff {
    CSpriteParticle* p;
    float alphaStep;
    float fadeAge;
    C3dVector startOffset;
  };
  std::vector<Puff> coreParticles;
  std::vector<Puff> fieldParticles;
  int32_t coreLife = 10;
  int32_t fieldLife = 40;
  bool spawning = true;

 private:
  void StepPuffs(std::vector<Puff>& puffs, int32_t life);
};
