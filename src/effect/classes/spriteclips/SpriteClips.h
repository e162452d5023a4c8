#pragma once
// Skill effects drawn by sprite animations instead of quads: meteors and
// carrot volleys dropping onto a point with a screen quake as each lands,
// stem spears and a spirit flying along the ground to the target and fading,
// a twisting root looping under its owner, and creatures circling the owner
// whose picture follows the direction the viewer sees them move in.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kSpriteMable = 1096;
constexpr int32_t kTunaParty = 1097;
constexpr int32_t kCarrotVolley = 1099;
constexpr int32_t kStemSpear = 1100;
constexpr int32_t kMeteorFaded = 1106;
constexpr int32_t kRootTwist = 1110;
constexpr int32_t kCarrotVolleyFull = 1111;
constexpr int32_t kMeteor = 1112;
constexpr int32_t kSvgSpirit = 1128;
}  // namespace effect_ids

// The frames after a falling sprite starts at which the screen quakes.
constexpr int32_t kMeteorShakeAge = 48;

class CMeteorEffect : public effect_kit::SpriteListEffect {
 public:
  void Init() override;
  void Update() override;
  void Draw() override;
  bool IsAlive() override;

  // The particle list holds one meteor, or 2 x spreadCount carrots (each
  // with its drift from the effect position and a start age of 0 or below).
  int32_t spreadCount = 1;
  int32_t shakeAge = 0;
};

// A sprite flying along the ground toward the effect's target in its
// lifetime (16 frames), ten units above the owner's feet, fading from the
// effect's tenth frame.
struct GroundFlyer {
  CSpriteParticle* p = nullptr;
  int32_t flightHeading = 0;  // the picture's turn in whole degrees
};

// The shared flight of the stem spears and the spirit.
class SpriteFlightEffect : public effect_kit::KitEffect {
 protected:
  using KitEffect::KitEffect;
  // A flyer at the effect position (null when the pool gives none): its
  // files, step length and heading toward the target, and its start age.
  GroundFlyer Launch(const char* spr, const char* act, int col, int32_t startAge);
  void Step(GroundFlyer& f);
  void DrawFlyer(const GroundFlyer& f);
};

class CStemSpearEffect : public SpriteFlightEffect {
 public:
  CStemSpearEffect() : SpriteFlightEffect(effect_ids::kStemSpear) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;

  std::vector<GroundFlyer> spears;
};

class CSvgSpiritEffect : public SpriteFlightEffect {
 public:
  CSvgSpiritEffect() : SpriteFlightEffect(effect_ids::kSvgSpirit) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(spirit.p); }
  bool IsAlive() override { return spirit.p && spirit.p->age < lifetime; }

  GroundFlyer spirit;
};

class CRootTwistEffect : public effect_kit::KitEffect {
 public:
  CRootTwistEffect() : KitEffect(effect_ids::kRootTwist) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  void PlaySound() override;

  std::vector<CSpriteParticle*> particles;
};

// A sprite circling its owner.
struct OrbitingSprite {
  CSpriteParticle* p = nullptr;
  float orbitAngle = 0.0f;  // radians
  float bobPhase = 0.0f;    // radians
};

class CSpriteMableEffect : public effect_kit::KitEffect {
 public:
  CSpriteMableEffect() : KitEffect(effect_ids::kSpriteMable) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  std::vector<OrbitingSprite> particles;
};

class CTunaPartyEffect : public effect_kit::KitEffect {
 public:
  CTunaPartyEffect() : KitEffect(effect_ids::kTunaParty) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  std::vector<OrbitingSprite> particles;
};

// The picture (0..11) of a circling creature seen from a camera heading, its
// orbit angle in radians: twelve directions 30 degrees apart.
int MableMotion(float orbitAngle, float cameraHeading);
// The same for eight directions 45 degrees apart.
int TunaMotion(float orbitAngle, float cameraHeading);
