/*
 * Reads and writes single fields of raw character records in place, and searches and fills the
 * character list made of them. Numbers pass through the platform byte reader and writer rather
 * than casts, so a field needs no alignment. The caller must pass offsets that leave room for the
 * whole field.
 */
#include "mode/login/LoginValues.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "state/SpritePaths.h"

namespace charrec {
uint32_t U32(const CharRecord& r, size_t at) {
  platform::ByteReader in(std::span<const uint8_t>(r).subspan(at));
  return in.U32();
}
int16_t I16(const CharRecord& r, size_t at) {
  platform::ByteReader in(std::span<const uint8_t>(r).subspan(at));
  return in.I16();
}
void PutU32(CharRecord& r, size_t at, uint32_t v) { platform::ByteWriter(r.data() + at, 4).U32(v); }
void PutI16(CharRecord& r, size_t at, int16_t v) { platform::ByteWriter(r.data() + at, 2).I16(v); }
std::string Text(const CharRecord& r, size_t at, size_t width) {
  platform::ByteReader in(std::span<const uint8_t>(r).subspan(at, width));
  return in.FixedString(width);
}
void FixMapName(CharRecord& r) {
  const std::string name = Text(r, kMapName, 16);
  const std::string fixed = GetRswName(name);
  // Clearing all 16 bytes and copying at most 15 keeps a closing 0 and leaves no tail of a longer
  // old name.
  std::memset(r.data() + kMapName, 0, 16);
  std::memcpy(r.data() + kMapName, fixed.data(), std::min<size_t>(fixed.size(), 15));
}
}  // namespace charrec

// Records past count may be leftovers of a longer list and are not searched.
CharRecord* CharacterList::FindSlot(int slot) {
  for (int i = 0; i < count; ++i)
    if (records[static_cast<size_t>(i)][charrec::kSlot] == slot) return &records[static_cast<size_t>(i)];
  return nullptr;
}

void CharacterList::StorePlayTime(std::span<const uint8_t> record) {
  if (record.size() < 20) return;
  std::memcpy(playTime.data(), record.data(), 20);
  // The three values at 1, 5 and 9 arrive in network byte order.
  for (size_t at : {1u, 5u, 9u}) std::reverse(playTime.begin() + at, playTime.begin() + at + 4);
}
