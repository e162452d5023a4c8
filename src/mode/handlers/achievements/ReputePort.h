#pragma once
// The reputations as the map-server handlers reach them: the points of a
// list part, the end of the list, and the server's notice of one reputation.
#include <cstdint>

#include "mode/router/PortCalls.h"

class ReputePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual void SetReputePoint(uint64_t id, int64_t point) {
    Record("repute point", journal::Field("id", id), journal::Field("point", point));
  }
  // The part's last-part byte (1: the list is complete and the window refreshes).
  virtual void ReputeListPart(uint8_t lastPart) { Record("repute list part", journal::Field("last", lastPart)); }
  // Opens the reputation window on the group and marks the reputation.
  virtual void ShowReputeNotice(uint64_t group, uint64_t id) {
    Record("repute notice", journal::Field("group", group), journal::Field("id", id));
  }
};
