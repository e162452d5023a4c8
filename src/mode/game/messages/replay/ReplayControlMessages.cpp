#include "mode/game/messages/replay/ReplayControlMessages.h"

#include "mode/game/GameMode.h"

namespace {

constexpr uint32_t kReplayLineColour = 0x62B0FF;
// The replay states: idle and recording; 6 and 7 are those of a replay
// being played (7 while it runs, as the pause step reads it).
constexpr int kIdle = 1, kRecording = 2;
// The login mode's start states after a played replay.
constexpr int kLoginAfterReplay = 25, kLoginToReplays = 26;
// The recording's file already exists.
constexpr int kFileExists = -2;

struct ReplayControlContext {
  CGameMode& mode;
  GamePlay& play;
};

intptr_t OnStartRecording(const GameMsg&, ReplayControlContext& c) {
  const int result = c.play.StartRecording();
  if (result == kFileExists) {
    c.play.SetReplayState(kIdle);
    c.mode.MessageBox(c.mode.MsgText(1989));
  } else if (result == 0) {
    c.play.SetReplayState(kIdle);
  } else {
    c.mode.ChatLine(c.mode.MsgText(1990), kReplayLineColour);
    c.play.SetReplayState(kRecording);
    c.play.WriteRecordingChunks();
  }
  return 0;
}

// The saved path's line comes even when nothing was recorded.
intptr_t OnStopRecording(const GameMsg&, ReplayControlContext& c) {
  c.mode.StopReplayRecording();
  c.mode.ChatLine(c.play.ReplayFolder() + c.mode.MsgText(1991), kReplayLineColour);
  return 0;
}

// 276 is the control window's play button, 277 its pause button.
intptr_t OnPlayOrPause(const GameMsg& m, ReplayControlContext& c) {
  const bool pause = m.id == GameModeMsg::PauseReplay;
  c.mode.OnReplayPause(pause);
  c.play.SetReplayState(pause ? 6 : 7);
  return 0;
}

intptr_t OnLeaveReplay(const GameMsg&, ReplayControlContext& c) {
  c.play.SetReplayState(6);
  c.play.ToLogin(kLoginAfterReplay);
  return 0;
}

intptr_t OnChangeSpeed(const GameMsg& m, ReplayControlContext& c) {
  c.play.ApplyReplaySpeed(c.play.ChangeReplaySpeed(m.id == GameModeMsg::FasterReplay ? 1 : -1));
  return 0;
}

intptr_t OnReplayToLogin(const GameMsg&, ReplayControlContext& c) {
  c.play.SetReplayState(kIdle);
  c.play.ToLogin(kLoginToReplays);
  return 0;
}

}  // namespace

void RegisterReplayControlMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ReplayControlContext{kit.mode, kit.mode.Play()});
  kit.router.Group("replay control", c)
      .On<&OnStartRecording>(GameModeMsg::StartReplayRecording)
      .On<&OnStopRecording>(GameModeMsg::StopReplayRecording)
      .On<&OnPlayOrPause>(GameModeMsg::PlayReplay, GameModeMsg::PauseReplay)
      .On<&OnLeaveReplay>(GameModeMsg::LeaveReplay)
      .On<&OnChangeSpeed>(GameModeMsg::FasterReplay, GameModeMsg::SlowerReplay)
      .On<&OnReplayToLogin>(GameModeMsg::ReplayToLogin);
}
