#pragma once
// The record of a party member and of a friend, and the placement entries of the
// mini-party windows.
#include <cstdint>
#include <string>

struct MemberInfo {
  int32_t present = 1;   // 0 only in the empty record that failed lookups return
  uint32_t accountId = 0;
  uint32_t charId = 0;
  std::string charName;
  std::string mapName;   // a map file name ending in "rsw"
  int32_t state = 0;
  int32_t offline = 0;   // 0 while the member is online
  uint32_t color = 0;    // ARGB, from the list position when the record is added
  uint16_t job = 0;      // a party member's job and base level, from the list
  uint16_t level = 0;    // packets and the member's job-and-level notice
  int32_t dead = 0;      // 1 while the party member is dead; a resurrection clears it

  // The record that lookups return when nothing matches.
  static MemberInfo Empty() {
    MemberInfo record;
    record.present = 0;
    return record;
  }
};

// One entry of the mini-party windows' placement.
struct MiniPartyEntry {
  int32_t present = 0;
  int32_t memberId = 0;
  int32_t dockingValue = 0;
};
