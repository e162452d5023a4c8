#pragma once
// The requests of the refining windows: the refining window, the grade
// enchant window, and the synthesis and upgrade boxes. Each window tells the
// server when it closes.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// An inventory stack given to a synthesis box: its index and the count used.
struct RezaveIngredient {
  uint16_t index = 0;
  uint16_t count = 0;
};

// 0x0A4F: makes the synthesis box's item with the ingredients.
Packet RequestRezaveBoxMake(uint32_t boxItemId, std::span<const RezaveIngredient> ingredients);
// 0x0A70: the synthesis box closed.
Packet RequestRezaveBoxClose();
// 0x0AA1: asks for the refining choices of the inventory item at index.
Packet RequestRefineInfo(uint16_t index);
// 0x0AA3: refines the item at index with the material item, blessed or not.
Packet RequestRefine(uint16_t index, uint32_t materialItemId, bool blessing);
// 0x0AA4: the refining window closed.
Packet RequestRefineClose();
// 0x0AB5: the upgrade box closed.
Packet RequestRezaveUpgradeClose();
// 0x0AB6: upgrades the item at index with the upgrade box's item.
Packet RequestRezaveUpgrade(uint32_t boxItemId, uint16_t index);
// 0x0B59: puts the inventory item at index into the grade enchant window.
Packet RequestGradeEnchantPut(uint16_t index);
// 0x0B5B: enchants the item at index with the material of the chosen row,
// the booster (on or off, with its steps) and the protection.
Packet RequestGradeEnchantStart(uint16_t index, int32_t choice, bool booster, int32_t boosterSteps, bool protection);
// 0x0B5C: the grade enchant window closed.
Packet RequestGradeEnchantClose();

std::span<const RequestEntry> RefineRequestList();

}  // namespace requests
