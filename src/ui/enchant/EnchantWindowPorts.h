#pragma once
// What the enchant window reaches beyond its window context: the enchant
// tables, writing the enchanted item back into the inventory and the result
// effects on the player.
#include <cstdint>

#include "script/EnchantTables.h"
#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

class EnchantWindowData : public ui::WindowPort {
 public:
  // The tables' entry of an enchant id (null: no such entry).
  virtual const ENCHANT_INFO* FindEnchant(uint32_t low, uint32_t high) = 0;
  // Writes a changed inventory item back (the item windows refresh).
  virtual void SetInventoryItem(const ITEM_INSTANCE& item) = 0;
  // Launches an effect on the player's own actor, started after a delay (ms).
  virtual void LaunchPlayerEffect(int effectId, uint32_t startDelayMs) = 0;
};
