#pragma once
// Orbs that follow their owner: the servant weapons floating in an arc over
// their summoner (summoned, hovering, shot off), the soul orbs whose number
// follows the server's count, the single soul-unity orb, the swelling star
// sphere with its ring on the ground, and the three stance orbs circling
// their owner.
#include <cstdint>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kStarEmperor = 1202;
constexpr int32_t kStarEmperorTwice = 1203;
constexpr int32_t kSunStance = 1214;
constexpr int32_t kLunarStance = 1215;
constexpr int32_t kStarStance = 1216;
constexpr int32_t kUniverseStance = 1217;
constexpr int32_t kSoulUnity = 1222;
constexpr int32_t kSoulCollect = 1225;
constexpr int32_t kServantWeapon = 1694;
}  // namespace effect_ids

class CServantWeaponEffect : public effect_kit::KitEffect {
 public:
  static constexpr int kSlots = 5;
  // The weapon skills that shoot weapons off (kinds of FireWeapon).
  static constexpr int kShotStandard = 5202;
  static constexpr int kShotSign = 5203;
  static constexpr int kShotPhantom = 5204;
  static constexpr int kShotBurst = 5205;

  CServantWeaponEffect() : KitEffect(-1) {}
  // Summons five weapons.
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  // A summoning clip into the lowest empty slot; nothing when all five hold
  // a weapon.
  void AddWeapon();
  // Slots holding a weapon (summoning or hovering): 0..5.
  int CountWeapons() const;
  // Shoots the longest-hovering weapon off (the lowest slot among equals),
  // else the lowest weapon still being summoned. Kinds 5202-5205 leave their
  // shot clip in the slot; any other kind only removes the weapon.
  void FireWeapon(int kind);
  // Brings the weapons to a count: fires (5202) the surplus, summons the
  // missing ones; counts are taken within 0..5.
  void MatchCount(int count);
  void SetParam(int32_t value) override { MatchCount(value); }
  // Places one clip of a slot in view space and steps it one frame.
  void PlaceClip(CEZ2STRParticle* clip, int slot);

  C3dVector slotOffsets[kSlots];
  CEZ2STRParticle* idleClips[kSlots] = {};
  CEZ2STRParticle* castClips[kSlots] = {};
  CEZ2STRParticle* shotClips[kSlots] = {};

 private:
  CEZ2STRParticle* TakeClip(const char* file, bool looping);
};

class CSoulCollectEffect : public effect_kit::KitEffect {
 public:
  // Souls kept at most: from 20 souls on every visible soul looks alike, so
  // a larger count from the server changes nothing on screen.
  static constexpr int kMaxSouls = 100;

  CSoulCollectEffect() : KitEffect(-1) {}
  // Brings the souls to extraValue (a negative value changes nothing); runs
  // again for every new count.
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  // A new count: the souls brought to it.
  void SetParam(int32_t value) override {
    extraValue = value;
    Init();
  }

  int SoulCount() const { return static_cast<int>(particles.size() / 2); }

  // Two per soul, oldest soul first: the orb (row 0), then its core (row 1).
  std::vector<CParticle*> particles;
  float ringAngle = 0.0f;

 private:
  void UpdateSoul(CParticle& p);
};

class CSoulUnityEffect : public effect_kit::KitEffect {
 public:
  CSoulUnityEffect() : KitEffect(effect_ids::kSoulUnity) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  std::vector<CParticle*> particles;
};

class CStarEmperorEffect : public effect_kit::KitEffect {
 public:
  static constexpr int kBands = 6;
  static constexpr int kSegments = 12;
  static constexpr int kRingSectors = 10;
  static constexpr int kSectorDegrees = 36;

  CStarEmperorEffect() : KitEffect(-1) {}
  void Init() override;
  void PlaySound() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }

  // The curve's step for a particle age, its alpha, and the scale of the
  // sphere and the radius of the ring at that age.
  int CurveStep(int age) const;
  int CurveAlpha(int age) const;
  float SphereScale(int age) const;
  float RingRadius(int age) const;

  std::vector<CParticle*> domeParticles;
  std::vector<CParticle*> ringParticles;

 private:
  void BuildDome();
  float Swell(float rate, int age) const;
};

class CSunStanceEffect : public effect_kit::KitEffect {
 public:
  CSunStanceEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(orbs); }

  std::vector<CParticle*> orbs;
};
