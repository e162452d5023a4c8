/*
 * Writes changes of mode, server, map state and display as finished lines, and gets the
 * server-time values from the facts. Two calls take another path: CountServerTimeAnswer and
 * PlayReplayEvent report their names to Unrecorded and write no line with RecordLine. Nothing is
 * connected, faded or rebuilt here; the text is the whole result.
 */
#pragma once
// GamePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/session/GamePort.h"

class RecordingGamePort : public GamePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void ChangeMode(int type, std::string_view name) override {
    RecordLine("change mode", "mode " + std::to_string(type) + " " + journal::Quoted(name));
  }
  // Flattens the change into one line. The address is the only field in hexadecimal; the port and
  // the two cell values are decimal.
  void ConnectMapServer(const MapServerChange& c) override {
    RecordLine("connect map server", "connect map server map=" + journal::Quoted(c.mapName) +
                                         " cell=" + std::to_string(c.value1) + "," + std::to_string(c.value2) +
                                         " address=" + journal::HexText(c.address, 8) +
                                         " port=" + std::to_string(c.port) + " host=" + journal::Quoted(c.host));
  }
  // The message by its number.
  void ModeMsg(GameModeMsg message, intptr_t a, std::string_view text) override {
    std::string line = "game message " + std::to_string(static_cast<int>(message)) + " " + std::to_string(a);
    // An empty text adds nothing, so such a message ends after the number a and is not followed by
    // a pair of quotes.
    if (!text.empty()) line += " " + journal::Quoted(text);
    RecordLine("game message", line);
  }
  void SetInputLock(bool on) override { RecordLine("input lock", on ? "input locked" : "input unlocked"); }
  void SetDead(bool on) override { RecordLine("dead", on ? "dead" : "alive"); }
  int ServerTimeAnswers() override { return Ask<int>("server time answers"); }
  // The count is not kept in this class. The call is handed to Effect by name, while
  // ServerTimeAnswers asks for the number under a key of its own.
  void CountServerTimeAnswer() override {
    Unrecorded("count server time answer");
    Effect("count server time answer");
  }
  uint32_t TimeRequestSent() override { return Ask<uint32_t>("time request sent"); }
  void ResetWorldForTeleport() override { RecordLine("reset world for teleport", "world rebuilt for a teleport"); }
  void ClearMapState() override { RecordLine("clear map state", "map state cleared"); }
  void FadeOut() override { RecordLine("fade out", "fade out"); }
  void ReplayHandOver() override { RecordLine("replay hand-over", "replay hand-over"); }
  bool PlayReplayEvent(std::span<const uint8_t> event) override {
    (void)event;
    // The event's bytes are never read, and the result is false for every event, so callers take
    // their path for an event that was not played.
    Unrecorded("replay event");
    return false;
  }
  void SetCameraDestination(float range, float rotation, float latitude) override {
    char text[96];
    // %g drops trailing zeros, so 1.50 is written "1.5". The fixed text takes 40 characters and a
    // float in this format at most 12, so three values need 76 and the end mark, which fits in 96.
    std::snprintf(text, sizeof text, "camera toward range=%g rotation=%g latitude=%g", range, rotation, latitude);
    RecordLine("camera destination", text);
  }
  // With a pair the line names mode and value: 2 and 50 give "digit display mode 2 value 50
  // shown". Without one it says just that the display is shown.
  void ShowDigits(std::optional<std::pair<int, int32_t>> set) override {
    RecordLine("digit display", set ? "digit display mode " + std::to_string(set->first) + " value " +
                                          std::to_string(set->second) + " shown"
                                    : std::string("digit display shown"));
  }
  void ClearPendingUse() override { RecordLine("clear pending use", "pending use cleared"); }
  void ResetGuideAndClan() override { RecordLine("reset guide and clan", "navigation guide and clan reset"); }
};
