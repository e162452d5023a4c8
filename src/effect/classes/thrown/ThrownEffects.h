#pragma once
// Things thrown at a target: items flying in a half-sine arc with their
// afterimages (sixteen ids: bottles, a stone, knives, kunai, coins, spores,
// elemental spheres) and the axe or shield that flies out along a bent curve
// and back (1657, 2183).
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kThrowBottle = 298;
constexpr int32_t kThrowPotion = 299;
constexpr int32_t kThrowStone = 308;
constexpr int32_t kThrowFireBottle = 539;
constexpr int32_t kThrowBerserkPotion = 541;
constexpr int32_t kThrowVenomKnife = 600;
constexpr int32_t kThrowShuriken = 613;
constexpr int32_t kThrowKunai = 614;
constexpr int32_t kThrowFuuma = 615;
constexpr int32_t kThrowCoin = 616;
constexpr int32_t kThrowSpore = 914;
constexpr int32_t kThrowAcidBottle = 980;
constexpr int32_t kThrowKunaiFan = 981;
constexpr int32_t kThrowCoinShower = 982;
constexpr int32_t kThrowFireKunai = 983;
constexpr int32_t kThrowSpheres = 989;
constexpr int32_t kAxeBoomerang = 1657;
constexpr int32_t kShieldBoomerang = 2183;
}  // namespace effect_ids

class CThrowItemEffect : public effect_kit::KitEffect {
 public:
  // A sphere count comes from the server: more throws than this are not made.
  static constexpr int32_t kMaxThrows = 64;
  CThrowItemEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }
  void PlaySound() override;
  // The launcher's colour kind (-1 counts as 1): a tinted bottle launched a
  // moment ago is set up again in it before its first step.
  void SetParam(int32_t value) override;

  struct Item {
    CParticle* p;
    int direction;
    float distance;
    float speed;
  };
  int32_t flightFrames = 0;
  int32_t delayFrames = 0;
  int32_t throwCount = 1;
  int32_t trailCount = 4;
  float heightDelta = 0.0f;
  float arcHeight = 0.0f;
  int32_t lastAlpha = 0;
  float lastSpin = 0.0f;
  C3dVector lastPos;
  std::vector<Item> particles;

 private:
  void InitParticle(Item& item);
  void AimParticle(Item& item);
  void UpdateParticle(Item& item);
  void Start(Item& item, float lift);
  void SetupBottle(Item& item);
  void SetupTintedBottle(Item& item, int kind);
  void SetupBlade(Item& item);
};

class CAxeBoomerang : public effect_kit::KitEffect {
 public:
  CAxeBoomerang() : KitEffect(-1) {}
  void Init() override;
  void Update() override { Fly(); }
  void Draw() override;
  void Clear() override { GiveBack(clip); }
  bool IsAlive() override { return alive; }

  CEZ2STRParticle* clip = nullptr;
  bool alive = false;
  bool returning = false;
  float progress = 1.0f;
  C3dVector flightPos;
  C3dVector targetPoint;

 private:
  void Fly();
};
