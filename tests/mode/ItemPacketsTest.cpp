// The item records of every version against fixtures built from their field
// tables, the item-add bodies, the items group's lists and answers through
// the journal, and every items id fed short, header-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
// The packet length table is used twice below: it confirms that the fixture sizes match the
// item-add packets, and it tells the sweep over all items ids whether an id has a fixed or a
// variable length.
const PacketLengthTable kItemLengths = PacketLengthTable::BuiltIn();

// A little-endian field writer over a zeroed buffer.
struct Fixture {
  Bytes b;
  // The size is fixed here and the buffer starts at zero, so a field that a case does not write
  // reads as 0. Nothing grows the buffer later.
  explicit Fixture(size_t size) : b(size, 0) {}
  Fixture& Put(size_t at, int64_t value, int width) {
    // Low byte first: -2 with width 2 becomes FE FF. Bytes past the eighth are written as 0,
    // because shifting a 64-bit value by 64 or more is undefined. The use of at() turns a wrong
    // offset into an exception instead of a write outside the buffer.
    for (int i = 0; i < width; ++i) b.at(at + i) = static_cast<uint8_t>(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Fixture& Cards(size_t at, int32_t a, int32_t b2, int32_t c, int32_t d) {
    // Four 32-bit ids back to back, 16 bytes in total, so the field after cards at offset 12
    // begins at 28.
    return Put(at, a, 4).Put(at + 4, b2, 4).Put(at + 8, c, 4).Put(at + 12, d, 4);
  }
  // Five option entries: (index, value, parameter).
  Fixture& Options(size_t at, std::initializer_list<std::array<int, 3>> entries) {
    size_t p = at;
    // An entry takes 5 bytes: {5, 10, 2} at offset 41 is written as 05 00 0A 00 02 and the next
    // entry starts at 46. Five entries fill 25 bytes.
    for (const auto& e : entries) Put(p, e[0], 2).Put(p + 2, e[1], 2).Put(p + 4, e[2], 1), p += 5;
    return *this;
  }
};

// Fields not named here keep the defaults of ITEM_INSTANCE, so identified, location, cards and the
// rest must be set by the case that expects them. The id goes through SetItemId, which keeps the
// expected record independent of how the id text is formed.
ITEM_INSTANCE Expect(int32_t index, int32_t id, int32_t count, int32_t type) {
  ITEM_INSTANCE item;
  item.index = index, item.count = count, item.type = type;
  item.SetItemId(id);
  return item;
}
void SetCards(ITEM_INSTANCE& item, int32_t a, int32_t b, int32_t c, int32_t d) {
  item.cards[0] = a, item.cards[1] = b, item.cards[2] = c, item.cards[3] = d;
}

// One record version with its exact bytes and the item they must give. The length of bytes is
// itself checked against ItemRecordSize.
struct RecordCase {
  ItemRecord record;
  Bytes bytes;
  ITEM_INSTANCE expected;
};

// Within a block one expected item is carried from version to version and gains the fields the
// next version adds. push_back copies it, so a later change does not reach a case already stored,
// but the order of the assignments and pushes matters.
std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  {  // NORMALITEM_V1: negative index and count are sign-extended
    // The index FE FF must come back as -2 and the count FD FF as -3, while the equally wide wear
    // state 0x8000 must stay 32768. Reading all three with the same signedness would fail here.
    ITEM_INSTANCE e = Expect(-2, 501, -3, 2);
    e.identified = 1, e.wearState = 0x8000;
    cases.push_back({ItemRecord::NormalV1,
                     Fixture(12).Put(0, -2, 2).Put(2, 501, 4).Put(6, 2, 1).Put(7, 1, 1).Put(8, -3, 2).Put(10, 0x8000, 2).b,
                     e});
    // The second version is the first with 16 bytes of cards appended at offset 12, hence 12 + 16
    // = 28 bytes.
    SetCards(e, 4001, 4002, 0, 0);
    cases.push_back({ItemRecord::NormalV2,
                     Fixture(28).Put(0, -2, 2).Put(2, 501, 4).Put(6, 2, 1).Put(7, 1, 1).Put(8, -3, 2)
                         .Put(10, 0x8000, 2).Cards(12, 4001, 4002, 0, 0).b,
                     e});
    // Four more bytes at offset 28 hold the expire time, which makes 32.
    e.expireTime = 3600;
    cases.push_back({ItemRecord::NormalV3,
                     Fixture(32).Put(0, -2, 2).Put(2, 501, 4).Put(6, 2, 1).Put(7, 1, 1).Put(8, -3, 2)
                         .Put(10, 0x8000, 2).Cards(12, 4001, 4002, 0, 0).Put(28, 3600, 4).b,
                     e});
  }
  {  // NORMALITEM_V4: flags 0x02 is the mark alone
    // There is no identified byte in this layout, so the count moves up to offset 7 and the last
    // byte carries flags. Only the fourth card is set, which shows that empty slots before it are
    // not closed up.
    ITEM_INSTANCE e = Expect(5, 607, 30, 0);
    e.tabFlag = 1, e.expireTime = 100;
    SetCards(e, 0, 0, 0, 4003);
    cases.push_back({ItemRecord::NormalV4,
                     Fixture(32).Put(0, 5, 2).Put(2, 607, 4).Put(7, 30, 2).Cards(11, 0, 0, 0, 4003).Put(27, 100, 4)
                         .Put(31, 0x02, 1).b,
                     e});
    // 0x10000 does not fit in 16 bits, so it proves that the wear state is read with four bytes
    // here. That pushes the cards from 11 to 13 and the flags from 31 to 33. Flags 0x03 set both
    // identified and the mark.
    e.wearState = 0x10000, e.identified = 1;
    cases.push_back({ItemRecord::NormalV5,
                     Fixture(34).Put(0, 5, 2).Put(2, 607, 4).Put(7, 30, 2).Put(9, 0x10000, 4)
                         .Cards(13, 0, 0, 0, 4003).Put(29, 100, 4).Put(33, 0x03, 1).b,
                     e});
  }
  {  // EQUIPITEM_V1 to V3: count 1 whatever
    // These layouts have no count field, so the expected count of 1 has to come from the reader.
    ITEM_INSTANCE e = Expect(9, 1201, 1, 4);
    e.identified = 1, e.location = 2, e.wearState = 2, e.damaged = 1, e.refine = 7;
    SetCards(e, 4101, 0, 0, 0);
    // Builds the longest of the three layouts, 38 bytes. The shorter ones are prefixes of it and
    // are made by cutting the tail off.
    auto v1 = [] {
      return Fixture(38).Put(0, 9, 2).Put(2, 1201, 4).Put(6, 4, 1).Put(7, 1, 1).Put(8, 2, 2).Put(10, 2, 2)
          .Put(12, 1, 1).Put(13, 7, 1).Cards(14, 4101, 0, 0, 0);
    };
    Bytes b1 = v1().b;
    // The cards end at 14 + 16 = 30, which is the whole of the first version. The second keeps
    // four more bytes for the expire time.
    b1.resize(30);
    cases.push_back({ItemRecord::EquipV1, b1, e});
    e.expireTime = 77;
    Bytes b2 = v1().Put(30, 77, 4).b;
    b2.resize(34);
    cases.push_back({ItemRecord::EquipV2, b2, e});
    e.equipAttr = 1, e.lookId = 13;
    cases.push_back({ItemRecord::EquipV3, v1().Put(30, 77, 4).Put(34, 1, 2).Put(36, 13, 2).b, e});
  }
  {  // EQUIPITEM_V4: flags 0x06 is state and mark, not identified
    // The flag bits differ from those of the stackable records: 0x02 is the mark there but the
    // damaged state here, where the mark is 0x04. So 0x06 sets damaged and tabFlag and leaves
    // identified at 0.
    ITEM_INSTANCE e = Expect(11, 2301, 1, 5);
    e.location = 0x100, e.wearState = 0x100, e.refine = 4, e.expireTime = 5, e.equipAttr = 2, e.lookId = 21;
    e.damaged = 1, e.tabFlag = 1;
    SetCards(e, 1, 2, 3, 4);
    cases.push_back({ItemRecord::EquipV4,
                     Fixture(37).Put(0, 11, 2).Put(2, 2301, 4).Put(6, 5, 1).Put(7, 0x100, 2).Put(9, 0x100, 2)
                         .Put(11, 4, 1).Cards(12, 1, 2, 3, 4).Put(28, 5, 4).Put(32, 2, 2).Put(34, 21, 2)
                         .Put(36, 0x06, 1).b,
                     e});
  }
  {  // EQUIPITEM_V5 to V7: 32-bit locations, options without the empty entries
    ITEM_INSTANCE e = Expect(12, 20001, 1, 5);
    // 0x200000 lies above 16 bits, so a reader that still took two bytes for the locations would
    // give 0 and misplace every later field.
    e.location = 0x200000, e.wearState = 0x200000, e.refine = 9, e.expireTime = 6, e.equipAttr = 1, e.lookId = 3;
    e.identified = 1;
    SetCards(e, 0, 5, 0, 0);
    auto v5 = [] {
      // The buffer has the 67 bytes of the sixth version. The fifth is cut to 41 bytes, with its
      // flags at offset 40, where the sixth has a byte before its options.
      return Fixture(67).Put(0, 12, 2).Put(2, 20001, 4).Put(6, 5, 1).Put(7, 0x200000, 4).Put(11, 0x200000, 4)
          .Put(15, 9, 1).Cards(16, 0, 5, 0, 0).Put(32, 6, 4).Put(36, 1, 2).Put(38, 3, 2);
    };
    Bytes b5 = v5().Put(40, 0x01, 1).b;
    b5.resize(41);
    cases.push_back({ItemRecord::EquipV5, b5, e});
    e.identified = 1, e.tabFlag = 1;
    // The byte before the options is 4 in this case and 1 in the next, yet both expect two
    // options. The count therefore comes from the entries with a nonzero index, here 5 and 7, and
    // not from that byte.
    e.optionCount = 2, e.options[0] = {5, 10, 2}, e.options[1] = {7, 3, 0};
    cases.push_back({ItemRecord::EquipV6,
                     v5().Put(40, 4, 1).Options(41, {{0, 9, 1}, {5, 10, 2}, {0, 0, 0}, {7, 3, 0}, {0, 0, 0}})
                         .Put(66, 0x05, 1).b,
                     e});
    // In the seventh version the refine level moves behind the options to offset 65, so the cards
    // begin at 15 instead of 16. Flags 0x02 give damaged alone, which is why the mark and
    // identified are reset in the carried item.
    e.grade = 2, e.damaged = 1, e.tabFlag = 0, e.identified = 0;
    cases.push_back({ItemRecord::EquipV7,
                     Fixture(68).Put(0, 12, 2).Put(2, 20001, 4).Put(6, 5, 1).Put(7, 0x200000, 4)
                         .Put(11, 0x200000, 4).Cards(15, 0, 5, 0, 0).Put(31, 6, 4).Put(35, 1, 2).Put(37, 3, 2)
                         .Put(39, 1, 1).Options(40, {{0, 9, 1}, {5, 10, 2}, {0, 0, 0}, {7, 3, 0}, {0, 0, 0}})
                         .Put(65, 9, 1).Put(66, 2, 1).Put(67, 0x02, 1).b,
                     e});
  }
  return cases;
}

}  // namespace

TEST(ItemRecordTable, EveryVersionReadsItsFieldTable) {
  for (const RecordCase& c : RecordCases()) {
    SCOPED_TRACE(static_cast<int>(c.record));
    // Checked first, so that a fixture of the wrong size is reported as such and not as a wrong
    // field.
    ASSERT_EQ(c.bytes.size(), ItemRecordSize(c.record));
    ITEM_INSTANCE item;
    ASSERT_TRUE(ReadItemRecord(c.record, c.bytes, item));
    // Items are compared through their journal text, which makes a mismatch readable. A field that
    // the text leaves out is not compared.
    EXPECT_EQ(ItemJournalText(item), ItemJournalText(c.expected));
    // A record one byte short is refused and leaves the cleared record.
    EXPECT_FALSE(ReadItemRecord(c.record, std::span(c.bytes).first(c.bytes.size() - 1), item));
    // The same item was filled by the successful read just before, and every case has a nonzero
    // index. Finding 0 and an empty id therefore shows that the refused read cleared the record
    // and did not merely leave it alone.
    EXPECT_EQ(item.index, 0);
    EXPECT_TRUE(item.itemIdText.empty());
  }
}

TEST(ItemRecordTable, RandomOptionsKeepTheNonEmptyEntriesInOrder) {
  // Entries 0, 1 and 3 have index 0 but nonzero values, so the test shows that the index alone
  // decides what is empty. Entries 2 and 4 must close up into options[0] and options[1].
  const Bytes block = Fixture(25).Options(0, {{0, 1, 1}, {0, 2, 2}, {8, 30, 1}, {0, 4, 4}, {9, 40, 0}}).b;
  platform::ByteReader in(block);
  ITEM_INSTANCE item;
  ReadRandomOptions(in, item);
  ASSERT_EQ(item.optionCount, 2);
  EXPECT_EQ(item.options[0].index, 8);
  EXPECT_EQ(item.options[0].value, 30);
  EXPECT_EQ(item.options[1].index, 9);
  EXPECT_EQ(item.options[2].index, 0);
  // All 25 bytes must be consumed although two entries are kept. Otherwise the fields after the
  // options, such as the flags, would be read from the wrong offset.
  EXPECT_EQ(in.Position(), 25u);
}

// The item-add bodies: the same item through each version's table.
TEST(ItemRecordTable, ItemAddBodiesOfEveryVersion) {
  // Offsets into the packet of one version; -1 marks a field that the version does not have. The
  // loop then neither writes it nor expects it.
  struct AddCase {
    ItemAddRecord version;
    uint16_t id;
    int refineAt, cardsAt, locationAt, locationWidth, typeAt, resultAt, expireAt, bindAt, optionsAt, markAt,
        spriteAt, gradeAt;
  };
  // From V4 on the location takes four bytes instead of two, which moves the type from 31 to 33.
  // V7 puts the refine level at 68, so the cards start at 12 and the fields from there to the
  // sprite lie one byte earlier than in V6.
  const AddCase cases[] = {
      {ItemAddRecord::V1, 0x00A0, 12, 13, 29, 2, 31, 32, -1, -1, -1, -1, -1, -1},
      {ItemAddRecord::V2, 0x029A, 12, 13, 29, 2, 31, 32, 33, -1, -1, -1, -1, -1},
      {ItemAddRecord::V3, 0x02D4, 12, 13, 29, 2, 31, 32, 33, 37, -1, -1, -1, -1},
      {ItemAddRecord::V4, 0x0990, 12, 13, 29, 4, 33, 34, 35, 39, -1, -1, -1, -1},
      {ItemAddRecord::V5, 0x0A0C, 12, 13, 29, 4, 33, 34, 35, 39, 41, -1, -1, -1},
      {ItemAddRecord::V6, 0x0A37, 12, 13, 29, 4, 33, 34, 35, 39, 41, 66, 67, -1},
      {ItemAddRecord::V7, 0x0B41, 68, 12, 28, 4, 32, 33, 34, 38, 40, 65, 66, 69},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.id);
    Fixture f(ItemAddLength(c.version));
    // Index, amount, id and the identified and damaged bytes sit at the same offsets in all seven
    // versions.
    f.Put(0, c.id, 2).Put(2, 14, 2).Put(4, 3, 2).Put(6, 1101, 4).Put(10, 1, 1).Put(11, 1, 1);
    f.Put(c.refineAt, 6, 1).Cards(c.cardsAt, 4001, 0, 0, 0).Put(c.locationAt, 2, c.locationWidth);
    f.Put(c.typeAt, 5, 1).Put(c.resultAt, 3, 1);
    ITEM_INSTANCE e = Expect(14, 1101, 3, 5);
    e.identified = 1, e.damaged = 1, e.refine = 6, e.location = 2;
    SetCards(e, 4001, 0, 0, 0);
    if (c.expireAt >= 0) f.Put(c.expireAt, 99, 4), e.expireTime = 99;
    // A nonzero bind value is expected in two places: equipAttr takes it and newFlag is set.
    if (c.bindAt >= 0) f.Put(c.bindAt, 1, 2), e.equipAttr = 1, e.newFlag = 1;
    if (c.optionsAt >= 0) {
      f.Options(c.optionsAt, {{0, 0, 0}, {3, 4, 5}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
      e.optionCount = 1, e.options[0] = {3, 4, 5};
    }
    if (c.markAt >= 0) f.Put(c.markAt, 1, 1), e.tabFlag = 1;
    if (c.spriteAt >= 0) f.Put(c.spriteAt, 17, 2), e.lookId = 17;
    if (c.gradeAt >= 0) f.Put(c.gradeAt, 3, 1), e.grade = 3;
    // Ties ItemAddLength, which sized the buffer, to the packet length table. If the two
    // disagreed, a packet of the table's length would not match what the reader expects.
    EXPECT_EQ(f.b.size(), static_cast<size_t>(kItemLengths.GetLength(c.id).value));
    ItemAddResult add;
    ASSERT_TRUE(ReadItemAdd(c.version, f.b, add));
    EXPECT_EQ(add.result, 3);
    EXPECT_EQ(add.amount, 3);
    EXPECT_EQ(ItemJournalText(add.item), ItemJournalText(e));
  }
}

namespace {

// A variable-length packet: the id, the total length, then the body.
Bytes ListPacket(uint16_t id, std::initializer_list<Bytes> parts, size_t header = 4) {
  Bytes p(header, 0);
  p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
  for (const Bytes& part : parts) p.insert(p.end(), part.begin(), part.end());
  // The total length goes in last because it covers the header and every part: two 12-byte entries
  // and 5 loose bytes give 4 + 24 + 5 = 33.
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}
Bytes Named(uint16_t id, std::string_view name, std::initializer_list<Bytes> parts) {
  // The header is 4 bytes plus a 24-byte name. A shorter name is followed by zeros, a longer one
  // is cut to 24 and then has no terminator.
  Bytes p = ListPacket(id, parts, 28);
  std::copy(name.begin(), name.begin() + std::min<size_t>(name.size(), 24), p.begin() + 4);
  return p;
}
Bytes Container(uint16_t id, uint8_t kind, std::initializer_list<Bytes> parts) {
  // One byte for the kind follows the length, so the entries or the name start at offset 5.
  Bytes p = ListPacket(id, parts, 5);
  p[4] = kind;
  return p;
}
Bytes Normal1(int16_t index, uint32_t id, int16_t count) {
  // The byte at 7 marks the item as identified, hence "ident=1" in the expected lines. The type
  // stays 0.
  return Fixture(12).Put(0, index, 2).Put(2, id, 4).Put(7, 1, 1).Put(8, count, 2).b;
}
Bytes Equip1(int16_t index, uint32_t id, uint16_t wear, uint8_t state = 0) {
  // The state goes to offset 12, the byte the record table reads as damaged; the pet egg test uses
  // it as the egg's flag. The location is fixed at 2, whatever the wear value is.
  return Fixture(30).Put(0, index, 2).Put(2, id, 4).Put(6, 4, 1).Put(8, 2, 2).Put(10, wear, 2).Put(12, state, 1).b;
}
Bytes Equip3(int16_t index, uint32_t id, uint32_t wear) {
  // Location and wear state are two bytes wide here, so a value above 0xFFFF would lose its upper
  // part. Such values need the 68-byte form below.
  return Fixture(38).Put(0, index, 2).Put(2, id, 4).Put(6, 4, 1).Put(8, wear, 2).Put(10, wear, 2).b;
}
Bytes Equip7(int16_t index, uint32_t id, uint32_t wear) {
  return Fixture(68).Put(0, index, 2).Put(2, id, 4).Put(6, 5, 1).Put(7, wear, 4).Put(11, wear, 4).b;
}

// Runs packets through the journal with an inventory the test controls. The handlers' writes
// appear as lines and do not change held, so a second packet in the same test meets the same stack
// as the first.
class ItemHandlersTest : public journaltest::JournalTest {
 protected:
  // The inventory the journal answers with (index -> record).
  void Hold(int32_t index, int32_t id, int32_t count) {
    held[index] = Expect(index, id, count, 0);
    // The answer looks into held at the time of the question, so entries changed after this call
    // are seen as well. An index that is not held gives a default record, which has no index.
    journal.Answer("inventory item", [this](int32_t i) {
      auto it = held.find(i);
      return it == held.end() ? ITEM_INSTANCE() : it->second;
    });
  }
  std::map<int32_t, ITEM_INSTANCE> held;
};

}  // namespace

TEST_F(ItemHandlersTest, StackableListReplacesTheNormalHalfAndRefreshesOnce) {
  EXPECT_EQ(Run(ListPacket(0x00A3, {})),
            (Lines{"inventory remove normal", "info windows refreshed"}));
  // Two entries and a remainder of 5 bytes: the remainder is ignored.
  const Lines lines = Run(ListPacket(0x00A3, {Normal1(2, 501, 5), Normal1(-3, 502, -1), Bytes(5, 0xEE)}));
  // The whole list of lines is compared, which fixes the order: the old half goes first, then the
  // entries, then a single refresh. Of 29 body bytes, 29 / 12 gives two entries.
  EXPECT_EQ(lines, (Lines{"inventory remove normal", "inventory set #2 501 x5 ident=1 off",
                          "inventory set #-3 502 x-1 ident=1 off", "info windows refreshed"}));
}

TEST_F(ItemHandlersTest, EquipmentListsSortWornUnwornAndSpecialItems) {
  // An empty list still clears; 0x00A4 puts even a special location into the normal slots.
  EXPECT_EQ(Run(ListPacket(0x00A4, {})),
            (Lines{"inventory remove equipment", "equipment clear", "info windows refreshed"}));
  // Three wear values choose the place: 0 is not worn and goes to the inventory, while 2 and
  // 0x1000 go to the equipment.
  Lines lines = Run(ListPacket(0x00A4, {Equip1(3, 1201, 0), Equip1(4, 1202, 2), Equip1(5, 1203, 0x1000)}));
  EXPECT_TRUE(Has(lines, "inventory add #3 1201 x1 type=4 loc=2 off"));
  EXPECT_TRUE(Has(lines, "inventory set #3 1201 x1 type=4 loc=2 off"));
  EXPECT_TRUE(Has(lines, "equipment set #4 1202 x1 type=4 loc=2 wear=2"));
  EXPECT_TRUE(Has(lines, "equipment set #5 1203 x1 type=4 loc=2 wear=4096"));
  EXPECT_EQ(CountOf(lines, "inventory add"), 1);
  // From 0x02D0 on the special locations go to the special slots, which are cleared first.
  lines = Run(ListPacket(0x02D0, {Equip3(5, 1203, 0x1000)}));
  EXPECT_TRUE(Has(lines, "special equipment clear"));
  EXPECT_TRUE(Has(lines, "special equipment set #5 1203 x1 type=4 loc=4096 wear=4096"));
  // The special line contains the words "equipment set" too, so a count of 0 relies on CountOf
  // matching from the start of a line.
  EXPECT_EQ(CountOf(lines, "equipment set"), 0);
}

TEST_F(ItemHandlersTest, TheLastFlaggedPetEggWins) {
  // The state byte is 1 for eggs 6 and 8 and 0 for 7. Both flagged eggs are reported in packet
  // order, so 8 is the one that remains.
  const Lines lines = Run(ListPacket(0x00A4, {Equip1(6, 9001, 0, 1), Equip1(7, 9002, 0, 0), Equip1(8, 9003, 0, 1)}));
  EXPECT_EQ(CountOf(lines, "active pet egg"), 2);
  EXPECT_TRUE(Has(lines, "active pet egg 8"));
  EXPECT_FALSE(Has(lines, "active pet egg 7"));
}

TEST_F(ItemHandlersTest, ContainerProtocolRefreshesOnlyAtItsEnd) {
  // The start clears all three stores but requests no refresh. The lists after it do not either,
  // so the windows are redrawn once when the end packet comes.
  Lines lines = Run(Container(0x0B08, 0, {}));
  EXPECT_EQ(lines, (Lines{"inventory clear", "equipment clear", "special equipment clear"}));
  Bytes normal5 = Fixture(34).Put(0, 2, 2).Put(2, 501, 4).Put(7, 5, 2).b;
  lines = Run(Container(0x0B09, 0, {normal5}));
  EXPECT_EQ(lines, (Lines{"inventory set #2 501 x5 off"}));
  lines = Run(Container(0x0B39, 0, {Equip7(4, 1202, 2), Equip7(3, 1201, 0)}));
  EXPECT_EQ(CountOf(lines, "info windows refreshed"), 0);
  EXPECT_TRUE(Has(lines, "equipment set #4 1202 x1 type=5 loc=2 wear=2"));
  EXPECT_TRUE(Has(lines, "inventory add #3 1201 x1 type=5 off"));
  EXPECT_EQ(Run(Bytes{0x0B, 0x0B, 0, 1}), Lines{});  // result 1: no refresh
  EXPECT_EQ(Run(Bytes{0x0B, 0x0B, 0, 0}), (Lines{"info windows refreshed"}));
  // A start whose name is over 24 bytes is ignored entirely; a kind above 3 too.
  EXPECT_EQ(Run(Container(0x0B08, 2, {Bytes(25, 'a')})), Lines{});
  EXPECT_EQ(Run(Container(0x0B08, 4, {})), Lines{});
  // Exactly 24 bytes is the longest accepted name, and the title must show all of it although no
  // zero follows.
  lines = Run(Container(0x0B08, 2, {Bytes(24, 'a')}));
  EXPECT_EQ(lines, (Lines{"window 33 made", "storage title \"" + std::string(24, 'a') + "\""}));
}

TEST_F(ItemHandlersTest, NamedStorageListsTitleTheWindowAndMerge) {
  // One 37-byte entry and 10 bytes that are too few for another. The rest is dropped without a
  // line.
  Lines lines = Run(Named(0x0976, "Kafra", {Fixture(37).Put(0, 1, 2).Put(2, 1201, 4).b, Bytes(10, 0)}));
  // A list that comes whole in one packet completes the storage (its window loads).
  EXPECT_EQ(lines, (Lines{"window 33 made", "storage title \"Kafra\"", "storage add #1 1201 x1 off",
                          "storage window refreshed", "storage list complete"}));
  lines = Run(Named(0x09D2, "", {}));
  // An empty name writes no title line, yet the window is still made, refreshed and completed.
  EXPECT_EQ(lines, (Lines{"window 33 made", "storage window refreshed", "storage list complete"}));
  lines = Run(Named(0x0A11, "G", {Fixture(67).Put(0, 1, 2).b}));
  EXPECT_TRUE(Has(lines, "storage add #1 0 x1 on"));
}

// 0x02D7 reads its own 43-byte fixed part (five looks); 0x0B37 its 47 bytes.
TEST_F(ItemHandlersTest, ViewedEquipmentHeadersByVersion) {
  // The second item has wear state 0 and must not show up among the viewed equipment, which lists
  // what is worn.
  Bytes p = ListPacket(0x02D7, {Equip3(3, 1201, 2), Equip3(4, 1202, 0)}, 43);
  Fixture head(43);
  head.Put(28, 7, 2).Put(30, 2, 2).Put(32, 11, 2).Put(40, 15, 2).Put(42, 1, 1);
  // Only the bytes from 28 on are copied, because the first 28 already hold the id, the length and
  // the name field, and the head fixture has zeros there.
  std::copy(head.b.begin() + 28, head.b.end(), p.begin() + 28);
  std::copy_n("Ann", 3, p.begin() + 4);
  journal.facts.openWindows.clear();
  Lines lines = Run(p);
  EXPECT_EQ(lines, (Lines{"viewed equipment clear", "viewed equipment set #3 1201 x1 type=4 loc=2 wear=2",
                          "viewed character \"Ann\" job=7 head=2 sex=1 looks=11,0,0,0,15", "window 139 made"}));
  Bytes q = ListPacket(0x0B37, {Equip7(5, 20001, 0x1000)}, 47);
  // Seven looks of two bytes start at 32, so the last lies at 32 + 6 * 2 = 44 and the sex follows
  // at 46. With the five looks of the older header the sex is at 42.
  q[44] = 9, q[46] = 0;
  lines = Run(q);
  EXPECT_TRUE(Has(lines, "viewed special equipment set #5 20001 x1 type=5 loc=4096 wear=4096"));
  EXPECT_TRUE(Has(lines, "viewed character \"\" job=0 head=0 sex=0 looks=0,0,0,0,0,0,9"));
}

// 0x0B3C carries its entries after a length field like every other list.
TEST_F(ItemHandlersTest, NewestEquipmentListCarriesEntries) {
  // The packet is 4 + 68 = 72 bytes. If the length field were taken for the start of the entry,
  // the index would read 72 instead of 4.
  const Lines lines = Run(ListPacket(0x0B3C, {Equip7(4, 1202, 2)}));
  EXPECT_TRUE(Has(lines, "equipment set #4 1202 x1 type=5 loc=2 wear=2"));
  EXPECT_TRUE(Has(lines, "info windows refreshed"));
}

TEST_F(ItemHandlersTest, ItemAddResults) {
  journal.facts.messages[153] = "%s %d";
  Hold(14, 1101, 5);
  auto add = [](int result, int type, int amount) {
    return Fixture(33).Put(0, 0x00A0, 2).Put(2, 14, 2).Put(4, amount, 2).Put(6, 1101, 4).Put(29, 2, 2)
        .Put(31, type, 1).Put(32, result, 1).b;
  };
  // Result 3 shows the difference to the held stack (0 when equal) and replaces the entry.
  Lines lines = Run(add(3, 0, 8));
  // The held stack is 5 and the packet says 8, so the line reports 3 while the inventory entry is
  // set to the full 8.
  EXPECT_TRUE(Has(lines, "chat 1 \"item 1101 3\" colour=FFFF00 kind=5"));
  EXPECT_TRUE(Has(lines, "inventory set #14 1101 x8 on"));
  EXPECT_EQ(CountOf(lines, "inventory add"), 0);
  // The stack held is still 5 here, since the set above was only journaled, so the difference is 0
  // and the line appears nonetheless.
  lines = Run(add(3, 0, 5));
  EXPECT_TRUE(Has(lines, "chat 1 \"item 1101 0\" colour=FFFF00 kind=5"));
  // Result 0 adds; ammunition types are worn at 0x8000, other types drop their location.
  lines = Run(add(0, 10, 2));
  // The packet's location 2 is gone from the line and the wear state is 32768, which is 0x8000.
  // Type 6 below loses the location without being worn, and type 4 keeps it.
  EXPECT_TRUE(Has(lines, "inventory add #14 1101 x2 type=10 wear=32768 on"));
  lines = Run(add(0, 6, 2));
  EXPECT_TRUE(Has(lines, "inventory add #14 1101 x2 type=6 on"));
  lines = Run(add(0, 4, 2));
  EXPECT_TRUE(Has(lines, "inventory add #14 1101 x2 type=4 loc=2 on"));
  // Result 8 is silent; result 2 is a red line.
  EXPECT_EQ(Run(add(8, 0, 1)), Lines{});
  EXPECT_EQ(Run(add(2, 0, 1)), (Lines{"chat window up", "chat 1 \"#52\" colour=0000FF kind=0"}));
}

TEST_F(ItemHandlersTest, UseEquipAndRemovalAnswers) {
  Hold(2, 601, 5);
  Hold(3, 600, 5);
  // 0x00A8: 601 tells the player actor, 600 does not.
  Lines lines = Run(Fixture(7).Put(0, 0x00A8, 2).Put(2, 2, 2).Put(4, 3, 2).Put(6, 1, 1).b);
  // The packet gives the amount left, not the amount used: 5 held minus 3 left removes 2 from
  // index 2.
  EXPECT_EQ(lines, (Lines{"inventory remove count 2 2", "player used item", "pending use cleared"}));
  lines = Run(Fixture(7).Put(0, 0x00A8, 2).Put(2, 3, 2).Put(4, 3, 2).Put(6, 1, 1).b);
  EXPECT_FALSE(Has(lines, "player used item"));
  // 0x00AA result 2 is message 372; result 3 only the request time.
  EXPECT_EQ(Run(Fixture(9).Put(0, 0x00AA, 2).Put(2, 2, 2).Put(8, 2, 1).b),
            (Lines{"allow equip request", "chat 1 \"#372\" colour=0000FF kind=6"}));
  EXPECT_EQ(Run(Fixture(9).Put(0, 0x00AA, 2).Put(2, 2, 2).Put(8, 3, 1).b), (Lines{"allow equip request"}));
  lines = Run(Fixture(11).Put(0, 0x0999, 2).Put(2, 2, 2).Put(4, 0x10, 4).Put(8, 7, 2).b);
  EXPECT_TRUE(Has(lines, "equip #2 601 x5 wear=16 sprite=7"));
  // 0x00AC with location 0 changes only the request time.
  EXPECT_EQ(Run(Fixture(7).Put(0, 0x00AC, 2).Put(6, 1, 1).b), (Lines{"allow unequip request"}));
  EXPECT_TRUE(Has(Run(Fixture(7).Put(0, 0x00AC, 2).Put(4, 0x1000, 2).Put(6, 1, 1).b), "unequip special 4096"));
  // 0x01C8 for the player: the pending use ends and the amount left stays.
  lines = Run(Fixture(15).Put(0, 0x01C8, 2).Put(2, 2, 2).Put(4, 601, 4).Put(8, journal.facts.accountId, 4)
                  .Put(12, 3, 2).Put(14, 1, 1).b);
  // The pending use is ended before the count changes. The removal is again computed from the
  // amount left, 5 - 3 = 2.
  EXPECT_EQ(lines, (Lines{"pending use cleared", "inventory remove count 2 2", "item use effect 601 2000001"}));
}

TEST_F(ItemHandlersTest, CardInsertionFillsTheFirstFreeSlot) {
  Hold(2, 4001, 3);
  // Written straight into held, since Hold has already installed the answer. Hold would also give
  // it type 0, while this item needs type 4.
  held[5] = Expect(5, 1201, 1, 4);
  SetCards(held[5], 4002, 0, 0, 0);
  // The packet names the equipment, index 5, before the card, index 2. Slot 0 is taken by 4002, so
  // the card 4001 lands in slot 1, and one of the three cards is removed.
  const Lines lines = Run(Fixture(7).Put(0, 0x017D, 2).Put(2, 5, 2).Put(4, 2, 2).b);
  EXPECT_EQ(lines, (Lines{"chat 1 \"#493\" colour=FFFF00 kind=0", "inventory remove count 2 1",
                          "inventory set #5 1201 x1 type=4 cards=4002,4001,0,0 on"}));
}

// The lists a player picks from: pet eggs by carried index, items to make by
// id (the list kind before the entries, or kind 2 after them), cart styles
// (none: nothing opens).
TEST_F(ItemHandlersTest, PickListsFillTheirWindows) {
  Hold(4, 9001, 1);
  const auto u32 = [](uint32_t v) { return Fixture(4).Put(0, v, 4).b; };
  const auto u16 = [](uint16_t v) { return Fixture(2).Put(0, v, 2).b; };
  // Index 9 is not held and gets no entry, but the window is still made for the egg at index 4.
  EXPECT_EQ(Run(ListPacket(0x01A6, {u16(4), u16(9)})),
            (Lines{"window 90 made", "window 90 message 75 0 0 0", "item choice entry 90 \"9001\" 4",
                   "window 90 message 60 0 0 0"}));
  EXPECT_EQ(Run(ListPacket(0x01AD, {u32(1750), u32(1751), Bytes(3, 0xEE)})),
            (Lines{"window 94 made", "window 94 message 75 0 0 0", "item pick entry 1750", "item pick entry 1751",
                   "window 94 message 34 2 0 0"}));
  EXPECT_EQ(Run(ListPacket(0x025A, {u16(5), u32(1752)})),
            (Lines{"window 94 made", "window 94 message 75 0 0 0", "window 94 message 34 5 0 0", "item pick entry 1752"}));
  // The three bytes after the number are the styles and give the 3 in the line. With none left
  // after the number, no list opens.
  EXPECT_EQ(Run(ListPacket(0x097F, {u32(7), Bytes{1, 2, 3}})), (Lines{"cart choice list 3 7"}));
  EXPECT_EQ(Run(ListPacket(0x097F, {u32(7)})), Lines{});
}

// A damaged item of the player's names it; a party member's names the body
// part (weapon or armour, nothing for other places); the settings the server
// confirms go to the state with their lines.
TEST_F(ItemHandlersTest, DamagedEquipmentAndConfirmedSettings) {
  journal.facts.messages[1300] = "%s broke";
  journal.facts.messages[1301] = "%s: %s broke";
  journal.facts.messages[1302] = "weapon";
  journal.facts.messages[1303] = "armour";
  // Location 2 is bit 1 and leads to slot 1, the one slot with an item. Location 4 leads to an
  // empty slot, and location 0 to none, so both stay silent.
  journal.Answer("equipment slot", [](int slot) { return slot == 1 ? Expect(4, 1202, 1, 4) : ITEM_INSTANCE(); });
  journal.Answer("party member", [](uint32_t aid) -> std::optional<std::string> {
    return aid == 77 ? std::optional<std::string>("Cid") : std::nullopt;
  });
  const auto damaged = [](uint16_t location, uint32_t owner) {
    return Fixture(8).Put(0, 0x02BB, 2).Put(2, location, 2).Put(4, owner, 4).b;
  };
  // The kind is four bytes and the value is signed, which the case with -1 relies on: it must
  // switch the setting off.
  const auto config = [](uint32_t kind, int32_t value) {
    return Fixture(10).Put(0, 0x02D9, 2).Put(2, kind, 4).Put(6, value, 4).b;
  };
  const struct {
    Bytes packet;
    Lines expected;
  } kCases[] = {
      {damaged(2, journal.facts.accountId), {"chat window up", "chat 1 \"item 1202 broke\" colour=0000FF kind=12"}},
      {damaged(4, journal.facts.accountId), {}},  // nothing worn there
      {damaged(0x20, 77), {"chat window up", "chat 1 \"Cid: weapon broke\" colour=0000FF kind=12"}},
      {damaged(0x10, 77), {"chat window up", "chat 1 \"Cid: armour broke\" colour=0000FF kind=12"}},
      {damaged(0x04, 77), {}},
      {damaged(0x20, 78), {}},  // not in the party
      {damaged(0, journal.facts.accountId), {}},
      {config(0, 1), {"equipment shown 1", "chat 1 \"#1359\" colour=64FFFF kind=0"}},
      {config(0, 0), {"equipment shown 0", "chat 1 \"#1358\" colour=64FFFF kind=0"}},
      {config(1, 1), {"summon blocked 1", "chat 1 \"#2979\" colour=64FFFF kind=0"}},
      {config(1, 2), {"summon blocked 2", "chat 1 \"#2978\" colour=64FFFF kind=0"}},
      {config(2, 3), {"pet auto feed set on", "chat 1 \"#2579\" colour=64FFFF kind=0"}},
      {config(3, -1), {"homunculus self feed set off", "chat 1 \"#3283\" colour=64FFFF kind=0"}},
      {config(4, 1), {}},  // a kind the client does not know
      {Fixture(3).Put(0, 0x02DA, 2).Put(2, 1, 1).b, {"equipment shown 1", "chat 1 \"#1359\" colour=64FFFF kind=0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.packet));
    EXPECT_EQ(Run(c.packet), c.expected);
    // One byte short: at most the reader's complaint (said once per id), nothing reaches the state.
    Bytes cut = c.packet;
    cut.pop_back();
    // The complaint comes once per id, so a later case with the same id may give no line at all.
    // That is why the lines are looped over and not compared with a fixed list.
    for (const std::string& l : Run(cut)) EXPECT_NE(l.find("is shorter than its fields"), std::string::npos) << l;
  }
}

// Every list id: header-only and short packets add nothing and never read past the packet.
TEST_F(ItemHandlersTest, EveryItemsIdSurvivesShortHeaderOnlyAndInflatedPackets) {
  const PacketRouter& router = dispatcher.Router();
  int ids = 0;
  for (uint16_t id : router.HandledIds()) {
    if (router.GroupOf(id) != "items") continue;
    ++ids;
    SCOPED_TRACE(PacketIdText(id));
    // Every handled id must be in the length table, because the rest of the loop chooses its
    // packets by the length kind.
    const PacketLengthInfo info = kItemLengths.GetLength(id);
    ASSERT_NE(info.kind, kPacketUnknown);
    if (info.kind == kPacketFixed) {
      // Exactly the table's length, every byte set: no read past it.
      Bytes p(static_cast<size_t>(info.value), 0x7F);
      p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
      const Lines lines = Run(p);
      // A complaint at the full length would mean that the handler reads more fields than the
      // table's length covers.
      for (const std::string& l : lines) EXPECT_EQ(l.find("shorter than its fields"), std::string::npos) << l;
      // One byte short: nothing reaches the state.
      p.pop_back();
      for (const std::string& l : Run(p)) EXPECT_EQ(l.rfind("inventory", 0), std::string::npos) << l;
      continue;
    }
    // Header only, and a length that claims more than the bytes hold.
    Bytes p{uint8_t(id), uint8_t(id >> 8), 4, 0};
    for (const std::string& l : Run(p)) {
      EXPECT_EQ(l.find(" add "), std::string::npos) << l;
      EXPECT_EQ(l.find(" set "), std::string::npos) << l;
    }
    Bytes inflated(200, 0x41);
    // The length field claims 0x7FFF = 32767 bytes while 200 are there, so trusting it would read
    // far past the packet.
    inflated[0] = uint8_t(id), inflated[1] = uint8_t(id >> 8), inflated[2] = 0xFF, inflated[3] = 0x7F;
    const Lines lines = Run(inflated);
    for (const std::string& l : lines) EXPECT_EQ(l.find(" add "), std::string::npos) << l;
    // A length field that lies low: only whole entries inside it are read.
    inflated[2] = 9, inflated[3] = 0;
    // A length of 9 leaves 5 bytes after a 4-byte header, less than the smallest item record of
    // 12, although the buffer behind it holds 191 more bytes.
    for (const std::string& l : Run(inflated)) EXPECT_EQ(l.find(" set #"), std::string::npos) << l;
  }
  // Without this the test would pass with no id checked, for instance if the group's name changed.
  EXPECT_GT(ids, 90);
}

TEST_F(ItemHandlersTest, AnUnlockClearsTheIndexInEveryListThenRefreshesIt) {
  const Lines unlocked = {"inventory unlock 65535", "clear trade add pending", "info windows refreshed",
                          "cart unlock 65535",      "cart window refreshed",   "storage unlock 65535",
                          "storage window refreshed"};
  // 0xFFFF must appear as 65535; a signed 16-bit read would print -1 in every line.
  EXPECT_EQ(Run(journaltest::Writer(0x0AA7).Int(0xFFFF, 2).Int(0, 2).bytes), unlocked) << "the index is unsigned";
  // Three bytes hold half of the index and two hold none of it. Neither may unlock anything or
  // refresh a window.
  for (const Bytes& cut : {journaltest::Writer(0x0AA7).Int(5, 1).bytes, journaltest::Writer(0x0AA7).bytes})
    EXPECT_TRUE(RunQuiet(cut).empty()) << cut.size();
}

