#pragma once
// The particle emitter (974): a fixed set of particles that are spawned at a
// random rate, fly off with random velocities under a constant acceleration,
// fade in and out over a random life and are spawned again; every value is a
// script-set parameter. The animated emitter (1073) lets each particle flip
// through five pictures of one of two animations instead.
#include <array>
#include <string>
#include <vector>

#include "effect/classes/kit/EffectKit.h"
#include "effect/core/EffectParams.h"

class CTexture;

namespace effect_ids {
constexpr int32_t kEmitter = 974;
constexpr int32_t kAnimatedEmitter = 1073;
}  // namespace effect_ids

class CEmitterEffect : public effect_kit::KitEffect {
 public:
  // A script may ask for any count: more than this is cut (and said once).
  static constexpr int32_t kMaxParticles = 1000;
  static constexpr float kFrameTime = 0.016666668f;

  CEmitterEffect() : KitEffect(effect_ids::kEmitter) {}
  void Init() override;
  bool CullByDistance() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;
  void Restart() override;  // ApplyParams
  EmitterParams* Emitter() override { return &params; }
  void EmitterSpeedChanged() override;

  // One particle's fresh start, and one frame of one particle.
  virtual void InitParticle(size_t i);
  virtual void UpdateParticle(size_t i);

  size_t ActiveCount() const;

  EmitterParams params;
  float spawnCarry = 0.0f;
  bool spawnPaused = false;
  int32_t stopFrame = -1;
  std::vector<CParticle*> particles;
  std::vector<uint8_t> active;
  std::vector<float> speeds;

 protected:
  void Step(CParticle& p);
};

class CAnimatedEmitterEffect : public CEmitterEffect {
 public:
  CAnimatedEmitterEffect();
  void Init() override;
  void InitParticle(size_t i) override;
  void UpdateParticle(size_t i) override;

  std::vector<int> animations;

 private:
  std::array<std::vector<CTexture*>, 2> textures_;
};
