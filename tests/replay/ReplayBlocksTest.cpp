// The state blocks of a replay: the navigation block and the client-state
// blocks written and read back, and what their readers make of damaged bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "platform/ByteWriter.h"
#include "replay/NaviReplayBlock.h"
#include "replay/StateBlocks.h"
#include "replay/TypedBlock.h"

namespace {

std::vector<uint8_t> Rec(uint16_t tag, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(data.size()));
  w.Bytes(data);
  return out;
}
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
std::vector<uint8_t> Counted(const std::string& s) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(uint16_t(s.size()));
  w.Bytes(s.data(), s.size());
  return out;
}
std::vector<uint8_t> I32(int32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

replay::NaviReplayBlock SampleNavi() {
  replay::NaviReplayBlock s;
  s.optionA = 1;
  s.optionB = 0;
  s.optionC = 6;
  s.airshipMode = 2;
  s.route.push_back({{201, 0, 150, 30, "warp", "", "prontera"}, 20, 40, "prt_fild08"});
  s.route.push_back({{203, 5, 10, 12, "boat", "ferry", "alberta"}, 99, 98, "izlude"});
  s.windowPage = 3;
  s.state = 2;
  s.legIndex = 1;
  s.searchText = "Kafra";
  s.results.push_back({0, "geffen", std::nullopt});
  s.results.push_back({2, "", replay::NaviObjectRecord{101, 7, 50, 60, "Kafra", "Employee", "geffen"}});
  s.selected = replay::NaviEntryRecord{1, "payon", std::nullopt};
  s.target = s.results[1];
  s.walkEnds = std::array<int32_t, 4>{1, 2, 30, 40};
  return s;
}

TEST(NaviReplayBlock, WrittenBlockReadsBackWhole) {
  const replay::NaviReplayBlock s = SampleNavi();
  const auto bytes = replay::WriteNaviReplayBlock(s);
  // Starts with 8000 and ends with 8001, both empty.
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), Rec(8000, {}));
  EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 6, bytes.end()), Rec(8001, {}));
  replay::NaviReplayBlock back;
  EXPECT_EQ(replay::ReadNaviReplayBlock(bytes, back), long(bytes.size()));
  EXPECT_EQ(back, s);
  // Bytes after the end block are not read.
  auto longer = bytes;
  longer.insert(longer.end(), {1, 2, 3});
  EXPECT_EQ(replay::ReadNaviReplayBlock(longer, back), long(bytes.size()));
}

TEST(NaviReplayBlock, DamagedRecordsAreLeftOutWithoutReadingPastThem) {
  const auto start = Rec(8000, {});
  const auto end = Rec(8001, {});
  const auto object = Cat({I32(101), I32(7), I32(50), I32(60), Counted("Kafra"), Counted(""), Counted("geffen")});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    long result;
    bool (*check)(const replay::NaviReplayBlock&);
  };
  const Case cases[] = {
      {"empty", {}, -1, nullptr},
      {"wrong first block", Rec(8002, {1}), -1, nullptr},
      {"option of two bytes", Cat({start, Rec(8002, {1, 1}), end}), 20,
       [](const replay::NaviReplayBlock& s) { return s.optionA == 0; }},
      {"int of three bytes", Cat({start, Rec(8013, {1, 2, 3}), end}), 21,
       [](const replay::NaviReplayBlock& s) { return s.windowPage == 0; }},
      {"walk ends under 16 bytes", Cat({start, Rec(8021, Cat({I32(1), I32(2), I32(3)})), end}), 30,
       [](const replay::NaviReplayBlock& s) { return !s.walkEnds; }},
      {"counted text past its block",
       Cat({start, Rec(8006, Cat({I32(2), I32(101), I32(7), I32(50), I32(60), {200, 0}, {'K'}})), end}), 41,
       [](const replay::NaviReplayBlock& s) { return s.results.empty(); }},
      {"route link without its destination", Cat({start, Rec(8022, object), end}), long(12 + 6 + object.size()),
       [](const replay::NaviReplayBlock& s) { return s.route.empty(); }},
      {"record longer than the bytes", Cat({start, Rec(8003, {1}), {0x44, 0x1F, 0xFF, 0xFF, 0, 0, 1}}), 13,
       [](const replay::NaviReplayBlock& s) { return s.optionB == 1; }},
      {"no end block", Cat({start, Rec(8012, I32(2))}), 16,
       [](const replay::NaviReplayBlock& s) { return s.state == 2; }},
      {"unknown kinds carry nothing", Cat({start, Rec(8007, Cat({I32(9), {1, 2, 3}})), end}), 25,
       [](const replay::NaviReplayBlock& s) { return s.selected && s.selected->kind == 9 && !s.selected->object; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    replay::NaviReplayBlock s;
    EXPECT_EQ(replay::ReadNaviReplayBlock(c.bytes, s), c.result);
    if (c.check) {
      EXPECT_TRUE(c.check(s));
    }
  }
}

// The blocks follow one another in a fixed order, one per route link and
// per result; a map-cell entry keeps its map name alone (no cell block
// follows it), and a block of a type the reader does not know is passed over.
TEST(NaviReplayBlock, BlocksComeInTheirOrderAndEntriesKeepNoCell) {
  replay::NaviReplayBlock s = SampleNavi();
  s.target = replay::NaviEntryRecord{0, "payon", std::nullopt};
  const auto bytes = replay::WriteNaviReplayBlock(s);
  std::vector<uint16_t> tags;
  for (size_t at = 0; at + 6 <= bytes.size();) {
    tags.push_back(uint16_t(bytes[at] | bytes[at + 1] << 8));
    const uint32_t n = uint32_t(bytes[at + 2] | bytes[at + 3] << 8 | bytes[at + 4] << 16 | uint32_t(bytes[at + 5]) << 24);
    at += 6 + n;
  }
  EXPECT_EQ(tags, (std::vector<uint16_t>{8000, 8002, 8003, 8004, 8005, 8022, 8022, 8009, 8010, 8011, 8013, 8014,
                                         8016, 8017, 8018, 8019, 8020, 8023, 8012, 8015, 8006, 8006, 8007, 8008,
                                         8021, 8001}));
  const auto payon = Rec(8008, Cat({I32(0), {'p', 'a', 'y', 'o', 'n'}}));
  EXPECT_TRUE(std::search(bytes.begin(), bytes.end(), payon.begin(), payon.end()) != bytes.end())
      << "a map cell's entry is its kind and its map name to the block's end";

  const auto start = Rec(8000, {});
  const auto end = Rec(8001, {});
  const auto unknown = Rec(8024, Cat({I32(12), I32(-34)}));
  const auto older = Cat({start, Rec(8006, Cat({I32(0), {'p', 'a', 'y', 'o', 'n'}})), unknown, Rec(8012, I32(1)), end});
  replay::NaviReplayBlock read;
  EXPECT_EQ(replay::ReadNaviReplayBlock(older, read), long(older.size()));
  ASSERT_EQ(read.results.size(), 1u);
  EXPECT_EQ(read.results[0], (replay::NaviEntryRecord{0, "payon", std::nullopt}));
  EXPECT_EQ(read.state, 1) << "the blocks after the unknown one are read";
}

TEST(StateBlocks, CharacterBlockWritesEveryFieldAtItsWidthAndReadsBack) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(3);
  ASSERT_NE(layout, nullptr);
  replay::StateValues values;
  values.SetU32(1010, 2000001);
  values.SetU64(1015, 0x123456789ull);
  values.SetText(1097, "my shop");
  values.SetText(1081, "view");
  const auto bytes = replay::WriteStateBlock(*layout, values);
  // 92 fields: 1010-1101 without the gap at none; the widths sum up.
  size_t expected = 12;
  for (const replay::StateField& f : layout->fields) expected += 6 + (f.width ? f.width : (f.tag == 1097 ? 7 : 0));
  EXPECT_EQ(bytes.size(), expected);
  EXPECT_EQ(layout->fields.size(), 92u);
  replay::StateValues back;
  EXPECT_EQ(replay::ReadStateBlock(*layout, bytes, back), long(bytes.size()));
  EXPECT_EQ(back.U32(1010), 2000001u);
  EXPECT_EQ(back.U64(1015), 0x123456789ull);
  EXPECT_EQ(back.Text(1097), "my shop");
  EXPECT_EQ(back.Bytes(1081)->size(), 24u);
  EXPECT_EQ(back.U32(1100), 0u);
}

TEST(StateBlocks, ReadingCopiesAtMostTheFieldAndSkipsUnknownTags) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(10);
  ASSERT_NE(layout, nullptr);
  const auto bytes = Cat({Rec(5500, {}), Rec(5510, {1, 0, 0, 0, 9, 9, 9, 9, 9}), Rec(4444, {1, 2}),
                          Rec(5515, std::vector<uint8_t>(400, 'n')), Rec(5501, {}), Rec(5511, I32(5))});
  replay::StateValues values;
  EXPECT_EQ(replay::ReadStateBlock(*layout, bytes, values), long(bytes.size() - 10));
  EXPECT_EQ(values.Bytes(5510)->size(), 4u);
  EXPECT_EQ(values.U32(5510), 1u);
  EXPECT_FALSE(values.Has(4444));
  EXPECT_EQ(values.Text(5515).size(), replay::kTextLimit);
  EXPECT_FALSE(values.Has(5511));
  replay::StateValues untouched;
  EXPECT_EQ(replay::ReadStateBlock(*layout, Rec(5000, {}), untouched), -1);
  EXPECT_EQ(untouched.Count(), 0u);
}

TEST(StateBlocks, EntryQueueBlockHoldsOnlyWhatIsSet) {
  const replay::StateBlockLayout* layout = replay::FindStateLayout(12);
  ASSERT_NE(layout, nullptr);
  replay::StateValues values;
  values.SetU8(6512, 3);
  values.SetText(6513, "arena");
  EXPECT_EQ(replay::WriteStateBlock(*layout, values),
            Cat({Rec(6500, {}), Rec(6512, {3}), Rec(6513, {'a', 'r', 'e', 'n', 'a'}), Rec(6501, {})}));
}

TEST(StateBlocks, PartyBlockAppendsBothListsAndStopsAtABrokenMember) {
  replay::PartyBlock party;
  party.partyName = "Crew";
  MemberInfo a;
  a.accountId = 11;
  a.charName = "Ayla";
  a.mapName = "prontera.rsw";
  MemberInfo b = a;
  b.accountId = 12;
  b.charName = "Bran";
  party.members = {a, b};
  party.friends = {b};
  const auto bytes = replay::WritePartyBlock(party);
  replay::PartyBlock back;
  back.members.push_back(a);  // lists are appended to
  EXPECT_EQ(replay::ReadPartyBlock(bytes, back), long(bytes.size()));
  ASSERT_EQ(back.members.size(), 3u);
  EXPECT_EQ(back.members[2].charName, "Bran");
  EXPECT_EQ(back.members[2].mapName, "prontera.rsw");
  ASSERT_EQ(back.friends.size(), 1u);
  EXPECT_EQ(back.friends[0].accountId, 12u);
  EXPECT_EQ(back.partyName, "Crew");

  // A member list whose second entry is garbage keeps the first only.
  auto list = replay::WriteMemberBlock(a);
  list.insert(list.end(), {0x99, 0x00, 1, 0, 0, 0, 7});
  replay::PartyBlock broken;
  replay::ReadPartyBlock(Cat({Rec(4000, {}), Rec(4015, list), Rec(4001, {})}), broken);
  EXPECT_EQ(broken.members.size(), 1u);
}

TEST(StateBlocks, ItemBlockCarriesListsAndTenRecordArrays) {
  ITEM_INSTANCE potion, sword;
  potion.SetItemId(501);
  potion.count = 12;
  potion.index = 2;
  sword.SetItemId(1101);
  sword.refine = 7;
  sword.name = "Blade";
  replay::ItemBlock items;
  items.exchangeA = 5;
  items.lists[replay::kInventoryList] = {potion, sword};
  items.lists[replay::kCartList] = {potion};
  items.arrays[replay::kEquipArray] = {sword};
  const std::vector<uint8_t> bytes = replay::WriteItemBlock(items);
  // Start 4500 without data, then 4701 = 5 (written by hand).
  ASSERT_GE(bytes.size(), 16u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16),
            (std::vector<uint8_t>{0x94, 0x11, 0, 0, 0, 0, 0x5D, 0x12, 4, 0, 0, 0, 5, 0, 0, 0}));

  replay::ItemBlock back;
  EXPECT_EQ(replay::ReadItemBlock(bytes, back), long(bytes.size()));
  EXPECT_EQ(back.exchangeA, 5);
  ASSERT_EQ(back.lists[replay::kInventoryList].size(), 2u);
  EXPECT_EQ(back.lists[replay::kInventoryList][0].GetItemId(), 501);
  EXPECT_EQ(back.lists[replay::kInventoryList][0].count, 12);
  EXPECT_EQ(back.lists[replay::kInventoryList][1].name, "Blade");
  EXPECT_EQ(back.lists[replay::kCartList].size(), 1u);
  EXPECT_TRUE(back.lists[replay::kStorageList].empty());
  // Arrays are always ten records, the empty ones included.
  ASSERT_EQ(back.arrays[replay::kEquipArray].size(), 10u);
  EXPECT_EQ(back.arrays[replay::kEquipArray][0].refine, 7);
  EXPECT_EQ(back.arrays[replay::kEquipArray][1].GetItemId(), 0);

  // Cut anywhere, the block never reads past its end.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + cut);
    replay::ItemBlock partial;
    EXPECT_LE(replay::ReadItemBlock(part, partial), long(cut)) << cut;
    for (const auto& [tag, list] : partial.lists)
      for (const ITEM_INSTANCE& item : list) EXPECT_TRUE(item.GetItemId() == 501 || item.GetItemId() == 1101);
  }

  // An array record with more than ten item blocks keeps ten; a list whose
  // next entry is no item block keeps what came before it.
  std::vector<uint8_t> eleven, garbage = potion.WriteBlocks();
  for (int i = 0; i < 11; ++i) {
    const auto one = potion.WriteBlocks();
    eleven.insert(eleven.end(), one.begin(), one.end());
  }
  garbage.insert(garbage.end(), {0x99, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3});
  replay::ItemBlock hostile;
  replay::ReadItemBlock(Cat({Rec(4500, {}), Rec(4601, eleven), Rec(4510, garbage), Rec(4501, {})}), hostile);
  EXPECT_EQ(hostile.arrays[replay::kEquipArray].size(), 10u);
  EXPECT_EQ(hostile.lists[replay::kInventoryList].size(), 1u);
}

TEST(StateBlocks, RebuiltPacketsHaveTheirFixedLayouts) {
  std::vector<state::EntryListRecord> skills(3);
  skills[0].first = 28;
  skills[0].name = "Heal";
  const auto packet = replay::MakeSkillListPacket(0x010F, skills);
  ASSERT_EQ(packet.size(), 115u);
  EXPECT_EQ(packet[2] | packet[3] << 8, 115);
  EXPECT_TRUE(replay::MakeSkillListPacket(0x0100, skills).empty());
  // struct.pack("<HHIBIIIII", 0x0983, 673, 2000001, 1, 9999, 9999, 5, 0, 0)
  const std::vector<uint8_t> status = {0x83, 0x09, 0xA1, 0x02, 0x81, 0x84, 0x1E, 0x00, 0x01, 0x0F, 0x27, 0x00, 0x00,
                                       0x0F, 0x27, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(replay::MakeStatusPacket(2000001, 5), status);
  EXPECT_TRUE(replay::MakeStatusPacket(2000001, 0).empty());
}

}  // namespace
