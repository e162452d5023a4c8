#include "network/PacketReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 0x0100 fixed, 8 bytes; 0x0200 variable with a 4-byte fixed part; 0x0300 fixed, 2 bytes.
const PacketLengthTable& SmallTable() {
  static const PacketLengthTable table({"0100:8 0200:4+ 0300:2"});
  return table;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

}  // namespace

TEST(PacketReader, FixedPacketFieldsEndAtTheTableLength) {
  // Two bytes beyond the packet's 8: they belong to the next packet.
  auto bytes = Bytes({0x00, 0x01, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF, 0xAA, 0xBB});
  PacketReader p(bytes, SmallTable());
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.Id(), 0x0100);
  EXPECT_FALSE(p.IsVariableLength());
  EXPECT_EQ(p.DeclaredLength(), 8u);
  EXPECT_EQ(p.Position(), 2u);
  EXPECT_EQ(p.U32(), 0x12345678u);
  EXPECT_EQ(p.I16(), -2);
  EXPECT_EQ(p.Remaining(), 0u);
  EXPECT_TRUE(p.Ok());
  EXPECT_EQ(p.U8(), 0) << "the byte after the declared length is not the packet's";
  EXPECT_FALSE(p.Ok());
}

TEST(PacketReader, VariablePacketFieldsEndAtItsLengthField) {
  auto bytes = Bytes({0x00, 0x02, 0x0B, 0x00, 'n', 'a', 'm', 'e', 0, 0x07, 0x01, 0x02, 0x03});
  PacketReader p(bytes, SmallTable());
  ASSERT_TRUE(p.Ok());
  EXPECT_EQ(p.Id(), 0x0200);
  EXPECT_TRUE(p.IsVariableLength());
  EXPECT_EQ(p.DeclaredLength(), 11u);
  EXPECT_EQ(p.Position(), 4u);
  EXPECT_EQ(p.FixedText(5), "name");
  EXPECT_EQ(p.U16(), 0x0107);
  EXPECT_TRUE(p.Ok());
  EXPECT_FALSE(p.Skip(1));
  EXPECT_FALSE(p.Ok());

  // Ids the table does not know are framed by their length field too.
  auto unknown = Bytes({0x63, 0x00, 0x05, 0x00, 0x2A});
  PacketReader u(unknown, SmallTable());
  ASSERT_TRUE(u.Ok());
  EXPECT_TRUE(u.IsVariableLength());
  EXPECT_EQ(u.U8(), 0x2A);
  EXPECT_EQ(u.Remaining(), 0u);
}

TEST(PacketReader, BadHeadersAndLengths) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    PacketHeaderState state;
    size_t declared;
  };
  const Case cases[] = {
      {"no bytes", {}, PacketHeaderState::Incomplete, 0},
      {"half an id", Bytes({0x00}), PacketHeaderState::Incomplete, 0},
      {"variable id without its length", Bytes({0x00, 0x02, 0x09}), PacketHeaderState::Incomplete, 0},
      {"variable length 0", Bytes({0x00, 0x02, 0x00, 0x00, 1, 2}), PacketHeaderState::Broken, 0},
      {"variable length 3", Bytes({0x00, 0x02, 0x03, 0x00, 1, 2}), PacketHeaderState::Broken, 3},
      {"variable length above the bytes", Bytes({0x00, 0x02, 0x07, 0x00, 1, 2}), PacketHeaderState::Complete, 7},
      {"variable length 0xFFFF", Bytes({0x00, 0x02, 0xFF, 0xFF, 1, 2}), PacketHeaderState::Complete, 0xFFFF},
      {"fixed packet cut short", Bytes({0x00, 0x01, 1, 2, 3, 4, 5}), PacketHeaderState::Complete, 8},
  };
  for (const Case& c : cases) {
    const PacketHeader h = ReadPacketHeader(c.bytes, SmallTable());
    EXPECT_EQ(h.state, c.state) << c.what;
    EXPECT_EQ(h.length, c.declared) << c.what;
    PacketReader p(c.bytes, SmallTable());
    EXPECT_FALSE(p.Ok()) << c.what;
    EXPECT_EQ(p.Remaining(), 0u) << c.what;
    EXPECT_EQ(p.U8(), 0) << c.what;
    if (c.bytes.size() >= 2) {
      EXPECT_EQ(p.Id(), c.bytes[0] | c.bytes[1] << 8) << c.what;
    }
  }
}

TEST(PacketReader, EveryCutOfAPacketIsRefusedWithoutOverread) {
  const std::vector<std::vector<uint8_t>> packets = {
      Bytes({0x00, 0x01, 1, 2, 3, 4, 5, 6}),
      Bytes({0x00, 0x02, 0x09, 0x00, 'a', 'b', 'c', 0, 9}),
      Bytes({0x00, 0x03}),
  };
  for (const auto& whole : packets) {
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
      std::vector<uint8_t> bytes(whole.begin(), whole.begin() + cut);
      PacketReader p(bytes, SmallTable());
      EXPECT_EQ(p.Ok(), cut == whole.size()) << "cut " << cut;
      // Reading everything there is never passes the bytes (the sanitizer build
      // sees any overread) and only a whole packet reads to its end.
      while (p.Ok() && p.Remaining() > 0) p.U8();
      EXPECT_EQ(p.Ok(), cut == whole.size()) << "cut " << cut;
    }
  }
}

TEST(PacketReader, PositionsCountFromThePacketStart) {
  auto bytes = Bytes({0x00, 0x01, 10, 20, 30, 40, 50, 60});
  PacketReader p(bytes, SmallTable());
  ASSERT_TRUE(p.Seek(6));
  EXPECT_EQ(p.U8(), 50);
  ASSERT_TRUE(p.Seek(0));
  EXPECT_EQ(p.U16(), 0x0100) << "the header can be read again";
  EXPECT_FALSE(p.Seek(9));
  EXPECT_FALSE(p.Ok());
}
