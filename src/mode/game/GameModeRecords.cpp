/*
 * Sorts the guild-storage log in place; entries whose second texts are equal land in no fixed
 * order.
 */
#include "mode/game/GameModeRecords.h"

#include <algorithm>
#include <cstring>

void SortGuildStorageLog(std::vector<GUILD_STORAGE_LOG_ENTRY>& log) {
  std::sort(log.begin(), log.end(), [](const GUILD_STORAGE_LOG_ENTRY& a, const GUILD_STORAGE_LOG_ENTRY& b) {
    return std::strncmp(a.text2, b.text2, sizeof a.text2) > 0;
  });
}
