#pragma once
// The acid throw (types 2206, 2214, 2222 and 2230: fire, water, wind and
// ground): a looping ".str" clip flies from just above the owner to the
// target along a sideways-bent curve in 15 logic frames; on arrival two
// waves play and three clips play once at the target, following it; the
// effect ends when all three have played out.
#include <array>

#include "effect/core/Effect.h"

class CEZ2STRParticle;

// The curve's weights at parameter t: t^2 (start), 2t(1-t) (bend point) and
// (1-t)^2 (target), each formed as the throw forms it.
struct ThrowWeights {
  float start, bend, target;
};
ThrowWeights AcidThrowWeights(float t);
// The bend point: d = target - start turned about the vertical axis by the
// angle (radians) and laid off from the target, its height kept.
C3dVector AcidThrowBendPoint(const C3dVector& start, const C3dVector& target, float angle);

class CAcidifiedThrow : public CEffect {
 public:
  // The bend angles: a hair under 120 degrees when the target is left of the
  // owner on screen, a hair under 240 degrees otherwise.
  static constexpr float kLeftBend = 2.0943947f;
  static constexpr float kRightBend = 4.1887894f;

  CAcidifiedThrow() : CEffect(-1) {}
  ~CAcidifiedThrow() override;

  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return alive; }

  CEZ2STRParticle* thrownClip = nullptr;
  std::array<CEZ2STRParticle*, 3> impactClips{};
  bool alive = false;
  float flightLeft = 1.0f;
  C3dVector targetPoint;

 private:
  void FlightStep(const C3dVector& ownerPos);
  void ImpactStep();
  void Give(CEZ2STRParticle*& particle);
};
