// A playback in the composed client has no map server: the game mode entered
// while a file plays makes no keep-alive, and a recorded move to another map
// server connects to nothing (no failure box, no way back to the login
// screen): the waiting window opens as for a live move.
#include <gtest/gtest.h>

#include <string>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "replay/ReplayMgr.h"
#include "shell/ReplayState.h"
#include "shell/TimeScheduler.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

class ClientReplayServerlessTest : public roottest::OnFieldMapTest {
 protected:
  void TearDown() override {
    client.Replay().Mgr().SetState(replay::kIdle);
    OnFieldMapTest::TearDown();
  }
  // Whether the run's scheduler holds a keep-alive.
  bool KeepAliveScheduled() {
    const CTimeScheduler* scheduler = client.Managers().Scheduler();
    if (!scheduler) return false;
    for (int32_t id = 1; id <= scheduler->LastScheduleId(); ++id)
      if (dynamic_cast<const CPingLiveSchedule*>(scheduler->FindSchedule(id))) return true;
    return false;
  }
};

TEST_F(ClientReplayServerlessTest, AGameModeEnteredDuringAPlaybackMakesNoKeepAlive) {
  if (!client.Managers().Scheduler()) {
    ASSERT_TRUE(client.Managers().CreateManager(Manager::TimeScheduler));
  }
  const struct {
    int state;
    bool keepAlive;
  } cases[] = {{replay::kPlaying, false}, {replay::kIdle, true}, {replay::kRecording, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    client.Replay().Mgr().SetState(c.state);
    EnterField();
    EXPECT_EQ(KeepAliveScheduled(), c.keepAlive);
    client.GetShell().modes.currentMode = nullptr;
    game_->OnExit();
    game_ = nullptr;
    mode_.reset();
    client.Replay().Mgr().SetState(replay::kIdle);
  }
}

TEST_F(ClientReplayServerlessTest, ARecordedServerMoveOpensTheWaitingWindowWithoutConnecting) {
  EnterField();
  client.Replay().Mgr().SetState(replay::kPlaying);
  // 0x0092: a move to "prontera.gat" (156, 191) on 127.0.0.1, port 9 (where
  // nothing listens).
  std::vector<uint8_t> move = {0x92, 0x00};
  const std::string map = "prontera.gat";
  move.insert(move.end(), map.begin(), map.end());
  move.resize(18, 0);
  for (uint16_t v : {uint16_t(156), uint16_t(191)}) move.insert(move.end(), {uint8_t(v), uint8_t(v >> 8)});
  move.insert(move.end(), {127, 0, 0, 1, 9, 0});
  // A box the move opens is answered in its first frame; its text is kept.
  UIWindowMgr& windows = client.WindowManager();
  std::string boxText = "(none)";
  client.GetShell().mainThread.Post([&] {
    if (auto* box = dynamic_cast<UIMessageBox*>(windows.GetModalWindow())) boxText = box->DisplayText();
    if (windows.GetModalWindow()) windows.SetModalResult(kAnswerOk);
  });
  Shell& shell = client.GetShell();
  shell.modes.nextModeType = 1;
  Deliver(move);
  shell.mainThread.Drain();
  EXPECT_EQ(boxText, "(none)");
  EXPECT_EQ(shell.modes.nextModeType, 1) << "still in the game";
  EXPECT_NE(windows.GetWindow(WindowId::Wait), nullptr);
  EXPECT_FALSE(client.GameContext().link.IsOpen());
  EXPECT_EQ(game_->leavingMap, 1);
}

}  // namespace
