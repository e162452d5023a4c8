/*
 * Journals whispers and answers what handlers ask about windows, blocked names and the last
 * whisper. Texts are quoted, so empty ones and spaces at the ends stay visible.
 */
#pragma once
// WhisperPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/chat/WhisperPort.h"

class RecordingWhisperPort : public WhisperPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) override {
    // Without a window for the name the caller gets false and no line is written, so a "deliver
    // whisper" line means that the whisper was delivered.
    if (!Ask<bool>("whisper window", name)) return false;
    RecordLine("deliver whisper", "whisper window " + journal::Quoted(name) + " " + journal::Quoted(line) +
                                      " colour=" + journal::HexText(colour, 6) + " number=" + std::to_string(number));
    return true;
  }
  void AddWhisperPartner(std::string_view name) override {
    RecordLine("whisper partner", "whisper partner " + journal::Quoted(name));
  }
  void SetPendingWhisper(std::string_view text) override {
    RecordLine("pending whisper", "pending whisper " + journal::Quoted(text));
  }
  std::string LastWhisperTarget() override { return Ask<std::string>("last whisper target"); }
  std::string LastWhisperText() override { return Ask<std::string>("last whisper text"); }
  int SilentWhispers() override { return Ask<int>("silent whispers"); }
  // Reports the new count as an effect before writing it; SilentWhispers asks for the count under
  // a label without "set".
  void SetSilentWhispers(int count) override {
    Effect("set silent whispers", count);
    RecordLine("set silent whispers", "silent whispers " + std::to_string(count));
  }
  // An empty optional means no auto reply, which differs from a reply with empty text.
  std::optional<std::string> AutoReply() override { return Ask<std::optional<std::string>>("auto reply"); }
  bool IsWhisperBlocked(std::string_view name) override { return Ask<bool>("whisper blocked", name); }
  bool ResemblesFriendName(std::string_view name) override { return Ask<bool>("friend look-alike", name); }
};
