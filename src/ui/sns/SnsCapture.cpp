/*
 * Pure arithmetic for the capture windows: fitting a picture into the preview, and turning a mouse
 * drag into an ordered area on the screen.
 */
#include "ui/sns/SnsCapture.h"

#include <algorithm>

namespace sns {

// The height is tested after the width step has already reduced it: 1000 x 1000 becomes 582 x 582,
// then 436 x 436. Each division runs only when its divisor is above a limit, so a size of 0 passes
// through unchanged.
void FitImageSize(int& width, int& height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  if (w > static_cast<float>(kMaxPreviewWidth)) {
    h = h / w * static_cast<float>(kMaxPreviewWidth);
    w = static_cast<float>(kMaxPreviewWidth);
  }
  if (h > static_cast<float>(kMaxPreviewHeight)) {
    w = w / h * static_cast<float>(kMaxPreviewHeight);
    h = static_cast<float>(kMaxPreviewHeight);
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

void ClampMinSize(int& width, int& height) {
  width = std::max(width, kMinPreviewWidth);
  height = std::max(height, kMinPreviewHeight);
}

int32_t SteppedX(int32_t startX, int32_t mouseX) {
  // 64 bits: a mouse far outside the screen cannot overflow the difference.
  const int64_t moved = static_cast<int64_t>(mouseX) - startX;
  // The remainder keeps the sign of the drag: from 100, a mouse at 130 gives 124 and one at 70
  // gives 76, both 24 wide.
  return static_cast<int32_t>(mouseX - moved % kWidthStep);
}

CaptureRect DraggedArea(int32_t startX, int32_t startY, int32_t mouseX, int32_t mouseY, int screenWidth,
                        int screenHeight) {
  const int32_t endX = SteppedX(startX, mouseX);
  // The inner max keeps the bounds in order, as std::clamp requires, should a screen size be
  // negative.
  const auto clampX = [&](int32_t x) { return std::clamp(x, 0, std::max(screenWidth, 0)); };
  const auto clampY = [&](int32_t y) { return std::clamp(y, 0, std::max(screenHeight, 0)); };
  return {clampX(std::min(startX, endX)), clampY(std::min(startY, mouseY)), clampX(std::max(startX, endX)),
          clampY(std::max(startY, mouseY))};
}

}  // namespace sns
