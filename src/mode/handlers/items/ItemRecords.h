#pragma once
// The item records of the map server's item lists, every version of them:
// stackable ("normal") entries, equipment entries and the item-add bodies,
// each read field by field into one ITEM_INSTANCE through a bounded reader.
// The lists of every container (inventory, cart, storage, viewed equipment)
// walk their entries with ForEachItemRecord: the count is what fits in the
// framed packet, whatever the server's own counts say.
#include <cstddef>
#include <cstdint>
#include <span>

#include "network/PacketReader.h"
#include "platform/ByteReader.h"
#include "script/ItemInstance.h"

enum class ItemRecord : uint8_t {
  NormalV1,  // 12 bytes
  NormalV2,  // 28: + four cards
  NormalV3,  // 32: + expiry
  NormalV4,  // 32: packed count and wear state, a flags byte
  NormalV5,  // 34: 32-bit wear state
  EquipV1,   // 30
  EquipV2,   // 34: + expiry
  EquipV3,   // 38: + bind state and sprite
  EquipV4,   // 37: a flags byte
  EquipV5,   // 41: 32-bit location and wear state
  EquipV6,   // 67: random options
  EquipV7,   // 68: grade level
};

// The item-add result bodies, by packet: 0x00A0, 0x029A, 0x02D4, 0x0990,
// 0x0A0C, 0x0A37, 0x0B41.
enum class ItemAddRecord : uint8_t { V1, V2, V3, V4, V5, V6, V7 };

size_t ItemRecordSize(ItemRecord record);
bool IsEquipRecord(ItemRecord record);
size_t ItemAddLength(ItemAddRecord record);

// One entry of exactly ItemRecordSize(record) bytes; a shorter span gives the
// cleared record and false.
bool ReadItemRecord(ItemRecord record, std::span<const uint8_t> entry, ITEM_INSTANCE& item);

// A random-option block (five entries of 5 bytes): the entries whose option
// index is not 0 are kept in block order, so that an empty entry in front
// displaces nothing.
void ReadRandomOptions(platform::ByteReader& in, ITEM_INSTANCE& item);

// An item-add body read from the whole packet (the id at 0).
struct ItemAddResult {
  ITEM_INSTANCE item;
  int32_t amount = 0;  // the amount added, or the stack's new total for result 3
  int32_t result = 0;
};
bool ReadItemAdd(ItemAddRecord record, std::span<const uint8_t> packet, ItemAddResult& out);

// The entries of a list packet from its header length on: as many whole
// entries as the framed packet holds (a short packet, or one shorter than its
// header, gives none; a trailing remainder is ignored). Returns the count.
template <class F>
int ForEachItemRecord(PacketReader& in, size_t header, ItemRecord record, F&& each) {
  const size_t size = ItemRecordSize(record);
  if (!in.Ok() || in.Size() < header || !in.Seek(header)) return 0;
  int n = 0;
  while (in.Has(size)) {
    ITEM_INSTANCE item;
    ReadItemRecord(record, in.Bytes(size), item);
    each(item);
    ++n;
  }
  return n;
}
