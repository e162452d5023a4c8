#pragma once
// The auras a character carries: the level-99 glow discs and swirling bands
// (200 and its coloured variants), the rising light motes and frost circles
// (976, 977), the level-150 bubble bowl with its shock rings and the shock
// quads beside it, the elemental orbs circling an actor, and cherry petals.
#include <vector>

#include "effect/classes/kit/EffectKit.h"

class CTexture;

namespace effect_ids {
constexpr int32_t kLevel99 = 200;
constexpr int32_t kLevel99ColourFirst = 1164;
constexpr int32_t kLevel99ColourLast = 1173;
constexpr int32_t kLevel99Orb1 = 976;
constexpr int32_t kLevel99Orb2 = 977;
constexpr int32_t kLevel150 = 978;
constexpr int32_t kLevel150Sub = 979;
constexpr int32_t kLevel150Gold = 1022;
constexpr int32_t kLevel150GoldSub = 1023;
constexpr int32_t kLevel150ColourFirst = 1174;
constexpr int32_t kLevel150ColourLast = 1183;
constexpr int32_t kLevel150Red = 1226;
constexpr int32_t kLevel150RedSub = 1227;
constexpr int32_t kLevel150Orange = 2275;
constexpr int32_t kLevel150OrangeSub = 2276;
constexpr int32_t kEnergyOrb = 228;
constexpr int32_t kFireOrb = 735;
constexpr int32_t kLightningOrb = 736;
constexpr int32_t kWaterOrb = 737;
constexpr int32_t kStoneOrb = 738;
constexpr int32_t kFogOrb = 1005;
constexpr int32_t kCherryBlossom = 1013;
}  // namespace effect_ids

// True when the owner resolves and is hidden for effect drawing (hiding bit 2
// of its option word, or either visibility flag off).
bool OwnerHiddenForEffects(const EffectOwner& owner);

class CLevel99Effect : public effect_kit::KitEffect {
 public:
  CLevel99Effect() : KitEffect(effect_ids::kLevel99) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  void SetRGB(int red, int green, int blue) override;
  void SetTexture(std::string name) override;

  struct Glow {
    CParticle* p;
    int pulsePhase;
  };
  struct Band {
    CParticle* p;
    int tilt;
    int arcSpan;
    float width;  // the band's greatest width R
  };
  effect_kit::RibbonJoint joint;
  std::vector<Glow> glows;
  std::vector<Band> bands;

 private:
  void BuildBands();
};

// The motes of 976 (light, draw flags 5) and 977 (frost circles, 13).
class CLevel99OrbEffect : public effect_kit::KitEffect {
 public:
  explicit CLevel99OrbEffect(int32_t type) : KitEffect(type) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(motes); }

  std::vector<CParticle*> motes;
  std::vector<effect_kit::WanderingMote> moteState;

 protected:
  virtual bool IsFrost() const = 0;
};

class CLevel99Orb1Effect : public CLevel99OrbEffect {
 public:
  CLevel99Orb1Effect() : CLevel99OrbEffect(effect_ids::kLevel99Orb1) {}

 protected:
  bool IsFrost() const override { return false; }
};

class CLevel99Orb2Effect : public CLevel99OrbEffect {
 public:
  CLevel99Orb2Effect() : CLevel99OrbEffect(effect_ids::kLevel99Orb2) {}

 protected:
  bool IsFrost() const override { return true; }
};

class CLevel150Effect : public effect_kit::KitEffect {
 public:
  CLevel150Effect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  void SetRGB(int red, int green, int blue) override;
  void SetDestBlend(int factor) override;

  struct Segment {
    CParticle* p;
    int tilt;
    int arcSpan;
    float speed;
  };
  struct Ring {
    CParticle* p;
    int pulseAngle;
    float ringScale;
  };
  effect_kit::RibbonJoint joint;
  std::vector<Segment> ribbon;
  std::vector<Ring> rings;

 private:
  void BuildRibbon(int alphaBase);
  void BuildRings(int ringKind);
  std::vector<CTexture*> bubbles_;
};

class CLevel150SubEffect : public effect_kit::KitEffect {
 public:
  CLevel150SubEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  void SetRGB(int red, int green, int blue) override;
  void SetDestBlend(int factor) override;

  struct Quad {
    CParticle* p;
    double ringSize;
    float lift;
  };
  std::vector<Quad> rings;
};

class CEnergyOrbEffect : public effect_kit::KitEffect {
 public:
  // A sphere count comes from the server: more orbs than this are not made.
  static constexpr int32_t kMaxOrbs = 64;
  CEnergyOrbEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // The actors hand the sphere count through SetParam.
  void SetParam(int32_t value) override { SetOrbCount(value); }
  // A new count rebuilds the orbs (the old ones are given back first).
  void SetOrbCount(int32_t count);

  struct Orb {
    CParticle* p;
    float angle;
    int bobPhase;
    float bobStep;
    float speed;
    float orbitRadius;
    float height;
  };
  int32_t orbCount = 0;
  int32_t layers = 2;
  std::vector<Orb> orbs;
};

class CCherryBlossomEffect : public effect_kit::KitEffect {
 public:
  CCherryBlossomEffect() : KitEffect(effect_ids::kCherryBlossom) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(petals); }

  std::vector<CParticle*> petals;
  std::vector<effect_kit::WanderingMote> petalState;
};
