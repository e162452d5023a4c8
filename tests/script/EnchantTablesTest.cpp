// The enchant tables: the scripts' C functions check their arguments in order
// and answer (false, text) or their own last two arguments, item-db names are
// resolved (unresolved ones dropped, a later name of one id winning), tables
// are replaced whole, 64-bit ids keep their value, entries of the wrong shape
// are skipped, and the load stops at the first failing step with one box.
#include <map>
#include <string>

#include "ScriptTestSupport.h"
#include "script/EnchantTables.h"

namespace {

// Gem and Gem_Alias share id 985, so a material table naming both must settle on one count. Sword,
// 1101, is the id the fixture's slot lambda answers with 3; every other id gets 1.
const std::map<std::string, int32_t> kItemIds = {
    {"Sword", 1101}, {"Armor", 2301}, {"Str1", 4700}, {"Str2", 4701}, {"Agi1", 4710},
    {"Gem", 985},    {"Gem_Alias", 985}, {"Ore", 984}, {"Hat", 5001}};

class EnchantTablesTest : public ScriptTest {
 protected:
  // A name missing from kItemIds comes back as 0, which the tables take as "not resolved"; no real
  // entry here may therefore use id 0.
  CEnchantMgr mgr{nullptr,
                  [](const std::string& name) {
                    auto it = kItemIds.find(name);
                    return it == kItemIds.end() ? 0 : it->second;
                  },
                  [](int32_t id) { return id == 1101 ? 3 : 1; }};
  // The text of the global "__last", read back through a check that fails
  // with it (its message box carries the text).
  std::string Peek() {
    // Boxes of earlier steps are dropped first, so Boxes()[0] can only come from this check. If
    // the check raises no box, the answer is an empty string.
    boxes_.Clear();
    mgr.RunText("function __peek() return false, __last end", "peek");
    mgr.CallScriptCheck("__peek");
    return boxes_.Count() ? boxes_.Boxes()[0].text : std::string();
  }
};

TEST_F(EnchantTablesTest, ArgumentChecksAnswerTheFirstFailingArgument) {
  // Arguments are numbered from 1 in the texts. Strings of digits pass as numbers, so ('1', '2',
  // '3') is accepted and answers its last two, "2 3", while 'x' is refused. In the last case {}
  // lies below the two arguments the function reads, so it is not checked.
  const struct {
    const char* call;
    const char* answer;
  } cases[] = {
      {"C_SetCaution(5, 'abc')", "5 abc"},
      {"C_SetCaution('x', 'abc')", "false L_SetCaution : 1th argument must be number"},
      {"C_SetCaution(5, {})", "false L_SetCaution : 2th argument must be string"},
      {"C_SetCondition(1, 2, 'x')", "false L_SetCondition : 3th argument must be number"},
      {"C_SetCondition('1', '2', '3')", "2 3"},
      {"C_ApproveRandomOption(1, 1)", "false L_ApproveRandomOption : 2th argument must be boolean"},
      {"C_SetReset(1, true, 1, 2, 3)", "false L_SetReset : 5th argument must be table"},
      {"C_SetRequire(1, 0, 'a', {})", "false L_SetRequire : 3th argument must be number"},
      {"C_SetSlotOrder(1, 2)", "false L_SetSlotOrder : 2th argument must be table"},
      {"C_AddUpgradeEnchant(1, 0, 'Str1', {}, 5, {})",
       "false L_AddUpgradeEnchant : 4th argument must be string"},
      {"C_AddPerfectEnchant(1, 0, 'Str1', 5, 6)", "false L_AddPerfectEnchant : 5th argument must be table"},
      // Only the function's own arguments, counted from the top, are read.
      {"C_SetCaution({}, 7, 'abc')", "7 abc"},
  };
  for (const auto& c : cases) {
    // Both results are joined into one global: C_SetCaution(5, 'abc') gives a = 5 and b = 'abc',
    // so "5 abc". tostring is needed because a failed check answers the boolean false, which Lua's
    // .. cannot join. RunText stays true even then, since a failed check is an ordinary answer and
    // not a script error.
    EXPECT_TRUE(mgr.RunText(std::string("local a, b = ") + c.call + "\n__last = tostring(a) .. ' ' .. tostring(b)",
                            "case"));
    EXPECT_EQ(Peek(), c.answer) << c.call;
  }
  EXPECT_EQ(mgr.FindEnchant(3, 0), nullptr) << "a failed check stores nothing";
}

TEST_F(EnchantTablesTest, TheFunctionsFillTheTables) {
  ASSERT_TRUE(mgr.RunText(
      "C_AddTargetItem(1, 'Sword') C_AddTargetItem(1, 'Nothing') C_AddTargetItem(1, 'Sword')\n"
      "C_AddTargetItem(2, 'Nothing')\n"
      "C_SetCondition(1, 0, 0) C_ApproveRandomOption(1, true)\n"
      "C_SetSlotOrder(1, {3, 2, 'x', 1})\n"
      "C_SetCaution(1, 'careful')\n"
      "C_SetReset(1, true, 9, 50000, {Ore = 2})\n"
      "C_SetRequire(1, 3, 1000, {Gem = 1, Gem_Alias = 4, Nothing = 2, [5] = 7, Ore = 'x'})\n"
      "C_SetEnchant(1, 3, 0, {Str1 = 1, Agi1 = 2})\n"
      "C_SetEnchant(1, 3, 0, {Str2 = 1})\n"
      "C_AddPerfectEnchant(1, 3, 'Str1', 2500, {Gem = 2.6})\n"
      "C_AddPerfectEnchant(1, 3, 'Nothing', 2500, {})\n"
      "C_AddUpgradeEnchant(1, 3, 'Str1', 'Str2', 700, {})\n"
      "C_AddUpgradeEnchant(1, 3, 'Str1', 'Nothing', 700, {})\n"
      "C_SetCaution(2^63 + 2^12, 'high')\n",
      "tables"));
  EXPECT_EQ(mgr.FindEnchant(2, 0), nullptr) << "only unresolved targets: no entry";
  const ENCHANT_INFO* e = mgr.FindEnchant(1, 0);
  ASSERT_NE(e, nullptr);
  // Sword was added twice and is kept twice; only the unresolved name between the two calls is
  // dropped.
  EXPECT_EQ(e->targetItems, (std::vector<int32_t>{1101, 1101}));
  EXPECT_TRUE(e->approveRandomOption);
  EXPECT_EQ(e->slotOrder, (std::vector<uint32_t>{3, 2, 1})) << "non-number entries skipped";
  EXPECT_EQ(e->caution, "careful");
  EXPECT_TRUE(e->reset.enabled);
  EXPECT_EQ(e->reset.cost, 50000u);
  EXPECT_EQ(e->reset.materials, (EnchantMaterials{{984, 2}}));
  // pairs order is not fixed in Lua, so taking the names in sorted order is what makes 4 the
  // steady count for 985. [5] = 7 falls out for its number key and Ore = 'x' for its text count.
  const ENCHANT_SLOT_INFO& s = e->slots.at(3);
  EXPECT_EQ(s.requireCost, 1000u);
  // "Gem_Alias" sorts after "Gem": its count wins; other shapes are skipped.
  EXPECT_EQ(s.requireMaterials, (EnchantMaterials{{985, 4}}));
  ASSERT_EQ(s.enchantsByGrade.size(), 1u);
  // The second C_SetEnchant names the same slot 3 and grade 0, so Str1 and Agi1 are gone rather
  // than merged with Str2.
  EXPECT_EQ(s.enchantsByGrade.at(0), (std::map<int32_t, uint64_t>{{4701, 1}})) << "replaced whole";
  ASSERT_EQ(s.perfectEnchants.size(), 1u);
  // Gem = 2.6 becomes 3; plain truncation would give 2.
  EXPECT_EQ(s.perfectEnchants.at(4700).materials, (EnchantMaterials{{985, 3}})) << "counts rounded";
  ASSERT_EQ(s.upgradeEnchants.size(), 1u);
  // The upgrade is stored under its source item, 4700. The second call cannot overwrite it,
  // because an unresolved result drops the whole entry.
  EXPECT_EQ(s.upgradeEnchants.at(4700).resultItem, 4701);
  // FindEnchant takes the low and high 32 bits of the id: 2^63 + 2^12 splits into 0x1000 and
  // 0x80000000. The sum fits a double exactly, but it exceeds the signed 64-bit range, so it must
  // be converted as unsigned.
  const ENCHANT_INFO* high = mgr.FindEnchant(0x1000, 0x80000000);
  ASSERT_NE(high, nullptr);
  EXPECT_EQ(high->caution, "high");
}

TEST_F(EnchantTablesTest, SlotCountsOfNamedItems) {
  ASSERT_TRUE(mgr.RunText("__last = C_GetSlotCount('Sword') .. ' ' .. C_GetSlotCount('Nothing') .. ' ' .. "
                          "C_GetSlotCount({})",
                          "slots"));
  // The slot lambda would answer 1 for id 0, so the -1 for 'Nothing' shows that an unresolved name
  // never gets its answer. A table as argument gives the same -1 instead of a script error.
  EXPECT_EQ(Peek(), "3 -1 -1");
}

TEST_F(EnchantTablesTest, TheLoadStopsAtTheFirstFailingStep) {
  const struct {
    const char* list;
    bool ok;
    const char* box;
  } cases[] = {
      {"function CheckFile() return true, '' end function LoadAllData() C_SetCaution(7, 'x') return true, 'ok' end",
       true, nullptr},
      {"function CheckFile() return false, 'broken list' end function LoadAllData() return true, '' end", false,
       "broken list"},
      {"function CheckFile() return true, '' end function LoadAllData() return 1 end", false, nullptr},
      {"function CheckFile() error('oops') end", false, "oops"},
  };
  for (const auto& c : cases) {
    Write("data/LuaFiles514/Lua Files/Enchant/EnchantList_f.lub", "MAX = MAX_SLOT_NUM");
    Write("data/LuaFiles514/Lua Files/Enchant/EnchantList.lub", c.list);
    // A fresh manager for each case keeps the entry 7 stored by the first one from showing up in
    // the others.
    CEnchantMgr loaded(nullptr, [](const std::string&) { return 0; });
    boxes_.Clear();
    EXPECT_EQ(loaded.LoadEnchantList(), c.ok) << c.list;
    EXPECT_EQ(boxes_.Count(), c.box ? 1u : 0u) << c.list;
    if (c.box && boxes_.Count()) {
      EXPECT_EQ(boxes_.Boxes()[0].caption, "CEnchantMgr");
      // The text is searched, not compared, because Lua's error() puts the chunk name and line in
      // front of "oops".
      EXPECT_NE(boxes_.Boxes()[0].text.find(c.box), std::string::npos) << boxes_.Boxes()[0].text;
    }
    if (c.ok) {
      EXPECT_NE(loaded.FindEnchant(7, 0), nullptr);
    }
  }
}

}  // namespace
