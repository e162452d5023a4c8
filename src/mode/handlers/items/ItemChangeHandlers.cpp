/*
 * Applies the server's changed values to one item record at a time. Each handler reads every field
 * of its packet first and returns if the reader ran short, so a cut packet changes nothing. It
 * then takes a copy of the record from the items port, writes the new values into that copy and
 * hands it back, because changing the copy alone has no effect. An item update may concern a worn
 * item and so searches three stores, while refine, reform and grade results look only in the
 * inventory. A record whose index is 0 means that nothing was found.
 */
#include "mode/handlers/items/ItemChangeHandlers.h"

#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "state/items/EquipSlots.h"
#include "ui/manager/WindowId.h"

namespace {

// Holds references only, so the ports must outlive the context.
struct ItemChangeContext {
  ItemsPort& items;
  WindowsPort& windows;
  EffectsPort& effects;
  SessionPort& session;
};

// The grade enchant's effects on the player: one at once, then the
// outcome's (success, or any other) after a delay.
constexpr int kGradeEffect = 1607, kGradeSuccessEffect = 1608, kGradeOtherEffect = 1609;
// In milliseconds: the outcome's effect starts 2.8 seconds after the first one.
constexpr int32_t kGradeOutcomeDelayMs = 2800;
using Ctx = ItemChangeContext;

void ReadCards(PacketReader& in, ITEM_INSTANCE& item) {
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
}

void OnEquippedCardChange(PacketReader& in, Ctx& c) {
  const int32_t location = in.I16();
  const int16_t position = in.I16();
  const uint32_t card = in.U32();
  const uint8_t action = in.U8();
  if (!in.Ok()) return;
  // A location can map to up to three slots, and a negative number marks an unused one. The first
  // usable slot is taken.
  const EquipSlotSet slots = GetEquipSlotsForLocation(location);
  const int slot = slots.first >= 0 ? slots.first : slots.second >= 0 ? slots.second : slots.third;
  if (slot < 0 || (slot > 9 && slot != 15)) return;
  ITEM_INSTANCE item = c.items.GetEquipSlotItem(slot);
  if (item.index == 0) return;
  // The position comes from the packet as a signed number, so this check keeps the write inside
  // the four cards. Positions such as -1 or 4 change no card.
  if (position >= 0 && position <= 3) {
    if (action == 1) item.cards[position] = static_cast<int32_t>(card);
    if (action == 2 || action == 3) item.cards[position] = 0;
  }
  if (slot <= 9) c.items.SetEquipSlotItem(slot, item);
}

// Where an inventory index is found: the inventory, the equipment, the
// special equipment, or nowhere.
enum class Store { Inventory, Equipment, Special, None };

// Tries the stores in a fixed order and leaves the found copy in item. The result must be passed
// on to StoreBack so that the copy returns to the store it came from.
Store Find(Ctx& c, int32_t index, ITEM_INSTANCE& item) {
  item = c.items.GetInventoryItem(index);
  if (item.index != 0) return Store::Inventory;
  item = c.items.FindEquippedItem(index, false);
  if (item.index != 0) return Store::Equipment;
  item = c.items.FindEquippedItem(index, true);
  return item.index != 0 ? Store::Special : Store::None;
}

void StoreBack(Ctx& c, Store store, const ITEM_INSTANCE& item) {
  switch (store) {
    case Store::Inventory: c.items.SetItem(item, true); break;
    case Store::Equipment: c.items.StoreEquippedItem(item, false); break;
    case Store::Special: c.items.StoreEquippedItem(item, true); break;
    case Store::None: break;
  }
}

// 0x0B13 (refine as 16 bits before the cards) and 0x0B43 (refine and grade
// bytes at the end).
template <bool Graded>
void OnItemUpdate(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const uint8_t state = in.U8();
  // A staging record: the values reach the real item only after the whole packet has been read.
  ITEM_INSTANCE changes;
  if (!Graded) changes.refine = in.U16();
  ReadCards(in, changes);
  ReadRandomOptions(in, changes);
  if (Graded) {
    changes.refine = in.U8();
    changes.grade = in.U8();
  }
  if (!in.Ok()) return;
  ITEM_INSTANCE item;
  const Store store = Find(c, index, item);
  if (store == Store::None) return;
  item.damaged = state;
  item.refine = changes.refine;
  std::copy(changes.cards, changes.cards + 4, item.cards);
  item.optionCount = changes.optionCount;
  // All five options are copied, not just optionCount of them, so that old options behind the new
  // ones are cleared too.
  std::copy(changes.options, changes.options + 5, item.options);
  // The 0x0B13 form carries no grade, so the item keeps the one it has.
  if (Graded) item.grade = changes.grade;
  StoreBack(c, store, item);
  if (c.windows.HasWindow(WindowId::ItemCollection)) c.items.ShowItemDescription(item, false);
}

void OnRefineUpdate(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  ITEM_INSTANCE changes;
  // This packet has no cards, so the item's cards stay as they are.
  changes.refine = in.U16();
  ReadRandomOptions(in, changes);
  if (!in.Ok()) return;
  ITEM_INSTANCE item = c.items.GetInventoryItem(index);
  if (item.index == 0) return;
  item.refine = changes.refine;
  item.optionCount = changes.optionCount;
  std::copy(changes.options, changes.options + 5, item.options);
  c.items.SetItem(item, true);
}

void OnReformUpdate(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  ITEM_INSTANCE changes;
  changes.refine = in.U16();
  ReadCards(in, changes);
  ReadRandomOptions(in, changes);
  if (!in.Ok()) return;
  ITEM_INSTANCE item = c.items.GetInventoryItem(index);
  // An index the inventory does not hold changes nothing (no empty record is stored).
  if (item.index == 0) return;
  item.refine = changes.refine;
  std::copy(changes.cards, changes.cards + 4, item.cards);
  item.optionCount = changes.optionCount;
  std::copy(changes.options, changes.options + 5, item.options);
  c.items.SetItem(item, true);
  c.items.ShowItemDescription(item, true);
}

constexpr int kGradeEnchantWindow = 343;

void OnGradeEnchantResult(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const uint16_t grade = in.U16();
  const int32_t result = in.I32();
  if (!in.Ok()) return;
  ITEM_INSTANCE item = c.items.GetInventoryItem(index);
  // Results 0 and 2 both set the grade, but only 0 also resets the refine. Any other result leaves
  // the record alone.
  if (item.index != 0 && (result == 0 || result == 2)) {
    if (result == 0) item.refine = 0;
    item.grade = static_cast<int16_t>(grade);
    c.items.SetItem(item, true);
  }
  // The record is already stored here, so a closed window skips only the display and the effects.
  if (result < 0 || result > 4 || !c.windows.HasWindow(kGradeEnchantWindow)) return;
  c.items.ShowGradeEnchantResult(result);
  const uint32_t player = c.session.AccountId();
  c.effects.LaunchActorEffect(player, kGradeEffect);
  c.effects.LaunchDelayedActorEffect(player, result == 0 ? kGradeSuccessEffect : kGradeOtherEffect,
                                     kGradeOutcomeDelayMs);
}

}  // namespace

// The context is made in the kit's store, since the router's handlers keep using it after this
// function returns.
void RegisterItemChanges(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ItemChangeContext{p.Get<ItemsPort>(), p.Get<WindowsPort>(), p.Get<EffectsPort>(),
                                                   p.Get<SessionPort>()});
  kit.router.Group("item changes", c)
      .On<&OnEquippedCardChange>(0x0A3F)
      .On<&OnItemUpdate<false>>(0x0B13)
      .On<&OnItemUpdate<true>>(0x0B43)
      .On<&OnRefineUpdate>(0x0BB4)
      .On<&OnReformUpdate>(0x0AB9)
      .On<&OnGradeEnchantResult>(0x0B5D);
}
