#pragma once
// The repair window as the offer handlers reach it: a candidate with its kept
// 24-byte record.
#include <array>
#include <cstdint>

#include "mode/router/PortCalls.h"

class OffersPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The open repair window (107) gets a candidate: its record (the list
  // entry's bytes, 24 of them).
  virtual void AddRepairRow(const std::array<uint8_t, 24>& record) {
    const int index = static_cast<int16_t>(record[0] | record[1] << 8);
    const uint32_t item = record[2] | record[3] << 8 | record[4] << 16 | static_cast<uint32_t>(record[5]) << 24;
    Record("repair row", journal::Field("index", index), journal::Field("item", item),
           journal::Field("last", int{record[23]}));
  }
};
