// The sign-board table through a real script: defaults filling the gaps of
// board entries only, unknown kinds as bitmaps, the lift, a failing entry
// left out (and the texts of the next entry still whole), empty tables; the
// map matching and the interface path of a bitmap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/LuaBridge.h"
#include "world/signboards/SignBoardTable.h"

namespace {

using signboards::SignBoardInfo;

constexpr const char* kTable = R"(
SignBoardList = {
  { "", 0, 0, 0, 1, "board_default.bmp", "Welcome", "0xFFFFFF" },
  { "Prontera", 150, 180, 5, 3, "sign.bmp" },
  { "prontera", 10, 11, 3, 5, nil, "kept", "0x00FF00" },
  { "izlude", 1, 2, 0, 2, "npc_flag" },
  { "boom", 0, 0, 0, 1 },
  { "geffen", 7, 8, 13, 3, "유저인터페이스\\x.bmp", "Geffen", "0x0000FF" },
}
function GetTableSizeForC(name)
  local t = _G[name]
  if t == nil then return 0 end
  return #t
end
function GetSignBoardListTable(i)
  local e = SignBoardList[i]
  if e[1] == "boom" then error("broken entry") end
  return e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]
end
)";

class SignBoardTableTest : public ::testing::Test {
 protected:
  SignBoardTableTest() { lua.Open(); }
  std::vector<SignBoardInfo> Load(const std::string& script) {
    std::string error;
    EXPECT_TRUE(lua.RunChunk(script, "signboards", &error)) << error;
    return signboards::LoadSignBoardTable(lua);
  }
  script::CLuaBridge lua;
};

}  // namespace

TEST_F(SignBoardTableTest, EntriesTakeTheDefaultsWhereTheyLackTexts) {
  const std::vector<SignBoardInfo> entries = Load(kTable);
  ASSERT_EQ(entries.size(), 4u);  // the defaults entry and the failing entry are not listed
  const struct {
    int32_t x, y, lift;
    const char* map;
    int32_t kind;
    const char *text, *image, *colour;
  } expected[] = {
      {150, 180, 2, "Prontera", signboards::kBoard, "Welcome", "sign.bmp", "0xFFFFFF"},
      {10, 11, 0, "prontera", signboards::kBitmap, "kept", "board_default.bmp", "0x00FF00"},
      {1, 2, -3, "izlude", signboards::kSprite, "", "npc_flag", ""},
      {7, 8, 10, "geffen", signboards::kBoard, "Geffen", "유저인터페이스\\x.bmp", "0x0000FF"},
  };
  for (size_t i = 0; i < entries.size(); ++i) {
    const SignBoardInfo& e = entries[i];
    const auto& x = expected[i];
    EXPECT_EQ(e.x, x.x) << i;
    EXPECT_EQ(e.y, x.y) << i;
    EXPECT_EQ(e.lift, x.lift) << i;
    EXPECT_EQ(e.map, x.map) << i;
    EXPECT_EQ(e.kind, x.kind) << i;
    EXPECT_EQ(e.text, x.text) << i;
    EXPECT_EQ(e.image, x.image) << i;
    EXPECT_EQ(e.colour, x.colour) << i;
  }
}

TEST_F(SignBoardTableTest, TablesWithoutPlacedEntriesGiveNoBoards) {
  for (const char* script : {"SignBoardList = { { \"\", 0, 0, 0, 1 } }\n"
                             "function GetTableSizeForC(n) return #SignBoardList end\n"
                             "function GetSignBoardListTable(i) return unpack(SignBoardList[i]) end",
                             "function GetTableSizeForC(n) error('no table') end",
                             "function GetTableSizeForC(n) return 0 end"})
    EXPECT_TRUE(Load(script).empty()) << script;
}

TEST(SignBoardPlacement, BoardsStandOnTheirMapAndBitmapsInTheInterfaceFolder) {
  std::vector<SignBoardInfo> entries(4);
  entries[0].map = "Prontera";
  entries[1].map = "prontera_in";
  entries[2].map = "PRONTERA";
  entries[3].map = "\xC7" "Ab";  // a double-byte character whose second byte is the letter A
  const auto on = [&](const char* map) {
    std::vector<size_t> out;
    for (const SignBoardInfo* e : signboards::BoardsOnMap(entries, map)) out.push_back(size_t(e - entries.data()));
    return out;
  };
  EXPECT_EQ(on("prontera.rsw"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(on("PronTera"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(on("prontera.rswx"), (std::vector<size_t>{0, 2}));
  EXPECT_EQ(on("prontera.gat"), std::vector<size_t>{});
  EXPECT_EQ(on(""), std::vector<size_t>{});
  EXPECT_EQ(on("\xC7" "ab.rsw"), std::vector<size_t>{});  // the A after the lead byte keeps its case
  EXPECT_EQ(on("\xC7" "AB.rsw"), std::vector<size_t>{3});
  EXPECT_EQ(signboards::SignBoardImagePath("sign.bmp"), "유저인터페이스\\sign.bmp");
  EXPECT_EQ(signboards::SignBoardImagePath("유저인터페이스\\sign.bmp"), "유저인터페이스\\sign.bmp");
}
