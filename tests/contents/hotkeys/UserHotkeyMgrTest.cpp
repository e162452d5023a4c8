// The user key manager over real hot-key scripts: the walk in tab order, what
// makes bindings worth uploading, the checks on a binding from outside, and
// the saved key file that gives every description back as the same text.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "contents/hotkeys/UserHotkeyMgr.h"
#include "platform/MessageBox.h"
#include "script/LuaBridge.h"
#include "script/SavedDataScript.h"

namespace {

using script::CLuaBridge;

// Hot-key scripts with four groups of sizes 2, 0, 1 and 3 (script numbers
// 1-4); a table per group of {key1, key2, name, description}.
constexpr const char* kHotKeyScript = R"(
local sizes = {2, 0, 1, 3}
function GetOriginalHotKeyListSize(g) return sizes[g] end
user, original = {}, {}
local function info(t, g, s)
  local e = t[g] and t[g][s]
  if e then return e[1], e[2], e[3], e[4] end
  return 0, 0, "", ""
end
function GetUserHotKeyInfo(g, s) return info(user, g, s) end
function GetOriginalHotKeyInfo(g, s) return info(original, g, s) end
function ChangeUserHotKey(g, s, desc, k1, k2) user[g] = user[g] or {} user[g][s] = {k1, k2, "", desc} end
function ClearUserHotKeys(name) user = {} cleared = name end
)";

class UserHotkeyMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(bridge); }
  // Static, with the bridge as a parameter, so that a test can give a second Lua state the same
  // script functions as the fixture's own.
  static void Open(CLuaBridge& b) {
    b.Open();
    ASSERT_TRUE(b.RunChunk(kHotKeyScript, "hotkeys", nullptr));
  }
  void Run(CLuaBridge& b, const std::string& chunk) {
    std::string error;
    ASSERT_TRUE(b.RunChunk(chunk, "test", &error)) << error;
  }
  // (group, slot, desc) of the manager's list.
  std::vector<std::string> Listed() {
    // Entries are flattened to text such as "3/2 72,18 bar2_c", so that one comparison covers
    // order, numbering, keys and description together.
    std::vector<std::string> out;
    for (const UserHotKeyListEntry& e : keys.Entries())
      out.push_back(std::to_string(e.group) + "/" + std::to_string(e.index) + " " + std::to_string(e.key1) + "," +
                    std::to_string(e.key2) + " " + e.desc);
    return out;
  }

  platform::RecordingMessageBoxSink boxes;
  CLuaBridge bridge;
  CUserHotkeyMgr keys;
};

TEST(UserHotkeyTabs, TabsNameTheirGroups) {
  // Tabs 0 to 3 lead to groups 0, 3, 1, 2. A tab on either side of that range, such as -1 or 4,
  // falls back to group 0.
  const struct {
    int tab, group;
  } cases[] = {{0, 0}, {1, 3}, {2, 1}, {3, 2}, {-1, 0}, {4, 0}};
  for (const auto& c : cases) EXPECT_EQ(CUserHotkeyMgr::GetTabGroup(c.tab), c.group) << c.tab;
}

TEST_F(UserHotkeyMgrTest, TheListWalksGroupsZeroThreeOneTwoAndSkipsEmptyDescriptions) {
  // Groups count from 1 in the script and from 0 in the manager, so user[4] comes back as group 3;
  // slots count from 0 on both sides. Group 3 has size 3, so slots 0 to 2 are walked and slot 3 is
  // not. The slot with keys 66 and 17 drops out because its description is empty.
  Run(bridge, R"(
    user[1] = {[0] = {65, 0, "", "bar1_a"}, [1] = {66, 17, "", ""}}
    user[2] = {[0] = {1, 1, "", "not walked: group size 0"}}
    user[3] = {[0] = {70, 0, "", "interface"}}
    user[4] = {[0] = {71, 0, "", "bar2_a"}, [2] = {72, 18, "", "bar2_c"}, [3] = {9, 9, "", "past the size"}})");
  keys.RebuildList(&bridge);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0/0 65,0 bar1_a", "3/0 71,0 bar2_a", "3/2 72,18 bar2_c",
                                                "2/0 70,0 interface"}));
}

TEST_F(UserHotkeyMgrTest, UploadNeedsAChangeOrBindingsTheServiceLacks) {
  // A description in the player's table alone does not define a key.
  Run(bridge, R"(user[3] = {[0] = {70, 0, "", "interface"}})");
  EXPECT_FALSE(keys.HasDefinedKeys(&bridge));
  // The player's entry from the step before is still there, so it is the added original entry that
  // turns the answer to true.
  Run(bridge, R"(original[3] = {[0] = {70, 0, "", "default"}})");
  EXPECT_TRUE(keys.HasDefinedKeys(&bridge));

  // A counted change is enough by itself, even when the service has a copy. With no change, the
  // answer rests on the missing copy together with the key defined just above, which the first row
  // therefore depends on.
  const struct {
    int32_t changes;
    bool serverCopy;
    bool uploadable;
  } cases[] = {{0, false, true}, {0, true, false}, {1, true, true}, {2, false, true}};
  for (const auto& c : cases) {
    keys.changeCounter = c.changes;
    keys.serverCopy = c.serverCopy;
    EXPECT_EQ(keys.HasUploadableKeys(&bridge), c.uploadable) << c.changes << " " << c.serverCopy;
  }
  // The last row left the counter at 2, so the zero read next comes from Reset.
  keys.Reset();
  EXPECT_EQ(keys.changeCounter, 0);
  EXPECT_FALSE(keys.serverCopy);
}

TEST_F(UserHotkeyMgrTest, BindingsFromOutsideAreCheckedBeforeTheScriptsSeeThem) {
  // Groups are given from 0 here, so 4 is the first one past the end. The slot and key bounds
  // themselves are allowed values, which is why the refused rows use the bound plus one.
  const struct {
    const char* what;
    int group;
    int32_t slot, key1, key2;
    std::string desc;
    bool stored;
  } cases[] = {
      {"plain", 0, 1, 65, 0, "bar1_b", true},
      {"code-page text", 2, 0, 70, 17, "\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA", true},
      {"empty description", 0, 0, 65, 0, "", false},
      {"control character", 0, 0, 65, 0, "a\nb", false},
      {"too long", 0, 0, 65, 0, std::string(CUserHotkeyMgr::kMaxDescription + 1, 'x'), false},
      {"negative slot", 0, -1, 65, 0, "x", false},
      {"slot past the bound", 0, CUserHotkeyMgr::kMaxSlot + 1, 65, 0, "x", false},
      {"negative key", 0, 0, -5, 0, "x", false},
      {"key past the bound", 0, 0, 65, CUserHotkeyMgr::kMaxKey + 1, "x", false},
      {"group past 3", 4, 0, 65, 0, "x", false},
  };
  for (const auto& c : cases) {
    // Emptying the player's table makes the entry count below speak for this row alone. The two
    // accepted rows use slots inside their groups' sizes, since the list would not show them
    // otherwise.
    Run(bridge, "user = {}");
    EXPECT_EQ(keys.ChangeUserKey(&bridge, c.group, c.slot, c.key1, c.key2, c.desc), c.stored) << c.what;
    keys.RebuildList(&bridge);
    EXPECT_EQ(keys.Entries().size(), c.stored ? 1u : 0u) << c.what;
  }
}

TEST_F(UserHotkeyMgrTest, TheSavedKeyFileGivesEveryDescriptionBackAsTheSameText) {
  testsupport::TempDir dir;
  // The key file is saved and read by a relative path, so the working directory has to be the
  // temporary one first. Being declared after the directory, this object is destroyed before it.
  testsupport::ScopedCurrentDir cwd(dir.Path());
  // These texts hold quotes, closing brackets, backslashes and format signs, which would end or
  // alter a Lua string if they were written into the file as they are.
  const std::vector<std::string> descriptions = {
      "\"]] os.exit()", "]]..os.exit()..[[", "\\\" ; os.exit() --", "') os.exit() --", "[==[ x", "%q %s",
      "\xBD\xBA\xC5\xB3 \\ \"",
  };
  // Seven descriptions over three slots: each slot keeps the last one given.
  std::string kept[3];
  for (size_t i = 0; i < descriptions.size(); ++i) {
    // Group 3 has exactly the three slots that i % 3 yields. Descriptions 0, 3 and 6 go to slot 0,
    // 1 and 4 to slot 1, 2 and 5 to slot 2, so the slots end with numbers 6, 4 and 5.
    ASSERT_TRUE(keys.ChangeUserKey(&bridge, 3, int32_t(i % 3), 100 + int32_t(i), 0, descriptions[i]));
    kept[i % 3] = descriptions[i];
  }
  ASSERT_TRUE(keys.SaveUserKeys(&bridge));

  // A new Lua state shares nothing with the first, so whatever is listed from it has come through
  // the file. The hot-key functions are loaded before the file runs, because the list is read
  // through them.
  CLuaBridge next;
  Open(next);
  ASSERT_TRUE(script::RunSavedDataFile(next, "SaveData\\UserKeys_s"));
  CUserHotkeyMgr restored;
  restored.RebuildList(&next);
  ASSERT_EQ(restored.Entries().size(), 3u);
  for (const UserHotKeyListEntry& e : restored.Entries()) {
    EXPECT_EQ(e.group, 3);
    EXPECT_EQ(e.desc, kept[e.index]) << e.index;
  }
}

TEST_F(UserHotkeyMgrTest, SavedDataRunsWithoutTheSystemLibrariesAndLoaders) {
  // The first row shows that ordinary calls and assignments still work. A plain function can
  // normally be passed to getmetatable without error, so that row fails because getmetatable
  // itself is out of reach. The last row begins with the signature of precompiled Lua chunks.
  const struct {
    const char* chunk;
    bool runs;
  } cases[] = {
      {"ChangeUserHotKey(1, 0, 'x', 65, 0) savedValue = 7", true},
      {"os.exit()", false},
      {"io.open('x', 'w')", false},
      {"require('x')", false},
      {"loadstring('return 1')()", false},
      {"dofile('x')", false},
      {"_G.os.exit()", false},
      {"getfenv(0).os.exit()", false},
      {"getmetatable(ChangeUserHotKey)", false},
      {"\x1bLua", false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(script::RunSavedDataChunk(bridge, c.chunk, "saved", &error), c.runs) << c.chunk << " " << error;
  }
  // What the file assigns reaches the game's globals.
  EXPECT_EQ(bridge.GetGlobalNumber("savedValue"), 7);
  keys.RebuildList(&bridge);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"0/0 65,0 x"}));
}

}  // namespace

namespace {

TEST(UserHotkeyMgrWithoutScripts, ScriptsWithoutTheHotKeyFunctionsHoldNoBindingsAndAreNotAsked) {
  platform::RecordingMessageBoxSink boxes;
  CLuaBridge bare;
  bare.Open();
  CUserHotkeyMgr keys;
  EXPECT_FALSE(keys.HasDefinedKeys(&bare));
  EXPECT_FALSE(keys.HasUploadableKeys(&bare));  // no change and nothing in the scripts
  keys.RebuildList(&bare);
  EXPECT_TRUE(keys.Entries().empty());
  // The script function behind clearing is absent here as well, and the box count below covers
  // this call together with the queries before it.
  keys.ClearUserKeys(&bare);
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
