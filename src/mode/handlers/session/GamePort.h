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
#include "mode/router/PortCalls.h"
#include "shell/GameModeMsg.h"

class GamePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // CModeRunner::ChangeMode: 0 login, 1 game, with the map or screen name.
  virtual void ChangeMode(int type, std::string_view name) {
    RecordLine("change mode", "mode " + std::to_string(type) + " " + journal::Quoted(name));
  }
  virtual void ConnectMapServer(const MapServerChange& c) {
    RecordLine("connect map server", "connect map server map=" + journal::Quoted(c.mapName) +
                                         " cell=" + std::to_string(c.value1) + "," + std::to_string(c.value2) +
                                         " address=" + journal::HexText(c.address, 8) +
                                         " port=" + std::to_string(c.port) + " host=" + journal::Quoted(c.host));
  }
  // A message to the running game mode (Quit ends the program, Whisper
  // whispers the pending text, ForgetActorCell forgets an actor, ...); the
  // journal writes its number.
  virtual void ModeMsg(GameModeMsg message, intptr_t a = 0, std::string_view text = {}) {
    std::string line = "game message " + std::to_string(static_cast<int>(message)) + " " + std::to_string(a);
    if (!text.empty()) line += " " + journal::Quoted(text);
    RecordLine("game message", line);
  }
  virtual void SetInputLock(bool on) { RecordLine("input lock", on ? "input locked" : "input unlocked"); }
  virtual void SetDead(bool on) { RecordLine("dead", on ? "dead" : "alive"); }
  // Server-time answers since the mode started, and the last request's time.
  virtual int ServerTimeAnswers() { return Ask<int>("server time answers"); }
  virtual void CountServerTimeAnswer() {
    Unrecorded("count server time answer");
    Effect("count server time answer");
  }
  virtual uint32_t TimeRequestSent() { return Ask<uint32_t>("time request sent"); }
  virtual void ResetWorldForTeleport() { RecordLine("reset world for teleport", "world rebuilt for a teleport"); }
  // The running game mode's map entry (the same map again).
  virtual void ClearMapState() { RecordLine("clear map state", "map state cleared"); }
  virtual void FadeOut() { RecordLine("fade out", "fade out"); }
  // The replay at a map change: a recording ends (its control window gets
  // message 87 and closes), a playback moves on to its next state.
  virtual void ReplayHandOver() { RecordLine("replay hand-over", "replay hand-over"); }
  // A client event of the replay being played (0x08AE, whole) that the game
  // mode keeps for itself: true when it took it (the window events are not).
  virtual bool PlayReplayEvent(std::span<const uint8_t> event) {
    (void)event;
    Unrecorded("replay event");
    return false;
  }
  virtual void SetCameraDestination(float range, float rotation, float latitude) {
    char text[96];
    std::snprintf(text, sizeof text, "camera toward range=%g rotation=%g latitude=%g", range, rotation, latitude);
    RecordLine("camera destination", text);
  }
  // The digit display at the top of the screen: mode and value are set only
  // when given; the shown flag is set in every case.
  virtual void ShowDigits(std::optional<std::pair<int, int32_t>> set) {
    RecordLine("digit display", set ? "digit display mode " + std::to_string(set->first) + " value " +
                                          std::to_string(set->second) + " shown"
                                    : std::string("digit display shown"));
  }
  // The pending item use ends.
  virtual void ClearPendingUse() { RecordLine("clear pending use", "pending use cleared"); }
  // Resets the navigation guide and empties the clan record.
  virtual void ResetGuideAndClan() { RecordLine("reset guide and clan", "navigation guide and clan reset"); }
};
