#pragma once
// The reputations as the map-server handlers reach them: the points of a
// list part, the end of the list, and the server's notice of one reputation.
#include <cstdint>

class ReputePort {
 public:
  virtual ~ReputePort() = default;
  virtual void SetReputePoint(uint64_t id, int64_t point) = 0;
  // The part's last-part byte (1: the list is complete and the window refreshes).
  virtual void ReputeListPart(uint8_t lastPart) = 0;
  // Opens the reputation window on the group and marks the reputation.
  virtual void ShowReputeNotice(uint64_t group, uint64_t id) = 0;
};
