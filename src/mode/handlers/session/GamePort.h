#pragma once
// The running game mode as the map-server handlers reach it: mode and server
// changes, its numbered messages, the input lock and death, the server-time
// requests, the world rebuilt for a move on the same map, the camera and the
// replay's hand-over.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "mode/game/GameMode.h"
#include "shell/GameModeMsg.h"

class GamePort {
 public:
  virtual ~GamePort() = default;
  // CModeRunner::ChangeMode: 0 login, 1 game, with the map or screen name.
  virtual void ChangeMode(int type, std::string_view name) = 0;
  virtual void ConnectMapServer(const MapServerChange& c) = 0;
  // A message to the running game mode (Quit ends the program, Whisper
  // whispers the pending text, ForgetActorCell forgets an actor, ...).
  virtual void ModeMsg(GameModeMsg message, intptr_t a = 0, std::string_view text = {}) = 0;
  virtual void SetInputLock(bool on) = 0;
  virtual void SetDead(bool on) = 0;
  // Server-time answers since the mode started, and the last request's time.
  virtual int ServerTimeAnswers() = 0;
  virtual void CountServerTimeAnswer() = 0;
  virtual uint32_t TimeRequestSent() = 0;
  virtual void ResetWorldForTeleport() = 0;
  // The running game mode's map entry (the same map again).
  virtual void ClearMapState() = 0;
  virtual void FadeOut() = 0;
  // The replay at a map change: a recording ends (its control window gets
  // message 87 and closes), a playback moves on to its next state.
  virtual void ReplayHandOver() = 0;
  // A client event of the replay being played (0x08AE, whole) that the game
  // mode keeps for itself: true when it took it (the window events are not).
  virtual bool PlayReplayEvent(std::span<const uint8_t> event) = 0;
  virtual void SetCameraDestination(float range, float rotation, float latitude) = 0;
  // The digit display at the top of the screen: mode and value are set only
  // when given; the shown flag is set in every case.
  virtual void ShowDigits(std::optional<std::pair<int, int32_t>> set) = 0;
  // The pending item use ends.
  virtual void ClearPendingUse() = 0;
  // Resets the navigation guide and empties the clan record.
  virtual void ResetGuideAndClan() = 0;
};
