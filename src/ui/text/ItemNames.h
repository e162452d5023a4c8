#pragma once
// The names of item kinds as the windows show them: a marker "^nItemID^" and
// an item id in a text becomes the display name of that item kind.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

class ItemTables;

namespace ui {

class ItemNames : public WindowPort {
 public:
  // The identified display name of an item kind (as an item record of that
  // kind copies it out, at most 259 bytes); empty when there is none.
  virtual std::string DescName(int32_t itemId) = 0;
};

// The names of the item tables (what an item record of the kind shows).
class ItemTableNames : public ItemNames {
 public:
  explicit ItemTableNames(const ItemTables& tables) : tables_(tables) {}
  std::string DescName(int32_t itemId) override;

 private:
  const ItemTables& tables_;
};

}  // namespace ui
