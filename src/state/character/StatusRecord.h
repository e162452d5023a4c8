#pragma once
// The player's status: levels and experience, stats and their costs, hit and
// spell points, money and weight, the status times, and the values of the
// status and basic-info windows.
#include <cstdint>
#include <map>

namespace state {

struct StatusRecord {
  int32_t statusFlag = 0;
  int64_t baseExp = 0;
  int64_t baseExpNext = 0;
  int64_t jobExp = 0;
  int64_t jobExpNext = 0;
  int32_t baseLevel = 0;
  int32_t statusPoints = 0;
  int32_t jobLevel = 0;
  int32_t statBonus[6] = {};
  int32_t stat[6] = {};
  int32_t statCost[6] = {};
  int64_t extStatCost[6] = {};  // raise costs of the six extended stats
  int32_t combatValues[14] = {};
  int32_t hp = 0;
  int32_t hpMax = 0;
  int32_t sp = 0;
  int32_t spMax = 0;
  int32_t money = 0;
  int32_t statusValues[2] = {};
  int32_t weight = 0;
  int32_t weightMax = 0;
  int32_t statusValue3 = 0;
  int32_t statusValue4 = 0;
  std::map<int32_t, int32_t> statusTimes;
  int32_t statusWindowValues[6] = {};
  int32_t statusWindowValues2[12] = {};
  int32_t basicInfoValueA = 0;
  int32_t basicInfoValueB = 0;
};

}  // namespace state
