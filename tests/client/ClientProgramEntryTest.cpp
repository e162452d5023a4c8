// What the program entry and the shell hand to the composed client's parts:
// the first login mode starts where the entry chose for the edition and takes
// the "pc" flag and the launcher's hand-over (a later login mode, after the
// game, starts where the game left it); the connection's boxes go through the
// shell's error-box route; a content table the folder lacks is told once the
// client state starts; a screenshot is named after the chosen server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../shell/SoundFakeBackend.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/contents/ClientContents.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "client/pets/ClientPetWindows.h"
#include "client/ports/ClientManagerChain.h"
#include "client/ports/SoundPorts.h"
#include "mode/login/LoginMode.h"
#include "navigation/NaviMgr.h"
#include "platform/gfx/VideoDecoder.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "resource/Res.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Environment.h"
#include "shell/MainWindow.h"
#include "shell/Ports.h"
#include "shell/RegistryKey.h"
#include "shell/Shell.h"
#include "shell/SoundMgr.h"
#include "shell/TimeScheduler.h"
#include "shell/TimeStamp.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/media/UIVideoWnd.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

// A login mode made through the client's own mode factory, as the mode runner
// makes one, and entered.
std::unique_ptr<CMode> EnterLogin(Client& client) {
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  if (mode) mode->OnInit("login.rsw");
  return mode;
}

bool SaidInChat(Client& client, const std::string& text) {
  for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
    if (line.text == text) return true;
  return false;
}

class ClientProgramEntryTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

TEST_F(ClientProgramEntryTest, TheFirstLoginModeStartsWhereTheEntryChose) {
  struct Case {
    int chosen;    // the entry's choice (-1: no entry ran)
    int state;     // the state the login mode entered
    WindowId::Id window;
  };
  const Case cases[] = {
      {-1, 3, WindowId::Login},          // a run made without the entry: the login window
      {0, 0, WindowId::NoticeConfirm},   // the warning picture
      {1, 1, WindowId::SayDialog},       // the terms
      {29, 29, WindowId::NoticeConfirm}, // a replay run: the replay warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    Client client(kOnTheNullBackEnd);
    client.Environment().startup.loginStartSubMode = c.chosen;
    std::unique_ptr<CMode> login = EnterLogin(client);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->subMode, c.state);
    EXPECT_TRUE(client.WindowManager().GetWindow(static_cast<int>(c.window)) != nullptr);
    EXPECT_EQ(client.Login().initialState, 3);  // what the next login mode enters
    login->OnExit();
  }
}

TEST_F(ClientProgramEntryTest, TheEntrysChoiceIsTakenOnceAndTheGamesChoiceAfterIt) {
  Client client(kOnTheNullBackEnd);
  client.Environment().startup.loginStartSubMode = 0;
  std::unique_ptr<CMode> first = EnterLogin(client);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->subMode, 0);
  first->OnExit();
  first.reset();
  // The game mode sends the player back to the character server.
  client.Login().initialState = 5;
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> second = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(client.Login().initialState, 5);
}

TEST_F(ClientProgramEntryTest, TheLauncherHandOverAndThePcFlagReachTheLoginMode) {
  struct Case {
    bool handOver;
    bool pc;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}, Case{false, true}}) {
    SCOPED_TRACE(std::to_string(c.handOver) + " " + std::to_string(c.pc));
    Client client(kOnTheNullBackEnd);
    ShellEnvironment& env = client.Environment();
    env.startup.pcFlag = c.pc;
    env.handOver.present = c.handOver;
    if (c.handOver) {
      std::strcpy(env.handOver.authToken, "TOKEN-1234");
      std::strcpy(env.handOver.accountName, "hero");
    }
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    std::unique_ptr<CMode> login = factory(0, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    ASSERT_NE(login, nullptr);
    const LoginRunState& run = client.Login();
    EXPECT_EQ(run.startupFlag, c.pc);
    EXPECT_EQ(run.launcherAccount, c.handOver ? "hero" : "");
    EXPECT_EQ(std::string(run.launcherToken.Reveal()), c.handOver ? "TOKEN-1234" : "");
    // With a token the login window's state logs in at once.
    EXPECT_EQ(run.autoLogin, c.handOver);
  }
}

// The opening movie of the first login screen plays at the level the music
// fades up to, whatever level a fade has reached at that moment, and mutes
// the music meanwhile.
TEST_F(ClientProgramEntryTest, TheOpeningMoviePlaysAtTheLevelTheMusicFadesTo) {
  Client client(kOnTheNullBackEnd);
  ShellEnvironment& env = client.Environment();
  env.setup.soundMode = 0;  // the volumes are kept without a sound device
  ASSERT_TRUE(env.sound.CreateSoundMgr());
  CSoundMgr* sound = dynamic_cast<SoundManagerControl&>(env.sound).Manager();
  ASSERT_NE(sound, nullptr);
  sound->SetBgmFadeVolume(90);
  sound->SetBgmVolume(40);  // a fade-in on its way up
  struct Movie : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
      if (message == WindowMsg::VideoVolume) volumes.push_back({int(a1), int(a2)});
      return 0;
    }
    std::vector<std::pair<int, int>> volumes;
  };
  Movie* movie = nullptr;
  client.WindowManager().Registry().Register(
      WindowId::Video, WindowRow{[&](UIWindowMgr& mgr, int id) {
        return mgr.RunStandardRow(id, [&] { return movie = new Movie(); }, 640, 480, 0, 0, -1);
      }});
  client.Login().openingVideo = true;
  std::unique_ptr<CMode> login = EnterLogin(client);
  ASSERT_NE(login, nullptr);
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->volumes, (std::vector<std::pair<int, int>>{{90, 0}}));
  login->OnExit();
  login.reset();
  env.sound.DestroySoundMgr();
}

// The movie window the client makes plays the opening clip through the run's
// sound manager: the clip's sound track gets the manager's back end (none
// without a sound device), message 159 gives it the music's fade level on
// track 0 and mutes the music, and the window's going gives the music back
// the level it had, whether the player skipped or the clip ended.
TEST_F(ClientProgramEntryTest, TheOpeningClipSoundsThroughTheRunsSoundManager) {
  // A clip of 4 x 2 pixels and a few frames that is always due.
  struct Clip final : platform::VideoDecoder {
    explicit Clip(std::vector<int32_t>* volumes) : volumes(volumes) {}
    uint32_t Width() const override { return 4; }
    uint32_t Height() const override { return 2; }
    uint32_t FrameCount() const override { return 3; }
    uint32_t FrameNumber() const override { return number; }
    void SetFrameNumber(uint32_t n) override { number = n; }
    bool Wait() override { return false; }
    void DoFrame() override {}
    bool ShouldSkip() override { return false; }
    void NextFrame() override { ++number; }
    bool CopyToBuffer(uint8_t*, int32_t, uint32_t, uint32_t) override { return true; }
    void SetVolume(int32_t track, int32_t volume) override { volumes->push_back(track * 100000 + volume); }
    void Pause(bool) override {}
    bool IsPaused() const override { return false; }
    std::vector<int32_t>* volumes;
    uint32_t number = 1;
  };
  struct Case {
    uint32_t soundMode;  // 0: no sound device
    bool skip;           // the skip button, else the clip runs to its end
  };
  for (const Case c : {Case{1, true}, Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(std::to_string(c.soundMode) + (c.skip ? " skip" : " end"));
    soundtest::ScopedFakeAudio audio;
    std::vector<std::string> opened;
    std::vector<platform::AudioBackend*> tracks;
    std::vector<int32_t> volumes;
    platform::VideoDecoderFactory previous = platform::SetVideoDecoderFactory(
        [&](const platform::VideoSource& source, std::shared_ptr<platform::AudioBackend> backend, std::string*)
            -> std::unique_ptr<platform::VideoDecoder> {
          opened.emplace_back(source.fileName);
          tracks.push_back(backend.get());
          return std::make_unique<Clip>(&volumes);
        });
    {
      Client client(kOnTheNullBackEnd);
      roottest::ClientNullRenderer null(client, 800, 600);
      client.WindowManager().SetScreenSize(800, 600);
      ShellEnvironment& env = client.Environment();
      env.setup.soundMode = c.soundMode;
      ASSERT_TRUE(env.sound.CreateSoundMgr());
      CSoundMgr* sound = dynamic_cast<SoundManagerControl&>(env.sound).Manager();
      ASSERT_NE(sound, nullptr);
      sound->SetBgmFadeVolume(90);
      sound->SetBgmVolume(40);  // where the music's fade-in has got to
      client.Login().openingVideo = true;
      std::unique_ptr<CMode> login = EnterLogin(client);
      ASSERT_NE(login, nullptr);
      UIWindowMgr& windows = client.WindowManager();
      auto* movie = dynamic_cast<UIVideoWnd*>(windows.GetWindow(UIVideoWnd::kWindowId));
      ASSERT_NE(movie, nullptr);
      EXPECT_EQ(movie->GetWidth(), 800);
      EXPECT_EQ(movie->GetHeight(), 600);
      ASSERT_EQ(opened, std::vector<std::string>{"openning.bik"});
      ASSERT_EQ(tracks.size(), 1u);
      EXPECT_EQ(tracks[0], sound->SharedBackend().get());
      EXPECT_EQ(tracks[0] != nullptr, c.soundMode != 0);
      EXPECT_NE(movie->FrameTexture(), nullptr) << "the frames' texture, made by the renderer";
      EXPECT_EQ(volumes, std::vector<int32_t>{90 * 256}) << "track 0 at the fade's level";
      EXPECT_EQ(sound->GetBgmVolume(), 0) << "the music is muted while the movie plays";
      EXPECT_EQ(movie->SavedMusicVolume(), 40);

      // The shell hands its keys to the movie while it is open; Escape asks, and
      // a box answered with anything but yes leaves the movie playing.
      WindowSystem& shellWindows = env.windows;
      EXPECT_TRUE(shellWindows.IsVideoWindowOpen());
      CMainWindow& main = client.GetShell().mainWindow;
      main.closeRequested = true;  // the question is answered at once
      shellWindows.SendVideoWindowKey(27);
      main.closeRequested = false;
      windows.ProcessInput(client.GetShell().mouse);
      ASSERT_EQ(windows.GetWindow(UIVideoWnd::kWindowId), movie);
      EXPECT_EQ(sound->GetBgmVolume(), 0);

      if (c.skip) {
        movie->SendMsg(nullptr, WindowMsg::Command, UIVideoWnd::kSkipId);
      } else {
        for (int i = 0; i < 5 && windows.GetWindow(UIVideoWnd::kWindowId); ++i) {
          movie->OnProcess();
          windows.ProcessInput(client.GetShell().mouse);
        }
      }
      windows.ProcessInput(client.GetShell().mouse);
      EXPECT_EQ(windows.GetWindow(UIVideoWnd::kWindowId), nullptr);
      EXPECT_FALSE(shellWindows.IsVideoWindowOpen());
      EXPECT_EQ(sound->GetBgmVolume(), 40) << "the music gets its level back";
      login->OnExit();
      login.reset();
      env.sound.DestroySoundMgr();
    }
    platform::SetVideoDecoderFactory(previous);
  }
}

// Leaving the login mode releases every resource nobody holds locked, however
// recently it was asked for; a locked one stays for its holder.
TEST_F(ClientProgramEntryTest, LeavingTheLoginReleasesEveryUnlockedResource) {
  dir_.WriteFile("data/palette/held.pal", std::string(1024, '\x10'));
  dir_.WriteFile("data/palette/loose.pal", std::string(1024, '\x20'));
  Client client(kOnTheNullBackEnd);
  std::unique_ptr<CMode> login = EnterLogin(client);
  ASSERT_NE(login, nullptr);
  CResMgr& resources = client.Resources();
  CRes* held = resources.Get("held.pal");
  ASSERT_NE(held, nullptr);
  ASSERT_NE(resources.Get("loose.pal"), nullptr);
  held->Lock();
  login->OnExit();
  const int type = resources.FindType("pal");
  EXPECT_EQ(resources.FindCached(type, "palette\\held.pal"), held);
  EXPECT_EQ(resources.FindCached(type, "palette\\loose.pal"), nullptr) << "asked for a moment ago, but not held";
  held->Unlock();
}

// The navigation's icon set is kept under the program's key (the value
// "ViewIcon" below "\Navigation"): the shutdown's write keeps it and the next
// start's read, before any map, gives it back to the navigation; a number no
// icon set has leaves the navigation's own.
TEST_F(ClientProgramEntryTest, TheNavigationIconSetIsKeptFromOneRunToTheNext) {
  struct ScopedSettingsFile {
    explicit ScopedSettingsFile(const std::string& path) { setenv("TIRNAVEL_SETTINGS", path.c_str(), 1); }
    ~ScopedSettingsFile() { unsetenv("TIRNAVEL_SETTINGS"); }
  } settings(dir_.Join("settings.json"));
  auto navigation = [](Client& client) -> CNaviMgr& {
    return dynamic_cast<ClientMapHandlers&>(client.GameContext().packets).Adapter<ClientNavigation>()->Manager();
  };
  struct Case {
    uint32_t stored;  // what the first run leaves ("0": the navigation's own, written at its shutdown)
    int read;         // what the next run's navigation has
  };
  const Case cases[] = {{0, 5}, {9, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      Client first(kOnTheNullBackEnd);
      navigation(first).iconSet = 5;
      first.Environment().navigation.WriteNaviSettings();
      if (c.stored) {
        CRegistryKey key(first.Environment().settings);
        ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\Navigation"));
        ASSERT_TRUE(key.SetValue("ViewIcon", REG_DWORD, &c.stored, 4));
      }
    }
    Client next(kOnTheNullBackEnd);
    ASSERT_EQ(navigation(next).iconSet, 1);
    next.Environment().navigation.ReadNaviSettings();
    EXPECT_EQ(navigation(next).iconSet, c.read);
  }
}

TEST_F(ClientProgramEntryTest, TheConnectionsBoxesGoThroughTheShellsRoute) {
  Client client(kOnTheNullBackEnd);
  const ConnectionHooks& hooks = client.Network().Connection().Hooks();
  ASSERT_TRUE(hooks.showErrorBox);
  hooks.showErrorBox("Failed to setup select mode");
  hooks.showErrorBox("Failed to setup select mode");
  // The shell's route shows an OK box once and answers it at once after.
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes_.Boxes()[0].text, "Failed to setup select mode");
}

// A content table whose file the folder lacks says nothing while the client
// is made (it answers --help after), and is looked for again when the client
// state starts: the loader's box names the file, the achievements' and the
// pet evolution's are followed by the client state's box captioned "Error".
// A file that came meanwhile (the game folder entered after the client was
// made) is loaded then, without a box.
TEST_F(ClientProgramEntryTest, AContentTableTheFolderLacksIsToldOnceTheClientStateStarts) {
  const std::string kMain = "function main() return true, \"good\" end\n";
  struct Seen {
    std::string caption, text;
    bool operator==(const Seen&) const = default;
  };
  struct Case {
    bool attendanceLater;     // the attendance table comes after the client was made
    std::vector<Seen> boxes;  // the boxes of the four tables, in order ("" text: any text naming the file)
  };
  const Case cases[] = {
      {false,
       {{"CPetEvolutionMgr", "PetEvolutionCln_vyk.lub"}, {"Error", "CPetEvolutionMgr file Init"},
        {"CAchievementMgr", "Achievement_list.lub"}, {"Error", "CAchievementMgr file init"},
        {"CPrivateAirplaneMgr", "PrivateAirplane_Vykmor.lub"}, {"CCheckAttendanceMgr", "CheckAttendance.lub"}}},
      {true,
       {{"CPetEvolutionMgr", "PetEvolutionCln_vyk.lub"}, {"Error", "CPetEvolutionMgr file Init"},
        {"CAchievementMgr", "Achievement_list.lub"}, {"Error", "CAchievementMgr file init"},
        {"CPrivateAirplaneMgr", "PrivateAirplane_Vykmor.lub"}}},
  };
  const std::set<std::string> tables = {"CPetEvolutionMgr", "CAchievementMgr", "CPrivateAirplaneMgr",
                                        "CCheckAttendanceMgr"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attendanceLater);
    std::filesystem::remove_all(dir_.Join("System"));
    // The client state's start ends the run without its fonts.
    for (const char* font : {"RixSquirrel", "RixLoveangel", "RixNHCgogo", "RixDiary", "RixMiniHeart", "RixFreshman",
                             "RixKid", "RixMagic", "RixJJangu"})
      dir_.WriteFile(std::string("System/Font/") + font + "_10.eot", std::string(64, '\0'));
    const size_t made = boxes_.Count();
    Client client(kOnTheNullBackEnd);
    // Nothing is said while the client is made.
    auto fromTables = [&](size_t from) {
      std::vector<Seen> seen;
      const auto all = boxes_.Boxes();
      for (size_t i = from; i < all.size(); ++i) {
        const bool fileInit = all[i].caption == "Error" && (all[i].text == "CPetEvolutionMgr file Init" ||
                                                            all[i].text == "CAchievementMgr file init");
        if (tables.count(all[i].caption) || fileInit) seen.push_back({all[i].caption, all[i].text});
      }
      return seen;
    };
    EXPECT_TRUE(fromTables(made).empty());
    const size_t mark = boxes_.Count();
    if (c.attendanceLater) dir_.WriteFile("System/CheckAttendance.lub", kMain);
    client.Environment().clientState.InitClientState();
    std::vector<Seen> seen = fromTables(mark);
    ASSERT_EQ(seen.size(), c.boxes.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(seen[i].caption, c.boxes[i].caption);
      EXPECT_NE(seen[i].text.find(c.boxes[i].text), std::string::npos) << seen[i].text;
    }
    ClientContents* contents = ContentsOf(client.State());
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->Attendance() != nullptr, c.attendanceLater);
    EXPECT_EQ(contents->Achievements(), nullptr);
    // The tables are looked for once: nothing is said again.
    const size_t again = boxes_.Count();
    contents->LoadSkippedTables([](const char* text) { platform::ShowMessageBox(text, "Error"); });
    EXPECT_TRUE(fromTables(again).empty());
  }
}

// The job tables built from the scripts wait for the first frame the login
// screen is seen in (here the first: no fade covers it): the client state's
// start leaves them out, that frame builds them (before its next frame's
// input), once; a function the scripts lack is still told in one box, now
// after that frame.
TEST_F(ClientProgramEntryTest, TheJobTablesComeRightAfterTheFirstFrame) {
  struct Case {
    const char* script;    // the job-name script of the folder (null: none)
    const char* name4008;  // the male job name of 4008 after the first frame
    bool toldMissing;      // a box names the missing ReqPCJobName
  };
  const Case cases[] = {
      {"function ReqPCJobName(id) return 'JOB' .. id end\n"
       "function ReqPCJobNameMan(id) return 'MAN' .. id end\n"
       "function ReqPCJobNameWoman(id) return 'WOMAN' .. id end\n",
       "MAN4008", false},
      {nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script ? "script" : "no script");
    std::filesystem::remove_all(dir_.Join("data"));
    std::filesystem::remove_all(dir_.Join("System"));
    for (const char* font : {"RixSquirrel", "RixLoveangel", "RixNHCgogo", "RixDiary", "RixMiniHeart", "RixFreshman",
                             "RixKid", "RixMagic", "RixJJangu"})
      dir_.WriteFile(std::string("System/Font/") + font + "_10.eot", std::string(64, '\0'));
    if (c.script) dir_.WriteFile("data/LuaFiles514/Lua Files/DataInfo/PCJobName.lua", c.script);
    Client client(kOnTheNullBackEnd);
    auto toldMissing = [&](size_t from) {
      int told = 0;
      const auto all = boxes_.Boxes();
      for (size_t i = from; i < all.size(); ++i)
        if (all[i].caption == "ReqPCJobName") ++told;
      return told;
    };
    const size_t started = boxes_.Count();
    client.Environment().clientState.InitClientState();
    EXPECT_EQ(client.State().GetJobName(4008, 1), "") << "not before the first frame";
    EXPECT_EQ(toldMissing(started), 0);
    std::unique_ptr<CMode> login = EnterLogin(client);
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(client.State().GetJobName(4008, 1), "") << "the login mode's entry does not read them";
    const size_t entered = boxes_.Count();
    login->OnUpdate();  // the first frame
    if (c.name4008) {
      EXPECT_EQ(client.State().GetJobName(4008, 1), c.name4008);
    }
    EXPECT_FALSE(client.State().GetJobName(4008, 1).empty());
    EXPECT_EQ(toldMissing(entered), c.toldMissing ? 1 : 0);
    EXPECT_FALSE(client.State().GetJobBodyName(4008).empty());
    const size_t shown = boxes_.Count();
    login->OnUpdate();
    EXPECT_EQ(toldMissing(shown), 0) << "built once";
    login->OnExit();
  }
}

// The pet evolution table of the folder reaches the pet windows' questions:
// an egg's targets in the script's order, each recipe's materials in order
// (a material named twice, a count below 1 and an item that is no egg
// refused), and the eggs whose pets may feed themselves.
TEST_F(ClientProgramEntryTest, ThePetEvolutionTableReachesThePetWindows) {
  dir_.WriteFile("System/PetEvolutionCln_vyk.lub",
                 "function main()\n"
                 "  InsertEvolutionRecipeLGU(9001, 9003, 501, 3)\n"
                 "  InsertEvolutionRecipeLGU(9001, 9002, 502, 1)\n"
                 "  InsertEvolutionRecipeLGU(9001, 9003, 503, 2.7)\n"
                 "  InsertEvolutionRecipeLGU(9001, 9003, 501, 4)\n"
                 "  InsertEvolutionRecipeLGU(9001, 9004, 501, 0)\n"
                 "  InsertEvolutionRecipeLGU(9005, 100, 501, 1)\n"
                 "  InsertPetAutoFeeding(9001)\n"
                 "  InsertPetAutoFeeding(9001)\n"
                 "  InsertPetAutoFeeding(42)\n"
                 "  return true, \"good\"\n"
                 "end\n");
  Client client(kOnTheNullBackEnd);
  ClientPetEvolution pets(client.State());
  std::vector<int32_t> targets;
  ASSERT_TRUE(pets.Targets(9001, &targets));
  EXPECT_EQ(targets, (std::vector<int32_t>{9003, 9002}));
  EXPECT_FALSE(pets.Targets(9005, &targets));
  EXPECT_TRUE(targets.empty());
  std::vector<ui::EvolutionMaterial> materials;
  ASSERT_TRUE(pets.Materials(9001, 9003, &materials));
  ASSERT_EQ(materials.size(), 2u);
  EXPECT_EQ(materials[0].itemId, 501);
  EXPECT_EQ(materials[0].count, 3);
  EXPECT_EQ(materials[1].itemId, 503);
  EXPECT_EQ(materials[1].count, 2);
  EXPECT_FALSE(pets.Materials(9001, 9004, &materials));
  EXPECT_TRUE(pets.IsAutoFeedingPet(9001));
  EXPECT_FALSE(pets.IsAutoFeedingPet(9002));
  EXPECT_FALSE(pets.IsAutoFeedingPet(42));
}

class ClientScreenshotNameTest : public roottest::FieldClientTest {};

TEST_F(ClientScreenshotNameTest, AScreenshotIsNamedAfterTheChosenServer) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  struct Case {
    const char* server;
    const char* line;
  };
  // The server's name passes through the safe file name ('/' and ':' become '_').
  const Case cases[] = {{"Tirnavel", "ScreenShot\\screenTirnavel000.jpg is Saved."},
                        {"Dakk/Test:1", "ScreenShot\\screenDakk_Test_1001.jpg is Saved."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.server);
    client.Login().serverName = c.server;
    mode->screenshotRequested = true;
    mode->SaveScreenShot();
    EXPECT_TRUE(SaidInChat(client, c.line));
  }
  client.GetShell().modes.currentMode = nullptr;
  mode->OnExit();
}


// An account server's shutdown notice (0x0986: the end, then the server's
// time) puts the warnings on the start-up chain's scheduler, which both modes
// run each frame. A warning that falls due on the login screen is passed
// over; on a map each one reaches the chat in the jobs' colour.
class ClientShutdownWarningTest : public roottest::FieldClientTest {};

TEST_F(ClientShutdownWarningTest, TheNoticesWarningsReachTheChatOnlyOnAMap) {
  platform::FakeWallClock wall(1790000000);
  platform::ScopedWallClock scopedWall(&wall);
  std::vector<std::string> texts(2400);
  texts[2348] = "down at %d/%d/%d %d:%d:%d";
  texts[2349] = "down in %d h %d m";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::TimeScheduler));
  roottest::ClientNullRenderer null(client, 640, 480);
  UIWindowMgr& windows = client.WindowManager();
  auto warnings = [&] {
    std::vector<std::string> out;
    for (const UIWindowMgr::RecentChatLine& line : windows.RecentChatLines())
      if (line.text.rfind("down ", 0) == 0) {
        EXPECT_EQ(line.colour, 0xFFFFu) << line.text;
        out.push_back(line.text);
      }
    return out;
  };

  const int32_t start = platform::GetTime32(), end = start + 1000;
  std::unique_ptr<CMode> login = EnterLogin(client);
  ASSERT_NE(login, nullptr);
  std::vector<uint8_t> notice = {0x86, 0x09};
  for (int32_t v : {end, start})
    for (int i = 0; i < 4; ++i) notice.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  CMainWindow& main = client.GetShell().mainWindow;
  main.closeRequested = true;  // the notice's box is answered at once
  ASSERT_TRUE(dynamic_cast<CLoginMode&>(*login).HandlePacket(notice));
  main.closeRequested = false;
  CTimeScheduler* scheduler = client.Managers().Scheduler();
  ASSERT_NE(scheduler, nullptr);
  ASSERT_EQ(scheduler->Count(), 1u);

  // 1000 s before the end the first step is 900 s before it: due at +101,
  // still on the login screen.
  wall.SetSeconds(start + 101);
  login->OnUpdate();
  EXPECT_TRUE(warnings().empty()) << "not in play: not counted";
  login->OnExit();
  login.reset();

  std::unique_ptr<CMode> game = roottest::EnterFieldMap(client);
  ASSERT_NE(game, nullptr);
  const TimeStamp at(end);
  const std::string line = "down at " + std::to_string(at.GetYear()) + "/" + std::to_string(at.GetMonth()) + "/" +
                           std::to_string(at.GetDay()) + " " + std::to_string(at.GetHour()) + ":" +
                           std::to_string(at.GetMinute()) + ":" + std::to_string(at.GetSecond());
  struct Step {
    int32_t second;  // after the notice
    size_t shown;    // warnings in the chat by then
  };
  // The passed-over step comes again a period later (+202); then 600 s before the end (+401).
  for (const Step& step : {Step{150, 0}, Step{202, 1}, Step{300, 1}, Step{401, 2}}) {
    SCOPED_TRACE(step.second);
    wall.SetSeconds(start + step.second);
    clock_.Advance(16);
    game->OnUpdate();
    EXPECT_EQ(warnings(), std::vector<std::string>(step.shown, line));
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
  client.Managers().DestroyManager(Manager::TimeScheduler);
}


// Leaving a map gives its world files back (the map, its cells and its models,
// even those the world still held) and purges every other resource nobody
// holds and nobody asked for in the last 15 seconds; a resource held, or asked
// for within them, stays for the next map.
class ClientMapResourcesTest : public roottest::FieldClientTest {};

TEST_F(ClientMapResourcesTest, LeavingAMapUnloadsItsWorldFilesAndPurgesTheOldOnes) {
  roottest::WriteFieldMap(dir_);
  for (const char* name : {"old", "held", "recent"})
    dir_.WriteFile(std::string("data/palette/") + name + ".pal", std::string(1024, '\x10'));
  CResMgr& resources = client.Resources();
  CRes* held = resources.Get("held.pal");
  ASSERT_NE(held, nullptr);
  held->Lock();
  ASSERT_NE(resources.Get("old.pal"), nullptr);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  clock_.Advance(20000);
  ASSERT_NE(resources.Get("recent.pal"), nullptr);
  // The map and its cells asked for again a moment ago: only their type takes them away.
  ASSERT_NE(resources.Get("field.rsw"), nullptr);
  ASSERT_NE(resources.Get("field.gat"), nullptr);
  struct Case {
    const char* type;
    const char* name;  // the cached full name
    bool cachedBefore, cachedAfter;
  };
  const Case cases[] = {
      {"rsw", "field.rsw", true, false},          // the map's own files go, however recently asked for
      {"gat", "field.gat", true, false},
      {"pal", "palette\\old.pal", true, false},     // asked for 20 s ago: purged
      {"pal", "palette\\held.pal", true, true},   // locked
      {"pal", "palette\\recent.pal", true, true},  // asked for a moment ago
  };
  for (const Case& c : cases)
    EXPECT_EQ(resources.FindCached(resources.FindType(c.type), c.name) != nullptr, c.cachedBefore) << c.name;
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
  for (const Case& c : cases)
    EXPECT_EQ(resources.FindCached(resources.FindType(c.type), c.name) != nullptr, c.cachedAfter) << c.name;
  held->Unlock();
}

}  // namespace
