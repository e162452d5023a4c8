// The swap-set group: every change of the second equipment set the server
// confirms is kept in the client state's two swap arrays and told in the
// chat window.
#include "mode/handlers/swapset/SwapSetHandlers.h"

#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/swapset/SwapSetPort.h"
#include "network/PacketReader.h"
#include "state/items/EquipSlots.h"

namespace {

using Ctx = SwapSetContext;

constexpr uint16_t kSwapAdded = 0x0A98, kSwapRemoved = 0x0A9A, kSwapList = 0x0A9B, kSwapExchanged = 0x0A9D,
                   kSwapCleared = 0x0AC8;
constexpr uint32_t kFailureColour = 0x0000FF, kChangeColour = 0x00C8FF00;
constexpr int kChangeKind = 6;
// Messages: the set cannot change now, the item cannot go in, the exchange
// failed, an item went in, an item came out.
constexpr int kMsgNotNow = 3009, kMsgCannotAdd = 3033, kMsgExchangeFailed = 3040, kMsgAdded = 3143,
              kMsgRemoved = 3144;
// The action kind an exchange resumes (the repeated attack).
constexpr int kResumedActionKind = 3;
constexpr size_t kListEntryBytes = 6;

void Fail(Ctx& c, int message) { ChatLine(c.windows, c.texts.Msg(message), kFailureColour); }

void Changed(Ctx& c, const ITEM_INSTANCE& item, int message) {
  ChatLine(c.windows, c.swap.DisplayName(item) + c.texts.Msg(message), kChangeColour, kChangeKind);
}

// The record of an entry with its place in the set; an empty record when
// neither the inventory nor the set holds the index.
ITEM_INSTANCE SwapRecord(Ctx& c, int32_t index, int32_t location) {
  ITEM_INSTANCE item = c.swap.FindSwapItem(index, location);
  item.wearState = location;
  item.lookId = c.swap.LookSprite(item.GetItemId());
  return item;
}

// 0x0A98: u16 index at 2, u32 location at 4, u16 result at 8.
void OnSwapAdded(PacketReader& in, Ctx& c) {
  const int32_t index = in.U16();
  const int32_t location = in.I32();
  const uint16_t result = in.U16();
  if (!in.Ok()) return;
  if (result != 0) return Fail(c, result == 3 ? kMsgNotNow : kMsgCannotAdd);
  // The server has put the item there: an item the client does not know
  // leaves the place empty, and the change is told all the same.
  const ITEM_INSTANCE item = SwapRecord(c, index, location);
  c.swap.PutSwapItem(item, IsSpecialEquipLocation(location));
  Changed(c, item, kMsgAdded);
}

// 0x0A9A: u16 index at 2, u32 location at 4, u16 result at 8. A refused
// removal (1) still takes the item out, after the failure line.
void OnSwapRemoved(PacketReader& in, Ctx& c) {
  const int32_t index = in.U16();
  const int32_t location = in.I32();
  const uint16_t result = in.U16();
  if (!in.Ok() || result > 1) return;
  ITEM_INSTANCE item = c.swap.InventoryItem(index);
  item.wearState = location;
  if (result == 1) Fail(c, kMsgNotNow);
  c.swap.RemoveSwapItem(item, IsSpecialEquipLocation(location));
  if (result == 0) Changed(c, item, kMsgRemoved);
}

// 0x0A9B: entries of 6 bytes from 4 (u16 index, u32 location) to the end of
// the packet; the list stops at the first entry whose item is gone.
void OnSwapList(PacketReader& in, Ctx& c) {
  c.swap.ClearSwapSets();
  while (in.Has(kListEntryBytes)) {
    const int32_t index = in.U16();
    const int32_t location = in.I32();
    if (!in.Ok()) return;
    const ITEM_INSTANCE item = SwapRecord(c, index, location);
    if (item.index == 0) return;
    c.swap.PutSwapItem(item, IsSpecialEquipLocation(location));
  }
}

// 0x0A9D: u16 result at 2.
void OnSwapExchanged(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  if (!in.Ok()) return;
  if (result != 0) return Fail(c, result == 1 ? kMsgNotNow : kMsgExchangeFailed);
  if (const std::optional<uint32_t> target = c.swap.RepeatedActionTarget()) c.swap.Act(kResumedActionKind, *target);
}

void OnSwapCleared(PacketReader&, Ctx& c) { c.swap.ClearSwapSets(); }

}  // namespace

void RegisterSwapSets(MapGroupKit& kit) {
  auto& c = kit.store.Make(
      SwapSetContext{kit.ports.Get<SwapSetPort>(), kit.ports.Get<WindowsPort>(), kit.ports.Get<TextsPort>()});
  kit.router.Group("swap sets", c)
      .On<&OnSwapAdded>(kSwapAdded)
      .On<&OnSwapRemoved>(kSwapRemoved)
      .On<&OnSwapList>(kSwapList)
      .On<&OnSwapExchanged>(kSwapExchanged)
      .On<&OnSwapCleared>(kSwapCleared);
}
