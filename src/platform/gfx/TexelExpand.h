#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace platform::gfx {

// Widens a rectangle of an image into out as 0xAARRGGBB words, row by row;
// when keyed, texels within [keyLow, keyHigh] (the low 24 bits of 32-bit
// texels) get alpha 0 and all others alpha 0xFF.
void ExpandToArgb(const Image& image, const Rect& r, bool keyed, uint32_t keyLow, uint32_t keyHigh,
                  std::vector<uint32_t>& out);

}  // namespace platform::gfx
