#include "network/PacketKeyStream.h"

#include <memory>
#include <new>

namespace {

uint16_t Rearrange(uint32_t seed, const uint8_t order[4]) {
  uint16_t out = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t nibble = (seed >> (4 * (order[i] & 3))) & 0xF;
    out = static_cast<uint16_t>(out | (nibble << (4 * i)));
  }
  return out;
}
}  // namespace

CReassemblyPacketMgr::CReassemblyPacketMgr() { created_ = true; }

int CReassemblyPacketMgr::NextKey(int reset) {
  if (reset != 0) {
    stream_.state = 0;
    stream_.multiplier = 0;
    stream_.addend = 0;
    return 0;
  }
  stream_.state = stream_.state * stream_.multiplier + stream_.addend;
  return static_cast<int>((stream_.state >> 16) & 0x7FFF);
}

void CReassemblyPacketMgr::Seed(uint32_t state, uint32_t multiplier, uint32_t addend) {
  stream_.state = state;
  stream_.multiplier = multiplier;
  stream_.addend = addend;
}

void CSequenceRandomGenerator::Reset() {
  state_ = 0;
  multiplier_ = 1;
  addend_ = 0;
  extra_ = 0;
}

void CSequenceRandomGenerator::Seed(uint32_t seed, uint32_t extra) {
  const SequenceSeedConstants& c = constants_;
  uint16_t start = Rearrange(seed, c.stateOrder);
  uint16_t mixed = Rearrange(seed, c.mixOrder);
  uint32_t word = (static_cast<uint32_t>(start ^ c.mixHigh) << 16) | static_cast<uint32_t>(mixed ^ c.mixLow);
  state_ = start;
  multiplier_ = c.multiplier;
  extra_ = extra;
  addend_ = extra ^ word;
}

int CSequenceRandomGenerator::Next() {
  state_ = state_ * multiplier_ + addend_;
  return static_cast<int>((state_ >> 16) & 0x7FFF);
}
