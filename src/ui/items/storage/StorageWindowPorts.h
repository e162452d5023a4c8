#pragma once
// What the storage windows (the storage, its category windows and its search
// window) and the cart window read of the game: the stored and carted items,
// the cart's load, the guild storage's state, the held object of a drag, and
// the one quick move in flight. The composition root hands one to the window
// classes; tests and the scene tool hand in their own.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/items/ItemWindowPorts.h"
#include "ui/core/WindowContext.h"

namespace ui {

// The cart's load as the status packet gave it (weights already divided by 10).
struct CartLoad {
  int32_t count = 0, limit = 0, weight = 0, weightLimit = 0;
};

// The guild storage: on while the guild's storage is the one shown; the
// permission value (0: no right to use it); in use by another member.
struct GuildStorageState {
  bool on = false;
  int32_t permission = 0;
  bool busy = false;
};

// The order the storage windows list their entries in, shared by all three
// storage windows until the program ends.
enum class StorageSort { Default = 0, Ascending = 1, Descending = 2 };

class StorageData : public WindowPort {
 public:
  // The storage and the cart in list order; one entry by its index (the
  // empty record when there is none).
  virtual std::vector<ITEM_INSTANCE> Storage() = 0;
  virtual std::vector<ITEM_INSTANCE> Cart() = 0;
  virtual ITEM_INSTANCE StorageItem(int32_t index) = 0;
  virtual ITEM_INSTANCE CartItem(int32_t index) = 0;
  virtual CartLoad CartCounters() = 0;
  // Whether the item id is a costume (listed under the costume category only).
  virtual bool IsCostume(int32_t itemId) = 0;
  // The display text of an entry (refine, cards, slots).
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // COLORREF of an item's name (balloons); -1 white.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;
  virtual GuildStorageState GuildStorage() = 0;
  // The storage window going away switches the guild-storage mode off.
  virtual void EndGuildStorageMode() = 0;
  // Takes the right to send one quick move (Alt + right click): false while
  // the previous one is unanswered.
  virtual bool TakeMoveReady() = 0;
  // The running drag's held object, and the count it moves.
  virtual HeldItem Held() = 0;
  // A press on an entry starts a drag of that record from the window kind.
  virtual void BeginDrag(int32_t kind, const ITEM_INSTANCE& item) = 0;
  // The equipped ammunition cannot be moved: true when the held item is it
  // (the drag has ended and the player was told).
  virtual bool RefuseEquippedAmmo() = 0;
  // Asks the player how many of the held stack move (purpose 7: into the
  // storage, 8: into the cart). True when a count window took the question
  // (its confirmation sends the target window message 38); false when there is
  // none, and the caller moves the whole stack.
  virtual bool AskCount(int purpose) = 0;

  StorageSort sort = StorageSort::Default;

 private:
  static ITEM_INSTANCE Find(const std::vector<ITEM_INSTANCE>& list, int32_t index) {
    for (const ITEM_INSTANCE& item : list)
      if (item.index == index) return item;
    return ITEM_INSTANCE();
  }
};

}  // namespace ui
