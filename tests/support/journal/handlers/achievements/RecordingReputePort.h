#pragma once
// ReputePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/achievements/ReputePort.h"

class RecordingReputePort : public ReputePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void SetReputePoint(uint64_t id, int64_t point) override {
    Record("repute point", journal::Field("id", id), journal::Field("point", point));
  }
  void ReputeListPart(uint8_t lastPart) override { Record("repute list part", journal::Field("last", lastPart)); }
  void ShowReputeNotice(uint64_t group, uint64_t id) override {
    Record("repute notice", journal::Field("group", group), journal::Field("id", id));
  }
};
