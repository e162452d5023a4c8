#pragma once
// Effects that play ".str" clips: at their owner for as long as it lives (the
// astral strike with its rain of small strikes, the blast forge, the
// brisingamen sprite and clip, the machine with its waiting and attack
// clips), the drop beams over a ground item, and the rows of the keyed table.
#include <map>
#include <string>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

struct EZ2STREffectInfo;

namespace effect_ids {
constexpr int32_t kAstralStrike = 1768;
constexpr int32_t kBlastForge = 2341;
constexpr int32_t kBrisingamen = 1193;
constexpr int32_t kAMachine = 1839;
constexpr int32_t kDropPink = 1186;
constexpr int32_t kDropYellow = 1189;
constexpr int32_t kDropPurple = 1190;
constexpr int32_t kDropBlue = 1869;
constexpr int32_t kDropGreen = 1870;
constexpr int32_t kDropRed = 1871;
}  // namespace effect_ids

class CAstralStrikeEffect : public effect_kit::KitEffect {
 public:
  CAstralStrikeEffect() : KitEffect(effect_ids::kAstralStrike) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  // The interval (frames) and radius of the small strikes for an extra value.
  static void RainOf(int32_t extraValue, int& interval, int& radius);

  std::vector<CEZ2STRParticle*> strikeClips;
  std::vector<CEZ2STRParticle*> subClips;

 private:
  void SpawnSubStrike();
  void Play(std::vector<CEZ2STRParticle*>& clips);
};

class CBlastForge : public effect_kit::KitEffect {
 public:
  CBlastForge() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  CEZ2STRParticle* loopClip = nullptr;
  CEZ2STRParticle* loopBottomClip = nullptr;
  CEZ2STRParticle* burstClip = nullptr;
  CEZ2STRParticle* burstBottomClip = nullptr;
  uint32_t lastBurstTime = 0;

 private:
  void StartBurst();
  void PlaceClip(CEZ2STRParticle* clip);
  uint32_t Now() const;
};

class CBrisingamenEffect : public effect_kit::KitEffect {
 public:
  CBrisingamenEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  CSpriteParticle* spriteParticle = nullptr;
  CEZ2STRParticle* strClip = nullptr;
};

class CAMachineEffect : public effect_kit::KitEffect {
 public:
  CAMachineEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  // The owner used the machine's skill: the attack clip plays once.
  void PlayAttack();

  std::map<int, CEZ2STRParticle*> stateClips;
  int machineState = 0;

 private:
  CEZ2STRParticle* FindClip(int state) const;
};

class CItemDropEffect : public effect_kit::KitEffect {
 public:
  CItemDropEffect() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBackAll(particles); }
  bool IsAlive() override;
  void PlaySound() override;

  int32_t particleCount = 2;
  std::vector<CEZ2STRParticle*> particles;
  std::string soundFolder = "wav\\effect\\";
  std::string soundFile;
};

// A row of the keyed ".str" table (ids 10000 up).
class CEZ2STREffectEx : public effect_kit::KitEffect {
 public:
  CEZ2STREffectEx() : KitEffect(-1) {}
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override { GiveBack(strParticle); }
  bool IsAlive() override;
  void SetPlayLimit(int limit) override;       // the end time (ms)
  void SetStartDelay(int milliseconds) override;
  void SetRotation(float degrees) override;    // the clip angle
  void SetScale(float scale) override;
  void SetAlpha(float alpha) override;
  void FadeOut() override { fading = 1; }

  CEZ2STRParticle* strParticle = nullptr;
  int32_t fading = 0;
  int32_t soundFrame = 0;
  bool loopSound = false;
  C3dVector offset;
};
