#pragma once
// Effects that play a clip or two and end when they have played: hits that
// land in turn at three places, the petitio's ground and upper clips with a
// quake, the rain of clips over a grid under a looping target mark, and the
// savage impact turned on the screen toward its target.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kSecondFaithHit = 2080;
constexpr int32_t kSecondJudgement = 2082;
constexpr int32_t kPetitio = 1911;
constexpr int32_t kPneumaticusProcella = 1957;
constexpr int32_t kSavageImpact = 1837;
}  // namespace effect_ids

class CRandomHitEffect : public effect_kit::KitEffect {
 public:
  CRandomHitEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(particle); }
  bool IsAlive() override { return alive; }

  bool alive = true;
  CEZ2STRParticle* particle = nullptr;
};

class CPetitioEffect : public effect_kit::KitEffect {
 public:
  CPetitioEffect() : KitEffect(effect_ids::kPetitio) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override;

  std::vector<CEZ2STRParticle*> particles;
};

class CPneumaticusProcellaEffect : public effect_kit::KitEffect {
 public:
  CPneumaticusProcellaEffect() : KitEffect(effect_ids::kPneumaticusProcella) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // The target mark's scale by level.
  static float ScaleOf(int32_t level);

  CEZ2STRParticle* targetClip = nullptr;
  std::vector<CEZ2STRParticle*> rain;  // slots stay; an ended drop leaves null
};

class CSavageImpactEffect : public effect_kit::KitEffect {
 public:
  CSavageImpactEffect() : KitEffect(effect_ids::kSavageImpact) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(particle); }
  bool IsAlive() override;

  CEZ2STRParticle* particle = nullptr;
};
