#pragma once
// Eight eye clips on a square around a ground object, and every second a set
// of beams from the centre to each eye, turned and stretched on the screen to
// reach it; the object's end message plays every end clip.
#include <cstdint>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kCaneOfEvilEye = 2307;
}  // namespace effect_ids

class CCaneOfEvilEyeEffect : public effect_kit::KitEffect {
 public:
  enum Phase { kStart = 1, kLoop = 2, kEnd = 3 };

  CCaneOfEvilEyeEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return IsOwnerAlive() && (!eyeClips.empty() || !lightClips.empty()); }
  // The ground object's end message.
  void FadeOut() override { PlayEnd(); }
  void PlayEnd();

  static int PhaseOf(const CParticle& clip) { return static_cast<int>(clip.userData[0]); }

  uint32_t lastLightTime = 0;
  std::vector<CEZ2STRParticle*> eyeClips;    // entries may be null
  std::vector<CEZ2STRParticle*> lightClips;  // entries may be null

 private:
  CEZ2STRParticle* TakeEye(int phase, const C3dVector& offset);
  CEZ2STRParticle* TakeBeam(int phase, const C3dVector& lightOffset);
  void SpawnLights();
  void UpdateLights();
  void PlaceClip(CEZ2STRParticle* clip);
  uint32_t Now() const;
};
