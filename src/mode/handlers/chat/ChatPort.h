#pragma once
// The chat commands' switches and the chat log as the map-server handlers
// reach them, and who speaks in a highlighted colour.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class ChatPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual bool ChatLogOn() { return Ask<bool>("chat log on"); }
  virtual void AppendChatLog(std::string_view text) { RecordLine("chat log", "chat log " + journal::Quoted(text)); }
  // The first (0) and second (1) chat-hiding switch.
  virtual bool ChatHidden(int which) { return Ask<bool>("chat hidden", which); }
  virtual bool IsAdmin(uint32_t accountId) { return Ask<bool>("admin", accountId); }
  virtual bool IsHighlighted(uint32_t accountId) { return Ask<bool>("highlighted", accountId); }
};
