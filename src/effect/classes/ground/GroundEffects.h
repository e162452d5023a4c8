#pragma once
// Effects that mark or cover the ground around their owner: the grey square
// of a range (991), markers on every cell of a ground unit's area (1007), the
// turning common floor (1056), the flip-book paw (1039) and the land of N x N
// cells under two texture layers (1555).
#include <string>
#include <vector>

#include "effect/classes/kit/EffectKit.h"
#include "effect/core/EffectParams.h"

class CTexture;

namespace effect_ids {
constexpr int32_t kSquareRange = 991;
constexpr int32_t kCellRange = 1007;
constexpr int32_t kCommonFloor = 1056;
constexpr int32_t kEvilsPaw = 1039;
constexpr int32_t kEvilLand = 1555;
}  // namespace effect_ids

class CSquareRangeEffect : public effect_kit::KitEffect {
 public:
  CSquareRangeEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override { return typeId != effect_ids::kSquareRange || !IsFinished(); }

  float range = 1.0f;
  std::vector<CParticle*> particles;
};

class CCellRangeEffect : public effect_kit::KitEffect {
 public:
  CCellRangeEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  float spacing = 5.0f;
  std::vector<CParticle*> particles;
};

// Reads the floor values of the script-set block: the size (command 42), the
// angle (17) and the alpha (19).
float FloorSizeOf(const CEffect& effect);
int32_t FloorAngleOf(const CEffect& effect);
int32_t FloorAlphaOf(const CEffect& effect);
// A floor's particles when the scripts set new values (ApplyParams): each
// stands at the effect's place with the block's size, angle and alpha, in the
// additive list on a fresh unit quad, and starts its age again.
void RestartFloorParticles(const CEffect& effect, const std::vector<CParticle*>& particles);

class CCommonFloorEffect : public effect_kit::KitEffect {
 public:
  CCommonFloorEffect() : KitEffect(effect_ids::kCommonFloor) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  void Restart() override;  // ApplyParams
  void SetRGB(int red, int green, int blue) override;
  void SetTexture(std::string name) override;

  static constexpr float kSpeed = 6.0f;  // degrees per frame
  std::vector<CParticle*> particles;
};

class CEvilsPawEffect : public effect_kit::KitEffect {
 public:
  CEvilsPawEffect() : KitEffect(effect_ids::kEvilsPaw) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override { return true; }
  void Restart() override;  // ApplyParams
  EvilsPawParams* EvilsPaw() override { return &params; }

  // size (pawSize), imageDelay (frameDelay) and offset (pawOffset).
  EvilsPawParams params;
  int32_t frameCountdown = 5;
  int32_t pawFrame = 0;
  std::vector<CParticle*> particles;

 private:
  std::vector<CTexture*> textures_;
};

class CEvilLandEffect : public effect_kit::KitEffect {
 public:
  // The side of the square in cells is the launch's extra value, at most this.
  static constexpr int kMaxSide = 64;
  CEvilLandEffect() : KitEffect(effect_ids::kEvilLand) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  int side = 0;
  std::vector<CMultiTexParticle*> particles;
};
