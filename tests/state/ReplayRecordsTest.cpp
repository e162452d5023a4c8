// Replay record serialisers against bytes written out by hand.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "state/ReplayRecords.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each block is a two-byte type, a four-byte length and the data, low byte first, so account
// 0x01020304 is written as 04 03 02 01. The blocks do not follow their numbers: 258 to 260 come
// before the texts 256 and 257. The texts carry no terminator, so "Ann" has length 3.
TEST(ReplayRecordsTest, PartyMemberBlocksInTheirOrder) {
  MemberInfo m;
  m.present = 1;
  m.accountId = 0x01020304;
  m.charId = 0xA0B0C0D0;
  m.charName = "Ann";
  m.mapName = "prt.rsw";
  // The state goes into block 258 and the offline mark into 259; their different values would
  // reveal a swap.
  m.state = 0;
  m.offline = 1;
  m.color = 0xFF0A3278;
  const Bytes expected = {
      0xFB, 0x00, 0x00, 0x00, 0x00, 0x00,                                // 251, length 0
      0xFD, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,        // 253: A (present)
      0xFE, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01,        // 254: B (account)
      0xFF, 0x00, 0x04, 0x00, 0x00, 0x00, 0xD0, 0xC0, 0xB0, 0xA0,        // 255: C (character)
      0x02, 0x01, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,        // 258: D (role)
      0x03, 0x01, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,        // 259: E (state)
      0x04, 0x01, 0x04, 0x00, 0x00, 0x00, 0x78, 0x32, 0x0A, 0xFF,        // 260: F (colour)
      0x00, 0x01, 0x03, 0x00, 0x00, 0x00, 'A',  'n',  'n',               // 256: name
      0x01, 0x01, 0x07, 0x00, 0x00, 0x00, 'p',  'r',  't',  '.', 'r', 's', 'w',  // 257: map
      0xFC, 0x00, 0x00, 0x00, 0x00, 0x00,                                // 252, length 0
  };
  EXPECT_EQ(state::SerializePartyMember(m), expected);

  MemberInfo empty;
  Bytes bytes = state::SerializePartyMember(empty);
  // That is 84 bytes: the opening block, six blocks with four bytes of data, two empty texts and
  // the closing block. The texts therefore start at 6 + 60 = 66.
  ASSERT_EQ(bytes.size(), 6u + 6 * 10 + 6 + 6 + 6);
  // The two text blocks have length 0.
  EXPECT_EQ(Bytes(bytes.begin() + 66, bytes.begin() + 78),
            (Bytes{0x00, 0x01, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0}));
}

TEST(ReplayRecordsTest, ListsConcatenateInOrder) {
  MemberInfo a, b;
  a.charName = "A";
  b.charName = "BB";
  std::list<MemberInfo> party = {a, b};
  Bytes joined = state::SerializePartyMember(a);
  Bytes second = state::SerializePartyMember(b);
  joined.insert(joined.end(), second.begin(), second.end());
  // The list adds no count or header of its own, so an empty party gives no bytes at all.
  EXPECT_EQ(state::SerializePartyList(party), joined);
  EXPECT_TRUE(state::SerializePartyList(std::list<MemberInfo>{}).empty());

  // A local type shows that SerializeRecordList needs nothing but a Serialize method on its
  // elements.
  struct Own {
    uint8_t value;
    Bytes Serialize() const { return {value, value}; }
  };
  std::vector<Own> own = {{1}, {2}};
  EXPECT_EQ(state::SerializeRecordList(own), (Bytes{1, 1, 2, 2}));
  EXPECT_TRUE(state::SerializeRecordList(std::vector<Own>{}).empty());
}

TEST(ReplayRecordsTest, EntryListBlock) {
  // The size field counts its own four-byte header, so an empty list still gives a block, with
  // size 4.
  EXPECT_EQ(state::SerializeEntryList(271, {}), (Bytes{0x0F, 0x01, 0x04, 0x00}));

  state::EntryListRecord e;
  e.first = 0x0102;
  e.second = 0x03040506;
  e.third = 0x0708;
  e.fourth = 0x090A;
  e.fifth = 0x0B0C;
  e.name = "abcdefghijklmnopqrstuvwxyz0123";  // 30 characters: 23 are kept
  e.flag = true;
  state::EntryListRecord f;
  f.name = "x";
  std::vector<state::EntryListRecord> entries = {e, f};
  Bytes expected = {0x35, 0x02, 0x4E, 0x00,  // type 565, size 4 + 2 * 37 = 78
                    0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x08, 0x07, 0x0A, 0x09, 0x0C, 0x0B};
  for (char c : std::string("abcdefghijklmnopqrstuvw")) expected.push_back(static_cast<uint8_t>(c));
  expected.push_back(0);  // byte 23 of the name
  expected.push_back(1);  // flag
  // An entry takes 2 + 4 + 2 + 2 + 2 bytes of numbers, 24 of name and 1 of flag, 37 in all. The
  // name thus starts at byte 12, and its unused bytes are zero.
  Bytes second(37, 0);
  second[12] = 'x';
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(state::SerializeEntryList(state::kEntryListHomunSkills, entries), expected);
}

// The size field has 16 bits. 1771 entries give 4 + 1771 * 37 = 65531, which fits; one more gives
// 65568, which would wrap to 32.
TEST(ReplayRecordsTest, EntryListRefusesCountsThatWrapTheSizeField) {
  EXPECT_EQ(state::kEntryListMaxEntries, 1771u);
  std::vector<state::EntryListRecord> most(1771);
  Bytes block = state::SerializeEntryList(669, most);
  ASSERT_EQ(block.size(), 65531u);
  EXPECT_EQ(block[2] | block[3] << 8, 65531);
  std::vector<state::EntryListRecord> tooMany(1772);
  // A refused list gives no bytes, which sets it apart from an empty list with its four-byte
  // header.
  EXPECT_TRUE(state::SerializeEntryList(669, tooMany).empty());
}

}  // namespace
