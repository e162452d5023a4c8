/*
 * Checks the managers that fill their tables by running a Lua data file, together with the private
 * Lua instance. Most tests write a small script to the path the manager expects, call Load, and
 * then query the manager. Such a script's main returns a success flag and a text, and a failure
 * ends up in a message box that boxes_ records. Several scripts test the registration functions
 * from inside Lua: when a call gives an unexpected answer, main returns false with the reason, so
 * Load fails.
 */
#include <algorithm>

#include "ScriptTestSupport.h"
#include "script/ChampionMonster.h"
#include "script/ItemDBToIDMgr.h"
#include "script/ItemInfoMgr.h"
#include "script/LuaInstance.h"
#include "script/TownInfo.h"
#include "shell/ProgramOptions.h"

namespace {

class TableManagerTest : public ScriptTest {};

TEST_F(TableManagerTest, LoadConventionAnswersAndErrorTexts) {
  struct Case {
    const char* script;
    bool ok;
    const char* box;  // expected text start, nullptr for none
  } cases[] = {
      {"function main() return true, 'fine' end", true, nullptr},
      {"function main() return true, 12 end", true, nullptr},
      {"function main() return false, 'bad row 3' end", false, "error found :bad row 3"},
      {"function main() return true, nil end", false, "second return value is not string..."},
      {"x = 1", false, "attempt to call a nil value"},
      {"x = = 1", false, "System\\Towninfo.lub:1:"},
  };
  for (const Case& c : cases) {
    // Earlier boxes are dropped so that the counts and Boxes()[0] below belong to this case alone.
    boxes_.Clear();
    Write("System/Towninfo.lub", c.script);
    CTownInfoMgr manager;
    EXPECT_EQ(manager.Load(), c.ok) << c.script;
    if (!c.box) {
      EXPECT_EQ(boxes_.Count(), 0u) << c.script;
      continue;
    }
    ASSERT_EQ(boxes_.Count(), 1u) << c.script;
    EXPECT_EQ(boxes_.Boxes()[0].caption, "CTownInfoMgr");
    EXPECT_NE(boxes_.Boxes()[0].text.find(c.box), std::string::npos) << boxes_.Boxes()[0].text;
  }
  boxes_.Clear();
  // Writing and then removing the file leaves the System folder in place, so only the file itself
  // is missing.
  dir_.WriteFile("System/Towninfo.lub", "");
  std::remove((dir_.Path() + "/System/Towninfo.lub").c_str());
  CTownInfoMgr missing;
  EXPECT_FALSE(missing.Load());
  EXPECT_NE(boxes_.Boxes()[0].text.find("cannot open System\\Towninfo.lub"), std::string::npos);
}

TEST_F(TableManagerTest, TownMarksByMapAndIndex) {
  Write("System/Towninfo.lub",
        "function main()\n"
        "  AddTownInfo('prontera', 'Tool shop', 10, 20, 0)\n"
        "  AddTownInfo('prontera', 'Inn', 30, 40, 5)\n"
        "  local ok, why = AddTownInfo('prontera', 'x', 'y', 1, 2)\n"
        "  if ok or why ~= '3th argment is must number' then return false, why end\n"
        "  ok, why = AddTownInfo({}, 'x', 1, 1, 2)\n"
        "  if ok or why ~= '1st argment is must string' then return false, why end\n"
        "  AddTownInfo('prontera', 'Nowhere', 1, 1, 10)\n"
        "  return true, 'good'\n"
        "end\n");
  CTownInfoMgr manager;
  EXPECT_TRUE(manager.IsReady());
  CTownInfoMgr* towns = &manager;
  ASSERT_TRUE(towns->Load()) << (boxes_.Count() ? boxes_.Boxes()[0].text : "");
  // The extension is not part of the key: "prontera.gat", "prontera.rsw" and plain "prontera" find
  // the same list.
  TOWN_INFO inn = towns->GetTownInfo("prontera.gat", 1);
  EXPECT_EQ(inn.name, "Inn");
  EXPECT_EQ(inn.x, 30);
  EXPECT_EQ(inn.icon, "유저인터페이스\\Information\\Inn.bmp");
  EXPECT_EQ(towns->GetTownInfo("prontera.rsw", 0).kind, 0);
  // Past the last entry, or for an unknown map, the answer is a record with kind -1. A caller can
  // count the index up from 0 until it meets that.
  TOWN_INFO end = towns->GetTownInfo("prontera", 2);
  EXPECT_EQ(end.kind, -1);
  EXPECT_EQ(end.x, -1);
  EXPECT_TRUE(end.name.empty());
  EXPECT_EQ(towns->GetTownInfo("geffen", 0).kind, -1);
}

class FakeActor : public ChampionActor {
 public:
  bool DisplayFlag(int which) const override { return flags[which]; }
  uint32_t OptionWord() const override { return option; }
  void SendEffectMessage(int effectId) override { messages.push_back(effectId); }
  // One effect id at most counts as running, and -1 stands for none. The first argument is
  // ignored.
  bool HasRunningEffect(uint32_t, int effectId) const override { return effectId == running; }
  void LaunchEffect(int effectId) override { launched.push_back(effectId); }
  bool flags[2] = {true, true};
  uint32_t option = 0;
  int running = -1;
  std::vector<int> messages, launched;
};

TEST_F(TableManagerTest, ChampionMonstersSizesAndEffects) {
  Write("System/monster_size_effect_vyk_new.lub",
        "function main()\n"
        "  AddEffect(1002, 99)\n"
        "  AddItem(1002, 1.5) AddItem(1002, 3)\n"
        "  AddEffect(1002, 10) AddEffect(1002, 11)\n"
        "  local ok, why = AddItem(1002, 'x')\n"
        "  if ok or why ~= '2nd argment is must number' then return false, why end\n"
        "  return true, 'good'\n"
        "end\n");
  CChampionMonsterMgr manager;
  ASSERT_TRUE(manager.Load());
  EXPECT_FLOAT_EQ(manager.GetSize(1002), 1.5f);
  EXPECT_FLOAT_EQ(manager.GetSize(1003), 0.0f);
  EXPECT_TRUE(manager.IsListed(1002));

  FakeActor shown;
  // Effect 10 is already running on this actor, so only 11 is launched.
  shown.running = 10;
  EXPECT_EQ(manager.ApplyEffects(1002, &shown, 7), -1);
  EXPECT_EQ(shown.launched, std::vector<int>({11}));
  FakeActor hidden;
  // With this option value the actor gets both effects as messages and none is launched directly.
  hidden.option = 4;
  manager.ApplyEffects(1002, &hidden, 7);
  EXPECT_EQ(hidden.messages, std::vector<int>({10, 11}));
  EXPECT_TRUE(hidden.launched.empty());
  // A null actor and an unlisted monster are accepted and do nothing, so the count stays at two.
  manager.ApplyEffects(1002, nullptr, 7);
  manager.ApplyEffects(5, &hidden, 7);
  EXPECT_EQ(hidden.messages.size(), 2u);
}

TEST_F(TableManagerTest, ItemInfoScriptFunctions) {
  Write("System/iteminfo_Vyk.lub",
        "function main()\n"
        "  AddItem(501, 'Potion?', 'res_u', 12, 'res_i', 0, 7)\n"
        "  AddItemIdentifiedDesc(501, 'Heals.') AddItemIdentifiedDesc(501, 'Red.')\n"
        "  AddItemUnidentifiedDesc(501, 'Unknown.')\n"
        "  AddItemEffectInfo(502, 33)\n"
        "  local ok, why = AddItemIsCostume(501, 1)\n"
        "  if ok or why ~= '2nd argment is must boolean' then return false, why end\n"
        "  ok, why = AddItem('x', 'a', 'b', 'c', 'd', 1, 2)\n"
        "  if ok or why ~= '1st argment is must number [itemID:0]' then return false, why end\n"
        "  ok, why = AddItem(77, 'a', 'b', 'c', {}, 1, 2)\n"
        "  if ok or why ~= '5th argment is must string [itemID:77]' then return false, why end\n"
        "  AddItemIsCostume(501, true)\n"
        "  return true, 'good'\n"
        "end\n");
  CItemInfoMgr made;
  CItemInfoMgr* info = &made;
  ASSERT_TRUE(info->Load()) << (boxes_.Count() ? boxes_.Boxes()[0].text : "");
  EXPECT_EQ(info->IsCostume(501), 1);
  EXPECT_EQ(info->GetEffectId(501), 0);
  EXPECT_EQ(info->GetEffectId(502), 33);
  EXPECT_EQ(info->GetEffectId(503), -1);
  ItemTable table;
  info->FillItemTable(table);
  const ITEM_DESC& desc = table[501];
  EXPECT_STREQ(desc.identifiedName, "12");
  EXPECT_STREQ(desc.unidentifiedResource, "res_u");
  ASSERT_EQ(desc.identifiedLines.size(), 2u);
  EXPECT_STREQ(desc.identifiedLines[1], "Red.");
  EXPECT_EQ(desc.viewId, 7);

  // The start-up checks for this file before anything runs.
  std::string checked = kStartupItemTable;
  // The start-up constant is written with forward slashes and the manager's path with backslashes,
  // so the two are brought to one form before they are compared.
  std::replace(checked.begin(), checked.end(), '/', '\\');
  EXPECT_EQ(checked, CItemInfoMgr::kDataFile);

  Write("System/iteminfo_Vyk.lub", "function main() return false, 'T' end");
  CItemInfoMgr failing;
  // A failed load adds one more box, so the newest box is the one to look at.
  EXPECT_FALSE(failing.Load());
  EXPECT_EQ(boxes_.Boxes().back().text, "error found :T");
  EXPECT_EQ(boxes_.Boxes().back().caption, "CItemInfoMgr");
}

TEST_F(TableManagerTest, ItemDatabaseNames) {
  CItemDBToIDMgr manager(nullptr);
  CItemDBToIDMgr* db = &manager;
  // Without a loaded script a lookup answers 0 instead of failing.
  EXPECT_EQ(db->GetItemId("Red_Potion"), 0) << "no script yet";
  // The four answers are a whole number, a fraction that is cut (512.7 gives 512), a raised error
  // and a string; the last two both count as 0.
  Write("data/LuaFiles514/Lua Files/ItemDBNameTbl.lub",
        "function ItemDB_To_ItemID(n) if n == 'Red_Potion' then return 501 elseif n == 'F' then return 512.7 "
        "elseif n == 'E' then error('no') end return 'none' end");
  ASSERT_TRUE(db->Load());
  EXPECT_EQ(db->GetItemId("Red_Potion"), 501);
  EXPECT_EQ(db->GetItemId("F"), 512);
  EXPECT_EQ(db->GetItemId("E"), 0);
  EXPECT_EQ(db->GetItemId("other"), 0);
  // A script error during a lookup is silent however often it happens; one box per failed lookup
  // would block the game.
  for (int i = 0; i < 500; ++i) db->GetItemId("E");
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(TableManagerTest, PrivateInstanceRunsArchiveFilesAndShowsMessages) {
  CLuaInstance instance(nullptr);  // loose files only
  // A missing file is reported by the return value only, without a box.
  EXPECT_FALSE(instance.RunArchiveFile("LuaFiles514\\none.lub"));
  EXPECT_EQ(boxes_.Count(), 0u);
  Write("data/LuaFiles514/a.lub", "MessageBox('hello') function f() error('in f') end");
  EXPECT_TRUE(instance.RunArchiveFile("LuaFiles514\\a.lub"));
  EXPECT_EQ(boxes_.Boxes()[0].caption, "CLuaInstance");
  // f was defined when a.lub ran and stays in the instance, so it can be called later. Its error
  // is shown under a different caption from the script's own MessageBox.
  EXPECT_FALSE(instance.CallFunction("f"));
  EXPECT_EQ(boxes_.Boxes()[1].caption, "Lua Error");
}

}  // namespace
