#pragma once
// Clips turned or moved toward the effect's target: one shot turned along the
// screen direction to the target (five skills), a bolt turned from the target
// back to its owner, and a ball flying to the target in ten frames with
// lightning strikes falling in turn into the four quadrants around it.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kCrimsonArrow = 1756;
constexpr int32_t kRhythmShooting = 2074;
constexpr int32_t kFrenzyShot = 2114;
constexpr int32_t kUnluckyRush = 2154;
constexpr int32_t kJudgementCross = 2195;
constexpr int32_t kCresciveBolt = 1951;
constexpr int32_t kJupitelThunderStorm = 2366;
}  // namespace effect_ids

class CCrimsonArrowEffect : public effect_kit::KitEffect {
 public:
  CCrimsonArrowEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(shot); }
  bool IsAlive() override;

  CEZ2STRParticle* shot = nullptr;
};

class CCresciveBolt : public effect_kit::KitEffect {
 public:
  CCresciveBolt() : KitEffect(effect_ids::kCresciveBolt) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(bolt); }
  bool IsAlive() override;

  CEZ2STRParticle* bolt = nullptr;
};

class CJupitelThunderStormEffect : public effect_kit::KitEffect {
 public:
  CJupitelThunderStormEffect() : KitEffect(effect_ids::kJupitelThunderStorm) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;
  // The last strike's delay (ms) and the quadrant reach for a level.
  static void StrikesOf(int32_t level, int& last, int& reach);

  CEZ2STRParticle* ball = nullptr;
  std::vector<CEZ2STRParticle*> strikes;
  C3dVector ballStep;
  int32_t flightFrames = 10;
};
