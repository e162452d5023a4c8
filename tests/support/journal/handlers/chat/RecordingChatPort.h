#pragma once
// ChatPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/chat/ChatPort.h"

class RecordingChatPort : public ChatPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool ChatLogOn() override { return Ask<bool>("chat log on"); }
  void AppendChatLog(std::string_view text) override { RecordLine("chat log", "chat log " + journal::Quoted(text)); }
  bool ChatHidden(int which) override { return Ask<bool>("chat hidden", which); }
  bool IsAdmin(uint32_t accountId) override { return Ask<bool>("admin", accountId); }
  bool IsHighlighted(uint32_t accountId) override { return Ask<bool>("highlighted", accountId); }
};
