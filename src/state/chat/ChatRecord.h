#pragma once
// Chat: the chat window's tabs and state, the slash-command table, the
// prohibition log, the automatic reply, and the makers whose names chat
// labels wait for.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "script/ScriptHost.h"

// An entry of the chat-prohibition log.
struct ProhibitLogEntry {
  std::string first;
  std::string second;
  int32_t values[5] = {};
};

// A word of the slash-command table and its command code.
struct SlashCommandEntry {
  std::string word;
  int32_t code = 0;
};

namespace state {

struct ChatRecord {
  script::SubChatTabList tabLists;
  script::SubChatTabList tabOptions;
  int32_t windowState = 0;
  std::vector<ProhibitLogEntry> prohibitLog;
  std::string autoMessage;
  std::vector<SlashCommandEntry> slashCommands;
  // Maker ids whose names chat labels wait for (AddAwaitedMakerId).
  std::set<uint32_t> awaitedMakerIds;
  // Two values the chat window and the slash commands read, and a flag of
  // the slash commands, that a replay carries as they stand.
  int32_t commandValues[2] = {};
  uint8_t commandFlag = 0;
};

}  // namespace state
