// The on/off switches as the options script reads and sets them by command
// word, through the real chat-line parser and the registered script functions.
#include <gtest/gtest.h>

#include "mode/game/CommandToggles.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "state/ClientState.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/FakeClientState.h"

namespace {

class StateParser : public ChatCommandParser {
 public:
  explicit StateParser(CClientState& state) : state_(state) {}
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override {
    ++parses;
    return state_.ParseChatCommand(line, code, args);
  }
  int parses = 0;

 private:
  CClientState& state_;
};

// The script functions' receiver, as the client installs it.
class ToggleScripts : public script::FakeGameServices {
 public:
  ToggleScripts(CommandToggles& toggles, ChatCommandParser& parser) : toggles_(toggles), parser_(parser) {}
  void SetCmdOnOffValue(const std::string& name, int value) override { toggles_.SetCmdOnOffValue(parser_, name, value); }
  int GetCmdOnOffValue(const std::string& name) override { return toggles_.GetCmdOnOffValue(parser_, name); }

 private:
  CommandToggles& toggles_;
  ChatCommandParser& parser_;
};

class CommandToggleTest : public ::testing::Test {
 protected:
  CommandToggleTest() {
    state.MsgStrings().Load(nullptr);
    state.BuildSlashCommandTables();
    lua.Open();
  }
  void Run(const char* chunk) {
    std::string error;
    ASSERT_TRUE(lua.RunChunk(chunk, "options", &error)) << error;
  }
  int Read(const char* word) {
    int value = -99;
    EXPECT_TRUE(lua.Call("Read", "s>d", word, &value)) << word;
    return value;
  }

  FakeClientState state;
  StateParser parser{state};
  CommandToggles toggles;
  ToggleScripts scripts{toggles, parser};
  script::CLuaBridge lua{nullptr, &scripts};
};

TEST_F(CommandToggleTest, TheOptionsScriptSetsAndReadsSwitchesByWord) {
  int32_t musicOn = 1;  // the sound manager's flag
  toggles.Bind(CmdSwitch::kBgm, &musicOn);
  Run(R"(
    c_SetCmdOnOffList("/bgm", 0)
    c_SetCmdOnOffList("/snap", 1)
    c_SetCmdOnOffList("/snap", 1)
    c_SetCmdOnOffList("/최소화", 1)
    c_SetCmdOnOffList("/showname", 257)
    c_SetCmdOnOffList("/stat", 1)
    c_SetCmdOnOffList("/nosuch", 1)
    c_SetCmdOnOffList("", 1)
    function Read(word) return c_GetCmdOnOffValue(word) end
  )");
  EXPECT_EQ(musicOn, 0);  // only the flag: nothing plays or stops here
  EXPECT_TRUE(toggles.On(CmdSwitch::kAttackSnap));
  EXPECT_EQ(toggles.minEffectMirror, 1);       // the message word of "/mineffect"
  EXPECT_EQ(toggles.Get(CmdSwitch::kShowName), 1);  // a byte switch keeps its low byte

  // One entry per successful set, in call order; unknown words, words without
  // a switch and empty texts add none.
  const std::vector<CmdOnOffEntry>& list = toggles.CmdOnOffList();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].text, "/bgm");
  EXPECT_EQ(list[0].id, 7);
  EXPECT_EQ(list[1].id, 46);
  EXPECT_EQ(list[2].id, 46);
  EXPECT_EQ(list[3].id, 227);
  EXPECT_EQ(list[4].variable, CmdSwitch::kShowName);

  struct Row {
    const char* word;
    int value;
  };
  const Row rows[] = {{"/bgm", 0}, {"/snap", 1}, {"/SNAP", 1}, {"/itemsnap", 0}, {"/stat", -1},
                      {"/nosuch", -1}, {"", -1}, {"/zoom", 0}};
  for (const Row& row : rows) EXPECT_EQ(Read(row.word), row.value) << row.word;
}

TEST_F(CommandToggleTest, EmptyTextsAreNotParsedAndBindingKeepsAnEarlierSet) {
  const int before = parser.parses;
  EXPECT_EQ(CommandToggles::FindCmdOnOffVariable(parser, "").id, 3);
  EXPECT_EQ(parser.parses, before);

  toggles.SetCmdOnOffValue(parser, "/sound", 0);  // before the sound manager exists
  int32_t soundOn = 1;
  toggles.Bind(CmdSwitch::kSound, &soundOn);
  EXPECT_EQ(soundOn, 0);
  uint8_t icon = 0;
  toggles.BindByte(CmdSwitch::kBattleFieldIcon, &icon);
  toggles.Set(CmdSwitch::kBattleFieldIcon, 0x101);
  EXPECT_EQ(icon, 1);
  EXPECT_EQ(toggles.Flip(CmdSwitch::kBattleFieldIcon), 0);
  EXPECT_EQ(icon, 0);
}

TEST_F(CommandToggleTest, TheMinimalEffectsOptionIsKeptAsZeroOrOne) {
  int32_t option = 0;  // the client state's field
  toggles.Bind(CmdSwitch::kMinEffect, &option);
  Run(R"(c_SetCmdOnOffList("/최소화", 2))");
  EXPECT_EQ(option, 1);
  EXPECT_EQ(toggles.minEffectMirror, 1);
  toggles.Set(CmdSwitch::kMinEffect, -7);
  EXPECT_EQ(option, 1);
  toggles.Set(CmdSwitch::kMinEffect, 0);
  EXPECT_EQ(option, 0);
  EXPECT_EQ(toggles.Flip(CmdSwitch::kMinEffect), 1);
}

// The options script reads the player's own "/mineffect" (the mirror), not
// the option a map forced on: what it saves is what the player chose.
TEST_F(CommandToggleTest, TheOptionsScriptReadsThePlayersOwnMinimalEffects) {
  int32_t option = 0;  // the client state's field, which the map packets set
  toggles.Bind(CmdSwitch::kMinEffect, &option);
  Run(R"(
    c_SetCmdOnOffList("/mineffect", 0)
    function Read(word) return c_GetCmdOnOffValue(word) end
  )");
  option = 1;  // a map forces the minimal effects on
  EXPECT_EQ(Read("/mineffect"), 0);
  EXPECT_EQ(toggles.Get(CmdSwitch::kMinEffect), 1);
  Run(R"(c_SetCmdOnOffList("/mineffect", 1))");
  option = 1;
  EXPECT_EQ(Read("/mineffect"), 1);
}

}  // namespace
