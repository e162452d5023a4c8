#pragma once
// OffersPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "mode/handlers/offers/OffersPort.h"

class RecordingOffersPort : public OffersPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void AddRepairRow(const std::array<uint8_t, 24>& record) override {
    const int index = static_cast<int16_t>(record[0] | record[1] << 8);
    const uint32_t item = record[2] | record[3] << 8 | record[4] << 16 | static_cast<uint32_t>(record[5]) << 24;
    Record("repair row", journal::Field("index", index), journal::Field("item", item),
           journal::Field("last", int{record[23]}));
  }
};
