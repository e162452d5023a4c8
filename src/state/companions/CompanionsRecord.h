#pragma once
// The player's companions: the pet, the homunculus, the mercenary and the
// summoned units, with their windows' values and skill levels.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The pet's state shown by the pet window.
struct PetInfo {
  std::string name;
  int32_t monsterId = 0;
  int32_t eggIndex = 0;
  int32_t hunger = 0;
  int32_t intimacy = 0;
};

// The homunculus's and the mercenary's state shown by their windows.
struct HomunInfo {
  std::string name;
  int32_t onHoUserAI = 0;      // selects the user AI script of the homunculus
  int32_t windowValues[6] = {};
};
struct MercInfo {
  std::string name;
  int32_t onMerUserAI = 0;     // selects the user AI script of the mercenary
  int32_t windowValues[6] = {};
};

// The homunculus's and mercenary's value blocks that the start values set.
struct CompanionStartValues {
  int32_t minusOne = 0;
  int32_t one = 0;
  int32_t big[3] = {};      // 999999
  int32_t hundreds[3] = {}; // 100
};

namespace state {

struct CompanionsRecord {
  int32_t petId = 0;
  PetInfo pet;
  int32_t petExtra = 0;        // its low byte is the pet auto-feeding flag
  int32_t homunId = 0;
  HomunInfo homun;
  // The player's own homunculus is present (set when it appears, cleared
  // when it leaves sight or is vaporized).
  bool homunculusInSight = false;
  uint8_t homunAutoFeeding = 0;
  int32_t mercId = 0;
  MercInfo merc;
  std::vector<int32_t> homunSkillLevels;   // skills 8000-8060
  std::vector<int32_t> mercSkillLevels;    // skills 8200-8457
  int32_t skillPoints[2] = {};             // the homunculus's and the mercenary's
  CompanionStartValues homunStart;
  CompanionStartValues mercStart;
  int32_t ids[5] = {};
  // Summoned units: (key, value) pairs in order, and two value pairs by unit id.
  std::vector<std::pair<int32_t, int32_t>> summonList;
  std::map<int32_t, std::pair<int32_t, int32_t>> summonedUnits;
  std::map<int32_t, std::pair<int32_t, int32_t>> summonedUnitValues;
};

}  // namespace state
