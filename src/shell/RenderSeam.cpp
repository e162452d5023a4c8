/*
 * Plays the render system without drawing: Init sets the flag that the size, renderer and shutdown
 * calls depend on.
 */
#include "shell/RenderSeam.h"

#include "platform/StandIn.h"

int32_t StandInRenderSeam::Init(int kind, void*) {
  platform::StandIn("render system", "nothing is drawn");
  // The casts make these codes negative, which callers read as failure. A repeated Init is refused
  // before its kind is checked.
  if (initialised_) return static_cast<int32_t>(0x8000000E);
  if (kind < 0 || kind > 2) return static_cast<int32_t>(0x80070057);
  initialised_ = true;
  return 0;
}

int StandInRenderSeam::GetWidth() {
  int width = 0, height = 0;
  // Before Init, or without a size_ callback, the size is 0.
  if (initialised_ && size_) size_(width, height);
  return width;
}

int StandInRenderSeam::GetHeight() {
  int width = 0, height = 0;
  if (initialised_ && size_) size_(width, height);
  return height;
}

bool StandInRenderSeam::CreateRenderer() {
  hasRenderer_ = initialised_;
  return hasRenderer_;
}

int32_t StandInRenderSeam::Shutdown() {
  if (!initialised_) return static_cast<int32_t>(0x8000000E);
  return 0;
}
