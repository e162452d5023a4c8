// What the program entry and the shell hand to the composed client's parts:
// the first login mode starts where the entry chose for the edition and takes
// the "pc" flag and the launcher's hand-over (a later login mode, after the
// game, starts where the game left it); the connection's boxes go through the
// shell's error-box route; a screenshot is named after the chosen server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigation.h"
#include "client/ports/SoundPorts.h"
#include "mode/login/LoginMode.h"
#include "navigation/NaviMgr.h"
#include "platform/MessageBox.h"
#include "resource/Res.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Environment.h"
#include "shell/RegistryKey.h"
#include "shell/Shell.h"
#include "shell/SoundMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.realRenderSystem = true, .nullRenderBackEnd = true};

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

}  // namespace
