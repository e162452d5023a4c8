#pragma once
// What the item windows read of the game: the carried items and the counts
// the inventory shows. The composition root hands one to the window classes
// when it registers them; tests and the scene tool hand in their own.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"

class UIWindow;

namespace ui {

// The object a drag holds: the window kind it came from (1 inventory,
// 2 and 24 the equipment's tabs, 6 storage, 9 cart, 14 the make-target list,
// 15 the mail being written, 17 and 18 the swap sets), the item's index, the
// count to move, the slot it was taken from (-1 elsewhere) and its item id
// as text.
struct HeldItem {
  int32_t kind = 0;
  int32_t index = 0;
  int32_t count = 0;
  int32_t value = -1;
  std::string idText;
};

class InventoryData : public WindowPort {
 public:
  // The inventory entries in inventory order.
  virtual std::vector<ITEM_INSTANCE> Inventory() = 0;
  // Items carried (inventory plus worn) and the carrying limit.
  virtual int32_t CarriedCount() = 0;
  virtual int32_t CarryLimit() = 0;
  // A press on an entry starts a drag of that record (source kind 1).
  virtual void BeginDrag(const ITEM_INSTANCE& item) = 0;
  // The running drag's held object.
  virtual HeldItem Held() = 0;
  // Asks how many of the held stack move (purpose 6: out of the storage or
  // the cart into the inventory); false when no count window can ask (the
  // caller moves the whole stack).
  virtual bool AskCount(int purpose) = 0;
  // The sale lock: while on, the NPC's sell list leaves out the personal tab's items.
  virtual bool SaleLock() = 0;
  virtual void SetSaleLock(bool on) = 0;
  // The personal tab's sorted order: set by the sort button, kept while
  // the window closes and opens again, cleared at character selection.
  virtual bool PersonalTabSorted() = 0;
  virtual void SetPersonalTabSorted(bool on) = 0;
  // Clears the new-item marks of every carried item.
  virtual void ClearNewMarks() = 0;
  // The drop lock: while on, an inventory item let go over the map stays.
  virtual bool DropLock() = 0;
  virtual void SetDropLock(bool on) = 0;
  // Whether the last item move was answered, cleared by the asking: an
  // Alt + right click moves an item only then.
  virtual bool TakeMoveReady() = 0;
  // Whether the scripts call an item a pet's accessory (worn by the pet,
  // equipped from the inventory as gear is).
  virtual bool IsPetAccessory(int32_t itemId) = 0;

 private:
};

}  // namespace ui

namespace ui {

// The item views the equipment window's figure wears (0: none): the upper,
// middle and lower headgear and the garment.
struct EquipPreviewViews {
  int32_t upper = 0, middle = 0, lower = 0, garment = 0;
};

// What the equipment windows read of the game: the player's own equipment
// (window 10) and the viewed character's (window 139), the carried items,
// the mount and cart, the titles and the damage-number skins.
class EquipmentData : public WindowPort {
 public:
  // The record of a slot (0-9, 15 the ammunition) of the normal (special
  // false) or special array; the viewed character's when viewed. An empty
  // record (index 0) when nothing is worn there.
  virtual ITEM_INSTANCE SlotItem(bool viewed, bool special, int slot) = 0;
  // The inventory entry of an index (empty when not carried).
  virtual ITEM_INSTANCE InventoryItem(int32_t index) = 0;
  // The viewed character's name (window 139's caption).
  virtual std::string ViewedName() = 0;
  // Whether other players may look at the player's equipment.
  virtual bool EquipmentShown() = 0;
  // The distinct items worn in the ten normal slots (costume items do not
  // count): the unequip-all button is enabled while there are any.
  virtual int32_t WornCount() = 0;
  // The player's option word (mounts, falcon), display job and cart.
  virtual uint32_t OptionWord() = 0;
  virtual int32_t DisplayJob() = 0;
  virtual bool HasCart() = 0;
  // What a drop carries: the source kind, the item's inventory index and the
  // slot it was taken from (the worn slot for kinds 2 and 24, the swap set's
  // slot for kinds 17 and 18; -1 for the inventory); false when the object is
  // not a held item.
  virtual bool ReadHeld(intptr_t object, int32_t* kind, int32_t* index, int32_t* slot) = 0;
  // The kind and index of what the mouse carries now (kind 0 when nothing).
  virtual void Held(int32_t* kind, int32_t* index) = 0;
  // A press on a worn item starts a drag of it (source kind 2, or 24 from the
  // special tab) taken from the slot.
  virtual void BeginDrag(int32_t kind, const ITEM_INSTANCE& item, int slot) = 0;
  // The swap-set record of a slot (0-9) of the normal (special false) or
  // costume set; slot 15 of the normal set gives the inventory entry of the
  // set's ammunition. Empty elsewhere.
  virtual ITEM_INSTANCE SwapSetItem(bool special, int slot) = 0;
  // The name colour of an item (balloons), in COLORREF.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;

  // The titles: the one shown, its text, the ones owned, the ones newly
  // gained (the title list marks their rows).
  virtual int32_t TitleId() = 0;
  virtual std::string TitleText(int32_t id) = 0;
  virtual std::vector<int32_t> OwnedTitles() = 0;
  virtual std::vector<int32_t> NewTitles() = 0;

  // The damage-number skins: how many the scripts know, the name and the
  // preview image (without extension) of one (false when the script gives
  // none), the applied skin and direction, and applying a choice (the
  // client state takes the skin's resource names and million unit).
  virtual int32_t DamageSkinCount() = 0;
  virtual bool DamageSkinName(int32_t skin, std::string* name, std::string* preview) = 0;
  virtual int32_t AppliedDamageSkin() = 0;
  virtual int32_t AppliedDamageDirection() = 0;
  virtual void ApplyDamageSkin(int32_t skin, int32_t direction) = 0;

  // The dressed character between the slot columns, its feet at (x, y): the
  // player (the viewed character when viewed) in its job, sex, hair and
  // colours, wearing the views; the animation runs from startTime.
  virtual void DrawCharacter(UIWindow& window, bool viewed, const EquipPreviewViews& views, int x, int y,
                             uint32_t startTime) = 0;
  // The swap panel's facts (refusals, cool-down, its figure); null: none served.
  virtual class SwapPanelFacts* SwapPanel() = 0;
  // The client state's flag of the swap panel: 1 once the player opened it
  // with the swap-set button, 0 again when its cancel button closed it; a
  // window made while it is 1 opens with its panel.
  virtual int32_t SwapPanelFlag() = 0;
  virtual void SetSwapPanelFlag(int32_t flag) = 0;
};

}  // namespace ui
