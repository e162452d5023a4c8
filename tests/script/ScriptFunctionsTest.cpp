/*
 * Runs small Lua chunks through a real CLuaBridge and checks what the script functions return,
 * raise or hand on to the game. A test sends script text through Run, reads results back from Lua
 * globals, and then looks at what FakeGame recorded or at the files on disk. The fixture loads the
 * message texts and opens the bridge before a test body starts. Game state that a script depends
 * on, such as the running effects, has to be set in game_ before the chunk runs.
 */
#include <lua5.1/lua.hpp>

#include "ScriptTestSupport.h"
#include "platform/FileSystem.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"

namespace {

class ScriptFunctionsTest : public ScriptTest {
 protected:
  ScriptFunctionsTest() {
    texts_.Load(nullptr);
    bridge.Open();
  }
  // LoadBuffer also executes the chunk, so globals it assigns can be read right after.
  bool Run(const std::string& code) { return bridge.LoadBuffer(code.data(), code.size()); }
  // The value travels through the Lua global "result", because Run itself only answers true or
  // false. The next Number or Text call overwrites it.
  int Number(const std::string& expression) {
    EXPECT_TRUE(Run("result = " + expression)) << expression;
    return bridge.GetGlobalNumber("result");
  }
  std::string Text(const std::string& expression) {
    EXPECT_TRUE(Run("result = " + expression)) << expression;
    return bridge.GetGlobalString("result");
  }
  // The error text of a call that must fail.
  std::string Error(const std::string& code) {
    // Works on the Lua state directly, since Run would report the failure but not its text.
    lua_State* L = bridge.State();
    EXPECT_EQ(luaL_loadbuffer(L, code.data(), code.size(), "buf"), 0);
    EXPECT_NE(lua_pcall(L, 0, 0, 0), 0) << code;
    // The text is copied before the stack is emptied: the pointer from lua_tostring is only valid
    // while its value is still on the stack.
    std::string text = lua_tostring(L, -1);
    lua_settop(L, 0);
    return text;
  }
  // game_ belongs to the base fixture, so it is built before the bridge that points at it and
  // destroyed after it.
  CLuaBridge bridge{nullptr, &game_};
};

TEST_F(ScriptFunctionsTest, RgbAndMessageTexts) {
  // Red sits in the low byte: 255 + 128 * 256 + 1 * 65536 = 98559.
  EXPECT_EQ(Number("RGB(255, 128, 1)"), 98559);
  // A red of 256 does not carry into the green byte, which would have given 256.
  EXPECT_EQ(Number("RGB(256, 0, 0)"), 0);
  EXPECT_EQ(Text("c_GetMsgString(-1)"), "");
  EXPECT_EQ(Text("c_GetMsgString(4099)"), "NO MSG : 4099");
  EXPECT_EQ(Text("c_GetMsgString(581)"), "무명");
}

TEST_F(ScriptFunctionsTest, ArgumentErrorsNameFunctionArgumentAndType) {
  EXPECT_NE(Error("RGB(1, 'x', 3)").find("bad argument #2 to 'RGB' (number expected, got string)"),
            std::string::npos);
  EXPECT_NE(Error("c_AddSkillList(1, 2)").find("bad argument #3 to 'c_AddSkillList' (string expected, got no value)"),
            std::string::npos);
  EXPECT_NE(Error("TraceValue({})").find("bad argument #1 to 'TraceValue'"), std::string::npos);
}

TEST_F(ScriptFunctionsTest, EmotionRequestsGoToTheMode) {
  EXPECT_EQ(Number("c_ReqEmotion(5)"), 5);
  // A negative number is returned unchanged but not sent; the count of two mode messages below
  // depends on that.
  EXPECT_EQ(Number("c_ReqEmotion(-3)"), -3);
  // 58 asks for a random pick from 58 to 63. The number returned must be the same one that is sent
  // to the mode.
  int random = Number("c_ReqEmotion(58)");
  EXPECT_GE(random, 58);
  EXPECT_LE(random, 63);
  ASSERT_EQ(game_.modeMessages.size(), 2u);
  EXPECT_EQ(game_.modeMessages[0], std::make_pair(31, 5));
  EXPECT_EQ(game_.modeMessages[1], std::make_pair(31, random));
}

TEST_F(ScriptFunctionsTest, ChatTabListsHoldTenEntriesTogether) {
  for (int i = 0; i < 11; ++i) {
    // Odd entries go to "On" and even ones to "Off", so the first "On" tab, found in tabs[0], is
    // tab1.
    std::string kind = i % 2 ? "On" : "Off";
    ASSERT_TRUE(Run("n = SetSubChatWndList('" + kind + "', 'tab" + std::to_string(i) + "', 1, 2, 3, 4)"));
    if (i < 10) {
      // The number returned is the position within the entry's own list: i = 6 and i = 7 both give
      // 3. The limit of ten counts both lists together, so the eleventh call fails although its
      // list holds only five.
      EXPECT_EQ(bridge.GetGlobalNumber("n"), i / 2) << i;
    }
    else EXPECT_EQ(bridge.GetGlobalNumber("n"), -1) << "no entry number once ten exist";
  }
  EXPECT_EQ(game_.tabs[0].size() + game_.tabs[1].size(), 10u);
  EXPECT_EQ(game_.tabs[0][0].name, "tab1");
  EXPECT_EQ(game_.tabs[0][0].values[3], 4);
  // Option numbers start at 1, so 1 lands in options[0] and 22 in options[21]. Numbers 0 and 23
  // and the absent tab 9 are ignored without a script error, and the value 5 is stored as 1.
  ASSERT_TRUE(Run("SetSubChatWndOption('On', 0, 1, 5) SetSubChatWndOption('On', 0, 22, 1)"
                  "SetSubChatWndOption('On', 0, 23, 1) SetSubChatWndOption('On', 0, 0, 1)"
                  "SetSubChatWndOption('On', 9, 1, 1)"));
  EXPECT_EQ(game_.tabs[0][0].options[0], 1);
  EXPECT_EQ(game_.tabs[0][0].options[21], 1);
  EXPECT_EQ(game_.tabs[0][0].options[1], 0);
}

TEST_F(ScriptFunctionsTest, SkillsCommandsEffectsAndQueuesReachTheirReceivers) {
  // Only the first call adds a skill. An empty name, a negative fourth argument and a negative
  // fifth argument each drop the row silently.
  ASSERT_TRUE(Run("c_AddSkillList(4, 28, 'Heal', 3, 10, 1) c_AddSkillList(4, 29, '', 3, 10, 1)"
                  "c_AddSkillList(4, 30, 'X', -1, 10, 1) c_AddSkillList(4, 31, 'Y', 1, -1, 1)"));
  ASSERT_EQ(game_.skills.size(), 1u);
  EXPECT_EQ(game_.skills[0].first, 4);
  EXPECT_EQ(game_.skills[0].second.name, "Heal");
  EXPECT_EQ(game_.skills[0].second.maxLevel, 10);

  ASSERT_TRUE(Run("c_SetCmdOnOffList('/effect', 1)"));
  EXPECT_EQ(Number("c_GetCmdOnOffValue('/effect')"), 1);
  EXPECT_EQ(Number("c_GetCmdOnOffValue('/none')"), -1);

  game_.running = {{974, 7}, {555, 8}};
  // The index 7.9 is cut to 7, which matches the running effect {974, 7}. Property 99 is unknown,
  // so the last call records nothing and does not complain about the table it is given.
  ASSERT_TRUE(Run("SetEmitterInfo(7.9, 10, 'a.tga') SetOtherEffectInfo(555, 8, 18, 4) SetEmitterInfo(7, 99, {})"));
  ASSERT_EQ(game_.effects.size(), 2u);
  EXPECT_EQ(game_.effects[0].kind, 974);
  EXPECT_EQ(game_.effects[0].id, 7);
  EXPECT_EQ(std::get<std::string>(game_.effects[0].values[0]), "a.tga");
  EXPECT_EQ(game_.effects[1].setter, 1025);
  EXPECT_EQ(game_.effects[1].kind, 555);
  EXPECT_EQ(std::get<double>(game_.effects[1].values[0]), 4.0);

  std::string longText(400, 'q');
  ASSERT_TRUE(Run("AddEntryQueue(12, 'one', '" + longText + "', 1, 2, 3, 4, 5, 6, 300, 8, 9, 'a', 'b', 'c', 'd', 'e')"));
  ASSERT_EQ(game_.queues.size(), 1u);
  const ENTRY_QUEUE_INFO& q = game_.queues[0];
  EXPECT_EQ(q.id, 12);
  EXPECT_STREQ(q.text1, "one");
  // The 400 characters are cut to 259.
  EXPECT_EQ(std::string(q.text2), std::string(259, 'q'));
  EXPECT_EQ(q.number2, 2);
  // 300 is kept as its low byte, 44.
  EXPECT_EQ(q.byteNumbers[4], 300 & 0xFF);
  EXPECT_EQ(q.number4, 9);
  EXPECT_STREQ(q.texts[4], "e");

  // A short row takes 0 for its missing numbers and empty texts, and the rows
  // after it are read as well.
  ASSERT_TRUE(Run("AddEntryQueue(5, 'a', 'b') AddEntryQueue(6, 'six', 'Six', 7)"));
  ASSERT_EQ(game_.queues.size(), 3u);
  const ENTRY_QUEUE_INFO& shortRow = game_.queues[1];
  EXPECT_EQ(shortRow.id, 5);
  EXPECT_STREQ(shortRow.text2, "b");
  EXPECT_EQ(shortRow.number1, 0);
  EXPECT_EQ(shortRow.byteNumbers[0], 0);
  EXPECT_EQ(shortRow.number4, 0);
  EXPECT_STREQ(shortRow.texts[0], "");
  EXPECT_STREQ(shortRow.texts[4], "");
  EXPECT_EQ(game_.queues[2].id, 6);
  EXPECT_EQ(game_.queues[2].number1, 7);
}

TEST_F(ScriptFunctionsTest, EffectSettersCheckTheirArgumentsOnlyForARunningEffect) {
  // The setters look effects up by kind and index, so index 0 exists for SetEmitterInfo and index
  // 1 for SetWindEffectInfo; index 3 exists for neither.
  game_.running = {{974, 0}, {2343, 1}};
  struct Case {
    const char* call;
    const char* error;  // empty: no error
  } cases[] = {
      {"SetEmitterInfo(0, 6, 1, 2, 'x', 4)", "bad argument #5 to '?' (number expected, got string)"},
      {"SetEmitterInfo(0, 1, 1, 2)", "bad argument #5"},
      {"SetEmitterInfo(0, 10, {})", "bad argument #3"},
      {"SetWindEffectInfo(1, 'x', 1)", "bad argument #2"},
      {"SetEmitterInfo('x', 6)", "bad argument #1"},
      // No effect at that index: nothing is read beyond the index.
      {"SetEmitterInfo(3, 'junk', {})", ""},
      {"SetEmitterInfo(0, 99, 'ignored')", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // After a successful pcall err is nil, so it is turned into an empty string that can be read
    // back as text.
    ASSERT_TRUE(Run(std::string("ok, err = pcall(function() ") + c.call + " end) err = err or ''"));
    const std::string error = bridge.GetGlobalString("err");
    if (c.error[0]) {
      // Only the first 15 characters are compared, which is exactly "bad argument #N". The
      // function name and type details in the table above are not checked.
      EXPECT_NE(error.find(std::string(c.error).substr(0, 15)), std::string::npos) << error;
    }
    else EXPECT_EQ(error, "");
  }
  // A setter that raises an error must not have passed a partial value list on to the game.
  EXPECT_TRUE(game_.effects.empty());
}

TEST_F(ScriptFunctionsTest, ChangeDirectoryOfDatasMovesOnlyInsideTheGameFolder) {
  Write("old/keys.lua", "k");
  // The four backslashes become two in the Lua source and one in the Lua string. The call accepts
  // it as a folder separator and creates the missing target folder.
  ASSERT_TRUE(Run("c_ChangeDirectoryOfDatas('keys.lua', 'old', 'SaveData\\\\new')"));
  EXPECT_TRUE(platform::FileExists("SaveData/new/keys.lua"));
  EXPECT_FALSE(platform::FileExists("old/keys.lua"));

  // Already present in the new folder: nothing changes.
  Write("old/keys.lua", "again");
  ASSERT_TRUE(Run("c_ChangeDirectoryOfDatas('keys.lua', 'old', 'SaveData\\\\new')"));
  EXPECT_TRUE(platform::FileExists("old/keys.lua"));

  // Absolute paths and climbing out are refused.
  testsupport::TempDir outside;
  std::string target = outside.Path();
  ASSERT_TRUE(Run("c_ChangeDirectoryOfDatas('keys.lua', 'old', '" + target + "')"));
  // Refused moves raise no script error, so Run still answers true; the file checks below are what
  // show that nothing moved.
  ASSERT_TRUE(Run("c_ChangeDirectoryOfDatas('keys.lua', 'old', '..\\\\escaped')"));
  ASSERT_TRUE(Run("c_ChangeDirectoryOfDatas('..\\\\keys.lua', 'old', 'x')"));
  EXPECT_TRUE(platform::FileExists("old/keys.lua"));
  EXPECT_FALSE(platform::FileExists(target + "/keys.lua"));
  EXPECT_FALSE(platform::FileExists("x"));
}

}  // namespace
