#pragma once
// The item scenes' synthetic art: the interface folders' names, a bitmap
// drawn pixel by pixel and the items' round icons.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"

namespace uiharness::item_art {

inline const std::string kUi = "유저인터페이스\\";
inline const std::string kBasic = kUi + "basic_interface\\";

inline std::shared_ptr<CBitmapRes> Art(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  return std::make_shared<SyntheticBitmap>(width, height, pixel);
}

// A 24 x 24 icon: a disc in the colour on a magenta (keyed) ground.
inline std::shared_ptr<CBitmapRes> Icon(uint32_t colour) {
  return Art(24, 24, [=](int x, int y) -> uint32_t {
    const int dx = x - 12, dy = y - 12;
    if (dx * dx + dy * dy > 100) return 0xFFFF00FF;
    return dx * dx + dy * dy > 72 ? 0xFF303030 : colour;
  });
}

}  // namespace uiharness::item_art
