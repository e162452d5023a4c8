#pragma once
// Effects that build their quads themselves: the frost overlay, one corner
// image mirrored into the four quadrants of the screen while the player
// carries the frost status, and the cast cylinder, a slowly turning funnel of
// 21 textured strips around a caster that lasts a time in milliseconds.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kFrostOverlay = 2272;
constexpr int32_t kCastCylinder = 2077;
}  // namespace effect_ids

class CFullScreenEffect : public effect_kit::KitEffect {
 public:
  CFullScreenEffect() : KitEffect(-1) {}
  void Init() override;
  void Draw() override;
  void Clear() override { GiveBackAll(quadrants); }
  bool IsAlive() override { return running && IsOwnerAlive(); }

  std::vector<CParticle*> quadrants;  // col = 0..3
  bool running = true;
};

class CCylinderEffect : public effect_kit::KitEffect {
 public:
  // One strip's turn step: 21 of them make a full turn.
  static constexpr float kStripStep = 0.29919925332069397f;

  CCylinderEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(strips); }
  // Alive while start time + lifetime (read as milliseconds) is not past.
  bool IsAlive() override;

  std::vector<CParticle*> strips;  // col = strip index
  uint32_t startTime = 0;

 private:
  uint32_t Now() const;
};
