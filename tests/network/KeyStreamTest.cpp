/*
 * Pins down the packet key stream and the sequence generator by what they give for chosen seeds.
 * The key stream tests pick multipliers and addends that let the state be followed by hand. The
 * generator tests compare state, multiplier and addend across seeds, extra values and sets of
 * constants.
 */
#include "network/PacketKeyStream.h"

#include <gtest/gtest.h>


TEST(PacketKeyStream, MadeReady) {
  CReassemblyPacketMgr mgr;
  EXPECT_TRUE(mgr.IsCreated());
}

TEST(PacketKeyStream, AfterAResetEveryKeyIsZero) {
  CReassemblyPacketMgr mgr;
  mgr.Seed(0xDEADBEEF, 5, 7);
  for (int reset : {1, 2}) {
    EXPECT_EQ(mgr.NextKey(reset), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(mgr.NextKey(0), 0);
    EXPECT_EQ(mgr.Stream().state, 0u);
    // Leaves a nonzero state, so the second reset value has something to clear.
    mgr.Seed(1, 2, 3);
  }
}

TEST(PacketKeyStream, KeyIsBits16To30OfTheState) {
  CReassemblyPacketMgr mgr;
  mgr.NextKey(1);
  mgr.Seed(0, 1, 1);
  // With multiplier 1 and addend 1 the state counts the calls: 65535 after this loop, still key 0,
  // then 0x10000 on the next call, key 1.
  for (int i = 1; i < 65536; ++i) ASSERT_EQ(mgr.NextKey(0), 0) << i;
  EXPECT_EQ(mgr.NextKey(0), 1);
  mgr.Seed(0xFFFF0000u, 1, 0);
  EXPECT_EQ(mgr.NextKey(0), 0x7FFF);  // bit 31 is not part of the key
}

TEST(SequenceRandomGenerator, StartsNeutralAndSeedsFromItsConstants) {
  CSequenceRandomGenerator g;
  EXPECT_EQ(g.State(), 0u);
  EXPECT_EQ(g.Multiplier(), 1u);
  EXPECT_EQ(g.Addend(), 0u);

  g.Seed(0x1234, 0);
  EXPECT_LT(g.State(), 0x10000u);
  EXPECT_EQ(g.Multiplier(), SequenceSeedConstants().multiplier);
  // The start state is a rearrangement of the seed's nibbles.
  uint32_t state = g.State();
  int digits[16] = {};
  for (int i = 0; i < 4; ++i) ++digits[(state >> (4 * i)) & 0xF];
  // The state has four nibbles, so a sum of 4 means each is one of the seed's digits 1 to 4.
  EXPECT_EQ(digits[1] + digits[2] + digits[3] + digits[4], 4);

  uint32_t addend = g.Addend();
  g.Seed(0x1234, 0xFFFFFFFF);
  EXPECT_EQ(g.Addend(), ~addend);  // the extra value is exclusive-ored in

  SequenceSeedConstants other;
  // A changed mixHigh moves the addend but leaves the start state.
  other.mixHigh ^= 0x1111;
  CSequenceRandomGenerator mixed(other);
  mixed.Seed(0x1234, 0);
  EXPECT_NE(mixed.Addend(), addend);
  EXPECT_EQ(mixed.State(), g.State());
  g.Seed(0x1234, 0);
  EXPECT_EQ(g.Addend(), addend);  // each generator keeps its own constants

  g.Reset();
  EXPECT_EQ(g.Multiplier(), 1u);
}

TEST(SequenceRandomGenerator, AHandedInMultiplierIsTheGeneratorsOwn) {
  SequenceSeedConstants loaded;
  loaded.multiplier = 0x10001;
  CSequenceRandomGenerator g(loaded);
  g.Seed(5, 0);
  EXPECT_EQ(g.Multiplier(), 0x10001u);
  CSequenceRandomGenerator plain;
  plain.Seed(5, 0);
  EXPECT_EQ(plain.Multiplier(), SequenceSeedConstants().multiplier);
}
