#pragma once
// Looping ".str" clips set at fixed places: the climax's cast clip over its
// owner and its ground clip by level, the grass grid of 5 to 9 clips a side,
// and ten cast-particle clips at random ground points that loop until they
// are given an end time.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kClimax = 1800;
constexpr int32_t kNyanggrass = 1125;
constexpr int32_t kCompetentia = 1851;
}  // namespace effect_ids

class CClimaxEffect : public effect_kit::KitEffect {
 public:
  CClimaxEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override {
    GiveBack(castClip);
    GiveBack(groundClip);
  }

  CEZ2STRParticle* castClip = nullptr;
  CEZ2STRParticle* groundClip = nullptr;
};

class CNyanggrassEffect : public effect_kit::KitEffect {
 public:
  CNyanggrassEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  std::vector<CEZ2STRParticle*> particles;
  int32_t gridSize = 0;
};

class CCompetentia : public effect_kit::KitEffect {
 public:
  CCompetentia() : KitEffect(effect_ids::kCompetentia) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override { return !particles.empty(); }
  // The clips' end time in milliseconds.
  void SetPlayLimit(int milliseconds) override;

  std::vector<CEZ2STRParticle*> particles;
};
