// Sprites and palettes.
#include "FuzzSupport.h"
#include "resource/SprRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  fuzz::Exact bytes(data, size);
  // The last byte's low bit halves both directions or neither, and the byte stays part of the
  // data. The size test keeps an empty input from being indexed.
  const bool halve = size && (data[size - 1] & 1);
  CSprRes sprite;
  if (sprite.LoadFromMemory("fuzz.spr", bytes.data(), bytes.size(), SpriteReduction{halve, halve}))
    for (const auto& image : sprite.GetImages(0)) image->DecodeIndices();
  CPaletteRes palette;
  palette.LoadFromMemory(bytes.data(), bytes.size());
  return 0;
}
