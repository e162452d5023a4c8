// The items group: every item list by one table of layouts, the container
// protocol, and the item answers and notices.
#include "mode/handlers/items/ItemsHandlers.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/exchange/ExchangePort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "state/items/EquipSlots.h"
#include "state/queries/IdPredicates.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ItemsContext;
using R = ItemRecord;

// Colours are written with blue in the high byte and red in the low one, so 0x0000FF is red and
// 0x00FFFF yellow.
constexpr uint32_t kRed = 0x0000FF, kCyan = 0xFFFF00, kYellow = 0x00FFFF;

// ---- the per-id list layouts ----

enum class ListKind : uint8_t {
  InventoryNormal,
  InventoryEquip,
  CartList,
  StorageList,
  ViewedEquip,
};

// One row describes one list packet. A header of 4 means that the entries start right after the id
// and length, and 28 means that a 24-byte storage name stands in between. The 0x0995 row, for
// example, reads NormalV5 entries from byte 28 into the storage.
struct ListLayout {
  uint16_t id;
  ListKind kind;
  ItemRecord record;
  uint8_t header;  // where the entries start
  uint8_t step = 0;  // equipment lists: 0 plain (0x00A4, 0x0295), 1 special slots, 2 special slots and pet feeding
  bool refreshEach = false;  // storage: the view refreshes per entry
};

// Sorted by id.
constexpr ListLayout kLists[] = {
    {0x00A3, ListKind::InventoryNormal, R::NormalV1, 4},
    {0x00A4, ListKind::InventoryEquip, R::EquipV1, 4, 0},
    {0x00A5, ListKind::StorageList, R::NormalV1, 4},
    {0x00A6, ListKind::StorageList, R::EquipV1, 4},
    {0x0122, ListKind::CartList, R::EquipV1, 4},
    {0x0123, ListKind::CartList, R::NormalV1, 4},
    {0x01EE, ListKind::InventoryNormal, R::NormalV2, 4},
    {0x01EF, ListKind::CartList, R::NormalV2, 4},
    {0x01F0, ListKind::StorageList, R::NormalV2, 4},
    {0x0295, ListKind::InventoryEquip, R::EquipV2, 4, 0},
    {0x0296, ListKind::StorageList, R::EquipV2, 4},
    {0x0297, ListKind::CartList, R::EquipV2, 4},
    {0x02D0, ListKind::InventoryEquip, R::EquipV3, 4, 1},
    {0x02D1, ListKind::StorageList, R::EquipV3, 4},
    {0x02D2, ListKind::CartList, R::EquipV3, 4},
    // 0x02D7's fixed part is 43 bytes (the 45-byte header without the sixth look).
    {0x02D7, ListKind::ViewedEquip, R::EquipV3, 43},
    {0x02E8, ListKind::InventoryNormal, R::NormalV3, 4},
    {0x02E9, ListKind::CartList, R::NormalV3, 4},
    {0x02EA, ListKind::StorageList, R::NormalV3, 4},
    {0x0859, ListKind::ViewedEquip, R::EquipV3, 45},
    {0x0900, ListKind::InventoryNormal, R::NormalV4, 4},
    {0x0901, ListKind::InventoryEquip, R::EquipV4, 4, 1},
    {0x0902, ListKind::CartList, R::NormalV4, 4},
    {0x0903, ListKind::CartList, R::EquipV4, 4},
    {0x0904, ListKind::StorageList, R::NormalV4, 4},
    {0x0905, ListKind::StorageList, R::EquipV4, 4},
    {0x0906, ListKind::ViewedEquip, R::EquipV4, 45},
    {0x0975, ListKind::StorageList, R::NormalV4, 28},
    {0x0976, ListKind::StorageList, R::EquipV4, 28},
    {0x0991, ListKind::InventoryNormal, R::NormalV5, 4},
    {0x0992, ListKind::InventoryEquip, R::EquipV5, 4, 2},
    {0x0993, ListKind::CartList, R::NormalV5, 4},
    {0x0994, ListKind::CartList, R::EquipV5, 4},
    {0x0995, ListKind::StorageList, R::NormalV5, 28},
    {0x0996, ListKind::StorageList, R::EquipV5, 28},
    {0x0997, ListKind::ViewedEquip, R::EquipV5, 45},
    {0x09D2, ListKind::StorageList, R::NormalV5, 28},
    {0x09D3, ListKind::StorageList, R::EquipV5, 28, 0, true},
    {0x0A0D, ListKind::InventoryEquip, R::EquipV6, 4, 2},
    {0x0A0F, ListKind::CartList, R::EquipV6, 4},
    {0x0A10, ListKind::StorageList, R::EquipV6, 28},
    {0x0A11, ListKind::StorageList, R::EquipV6, 28, 0, true},
    {0x0A2D, ListKind::ViewedEquip, R::EquipV6, 45},
    {0x0B03, ListKind::ViewedEquip, R::EquipV6, 47},
    {0x0B37, ListKind::ViewedEquip, R::EquipV7, 47},
    {0x0B3C, ListKind::InventoryEquip, R::EquipV7, 4, 2},
};

// The comparison is strict, so two rows with the same id also fail.
constexpr bool ListsSorted() {
  for (size_t i = 1; i < std::size(kLists); ++i)
    if (!(kLists[i - 1].id < kLists[i].id)) return false;
  return true;
}
// FindList searches by halving and would miss rows that are out of order, so a misplaced row stops
// the build.
static_assert(ListsSorted(), "list layouts sorted by id");

// Gives null for an id without a row. The search stops at the first id that is not smaller, so
// 0x00A7 lands on the 0x0122 row and the equality test has to turn it down.
const ListLayout* FindList(uint16_t id) {
  const auto* it = std::lower_bound(std::begin(kLists), std::end(kLists), id,
                                    [](const ListLayout& l, uint16_t v) { return l.id < v; });
  return it != std::end(kLists) && it->id == id ? it : nullptr;
}

std::string Format(Ctx& c, int msg, std::initializer_list<FormatArg> args) {
  return FormatMessage(c.texts.Msg(msg), args);
}
void RaisedLine(Ctx& c, const std::string& text, uint32_t colour, int kind = 0) {
  c.windows.RaiseChat();
  ChatLine(c.windows, text, colour, kind);
}
// Lookups answer with a whole record, and index 0 in it means that there is no such item.
bool Held(const ITEM_INSTANCE& item) { return item.index != 0; }

// The storage name of a named list (24 bytes, ended by a 0 byte or the field's end).
void ApplyStorageName(Ctx& c, std::string_view name) {
  c.windows.MakeWindow(WindowId::ItemStore);
  // A name without a 0 byte is used to its full length, because the search then gives the largest
  // possible position. An empty name sets no title, but the window is made all the same.
  if (!name.empty() && name.front() != '\0') c.items.SetStorageTitle(name.substr(0, name.find('\0')));
}

// ---- the equipment entries of the inventory, shared by the old lists and 0x0B0A / 0x0B39 ----

void PutInventoryEquip(Ctx& c, const ITEM_INSTANCE& item, int step) {
  // For a pet egg the damaged flag has another use: it picks out the egg that becomes the active
  // one.
  const bool flaggedEgg = IsPetEggId(item.GetItemId()) && item.damaged;
  if (flaggedEgg) c.items.SetActivePetEgg(item.index);
  // A wear state of 0 means that the piece is not worn, so it goes to the inventory and fills no
  // slot.
  if (item.wearState == 0) {
    c.items.AddInventoryItem(item, false);
    c.items.SetItem(item, false);
  } else if (step >= 1 && IsSpecialEquipLocation(item.wearState)) {
    c.items.SetSpecialEquipItem(item);
  } else {
    c.items.SetEquipItem(item);
  }
  // Comes after the item is stored, because the egg is looked up in the inventory. Automatic
  // feeding is switched off when it is on and this egg's pet does not support it.
  if (step >= 2 && flaggedEgg) {
    const ITEM_INSTANCE egg = c.items.GetInventoryItem(c.items.ActivePetEgg());
    if (!c.items.IsAutoFeedingPet(egg.GetItemId()) && c.items.PetAutoFeedOn()) c.items.SendPetAutoFeeding(false);
  }
}

// Reads the fixed part in front of a viewed character's equipment. The caller has already checked
// that the packet is at least as long as the row's header.
void ReadViewedHeader(PacketReader& in, const ListLayout& l, ViewedCharacter& v) {
  in.Seek(4);
  v.name = std::string(in.FixedText(24));
  v.job = in.I16();
  v.head = in.I16();
  // The header is 33 bytes plus two for each look: 33 + 2*5 is 43, 33 + 2*6 is 45, and 33 + 2*7 is
  // 47.
  v.lookCount = l.header == 43 ? 5 : l.header == 45 ? 6 : 7;
  for (int i = 0; i < v.lookCount; ++i) v.looks[i] = in.I16();
  v.sex = in.U8();
}

// Serves every id in kLists. The row found by the packet's id gives the entry layout, and its kind
// selects where the entries go.
void OnItemList(PacketReader& in, Ctx& c) {
  const ListLayout* l = FindList(in.Id());
  if (!l || !in.Ok()) return;
  switch (l->kind) {
    case ListKind::InventoryNormal:
      c.items.RemoveNormalItems();
      ForEachItemRecord(in, l->header, l->record, [&](const ITEM_INSTANCE& item) { c.items.SetItem(item, false); });
      c.items.RefreshInfoWindows();
      return;
    case ListKind::InventoryEquip:
      c.items.RemoveEquipItems();
      c.items.ClearEquipSlots();
      // Lists with step 0 never fill the special slots, so they must not empty them either.
      if (l->step >= 1) c.items.ClearSpecialEquipSlots();
      ForEachItemRecord(in, l->header, l->record, [&](const ITEM_INSTANCE& item) { PutInventoryEquip(c, item, l->step); });
      c.items.RefreshInfoWindows();
      return;
    case ListKind::CartList:
      // Nothing is cleared first: stackable and equipment entries come in separate packets, and
      // the second one must add to the first.
      ForEachItemRecord(in, l->header, l->record, [&](const ITEM_INSTANCE& item) { c.items.AddCartItem(item); });
      c.items.RefreshCartWindow();
      return;
    case ListKind::StorageList: {
      // A packet too short for its name still opens the window, and the entry walk below then
      // finds nothing.
      if (l->header == 28 && in.Size() >= 28) {
        in.Seek(4);
        ApplyStorageName(c, in.FixedText(24));
      } else {
        c.windows.MakeWindow(WindowId::ItemStore);
      }
      ForEachItemRecord(in, l->header, l->record,
                        [&](const ITEM_INSTANCE& item) { c.items.AddStorageItem(item, l->refreshEach); });
      // The older lists come whole in one packet: the storage is loaded.
      c.items.RefreshStorageWindow();
      c.items.StorageListComplete();
      return;
    }
    case ListKind::ViewedEquip: {
      if (in.Size() < l->header) return;  // the header is not there: nothing to show
      ViewedCharacter v;
      ReadViewedHeader(in, *l, v);
      // Emptied only once the header is known to be there, so a short packet leaves the earlier
      // view untouched.
      c.items.ClearViewedEquipment();
      ForEachItemRecord(in, l->header, l->record, [&](const ITEM_INSTANCE& item) {
        // Only worn pieces belong in the view.
        if (item.wearState == 0) return;
        if (IsSpecialEquipLocation(item.wearState))
          c.items.SetViewedSpecialEquipItem(item);
        else
          c.items.SetViewedEquipItem(item);
      });
      c.items.SetViewedCharacter(v);
      if (!c.windows.DeleteWindow(WindowId::ViewedEquipment)) c.windows.MakeWindow(WindowId::ViewedEquipment);
      return;
    }
  }
}

// ---- the container protocol ----

void OnItemListStart(PacketReader& in, Ctx& c) {
  // The kind byte is the same in the start, piece and end packets: 0 is the inventory, 1 the cart,
  // 2 and 3 the storage window. The start prepares the container, any number of pieces add
  // entries, and the end refreshes the windows.
  const uint8_t kind = in.U8();
  if (!in.Ok() || in.Remaining() > 24 || kind > 3) return;  // a name over 24 bytes: the packet is ignored
  // The name has no length of its own: it is whatever remains of the packet, which may be nothing.
  const std::string_view name = in.FixedText(in.Remaining());
  switch (kind) {
    case 0:
      c.items.ClearInventory();
      c.items.ClearEquipSlots();
      c.items.ClearSpecialEquipSlots();
      break;
    case 1: c.items.ClearCart(); break;
    // Only kinds 2 and 3 get here, since larger ones were turned away above.
    default: ApplyStorageName(c, name); break;
  }
}

void OnItemListPiece(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  if (!in.Ok() || kind > 3) return;
  // The packet id alone decides the entry version, and the last case stands for 0x0B39.
  const ItemRecord record = in.Id() == 0x0B09 ? R::NormalV5 : in.Id() == 0x0B0A ? R::EquipV6 : R::EquipV7;
  // Entries start at 5, one byte later than in the plain lists, because of the kind byte. Nothing
  // is cleared or refreshed here, as more pieces may follow.
  ForEachItemRecord(in, 5, record, [&](const ITEM_INSTANCE& item) {
    if (kind == 1) return c.items.AddCartItem(item);
    if (kind >= 2) return c.items.AddStorageItem(item, false);
    if (record == R::NormalV5) return c.items.SetItem(item, false);
    // Step 2 gives these entries the full treatment of the newest lists, with special slots and
    // pet feeding.
    PutInventoryEquip(c, item, 2);
  });
}

void OnItemListEnd(PacketReader& in, Ctx& c) {
  // Each initializer in a declaration is finished before the next one starts, so the two bytes are
  // read in packet order. Reads placed as arguments of one call would have no such order.
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok() || result != 0) return;
  if (kind == 0) {
    c.items.RefreshInfoWindows();
  } else if (kind == 1) {
    c.items.RefreshCartWindow();
  } else if (kind <= 3 && c.windows.HasWindow(WindowId::ItemStore)) {
    // The player may have closed the window while the pieces were arriving. It is not opened again
    // here.
    c.windows.SendWindowMsg(WindowId::ItemStore, WindowMsg::Rebuild);
    c.items.StorageListComplete();
  }
}

// ---- item-add results ----

bool ShowItemAddError(Ctx& c, int result) {
  int msg = 0;
  switch (result) {
    case 1: case 6: msg = 53; break;
    case 2: msg = 52; break;
    case 4: msg = 220; break;
    case 5: msg = 279; break;
    case 7: msg = 1418; break;
    case 9: msg = 3984; break;
    default: return false;
  }
  RaisedLine(c, c.texts.Msg(msg), kRed);
  return true;
}

void OnItemAdd(PacketReader& in, Ctx& c) {
  // The version is fixed by the id. The default case stands for 0x0B41, the one remaining id
  // registered for this handler.
  ItemAddRecord version;
  switch (in.Id()) {
    case 0x00A0: version = ItemAddRecord::V1; break;
    case 0x029A: version = ItemAddRecord::V2; break;
    case 0x02D4: version = ItemAddRecord::V3; break;
    case 0x0990: version = ItemAddRecord::V4; break;
    case 0x0A0C: version = ItemAddRecord::V5; break;
    case 0x0A37: version = ItemAddRecord::V6; break;
    default: version = ItemAddRecord::V7; break;
  }
  ItemAddResult add;
  // ReadItemAdd counts its offsets from the packet id, so the reader goes back to the start first.
  if (!in.Ok() || !in.Seek(0) || !ReadItemAdd(version, in.Bytes(in.Size()), add)) return;
  // Results 0 and 3 both mean success: with 0 the amount is what was added, with 3 it is the new
  // total of the stack. Every other result is a refusal and changes no item.
  if (add.result != 0 && add.result != 3) {
    ShowItemAddError(c, add.result);
    return;
  }
  ITEM_INSTANCE& item = add.item;
  const int32_t type = item.type;
  // The body carries no wear state and ReadItemAdd leaves it 0, so these types get theirs here.
  if (type == 10 || type == 16 || type == 17 || type == 19) item.wearState = 0x8000;
  // Only these types keep the location that the packet gave. For all others it is set to 0.
  const bool keepsLocation = type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
  if (!keepsLocation) item.location = 0;

  int32_t shown = add.amount;
  if (add.result == 3) {
    const ITEM_INSTANCE current = c.items.GetInventoryItem(item.index);
    // The line should name the gain, not the total: with 30 held and 35 in the packet it shows 5.
    // If the stack is not held, the whole amount is shown.
    if (Held(current)) shown = add.amount - current.count;
  } else {
    c.items.AddInventoryItem(item, true);
  }
  ChatLine(c.windows, Format(c, 153, {c.items.DisplayName(item), int64_t{shown}}), kCyan, 5);
  c.windows.MakeWindow(WindowId::NotifyItemObtain);
  c.items.NotifyItemObtained(item, shown);
  if (add.result == 3) {
    c.items.EndOpenExchange();
    // Must come after the difference is taken. Stored earlier, the held count would already equal
    // the new total and the line would show 0.
    c.items.SetItem(item, true);
  }
  if (version >= ItemAddRecord::V3 && c.windows.HasWindow(WindowId::MenuIcon))
    c.windows.SendWindowMsg(WindowId::MenuIcon, WindowMsg::Command, 281, 189, 1);
}

// ---- use, equip, unequip, removal ----

void OnUseItemResultOld(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const int16_t left = in.I16();
  const uint8_t success = in.U8();
  if (!in.Ok()) return;
  if (success) {
    const ITEM_INSTANCE held = c.items.GetInventoryItem(index);
    if (Held(held)) {
      // The packet gives the number left, not the number used: with 10 held and 9 left, one is
      // removed.
      c.items.RemoveInventoryItemCount(index, held.count - left);
      if (held.IsAbove600()) c.items.PlayerUsedItem();
    }
  }
  // Cleared after a failure as well, since that also answers the request.
  c.game.ClearPendingUse();
}

void OnUseItemResult(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const uint32_t itemId = in.U32(), user = in.U32();
  const int16_t left = in.I16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  // The packet can report another actor's use. The inventory and the pending request are touched
  // only when the user is this player.
  if (user == c.session.AccountId()) {
    c.game.ClearPendingUse();
    if (result == 0) return;
    const ITEM_INSTANCE held = c.items.GetInventoryItem(index);
    if (Held(held)) {
      c.items.RemoveInventoryItemCount(index, held.count - left);
      if (held.GetItemId() == 607) c.items.ClearArmedItemFlag();
    }
  }
  // Reached for any user, but only when the use succeeded. The player's own failure has already
  // returned above.
  if (result != 0) c.items.PlayItemUseEffect(static_cast<int32_t>(itemId), user);
}

void OnEquipResult(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  const uint16_t index = in.U16();
  // Only 0x0999 has a 32-bit location. Reading the wrong width would shift the sprite and the
  // result.
  const int32_t location = id == 0x0999 ? in.I32() : in.U16();
  const uint16_t sprite = in.U16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  // The server has answered, so the next request is allowed whatever the result and even if the
  // item is not found below.
  c.items.AllowEquipRequest();
  // The result byte changed its meaning: 1 is success in 0x00AA, while 0 is success in 0x08D0 and
  // 0x0999. The same value 1 therefore equips in the old packet and shows a refusal in the newer
  // ones.
  const uint8_t success = id == 0x00AA ? 1 : 0;
  if (result == success) {
    ITEM_INSTANCE item = c.items.GetInventoryItem(index);
    if (!Held(item)) return;
    item.wearState = location;
    item.lookId = sprite;
    c.items.OnEquipItem(item);
  } else if (id == 0x00AA ? (result == 0 || result == 2) : (id == 0x0999 && result == 2)) {
    ChatLine(c.windows, c.texts.Msg(372), kRed, 6);
  } else if (id != 0x00AA && result == 1) {
    ChatLine(c.windows, c.texts.Msg(1953), kRed, 6);
  }
}

void OnUnequipResult(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  const uint16_t index = in.U16();
  const int32_t location = id == 0x099A ? in.I32() : in.U16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.items.AllowUnequipRequest();
  // In 0x00AC any value but 0 is success, and in the two newer packets only 0 is.
  const bool success = id == 0x00AC ? result != 0 : result == 0;
  if (success) {
    // Without a location there is no slot to empty.
    if (location == 0) return;
    // Special locations have slots of their own and need only the location. For the others, the
    // item's index is passed on just for 0x099A, and older packets pass 0.
    if (IsSpecialEquipLocation(location))
      c.items.UnequipSpecialItem(location);
    else
      c.items.OnUnequipItem(location, id == 0x099A ? index : 0);
  } else if (id != 0x00AC && result == 1) {
    ChatLine(c.windows, c.texts.Msg(1953), kRed, 6);
  }
}

void OnItemRemoved(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const int16_t amount = in.I16();
  if (!in.Ok()) return;
  c.items.EndOpenExchange();
  // Taken before the removal, because the chat line needs the item's name and the record may be
  // gone afterwards.
  const ITEM_INSTANCE held = c.items.GetInventoryItem(index);
  if (Held(held) && amount > 0)
    ChatLine(c.windows, Format(c, 1609, {c.items.DisplayName(held), int64_t{amount}}), kCyan, 5);
  // Runs even when no line was shown.
  c.items.RemoveInventoryItemCount(index, amount);
  c.items.ClearPendingDrop();
}

void OnItemRemovedByServer(PacketReader& in, Ctx& c) {
  in.U16();  // reason: not read
  const uint16_t index = in.U16();
  const int16_t amount = in.I16();
  if (!in.Ok()) return;
  if (c.windows.HasWindow(264)) {
    ChatLine(c.windows, c.texts.Msg(2734), 0x64FFFF);
    c.game.ModeMsg(static_cast<GameModeMsg>(293));
    c.windows.DeleteWindow(264);
  }
  c.items.EndOpenExchange();
  c.items.RemoveInventoryItemCount(index, amount);
  // If the item taken away was the egg of the pet that is out, the pet cannot stay active.
  if (c.items.PetOut() && index == c.items.ActivePetEgg()) c.items.ClearActivePet();
}

void OnAmmoEquipped(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  if (!in.Ok()) return;
  c.items.SetEquippedAmmo(index);
  // An ammunition answer also ends the wait for an equip request, as OnEquipResult does.
  c.items.AllowEquipRequest();
}

void OnItemExpiryNotice(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  if (!in.Ok()) return;
  const ITEM_INSTANCE held = c.items.GetInventoryItem(index);
  if (Held(held)) ChatLine(c.windows, Format(c, 1328, {c.items.DisplayName(held)}), 0x6EFFFF);
}

void OnRentalTimeLeft(PacketReader& in, Ctx& c) {
  const uint32_t itemId = in.U32(), seconds = in.U32();
  if (!in.Ok()) return;
  const std::string name = c.texts.ItemName(itemId, true);
  // Whole minutes, rounded down: 150 seconds show as 2 minutes, while 45 give 0 and use the line
  // in seconds.
  const uint32_t minutes = seconds / 60;
  const std::string line = minutes >= 1 ? Format(c, 1256, {name, int64_t{minutes}})
                                        : Format(c, 1270, {name, int64_t{seconds}});
  c.windows.RaiseChat();
  ChatBothLists(c.windows, line, kYellow);
  // From 60 to 119 seconds a second line follows the first.
  if (minutes == 1) ChatBothLists(c.windows, Format(c, 1257, {name}), kYellow);
}

void OnRentalExpired(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const uint32_t itemId = in.U32();
  if (!in.Ok()) return;
  c.items.RemoveInventoryItemCount(index, 1);
  c.windows.RaiseChat();
  // The name comes from the packet's item id, so it can still be shown although the item has just
  // been removed.
  ChatBothLists(c.windows, Format(c, 1258, {c.texts.ItemName(itemId, true)}), kYellow);
}

// ---- damaged equipment and the confirmed settings ----

void OnEquipmentDamaged(PacketReader& in, Ctx& c) {
  const uint16_t location = in.U16();
  const uint32_t owner = in.U32();
  // Location 0 names no equipment, so there is nothing to report.
  if (!in.Ok() || location == 0) return;
  std::string line;
  if (owner == c.session.AccountId()) {
    // The player's own line names the worn item, taken from the first slot of the location.
    const ITEM_INSTANCE worn = c.items.GetEquipSlotItem(GetEquipSlotsForLocation(location).first);
    if (Held(worn)) line = Format(c, 1300, {c.items.DisplayName(worn)});
  } else if (const std::optional<std::string> member = c.items.PartyMemberName(owner)) {
    // For a party member the item is not known, so the line names only the part. Locations other
    // than these three give no line.
    const int part = location == 0x20 || location == 0x02 ? 1302 : location == 0x10 ? 1303 : 0;
    if (part != 0) line = Format(c, 1301, {*member, c.texts.Msg(part)});
  }
  // Stays empty when the owner is neither the player nor a party member, or when no item or part
  // was found.
  if (!line.empty()) RaisedLine(c, line, kRed, 12);
}

constexpr uint32_t kSettingColour = 0x64FFFF;

// Shared by the general settings packet and the older one for equipment viewing. Each setting is
// stored before its confirmation is shown. The kinds test the value differently: -1 counts as on
// for kind 0, but as off for kinds 2 and 3.
void ApplySetting(Ctx& c, uint32_t kind, int32_t value) {
  switch (kind) {
    case 0:
      c.items.SetEquipmentShown(value);
      return ChatLine(c.windows, c.texts.Msg(value != 0 ? 1359 : 1358), kSettingColour);
    case 1:
      c.items.SetSummonBlocked(value);
      return ChatLine(c.windows, c.texts.Msg(value == 1 ? 2979 : 2978), kSettingColour);
    case 2:
      c.items.SetPetAutoFeed(value > 0);
      return ChatLine(c.windows, c.texts.Msg(value > 0 ? 2579 : 2580), kSettingColour);
    case 3:
      c.items.SetHomunculusSelfFeed(value > 0);
      return ChatLine(c.windows, c.texts.Msg(value > 0 ? 3282 : 3283), kSettingColour);
    default:
      return;  // a kind the client does not know
  }
}

void OnConfigValue(PacketReader& in, Ctx& c) {
  const uint32_t kind = in.U32();
  const int32_t value = in.I32();
  if (in.Ok()) ApplySetting(c, kind, value);
}

// The same setting as kind 0 of 0x02D9, sent as a single byte without a kind.
void OnEquipWindowPublic(PacketReader& in, Ctx& c) {
  const uint8_t value = in.U8();
  if (in.Ok()) ApplySetting(c, 0, value);
}

// ---- identification and cards ----

void OnItemChoiceList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  // The three lists have the same body, so the id only chooses the window. The last case stands
  // for 0x01A6.
  const int window = in.Id() == 0x0177   ? WindowId::ItemIdentify
                     : in.Id() == 0x017B ? WindowId::ItemComposition
                                         : WindowId::PetEggList;
  c.windows.MakeWindow(window);
  // The window may still hold an earlier list, so it is cleared before the entries and refreshed
  // once after them.
  c.windows.SendWindowMsg(window, WindowMsg::Clear);
  if (window == WindowId::ItemComposition)
    c.windows.SendWindowMsg(window, WindowMsg::SetCard, c.items.CardInsertSource());
  // The count is what the packet holds: seven bytes of indexes give three entries, and the odd
  // byte is ignored. Indexes that are not in the inventory are skipped.
  while (in.Has(2)) {
    const ITEM_INSTANCE held = c.items.GetInventoryItem(in.I16());
    if (Held(held)) c.items.ItemChoiceEntry(window, held.itemIdText, held.index);
  }
  c.windows.SendWindowMsg(window, WindowMsg::Refresh);
}

// The making list: item ids, with the list kind (0x025A) or kind 2 (0x01AD).
void OnItemPickList(PacketReader& in, Ctx& c) {
  const bool withKind = in.Id() == 0x025A;
  const int16_t kind = withKind ? in.I16() : 2;
  if (!in.Ok() || !c.windows.MakeWindow(WindowId::MakingArrowList)) return;
  c.windows.SendWindowMsg(WindowId::MakingArrowList, WindowMsg::Clear);
  // With 0x025A the window learns the kind before its entries, with 0x01AD only after them.
  if (withKind) c.windows.SendWindowMsg(WindowId::MakingArrowList, WindowMsg::SetupRecord, kind);
  while (in.Has(4)) c.items.ItemPickEntry(in.U32());
  if (!withKind) c.windows.SendWindowMsg(WindowId::MakingArrowList, WindowMsg::SetupRecord, kind);
}

// The cart styles to choose from; a list without entries does nothing.
void OnCartChoiceList(PacketReader& in, Ctx& c) {
  const uint32_t value = in.U32();
  // Checked before anything is passed on, so that an empty list never reaches the port.
  if (!in.Ok() || !in.Has(1)) return;
  std::vector<uint8_t> styles;
  while (in.Has(1)) styles.push_back(in.U8());
  c.items.CartChoiceList(styles, value);
}

void OnIdentifyResult(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 0) {
    // Shown on the server's word alone, even if the item is no longer in the inventory.
    ChatLine(c.windows, c.texts.Msg(491), kCyan);
    ITEM_INSTANCE item = c.items.GetInventoryItem(index);
    if (!Held(item)) return;
    item.identified = 1;
    c.items.SetItem(item, true);
  } else if (result == 1) {
    ChatLine(c.windows, c.texts.Msg(492), kRed);
  }
}

void OnCardInsertResult(PacketReader& in, Ctx& c) {
  const uint16_t equipIndex = in.U16(), cardIndex = in.U16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 1) return ChatLine(c.windows, c.texts.Msg(494), kRed);
  // Only 0 is success. Values above 1 are ignored without a message.
  if (result != 0) return;
  ChatLine(c.windows, c.texts.Msg(493), kCyan);
  const ITEM_INSTANCE card = c.items.GetInventoryItem(cardIndex);
  ITEM_INSTANCE equip = c.items.GetInventoryItem(equipIndex);
  // Both records are needed: the card for its item id, the equipment for its slots. If either is
  // missing, nothing changes.
  if (!Held(card) || !Held(equip)) return;
  // The card takes the first empty slot: cards 4001, 0, 0, 0 become 4001, the new id, 0, 0. If no
  // slot is empty, the cards stay as they are.
  for (int32_t& slot : equip.cards)
    if (slot == 0) {
      slot = card.GetItemId();
      break;
    }
  // The card was copied above, so removing it does not disturb the equipment record that is stored
  // next.
  c.items.RemoveInventoryItemCount(cardIndex, 1);
  c.items.SetItem(equip, true);
}

void OnItemMark(PacketReader& in, Ctx& c) {
  const uint16_t index = in.U16();
  const uint8_t clear = in.U8();
  if (!in.Ok()) return;
  ITEM_INSTANCE item = c.items.GetInventoryItem(index);
  if (!Held(item)) return;
  // The byte is inverted: 0 sets the mark and any other value takes it away.
  item.tabFlag = clear == 0 ? 1 : 0;
  c.items.SetItem(item, true);
}

// ---- cart and storage ----

void OnCartItemAddedOld(PacketReader& in, Ctx& c) {
  // This oldest form has no item type, so the record keeps its default one. The reads fill a local
  // record, which is dropped if the packet is short.
  ITEM_INSTANCE item;
  item.index = in.I16();
  item.count = in.I32();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.identified = in.U8();
  item.damaged = in.U8();
  item.refine = in.U8();
  for (int32_t& card : item.cards) card = in.I32();
  if (in.Ok()) c.items.AddCartItem(item);
}

// 0x01C4 / 0x01C5 and their option versions 0x0A0A / 0x0A0B, 0x0B44 / 0x0B45.
void OnContainerItemAdded(PacketReader& in, Ctx& c) {
  const uint16_t id = in.Id();
  // The newest pair moves refine behind the options and adds the grade after it. Reading refine at
  // its old place would shift all the cards by one byte.
  const bool newest = id == 0x0B44 || id == 0x0B45;
  ITEM_INSTANCE item;
  item.index = in.I16();
  item.count = in.I32();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.type = in.U8();
  item.identified = in.U8();
  item.damaged = in.U8();
  if (!newest) item.refine = in.U8();
  for (int32_t& card : item.cards) card = in.I32();
  // Every pair but the first carries the option block.
  if (id != 0x01C4 && id != 0x01C5) ReadRandomOptions(in, item);
  if (newest) item.refine = in.U8(), item.grade = in.U8();
  if (!in.Ok()) return;
  // The first id of each pair belongs to the storage, the second to the cart.
  if (id == 0x01C4 || id == 0x0A0A || id == 0x0B44)
    c.items.AddStorageItem(item, true);
  else
    c.items.AddCartItem(item);
}

void OnCartItemRemoved(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const int32_t count = in.I32();
  if (!in.Ok()) return;
  // The two packets have the same body: 0x0125 takes from the cart, 0x00F6 from the storage.
  if (in.Id() == 0x0125)
    c.items.RemoveCartItemCount(index, count);
  else
    c.items.RemoveStorageItemCount(index, count);
  // Either answer ends the move in progress, so the next one may start.
  c.items.SetItemMoveReady();
}

void OnCartCounters(PacketReader& in, Ctx& c) {
  const int16_t count = in.I16(), limit = in.I16();
  const uint32_t weight = in.U32(), weightLimit = in.U32();
  if (!in.Ok()) return;
  // Weights arrive in tenths and are cut to whole units: 8005 becomes 800.
  c.items.SetCartCounters(count, limit, static_cast<int32_t>(weight / 10), static_cast<int32_t>(weightLimit / 10));
  // The message carries no numbers, so the counters have to be set before it is sent.
  c.windows.SendWindowMsg(WindowId::MerchantItem, WindowMsg::UpdateCounts);
}

void OnCartOff(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.items.ClearCart();
  c.windows.DeleteWindow(WindowId::MerchantItem);
}

void OnCartAddFailed(PacketReader& in, Ctx& c) {
  const uint8_t reason = in.U8();
  // Only reasons 0 and 1 have a text, and others are ignored.
  if (!in.Ok() || reason > 1) return;
  RaisedLine(c, c.texts.Msg(reason == 0 ? 56 : 221), kRed);
}

void OnStorageClosed(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.windows.DeleteWindow(WindowId::ItemStore);
  c.items.ClearStorage();
}

void OnStorageCounters(PacketReader& in, Ctx& c) {
  const int16_t count = in.I16(), limit = in.I16();
  if (!in.Ok()) return;
  // The counters travel in the message itself, so the window has to exist first.
  c.windows.MakeWindow(WindowId::ItemStore);
  c.windows.SendWindowMsg(WindowId::ItemStore, WindowMsg::UpdateCounts, count, limit);
}

void OnGuildStorageState(PacketReader& in, Ctx& c) {
  // Both fields must be present in every state, although only state 1 uses the value.
  const uint16_t state = in.U16();
  const int16_t value = in.I16();
  if (!in.Ok()) return;
  switch (state) {
    case 0: return ChatLine(c.windows, c.texts.Msg(2496), kRed);
    case 1:
      // The value is stored even when it is 0, and only then does a message follow.
      c.items.SetGuildStorageOpen(value);
      if (value == 0) ChatLine(c.windows, c.texts.Msg(2501), kRed);
      return;
    case 2: return ChatLine(c.windows, c.texts.Msg(2497), kRed);
    case 3:
      c.items.SetGuildStorageBusy();
      return ChatLine(c.windows, c.texts.Msg(2498), kRed);
    default: return;
  }
}

void OnGuildStorageClosed(PacketReader& in, Ctx& c) {
  const uint16_t reason = in.U16();
  if (!in.Ok()) return;
  // Reason 2 adds a message box. The storage is closed and emptied for every reason.
  if (reason == 2) c.windows.MessageBox(c.texts.Msg(2549));
  if (c.windows.HasWindow(WindowId::ItemStore)) {
    // Sent while the window still exists, before it is deleted.
    c.windows.SendWindowMsg(WindowId::ItemStore, WindowMsg::Command, 196);
    c.windows.DeleteWindow(WindowId::ItemStore);
  }
  // Outside the window check, so the contents go even if the player had already closed the window.
  c.items.ClearStorage();
  c.items.ClearGuildStorage();
}

// 0x0AA7: u16 index at 2. The item of that index loses its lock mark in the
// inventory, the cart and the storage, each list's windows shown anew; a trade
// offer may be made again.
void OnItemUnlock(PacketReader& in, Ctx& c) {
  const int32_t index = in.U16();
  if (!in.Ok()) return;
  c.items.UnlockItem(ItemContainer::Inventory, index);
  c.exchange.ClearAddPending();
  c.items.RefreshInfoWindows();
  c.items.UnlockItem(ItemContainer::Cart, index);
  c.items.RefreshCartWindow();
  c.items.UnlockItem(ItemContainer::Storage, index);
  c.items.RefreshStorageWindow();
}

}  // namespace

// Makes the one context that all item handlers share and ties each packet id to its handler. The
// context lives in the kit's store, because the handlers use it long after this call.
void RegisterItems(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ItemsContext{p.Get<ItemsPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(),
                                        p.Get<GamePort>(), p.Get<SessionPort>(), p.Get<ExchangePort>()});
  auto group = kit.router.Group("items", c);
  // A list packet is registered by its table row alone, so a new row needs no further line here.
  for (const ListLayout& l : kLists) group.On<&OnItemList>(l.id);
  group.On<&OnItemListStart>(0x0B08)
      .On<&OnItemListPiece>(0x0B09, 0x0B0A, 0x0B39)
      .On<&OnItemListEnd>(0x0B0B)
      .On<&OnItemAdd>(0x00A0, 0x029A, 0x02D4, 0x0990, 0x0A0C, 0x0A37, 0x0B41)
      .On<&OnUseItemResultOld>(0x00A8)
      .On<&OnUseItemResult>(0x01C8)
      .On<&OnEquipResult>(0x00AA, 0x08D0, 0x0999)
      .On<&OnUnequipResult>(0x00AC, 0x08D1, 0x099A)
      .On<&OnItemRemoved>(0x00AF)
      .On<&OnItemRemovedByServer>(0x07FA)
      .On<&OnAmmoEquipped>(0x013C)
      .On<&OnItemExpiryNotice>(0x02D3)
      .On<&OnRentalTimeLeft>(0x0298)
      .On<&OnRentalExpired>(0x0299)
      .On<&OnEquipmentDamaged>(0x02BB)
      .On<&OnConfigValue>(0x02D9)
      .On<&OnEquipWindowPublic>(0x02DA)
      .On<&OnItemChoiceList>(0x0177, 0x017B, 0x01A6)
      .On<&OnItemPickList>(0x01AD, 0x025A)
      .On<&OnCartChoiceList>(0x097F)
      .On<&OnIdentifyResult>(0x0179)
      .On<&OnCardInsertResult>(0x017D)
      .On<&OnItemMark>(0x0908)
      .On<&OnCartItemAddedOld>(0x0124)
      .On<&OnContainerItemAdded>(0x01C4, 0x01C5, 0x0A0A, 0x0A0B, 0x0B44, 0x0B45)
      .On<&OnCartItemRemoved>(0x0125, 0x00F6)
      .On<&OnCartCounters>(0x0121)
      .On<&OnCartOff>(0x012B)
      .On<&OnCartAddFailed>(0x012C)
      .On<&OnStorageClosed>(0x00F8)
      .On<&OnStorageCounters>(0x00F2)
      .On<&OnGuildStorageState>(0x09BB)
      .On<&OnGuildStorageClosed>(0x09BF)
      .On<&OnItemUnlock>(0x0AA7);
}
