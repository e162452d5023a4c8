#pragma once
// The right-most and bottom-most pixels of drawn text in black and in white
// (-1 where that colour has none): the tests of shadowed text compare them.
#include <algorithm>
#include <vector>

#include "harness/TextLog.h"

namespace uitest {

struct InkReach {
  int black[2] = {-1, -1}, white[2] = {-1, -1};

  // Widens the reach by the pixels given; other colours are passed by.
  void Add(const std::vector<uiharness::TextLog::Drawn::Pixel>& solid) {
    for (const auto& pixel : solid) {
      int* extent = pixel.rgb == 0 ? black : pixel.rgb == 0xFFFFFF ? white : nullptr;
      if (!extent) continue;
      extent[0] = std::max(extent[0], pixel.x);
      extent[1] = std::max(extent[1], pixel.y);
    }
  }
};

}  // namespace uitest
