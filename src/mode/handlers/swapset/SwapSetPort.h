#pragma once
// The equipment swap set as the map-server handlers reach it: the two
// swap arrays of the client state (special locations and normal ones), the
// records the packets name, and the player's repeated action that an
// exchange resumes.
#include <cstdint>
#include <optional>
#include <string>

#include "script/ItemInstance.h"

class SwapSetPort {
 public:
  virtual ~SwapSetPort() = default;

  // The inventory item of the index, else the swap-set record at the
  // location that carries it; an empty record (index 0) when neither does.
  virtual ITEM_INSTANCE FindSwapItem(int32_t index, int32_t location) = 0;
  // The inventory record of an index (empty when none).
  virtual ITEM_INSTANCE InventoryItem(int32_t index) = 0;
  // The look sprite number the item tables give an item id.
  virtual int32_t LookSprite(int32_t itemId) = 0;
  // The record goes into (or leaves) every slot of its location in the
  // special or the normal array.
  virtual void PutSwapItem(const ITEM_INSTANCE& item, bool special) = 0;
  virtual void RemoveSwapItem(const ITEM_INSTANCE& item, bool special) = 0;
  virtual void ClearSwapSets() = 0;
  // The display name of an item.
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // The target of the player's repeated action (none when the player is not
  // repeating one).
  virtual std::optional<uint32_t> RepeatedActionTarget() = 0;
  // The game mode's message 137: act on a target with an action kind.
  virtual void Act(int kind, uint32_t target) = 0;
};
