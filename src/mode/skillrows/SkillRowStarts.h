#pragma once
// Small helpers of the custom steps of skill ids 500 and above.
#include <cstdint>
#include <initializer_list>

#include "mode/skillrows/SkillRowSteps.h"

namespace skillrows {

// An effect started by the effect manager with the defaults of a row's
// "start": an owner, a position, no target, extra -1.
inline RowStart StartOf(int effect, uint32_t owner, const C3dVector& position = {}) {
  RowStart s;
  s.effect = effect;
  s.owner = owner;
  s.position = position;
  return s;
}

// Starts each effect in turn, all with one owner, position and scale.
void StartScaled(SkillRowOps& ops, std::initializer_list<int> effects, uint32_t owner, const C3dVector& at, float scale);

// A value made an int without leaving the int range (NaN counts as 0).
int ClampToInt(double value);

}  // namespace skillrows
