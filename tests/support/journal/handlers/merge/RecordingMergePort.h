#pragma once
// MergePort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/merge/MergePort.h"

class RecordingMergePort : public MergePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void OfferMerge(const std::vector<int16_t>& indexes) override {
    std::string line = "merge offered";
    for (int16_t index : indexes) line += " " + std::to_string(index);
    RecordLine("merge offered", line);
  }
  void ApplyMerge(int index, int count) override {
    Record("merge applied", journal::Field("index", index), journal::Field("count", count));
  }
};
