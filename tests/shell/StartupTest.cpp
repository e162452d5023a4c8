/*
 * Runs the program's start-up and shutdown through ProgramMain in a temporary folder, with fakes
 * for the services, renderer, clock and message boxes, and judges each run by its exit status, the
 * boxes shown and the log of calls. The fixture installs a mode factory whose mode closes the main
 * window after two frames, so a run that gets as far as a mode ends by itself. The log, boxes and
 * shell state outlive a run, so tests that run the program several times call ResetState before
 * each one. A few tests call single start-up helpers directly instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "ShellFakes.h"
#include "StartupFiles.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/input/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/RegistryKey.h"
#include "shell/ProgramOptions.h"
#include "shell/Startup.h"

namespace {

using shelltest::ScopedFakes;

// A mode that runs a few frames and then closes the main window as a user would.
class ClosingMode : public CMode {
 public:
  ClosingMode(ModeContext& context, shelltest::CallLog* log) : CMode(context), log_(log) {}
  void OnInit(const char* name) override { log_->Add(std::string("Mode.OnInit:") + name); }
  int OnRun() override { return RunFrameLoop(false, true); }
  void OnUpdate() override {
    Context().mainWindow.ProcessMessages();
    // Posted after this frame's pump, so a later pump delivers it. The test for exactly 2 posts
    // the close once, however many frames follow.
    if (++frames_ == 2) platform::PostWindowMessage({Context().mainWindow.Window(), platform::WM_CLOSE, 0, 0});
  }
  void OnExit() override { log_->Add("Mode.OnExit"); }

 private:
  // Borrowed from the fixture's fakes, which must outlive the mode.
  shelltest::CallLog* log_;
  int frames_ = 0;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::WriteStartupFiles(dir_);
    ResetState();
  }
  // The mode factory captures this fixture and a test may have set its own window factory, so both
  // are removed before the members are destroyed.
  void TearDown() override {
    fakes.shell.modes.SetModeFactory(nullptr);
    fakes.shell.mainWindow.SetFactory(nullptr);
    fakes.shell.mainWindow.Reset();
    platform::ClearWindowMessages();
  }
  // Puts back what a run changes, so that several runs can share one test. The failing calls and
  // the renderer's result are not touched here; a test sets those itself.
  void ResetState() {
    fakes.shell.mainWindow.Reset();
    platform::ClearWindowMessages();
    fakes.services.handOver = LauncherHandOver();
    fakes.services.startup = StartupState();
    modeTypes_.clear();
    fakes.log.Clear();
    boxes.Clear();
    // Records the type of each mode asked for, so an empty modeTypes_ proves that a run stopped
    // before its first mode.
    fakes.shell.modes.SetModeFactory([this](int type, ModeContext& context) -> std::unique_ptr<CMode> {
      modeTypes_.push_back(type);
      return std::make_unique<ClosingMode>(context, &fakes.log);
    });
  }
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes()) texts.push_back(b.caption + ":" + b.text);
    return texts;
  }

  // Member order matters: the folder must exist before cwd_ enters it, and cwd_ is destroyed
  // first, leaving the folder before the folder object goes.
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  ScopedFakes fakes;
  platform::RecordingMessageBoxSink boxes;
  std::vector<int> modeTypes_;
};

TEST_F(StartupTest, NormalRunInOrder) {
  EXPECT_EQ(ProgramMain(fakes.shell, {"1tov1"}), 0);
  // The message is evaluated only when the check fails, that is when there is at least one box, so
  // index 0 exists.
  EXPECT_EQ(boxes.Count(), 0u) << BoxTexts()[0];
  // These steps must appear in this order, but other calls may come between them; the list is not
  // the whole log.
  const std::vector<std::string> order = {
      "RunStartupArchiveUpdate", "InstallCrashReport", "SetReplayState:1", "SetInstantVar:18:0",
      "AddPak:data.ozm", "ResetRunState", "CreateSoundMgr", "InitClientState",
      "LoadResNameTable:resNameTable.txt", "Render.Init:1:window", "Create:CConfigMgr",
      "Create:CSelectPackageItemMgr", "Render.CreateRenderer", "InitWinsock", "SetScreenSize:320x240",
      "ReadWindowLayout", "LoadGuildFlagModel:model\\3dmob\\guildflag90_1.gr2:5:0", "LoadSkins", "InitTrigTables",
      "ReadNaviSettings", "Mode.OnInit:login.rsw", "SaveAccountLinkedUserData", "PostDisplayLog", "Mode.OnExit",
      "DeleteHeldObject", "DisconnectConnection", "ShutdownWinsock", "RemoveAllWindows", "WriteWindowLayout",
      "WriteNaviSettings", "SaveOptions", "DeleteMapInfoMgr", "UnloadAllResources", "Render.ReleaseAllTextures",
      "Render.WriteRegistry", "Render.DestroyObject:renderer", "Render.Shutdown", "Destroy:CSkillActionMgr",
      "Destroy:UIRequestJoinPartyMgr", "DestroySoundMgr", "RemoveCrashReport"};
  int last = -1;
  for (const auto& step : order) {
    int at = fakes.log.IndexOf(step);
    EXPECT_GT(at, last) << step;
    // A missing step leaves the last position alone, so it is reported by itself and the steps
    // after it are still compared with the last one found.
    if (at >= 0) last = at;
  }
  EXPECT_EQ(modeTypes_, (std::vector<int>{0}));
  // The close of the window ended the run; the closing game-mode data were not saved.
  EXPECT_FALSE(fakes.log.Has("SaveCharacterLinkedUserData"));
  EXPECT_TRUE(fakes.shell.mainWindow.closeRequested);
  EXPECT_EQ(fakes.shell.mainWindow.Window(), nullptr);
  // Folders and the setup defaults.
  for (const char* folder : {"savedata", "memo", "Replay", "Navigationdata"})
    EXPECT_TRUE(platform::IsDirectory(folder)) << folder;
  EXPECT_TRUE(fakes.settings.KeyExists(kSetupRegistryKey));
  EXPECT_EQ(fakes.services.startup.loginStartSubMode, 0);
}

// The arguments after Replay, among them one shaped like a token, must not be taken as a launcher
// hand-over.
TEST_F(StartupTest, ReplaySkipsTheNetworkAndStartsInSubMode29) {
  EXPECT_EQ(ProgramMain(fakes.shell, {"1tov1", "Replay", "-t:tok", "n", "f", "p"}), 0);
  EXPECT_FALSE(fakes.log.Has("InitWinsock"));
  EXPECT_EQ(fakes.services.startup.loginStartSubMode, 29);
  EXPECT_FALSE(fakes.services.handOver.present);
}

TEST_F(StartupTest, FailingSteps) {
  struct Case {
    std::string failing;              // a call made to fail ("" for none)
    std::vector<std::string> args;
    std::string box;                  // caption:text, "" for no box
    int exitCode;
    std::string notReached;           // a later call that must not happen
  };
  // The cases follow the order of the start-up, and each names a call that comes after the failing
  // point. A failing InitWinsock is the one case that ends with status 1 and no box.
  const Case cases[] = {
      {"InstallCrashReport", {"1tov1"}, "Error:minidump install fail", 1, "SetReplayState:1"},
      {"", {"nothing"}, "Error:The game cannot start: no edition token on the command line (for example 1tov1).\n"
       "Start it with one, as in \"tirnavel 1tov1\".", 1, "AddPak:data.ozm"},
      {"CreateSoundMgr", {"1tov1"}, "Error:Audio System Init Failed", 1, "InitClientState"},
      {"Create:CEffectMgr", {"1tov1"}, "ERROR:CEffectMgr::CreateInstance()", 1, "Render.CreateRenderer"},
      {"InitWinsock", {"1tov1"}, "", 1, "SetScreenSize:320x240"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing + " " + c.box);
    ResetState();
    // Assigned, not appended, so the failure of the previous case does not carry over.
    fakes.services.failing = {c.failing};
    EXPECT_EQ(ProgramMain(fakes.shell, c.args), c.exitCode);
    std::vector<std::string> texts = BoxTexts();
    if (c.box.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      // Stops the test here on a wrong count, since the next line reads the first element.
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], c.box);
    }
    EXPECT_FALSE(fakes.log.Has(c.notReached));
    EXPECT_TRUE(modeTypes_.empty());
  }
}

// A folder that lacks a file the start-up cannot do without gets one box
// naming every missing one, and status 1, before anything else starts; with
// all of them present the run goes on.
TEST_F(StartupTest, MissingStartupFilesAreNamedInOneBox) {
  std::vector<std::string> required;
  for (const char* font : kEmbeddedFontFiles) required.push_back(std::string("System/Font/") + font);
  struct Case {
    std::vector<std::string> removed;
  };
  std::vector<Case> cases;
  // Each font missing alone, then the first and last together, then all of them, and finally none
  // as the control case.
  for (const std::string& name : required) cases.push_back({{name}});
  cases.push_back({{required.front(), required.back()}});
  cases.push_back({required});
  cases.push_back({});
  for (const Case& c : cases) {
    // The number is how many files are missing besides the first. The empty case is handled apart
    // because front() needs an element.
    SCOPED_TRACE(c.removed.empty() ? "all present" : c.removed.front() + " and " + std::to_string(c.removed.size() - 1));
    // Restores the files that the previous case removed.
    testsupport::WriteStartupFiles(dir_);
    // A removal that failed would leave the file in place and make the case test something else,
    // so it ends the test.
    for (const std::string& name : c.removed) ASSERT_EQ(std::remove(dir_.Join(name).c_str()), 0) << name;
    ResetState();
    const int code = ProgramMain(fakes.shell, {"1tov1"});
    if (c.removed.empty()) {
      EXPECT_EQ(code, 0);
      EXPECT_EQ(boxes.Count(), 0u);
      EXPECT_TRUE(fakes.log.Has("InitClientState"));
      continue;
    }
    EXPECT_EQ(code, 1);
    ASSERT_EQ(boxes.Count(), 1u);
    const std::string text = boxes.Boxes()[0].text;
    // Checked both ways: a missing font must be named and a font that is present must not be.
    for (const std::string& name : required) {
      const bool named = text.find(name) != std::string::npos;
      const bool gone = std::find(c.removed.begin(), c.removed.end(), name) != c.removed.end();
      EXPECT_EQ(named, gone) << name << " in " << text;
    }
    EXPECT_NE(text.find(dir_.Path()), std::string::npos) << text;
    EXPECT_FALSE(fakes.log.Has("CreateSoundMgr"));
    EXPECT_FALSE(fakes.log.Has("InitClientState"));
  }
}

// Only the Korean service embeds its fonts; the item table is never required.
TEST(StartupFilesTest, TheFontsAreNeededByTheKoreanServiceOnly) {
  // Stands for a folder in which no file exists. Service type 0 then misses every embedded font,
  // while type 1 misses nothing.
  const auto none = [](const std::string&) { return false; };
  EXPECT_EQ(MissingStartupFiles(none, 0).size(), size_t(kEmbeddedFontCount));
  EXPECT_TRUE(MissingStartupFiles(none, 1).empty());
  const auto all = [](const std::string&) { return true; };
  EXPECT_TRUE(MissingStartupFiles(all, 0).empty());
}

// Without the item table the start-up goes on: the item-information load
// reports its own failure later.
TEST_F(StartupTest, AFolderWithoutTheItemTableStarts) {
  testsupport::WriteStartupFiles(dir_);
  ASSERT_EQ(std::remove(dir_.Join(kStartupItemTable).c_str()), 0);
  ResetState();
  EXPECT_EQ(ProgramMain(fakes.shell, {"1tov1"}), 0);
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(fakes.log.Has("InitClientState"));
}

TEST_F(StartupTest, RenderSystemFailure) {
  // The cast gives a negative value, which the start-up must treat as a failed initialisation.
  fakes.render.initResult = static_cast<int32_t>(0x80004005);
  EXPECT_EQ(ProgramMain(fakes.shell, {"1tov1"}), 1);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Error:Cannot init d3d OR ozm file has problem."}));
  // The render system leaves full screen before the box.
  int leave = fakes.log.IndexOf("Render.LeaveFullScreen");
  // The position after Render.Init shows that the call was made, and made after the failed
  // attempt.
  EXPECT_GT(leave, fakes.log.IndexOf("Render.Init:1:window"));
  EXPECT_FALSE(fakes.log.Has("Create:CConfigMgr"));
  EXPECT_EQ(fakes.shell.mainWindow.Window(), nullptr);
}

TEST_F(StartupTest, WindowFailure) {
  // An empty pointer stands for a window that could not be created. The run must end before the
  // renderer is initialised.
  fakes.shell.mainWindow.SetFactory([](const platform::Window::Options&, platform::WindowProcedure) {
    return std::unique_ptr<platform::Window>();
  });
  EXPECT_EQ(ProgramMain(fakes.shell, {"1tov1"}), 1);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"ERROR:Window Creation Failed"}));
  EXPECT_FALSE(fakes.log.Has("Render.Init:1:window"));
}

// The swap moves AI to AI_backup and AI_patch to AI. The earlier backup is dropped, not merged:
// older.lua is gone and old.lua takes its place.
TEST_F(StartupTest, AIFolderSwap) {
  dir_.WriteFile("AI/old.lua", "old");
  dir_.WriteFile("AI_patch/new.lua", "new");
  dir_.WriteFile("AI_backup/older.lua", "older");
  EXPECT_TRUE(SwapPatchedAIFolder());
  EXPECT_TRUE(platform::FileExists("AI/new.lua"));
  EXPECT_TRUE(platform::FileExists("AI_backup/old.lua"));
  EXPECT_FALSE(platform::FileExists("AI_backup/older.lua"));
  EXPECT_FALSE(platform::FileExists("AI_patch"));
  // A second start finds no "AI_patch" and swaps nothing.
  EXPECT_FALSE(SwapPatchedAIFolder());
  EXPECT_TRUE(platform::FileExists("AI/new.lua"));
  EXPECT_FALSE(ApplyLauncherUpdate("TirnavelDakk.exe", "PatchupDakk.exe"));
}

TEST_F(StartupTest, LoginStartSubMode) {
  struct Case {
    int languageType, serverType;
    bool replay;
    int expected;
  };
  // The server type matters only for some languages: language 6 gives 1, 2 or 0 for servers 0, 5
  // and 1, while language 0 gives 0 for both servers tried. The last case repeats the first with
  // replay on, and the result changes from 0 to 29.
  const Case cases[] = {{0, 0, false, 0},  {0, 5, false, 0},  {4, 1, false, 1},  {8, 0, false, 1},
                        {12, 3, false, 1}, {6, 0, false, 1},  {6, 5, false, 2},  {6, 1, false, 0},
                        {1, 0, false, 2},  {1, 5, false, 2},  {1, 1, false, 0},  {2, 1, false, 2},
                        {3, 1, false, 2},  {19, 1, false, 2}, {5, 1, false, 0},  {0, 0, true, 29}};
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLoginStartSubMode(c.languageType, c.serverType, c.replay), c.expected)
        << c.languageType << " " << c.serverType;
}

}  // namespace
