// The replay control windows of the composed client follow the game mode's
// polls: each poll of a playback shows the playback bar's texts anew, each
// poll of a recording counts a frame on the recording bar (its time and
// blinking mark); in any other state neither bar is touched.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "replay/ReplayMgr.h"
#include "script/MsgStringTable.h"
#include "shell/ReplayState.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/replay/UIReplayWnds.h"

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
