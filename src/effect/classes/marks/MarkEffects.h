#pragma once
// Effects that stay on their owner while a state lasts and change as the
// owner tells them: up to ten charge marks in two rows above the owner (a
// cast clip in each new slot, then an orb), and the curse cube with its start,
// loop and shock clips, all placed in the plane that faces the camera.
#include <cstdint>
#include <list>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kChargingPierce = 1764;
constexpr int32_t kCurseRedCube = 2305;
constexpr int32_t kCurseBlueCube = 2306;
}  // namespace effect_ids

class CChargingPierceEffect : public effect_kit::KitEffect {
 public:
  static constexpr int kSlots = 10;

  CChargingPierceEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // The owner's charges, as its low and high words.
  void SetValues(int32_t low, int32_t high) override {
    SetChargeCount(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32 | static_cast<uint32_t>(low));
  }
  // More than ten is ignored; fewer than the filled slots clears them all
  // and casts the remaining ones again.
  void SetChargeCount(uint64_t count);
  int FilledSlots() const;

  C3dVector slotOffsets[kSlots];
  CParticle* orbs[kSlots] = {};
  CEZ2STRParticle* castClips[kSlots] = {};

 private:
  // The lift of the marks above the owner: more while it is mounted.
  float Lift(float plain, float mounted) const;
  void PlaceOrb(CParticle& orb, int slot);
};

class CCurseOfCubeEffect : public effect_kit::KitEffect {
 public:
  CCurseOfCubeEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return IsOwnerAlive() && !clips.empty(); }
  // The owner reports the cube broken.
  void Restart() override { Shock(); }

  virtual void PlayStartClips();
  virtual void PlayLoopClips();
  virtual void PlayShockClips();
  void Shock();

  std::list<CEZ2STRParticle*> clips;
  int32_t cubeStage = 0;
  C3dVector clipOffset{0.0f, -10.0f, 0.0f};

 private:
  void Play(const char* redName, const char* blueName, int32_t drawFlags, bool loop);
};
