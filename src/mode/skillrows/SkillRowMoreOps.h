#pragma once
// The few operations the custom steps of skill ids 500 and above need beyond
// SkillRowOps: angles, the world's cell size, effect registration, orb effects,
// frame timing and facing. The client's row adapter offers them by deriving
// from this class; a method it does not override stands in (logged once) and
// answers its default, and a custom step whose operations are not this class
// at all does nothing.
#include <cstdint>
#include <optional>

#include "mode/skillrows/SkillRowSteps.h"

namespace skillrows {

class SkillRowMoreOps : public SkillRowOps {
 public:
  using SkillRowOps::SkillRowOps;
  // x's rotation angle in degrees.
  virtual float RotationAngle(const RowObject& x) { return Ask<float>("rotation", x.id); }
  // The running game mode's camera angle in degrees (CGameMode::GetCameraAngle).
  virtual float CameraAngle() { return Ask<float>("camera angle"); }
  // The cell size of the world's cell-attribute map.
  virtual float CellSize() { return Ask<float>("cell size"); }
  // CEffectMgr::IsEffectTypeRegistered.
  virtual bool EffectTypeRegistered(int type) { return Ask<bool>("registered", type); }
  // Attaches an effect to x; when it was made, it gets effect message msg with
  // the two values and a copy of the point.
  virtual void AttachWithMsg(const RowObject& x, int effect, int msg, int a, int b, const C3dVector& point);
  // CountEffectOrbs of the effect x runs (CEffectMgr::FindEffect with x's
  // account id), or -1 when x runs none.
  virtual int OrbCount(const RowObject& x, int effect) { return AskOr<int>(-1, "orb count", x.id, effect); }
  // ConsumeEffectOrb on the effect x runs, for a skill.
  virtual void ConsumeOrb(const RowObject& x, int effect, int skill) { Record("consume orb", x.id, effect, skill); }
  // x's current action frame delay.
  virtual float FrameDelay(const RowObject& x) { return Ask<float>("frame delay", x.id); }
  // x's direction: its current action index less its base action index.
  virtual int Direction(const RowObject& x) { return Ask<int>("direction", x.id); }
};

// The row's operations when they offer the operations above, else null.
inline SkillRowMoreOps* MoreOps(SkillRowContext& c) { return dynamic_cast<SkillRowMoreOps*>(c.ops); }

// An effect started by the effect manager with the defaults of a row's
// "start": owner, no position, no target, extra -1.
inline RowStart StartOf(int effect, uint32_t owner, const C3dVector& position = {}) {
  RowStart s;
  s.effect = effect;
  s.owner = owner;
  s.position = position;
  return s;
}

// A float made an int without leaving the int range (NaN counts as 0).
int ClampToInt(double value);

// The attached effect of the healing rows, picked by the amount, and the amount
// shown over the target in green.
void HealNumber(SkillRowContext& c);

}  // namespace skillrows
