#pragma once
// The player's clan as the map-server handlers reach it: its record (name,
// master, managed map, allied and hostile clans), its member counts, leaving
// it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The clan information packet's fields.
struct ClanInfoEntry {
  int32_t clanId = 0;
  std::string name, masterName, mapName;
  std::vector<std::string> allies, hostiles;
};

class ClanPort {
 public:
  virtual ~ClanPort() = default;

  // The record replaced by the packet's (the clan window refreshes).
  virtual void StoreClan(const ClanInfoEntry& clan) = 0;
  virtual void SetMemberCounts(uint32_t first, uint32_t second) = 0;
  // The record emptied, the player's clan name and emblem taken away.
  virtual void LeaveClan() = 0;
};
