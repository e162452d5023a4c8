/*
 * Builds the six-byte reward claim, a 2-byte id and a 32-bit achievement id, and lists it for the
 * start-up check.
 */
#include "requests/achievements/AchievementRequests.h"

namespace requests {

Packet RequestAchievementReward(int32_t achievementId) { return PacketBuilder(0x0A25).I32(achievementId).Fixed(); }

std::span<const RequestEntry> AchievementRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestAchievementReward>(0x0A25, "RequestAchievementReward"),
  };
  return kList;
}

}  // namespace requests
