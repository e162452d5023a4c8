#pragma once
// A message table for a test: `size` lines, the numbers given with their
// texts, every other line empty, loaded as the game's table file is read.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "script/MsgStringTable.h"

namespace testsupport {

inline void LoadMessageTexts(MsgStringTable& table, std::initializer_list<std::pair<size_t, const char*>> texts,
                             size_t size = 4099) {
  std::vector<std::string> lines(size);
  for (const auto& [number, text] : texts)
    if (number < size) lines[number] = text;
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "#\r\n";
  table.LoadText(bytes);
}

}  // namespace testsupport
