// The shell's ports: the stand-ins say what they stand in for when they are
// used, the manager stand-ins exist once; the main thread's queue; error
// boxes of other threads wait for the main loop.
#include <gtest/gtest.h>

#include <thread>

#include "ShellFakes.h"
#include "platform/ScopedOverride.h"
#include "fakes/StandIn.h"
#include "shell/ErrorBox.h"
#include "shell/Language.h"
#include "shell/MainThreadQueue.h"
#include "fakes/shell/StandIns.h"

namespace {

TEST(StandInsTest, ManagersExistOnceAndEachStandInSaysItsNameWhenUsed) {
  fakes::StandInLog log;
  platform::ScopedOverride<fakes::StandInLog*> inForce(fakes::SetStandInLog, &log);
  StandInManagerChain managers;
  EXPECT_TRUE(managers.CreateManager(Manager::EffectMgr));
  EXPECT_FALSE(managers.CreateManager(Manager::EffectMgr));
  managers.DestroyManager(Manager::EffectMgr);
  EXPECT_TRUE(managers.CreateManager(Manager::EffectMgr));
  EXPECT_STREQ(ManagerName(Manager::UIRequestJoinPartyMgr), "UIRequestJoinPartyMgr");
  EXPECT_EQ(ReplaceUnderscores("a_b\xB0_c", 949), "a b\xB0_c");  // '_' after a lead byte is a trail byte

  StandInGameFiles files;
  StandInResourceStore resources;
  LanguageObjects languages;
  StartupState startup;
  LauncherHandOver handOver;
  SetupValues setup;
  StandInDataTables tables(files, languages);
  StandInCrashReport crash;
  StandInClientStateAccess state;
  StandInReplayControl replay;
  StandInSoundControl sound;
  StandInNetworkControl network;
  StandInWindowSystem windows;
  StandInWebServices web;
  StandInNavigationSettings navigation;
  int width = 0;
  StandInRenderSeam render([&](int& w, int& h) {
    w = width;
    h = 7;
  });
  testsupport::TempDir dir;
  platform::SettingsStore settings(dir.Join("settings.json"));
  ClientInfoSettings clientInfo;
  ShellEnvironment env{files,   resources, tables, crash,      state,    replay, sound,
                       network, windows,   web,    navigation, managers, render, settings, clientInfo, languages, startup,
                       handOver, setup};
  // Each stand-in of the environment says its name once it is used.
  env.files.AddPak("data.ozm");
  env.resources.UnloadAllResources();
  env.tables.AddWeather("prontera", "snow");
  env.crashReport.InstallCrashReport();
  env.clientState.ResetRunState();
  env.replay.SetReplayState(1);
  env.sound.CreateSoundMgr();
  env.network.InitWinsock();
  env.windows.OnProcess();
  env.web.StopAsyncWork();
  env.navigation.ReadNaviSettings();

  // The stand-in render system reports the size it is given once started.
  width = 320;
  EXPECT_EQ(render.GetWidth(), 0);
  EXPECT_EQ(render.Init(render.ConfiguredKind(), nullptr), 0);
  EXPECT_EQ(render.GetWidth(), 320);
  EXPECT_EQ(render.GetHeight(), 7);
  EXPECT_TRUE(render.CreateRenderer());
  render.DestroyRenderer();
  EXPECT_FALSE(render.HasRenderer());
  EXPECT_EQ(log.Names(),
            (std::vector<std::string>{"client state", "crash report", "data tables", "game files", "managers",
                                      "navigation", "network", "render system", "replay", "resources", "sound",
                                      "web services", "window manager"}));
}

TEST(MainThreadQueueTest, WorkOfOtherThreadsRunsWhenTheMainLoopDrains) {
  MainThreadQueue queue;
  std::vector<int> ran;
  EXPECT_TRUE(queue.OnMainThread());
  EXPECT_TRUE(queue.RunOrPost([&] { ran.push_back(1); }));
  std::thread other([&] {
    EXPECT_FALSE(queue.OnMainThread());
    EXPECT_FALSE(queue.RunOrPost([&] { ran.push_back(2); }));
    queue.Post([&] { ran.push_back(3); });
  });
  other.join();
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_EQ(queue.Pending(), 2u);
  EXPECT_EQ(queue.Drain(), 2u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 0u);
}

// A failed load on the model-loader thread neither shows its box nor leaves
// full screen on that thread: both happen on the main thread's next frame.
TEST(MainThreadQueueTest, ErrorBoxesOfOtherThreadsWaitForTheMainLoop) {
  platform::RecordingMessageBoxSink boxes;
  shelltest::ScopedFakes fakes;
  std::thread loader([&] {
    EXPECT_EQ(fakes.shell.errorBoxes.Show("model file is broken", platform::kMbOkCancel), platform::kIdOk);
  });
  loader.join();
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_FALSE(fakes.log.Has("Render.LeaveFullScreen"));
  fakes.shell.mainWindow.ProcessMessages();  // one frame of the main loop
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "model file is broken");
  EXPECT_EQ(boxes.Boxes()[0].flags, platform::kMbOkCancel);
  EXPECT_TRUE(fakes.log.Has("Render.LeaveFullScreen"));
  // On the main thread the box is shown at once.
  fakes.shell.errorBoxes.Show("now");
  EXPECT_EQ(boxes.Count(), 2u);
}

}  // namespace
