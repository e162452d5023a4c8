// The item-reform tables: every data problem is found in its words, all of
// them go into one box with their count and the first lines, values failing a
// range are kept as read, entries that are not tables are skipped, and the
// lookups follow each reform item's list order.
#include <algorithm>
#include <map>
#include <string>

#include "ScriptTestSupport.h"
#include "script/ItemReformTables.h"

namespace {

// M1 to M7 are one more than the six materials a reform may have, which lets a script overstep
// that limit with names that all resolve.
const std::map<std::string, int32_t> kIds = {{"Knife", 1201}, {"Cutter", 1202}, {"Sword", 1101}, {"Box", 12000},
                                             {"M1", 901}, {"M2", 902}, {"M3", 903}, {"M4", 904}, {"M5", 905},
                                             {"M6", 906}, {"M7", 907}};

class ItemReformTablesTest : public ScriptTest {
 protected:
  CItemReformMgr mgr{nullptr, [](const std::string& name) {
                       auto it = kIds.find(name);
                       return it == kIds.end() ? 0 : it->second;
                     }};
};

// Base passes every check by itself, so each problem in a test comes from its own overrides.
// Reform copies extra last, so its keys win, and a Material given there replaces { M1 = 1 } whole.
constexpr const char* kGood =
    "Base = { NeedRefineMin = 0, NeedRefineMax = 10, NeedOptionNumMin = 0, IsEmptySocket = false,\n"
    "         ChangeRefineValue = 0, RandomOptionCode = '', PreserveSocketItem = true, PreserveGrade = true }\n"
    "function Reform(base, result, extra)\n"
    "  local r = { BaseItem = base, ResultItem = result, Material = { M1 = 1 } }\n"
    "  for k, v in pairs(Base) do r[k] = v end\n"
    "  for k, v in pairs(extra or {}) do r[k] = v end\n"
    "  return r\n"
    "end\n";

TEST_F(ItemReformTablesTest, EveryDataProblemHasABoxOfItsOwnAndReadingGoesOn) {
  boxes_.Clear();
  ASSERT_TRUE(mgr.LoadText(std::string(kGood) +
                           "ReformInfo = {\n"
                           "  [1] = Reform('Knife', 'Sword', { NeedRefineMax = 21 }),\n"
                           "  [2] = Reform('Cutter', 'Sword', { NeedRefineMin = 5, NeedRefineMax = 3,\n"
                           "         ChangeRefineValue = -21, Material = { M1 = 1, M2 = 1, M3 = 1, M4 = 1,\n"
                           "         M5 = 1, M6 = 1, M7 = 1 } }),\n"
                           "  [3] = Reform('Knife', 'Sword', { ChangeRefineValue = -3, IsEmptySocket = 7,\n"
                           "         InformationString = { 'a', 'b', 'c' } }),\n"
                           "  [4] = 'not a table',\n"
                           "}\n"
                           "ReformItemList = { Box = { 3, 9, 1 } }\n"));
  // Reform 2 breaks three rules at once and gets three texts, so one problem does not end the
  // checks of an entry. Its ChangeRefineValue of -21 is reported, while the -3 of reform 3 is not.
  // IsEmptySocket = 7 has the wrong type and is reported like a missing field.
  const std::vector<std::string> expected = {
      "ReformInfo[ 1 ].needRefineMax must be between needRefineMin and 20",
      "Num of ReformInfo[ 2 ].Material can't be more than 6",
      "ReformInfo[ 2 ].needRefineMax must be between needRefineMin and 20",
      "ReformInfo[ 2 ].ChangeRefineValue can't be less than 0 and more than 20",
      "ReformInfo[ 3 ] : Can't find IsEmptySocket",
      "ReformInfo: an entry that is not a table under a number is skipped",
      "ReformItemList[ Box ] : Can't find [ 9 ] in ReformInfo",
  };
  // Both sides are sorted because Lua walks a table in no fixed order, so the order in which the
  // entries are checked may vary.
  std::vector<std::string> problems = mgr.Problems();
  std::sort(problems.begin(), problems.end());
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(problems, sorted);
  // One box each, captioned "Error", in the order the problems were found.
  ASSERT_EQ(boxes_.Count(), expected.size());
  // This loop uses the unsorted list: box i must carry problem i, whatever order the walk took.
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(boxes_.Boxes()[i].caption, "Error");
    EXPECT_EQ(boxes_.Boxes()[i].text, mgr.Problems()[i]);
  }
  // Values failing their range are kept as read; the seven materials all stored.
  const REFORM_INFO* knife = mgr.FindReformInfo(12000, 1201);
  // Box lists 3, 9 and 1, and reforms 3 and 1 both start from Knife. Reform 3 comes first, so its
  // -3 is found and not the 0 of reform 1.
  ASSERT_NE(knife, nullptr);
  EXPECT_EQ(knife->ChangeRefineValue, -3) << "the first listed reform of the base item";
  EXPECT_EQ(knife->InformationString, "a\nb\nc");
  const REFORM_INFO* cutter = mgr.FindReformInfo(12000, 1202);
  EXPECT_EQ(cutter, nullptr) << "reform 2 is not listed for the box";
  // The missing 9 adds nothing, and the two Knife reforms each add their base item, so 1201
  // appears twice.
  EXPECT_EQ(mgr.GetBaseItemList(12000), (std::vector<int32_t>{1201, 1201}));
  EXPECT_TRUE(mgr.IsReformItem(12000));
  // Knife is only a base item; what counts as a reform item is a key of ReformItemList.
  EXPECT_FALSE(mgr.IsReformItem(1201));
}

TEST_F(ItemReformTablesTest, ManyProblemsShowManyBoxes) {
  // Each entry has one problem only: with a minimum of -1, the maximum of 10 still lies between
  // the minimum and 20. Twenty entries thus give twenty texts, and no limit cuts the number of
  // boxes.
  std::string script = std::string(kGood) + "ReformInfo = {}\nfor i = 1, 20 do ReformInfo[i] = Reform('Knife', 'Sword', "
                                            "{ NeedRefineMin = -1 }) end\nReformItemList = {}\n";
  boxes_.Clear();
  ASSERT_TRUE(mgr.LoadText(script));
  EXPECT_EQ(mgr.Problems().size(), 20u);
  EXPECT_EQ(boxes_.Count(), 20u);
}

TEST_F(ItemReformTablesTest, MissingTablesAreReportedAndLeaveNothing) {
  boxes_.Clear();
  // A global of the wrong type, here 5, counts as missing. The load still answers true, as these
  // are data problems; only the text that does not parse, at the end, makes it false.
  ASSERT_TRUE(mgr.LoadText("ReformItemList = 5"));
  EXPECT_EQ(mgr.Problems(), (std::vector<std::string>{"Can't find global table \"ReformInfo\"",
                                                        "Can't find global table \"ReformItemList\""}));
  EXPECT_TRUE(mgr.GetBaseItemList(12000).empty());
  EXPECT_FALSE(mgr.LoadText("this is not lua"));
}

}  // namespace
