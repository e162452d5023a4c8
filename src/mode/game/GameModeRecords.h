#pragma once
// Records of the map-server handlers: a party or friend entry and a line of
// the guild-storage log with its order.
#include <cstdint>
#include <string>
#include <vector>

// The party or friend entry is the client state's record.
#include "state/MemberInfo.h"

struct GUILD_STORAGE_LOG_ENTRY {
  int32_t number1 = 0;
  int32_t number2 = 0;
  uint8_t number3 = 0;
  char text1[24] = {};
  // The sort key.
  char text2[24] = {};
  std::string itemName;
  int32_t identified = 0;
  int32_t itemType = 0;
  int32_t itemValue = 0;
  uint8_t cards[16] = {};
  uint8_t logByte = 0;
  int16_t itemShort = 0;
};

// Orders a log so that the second text decreases in byte order (the entry
// whose text compares greatest first). The texts are compared within their
// 24 bytes, so a text that fills them is not read past its end.
void SortGuildStorageLog(std::vector<GUILD_STORAGE_LOG_ENTRY>& log);
