/*
 * Turns an item's location mask into equipment slot numbers. The ammunition mask is answered
 * first, because its bit lies beyond the bits that are scanned; other masks are translated and
 * then scanned from the lowest bit.
 */
#include "state/items/EquipSlots.h"

int32_t TranslateSpecialLocation(int32_t mask) {
  switch (mask) {
    case 0x400: return 0x100;
    case 0x800: return 0x200;
    case 0xC00: return 0x300;
    case 0x1000: return 0x1;
    case 0x1400: return 0x101;
    case 0x1800: return 0x201;
    case 0x1C00: return 0x301;
    case 0x2000: return 0x4;
    case 0x4000: return 0x2;
    case 0x10000: return 0x10;
    case 0x20000: return 0x2;
    case 0x40000: return 0x20;
    case 0x80000: return 0x40;
    case 0x100000: return 0x8;
    case 0x200000: return 0x80;
    default: return mask;
  }
}

EquipSlotSet LocationBitsToSlots(int32_t mask) {
  int found[3] = {-1, -1, -1};
  int count = 0;
  for (int bit = 0; bit < kEquipSlotCount && count < 3; ++bit)
    if (mask & (1 << bit)) found[count++] = bit;
  // 0x1C00 is translated to 0x301, bits 0, 8 and 9, and comes out as (9, 8, 0); a mask of 0 leaves
  // all three at -1.
  return EquipSlotSet{found[2], found[1], found[0]};
}

EquipSlotSet GetEquipSlotsForLocation(int32_t mask) {
  if (mask == kAmmoLocation) return EquipSlotSet{-1, -1, kAmmoSlot};
  return LocationBitsToSlots(TranslateSpecialLocation(mask));
}

// These are the same masks that TranslateSpecialLocation rewrites, so the two switches have to
// change together.
bool IsSpecialEquipLocation(int32_t mask) {
  switch (mask) {
    case 1024: case 2048: case 3072: case 4096: case 5120: case 6144: case 7168: case 8192:
    case 0x4000: case 0x10000: case 0x20000: case 0x40000: case 0x80000: case 0x100000: case 0x200000:
      return true;
    default:
      return false;
  }
}
