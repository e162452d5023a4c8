/*
 * Pins the byte layout of what navigation sends, records and saves. The packet tests drive a
 * CNaviMgr through a TestNaviHost, which keeps sent and recorded bytes in vectors, and compare
 * those with hex text decoded by Hex. The result test needs no host: it saves results from one
 * manager, loads the block into a second one and then feeds that one damaged blocks.
 */
#include <gtest/gtest.h>

#include "NaviFixture.h"

namespace {

// Takes two digits per byte, so "230b" gives 0x23, 0x0B. An odd last digit is dropped, and
// std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> Hex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(NaviPacketTest, PrivateAirshipPacketsAreByteExact) {
  TestNaviHost host;
  CNaviMgr mgr(&host);
  // struct.pack('<H16si', 0x0A49, b'airplane_01.gat', 7): a 15-byte name and its terminator.
  EXPECT_TRUE(mgr.SendPrivateAirshipMove("airplane_01.gat", 7));
  // struct.pack('<Hi', 0x0B23, -2)
  mgr.SendPrivateAirshipRequest(-2);
  ASSERT_EQ(host.packets.size(), 2u);
  EXPECT_EQ(host.packets[0], Hex("490a616972706c616e655f30312e6761740007000000"));
  EXPECT_EQ(host.packets[1], Hex("230bfeffffff"));
  // 16 bytes leave no room for the terminator: refused, nothing sent.
  EXPECT_FALSE(mgr.SendPrivateAirshipMove("airplane_012.gat", 7));
  EXPECT_FALSE(mgr.SendPrivateAirshipMove("", 7));
  EXPECT_EQ(host.packets.size(), 2u);
}

TEST(NaviPacketTest, RecordedRequestFillsItsNameField) {
  TestNaviHost host;
  host.recording = true;
  host.currentMap = std::string(24, 'x');
  CNaviMgr mgr(&host);
  CNavi_Map* map = AddTestMap(mgr, std::string(24, 'x'));
  map->AddNpc(std::make_unique<CNavi_Object>(100, 1, "Guide", nullptr, 150, 150, map));
  // The NPC added above stands on the requested cell, 150, 150, so the request finds its target.
  // The options byte 6 is 2 + 4, which turns on options B and C and leaves A off.
  ASSERT_TRUE(mgr.StartNavigation({std::string(24, 'x'), kNaviEntryNpc, 6, 1, 150, 150, 1002}));
  ASSERT_EQ(host.events.size(), 1u);
  // struct.pack('<HHH24s6xiBBiii', 0x08AE, 910, 54, b'x'*24, 2, 6, 1, 150, 150, 1002)
  std::string name;
  for (int i = 0; i < 24; ++i) name += "78";
  EXPECT_EQ(host.events[0], Hex("ae088e033600" + name + "000000000000" "02000000" "06" "01" "96000000" "96000000"
                                "ea030000"));
  EXPECT_TRUE(mgr.optionB && mgr.optionC && !mgr.optionA);
}

TEST(NaviResultBlockTest, ResultsRoundTripAndHostileBlocksStopCleanly) {
  CNaviMgr mgr;
  AddTestMap(mgr, "prontera");
  AddTestMap(mgr, "izlude");
  ASSERT_TRUE(mgr.AddResultFromTokens({"prontera", "150/180", "Kafra", "east"}));
  ASSERT_TRUE(mgr.AddResultFromTokens({"izlude", "20/30"}));
  EXPECT_FALSE(mgr.AddResultFromTokens({"nowhere", "1/1"}));
  EXPECT_FALSE(mgr.AddResultFromTokens({"izlude", "501/1"}));
  EXPECT_FALSE(mgr.AddResultFromTokens({"izlude"}));
  // The first label is 11 bytes because each extra word is joined with a space in front: " Kafra
  // east". The second result has no label, so its record ends with a zero length.
  const std::vector<uint8_t> block = mgr.SaveResults();
  // count, then kind, name[20], x, y, label length, label.
  ASSERT_EQ(block.size(), 4u + (4 + 20 + 12 + 11) + (4 + 20 + 12));
  EXPECT_EQ(block[0], 2);

  CNaviMgr other;
  AddTestMap(other, "prontera");
  AddTestMap(other, "izlude");
  ASSERT_TRUE(other.LoadResults(block));
  ASSERT_EQ(other.GetResultCount(), 2);
  EXPECT_EQ(other.GetResult(0).label, " Kafra east");
  EXPECT_EQ(other.GetResult(1).x, 20);

  // Records read before the damage are kept. Offset 4 + 4 + 20 + 8 + 3 = 39 is the top byte of the
  // first label length, so 0x80 there makes it negative and no record survives.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int kept;
  } cases[] = {
      {"count past the records", [&] { auto b = block; b[0] = 0xFF; b[3] = 0x7F; return b; }(), 2},
      {"label past the end", [&] { auto b = block; b.resize(b.size() - 3); return b; }(), 1},
      {"negative label length", [&] { auto b = block; b[4 + 4 + 20 + 8 + 3] = 0x80; return b; }(), 0},
      {"count alone", {1, 0, 0, 0}, 0},
      {"short count: nothing read", {1, 0}, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Starts each case from two loaded results, so that a block which changes nothing (2 kept) can
    // be told from one which clears the list (0 kept).
    other.LoadResults(block);
    other.LoadResults(k.bytes);
    EXPECT_EQ(other.GetResultCount(), k.kept);
  }
  EXPECT_FALSE(other.LoadResults({}));
}

}  // namespace
