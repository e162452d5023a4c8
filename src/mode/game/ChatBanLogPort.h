#pragma once
// The chat-ban log's side of the game mode's ban messages (151 lifts, 152
// gives): the request facts that keep the log implement it as well, and are
// handed the minutes of the ban.
#include <cstdint>

class ChatBanLogPort {
 public:
  virtual ~ChatBanLogPort() = default;
  // A ban of these minutes given to the actor of this account id, or these
  // minutes lifted from it.
  virtual void RecordChatBan(uint32_t accountId, bool give, int32_t minutes) = 0;
};
