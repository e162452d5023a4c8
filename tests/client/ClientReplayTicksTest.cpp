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

class ClientReplayTicksTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    client.WindowManager().SetScreenSize(800, 600);
    std::vector<std::string> texts(2000);
    texts[1955] = "%02d:%02d:%02d / %02d:%02d:%02d";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    client.State().MsgStrings().LoadText(table);
  }
  void TearDown() override {
    client.Replay().Mgr().SetState(replay::kIdle);
    if (!game_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game_->OnExit();
  }
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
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
