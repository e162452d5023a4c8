/*
 * Records an attach-with-message call as a line of text, narrows doubles to int, and shows a
 * healing amount on the target with an effect picked by its size.
 */
#include "mode/skillrows/SkillRowMoreOps.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace skillrows {

void SkillRowMoreOps::AttachWithMsg(const RowObject& x, int effect, int msg, int a, int b, const C3dVector& point) {
  char at[96];
  std::snprintf(at, sizeof at, "(%g,%g,%g)", static_cast<double>(point.x), static_cast<double>(point.y),
                static_cast<double>(point.z));
  RecordLine("attach with msg", "attach " + std::to_string(effect) + " to " + ObjLetter(x.who) + "(" +
                                    std::to_string(x.id) + ") msg " + std::to_string(msg) + " " + std::to_string(a) +
                                    " " + std::to_string(b) + " " + at);
}

int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  // The bounds are tested before the cast because converting an out-of-range double to int is
  // undefined; 3e9 gives INT32_MAX.
  if (value >= 2147483647.0) return INT32_MAX;
  if (value <= -2147483648.0) return INT32_MIN;
  return static_cast<int>(value);
}

void HealNumber(SkillRowContext& c) {
  if (!c.Has(Obj::T)) return;
  const int32_t amount = c.amount;
  // Thresholds run from the highest down, so 2500 picks 313 and anything below 200 picks 7.
  const int effect = amount >= 4000 ? 325 : amount >= 2000 ? 313 : amount >= 200 ? 312 : 7;
  c.ops->Attach(c[Obj::T], effect, std::nullopt);
  c.ops->ActorMsg(c[Obj::T], 88, amount, 0xFF00FF00u, 114);
}

}  // namespace skillrows
