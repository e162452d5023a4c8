#pragma once
// The game mode's chat-ban requests kept in the chat-ban log: a ban given to
// an actor in the world is appended with the local date and time; a ban
// lifted removes the actor's last record and says how it went.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "state/chatban/ChatBanLog.h"

namespace chat_ban {

// The banned actor as the world shows it.
struct Target {
  int32_t charId = 0;
  std::string name;
};

// Appends the given ban, logged on the named server (and writes the log
// file). Nothing when the actor is not in the world (no target); false then.
bool RecordGiven(state::ChatBanLog& log, uint32_t actorId, int32_t minutes, const std::optional<Target>& target,
                 std::string_view server, const std::tm& now);

// The message box text after a lift.
std::string_view LiftedText(state::ChatBanLog::RemoveResult result);

}  // namespace chat_ban
