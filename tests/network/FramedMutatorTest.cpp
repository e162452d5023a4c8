// The framed mutator of the client fuzz targets (fuzz/FramedMutator.h): its
// outputs stay within the room given, keep the target's header, and mostly
// stay framed packets of the table's ids at their right lengths, while each
// kind of change (fields, inserts, drops, repeats, reorders, joins) happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "../../fuzz/FramedMutator.h"
#include "network/PacketLengthTable.h"

namespace {

// A stand-in for libFuzzer's byte mutator: one byte changed, sometimes one
// added or taken away.
size_t FlipOneByte(uint8_t* data, size_t size, size_t maxSize) {
  static uint32_t state = 1;
  state = state * 1103515245u + 12345u;
  const uint32_t r = state >> 8;
  if (size && r % 5 == 0) return size - 1;
  if (size < maxSize && r % 5 == 1) {
    data[size] = uint8_t(r);
    return size + 1;
  }
  if (size) data[r % size] ^= uint8_t(1u << (r % 8));
  return size;
}

class FramedMutatorTest : public ::testing::Test {
 protected:
  FramedMutatorTest() {
    table.lengths = &lengths;
    // A fixed one (0x0080: 7 bytes), a variable one (0x008D: 8 and more) and
    // a fixed one of 2 bytes (0x0B1B).
    table.ids = {0x0080, 0x008D, 0x0B1B};
    table.values = {150002};
  }
  static std::vector<uint8_t> Seed() {
    std::vector<uint8_t> seed = {63};
    const uint8_t leave[] = {0x80, 0x00, 0x12, 0x49, 0x02, 0x00, 0x01};
    const uint8_t chat[] = {0x8D, 0x00, 0x0D, 0x00, 0x12, 0x49, 0x02, 0x00, 'h', 'e', 'y', '!', 0};
    const uint8_t loaded[] = {0x1B, 0x0B};
    for (int i = 0; i < 3; ++i) {
      seed.insert(seed.end(), std::begin(leave), std::end(leave));
      seed.insert(seed.end(), std::begin(chat), std::end(chat));
      seed.insert(seed.end(), std::begin(loaded), std::end(loaded));
    }
    return seed;
  }
  // Whether the stream after the header is whole packets of the table's ids
  // at their right lengths.
  bool FramedOfTheTable(const std::vector<uint8_t>& bytes, size_t header) const {
    if (bytes.size() < header) return false;
    const std::vector<fuzz::FramedPiece> pieces =
        fuzz::SplitFramed(std::span<const uint8_t>(bytes).subspan(header), lengths);
    for (const fuzz::FramedPiece& piece : pieces) {
      if (!piece.framed) return false;
      const uint16_t id = uint16_t(piece.bytes[0] | piece.bytes[1] << 8);
      if (std::find(table.ids.begin(), table.ids.end(), id) == table.ids.end()) return false;
    }
    return true;
  }

  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  fuzz::FramedTable table;
};

TEST_F(FramedMutatorTest, OutputsStayInTheirRoomKeepTheHeaderAndMostlyStayFramed) {
  const std::vector<uint8_t> seed = Seed();
  int framed = 0, longer = 0, shorter = 0, changedSameSize = 0;
  const int runs = 3000;
  for (int i = 0; i < runs; ++i) {
    std::vector<uint8_t> data = seed;
    const size_t maxSize = 200;
    data.resize(maxSize);
    fuzz::FramedMutator mutator(table, &FlipOneByte, unsigned(i));
    const size_t size = mutator.Mutate(data.data(), seed.size(), maxSize);
    ASSERT_LE(size, maxSize);
    ASSERT_GE(size, 1u);
    data.resize(size);
    framed += FramedOfTheTable(data, 1);
    longer += size > seed.size();
    shorter += size < seed.size();
    changedSameSize += size == seed.size() && data != seed;
  }
  // Most outputs are packets a handler takes; each kind of change happens.
  EXPECT_GT(framed, runs * 8 / 10);
  EXPECT_GT(longer, runs / 10);
  EXPECT_GT(shorter, runs / 10);
  EXPECT_GT(changedSameSize, runs / 20);
}

TEST_F(FramedMutatorTest, AHeaderThatTheInputSaysIsKeptOutOfThePackets) {
  // As the character server's inputs: the high bit says four bytes of the
  // account id follow the option byte.
  table.headerOf = [](const uint8_t* data, size_t size) -> size_t { return size && (data[0] & 0x80) ? 5 : 1; };
  std::vector<uint8_t> seed = Seed();
  seed[0] = 0x80 | 9;
  seed.insert(seed.begin() + 1, {0xD1, 0x84, 0x1E, 0x00});
  int framed = 0;
  for (int i = 0; i < 1000; ++i) {
    std::vector<uint8_t> data = seed;
    data.resize(400);
    fuzz::FramedMutator mutator(table, &FlipOneByte, unsigned(i));
    data.resize(mutator.Mutate(data.data(), seed.size(), data.size()));
    framed += FramedOfTheTable(data, table.HeaderOf(data.data(), data.size()));
  }
  EXPECT_GT(framed, 800);
}

// The costly option bit is set in about one mutant in four, from parents
// that have it and parents that do not; the other bits are left alone.
TEST_F(FramedMutatorTest, RareOptionBitsAreSetInAFewMutantsOnly) {
  table.rareBits = 0x40;
  for (const uint8_t option : {uint8_t(0x7F), uint8_t(0x3F)}) {
    std::vector<uint8_t> seed = Seed();
    seed[0] = option;
    int set = 0;
    for (int i = 0; i < 800; ++i) {
      std::vector<uint8_t> data = seed;
      data.resize(400);
      fuzz::FramedMutator mutator(table, nullptr, unsigned(i));
      const bool crossed = i % 2;
      data.resize(crossed ? mutator.CrossOver(seed, seed, data.data(), data.size())
                          : mutator.Mutate(data.data(), seed.size(), data.size()));
      ASSERT_FALSE(data.empty());
      set += (data[0] & 0x40) != 0;
      if (crossed) {
        EXPECT_EQ(data[0] & 0xBF, 0x3F);
      }
    }
    EXPECT_GT(set, 120) << int(option);
    EXPECT_LT(set, 280) << int(option);
  }
}

// A rare id (one that ends the target's run, 0x0080 here) comes in new
// packets about one time in rareIdOdds of the others; the packets of the
// input keep theirs.
TEST_F(FramedMutatorTest, RareIdsComeInFewNewPackets) {
  const auto count = [&](uint16_t id, const std::vector<uint8_t>& bytes) {
    int n = 0;
    for (const fuzz::FramedPiece& piece : fuzz::SplitFramed(std::span<const uint8_t>(bytes).subspan(1), lengths))
      n += piece.framed && uint16_t(piece.bytes[0] | piece.bytes[1] << 8) == id;
    return n;
  };
  const std::vector<uint8_t> seed = {63};
  int added[2] = {};
  for (const bool rare : {false, true}) {
    table.rareIds.clear();
    if (rare) table.rareIds = {0x0080};
    for (int i = 0; i < 3000; ++i) {
      std::vector<uint8_t> data = seed;
      data.resize(400);
      fuzz::FramedMutator mutator(table, nullptr, unsigned(i));
      data.resize(mutator.Mutate(data.data(), seed.size(), data.size()));
      added[rare] += count(0x0080, data);
    }
  }
  EXPECT_GT(added[0], 500);
  EXPECT_LT(added[1] * 4, added[0]);
  EXPECT_GT(added[1], 0);
  // An input's own packets of the id stay.
  table.rareIds = {0x0080};
  int kept = 0;
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> data = Seed();
    const size_t size = data.size();
    data.resize(400);
    fuzz::FramedMutator mutator(table, nullptr, unsigned(i));
    data.resize(mutator.Mutate(data.data(), size, data.size()));
    kept += count(0x0080, data) >= 2;
  }
  EXPECT_GT(kept, 250);
}

TEST_F(FramedMutatorTest, CrossOverJoinsTwoStreamsAtPacketBounds) {
  const std::vector<uint8_t> first = Seed();
  std::vector<uint8_t> second = {7};
  for (int i = 0; i < 5; ++i) second.insert(second.end(), {0x1B, 0x0B});
  std::set<size_t> sizes;
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> out(300);
    fuzz::FramedMutator mutator(table, &FlipOneByte, unsigned(i));
    out.resize(mutator.CrossOver(first, second, out.data(), out.size()));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], 63);  // the first one's header
    EXPECT_TRUE(FramedOfTheTable(out, 1));
    sizes.insert(out.size());
  }
  EXPECT_GT(sizes.size(), 5u);
}

}  // namespace
