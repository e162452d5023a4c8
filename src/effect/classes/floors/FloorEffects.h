#pragma once
// The two large map-placed effects built from ribbon bands: the magic floor
// (1025: six spinning emblem discs under eight unfurling cloud rings, retuned
// by the map's effect scripts) and the map chain (1024: five interlocked
// rings of chain links turning in place).
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kMapChain = 1024;
constexpr int32_t kMagicFloor = 1025;
}  // namespace effect_ids

class CMagicFloorEffect : public effect_kit::KitEffect {
 public:
  CMagicFloorEffect() : KitEffect(effect_ids::kMagicFloor) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  void Restart() override;  // ApplyParams: the discs take the script's values

  struct Cloud {
    CParticle* p;
    int arcSpan;
    int tilt;
    float width;
    float height;
  };
  effect_kit::RibbonJoint joint;
  std::vector<CParticle*> heroes;
  std::vector<Cloud> clouds;

 private:
  void BuildClouds(int variant);
};

class CMapChainEffect : public effect_kit::KitEffect {
 public:
  CMapChainEffect() : KitEffect(effect_ids::kMapChain) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  struct Link {
    CParticle* p;
    int ringTurn;
    int arcSpan;
    float height;
    float spin;
    float halfWidth;
  };
  effect_kit::RibbonJoint joint;
  std::vector<Link> particles;
};
