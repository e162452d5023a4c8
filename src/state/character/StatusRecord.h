#pragma once
// The player's status: levels and experience, stats and their costs, hit and
// spell points, money and weight, the status times, and the values of the
// status and basic-info windows. The status packets address the values by
// kind (Get and Set below); the status window reads them as fields.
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
  int32_t statusWindowValues2[12] = {};
  int32_t basicInfoValueA = 0;
  int32_t basicInfoValueB = 0;
  int32_t moveSpeed = 0;
  int32_t manner = 0;  // below 0: minutes of chat, skill and item ban
  int32_t overweightThreshold = 50;  // a percentage the server sets
  // What two statuses of the player keep: 260 on or off, and the value that
  // status 373's icon shows with its start (system milliseconds).
  int32_t status260 = 0;
  uint32_t timedIconTime = 0;
  int32_t timedIconValue = 0;
  // The status-parameter map: the trait stats 219-224, their derived values
  // 225-230 and the trait points 231 (an absent key reads 0).
  std::map<int32_t, int32_t> statusParams;
  // The bonuses of the trait stats 219-224 as the stat packets give them
  // (the status window draws them beside the traits; a replay keeps them).
  int32_t traitBonus[6] = {};
  // The menu icon bar is open (saved as the basic information window's ISSHOW).
  uint8_t menuBarOpen = 1;

  // The combat values by the kinds 41-54 of the status packets.
  enum Combat { kAtk, kAtkBonus, kMatkMax, kMatkMin, kDef, kDefBonus, kMdef, kMdefBonus, kHit, kFlee, kFleeBonus,
                kCritical, kAttackDelay, kAttackDelayBonus };

  int32_t StatusParam(int32_t key) const {
    const auto it = statusParams.find(key);
    return it == statusParams.end() ? 0 : it->second;
  }

  // The value of a status kind; false for a kind this record does not keep.
  bool Get(int kind, int64_t* value) const {
    int64_t v = 0;
    switch (kind) {
      case 0: v = moveSpeed; break;
      case 1: v = baseExp; break;
      case 2: v = jobExp; break;
      case 3: v = statusValue3; break;
      case 4: v = manner; break;
      case 5: v = hp; break;
      case 6: v = hpMax; break;
      case 7: v = sp; break;
      case 8: v = spMax; break;
      case 9: v = statusPoints; break;
      case 11: v = baseLevel; break;
      case 20: v = money; break;
      case 22: v = baseExpNext; break;
      case 23: v = jobExpNext; break;
      case 24: v = weight; break;
      case 25: v = weightMax; break;
      case 55: v = jobLevel; break;
      default:
        if (kind >= 13 && kind <= 18) v = stat[kind - 13];
        else if (kind >= 41 && kind <= 54) v = combatValues[kind - 41];
        else return false;
    }
    *value = v;
    return true;
  }
  // Stores a status kind's value: kinds 1, 2, 22 and 23 whole, the others in
  // their low 32 bits. False for a kind this record does not keep.
  bool Set(int kind, int64_t value) {
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
    switch (kind) {
      case 0: moveSpeed = low; return true;
      case 1: baseExp = value; return true;
      case 2: jobExp = value; return true;
      case 3: statusValue3 = low; return true;
      case 4: manner = low; return true;
      case 5: hp = low; return true;
      case 6: hpMax = low; return true;
      case 7: sp = low; return true;
      case 8: spMax = low; return true;
      case 9: statusPoints = low; return true;
      case 11: baseLevel = low; return true;
      case 20: money = low; return true;
      case 22: baseExpNext = value; return true;
      case 23: jobExpNext = value; return true;
      case 24: weight = low; return true;
      case 25: weightMax = low; return true;
      case 55: jobLevel = low; return true;
      default:
        if (kind >= 13 && kind <= 18) return stat[kind - 13] = low, true;
        if (kind >= 41 && kind <= 54) return combatValues[kind - 41] = low, true;
        return false;
    }
  }
};

}  // namespace state
