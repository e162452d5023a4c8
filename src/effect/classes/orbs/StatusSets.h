#pragma once
// Effect sets that an actor's statuses change after the launch: up to five
// element balls (one per ball status, their clips kept out of phase), up to
// four guardian marks circling in the screen plane (start, loop and end
// clips), and a book of other effects started under a key, so that each
// can be stopped by that key.
#include <cstdint>
#include <map>
#include <vector>

#include "effect/classes/kit/EffectKit.h"

namespace effect_ids {
constexpr int32_t kFireBall = 1262;
constexpr int32_t kWaterBall = 1263;
constexpr int32_t kWindBall = 1264;
constexpr int32_t kEarthBall = 1265;
constexpr int32_t kTalismanMarks = 2355;
constexpr int32_t kShowEffects = 2375;
}  // namespace effect_ids

class CTetraBallEffect : public effect_kit::KitEffect {
 public:
  static constexpr int kSlots = 5;

  CTetraBallEffect() : KitEffect(-1) {}
  // One ball of the launched element in slot 0.
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;

  // A ball of an element (1262-1265) into a slot 0..4, replacing the one
  // there; other elements and slots change nothing.
  void AddBall(int32_t type, int slot);
  // The ball of a slot goes (an empty slot: nothing).
  void RemoveBall(int slot);
  int GetBallCount() const;
  // Slot 0's ball moves to the slot (right after a launch); not re-spread.
  void MoveFirstBall(int slot);
  // Each ball's clip is restarted and run ahead by slot / count of its length.
  void SpreadPhases();

  CEZ2STRParticle* ballSlots[kSlots] = {};
};

class CTalismanMarkEffect : public effect_kit::KitEffect {
 public:
  enum MarkState { kStart = 0, kLoop = 1, kEnd = 2 };
  static constexpr int kMaxMarks = 4;

  CTalismanMarkEffect() : KitEffect(-1) {}
  // extraValue marks (at most four; none given: four).
  void Init() override;
  void Update() override;
  void Draw() override { effect_kit::RenderClips(View(), marks); }
  void Clear() override { GiveBackAll(marks); }
  bool IsAlive() override { return IsOwnerAlive() && !marks.empty(); }
  // Every mark switches to its end clip, whatever it plays.
  void PlayEnd();

  static int StartAngle(int index) { return (index / 2 + (index % 2) * 2) * 90; }
  static int MarkIndex(const CEZ2STRParticle& mark) { return mark.index; }
  static int OrbitAngle(const CEZ2STRParticle& mark) { return static_cast<int>(mark.userData[0]); }
  static int StateOf(const CEZ2STRParticle& mark) { return static_cast<int>(mark.userData[1]); }

  std::vector<CEZ2STRParticle*> marks;

 private:
  // A mark of an index with the clip of a state at an orbit angle (null when
  // the pools are dry).
  CEZ2STRParticle* TakeMark(int index, int state, int angle);
  // The mark in place i replaced by one of the state (kept at its angle).
  void SwitchMark(size_t i, int state);
  void UpdateMark(CEZ2STRParticle& mark);
};

class CShowEffect : public effect_kit::KitEffect {
 public:
  CShowEffect() : KitEffect(effect_ids::kShowEffects) {}
  void Clear() override;

  // Starts an effect under a key: through the manager, else carried by the
  // owner. A key already held, an effect the owner already runs, or one that
  // nothing can start: no entry.
  void AddShow(int32_t key, int32_t effectId);
  // Stops the effect started under the key; the entry stays while the owner
  // cannot be reached.
  void RemoveShow(int32_t key);
  int GetShowCount() const { return static_cast<int>(shows.size()); }

  std::map<int32_t, int32_t> shows;
};
