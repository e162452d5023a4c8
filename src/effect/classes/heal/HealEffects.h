#pragma once
// Rings and rays of light around a character for a limited time: the heal
// (253, 312, 313, 320, 325, 1113, 1143, 1144: glowing ring bands whose height
// swells in a wave around the ring, with rising sparkles) and the light sphere
// (1197 to 1199: a pulsing glow among 640 thin rays on a breathing sphere).
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kHealDrain = 253;
constexpr int32_t kHeal312 = 312;
constexpr int32_t kHeal = 313;
constexpr int32_t kHeal320 = 320;
constexpr int32_t kHeal325 = 325;
constexpr int32_t kHeal1113 = 1113;
constexpr int32_t kHeal1143 = 1143;
constexpr int32_t kHeal1144 = 1144;
constexpr int32_t kLightSphereRed = 1197;
constexpr int32_t kLightSphereYellow = 1198;
constexpr int32_t kLightSphereBlue = 1199;
}  // namespace effect_ids

class CHealEffect : public effect_kit::KitEffect {
 public:
  CHealEffect() : KitEffect(-1) {}
  void Init() override { lifetime = 100; }
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }
  void PlaySound() override;

  struct RingSegment {
    CParticle* p;
    float width;  // the band's greatest width R
    int tilt;
    int arcSpan;
  };
  struct Sparkle {
    CParticle* p;
    int spin;
    float rise;
  };
  effect_kit::RibbonJoint wallJoint, coneJoint;
  int32_t wallFadeStart = 0;
  int32_t coneFadeStart = 0;
  int32_t spawnCount = 0;
  std::vector<RingSegment> wallParticles;
  std::vector<RingSegment> coneParticles;
  std::vector<Sparkle> sparkleParticles;

 private:
  void Spawn();
  void BuildWallRing(int kind);
  void BuildConeRing(int kind);
  void BuildSparkles(int kind);
  void UpdateRing(RingSegment& seg, bool wall);
  void PlaceSparkle(Sparkle& s, bool dimmed);
};

class CLightSphereEffect : public effect_kit::KitEffect {
 public:
  CLightSphereEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;

  struct Core {
    CParticle* p;
    float lift;
    float spin;
  };
  struct Ray {
    CParticle* p;
    int latitude;
    int pulsePhase;
    float lift;
    bool flip;
  };
  std::vector<Core> coreParticles;
  std::vector<Ray> rayParticles;

 private:
  void BuildRays(bool flip);
};
