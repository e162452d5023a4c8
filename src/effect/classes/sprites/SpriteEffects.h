#pragma once
// Effects drawn from animated sprites: one sprite at its owner chosen by the
// type id (33 ids: immunity marks, auras, books, bubbles, after-images ...),
// fifty scattering cherry petals (1002) and chimney smoke (44).
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kSmoke = 44;
constexpr int32_t kSpriteBurst = 990;
constexpr int32_t kScatter = 1002;
constexpr int32_t kDropSparkle = 1192;
constexpr int32_t kSleipnir = 1241;
}  // namespace effect_ids

// One row of the sprite table: what a type id shows and how.
struct SpriteEffectRow {
  int32_t typeId;
  const char* sprite;       // the ".spr" file; the ".act" has the same stem
  float frameInterval;      // < 0: keeps 2.0
  int32_t playMode;         // < 0: keeps 0
  float depthBias;
  int32_t drawFlags;        // 0: keeps 512
  int32_t action;           // < 0: keeps 0
};
// The row of a type id, or null.
const SpriteEffectRow* FindSpriteEffectRow(int32_t typeId);
// Every row (33), in id order.
const std::vector<SpriteEffectRow>& SpriteEffectRows();

class CSpriteEffect : public effect_kit::SpriteListEffect {
 public:
  void Init() override;
  void Update() override;
  void Draw() override;
  bool IsAlive() override;

 private:
  void SetupSprite(CSpriteParticle& p);
};

class CScatterEffect : public effect_kit::KitEffect {
 public:
  CScatterEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override { return !IsFinished(); }

  struct Petal {
    CSpriteParticle* p;
    int driftAngle;
  };
  std::vector<Petal> particles;
};

class CSmokeEffect : public effect_kit::KitEffect {
 public:
  CSmokeEffect() : KitEffect(effect_ids::kSmoke) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }

  int32_t visibleCount = 1;
  std::vector<CSpriteParticle*> particles;
};
