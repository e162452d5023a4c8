#pragma once
// The slash-command table's size as transcribed (for tests and the command-list window).
#include <cstddef>
#include <cstdint>

namespace state {

// The number of (word, code) entries the slash-command table is built from:
// commands only (the window names and hot-key labels are tables of their own).
size_t SlashWordCount();

// Codes of the chat-line parser and the slash-command table.
constexpr int32_t kChatCodePlain = 0;
constexpr int32_t kChatCodeNone = 3;

}  // namespace state
