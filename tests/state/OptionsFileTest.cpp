// The options file: defaults and clamps on loading, the exact lines on saving,
// quoting of texts, the working copy, and the round trip through Lua.
#include <gtest/gtest.h>

#include <algorithm>

#include "StartupFixture.h"
#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "resource/ResMgr.h"
#include "script/MsgStringTable.h"
#include "state/BuiltinScripts.h"
#include "state/options/OptionsFile.h"
#include "3dlib/DisplaySettings.h"
#include "fakes/script/ScriptHostFakes.h"

using namespace statetest;

namespace {

// The option scripts a game brings: the saved file assigns into OptionInfoList;
// the command switches are written first by SaveToFileCmdOnOffValueEx.
constexpr const char* kOptionScripts = R"(
OptionInfoList = OptionInfoList or {}
function l_GetOptionValue(name)
  local v = OptionInfoList[name]
  if v == nil then return -1 end
  return v
end
function SetCmdOnOffList() CmdRestored = 1 end
function SaveToFileCmdOnOffValueEx(kind)
  local f = io.open("SaveData\\OptionInfo.lua", "w")
  if f == nil then return end
  f:write("CmdOnOffValue = { [\"/snap\"] = 1 }\r\n")
  f:close()
end
)";

// The tests run option text through a Lua bridge, let the client state read it, and check the
// resulting settings or the file that saving writes. The fixture hands its own CResMgr and
// DisplaySettings to the client state, so a test can read display_ and resources_ directly. Load
// starts from a new bridge, and SavedText gives back the written bytes, which can go into Load
// again for a round trip.
class OptionsFile : public FolderTest {
 protected:
  OptionsFile() {
    service_.serviceType = 0;  // the home service: the option names of keys 44 and 45 are built in
    UseLanguage(&service_);
    cs->MsgStrings().Load(nullptr);
    // The script's io.open with mode "w" creates a file but no folder, so without SaveData its
    // function would return before writing the head.
    dir_.MakeDir("SaveData");
    cs->SetResources(&resources_);
    cs->SetDisplay(&display_);
  }
  // The members are destroyed right after this body, so the client state must let go of the
  // service, the resources and the display here.
  ~OptionsFile() override {
    UseLanguage(nullptr);
    cs->SetResources(nullptr);
    cs->SetDisplay(nullptr);
  }
  // A fresh bridge with the option scripts and the given saved options.
  void Load(const std::string& saved) {
    // Dropping the bridge discards its Lua globals, so options set by an earlier Load in the same
    // test cannot reach this one.
    cs->m_luaBridge.reset();
    // These scripts run before the saved text because they create OptionInfoList; the saved lines
    // only assign into that table and would fail on a nil global.
    Scripts(kOptionScripts);
    if (!saved.empty()) Scripts(saved);
    cs->LoadOptions();
  }
  CResMgr resources_;
  DisplaySettings display_;
  std::string SavedText() {
    auto bytes = dir_.ReadFile("SaveData/OptionInfo.lua");
    return std::string(bytes.begin(), bytes.end());
  }
  TableService service_;
};

TEST_F(OptionsFile, DefaultsApplyWithoutASavedFile) {
  Load("");
  const DisplaySettings& ds = display_;
  EXPECT_EQ(ds.width, 1600);
  EXPECT_EQ(ds.height, 900);
  EXPECT_EQ(ds.clientWidth, 1600);
  EXPECT_EQ(ds.bitsPerPixel, 32);  // the system reports 6.2
  EXPECT_EQ(ds.spriteMode, 2);
  EXPECT_FALSE(ds.spriteHalveWidth || ds.spriteHalveHeight);
  EXPECT_EQ(ds.textureReduction, 1);
  EXPECT_EQ(cs->Options().saved.isShowWhisperWnd, 1);
  EXPECT_EQ(cs->Options().saved.bShowBattleFieldIcon, 1);
  // Only the low byte is compared, so the higher bits may hold other values without failing the
  // test.
  EXPECT_EQ(cs->Options().saved.graphicOption & 0xFF, 1);
  EXPECT_EQ(cs->Options().saved.bCanSetChatMode, 1);
  EXPECT_EQ(cs->Options().saved.guildMemberListSort, 1);
  EXPECT_EQ(cs->Options().saved.itemWindowOptions.noPriceWarning, 1);  // "bWarningPriceCheck" 0: no warning
  EXPECT_EQ(cs->Options().saved.effectOptions[2], 1);
  EXPECT_EQ(cs->Options().saved.newUiDakk, 1);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorLatitude, -45.0f);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorMaxDistance, 400.0f);
  EXPECT_EQ(startup.skinText, "<Basic Skin>");
  // SetCmdOnOffList of the option scripts sets this global, so a 1 shows that loading called it.
  EXPECT_EQ(cs->m_luaBridge->GetGlobalNumber("CmdRestored"), 1);
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(OptionsFile, LoadingClampsAndDerives) {
  Load(R"(
    OptionInfoList["Outdoor_ViewLatitude"] = -80.0
    OptionInfoList["Indoor_ViewLatitude"] = -20.0
    OptionInfoList["Indoor_ViewDistance"] = 100.0
    OptionInfoList["Outdoor_ViewDistance"] = 450.0
    OptionInfoList["WIDTH"] = 0
    OptionInfoList["HEIGHT"] = 700
    OptionInfoList["SPRITEMODE"] = 1
    OptionInfoList["TEXTUREMODE"] = 0
    OptionInfoList["bWarningPriceCheck"] = 1
    OptionInfoList["ChangeChatMode"] = 7
    OptionInfoList["DX9DEVICENAME"] = "0123456789012345678901234567890123456789"
    OptionInfoList["DX9DEVICEID"] = "{01020304-0506-0708-090A-0B0C0D0E0F10}"
  )");
  const DisplaySettings& ds = display_;
  // Each angle stops at the limit nearest to it: -80 outdoors rises to -65, and -20 indoors falls
  // to -35. The indoor distance of 100 rises to 230 in the same way.
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorLatitude, -65.0f);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.indoorLatitude, -35.0f);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.indoorDistance, 230.0f);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorDistance, 400.0f);  // the zoom option is off
  // The width of 0 spoils the pair: the height of 700 is dropped with it and both take their
  // defaults.
  EXPECT_EQ(ds.width, 1600);
  EXPECT_EQ(ds.height, 900);
  // Mode 1 halves the height only, while the default mode 2 halves neither side.
  EXPECT_FALSE(ds.spriteHalveWidth);
  EXPECT_TRUE(ds.spriteHalveHeight);
  EXPECT_TRUE(resources_.GetSpriteReduction().halveHeight);  // sprites loaded from now on
  EXPECT_EQ(ds.textureReduction, 4);
  EXPECT_EQ(cs->Options().saved.itemWindowOptions.noPriceWarning, 0);
  EXPECT_EQ(cs->Options().saved.bCanSetChatMode, 1);
  // The 40 characters given are cut to 31. Building a string from the array relies on a terminator
  // standing after them.
  EXPECT_EQ(std::string(ds.dx9DeviceName), "0123456789012345678901234567890");  // 31 bytes
  // The first group of the text, 01020304, is kept as a little-endian number, so its last pair
  // comes first. The final eight bytes keep their text order, which puts 10 at index 15.
  EXPECT_EQ(ds.dx9DeviceId.bytes[0], 0x04);  // stored as the system stores a GUID
  EXPECT_EQ(ds.dx9DeviceId.bytes[15], 0x10);

  // With the zoom option on, the outdoor maximum is 480 instead of 400, so the 450 that was cut
  // above now passes unchanged.
  Load(R"(OptionInfoList["/zoom"] = 1
          OptionInfoList["Outdoor_ViewDistance"] = 450.0)");
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorDistance, 450.0f);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.outdoorMaxDistance, 480.0f);

  // With the minor version lowered to 1, the saved depth of 16 is taken as it stands.
  startup.osMinor = 1;
  Load(R"(OptionInfoList["BITPERPIXEL"] = 16)");
  EXPECT_EQ(display_.bitsPerPixel, 16);
}

// Values no window or back end can be made with are replaced by ones that
// can, with one line saying so, and the repaired values are saved at once:
// the next start reads them, even when this one never reaches its end.
TEST_F(OptionsFile, ValuesThatCannotBeMadeAreRepairedSaidAndSaved) {
  // The numbers are the values expected after loading, not the ones given in the options text.
  struct Case {
    const char* options;
    int width, height, renderSystem;
    const char* said;  // in the line
  };
  // One bad side replaces both, so 100000 by 768 becomes 1600 by 900, while a bad render system
  // leaves a good 1024 by 768 alone. The row with 8193 lies one past the largest side accepted;
  // 8192 is among the kept values below.
  const Case cases[] = {
      {R"(OptionInfoList["WIDTH"] = 100000 OptionInfoList["HEIGHT"] = 768)", 1600, 900, 0, "WIDTH 100000"},
      {R"(OptionInfoList["WIDTH"] = 1024 OptionInfoList["HEIGHT"] = 2147483647)", 1600, 900, 0, "HEIGHT 2147483647"},
      {R"(OptionInfoList["WIDTH"] = -800 OptionInfoList["HEIGHT"] = -600)", 1600, 900, 0, "WIDTH -800"},
      {R"(OptionInfoList["WIDTH"] = 8193 OptionInfoList["HEIGHT"] = 600)", 1600, 900, 0, "WIDTH 8193"},
      {R"(OptionInfoList["WIDTH"] = 1024 OptionInfoList["HEIGHT"] = 768 OptionInfoList["RENDERSYSTEM"] = 99)", 1024,
       768, 0, "RENDERSYSTEM 99"},
      {R"(OptionInfoList["RENDERSYSTEM"] = -3)", 1600, 900, 0, "RENDERSYSTEM -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // Without this, SavedText could read the file of the previous case and hide that this one
    // saved nothing.
    platform::RemoveFile("SaveData/OptionInfo.lua");
    testing::internal::CaptureStderr();
    Load(c.options);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(display_.width, c.width);
    EXPECT_EQ(display_.height, c.height);
    EXPECT_EQ(display_.clientWidth, c.width);
    EXPECT_EQ(display_.clientHeight, c.height);
    EXPECT_EQ(display_.renderSystem, c.renderSystem);
    // The count is one even for -800 by -600, where both sides are wrong: they share a single
    // line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    const std::string saved = SavedText();
    // The line end in the searched text closes the number, so 16000 could not pass for 1600.
    EXPECT_NE(saved.find("OptionInfoList[\"WIDTH\"] = " + std::to_string(c.width) + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("OptionInfoList[\"HEIGHT\"] = " + std::to_string(c.height) + "\r\n"), std::string::npos);
    EXPECT_NE(saved.find("OptionInfoList[\"RENDERSYSTEM\"] = " + std::to_string(c.renderSystem) + "\r\n"),
              std::string::npos);
    // The saved file loads without a word.
    testing::internal::CaptureStderr();
    // The repaired values must themselves be acceptable, or every start would repair and report
    // them again.
    Load(saved);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(display_.width, c.width);
  }
  // Values that can be made, small windows among them, are neither said nor saved.
  const Case kept[] = {
      {R"(OptionInfoList["WIDTH"] = 1280 OptionInfoList["HEIGHT"] = 720 OptionInfoList["RENDERSYSTEM"] = 2)", 1280,
       720, 2, ""},
      {R"(OptionInfoList["WIDTH"] = 600 OptionInfoList["HEIGHT"] = 400)", 600, 400, 0, ""},
      {R"(OptionInfoList["WIDTH"] = 1 OptionInfoList["HEIGHT"] = 8192)", 1, 8192, 0, ""},
  };
  for (const Case& c : kept) {
    SCOPED_TRACE(c.options);
    // The file must be absent beforehand, because the last check of the loop takes its absence as
    // proof that loading wrote nothing.
    platform::RemoveFile("SaveData/OptionInfo.lua");
    testing::internal::CaptureStderr();
    Load(c.options);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(display_.width, c.width);
    EXPECT_EQ(display_.height, c.height);
    EXPECT_EQ(display_.renderSystem, c.renderSystem);
    EXPECT_FALSE(platform::FileExists("SaveData/OptionInfo.lua"));
  }
}

TEST_F(OptionsFile, SavingWritesTheScriptHeadThenTheFiftyLines) {
  Load(R"(OptionInfoList["WIDTH"] = 1280
          OptionInfoList["HEIGHT"] = 1024)");
  startup.skinName = "Blue";
  cs->SaveOptions();
  const std::string text = SavedText();
  const std::string head = "CmdOnOffValue = { [\"/snap\"] = 1 }\r\n";
  // Searching backwards from position 0 can match only at the start, so this asks whether the text
  // begins with the head.
  ASSERT_EQ(text.rfind(head, 0), 0u);
  std::vector<std::string> lines;
  // Cuts the rest at each "\r\n" and steps over its two characters. A last line without an ending
  // fails the assertion inside instead of being accepted.
  for (size_t pos = head.size(); pos < text.size();) {
    size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], "OptionInfoList[\"Trilinear\"] = 0");
  EXPECT_EQ(lines[1], "OptionInfoList[\"Bgm_Volume\"] = 100");
  EXPECT_EQ(lines[6], "OptionInfoList[\"Outdoor_ViewLatitude\"] = -45.000000");
  EXPECT_EQ(lines[10], "OptionInfoList[\"SkinName\"] = \"Blue\"");
  EXPECT_EQ(lines[21], "OptionInfoList[\"DX9DEVICEID\"] = \"{00000000-0000-0000-0000-000000000000}\"");
  EXPECT_EQ(lines[22], "OptionInfoList[\"DX9DEVICENAME\"] = \"\"");
  EXPECT_EQ(lines[24], "OptionInfoList[\"WIDTH\"] = 1280");
  EXPECT_EQ(lines[26], "OptionInfoList[\"OLD_WIDTH\"] = 1280");
  // The switch is written inverted: noPriceWarning is 1 by default, which the file expresses as a
  // warning value of 0.
  EXPECT_EQ(lines[34], "OptionInfoList[\"bWarningPriceCheck\"] = 0");
  EXPECT_EQ(lines[43], "OptionInfoList[\"/zoom\"] = 0");
  EXPECT_EQ(lines[44], "OptionInfoList[\"Emblem Frame\"] = 0");
  EXPECT_EQ(lines[49], "OptionInfoList[\"DamageDir\"] = 0");
  EXPECT_FALSE(platform::FileExists(state::kOptionsTempFile));
}

TEST_F(OptionsFile, RoundTripKeepsValuesAndHostileTextsStayData) {
  Load(R"(OptionInfoList["bWarningPriceCheck"] = 1
          OptionInfoList["Indoor_ViewLatitude"] = -40.5
          OptionInfoList["DamageSkin"] = 3)");
  // The backslash right before a quote is the hard case: escaping the quote alone would give two
  // backslashes and a bare quote, which ends the Lua string early. A raw newline would break a
  // quoted string, and the closing brackets would end a long one.
  const std::string hostile = "C:\\skins\\\"] = 1 os.exit(1) --\nOptionInfoList[\"WIDTH\"] = 5 ]]";
  startup.skinName = hostile;
  // In a Lua string an unescaped \1 means the byte 1, so this name also shows whether backslashes
  // are doubled.
  std::strcpy(display_.dx9DeviceName, "Card \"X\"\\1");
  cs->SaveOptions();

  Load(SavedText());
  EXPECT_EQ(cs->Options().saved.itemWindowOptions.noPriceWarning, 0);
  EXPECT_FLOAT_EQ(cs->Options().saved.camera.indoorLatitude, -40.5f);
  EXPECT_EQ(cs->Options().saved.damageSkin, 3);
  EXPECT_EQ(startup.skinText, hostile);
  EXPECT_EQ(display_.width, 1600);  // the text did not assign anything
  EXPECT_EQ(std::string(display_.dx9DeviceName), "Card \"X\"\\1");
  EXPECT_EQ(boxes.Count(), 0u);
}

// The saved options stay whole until the new file replaces them in one rename:
// the script's head goes to the working copy, never into the saved file.
class SavedFileWatch : public platform::AtomicWriteObserver {
 public:
  explicit SavedFileWatch(testsupport::TempDir& dir) : dir_(dir) {}
  // Takes a copy of the saved file at every step, whatever path the step reports, so the test can
  // compare them in order afterwards.
  void OnStep(platform::AtomicWriteStep step, std::string_view) override {
    auto bytes = dir_.ReadFile("SaveData/OptionInfo.lua");
    seen.emplace_back(step, std::string(bytes.begin(), bytes.end()));
  }
  std::vector<std::pair<platform::AtomicWriteStep, std::string>> seen;

 private:
  testsupport::TempDir& dir_;
};

TEST_F(OptionsFile, TheSavedFileIsOldUntilTheWholeNewOneIsRenamedOverIt) {
  const std::string old = "CmdOnOffValue = {}\r\nOptionInfoList[\"WIDTH\"] = 1280\r\n";
  // Load only runs the text it is given, so the same text must also be put on disk for the watch
  // to find.
  dir_.WriteFile("SaveData/OptionInfo.lua", old);
  Load(old);
  SavedFileWatch watch(dir_);
  {
    // The inner block limits the observer to this one save and ends it while watch still exists.
    platform::ScopedAtomicWriteObserver scoped(&watch);
    cs->SaveOptions();
  }
  // An empty list would make front() undefined and let the loop below pass without comparing
  // anything.
  ASSERT_FALSE(watch.seen.empty());
  EXPECT_EQ(watch.seen.front().first, platform::AtomicWriteStep::kTempCreated);
  for (const auto& [step, text] : watch.seen) {
    // From the rename on, the file holds the new text, so only the steps before it are compared
    // with the old one.
    if (step == platform::AtomicWriteStep::kRenamed) break;
    EXPECT_EQ(text, old) << "step " << static_cast<int>(step);
  }
  const std::string saved = SavedText();
  EXPECT_EQ(saved.rfind("CmdOnOffValue = { [\"/snap\"] = 1 }\r\n", 0), 0u);
  EXPECT_NE(saved.find("OptionInfoList[\"WIDTH\"] = 1280\r\n"), std::string::npos);
  EXPECT_FALSE(platform::FileExists(state::kOptionsTempFile));
}

TEST_F(OptionsFile, NothingIsSavedWhenTheScriptWroteNoFile) {
  Load("");
  // This runs in the bridge that Load filled and replaces the function there, so saving calls a
  // script that leaves no head behind.
  Scripts("function SaveToFileCmdOnOffValueEx(kind) end");
  cs->SaveOptions();
  EXPECT_FALSE(platform::FileExists(state::kOptionsFile));
  EXPECT_FALSE(platform::FileExists(state::kOptionsTempFile));
}

// The command switches of the built-in scripts (the effects on until a saved
// value turns them off): written as the head of the file at shutdown and
// handed back to the game at the next start.
class CommandSwitches : public script::FakeGameServices {
 public:
  void SetCmdOnOffValue(const std::string& name, int value) override { restored[name] = value; }
  // A switch the game does not have answers -1, which keeps it distinct from one that is off with
  // 0.
  int GetCmdOnOffValue(const std::string& name) override {
    auto it = current.find(name);
    return it == current.end() ? -1 : it->second;
  }
  // What the game reports when saving and what loading hands back are kept apart, so a restored
  // value cannot be mistaken for one that was there all along.
  std::map<std::string, int> current, restored;
};

TEST_F(OptionsFile, BuiltInScriptsKeepTheCommandSwitchesAndTheOptions) {
  CommandSwitches scripts;
  state::StateServices services = Fakes();
  services.scripts = &scripts;
  cs->SetServices(services);
  scripts.current = {{"/snap", 1}, {"/fog", 0}, {"/effect", 0}, {"/notacommand", 5}};
  // Plays one start of the program: the built-in scripts first, then the saved file if there is
  // one, then the options read from both. The first call finds no file and shows the defaults.
  auto loadBuiltIn = [&] {
    cs->m_luaBridge.reset();
    state::RunBuiltinScripts(Scripts());
    if (platform::FileExists(state::kOptionsFile)) cs->m_luaBridge->LoadFile("SaveData\\OptionInfo", false, true);
    cs->LoadOptions();
  };
  loadBuiltIn();
  // Before anything was saved the effects are on.
  EXPECT_EQ(scripts.restored, (std::map<std::string, int>{{"/effect", 1}}));
  EXPECT_EQ(display_.width, 1600);
  cs->Options().saved.damageDir = 2;
  cs->SaveOptions();
  const std::string text = SavedText();
  EXPECT_NE(text.find("CmdOnOffValue[\"/snap\"] = 1\r\n"), std::string::npos);
  EXPECT_NE(text.find("CmdOnOffValue[\"/fog\"] = 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("CmdOnOffValue[\"/effect\"] = 0\r\n"), std::string::npos);
  EXPECT_EQ(text.find("notacommand"), std::string::npos);

  // Changed away from the saved 2, so the value found after the second start can only come from
  // the file.
  cs->Options().saved.damageDir = 0;
  loadBuiltIn();
  EXPECT_EQ(cs->Options().saved.damageDir, 2);
  // The map is not cleared between the starts: the saved 0 for /effect has replaced the 1 from the
  // first one.
  EXPECT_EQ(scripts.restored, (std::map<std::string, int>{{"/effect", 0}, {"/fog", 0}, {"/snap", 1}}));
  EXPECT_EQ(boxes.Count(), 0u);
  // The local scripts object ends with this test, so the client state must not keep pointing at
  // it.
  cs->SetServices(Fakes());
}

}  // namespace
