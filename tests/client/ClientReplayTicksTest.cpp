// The replay control windows of the composed client follow the game mode's
// polls: each poll of a playback shows the playback bar's texts anew, each
// poll of a recording counts a frame on the recording bar (its time and
// blinking mark); in any other state neither bar is touched. The playback
// bar names the running map and the player's cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "replay/ReplayMgr.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "shell/ReplayState.h"
#include "state/ClientState.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/replay/UIReplayWnds.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

class ClientReplayTicksTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    EnterField();
    roottest::LoadMessageTexts(client, {{1955, "%02d:%02d:%02d / %02d:%02d:%02d"}}, 2000);
  }
  void TearDown() override {
    client.Replay().Mgr().SetState(replay::kIdle);
    OnFieldMapTest::TearDown();
  }
};

}  // namespace

TEST_F(ClientReplayTicksTest, EachPollRefreshesTheBarOfThePlaybackOrTheRecording) {
  struct Case {
    int state;
    bool playbackShown;  // the playback bar's time shown anew
    bool recordingShown;  // the recording bar's time shown anew
  };
  const Case cases[] = {
      {replay::kPlaying, true, false},
      {replay::kRecording, false, true},
      {replay::kIdle, false, false},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    auto* playback = dynamic_cast<UIReplayControlWnd*>(windows.MakeWindow(WindowId::ReplayControl));
    auto* recording = dynamic_cast<UIReplayRECControlWnd*>(windows.MakeWindow(WindowId::ReplayRecordControl));
    ASSERT_NE(playback, nullptr);
    ASSERT_NE(recording, nullptr);
    client.Replay().Mgr().SetState(c.state);
    playback->TimeText()->SetFitText("stale");
    recording->TimeText()->SetFitText("stale");
    clock_.Advance(1000);  // past the recording bar's 200 ms between two time texts
    game_->PollNetwork();
    EXPECT_EQ(playback->TimeText()->FullText() != "stale", c.playbackShown) << playback->TimeText()->FullText();
    EXPECT_EQ(recording->TimeText()->FullText() != "stale", c.recordingShown) << recording->TimeText()->FullText();
    client.Replay().Mgr().SetState(replay::kIdle);
    windows.DeleteWindow(WindowId::ReplayControl);
    windows.DeleteWindow(WindowId::ReplayRecordControl);
  }
}

// A playback that reaches the end of its recording pauses, and the playback
// bar turns from its playing look (pause button) to its paused one (play
// button) once; a poll of the paused playback leaves it so.
TEST_F(ClientReplayTicksTest, TheEndOfTheRecordingTurnsThePlaybackBarToItsPausedLook) {
  auto* playback = dynamic_cast<UIReplayControlWnd*>(client.WindowManager().MakeWindow(WindowId::ReplayControl));
  ASSERT_NE(playback, nullptr);
  playback->SendMsg(nullptr, WindowMsg::ReplayPlayPause);  // as a playback starts
  ASSERT_TRUE(playback->PauseButton()->IsShown());
  replay::ReplayMgr& mgr = client.Replay().Mgr();
  mgr.SetState(replay::kPlaying);
  clock_.Advance(1000);  // past the recording's whole length
  game_->PollNetwork();
  EXPECT_EQ(mgr.State(), replay::kPaused);
  EXPECT_TRUE(playback->PlayButton()->IsShown());
  EXPECT_FALSE(playback->PauseButton()->IsShown());
  clock_.Advance(1000);
  game_->PollNetwork();
  EXPECT_TRUE(playback->PlayButton()->IsShown());
  EXPECT_FALSE(playback->PauseButton()->IsShown());
}

// The location line of the playback bar is where the player stands now: the
// running map's name without its ending and the player's cell, shown anew at
// each poll of the playback, whatever map the recording started on.
TEST_F(ClientReplayTicksTest, ThePlaybackBarNamesTheRunningMapAndThePlayersCell) {
  replay::RecordingStart start;
  start.mapName = "prontera.rsw";
  ASSERT_TRUE(client.Replay().Mgr().SetInfo(start));
  CWorld* world = game_->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  auto* playback = dynamic_cast<UIReplayControlWnd*>(client.WindowManager().MakeWindow(WindowId::ReplayControl));
  ASSERT_NE(playback, nullptr);
  const struct {
    int32_t x, y;
    const char* shown;
  } cases[] = {
      {12, 34, "Location: field ( 12 , 34 )"},
      {0, 39, "Location: field ( 0 , 39 )"},
  };
  for (const auto& c : cases) {
    world->player->cellX = c.x;
    world->player->cellY = c.y;
    client.Replay().Mgr().SetState(replay::kPlaying);  // a playback at its end pauses at the poll
    game_->PollNetwork();
    EXPECT_EQ(playback->LocationText()->FullText(), c.shown);
  }
}

// The play/pause key asks the replay object itself: a running playback
// pauses and a paused one runs on, the mode's answer setting the state.
TEST_F(ClientReplayTicksTest, ThePlayPauseKeyFollowsThePlaybacksOwnState) {
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetBehaviorOfHotKey2(set, key, modifier)\n"
                                          "  if key == 80 and modifier == 0 then return 139 end\n"
                                          "  return -1\n"
                                          "end\n",
                                          "keys", &error))
      << error;
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(windows.MakeWindow(WindowId::ReplayControl), nullptr);
  windows.chatInput = 0;
  state.SetInstantVar(5, 0);
  client.Replay().Mgr().SetState(replay::kPlaying);
  for (int expected : {replay::kPaused, replay::kPlaying, replay::kPaused}) {
    EXPECT_TRUE(windows.OnKeyInput(80, 0, true));
    EXPECT_EQ(client.Replay().Mgr().State(), expected);
  }
  windows.DeleteWindow(WindowId::ReplayControl);
}
