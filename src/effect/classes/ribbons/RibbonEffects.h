#pragma once
// Effects built from ribbon bands that sweep around a point: an item icon
// circling a character with its trail (984), four cloud ribbons spiralling
// up (986, 1000), the storm-kick whirlwind of turning storm rings and cloud
// arms that spins its owner (435, 1223), and the map's wind ribbons (2343).
#include <vector>

#include "effect/classes/kit/EffectKit.h"
#include "effect/core/EffectParams.h"

namespace effect_ids {
constexpr int32_t kRotateItem = 984;
constexpr int32_t kRotateLineDark = 986;
constexpr int32_t kRotateLine = 1000;
constexpr int32_t kStormKick = 435;
constexpr int32_t kStormKickClouds = 1223;
constexpr int32_t kWind = 2343;
}  // namespace effect_ids

class CRotateItemEffect : public effect_kit::KitEffect {
 public:
  CRotateItemEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override { return !IsFinished(); }

  int32_t trailAlpha = 0;
  float trailAngle = 0.0f;
  std::vector<CParticle*> particles;

 private:
  void UpdateItem(CParticle& p);
};

class CRotateLineEffect : public effect_kit::KitEffect {
 public:
  CRotateLineEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }

  struct Segment {
    CParticle* p;
    int arcSpan;
    int tilt;
    float height;
    float rimOffset;
  };
  float runSize = 0.0f;
  int32_t runAngle = 0;
  int32_t runSpan = 0;
  int32_t runAlpha = 0;
  bool started = false;
  effect_kit::RibbonJoint joint;
  std::vector<Segment> particles;

 private:
  void UpdateSegment(Segment& seg);
};

class CStormKickEffect : public effect_kit::KitEffect {
 public:
  CStormKickEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }
  void PlaySound() override;

  // The radius of ring n (size 2.0: 40, 36, 32.4 ...).
  static float RingRadius(int n, float size);

  struct Cloud {
    CParticle* p;
    int armAngle;
    int sweep;
    int tilt;
    float width;
    float height;
  };
  effect_kit::RibbonJoint joint;
  std::vector<CParticle*> rings;
  std::vector<Cloud> clouds;

 private:
  void InitRings();
  void InitClouds(int band);
  void PlaceRing(CParticle& p);
  void UpdateCloud(Cloud& cloud);
};

class CWindEffect : public effect_kit::KitEffect {
 public:
  // A script may ask for any number of ribbons: more than this are not made
  // (and that is said once).
  static constexpr int kMaxRibbons = 100;
  CWindEffect() : KitEffect(effect_ids::kWind) {}
  void Init() override { BuildRibbons(); }
  void Update() override;
  void Draw() override;
  void Clear() override;
  void Restart() override;  // ApplyParams: rebuilt from the current parameters
  WindParams* Wind() override { return &params; }

  struct Segment {
    CParticle* p;
    float drop;
    bool falling;
    float speed;
  };
  WindParams params;
  C3dVector lastInner, lastOuter;
  std::vector<Segment> particles;

 private:
  void BuildRibbons();
  void UpdateSegment(Segment& seg);
};
