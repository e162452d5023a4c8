#pragma once
// The requests of the achievement windows.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A25: claims the reward of the achievement id.
Packet RequestAchievementReward(int32_t achievementId);

std::span<const RequestEntry> AchievementRequestList();

}  // namespace requests
