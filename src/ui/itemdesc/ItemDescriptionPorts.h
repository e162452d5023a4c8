#pragma once
// What the item description windows read of the game: item names, their
// description lines and kinds, the names of random options (a script
// function), books and their files, the worn item an item would replace, and the player's settings
// that decide the comparison. The composition root hands one to the window
// classes when it registers them; tests and the scene tool hand in their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

namespace ui {

class ItemDescriptionData : public WindowPort {
 public:
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // The description lines of the item's kind (identified or not).
  virtual std::vector<std::string> DescLines(const ITEM_INSTANCE& item) = 0;
  // The resource name of the item's kind (the collection picture's name).
  virtual std::string KindName(const ITEM_INSTANCE& item) = 0;
  virtual int32_t SlotCount(const ITEM_INSTANCE& item) = 0;
  // COLORREF of an item's name; -1 white.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;
  virtual bool IsCard(int32_t itemId) = 0;
  // The item kind has an entry in the move-restriction table.
  virtual bool HasMoveRestriction(int32_t itemId) = 0;
  // The item kind is a book, and the player carries one in the inventory.
  virtual bool IsBook(int32_t itemId) = 0;
  virtual bool HasItemInInventory(int32_t itemId) = 0;
  // The book file of the item ("book\<id text>.txt") can be opened.
  virtual bool HasBookFile(const std::string& itemIdText) = 0;
  // The script's name of a random option (a text with up to two numbers to
  // fill); none when the script has none.
  virtual std::optional<std::string> OptionName(int index) = 0;
  // The script says the headgear draws as an effect (no equipment look).
  virtual bool IsEffectHatItem(int32_t itemId) = 0;
  // The equipped item at the item's location, when the player compares with it.
  virtual std::optional<ITEM_INSTANCE> WornItemToCompare(const ITEM_INSTANCE& item) = 0;
  virtual int ServiceType() = 0;
  // The charset tag put before texts while several charsets are shown; empty otherwise.
  virtual std::string CharsetTag() = 0;
};

}  // namespace ui
