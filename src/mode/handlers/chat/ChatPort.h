#pragma once
// The chat commands' switches and the chat log as the map-server handlers
// reach them, and who speaks in a highlighted colour.
#include <cstdint>
#include <string>
#include <string_view>

class ChatPort {
 public:
  virtual ~ChatPort() = default;
  virtual bool ChatLogOn() = 0;
  virtual void AppendChatLog(std::string_view text) = 0;
  // The first (0) and second (1) chat-hiding switch.
  virtual bool ChatHidden(int which) = 0;
  virtual bool IsAdmin(uint32_t accountId) = 0;
  virtual bool IsHighlighted(uint32_t accountId) = 0;
};
