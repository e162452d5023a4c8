#pragma once
// Whisper windows, the whisper partner list, the last whisper sent, the
// silent count, the automatic reply and the whisper-block list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class WhisperPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // Offers a whisper line to the whisper window of the name: true when one took it.
  virtual bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) {
    if (!Ask<bool>("whisper window", name)) return false;
    RecordLine("deliver whisper", "whisper window " + journal::Quoted(name) + " " + journal::Quoted(line) +
                                      " colour=" + journal::HexText(colour, 6) + " number=" + std::to_string(number));
    return true;
  }
  virtual void AddWhisperPartner(std::string_view name) {
    RecordLine("whisper partner", "whisper partner " + journal::Quoted(name));
  }
  virtual void SetPendingWhisper(std::string_view text) {
    RecordLine("pending whisper", "pending whisper " + journal::Quoted(text));
  }
  virtual std::string LastWhisperTarget() { return Ask<std::string>("last whisper target"); }
  virtual std::string LastWhisperText() { return Ask<std::string>("last whisper text"); }
  // The silent whisper count (0..40).
  virtual int SilentWhispers() { return Ask<int>("silent whispers"); }
  virtual void SetSilentWhispers(int count) {
    Effect("set silent whispers", count);
    RecordLine("set silent whispers", "silent whispers " + std::to_string(count));
  }
  // The automatic reply's text while the switch is on.
  virtual std::optional<std::string> AutoReply() { return Ask<std::optional<std::string>>("auto reply"); }
  // The name is on the whisper-block list.
  virtual bool IsWhisperBlocked(std::string_view name) { return Ask<bool>("whisper blocked", name); }
  virtual bool ResemblesFriendName(std::string_view name) { return Ask<bool>("friend look-alike", name); }
};
