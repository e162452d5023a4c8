/*
 * Decodes the map server's item entries and item-add bodies from raw bytes into item records. The
 * versions are ordered in their enums, so a comparison such as "at least V3" selects the fields
 * that a version added, and the same enum values index the size tables. A new version therefore
 * needs its enum value, its table entry and its read order changed together. The public readers
 * first cut the input to the exact size, then read in sequence and report the reader's state at
 * the end.
 */
#include "mode/handlers/items/ItemRecords.h"

namespace {

// Indexed by ItemRecord, so the order must match the enum. EquipV1, for example, is
// 2+4+1+1+2+2+1+1 bytes plus 16 for the cards, 30 in all.
constexpr size_t kRecordSizes[] = {12, 28, 32, 32, 34, 30, 34, 38, 37, 41, 67, 68};
// Indexed by ItemAddRecord. V5 is V4's 41 bytes plus 25 for the options, which gives 66.
constexpr size_t kAddLengths[] = {33, 37, 39, 41, 66, 69, 70};

void ReadCards(platform::ByteReader& in, ITEM_INSTANCE& item) {
  for (int32_t& card : item.cards) card = in.I32();
}

// Flags byte of the stackable entries: identified, mark.
void NormalFlags(uint8_t flags, ITEM_INSTANCE& item) {
  // A flags value of 3 gives an identified and marked item, 1 an identified one without the mark.
  item.identified = flags & 1;
  item.tabFlag = (flags >> 1) & 1;
}
// Flags byte of the equipment entries: identified, state, mark.
void EquipFlags(uint8_t flags, ITEM_INSTANCE& item) {
  // The mark is bit 2 here, not bit 1 as in the stackable entries: 5 means identified, not
  // damaged, marked.
  item.identified = flags & 1;
  item.damaged = (flags >> 1) & 1;
  item.tabFlag = (flags >> 2) & 1;
}

void ReadNormal(ItemRecord record, platform::ByteReader& in, ITEM_INSTANCE& item) {
  item.index = in.I16();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.type = in.U8();
  // Up to V3 the identified state has a byte of its own ahead of the count. Later versions pack it
  // into the flags byte at the end.
  if (record <= ItemRecord::NormalV3) {
    item.identified = in.U8();
    item.count = in.I16();
    item.wearState = in.U16();
    if (record >= ItemRecord::NormalV2) ReadCards(in, item);
    if (record == ItemRecord::NormalV3) item.expireTime = in.I32();
  } else {
    item.count = in.I16();
    item.wearState = record == ItemRecord::NormalV5 ? in.I32() : in.U16();
    ReadCards(in, item);
    item.expireTime = in.I32();
    NormalFlags(in.U8(), item);
  }
  // A stackable entry carries none of these values.
  item.location = 0, item.damaged = 0, item.refine = 0;
}

void ReadEquip(ItemRecord record, platform::ByteReader& in, ITEM_INSTANCE& item) {
  item.index = in.I16();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.type = in.U8();
  if (record <= ItemRecord::EquipV3) {
    item.identified = in.U8();
    item.location = in.U16();
    item.wearState = in.U16();
    item.damaged = in.U8();
    item.refine = in.U8();
    ReadCards(in, item);
    if (record >= ItemRecord::EquipV2) item.expireTime = in.I32();
    if (record == ItemRecord::EquipV3) item.equipAttr = in.U16(), item.lookId = in.U16();
  } else if (record == ItemRecord::EquipV7) {
    item.location = in.I32();
    item.wearState = in.I32();
    ReadCards(in, item);
    item.expireTime = in.I32();
    item.equipAttr = in.U16();
    item.lookId = in.U16();
    // The byte must still be consumed, or the options would be read one byte early.
    in.U8();  // the server's option count: not used
    ReadRandomOptions(in, item);
    item.refine = in.U8();
    item.grade = in.U8();
    EquipFlags(in.U8(), item);
  } else {
    // V4, V5 and V6 share this branch. Only V4 has the 16-bit location and wear state.
    const bool wide = record >= ItemRecord::EquipV5;
    item.location = wide ? in.I32() : in.U16();
    item.wearState = wide ? in.I32() : in.U16();
    item.refine = in.U8();
    ReadCards(in, item);
    item.expireTime = in.I32();
    item.equipAttr = in.U16();
    item.lookId = in.U16();
    if (record == ItemRecord::EquipV6) {
      in.U8();  // the server's option count: not used
      ReadRandomOptions(in, item);
    }
    EquipFlags(in.U8(), item);
  }
  // Equipment entries have no count field, since each one is a single piece.
  item.count = 1;
}

}  // namespace

size_t ItemRecordSize(ItemRecord record) { return kRecordSizes[static_cast<size_t>(record)]; }
// Relies on every equipment version standing behind the stackable ones in the enum.
bool IsEquipRecord(ItemRecord record) { return record >= ItemRecord::EquipV1; }
size_t ItemAddLength(ItemAddRecord record) { return kAddLengths[static_cast<size_t>(record)]; }

void ReadRandomOptions(platform::ByteReader& in, ITEM_INSTANCE& item) {
  item.optionCount = 0;
  // Old options are wiped first, because fewer than five may follow.
  for (ITEM_OPTION& option : item.options) option = ITEM_OPTION{};
  for (int n = 0; n < 5; ++n) {
    ITEM_OPTION option;
    option.index = in.U16();
    option.value = in.U16();
    option.parameter = in.U8();
    // Option indexes 0, 5, 0, 7, 0 end up as entries 5 and 7 with a count of 2. All 25 bytes are
    // consumed either way, so the next field stays aligned.
    if (option.index != 0) item.options[item.optionCount++] = option;
  }
}

bool ReadItemRecord(ItemRecord record, std::span<const uint8_t> entry, ITEM_INSTANCE& item) {
  item.Clear();
  if (entry.size() < ItemRecordSize(record)) return false;
  platform::ByteReader in(entry.first(ItemRecordSize(record)));
  if (IsEquipRecord(record))
    ReadEquip(record, in, item);
  else
    ReadNormal(record, in, item);
  if (!in.Ok()) item.Clear();
  return in.Ok();
}

bool ReadItemAdd(ItemAddRecord record, std::span<const uint8_t> packet, ItemAddResult& out) {
  out = ItemAddResult{};
  ITEM_INSTANCE& item = out.item;
  if (packet.size() < ItemAddLength(record)) return false;
  platform::ByteReader in(packet.first(ItemAddLength(record)));
  in.Skip(2);
  item.index = in.U16();
  out.amount = in.U16();
  // Holds for every result, so for result 3 the count is the stack's new total.
  item.count = out.amount;
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.identified = in.U8();
  item.damaged = in.U8();
  using R = ItemAddRecord;
  // V7 moves refine to the end and adds the grade behind it, which is why its cards start one byte
  // earlier.
  if (record == R::V7) {
    ReadCards(in, item);  // at 12
    item.location = in.I32();
    item.type = in.U8();
    out.result = in.U8();
    item.expireTime = in.I32();
    item.equipAttr = in.U16();
    ReadRandomOptions(in, item);  // at 40
    item.tabFlag = in.U8();
    item.lookId = in.U16();
    item.refine = in.U8();
    item.grade = in.U8();
  } else {
    item.refine = in.U8();
    ReadCards(in, item);  // at 13
    // The location grows from 16 to 32 bits with V4, and the fields after it move by two bytes.
    if (record <= R::V3) {
      item.location = in.U16();
      item.type = in.U8();
      out.result = in.U8();
    } else {
      item.location = in.I32();
      item.type = in.U8();
      out.result = in.U8();
    }
    if (record >= R::V2) item.expireTime = in.I32();
    if (record >= R::V3) item.equipAttr = in.U16();
    if (record >= R::V5) ReadRandomOptions(in, item);
    if (record >= R::V6) item.tabFlag = in.U8(), item.lookId = in.U16();
  }
  item.wearState = 0;
  if (record >= R::V3) item.newFlag = 1;
  return in.Ok();
}
