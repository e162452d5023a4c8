#pragma once
// Whisper windows, the whisper partner list, the last whisper sent, the
// silent count, the automatic reply and the whisper-block list.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class WhisperPort {
 public:
  virtual ~WhisperPort() = default;
  // Offers a whisper line to the whisper window of the name: true when one took it.
  virtual bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) = 0;
  virtual void AddWhisperPartner(std::string_view name) = 0;
  virtual void SetPendingWhisper(std::string_view text) = 0;
  virtual std::string LastWhisperTarget() = 0;
  virtual std::string LastWhisperText() = 0;
  // The silent whisper count (0..40).
  virtual int SilentWhispers() = 0;
  virtual void SetSilentWhispers(int count) = 0;
  // The automatic reply's text while the switch is on.
  virtual std::optional<std::string> AutoReply() = 0;
  // The name is on the whisper-block list.
  virtual bool IsWhisperBlocked(std::string_view name) = 0;
  virtual bool ResemblesFriendName(std::string_view name) = 0;
};
