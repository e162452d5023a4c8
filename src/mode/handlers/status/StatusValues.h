#pragma once
// The status values of the map server: one value by kind (0x00B0 and the
// 32-bit long-value packet 0x00B1), the whole block of basic stats and derived
// values (0x00BD), the answers to a basic-stat raise (0x00BC) and to a
// status-parameter raise (0x0B25). They are stored through the status port,
// refresh the windows that show them and bring the weight and manner chat
// lines, the low-hit-point pet talk and the level-up celebration.
#include <cstdint>

struct StatusContext;

// The kinds of the status packets that these routines treat by name.
namespace StatusKind {
enum : int {
  MoveSpeed = 0, BaseExp = 1, JobExp = 2, Value3 = 3, Manner = 4, Hp = 5, MaxHp = 6, Sp = 7, MaxSp = 8,
  StatusPoints = 9, BaseLevel = 11, SkillPoints = 12, Str = 13, Luk = 18, Money = 20, BaseExpNext = 22,
  JobExpNext = 23, Weight = 24, MaxWeight = 25, Atk = 41, AttackDelayBonus = 54, JobLevel = 55,
  MannerNotice = 60, FirstParam = 219, LastParam = 233,
};
}

// The effect a base level-up launches on the player for a display job.
int LevelUpEffect(int displayJob);

// One value of a kind (0x00B0's value as it came).
void ApplyStatusValue(StatusContext& c, int kind, int32_t value);
// The kinds that can exceed 32 bits, the levels and the money.
void ApplyLongStatusValue(StatusContext& c, int kind, int64_t value);
