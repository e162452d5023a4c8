#include "network/PacketLengthTable.h"

#include <gtest/gtest.h>

#include "network/Connection.h"

TEST(PacketLengthTable, TotalsOfTheCompiledTable) {
  const PacketLengthTable t = PacketLengthTable::BuiltIn();
  EXPECT_TRUE(t.Errors().empty()) << t.Errors().front();
  EXPECT_EQ(t.Size(), 1661u);
  int variable = 0, fixed = 0, replay = 0;
  for (const auto& [id, e] : t.Entries()) {
    if (e.length == -1) {
      ++variable;
      EXPECT_GE(e.baseLength, 4) << std::hex << id;
    } else {
      ++fixed;
      EXPECT_GE(e.length, 2) << std::hex << id;
      EXPECT_EQ(e.length, e.baseLength);
    }
    if (e.replayFlag) ++replay;
  }
  EXPECT_EQ(variable, 330);  // 0x0B3C carries a length field and its entries
  EXPECT_EQ(fixed, 1331);
  EXPECT_EQ(replay, 732);
  EXPECT_EQ(t.Entries().begin()->first, 0x0064);
  EXPECT_EQ(t.Entries().rbegin()->first, 0x0BF6);
}

TEST(PacketLengthTable, SpotValues) {
  const PacketLengthTable t = PacketLengthTable::BuiltIn();
  struct Case {
    int id;
    int kind;
    int value;
    int replay;
  };
  const Case cases[] = {
      {0x0064, kPacketFixed, 55, 0},     {0x0069, kPacketVariable, 47, 0}, {0x01C7, kPacketFixed, 2, 1},
      {0x0436, kPacketFixed, 23, 0},     {0x0073, kPacketFixed, 11, 1},    {0x0075, kPacketVariable, 11, 1},
      {0x0084, kPacketFixed, 2, 1},      {0x00A6, kPacketVariable, 4, 1},  {0x0219, kPacketFixed, 282, 1},
      {0x021A, kPacketFixed, 282, 1},    {0x085A, kPacketFixed, 2, 0},     {0x08AD, kPacketFixed, 2, 0},
      {0x0917, kPacketFixed, 2, 0},      {0x096A, kPacketFixed, 2, 0},     {0x09C5, kPacketFixed, 1042, 0},
      {0x0A1C, kPacketVariable, 8, 1},   {0x0AC5, kPacketFixed, 156, 0},   {0x0AC7, kPacketFixed, 156, 1},
      {0x0B36, kPacketVariable, 14, 1},  {0x0B46, kPacketFixed, 10, 0},    {0x0B74, kPacketFixed, 1026, 0},
      {0x0B75, kPacketFixed, 1026, 0},   {0x0BF6, kPacketVariable, 10, 0}, {0x03DE, kPacketFixed, 18, 0},
      {0x0063, kPacketUnknown, 4, 0},    {0x008F, kPacketUnknown, 4, 0},   {0x0BF7, kPacketUnknown, 4, 0},
      {0x02BF, kPacketUnknown, 4, 0},    {0x02C0, kPacketUnknown, 4, 0},   {0x0300, kPacketUnknown, 4, 0},
  };
  for (const Case& c : cases) {
    PacketLengthInfo info = t.GetLength(c.id);
    EXPECT_EQ(info.kind, c.kind) << std::hex << c.id;
    EXPECT_EQ(info.value, c.value) << std::hex << c.id;
    EXPECT_EQ(t.IsReplayRecorded(c.id), c.replay) << std::hex << c.id;
  }
}

TEST(PacketLengthTable, LengthsToSend) {
  const PacketLengthTable t = PacketLengthTable::BuiltIn();
  const std::pair<int, int> cases[] = {
      {703, 12},    {704, 4},     {0x0064, 55}, {0x0069, 47}, {0x0063, 4},  {0x0065, 17},
      {0x0825, 92},  {0x0801, 12}, {0x0202, 26}, {0x0A2A, 6},  {0x0BB0, 9},  {0x0B53, 52},
      {0x09A7, 10}, {0x0ACF, 68}, {0x007D, 2},  {0x0360, 6},  {0x0369, 6},  {0x02F1, 2},
  };
  for (auto [id, length] : cases) EXPECT_EQ(t.SendLength(id), length) << std::hex << id;
}

TEST(PacketLengthTable, ParserRejectsMalformedTokensAndKeepsFirstOfARepeatedId) {
  PacketLengthTable t({"0100:5 0101-0102:4+* junk 0103:x 0104:1 0105:3+ 0107-0106:2", "0100:9 0108:7"});
  EXPECT_EQ(t.Size(), 4u);
  EXPECT_EQ(t.GetLength(0x0100).value, 5);
  EXPECT_EQ(t.GetLength(0x0102).kind, kPacketVariable);
  EXPECT_EQ(t.IsReplayRecorded(0x0101), 1);
  EXPECT_EQ(t.GetLength(0x0108).value, 7);
  // "junk", "0103:x", a fixed length below 2, a variable base below 4, a reversed range.
  EXPECT_EQ(t.Errors().size(), 5u);
}

TEST(PacketLengthTable, GetPacketIdIsLittleEndian) {
  const uint8_t bytes[] = {0x36, 0x04, 0xFF};
  EXPECT_EQ(GetPacketId(bytes), 0x0436);
}
