#pragma once
// Where a character name the server sent goes besides the guild record: the
// name dictionary, the chat window that asked for it, the friend list.
#include <cstdint>
#include <string>
#include <string_view>

#include "mode/router/PortCalls.h"

class NamesPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetPlayerName(uint32_t charId, std::string_view name) {
    RecordLine("player name", "name dictionary " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  // The chat window that asked for the name gets it (an empty name is not delivered).
  virtual void DeliverRequestedName(uint32_t charId, std::string_view name) {
    if (!name.empty())
      RecordLine("requested name", "requested name " + std::to_string(charId) + " " + journal::Quoted(name));
  }
  // An empty name removes the friend.
  virtual void SetFriendName(uint32_t charId, std::string_view name) {
    RecordLine("friend name", name.empty() ? "friend " + std::to_string(charId) + " removed"
                                           : "friend " + std::to_string(charId) + " " + journal::Quoted(name));
  }
};
