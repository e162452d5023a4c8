#include "mode/skillrows/SkillRowStarts.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace skillrows {

void SkillRowOps::AttachWithMsg(const RowObject& x, int effect, EffectMsg msg, int a, int b, const C3dVector& point) {
  char line[160];
  std::snprintf(line, sizeof line, "attach %d to %c(%u) msg %d %d %d (%g,%g,%g)", effect, ObjLetter(x.who), x.id,
                MsgNumber(msg), a, b, static_cast<double>(point.x), static_cast<double>(point.y),
                static_cast<double>(point.z));
  RecordLine("attach with msg", line);
}

void StartScaled(SkillRowOps& ops, std::initializer_list<int> effects, uint32_t owner, const C3dVector& at, float scale) {
  for (const int effect : effects) {
    RowStart start = StartOf(effect, owner, at);
    start.scale = scale;
    ops.Start(start);
  }
}

int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

}  // namespace skillrows
