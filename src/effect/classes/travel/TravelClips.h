#pragma once
// Clips that place themselves: the storm cannon's shot flying straight past
// its target and fading, the triangle shot's arrow waiting out its delay and
// flying in eight steps, the quake or bomb clips held just above the
// effect in camera space, and the shadow clips beside their owner that hand
// over to an object effect the owner carries while the effect lasts.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kStormCannon = 1755;
constexpr int32_t kTriangleShot = 1324;
constexpr int32_t kViolentQuake = 1760;
constexpr int32_t kAllBloomBomb = 1798;
constexpr int32_t kShadowExceed = 1867;
// The object effect the owner carries once the shadow clips have played.
constexpr int32_t kShadowExceedAura = 1004;
}  // namespace effect_ids

class CStormCannonEffect : public effect_kit::KitEffect {
 public:
  CStormCannonEffect() : KitEffect(effect_ids::kStormCannon) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(clips); }
  bool IsAlive() override { return fadeLevel > 0; }

  std::vector<CEZ2STRParticle*> clips;
  C3dVector flightDir, startPoint;
  double flightSpeed = 0.0, flightRange = 0.0;
  int32_t fadeLevel = 255;
};

class CTriangleShotArrow : public effect_kit::KitEffect {
 public:
  CTriangleShotArrow() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(arrow); }
  bool IsAlive() override { return static_cast<float>(stepCount) <= 8.0f / lengthFactor; }
  void SetStartDelay(int milliseconds) override { arrowDelay = milliseconds; }

  CEZ2STRParticle* arrow = nullptr;
  int32_t stepCount = 0;
  int32_t arrowDelay = 0;
  float lengthFactor = 1.0f;
  C3dVector currentPoint, stepVector, basePoint;
};

class CViolentQuakeEffect : public effect_kit::KitEffect {
 public:
  CViolentQuakeEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(clips); }
  bool IsAlive() override;

  std::vector<CEZ2STRParticle*> clips;
};

class CShadowExceed : public effect_kit::KitEffect {
 public:
  CShadowExceed() : KitEffect(effect_ids::kShadowExceed) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  // The clips go back; the owner drops the carried object effect.
  void Clear() override;

  std::vector<CEZ2STRParticle*> clips;
  bool auraSwapped = false;
};
