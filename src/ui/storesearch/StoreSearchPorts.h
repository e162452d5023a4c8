#pragma once
// What the store search window reads and changes of the game: the search's
// record (offers, searches left, the store chosen), the item and card names
// turned into ids, item names and colours. The composition root hands one to
// the window class when it registers it; tests and the scene tool hand in
// their own.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "state/shops/StoreSearchRecord.h"
#include "ui/core/WindowContext.h"

namespace ui {

class StoreSearchData : public WindowPort {
 public:
  virtual state::StoreSearchRecord& Search() = 0;
  // The store chosen last and its minimap mark forgotten.
  virtual void ResetChosenStore() = 0;
  // The ids of the items whose name is the text (or contains it).
  virtual std::vector<int32_t> ItemIds(const std::string& name, bool contains) = 0;
  // The ids of the cards whose name, prefix or suffix is the text (or contains it).
  virtual std::vector<int32_t> CardIds(const std::string& name, bool contains) = 0;
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // COLORREF of an item's name (balloons); -1 white.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;
};

}  // namespace ui
