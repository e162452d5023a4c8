// The resource inspector on map files read from an archive.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>

#include "FixtureArchive.h"
#include "TempDir.h"
#include "ToolRun.h"
#include "WorldMapFixtures.h"

using testsupport::TempDir;

namespace {

// One run of the inspector, with its "key=value" output split up. The exit code starts at -1 so
// that an unfilled result does not look like success.
struct ToolRun {
  int exitCode = -1;
  std::map<std::string, std::string> facts;
  std::vector<std::string> keys;  // in output order
  std::string err;
};

ToolRun ResInfo(const TempDir& dir, std::vector<std::string> args) {
  // The data folder goes in front, so the arguments a test passes keep their own order at the end
  // of the command line.
  args.insert(args.begin(), {"--data", dir.Join("game")});
  const testsupport::ToolRun run = testsupport::RunTool(RESINFO_TOOL, args, dir);
  ToolRun r;
  r.exitCode = run.exitCode;
  r.err = run.err;
  const std::string& out = run.out;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    // The last line may lack a line feed; it then runs to the end of the output.
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(start, end - start);
    // The split is at the first '=', so a value may itself contain one. Lines without '=' are
    // dropped. A key printed twice appears twice in keys, while facts keeps the later value.
    size_t eq = line.find('=');
    if (eq != std::string::npos) {
      r.keys.push_back(line.substr(0, eq));
      r.facts[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // After an unterminated last line start becomes out.size() + 1, which ends the loop.
    start = end + 1;
  }
  return r;
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Builds one archive holding an attribute, a ground and a world file of the same base name. Their
// sizes and counts differ from each other, so a fact taken from the wrong file or field shows up
// in the tests.
class WorldResInfoTest : public ::testing::Test {
 protected:
  WorldResInfoTest() {
    // Cells are stored row by row, index = y * 4 + x. Index 6 is therefore cell (2, 1) and index 7
    // is cell (3, 1), the two cells that the --cell test asks for.
    std::vector<maptest::GatCell> cells = maptest::NumberedCells(4, 3);
    cells[6].type = 1;
    cells[7].h[3] = -2.5f;
    maptest::GndSpec gnd;
    gnd.minor = 8;
    gnd.width = 5;
    gnd.height = 4;
    gnd.names = {"a.bmp", "b.bmp", "c.bmp"};
    gnd.lightmaps.resize(2);
    gnd.surfaces.resize(7);
    gnd.waterAcross = 2;
    gnd.waterDown = 3;
    // One level for each water part: 2 across times 3 down gives 6.
    gnd.levels.assign(6, 1.0f);
    maptest::RswSpec rsw;
    rsw.major = 2;
    rsw.minor = 6;
    rsw.build = 187;
    // Object 0 keeps the fixture's default type and is the one model counted below. Object 4, of
    // type 2, shows up in none of the printed counts.
    rsw.objects.resize(5);
    rsw.objects[1].type = 3;
    rsw.objects[2].type = 4;
    rsw.objects[3].type = 4;
    rsw.objects[4].type = 2;
    fixture::Archive archive;
    archive.entries = {{"data\\maps\\field.gat", Str(maptest::MakeGat(1, 3, 4, 3, cells))},
                       {"data\\maps\\field.gnd", Str(maptest::MakeGnd(gnd))},
                       {"data\\maps\\field.rsw", Str(maptest::MakeRsw(rsw))}};
    dir_.WriteFile("game/data.ozm", archive.Build());
  }
  TempDir dir_;
};

TEST_F(WorldResInfoTest, PrintsSizesVersionsAndCounts) {
  // The archive entry is "data\\maps\\field.gat"; the name asked for leaves out the data folder
  // and differs in case, and must still find it.
  ToolRun gat = ResInfo(dir_, {"Maps\\Field.gat"});
  ASSERT_EQ(gat.exitCode, 0) << gat.err;
  EXPECT_EQ(gat.facts["type"], "gat");
  EXPECT_EQ(gat.facts["version"], "1.3");
  EXPECT_EQ(gat.facts["width"], "4");
  EXPECT_EQ(gat.facts["height"], "3");
  EXPECT_EQ(gat.facts["cells"], "12");
  // Of the 12 cells four are blocked, which leaves 8. One of the three cells of type 1 is index 6,
  // set in the constructor.
  EXPECT_EQ(gat.facts["walkable"], "8");  // three cells of type 1, one of type 5

  ToolRun gnd = ResInfo(dir_, {"maps\\field.gnd"});
  ASSERT_EQ(gnd.exitCode, 0) << gnd.err;
  EXPECT_EQ(gnd.facts["type"], "gnd");
  EXPECT_EQ(gnd.facts["version"], "1.8");
  EXPECT_EQ(gnd.facts["width"], "5");
  EXPECT_EQ(gnd.facts["height"], "4");
  EXPECT_EQ(gnd.facts["textures"], "3");
  EXPECT_EQ(gnd.facts["lightmaps"], "2");
  EXPECT_EQ(gnd.facts["surfaces"], "7");
  EXPECT_EQ(gnd.facts["cells"], "20");
  EXPECT_EQ(gnd.facts["waterAcross"], "2");
  EXPECT_EQ(gnd.facts["waterDown"], "3");
  EXPECT_EQ(gnd.facts["waterParts"], "6");

  ToolRun rsw = ResInfo(dir_, {"maps\\field.rsw"});
  ASSERT_EQ(rsw.exitCode, 0) << rsw.err;
  EXPECT_EQ(rsw.facts["type"], "rsw");
  EXPECT_EQ(rsw.facts["version"], "2.6");
  EXPECT_EQ(rsw.facts["build"], "187");
  EXPECT_EQ(rsw.facts["width"], "1300");   // extent -600 .. 700
  EXPECT_EQ(rsw.facts["height"], "1700");  // extent -800 .. 900
  EXPECT_EQ(rsw.facts["extent"], "-600,700,-800,900");
  // The world's own file names are the fixture's defaults. They are printed as stored in the file
  // and do not follow the name "field" it was opened by.
  EXPECT_EQ(rsw.facts["ground"], "prontera.gnd");
  EXPECT_EQ(rsw.facts["attr"], "prontera.gat");
  EXPECT_EQ(rsw.facts["models"], "1");
  EXPECT_EQ(rsw.facts["sounds"], "1");
  EXPECT_EQ(rsw.facts["effects"], "2");
  EXPECT_EQ(rsw.facts["treeNodes"], "1365");
}

TEST_F(WorldResInfoTest, CellPrintsTypeAndCornerHeights) {
  // Cell (3, 1) is index 1 * 4 + 3 = 7, whose last corner the constructor set to -2.5. The other
  // corners keep their numbered heights, so a swapped corner or a swapped x and y would show.
  ToolRun r = ResInfo(dir_, {"maps\\field.gat", "--cell", "3", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only the cell's facts: "type" is the cell type here.
  EXPECT_EQ(r.keys, (std::vector<std::string>{"name", "x", "y", "type", "h0", "h1", "h2", "h3", "walkable"}));
  EXPECT_EQ(r.facts["type"], "4");
  EXPECT_EQ(r.facts["h0"], "13");
  EXPECT_EQ(r.facts["h1"], "13.25");
  EXPECT_EQ(r.facts["h2"], "13.5");
  EXPECT_EQ(r.facts["h3"], "-2.5");
  EXPECT_EQ(r.facts["walkable"], "1");

  r = ResInfo(dir_, {"maps\\field.gat", "--cell", "2", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.facts["type"], "1");
  EXPECT_EQ(r.facts["walkable"], "0");

  // The width is 4, so x = 4 is the first column outside. Exit code 1 stands for a request that
  // was understood but cannot be met, and 2 for an argument that is not a number.
  r = ResInfo(dir_, {"maps\\field.gat", "--cell", "4", "0"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("outside the 4 x 3 grid"), std::string::npos) << r.err;
  // A ground file is refused with --cell even though cell (0, 0) lies inside its grid.
  r = ResInfo(dir_, {"maps\\field.gnd", "--cell", "0", "0"});
  EXPECT_EQ(r.exitCode, 1);
  r = ResInfo(dir_, {"maps\\field.gat", "--cell", "x", "0"});
  EXPECT_EQ(r.exitCode, 2);
}

// A name written from the game folder, as a shell completes it there, reads the
// file inside the data folder; a folder named "data" inside the data folder
// keeps its own names.
TEST_F(WorldResInfoTest, NamesFromTheGameFolderReadInsideTheDataFolder) {
  // Each attribute file has its own width: 4 in the archive, 2 for the loose file and 3 for the
  // nested one. The width printed thus tells which file was read.
  std::vector<maptest::GatCell> cells = maptest::NumberedCells(2, 2);
  dir_.WriteFile("game/data/loose.gat", Str(maptest::MakeGat(1, 2, 2, 2, cells)));
  std::vector<maptest::GatCell> nested = maptest::NumberedCells(3, 1);
  dir_.WriteFile("game/data/data/inner.gat", Str(maptest::MakeGat(1, 2, 3, 1, nested)));
  const struct {
    const char* name;
    const char* type;
    const char* width;
  } cases[] = {
      {"data/maps/field.gat", "gat", "4"},     // in the archive
      {"DATA\\Maps\\field.gnd", "gnd", "5"},   // any case, either separator
      {"data/loose.gat", "gat", "2"},          // a loose file
      {"loose.gat", "gat", "2"},               // inside the data folder, as before
      {"data/inner.gat", "gat", "3"},          // the data folder's own "data" folder
      {"data/data/inner.gat", "gat", "3"},
  };
  for (const auto& c : cases) {
    ToolRun r = ResInfo(dir_, {c.name});
    ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.err;
    // The error output must stay empty too: a name that is found only on a second try must not
    // leave a message from the first.
    EXPECT_EQ(r.err, "") << c.name;
    EXPECT_EQ(r.facts["type"], c.type) << c.name;
    EXPECT_EQ(r.facts["width"], c.width) << c.name;
  }
  // A name that is nowhere still fails, with the loader's own text.
  ToolRun missing = ResInfo(dir_, {"data/none.gat"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("none.gat"), std::string::npos) << missing.err;
}

}  // namespace
