// The player's identity (the masked character name, the sex kept twice) and
// small questions about summoned units, companions and actors.
#include <algorithm>
#include <cstring>

#include "state/ClientState.h"
#include "state/queries/QueryServices.h"

namespace {

// The mask the character name is kept under (the same bytes both ways).
constexpr uint8_t kNameMask[kCharNameSize] = {
    0x5B, 0xC3, 0x1E, 0x77, 0xA9, 0x04, 0xD2, 0x68, 0x3F, 0xB5, 0x91, 0x2C, 0xE7, 0x4A, 0x86, 0x13,
    0x7D, 0xF0, 0x29, 0x9E, 0x62, 0xCB, 0x05, 0xB8, 0x44, 0x1A, 0xD7, 0x7F, 0x33, 0xEC, 0x98, 0x21,
    0xA6, 0x5E, 0x0B, 0xF4, 0x6D, 0x82, 0x39, 0xC0, 0x17, 0x9A, 0x4F, 0xE3, 0x70, 0x2B, 0xDE, 0x56,
    0x88, 0x0E, 0xB1, 0x65, 0xFA, 0x3C, 0x93, 0x47, 0xCE, 0x1F, 0x74, 0xA0, 0x59, 0xE9, 0x26, 0x8D,
};

}  // namespace

void CClientState::SetCharName(std::string_view name) {
  // Longer names are cut to the buffer size. Unused bytes are masked as zeros, which overwrites
  // the rest of an earlier, longer name.
  size_t length = std::min(name.size(), kCharNameSize);
  for (size_t i = 0; i < kCharNameSize; ++i) {
    uint8_t byte = i < length ? static_cast<uint8_t>(name[i]) : 0;
    Character().maskedName[i] = byte ^ kNameMask[i];
  }
}

const char* CClientState::GetCharName() const {
  for (size_t i = 0; i < kCharNameSize; ++i) plainCharName_[i] = static_cast<char>(Character().maskedName[i] ^ kNameMask[i]);
  // A name that fills the whole buffer has no stored terminator, so one is added here. The result
  // points into this object and the next call rewrites it; copy it to keep it.
  plainCharName_[kCharNameSize] = '\0';
  return plainCharName_;
}

int32_t CClientState::GetSex() const {
  // The second copy is the one that counts; a first copy changed behind it is
  // put back (the copies are a guard, not part of what the object holds).
  if (Character().sex != Character().sex2) const_cast<CClientState*>(this)->Character().sex = Character().sex2;
  return Character().sex2;
}

int32_t CClientState::SetSex(int32_t value) {
  // Only the lowest bit is kept, so 2 becomes 0 and 3 becomes 1. Both copies are written together
  // because GetSex restores the first from the second.
  Character().sex = Character().sex2 = value & 1;
  return Character().sex2;
}

namespace {

int64_t SummonValues(const std::map<int32_t, std::pair<int32_t, int32_t>>& units, int32_t id) {
  auto it = units.find(id);
  if (it == units.end()) return -1;
  // The first value fills the low 32 bits and the second the high 32: (5, 2) gives 8589934597. The
  // unsigned casts keep a negative first value from spilling into the high half. A stored (-1, -1)
  // gives -1, the same as a missing id.
  return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(it->second.first)) |
                              (static_cast<uint64_t>(static_cast<uint32_t>(it->second.second)) << 32));
}

}  // namespace

int64_t CClientState::GetSummonValues(int32_t id) const { return SummonValues(Companions().summonedUnitValues, id); }

int64_t CClientState::GetSummonValues2(int32_t id) const { return SummonValues(Companions().summonedUnits, id); }

void CClientState::RemoveSummon(int32_t id) {
  // Both maps must drop the id, since IsMyCompanionId accepts an entry in either.
  Companions().summonedUnits.erase(id);
  Companions().summonedUnitValues.erase(id);
}

int32_t CClientState::GetAttachedValue(int32_t id) const {
  for (const auto& [key, value] : Companions().summonList)
    if (key == id) return value;
  // A missing id and a stored value of 0 look the same to the caller.
  return 0;
}

state::QueryActor* FindWorldActor(state::QueryServices& queries, uint32_t id) {
  if (!queries.IsGameModeRunning()) return nullptr;
  return queries.GetWorldActor(id);
}

uint32_t CClientState::GetCompanionTarget() const {
  state::QueryServices& queries = ports_.Queries();
  uint32_t target = 0;
  if (Companions().homunId != 0)
    if (state::QueryActor* actor = FindWorldActor(queries, static_cast<uint32_t>(Companions().homunId))) target = actor->LinkedActorId();
  // A mercenary actor found in the world replaces the homunculus's target, even when its own
  // linked id is 0.
  if (Companions().mercId != 0)
    if (state::QueryActor* actor = FindWorldActor(queries, static_cast<uint32_t>(Companions().mercId))) target = actor->LinkedActorId();
  // The signed test also rejects ids from 0x80000000 up, and the target must still exist in the
  // world.
  if (static_cast<int32_t>(target) > 0 && FindWorldActor(queries, target)) return target;
  return 0;
}

int32_t CClientState::GetPaletteJobId(int32_t job) const { return job; }

int GetValueBand(int32_t value) {
  // The tests run from the highest band down, each relying on the ones before: 40 fails here and
  // lands in band 3.
  if (value > 40) return 4;
  if (value > 20) return 3;
  if (value >= 10) return 2;
  return 1;
}
