/*
 * Fills item records from shop data, answers questions about an item's kind, and turns a record
 * into a chain of tagged blocks and back. The item id is kept as text and parsed whenever it is
 * needed, and names, slots and resources are then looked up in the ItemTables passed in. The four
 * card fields have several uses: for pet, maker-named and non-gear items they can hold other data,
 * which is why HasCards treats those apart. WriteBlocks and ReadBlocks have to agree on tags and
 * lengths.
 */
#include "script/ItemInstance.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "script/ItemTables.h"

namespace {

// A typed block: the 16-bit tag, the 32-bit length, the bytes.
void AppendBlock(std::vector<uint8_t>& out, uint16_t tag, const void* data, uint32_t length) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(length);
  w.Bytes(data, length);
}

void AppendI32(std::vector<uint8_t>& out, uint16_t tag, int32_t value) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(4);
  w.I32(value);
}

}  // namespace

std::vector<uint8_t>& MakeTypedBlock(std::vector<uint8_t>& block, uint16_t tag, const void* data, uint32_t length) {
  block.clear();
  // The 6 is the header, 2 bytes of tag and 4 of length. The block is emptied first, so data must
  // not point into it.
  block.reserve(size_t(length) + 6);
  AppendBlock(block, tag, data, length);
  return block;
}

// The tail member is not reset here, in line with Assign, which keeps it as well.
void ITEM_INSTANCE::Clear() {
  type = index = location = wearState = count = price = secondPrice = 0;
  std::memset(cards, 0, sizeof cards);
  itemIdText.clear();
  name.clear();
  identified = damaged = 0;
  refine = 0;
  equipAttr = 0;
  expireInHours = 0;
  expireTime = 0;
  weight = 0;
  lookId = 0;
  tabFlag = newFlag = sourceFlag = hasIndex = 0;
  std::memset(extra, 0, sizeof extra);
  grade = 0;
  optionCount = 0;
  for (ITEM_OPTION& option : options) option = ITEM_OPTION();
}

ITEM_INSTANCE& ITEM_INSTANCE::Assign(const ITEM_INSTANCE& other) {
  if (this == &other) return *this;
  // The plain copy would overwrite the tail, so it is set aside and put back.
  ITEM_INSTANCE_TAIL keep = tail;
  *this = other;
  tail = keep;
  return *this;
}

// Fields not set here, count and cards among them, keep their earlier values.
ITEM_INSTANCE& ITEM_INSTANCE::AssignFromSimpleItem(const SIMPLE_ITEM_ENTRY& entry) {
  index = entry.index;
  price = entry.price;
  secondPrice = entry.secondPrice;
  type = entry.type;
  identified = entry.identified;
  // The text may fill its field without a NUL, so the search for its end stops at the field's
  // size.
  itemIdText.assign(entry.itemIdText, strnlen(entry.itemIdText, sizeof entry.itemIdText));
  lookId = entry.lookId;
  location = entry.location;
  hasIndex = entry.index != -1 ? 1 : 0;
  return *this;
}

ITEM_INSTANCE& ITEM_INSTANCE::AssignFromShopItem(const SHOP_ITEM_ENTRY& entry) {
  type = entry.type;
  index = entry.index;
  count = entry.count;
  price = entry.price;
  secondPrice = entry.secondPrice;
  std::memcpy(cards, entry.cards, sizeof cards);
  itemIdText = entry.itemIdText;
  identified = entry.identified;
  refine = entry.refine;
  // A count outside 0 to 5 is taken as 0, not cut to 5: a 6 copies no options. The limit keeps the
  // loop inside the array.
  optionCount = entry.optionCount >= 0 && entry.optionCount <= 5 ? entry.optionCount : 0;
  for (int i = 0; i < optionCount; ++i) options[i] = entry.options[i];
  grade = entry.grade;
  hasIndex = entry.hasIndex;
  location = entry.location;
  lookId = entry.lookId;
  return *this;
}

// Leading digits are parsed, and an empty or non-numeric text gives 0.
int32_t ITEM_INSTANCE::GetItemId() const {
  return static_cast<int32_t>(std::strtol(itemIdText.c_str(), nullptr, 10));
}

void ITEM_INSTANCE::SetItemId(int32_t id) { itemIdText = std::to_string(id); }

// True means that the stored name is empty, not that it was set.
bool ITEM_INSTANCE::SetName(std::string_view text) {
  name.assign(text);
  return name.empty();
}

void ITEM_INSTANCE::SetCard(int32_t value, int slot) {
  if (slot >= 0 && slot <= 3) cards[slot] = value;
}

// The low half of packed is the index and the high half the value: 0x00320011 gives index 17 and
// value 50. A slot outside 0 to 4 is ignored, and optionCount stays as it is.
void ITEM_INSTANCE::SetOption(uint32_t packed, uint8_t parameter, int slot) {
  if (slot < 0 || slot > 4) return;
  options[slot].index = static_cast<uint16_t>(packed & 0xFFFF);
  options[slot].value = static_cast<uint16_t>(packed >> 16);
  options[slot].parameter = parameter;
}

bool ITEM_INSTANCE::IsGearType() const {
  switch (type) {
    case 4: case 5: case 8: case 9: case 11: case 12: case 13: case 14: case 15: case 21:
      return true;
    default:
      return false;
  }
}

bool ITEM_INSTANCE::IsPetItem() const {
  int32_t id = GetItemId();
  return (id >= 9001 && id <= 9499) || (id >= 10000 && id <= 10999);
}

bool ITEM_INSTANCE::HasCards(const ItemTables& tables) const {
  // Only the first field is tested for these items. The others can hold element, maker or pet
  // data, and half of a maker's character id could equal a card's id.
  if (IsPetItem() || IsMakerNamed() || !IsGearType()) return tables.IsCard(cards[0]);
  for (int32_t card : cards)
    if (tables.IsCard(card)) return true;
  return false;
}

bool ITEM_INSTANCE::IsForgeMaterialId() const {
  int32_t id = GetItemId();
  return (id >= 994 && id <= 997) || id == 1000;
}

bool ITEM_INSTANCE::IsForgeElementId() const {
  int32_t id = GetItemId();
  return id >= 994 && id <= 997;
}

int32_t ITEM_INSTANCE::GetSlotCount(const ItemTables& tables) const { return tables.Desc(GetItemId()).cardSlots; }

const char* ITEM_INSTANCE::GetResourceName(const ItemTables& tables) const {
  const ITEM_DESC& desc = tables.Desc(GetItemId());
  // Only the value 1 counts as identified; the description lines follow the same rule.
  return identified == 1 ? desc.identifiedResource : desc.unidentifiedResource;
}

const std::vector<const char*>& ITEM_INSTANCE::GetDescriptionLines(const ItemTables& tables) const {
  const ITEM_DESC& desc = tables.Desc(GetItemId());
  return identified == 1 ? desc.identifiedLines : desc.unidentifiedLines;
}

size_t ITEM_INSTANCE::CopyDescName(const ItemTables& tables, std::string& out) const {
  const char* text = tables.Desc(GetItemId()).identifiedName;
  // A missing name becomes a single space, so the length isn't 0 and the display name still gets a
  // piece.
  out = text ? text : " ";
  return out.size();
}

size_t ITEM_INSTANCE::CopyUnidentifiedName(const ItemTables& tables, std::string& out) const {
  const char* text = tables.Desc(GetItemId()).unidentifiedName;
  out = text ? text : " ";
  return out.size();
}

// Tags 281 and 282 are empty blocks that mark start and end. The blocks in between total 160 bytes
// plus the name, so an unnamed item takes 172. Grade, options and expireInHours are not written,
// and ReadBlocks leaves them untouched.
std::vector<uint8_t> ITEM_INSTANCE::WriteBlocks() const {
  std::vector<uint8_t> out;
  AppendBlock(out, 281, nullptr, 0);
  AppendI32(out, 283, type);
  AppendI32(out, 285, index);
  AppendI32(out, 284, location);
  AppendI32(out, 286, wearState);
  AppendI32(out, 287, count);
  AppendI32(out, 288, price);
  AppendI32(out, 289, secondPrice);
  uint8_t cardBytes[16];
  platform::ByteWriter cardWriter(cardBytes, sizeof cardBytes);
  for (int32_t card : cards) cardWriter.I32(card);
  AppendBlock(out, 290, cardBytes, 16);
  // The id travels as a number, so a text such as "0501" comes back as "501".
  AppendI32(out, 291, GetItemId());
  AppendBlock(out, 292, name.data(), static_cast<uint32_t>(name.size()));
  AppendBlock(out, 293, &identified, 1);
  AppendBlock(out, 294, &damaged, 1);
  AppendI32(out, 295, refine);
  uint8_t attr[2];
  platform::ByteWriter(attr, sizeof attr).U16(equipAttr);
  AppendBlock(out, 296, attr, 2);
  AppendI32(out, 297, expireTime);
  AppendI32(out, 298, lookId);
  AppendBlock(out, 282, nullptr, 0);
  return out;
}

// Returns -1 when the start tag is missing, the position after the end tag when it is found, and
// otherwise the offset of the first block not read. Fields whose blocks are absent keep their
// values, so a fresh result needs a cleared record.
int32_t ITEM_INSTANCE::ReadBlocks(const uint8_t* data, size_t size) {
  platform::ByteReader in(data, size);
  if (in.Size() < 6 || in.U16() != 281) return -1;
  in.Skip(4);
  size_t offset = in.Position();
  // A header cut off by the end of the range ends the walk.
  while (in.Has(6)) {
    offset = in.Position();
    const uint16_t tag = in.U16();
    const uint32_t length = in.U32();
    if (tag == 282) return static_cast<int32_t>(in.Position());
    // A block that runs past the range is not read.
    platform::ByteReader field(in.Bytes(length));
    // On a cut-off block offset still points at its header, and that is the value returned.
    if (!in.Ok()) break;
    auto i32 = [&](int32_t& value) {
      // A block of another length leaves the field unchanged. The walk stays in step, because the
      // main reader has already moved past the block's bytes.
      if (length == 4) value = field.I32();
    };
    switch (tag) {
      case 283: i32(type); break;
      case 285: i32(index); break;
      case 284: i32(location); break;
      case 286: i32(wearState); break;
      case 287: i32(count); break;
      case 288: i32(price); break;
      case 289: i32(secondPrice); break;
      case 290:
        if (length == 16)
          for (int32_t& card : cards) card = field.I32();
        break;
      case 291:
        if (length == 4) SetItemId(field.I32());
        break;
      case 292:
        // The name is read through a 260-byte buffer.
        name.assign(field.FixedText(length).substr(0, 259));
        break;
      case 293: if (length == 1) identified = field.U8(); break;
      case 294: if (length == 1) damaged = field.U8(); break;
      case 295: i32(refine); break;
      case 296: if (length == 2) equipAttr = field.U16(); break;
      case 297: i32(expireTime); break;
      case 298: i32(lookId); break;
      // An unknown tag is skipped by its length.
      default: break;
    }
    offset = in.Position();
  }
  return static_cast<int32_t>(offset);
}
