// Airship moves and warp destination lists through the journal: an airship's
// map or server move is the older move with the airplane loading picture set
// (and only when the move goes ahead), and the variable warp lists give one
// row per whole name field, never reading past the packet.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/manager/WindowId.h"

namespace {

using journaltest::Writer;

constexpr const char* kAirplane = "airplane loading picture set";

Writer Move(uint16_t id, const std::string& name, int x, int y) {
  Writer w(id);
  w.Name(name, 16).Int(x, 2).Int(y, 2);
  return w;
}
Writer ServerMove(uint16_t id, const std::string& name, uint32_t address, int port) {
  Writer w = Move(id, name, 150, 180);
  w.Int(address, 4).Int(port, 2);
  return w;
}
Writer WarpList(uint16_t id, const std::vector<std::string>& names) {
  Writer w(id);
  w.Int(0, 2);
  if (id == 0x0ABE) w.Int(27, 2);
  for (const std::string& n : names) w.Name(n, 16);
  return w;
}

class WarpPacketsTest : public journaltest::JournalTest {
 protected:
  // The airship packet gives the lines of the older packet with the same
  // fields, with the airplane line before the first line that starts with
  // `before` (none when empty).
  void ExpectOlderMoveWithAirplane(const Bytes& airship, const Bytes& older, const std::string& before) {
    journal.facts.mapName = "prontera";
    Lines expected = Run(older);
    if (!before.empty()) {
      auto at = std::find_if(expected.begin(), expected.end(),
                             [&](const std::string& l) { return l.rfind(before, 0) == 0; });
      ASSERT_NE(at, expected.end());
      expected.insert(at, kAirplane);
    }
    journal.facts.mapName = "prontera";
    EXPECT_EQ(Run(airship), expected);
  }
};

// Another map loads over the airplane picture; a move on the same map loads
// nothing, so it is the older move exactly; a server change always loads.
TEST_F(WarpPacketsTest, AirshipMovesAreTheOlderMovesWithTheAirplanePicture) {
  ExpectOlderMoveWithAirplane(Move(0x0A4B, "geffen.gat", 120, 60).bytes, Move(0x0091, "geffen.gat", 120, 60).bytes,
                              "map name");
  ExpectOlderMoveWithAirplane(Move(0x0A4B, "prontera.gat", 120, 60).bytes,
                              Move(0x0091, "prontera.gat", 120, 60).bytes, "");
  ExpectOlderMoveWithAirplane(ServerMove(0x0A4C, "izlude.gat", 0x0100007F, 7000).bytes,
                              ServerMove(0x0092, "izlude.gat", 0x0100007F, 7000).bytes, "connect map server");
  const Lines server = Run(ServerMove(0x0A4C, "izlude.gat", 0x0100007F, 0xFFFF).bytes);
  EXPECT_EQ(server, (Lines{"log: map server: the server moves the client to 127.0.0.1:65535, map izlude.gat", kAirplane,
                           "connect map server map=\"izlude.gat\" cell=150,180 address=0100007F port=65535 host=\"\""}));
}

TEST_F(WarpPacketsTest, AnAirshipMapNameIsCutToFifteenCharacters) {
  // A full 16-byte field: the older move takes all of it, the airship move 15.
  const Lines lines = Run(Move(0x0A4B, "abcdefghijkl.gat", 10, 20).bytes);
  EXPECT_TRUE(Has(lines, "map name \"abcdefghijk\""));
  EXPECT_TRUE(Has(lines, "mode 1 \"abcdefghijk.rsw\""));
  EXPECT_TRUE(Has(Run(Move(0x0091, "abcdefghijkl.gat", 10, 20).bytes), "map name \"abcdefghijkl\""));
}

TEST_F(WarpPacketsTest, ARefusedOrCutAirshipMoveLeavesTheLoadingPictureAlone) {
  for (const Bytes& p : {Move(0x0A4B, "a/b.gat", 1, 1).bytes, Move(0x0A4B, ".gat", 1, 1).bytes,
                         ServerMove(0x0A4C, "..\\x.gat", 1, 1).bytes, ServerMove(0x0A4C, "", 1, 1).bytes}) {
    const Lines lines = Run(p);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("refused"), std::string::npos) << lines[0];
  }
  for (Bytes p : {Move(0x0A4B, "geffen.gat", 1, 1).bytes, ServerMove(0x0A4C, "geffen.gat", 1, 1).bytes}) {
    p.pop_back();
    const Lines lines = Run(p);
    EXPECT_FALSE(Has(lines, kAirplane));
    EXPECT_EQ(CountOf(lines, "arrival cell") + CountOf(lines, "connect map server"), 0);
  }
}

// The skill's destination list: one row per name that is not empty, "cancel"
// always last; the 16th byte of a name is not part of it.
TEST_F(WarpPacketsTest, WarpChoiceListGivesItsNamedRowsAndCancel) {
  const Lines cancel = {"window text 39 27 \"cancel\""};
  struct Case {
    std::vector<std::string> names;
    Lines rows;
  } cases[] = {
      {{}, {}},
      {{"prontera.gat", "", "geffen.gat"}, {"window text 39 27 \"prontera.gat\"", "window text 39 27 \"geffen.gat\""}},
      {{std::string(16, 'x')}, {"window text 39 27 \"" + std::string(15, 'x') + "\""}},
  };
  for (const Case& c : cases) {
    journal.facts.openWindows = {WindowId::ChooseWarp};
    Lines expected = {"window 39 closed", "window 39 made", "window 39 message 59 27 0 0"};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.insert(expected.end(), cancel.begin(), cancel.end());
    EXPECT_EQ(Run(WarpList(0x0ABE, c.names).Sized()), expected);
  }
}

TEST_F(WarpPacketsTest, ShowWarpListReplacesTheOpenList) {
  journal.facts.openWindows = {WindowId::ShowWarp};
  EXPECT_EQ(Run(WarpList(0x0ABF, {"alberta.gat", "", "payon.gat"}).Sized()),
            (Lines{"window 308 closed", "window 308 made", "window text 308 34 \"alberta.gat\"",
                   "window text 308 34 \"payon.gat\""}));
  // An empty list still opens an empty window.
  EXPECT_EQ(Run(WarpList(0x0ABF, {}).Sized()), (Lines{"window 308 closed", "window 308 made"}));
}

// Only whole name fields count; a length past the bytes, or below the fixed
// part, reads nothing.
TEST_F(WarpPacketsTest, WarpListsReadOnlyWholeNamesWithinTheirLength) {
  for (const uint16_t id : {uint16_t{0x0ABE}, uint16_t{0x0ABF}}) {
    SCOPED_TRACE(id);
    const size_t head = id == 0x0ABE ? 6 : 4;
    Bytes p = WarpList(id, {"alberta.gat", "payon.gat"}).bytes;
    // The second name cut short by the length: only the first is a row.
    p.resize(head + 16 + 9);
    p[2] = uint8_t(p.size());
    Lines lines = Run(p);
    EXPECT_EQ(CountOf(lines, "window text"), id == 0x0ABE ? 2 : 1);
    EXPECT_TRUE(Has(lines, "window text " + std::to_string(id == 0x0ABE ? 39 : 308) + " " +
                               (id == 0x0ABE ? "27" : "34") + " \"alberta.gat\""));
    EXPECT_EQ(CountOf(lines, "window text " + std::to_string(id == 0x0ABE ? 39 : 308) + " " +
                                 (id == 0x0ABE ? "27" : "34") + " \"payon"),
              0);
    // The length word claims more than the bytes, or less than the head.
    Bytes inflated = WarpList(id, {"alberta.gat"}).Sized();
    inflated[2] = 0xFF, inflated[3] = 0x7F;
    EXPECT_EQ(RunQuiet(inflated), Lines{});
    Bytes below = WarpList(id, {"alberta.gat"}).Sized();
    below[2] = uint8_t(head - 1), below[3] = 0;
    EXPECT_EQ(RunQuiet(below), Lines{});
  }
}

}  // namespace
