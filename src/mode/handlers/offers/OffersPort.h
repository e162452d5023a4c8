#pragma once
// The repair window as the offer handlers reach it: a candidate with its kept
// 24-byte record.
#include <array>
#include <cstdint>

class OffersPort {
 public:
  virtual ~OffersPort() = default;
  // The open repair window (107) gets a candidate: its record (the list
  // entry's bytes, 24 of them).
  virtual void AddRepairRow(const std::array<uint8_t, 24>& record) = 0;
};
