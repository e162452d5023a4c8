#pragma once
// PENDING-QUERIES: stand-in declarations until the queries work lands (not committed).
#include <cstdint>
bool IsHomunSkill(int32_t id);
int32_t GetAlternateJobId(int32_t job);
bool IsDoramJob(int32_t job);
int32_t GetItemViewId(int32_t itemId);
int32_t GetWeaponPairKind(int32_t first, int32_t second);
