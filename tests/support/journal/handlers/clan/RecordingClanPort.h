#pragma once
// ClanPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/clan/ClanPort.h"

class RecordingClanPort : public ClanPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void StoreClan(const ClanInfoEntry& clan) override {
    Record("clan", clan.clanId, clan.name, clan.masterName, clan.mapName, clan.allies.size(), clan.hostiles.size());
  }
  void SetMemberCounts(uint32_t first, uint32_t second) override { Record("clan member counts", first, second); }
  void LeaveClan() override { Record("clan left"); }
};
