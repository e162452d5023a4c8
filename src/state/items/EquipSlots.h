#pragma once
// How an item's location bit mask maps to the ten equipment slots. Bits 0-9 are
// the normal locations, bit k belonging to slot k; the costume and shadow
// locations use higher bits and are first translated to the normal bits of the
// same body place; 0x8000 is the ammunition, which has the pseudo slot 15.
#include <cstdint>

constexpr int kEquipSlotCount = 10;
constexpr int32_t kAmmoLocation = 0x8000;
constexpr int kAmmoSlot = 15;

// Three slot numbers, in the order (third, second, first) that callers rely on;
// -1 where there is none. "first" is the lowest set bit.
struct EquipSlotSet {
  int third = -1;
  int second = -1;
  int first = -1;
  bool operator==(const EquipSlotSet&) const = default;
};

// A mask that is exactly one costume or shadow location becomes the normal bits
// of the same body place; any other mask is returned unchanged.
int32_t TranslateSpecialLocation(int32_t mask);
// The set bits among 0-9, lowest first; at most the first three are used.
EquipSlotSet LocationBitsToSlots(int32_t mask);
// 0x8000 gives (-1, -1, 15); otherwise the slots of the translated mask.
EquipSlotSet GetEquipSlotsForLocation(int32_t mask);
// Whether the mask is one of the costume and shadow locations that are worn in
// the special equipment array.
bool IsSpecialEquipLocation(int32_t mask);
