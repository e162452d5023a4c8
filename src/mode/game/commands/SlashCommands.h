#pragma once
// The chat commands of the game mode: what CGameMode::RunSlashCommand keeps
// between commands, and the chat window's road from a typed line to the mode.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mode/game/CommandToggles.h"
#include "mode/game/commands/SlashCommandPorts.h"

class CMode;

// The game mode's state that the commands change (it starts anew on every map).
struct SlashCommandState {
  // The name-display mode 0..3 ("/font" switches 0 and 1).
  int32_t nameDisplayMode = 0;
  // Times of the last six head turns while sitting (0: none).
  std::array<uint32_t, 6> headTurnTimes{};
  // Chat lines saved since auto-save was switched on.
  int32_t savedLineCount = 0;
  // The last name given to "/ex" or "/in".
  std::string lastBlockedName;
  // Switches and services when the game mode was made without them.
  CommandToggles ownToggles;
};

// Command ids run by CGameMode::RunSlashCommand: 0..kSlashCommandCount-1.
constexpr int kSlashCommandCount = 254;
// Every id that the command table gives a handler, once per claim (an id
// claimed twice shows up twice).
std::vector<int> SlashCommandIds();

// Chooses the chat auto-save file in `folder` ("" the current folder): makes
// "Chat" when missing, then the first of "Chat\Chat.txt", "Chat\Chat001.txt",
// ... that does not exist. "" when the folder cannot be made.
std::string ChooseChatAutoSaveFile(const std::string& folder);

// The chat window's road for a typed line: a line that starts with "/" and is
// no emotion the script knows is parsed, the text after the command word
// becomes the last chat text, and the command goes to the mode as message 42
// with its three argument strings; any other line is left to the caller
// (false). True when the line went to the mode as a command or was taken as
// an emotion.
bool SubmitCommandLine(CMode& mode, SlashCommandServices& services, const std::string& line);
