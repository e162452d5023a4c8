#pragma once
// The sizes of the screenshot-sharing windows: the preview's fit into
// 582 x 436 and its least area of 300 x 226, and the area a drag over the
// screen picks (its width a multiple of 12 pixels).
#include <cstdint>

#include "ui/sns/SnsWindowPorts.h"

namespace sns {

constexpr int kMaxPreviewWidth = 582, kMaxPreviewHeight = 436;
constexpr int kMinPreviewWidth = 300, kMinPreviewHeight = 226;
// The captured width steps by this many pixels.
constexpr int kWidthStep = 12;

// Scales a picture's size down to fit 582 x 436, keeping its shape (single
// precision, truncated at the end).
void FitImageSize(int& width, int& height);
// At least 300 x 226.
void ClampMinSize(int& width, int& height);
// The mouse x with the drag's width cut to a whole number of steps (towards
// the start point, whichever way the drag went).
int32_t SteppedX(int32_t startX, int32_t mouseX);
// The area between the drag's start and the mouse, its width cut to whole
// steps, its corners ordered and clamped to the screen; empty (no width or no
// height) for a click without a drag.
CaptureRect DraggedArea(int32_t startX, int32_t startY, int32_t mouseX, int32_t mouseY, int screenWidth,
                        int screenHeight);

}  // namespace sns
