/*
 * Launches a list of effects that share owner, place and scale, and narrows doubles to int with
 * saturation.
 */
#include "mode/skillrows/SkillRowStarts.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace skillrows {

void StartScaled(SkillRowOps& ops, std::initializer_list<int> effects, uint32_t owner, const C3dVector& at, float scale) {
  for (const int effect : effects) {
    RowStart start = StartOf(effect, owner, at);
    start.scale = scale;
    ops.Start(start);
  }
}

int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  // Both limits are checked first, since casting a double outside the int range is undefined.
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace skillrows
