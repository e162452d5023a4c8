#pragma once
// Effects of traps and songs: the square lying flat under a trap that keeps
// its world orientation while the camera turns, and the thin green column of
// the song that turns, rises, stays and sinks back.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kBindTrapSmall = 1069;
constexpr int32_t kBindTrapLarge = 1071;
constexpr int32_t kFriggSong = 1059;
}  // namespace effect_ids

class CBindTrapEffect : public effect_kit::KitEffect {
 public:
  CBindTrapEffect() : KitEffect(-1) { lifetime = 8000; }
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  std::vector<CParticle*> particles;
};

class CFriggSongEffect : public effect_kit::KitEffect {
 public:
  static constexpr int32_t kDuration = 350;

  CFriggSongEffect() : KitEffect(effect_ids::kFriggSong) { lifetime = kDuration; }
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(segments); }
  bool IsAlive() override { return !IsFinished(); }
  void PlaySound() override { AddSoundCue(0, "effect\\wm_frigg_song.wav", 0, 0.0f); }

  // The wall's height factor at an age with its speed (height before
  // scaling), which sinks after age 140.
  static float HeightFactor(int32_t age, float& speed);

  effect_kit::RibbonJoint joint;
  std::vector<CParticle*> segments;  // col 0..20
};
