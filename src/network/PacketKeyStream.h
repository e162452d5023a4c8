#pragma once
// The packet-id key stream: every sent packet's 16-bit id is exclusive-ored with
// the next key of a 32-bit linear congruential generator. The stream is reset at
// every connect; until a seeding step sets its multiplier and addend every key
// is 0 and ids leave the client unchanged.
#include <cstdint>

struct PacketKeyStream {
  uint32_t state = 0;
  uint32_t multiplier = 0;
  uint32_t addend = 0;
};

// The packet-id keys of the run: the program's owner keeps them and hands them
// to the connection, which keys every id it sends.
class CReassemblyPacketMgr {
 public:
  CReassemblyPacketMgr();
  CReassemblyPacketMgr(const CReassemblyPacketMgr&) = delete;
  CReassemblyPacketMgr& operator=(const CReassemblyPacketMgr&) = delete;
  bool IsCreated() const { return created_; }

  // reset != 0: state, multiplier and addend become 0 and 0 is returned.
  // reset == 0: advances the state and returns its bits 16 to 30 (a 15-bit key).
  int NextKey(int reset);

  // Sets the generator after a reset (the step both ends must agree on).
  void Seed(uint32_t state, uint32_t multiplier, uint32_t addend);
  const PacketKeyStream& Stream() const { return stream_; }

 private:
  bool created_ = false;
  PacketKeyStream stream_;
};

// Constants of CSequenceRandomGenerator's seeding. They are part of the
// agreement with the servers, so they are settings; these are the defaults.
struct SequenceSeedConstants {
  uint32_t multiplier = 0x343FDu;
  uint16_t mixHigh = 0x5A17u;
  uint16_t mixLow = 0xC3E9u;
  // Nibble orders: for each output nibble (lowest first), which nibble of the
  // seed's low 16 bits it takes.
  uint8_t stateOrder[4] = {2, 0, 3, 1};
  uint8_t mixOrder[4] = {1, 3, 0, 2};
};

// A generator of the same shape as the key stream, with a seeding operation
// after the constants it is made with (the defaults unless given).
class CSequenceRandomGenerator {
 public:
  explicit CSequenceRandomGenerator(const SequenceSeedConstants& constants = {}) : constants_(constants) { Reset(); }
  virtual ~CSequenceRandomGenerator() = default;

  void Reset();
  void Seed(uint32_t seed, uint32_t extra);
  // state = state * multiplier + addend; returns bits 16 to 30.
  int Next();

  uint32_t State() const { return state_; }
  uint32_t Multiplier() const { return multiplier_; }
  uint32_t Addend() const { return addend_; }
  uint32_t Extra() const { return extra_; }

 private:
  SequenceSeedConstants constants_;
  uint32_t state_ = 0;
  uint32_t multiplier_ = 1;
  uint32_t addend_ = 0;
  uint32_t extra_ = 0;
};
