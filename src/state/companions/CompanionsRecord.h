#pragma once
// The player's companions: the pet, the homunculus, the mercenary and the
// summoned units, with their windows' values and skill levels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "state/companions/CompanionOrder.h"
#include "state/companions/PetTalk.h"

// The pet's state shown by the pet window and read by its reactions.
struct PetInfo {
  std::string name;            // at most 24 bytes
  int32_t monsterId = 0;       // the pet actor's display job; -1 while no pet is out
  int32_t eggIndex = 0;        // inventory index of the egg whose pet is out; -1 none
  int32_t hunger = 0;
  int32_t previousHunger = 0;  // the hunger before the latest update
  int32_t intimacy = 0;
  int32_t accessory = 0;       // the accessory's item id, 0 none
  int32_t nameChanged = 0;
  int32_t level = 0;
  int32_t kind = 0;
};

// The homunculus's and the mercenary's state shown by their windows.
struct HomunInfo {
  std::string name;            // at most 31 bytes
  int32_t onHoUserAI = 0;      // selects the user AI script of the homunculus
  int32_t windowValues[6] = {};
  bool present = false;        // its actor is in sight (cleared when it leaves or is vaporized)
  int32_t displayJob = 0;
  int32_t updateValues[3] = {};  // the values of the update notices' kinds 1, 2 and 3
  int32_t kindValues[2] = {};    // the values of the value notices' kinds 5 and 7
  uint8_t stateFlag = 0;
  int32_t level = 0;
  int32_t hunger = 0;
  int32_t lastWarnedHunger = 0;  // the hunger of the latest starving warning
  int32_t intimacy = 0;
  uint32_t equipment = 0;
  int32_t combat[8] = {};        // shown in order; the eighth as (2000 - value) / 10
  int32_t hp = 0, maxHp = 0, sp = 0, maxSp = 0;
  int64_t experience = 0, experienceNeeded = 0;
  int32_t range = 0;
  int32_t aiEvent = 0;           // the event the companion AI reads next (29: fed)
};
struct MercInfo {
  std::string name;            // at most 24 bytes
  int32_t onMerUserAI = 0;     // selects the user AI script of the mercenary
  int32_t windowValues[6] = {};
  bool inSight = false;        // its record or actor has come; value updates apply only then
  int32_t displayJob = 0;
  int16_t shorts[8] = {};      // the record's eight 16-bit values from offset 6
  int16_t value46 = 0, value68 = 0, value78 = 0;
  uint32_t counters[4] = {};   // the record's values at 48, 52, 56 and 60
  uint32_t expiry = 0;
  uint32_t value70 = 0, value74 = 0;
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
  uint8_t homunAutoFeeding = 0;
  int32_t mercId = 0;
  MercInfo merc;
  // The player's orders to the homunculus (0) and the mercenary (1), kept for the run.
  CompanionOrder orders[2];
  std::vector<int32_t> homunSkillLevels;   // skills 8000-8060
  std::vector<int32_t> mercSkillLevels;    // skills 8200-8457
  int32_t skillPoints[2] = {};             // the homunculus's and the mercenary's
  CompanionStartValues homunStart;
  CompanionStartValues mercStart;
  int32_t ids[5] = {};
  // The gauge of the own unit the companion packets name (ids[0]): HP,
  // maximum HP, SP, maximum SP.
  int32_t ownUnitGauge[4] = {};
  // Summoned units: (key, value) pairs in order, and two value pairs by unit id.
  std::vector<std::pair<int32_t, int32_t>> summonList;
  std::map<int32_t, std::pair<int32_t, int32_t>> summonedUnits;
  std::map<int32_t, std::pair<int32_t, int32_t>> summonedUnitValues;
  // The pet's emotion codes and the talk documents (loaded with the start-up tables).
  companions::PetReactionTable petReactions;
  std::shared_ptr<companions::TalkTables> talk = std::make_shared<companions::TalkTables>();
  uint32_t lastPetTalk = 0;  // the time of the latest pet complaint
};

}  // namespace state
