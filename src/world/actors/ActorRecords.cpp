/*
 * Fills action records from values a caller has already read; both builders turn down a damage of
 * -30000 before writing a field, so after a false the record still holds what it held.
 */
#include "world/actors/ActorRecords.h"

bool BuildAction(ACTSTRUCT& out, int32_t damage, int32_t damage2, int32_t type, int32_t targetGid, int32_t unnamed,
                 int16_t count, int32_t attackMotion, int32_t damageMotion, uint8_t blue) {
  if (damage == -30000) return false;
  out.damage = damage;
  out.damage2 = damage2;
  out.actionType = type & 0xFF;
  out.targetGid = targetGid;
  out.unnamed = unnamed;
  out.count = count;
  out.cellX = out.cellY = -1;
  out.attackMotion = attackMotion == 0 ? 1440 : attackMotion;
  // The test reads the type already cut to its low byte: a type of 260 counts as 4 and keeps a
  // flinch of 0.
  out.damageMotion = damageMotion == 0 && out.actionType != 0 && out.actionType != 4 ? 1440 : damageMotion;
  out.blueNumbers = blue != 0 ? 1 : 0;
  return true;
}

bool BuildShortAction(ACTSTRUCT& out, int16_t damage, uint8_t type, int32_t targetGid, int32_t unnamed, int16_t count) {
  if (damage == -30000) return false;
  out.damage = damage;
  out.damage2 = 0;
  out.actionType = type;
  out.targetGid = targetGid;
  out.unnamed = unnamed;
  out.count = count;
  out.cellX = out.cellY = -1;
  out.attackMotion = 432;
  out.damageMotion = 288;
  out.blueNumbers = 0;
  return true;
}
