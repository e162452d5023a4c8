/*
 * Runs the path-finding command-line tool on small grids in a temporary folder and checks its exit
 * code, output and error text. The fixture writes two grids before each test, and Run puts the
 * game folder ahead of the test's own arguments; tests that need a different first argument call
 * PathFind directly. Exit code 0 goes with a route or the help text, 1 with no route or a failed
 * load, and 2 with wrong arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "TempDir.h"
#include "ToolRun.h"

using testsupport::TempDir;

namespace {

using testsupport::ToolRun;

ToolRun PathFind(const TempDir& dir, const std::vector<std::string>& args) {
  return testsupport::RunTool(PATHFIND_TOOL, args, dir);
}

class PathFindTool : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteGat("tiny.gat", {".....", ".###.", "....5"});
    std::vector<std::string> serpentine;
    for (int y = 0; y < 21; ++y) {
      std::string row(21, y % 2 ? '#' : '.');
      // The gap alternates between column 20 (y = 1, 5, 9...) and column 0 (y = 3, 7, 11...), so a
      // route from the top has to cross a whole open row between one gap and the next.
      if (y % 2) row[(y / 2) % 2 == 0 ? 20 : 0] = '.';
      serpentine.push_back(row);
    }
    WriteGat("long.gat", serpentine);
  }
  void WriteGat(const std::string& name, const std::vector<std::string>& rows) {
    const std::vector<uint8_t> bytes = gridtest::GatBytes(rows);
    // Grid files are binary; building the string from an iterator pair keeps zero bytes.
    dir.WriteFile("game/data/" + name, std::string(bytes.begin(), bytes.end()));
  }
  ToolRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), dir.Join("game"));
    return PathFind(dir, args);
  }
  TempDir dir;
};

TEST_F(PathFindTool, PrintsTheRouteCellByCell) {
  ToolRun r = Run({"tiny", "0", "1", "4", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "0 1\n0 0\n1 0\n2 0\n3 0\n4 0\n4 1\n");  // (4, 2) is of type 5
  EXPECT_EQ(r.err, "");
  // The grid is found by any spelling of the map's name.
  EXPECT_EQ(Run({"Tiny.GAT", "0", "1", "4", "1"}).out, r.out);
  EXPECT_EQ(Run({"tiny.rsw", "0", "1", "4", "1"}).out, r.out);

  r = Run({"--mode", "12", "tiny", "2", "2", "4", "2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "2 2\n3 2\n4 2\n");
}

TEST_F(PathFindTool, NoPathExitsOne) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"tiny", "0", "0", "2", "1"},    // into a wall
        std::vector<std::string>{"tiny", "0", "0", "4", "2"},    // type 5 in the default mode
        std::vector<std::string>{"tiny", "3", "0", "3", "0"},    // start equals goal
        std::vector<std::string>{"tiny", "0", "0", "9", "9"},    // outside the grid
        std::vector<std::string>{"long", "0", "0", "0", "20"}}) {  // too long for 149 nodes
    ToolRun r = Run(args);
    EXPECT_EQ(r.exitCode, 1) << args[1] << " " << r.err;
    EXPECT_EQ(r.out, "no path\n");
  }
  ToolRun r = Run({"--growable", "long", "0", "0", "0", "20"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Ten open rows of 21 cells, ten gaps and the goal: 210 + 10 + 1 = 221 lines, with the start
  // included.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 221);
  EXPECT_EQ(r.out.rfind("0 20\n"), r.out.size() - 5);
}

TEST_F(PathFindTool, HelpAndWrongArguments) {
  ToolRun r = PathFind(dir, {"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out.rfind("usage: pathfind", 0), 0u) << r.out;
  EXPECT_EQ(r.err, "");

  // Run still adds the game folder to the empty list. 99999999999 does not fit in 32 bits nor 300
  // in a byte, and both must be refused rather than wrapped.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"tiny", "0", "1", "4"},
        std::vector<std::string>{"tiny", "0", "1", "4", "1", "7"}, std::vector<std::string>{"tiny", "0", "x", "4", "1"},
        std::vector<std::string>{"tiny", "0", "1", "4", "99999999999"},
        std::vector<std::string>{"--mode", "300", "tiny", "0", "1", "4", "1"},
        std::vector<std::string>{"--fast", "tiny", "0", "1", "4", "1"}}) {
    r = Run(args);
    EXPECT_EQ(r.exitCode, 2) << args.size();
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage: pathfind"), std::string::npos);
  }

}

TEST_F(PathFindTool, NegativeCellsAndMissingFiles) {
  // Negative cells are numbers, not options.
  ToolRun r = Run({"tiny", "-1", "1", "0", "1"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "-1 1\n0 1\n");

  // A search without a route also exits with 1, but prints "no path"; here the output has to stay
  // empty.
  r = Run({"nowhere", "0", "0", "1", "1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("cannot load nowhere.gat"), std::string::npos) << r.err;

  r = PathFind(dir, {dir.Join("missing"), "tiny", "0", "1", "4", "1"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot enter"), std::string::npos) << r.err;
}

}  // namespace
