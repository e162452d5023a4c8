#pragma once
// Clips that play on a character and follow it: the dancing knives' opening
// pair then their loop, the eternal slash's ground and slash clips, its stack
// counter 1 to 5, the fallen angel's feather drifting back toward where
// it started, and mass control's aura lifting its owner off the ground.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kDancingKnife = 1829;
constexpr int32_t kEternalSlashAttack = 1912;
constexpr int32_t kEternalSlashCount = 1913;
constexpr int32_t kFallenAngel = 1140;
constexpr int32_t kMassControl = 1201;
}  // namespace effect_ids

class CDancingKnifeEffect : public effect_kit::KitEffect {
 public:
  CDancingKnifeEffect() : KitEffect(effect_ids::kDancingKnife) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  std::vector<CEZ2STRParticle*> opening;
  std::vector<CEZ2STRParticle*> looping;
  bool loopStarted = false;
};

class CEternalSlashAttackEffect : public effect_kit::KitEffect {
 public:
  CEternalSlashAttackEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(clips); }
  bool IsAlive() override;

  std::vector<CEZ2STRParticle*> clips;
};

class CEternalSlashCountEffect : public effect_kit::KitEffect {
 public:
  CEternalSlashCountEffect() : KitEffect(effect_ids::kEternalSlashCount) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(clip); }
  bool IsAlive() override;

  CEZ2STRParticle* clip = nullptr;
};

class CFallenAngelEffect : public effect_kit::KitEffect {
 public:
  CFallenAngelEffect() : KitEffect(effect_ids::kFallenAngel) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(clip); }
  bool IsAlive() override;
  // The owner landed after a jump: the effect and its feather move there,
  // lifted by 10 and by the camera's zoom past its nearest distance / 16.
  void MoveTo(float x, float y, float z, float zoomPastNearest);

  CEZ2STRParticle* clip = nullptr;
  C3dVector startPoint;
};

class CMassControlEffect : public effect_kit::KitEffect {
 public:
  // The highest lift (negative y is up) and its step per frame.
  static constexpr float kTopLift = -20.0f;
  static constexpr float kLiftStep = 0.5f;

  CMassControlEffect() : KitEffect(effect_ids::kMassControl) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  // Sets the owner down on the ground with a sound, then gives the clip back.
  void Clear() override;

  CEZ2STRParticle* clip = nullptr;
  float lift = 0.0f;
};
