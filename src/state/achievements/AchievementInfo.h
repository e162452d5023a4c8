#pragma once
// The static description of one achievement, as the achievement table keeps
// it and the windows show it.
#include <cstdint>
#include <string>
#include <vector>

struct ACHIEVEMENT_CONDITION {
  std::string text;
  int32_t target = 0;      // the count to reach (display type 1)
  int32_t linkedId = 0;    // the achievement a click on the line shows
};

struct ACHIEVEMENT_INFO {
  std::string name;
  std::string description;
  std::string detail;
  int32_t points = 0;
  int32_t itemReward = -1;
  int32_t titleReward = -1;
  int32_t buffReward = -1;
  std::vector<ACHIEVEMENT_CONDITION> conditions;
  int32_t displayType = 0;  // 0: check list, 1: counted with gauges
  std::string iconName;
};
