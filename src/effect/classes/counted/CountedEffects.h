#pragma once
// Effects shown for a count or bound to one object: coins orbiting an actor
// (up to five, a light for every coin above five), shadow balls hovering in
// a fixed arc that appear and vanish as their count changes, coloured ribbon
// curtains circling a ground item, and a thunder flash cycling its textures.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kRichsCoin = 1135;
constexpr int32_t kShadowBalls = 2109;
constexpr int32_t kOptionRibbonSilver = 1187;
constexpr int32_t kOptionRibbonBlue = 1188;
constexpr int32_t kOptionRibbonOrange = 1191;
constexpr int32_t kJupitelThunderHit = 1200;
}  // namespace effect_ids

class CRichsCoinEffect : public effect_kit::KitEffect {
 public:
  CRichsCoinEffect() : KitEffect(effect_ids::kRichsCoin) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // The actor's coin count: the coins are built anew for it.
  void SetParam(int32_t value) override;

  std::vector<CParticle*> coins;
  std::vector<CParticle*> lights;
  int32_t coinCount = 0;
};

class CFromTheAbyssEffect : public effect_kit::KitEffect {
 public:
  enum BallState { kNoBall = 0, kAppearing = 1, kFloating = 2, kVanishing = 3 };
  struct Slot {
    float scale;
    C3dVector offset;  // along the camera's axes
  };
  struct Ball {
    int state = kNoBall;
    CEZ2STRParticle* clip = nullptr;
  };

  CFromTheAbyssEffect() : KitEffect(-1) {}
  void Init() override { keepSingle = true; }
  void Update() override;
  void Draw() override;
  void Clear() override;
  void SetParam(int32_t value) override { SetBallCount(value); }
  // Counts outside 0..ballLimit are ignored.
  void SetBallCount(int64_t count);
  static const Slot& SlotOf(int64_t slot);

  int64_t ballLimit = 5;
  int64_t ballCount = 0;
  std::map<int64_t, Ball> balls;

 private:
  // A clip for a slot with a state's file, the slot's size and offset.
  CEZ2STRParticle* TakeBallClip(int state, float scale, const C3dVector& offset);
  void PlaceBall(CEZ2STRParticle& clip);
};

class CRandomOptEffect : public effect_kit::KitEffect {
 public:
  CRandomOptEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  // Alive while its ground item lies in the world.
  bool IsAlive() override;
  void SetRGB(int red, int green, int blue) override;
  void SetTexture(std::string name) override;

  effect_kit::RibbonJoint joint;
  std::vector<CParticle*> particles;
};

class CJupitelThunderHit : public effect_kit::KitEffect {
 public:
  CJupitelThunderHit() : KitEffect(-1) { lifetime = 250; }
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(flashes); }

  std::vector<CParticle*> flashes;
  std::vector<std::string> textureNames;
};
