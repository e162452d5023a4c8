#pragma once
// The player's clan as the map-server handlers reach it: its record (name,
// master, managed map, allied and hostile clans), its member counts, leaving
// it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/router/PortCalls.h"

// The clan information packet's fields.
struct ClanInfoEntry {
  int32_t clanId = 0;
  std::string name, masterName, mapName;
  std::vector<std::string> allies, hostiles;
};

class ClanPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // The record replaced by the packet's (the clan window refreshes).
  virtual void StoreClan(const ClanInfoEntry& clan) {
    Record("clan", clan.clanId, clan.name, clan.masterName, clan.mapName, clan.allies.size(), clan.hostiles.size());
  }
  virtual void SetMemberCounts(uint32_t first, uint32_t second) { Record("clan member counts", first, second); }
  // The record emptied, the player's clan name and emblem taken away.
  virtual void LeaveClan() { Record("clan left"); }
};
