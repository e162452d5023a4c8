#pragma once
// Clips that fly: the cart's cannon ball flying straight to its target in ten
// steps and the thrown blade flying at two units a frame before its impact
// loop; and the size marker, which draws nothing and carries an actor's size
// factor while its size is changed.
#include <list>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kCartCannon = 1357;
constexpr int32_t kFuumaShouaku = 2352;
constexpr int32_t kChangeSize = 2374;
constexpr int32_t kHawkBoomerang = 1968;
}  // namespace effect_ids

class CCartCannon : public effect_kit::KitEffect {
 public:
  CCartCannon() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(cannonParticle); }
  bool IsAlive() override { return static_cast<float>(flyCount) <= 10.0f / speedFactor; }
  void SetStartDelay(int milliseconds) override { delayMs = milliseconds; }

  CEZ2STRParticle* cannonParticle = nullptr;
  int32_t flyCount = 0;
  int32_t delayMs = 0;
  float speedFactor = 1.0f;
  C3dVector flyPos, flyStep, flyStart;
};

class CFuumaShouakuEffect : public effect_kit::KitEffect {
 public:
  CFuumaShouakuEffect() : KitEffect(effect_ids::kFuumaShouaku) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override {
    GiveBack(flyParticle);
    GiveBack(loopParticle);
  }

  CEZ2STRParticle* flyParticle = nullptr;
  CEZ2STRParticle* loopParticle = nullptr;
  C3dVector flyStep;
  int32_t flyFrames = 0;
};

class CChangeSizeEffect : public effect_kit::KitEffect {
 public:
  CChangeSizeEffect() : KitEffect(effect_ids::kChangeSize) {}
  // The change-size status hands its percentage.
  void SetParam(int32_t percent) override { sizeFactor = static_cast<float>(percent) * 0.01f; }

  float sizeFactor = 0.0f;
};

// The boomerang flies once around the circle through its owner and its
// target, timed by the clock (a full circle in 2 x lifetime ms), with a
// fading trail of ten recycled copies.
class CHawkVumerangEffect : public effect_kit::KitEffect {
 public:
  static constexpr double kFullTurn = 6.283184051513672;

  CHawkVumerangEffect() : KitEffect(effect_ids::kHawkBoomerang) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !active.empty(); }

  std::list<CEZ2STRParticle*> active;    // the front is the newest place
  std::list<CEZ2STRParticle*> finished;  // kept until Clear
  int64_t trailLength = 10;
  C3dVector trailOffset{0.0f, -17.0f, 0.0f};
  uint32_t startTime = 0;
  C3dVector startPoint, endPoint, centre;
  double radius = 0.0;
  double startAngle = 0.0;

 private:
  uint32_t Now() const;
};
