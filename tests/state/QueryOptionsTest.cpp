// Option, hot-key and emotion queries against real Lua: the built-in default
// scripts, scripts written by the tests, and the options file written by the
// option-file writers and run back as Lua.
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "CommaLocale.h"
#include "StateFakes.h"
#include "TempDir.h"
#include "platform/SettingsStore.h"
#include "resource/File.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "shell/ClientInfo.h"
#include "shell/Helpers.h"
#include "shell/RegistryKey.h"
#include "state/BuiltinScripts.h"
#include "state/options/HotKeys.h"
#include "state/options/OptionWriters.h"
#include "fakes/script/ScriptHostFakes.h"

namespace {

using script::CLuaBridge;

class OptionQueryTest : public statetest::StateTest {
 protected:
  OptionQueryTest() : cwd_(dir_.Path()) {
    cs->MsgStrings().Load(nullptr);
    cs->m_luaBridge = std::make_unique<CLuaBridge>(nullptr, &game_);
    Bridge().Open();
    EXPECT_TRUE(state::RunBuiltinScripts(Bridge()));
  }
  ~OptionQueryTest() override { cs->m_luaBridge.reset(); }
  CLuaBridge& Bridge() { return *cs->m_luaBridge; }
  void Run(std::string_view code) { ASSERT_TRUE(Bridge().LoadBuffer(code.data(), code.size())) << code; }

  // The game the scripts' functions reach: no messages, no mode.
  script::FakeGameServices game_;
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_;
};

GUID SampleGuid() {
  GUID g;
  g.Data1 = 0x12345678;
  g.Data2 = 0x9ABC;
  g.Data3 = 0xDEF0;
  for (int i = 0; i < 8; ++i) g.Data4[i] = static_cast<uint8_t>(i + 1);
  return g;
}

TEST_F(OptionQueryTest, GettersGiveTheScriptsValueOrTheFallback) {
  Run(R"(OptionInfoList["Zero"] = 0
         OptionInfoList["Minus"] = -1
         OptionInfoList["Half"] = 1.5
         OptionInfoList["TextMinus"] = "-1"
         OptionInfoList["Empty"] = ""
         OptionInfoList["Skin"] = "dark"
         OptionInfoList["Braced"] = "{12345678-9ABC-DEF0-0102-030405060708}"
         OptionInfoList["Bare"] = "12345678-9ABC-DEF0-0102-030405060708"
         OptionInfoList["Short"] = "{12345678-9ABC-DEF0-0102}")");

  EXPECT_EQ(cs->GetOptionValue("Zero", 7), 0);
  EXPECT_EQ(cs->GetOptionValue("Minus", 7), 7);
  EXPECT_EQ(cs->GetOptionValue("Unknown", 7), 7);
  EXPECT_EQ(cs->GetOptionValueFloat("Half", 2.0f), 1.5f);
  EXPECT_EQ(cs->GetOptionValueFloat("Minus", 2.0f), 2.0f);
  EXPECT_EQ(cs->GetOptionValueFloat("Unknown", 2.0f), 2.0f);
  EXPECT_EQ(cs->GetOptionValueText("TextMinus", "fallback"), "fallback");
  EXPECT_EQ(cs->GetOptionValueText("Empty", "fallback"), "");
  EXPECT_EQ(cs->GetOptionValueText("Skin", "fallback"), "dark");
  EXPECT_EQ(cs->GetOptionValueText("Unknown", "fallback"), "fallback");

  GUID fallback;
  fallback.Data1 = 0xFFFF;
  EXPECT_EQ(cs->GetOptionValueGuid("Braced", fallback), SampleGuid());
  EXPECT_EQ(cs->GetOptionValueGuid("Bare", fallback), fallback);
  EXPECT_EQ(cs->GetOptionValueGuid("Short", fallback), fallback);
  EXPECT_EQ(cs->GetOptionValueGuid("Unknown", fallback), fallback);

  // The reset values of the built-in defaults.
  EXPECT_EQ(cs->GetDefaultOptionValue("/fog", 0), 1);
  EXPECT_EQ(cs->GetDefaultOptionValue("/snap", 5), 0);
  EXPECT_EQ(cs->GetDefaultOptionValue("Unknown", 5), 5);
  EXPECT_EQ(cs->GetDefaultOptionValueFloat("Bgm_Volume", 1.0f), 100.0f);
  EXPECT_EQ(cs->GetDefaultOptionValueText("Unknown", "x"), "x");
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(OptionQueryTest, WithoutTheScriptsEveryQueryFallsBack) {
  auto check = [&] {
    EXPECT_EQ(cs->GetOptionValue("Bgm_Volume", 100), 100);
    EXPECT_EQ(cs->GetOptionValueFloat("Outdoor_ViewDistance", 300.0f), 300.0f);
    EXPECT_EQ(cs->GetOptionValueText("SkinName", "<Basic Skin>"), "<Basic Skin>");
    EXPECT_EQ(cs->GetOptionValueGuid("DX9DEVICEID", SampleGuid()), SampleGuid());
    EXPECT_EQ(cs->GetDefaultOptionValue("/fog", 1), 1);
    EXPECT_FALSE(cs->IsEmotionCommand("/!"));
    HOTKEY_ENTRY entry = GetHotKey(cs->m_luaBridge.get(), 0, 0);
    EXPECT_EQ(entry.key, 0);
    EXPECT_EQ(entry.text, "");
    EXPECT_EQ(GetHotKeyGroupSize(cs->m_luaBridge.get(), 1), 0);
    EXPECT_EQ(GetHotKeySlotIndex(cs->m_luaBridge.get(), 0, 0), -1);
    EXPECT_FALSE(ResetDefaultHotKeys(cs->m_luaBridge.get()));
  };
  // An open bridge whose scripts lack the functions: each failed call is
  // reported by the bridge and the query falls back.
  Bridge().Open();
  check();
  EXPECT_GT(boxes.Count(), 0u);
  // No bridge at all.
  cs->m_luaBridge.reset();
  check();
}

TEST_F(OptionQueryTest, HotKeySlotIndexesStepOverTheReservedIdsOfGroupOne) {
  Run("function GetOriginalHotKeyListSize(group) if group == 2 then return 60 end return 36 end");
  CLuaBridge* b = &Bridge();
  EXPECT_EQ(GetHotKeyGroupSize(b, 1), 51);
  EXPECT_EQ(GetHotKeyGroupSize(b, 0), 36);

  // The usable ids of group 1, listed independently of the counting rule.
  std::vector<int> usable;
  for (int id = 0; id < 60; ++id)
    if (id != 30 && id != 33 && id != 34 && id != 36 && id != 43 && id != 45 && id != 53 && id != 56 && id != 58)
      usable.push_back(id);
  ASSERT_EQ(usable.size(), 51u);
  for (int index = 0; index < 55; ++index) {
    int expected = index < static_cast<int>(usable.size()) ? usable[index] : -1;
    EXPECT_EQ(GetHotKeySlotIndex(b, 1, index), expected) << "index " << index;
  }
  EXPECT_EQ(GetHotKeySlotIndex(b, 1, 29), 29);
  EXPECT_EQ(GetHotKeySlotIndex(b, 1, 30), 31);
  EXPECT_EQ(GetHotKeySlotIndex(b, 1, 50), 59);
  EXPECT_EQ(GetHotKeySlotIndex(b, 1, 51), -1);

  // Other groups have no reserved ids.
  for (int index : {0, 30, 33, 35}) EXPECT_EQ(GetHotKeySlotIndex(b, 0, index), index);
  EXPECT_EQ(GetHotKeySlotIndex(b, 0, 36), -1);
  EXPECT_EQ(GetHotKeySlotIndex(b, 2, 30), 30);

  EXPECT_EQ(CountReservedHotKeyIds(0, 100), 0);
  EXPECT_EQ(CountReservedHotKeyIds(1, 30), 0);
  EXPECT_EQ(CountReservedHotKeyIds(1, 31), 1);
  EXPECT_EQ(CountReservedHotKeyIds(1, 60), 9);
  EXPECT_TRUE(IsReservedHotKeyId(1, 58));
  EXPECT_FALSE(IsReservedHotKeyId(0, 58));
}

TEST_F(OptionQueryTest, BuiltInHotKeyScriptAnswersEveryGroup) {
  CLuaBridge* b = &Bridge();
  HOTKEY_ENTRY f1 = GetHotKey(b, 0, 0);
  EXPECT_EQ(f1.key, 112);
  EXPECT_EQ(f1.modifier, 0);
  EXPECT_EQ(f1.text, "F1");
  EXPECT_EQ(f1.action, "Skill bar slot 1-1");
  HOTKEY_ENTRY skills = GetHotKey(b, 1, 2);
  EXPECT_EQ(skills.key, 'S');
  EXPECT_EQ(skills.modifier, 18);
  EXPECT_EQ(skills.text, "Alt+S");
  HOTKEY_ENTRY shifted = GetHotKey(b, 3, 8);
  EXPECT_EQ(shifted.key, 120);
  EXPECT_EQ(shifted.modifier, 16);
  HOTKEY_ENTRY beyond = GetHotKey(b, 0, 99);
  EXPECT_EQ(beyond.key, 0);
  EXPECT_EQ(beyond.action, "");

  EXPECT_EQ(GetHotKeyGroupSize(b, 0), 36);
  EXPECT_EQ(GetHotKeyGroupSize(b, 1), 51);
  EXPECT_EQ(GetHotKeyGroupSize(b, 2), 10);
  EXPECT_EQ(GetHotKeyGroupSize(b, 3), 36);
  EXPECT_EQ(GetHotKeyGroupSize(b, 4), 0);
  EXPECT_EQ(GetHotKeySlotIndex(b, 1, 30), 31);
  EXPECT_TRUE(ResetDefaultHotKeys(b));
  EXPECT_EQ(boxes.Count(), 0u);
}

// The key window lists every binding by its action name as it stands: the
// built-in names are words a player reads, never an identifier such as
// "SHORTCUT1_1" or "BASIC_INFO".
TEST_F(OptionQueryTest, BuiltInHotKeyNamesAreWordsAPlayerReads) {
  CLuaBridge* b = &Bridge();
  int named = 0;
  for (int group = 0; group < 4; ++group) {
    for (int slot = 0; slot < GetHotKeyGroupSize(b, group); ++slot) {
      const std::string action = GetHotKey(b, group, GetHotKeySlotIndex(b, group, slot)).action;
      if (action.empty()) continue;
      ++named;
      const bool identifier = action.find('_') != std::string::npos ||
                              std::none_of(action.begin(), action.end(), [](char c) { return c >= 'a' && c <= 'z'; });
      EXPECT_FALSE(identifier) << "group " << group << " slot " << slot << ": " << action;
    }
  }
  EXPECT_GT(named, 36 * 2 + 10);
  EXPECT_EQ(GetHotKey(b, 1, 0).action, "Basic information");
  EXPECT_EQ(GetHotKey(b, 3, 35).action, "Bar 2 slot 4-9");
}

TEST_F(OptionQueryTest, ResetDefaultHotKeysPassesTheTwoFixedBindings) {
  Run("calls = {} function ResetTheHotKey(a, b, c, d) table.insert(calls, a..','..b..','..c..','..d) end");
  EXPECT_TRUE(ResetDefaultHotKeys(&Bridge()));
  Run("joined = table.concat(calls, ';')");
  EXPECT_EQ(Bridge().GetGlobalString("joined"), "1,132,192,18;1,135,36,18");
}

TEST_F(OptionQueryTest, EmotionCommandAsksWithTheLowerCasedFirstWord) {
  Run(R"(asked = {}
         function ReqEmotionByMsgStr(word)
           table.insert(asked, word)
           if word == "/hmm" then return 3 end
           if word == "/zero" then return 0 end
           return -1
         end)");
  EXPECT_TRUE(cs->IsEmotionCommand("/Hmm hello"));
  EXPECT_TRUE(cs->IsEmotionCommand("  /ZERO"));
  EXPECT_FALSE(cs->IsEmotionCommand("/other words"));
  EXPECT_FALSE(cs->IsEmotionCommand(nullptr));
  EXPECT_FALSE(cs->IsEmotionCommand(" \t  "));
  EXPECT_FALSE(cs->IsEmotionCommand("// a comment only"));
  // The trail byte of a double-byte character stays as it is ("갂" is 81 41).
  EXPECT_FALSE(cs->IsEmotionCommand("/\x81\x41X"));
  Run("joined = table.concat(asked, '|')");
  EXPECT_EQ(Bridge().GetGlobalString("joined"), "/hmm|/zero|/other|/\x81\x41x");
}

TEST_F(OptionQueryTest, BuiltInEmotionScriptKnowsTheMessageCommands) {
  EXPECT_TRUE(cs->IsEmotionCommand("/!"));
  EXPECT_TRUE(cs->IsEmotionCommand("/... later"));
  EXPECT_TRUE(cs->IsEmotionCommand("/기쁨"));
  EXPECT_TRUE(cs->IsEmotionCommand("/Delight"));
  EXPECT_TRUE(cs->IsEmotionCommand("/rlQma"));
  EXPECT_TRUE(cs->IsEmotionCommand("/두리번"));
  EXPECT_FALSE(cs->IsEmotionCommand("/nothing"));
  EXPECT_FALSE(cs->IsEmotionCommand("hello"));
  EXPECT_EQ(boxes.Count(), 0u);
}

// ---- emotion hot-key texts ----

class ServiceLanguage : public script::FakeLanguageServices {
 public:
  int ServiceType() override { return serviceType; }
  int serviceType = 0;
};

class EmotionHotkeyTest : public OptionQueryTest {
 protected:
  EmotionHotkeyTest() : store_(dir_.Join("settings.json")) {
    cs->SetSettings(&store_);
    UseLanguage(&language_);
  }
  ~EmotionHotkeyTest() override {
    cs->SetSettings(nullptr);
    UseLanguage(nullptr);
  }
  std::string KeyPath() const { return ProgramRegistryKey() + "\\ShortCutList"; }
  void SetText(const std::string& name, std::string_view text) {
    store_.CreateKey(KeyPath());
    store_.SetValue(KeyPath(), name, platform::SettingValue::FromString(text));
  }

  platform::SettingsStore store_;
  ServiceLanguage language_;
};

// The texts of messages 544 to 554 on the home service (the built-in message table).
TEST_F(EmotionHotkeyTest, BuiltInTextsWithoutStoredValues) {
  cs->LoadEmotionHotkeyTexts();
  std::vector<std::string> expected = {"/!", "/?", "/기쁨", "/하트", "/땀", "/아하", "/짜증", "/화", "/돈", "/..."};
  EXPECT_EQ(cs->EmotionHotkeyTexts(), expected);
}

TEST_F(EmotionHotkeyTest, StoredTextsReplaceTheDefaultsAndOldDefaultsFollowTheLanguage) {
  // A service with its own message table: 544 and 545 read differently there.
  std::string table;
  for (int i = 0; i < 544; ++i) table += "x#\r\n";
  table += "/!en#\r\n/?en#\r\n/joy#\r\n/heart#\r\n/unused#\r\n/sweat#\r\n/aha#\r\n/fret#\r\n/anger#\r\n/money#\r\n/dots#\r\n";
  dir_.WriteFile("data/msgStringTable.txt", table);
  language_.serviceType = 1;
  language.serviceType = 1;
  cs->MsgStrings().Load(nullptr);
  ASSERT_STREQ(cs->MsgStrings().Text(544), "/!en");

  SetText("0", "/!");                       // the old home default: follows message 544
  SetText("1", "/custom");                  // kept
  SetText("2", "");                         // empty: the message text stays
  SetText("3", std::string(60, 'a'));       // longer than the 50-byte limit: ignored
  store_.SetValue(KeyPath(), "4", platform::SettingValue::FromDword(5));  // not a text
  SetText("9", "/...");                     // the old home default of position 9
  cs->LoadEmotionHotkeyTexts();
  std::vector<std::string> expected = {"/!en",   "/custom", "/joy",   "/heart", "/sweat",
                                       "/aha",   "/fret",   "/anger", "/money", "/dots"};
  EXPECT_EQ(cs->EmotionHotkeyTexts(), expected);
}

// ---- option-file lines ----

TEST(OptionWritersTest, LinesHaveTheOptionFileForm) {
  EXPECT_EQ(state::MakeOptionIntLine("Bgm_Volume", 50), "OptionInfoList[\"Bgm_Volume\"] = 50\r\n");
  EXPECT_EQ(state::MakeOptionIntLine("X", -2147483647 - 1), "OptionInfoList[\"X\"] = -2147483648\r\n");
  EXPECT_EQ(state::MakeOptionFloatLine("V", 1.5f), "OptionInfoList[\"V\"] = 1.500000\r\n");
  EXPECT_EQ(state::MakeOptionFloatLine("V", -45.0f), "OptionInfoList[\"V\"] = -45.000000\r\n");
  EXPECT_EQ(state::MakeOptionFloatLine("V", 0.1f), "OptionInfoList[\"V\"] = 0.100000\r\n");
  EXPECT_EQ(state::MakeOptionFloatLine("V", std::nanf("")), "OptionInfoList[\"V\"] = nil\r\n");
  EXPECT_EQ(state::MakeOptionFloatLine("V", std::numeric_limits<float>::infinity()),
            "OptionInfoList[\"V\"] = nil\r\n");
  EXPECT_EQ(state::MakeOptionTextLine("SkinName", "a\\b"), "OptionInfoList[\"SkinName\"] = \"a\\\\b\"\r\n");
  EXPECT_EQ(state::MakeOptionGuidLine("DX9DEVICEID", SampleGuid()),
            "OptionInfoList[\"DX9DEVICEID\"] = \"{12345678-9ABC-DEF0-0102-030405060708}\"\r\n");
  EXPECT_EQ(state::QuoteLuaString(std::string("q\"\r\n\x01\x7f\0", 7)), "\"q\\\"\\r\\n\\001\\127\\000\"");
}

TEST(OptionWritersTest, ALineLongerThanTheBufferIsDropped) {
  // OptionInfoList["K"] = "" and CR LF take 26 bytes: 173 bytes of value fit in 199.
  std::string fits(173, 'v');
  EXPECT_EQ(state::MakeOptionTextLine("K", fits).size(), 199u);
  EXPECT_EQ(state::MakeOptionTextLine("K", fits + "v"), "");
  // Escapes count as what is written.
  EXPECT_EQ(state::MakeOptionTextLine("K", std::string(87, '\\')), "");
  EXPECT_EQ(state::MakeOptionIntLine(std::string(190, 'k'), 1), "");
  EXPECT_NE(state::MakeOptionFloatLine("K", 3.0e38f), "");  // 39 digits: fits
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(OptionQueryTest, OptionFileRoundTripKeepsHostileTextsAsData) {
  struct Text {
    std::string key;
    std::string value;
  };
  const std::vector<Text> texts = {
      {"SkinName", "C:\\skins\\dark\\"},
      {"Quote", "a \" quote"},
      {"Lines", "one\ntwo\r\nthree"},
      {"Brackets", "]] [[ ]=] --[["},
      {"Escape", "\"] = 1 pwned = 1 --"},
      {"Digits", "\\065\\n"},
      {"Controls", std::string("nul\0\x01\x1b\x7f end", 11)},
      {"Korean", "표시 \x81\\ 다"},  // "표" is C7 5C: the trail byte is a backslash
      {"Trailing", "ends with \\"},
      {"Empty", ""},
      {"key \"] = 1 pwned = 1 --", "hostile key"},
      {"키\n", "Korean key"},
  };
  dir_.MakeDir("SaveData");
  {
    CFile file;
    ASSERT_TRUE(file.Open("SaveData\\OptionInfo.lua", 0x1001));
    CClientState::WriteOptionInt(file, "Bgm_Volume", 50);
    CClientState::WriteOptionInt(file, "Negative", -7);
    CClientState::WriteOptionFloat(file, "Outdoor_ViewLatitude", -45.5f);
    CClientState::WriteOptionGuid(file, "DX9DEVICEID", SampleGuid());
    for (const Text& t : texts) CClientState::WriteOptionString(file, t.key, t.value);
    CClientState::WriteOptionString(file, "TooLong", std::string(300, 'x'));
    file.Close();
  }
  std::string written = ReadAll(dir_.Join("SaveData/OptionInfo.lua"));
  EXPECT_EQ(written.substr(0, 34), "OptionInfoList[\"Bgm_Volume\"] = 50\r");
  EXPECT_EQ(written.find("TooLong"), std::string::npos);

  // A fresh start: the built-in scripts, then the saved file as the client
  // loads it (a local file).
  cs->m_luaBridge = std::make_unique<CLuaBridge>();
  Bridge().Open();
  ASSERT_TRUE(state::RunBuiltinScripts(Bridge()));
  ASSERT_TRUE(Bridge().LoadFile("SaveData\\OptionInfo", false, true));
  EXPECT_EQ(cs->GetOptionValue("Bgm_Volume", 100), 50);
  EXPECT_EQ(cs->GetOptionValue("Negative", 0), -7);
  EXPECT_EQ(cs->GetOptionValueFloat("Outdoor_ViewLatitude", 0.0f), -45.5f);
  EXPECT_EQ(cs->GetOptionValueGuid("DX9DEVICEID", GUID{}), SampleGuid());
  for (const Text& t : texts) EXPECT_EQ(cs->GetOptionValueText(t.key, "<missing>"), t.value) << t.key;
  EXPECT_EQ(cs->GetOptionValueText("TooLong", "<missing>"), "<missing>");
  EXPECT_EQ(Bridge().GetGlobalNumber("pwned"), -1) << "no text ran as code";
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(OptionQueryTest, RealNumbersSurviveACommaDecimalLocale) {
  testsupport::ScopedCommaNumericLocale locale;
  if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
  char printed[32];
  std::snprintf(printed, sizeof printed, "%f", 1.5);
  ASSERT_STREQ(printed, "1,500000") << "the locale " << locale.Name() << " is in force";

  EXPECT_EQ(state::MakeOptionFloatLine("Outdoor_ViewDistance", 412.5f),
            "OptionInfoList[\"Outdoor_ViewDistance\"] = 412.500000\r\n");
  dir_.MakeDir("SaveData");
  {
    CFile file;
    ASSERT_TRUE(file.Open("SaveData\\OptionInfo.lua", 0x1001));
    CClientState::WriteOptionFloat(file, "Outdoor_ViewDistance", 412.5f);
    CClientState::WriteOptionFloat(file, "Indoor_ViewLatitude", -37.25f);
    CClientState::WriteOptionInt(file, "After", 3);
    file.Close();
  }
  ASSERT_TRUE(Bridge().LoadFile("SaveData\\OptionInfo", false, true));
  EXPECT_EQ(cs->GetOptionValueFloat("Outdoor_ViewDistance", 0.0f), 412.5f);
  EXPECT_EQ(cs->GetOptionValueFloat("Indoor_ViewLatitude", 0.0f), -37.25f);
  EXPECT_EQ(cs->GetOptionValue("After", 0), 3);
}

TEST(BuiltinScriptsTest, EveryScriptIsThereAndRuns) {
  std::vector<std::string> names;
  for (const state::BuiltinScript& s : state::BuiltinScripts()) names.emplace_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CmdOnOff.lua", "EmotionList.lua", "HotKey.lua", "MapSkyData.lua", "OptionInfo.lua",
                                              "TableValues.lua", "WndInfo.lua"}));
  EXPECT_NE(state::FindBuiltinScript("HotKey.lua").find("GetOriginalHotKeyListSize"), std::string_view::npos);
  EXPECT_TRUE(state::FindBuiltinScript("Missing.lua").empty());
  CLuaBridge closed;
  EXPECT_FALSE(state::RunBuiltinScripts(closed));
}

}  // namespace
