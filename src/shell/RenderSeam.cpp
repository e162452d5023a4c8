#include "shell/RenderSeam.h"

#include "shell/MainWindow.h"

void* g_renderer = nullptr;

namespace {
RenderSeam* g_seam = nullptr;
}

int32_t StandInRenderSeam::Init(int kind, void*) {
  if (initialised_) return static_cast<int32_t>(0x8000000E);
  if (kind < 0 || kind > 2) return static_cast<int32_t>(0x80070057);
  initialised_ = true;
  return 0;
}

int StandInRenderSeam::GetWidth() { return initialised_ ? g_windowRect.Width() : 0; }
int StandInRenderSeam::GetHeight() { return initialised_ ? g_windowRect.Height() : 0; }

void* StandInRenderSeam::CreateRenderer() { return initialised_ ? &rendererToken_ : nullptr; }
void StandInRenderSeam::DestroyObject(void*) {}

int32_t StandInRenderSeam::Shutdown() {
  if (!initialised_) return static_cast<int32_t>(0x8000000E);
  return 0;
}

RenderSeam& GetRenderSeam() {
  static StandInRenderSeam standIn;
  return g_seam ? *g_seam : standIn;
}

RenderSeam* SetRenderSeam(RenderSeam* seam) {
  RenderSeam* previous = g_seam;
  g_seam = seam;
  return previous;
}
