/*
 * Runs one render system for the whole process and lends it to each test through a fixture. The
 * first StartGlobalRenderSystem that succeeds creates the window, starts the back end and
 * registers the exit teardown; later calls just compare the kind. SetUp installs the render layer
 * and makes a renderer, and TearDown takes both away again, while the window and the device stay
 * up.
 */
#include "RendererTestEnv.h"

#include <cstdlib>
#include <cstring>

#include "platform/gfx/GlHostWindow.h"

namespace rtest {

namespace {
std::unique_ptr<platform::GlHostWindow>& Window() {
  static std::unique_ptr<platform::GlHostWindow> window;
  return window;
}
}  // namespace

RenderObjects& SharedRender() {
  // Never destroyed: the exit handler below takes the device down first.
  static RenderObjects* objects = new RenderObjects();
  return *objects;
}

bool StartGlobalRenderSystem(int kind, std::string* why) {
  static int started = 0;
  auto& window = Window();
  RenderSystem& rs = SharedRender().system;
  // started stays 0 until Init succeeds, so a failed start is tried again by the next call.
  if (started == 0) {
    std::string error;
    window = platform::GlHostWindow::Create(kScreenWidth, kScreenHeight, false, &error);
    if (!window) {
      *why = "no window: " + error;
      return false;
    }
    SharedRender().display = DisplaySettings{};
    if (Failed(rs.Init(kind, window->Handle()))) {
      *why = "the render system did not start";
      return false;
    }
    started = kind;
    // The device goes before the window and before the statics' own teardown.
    std::atexit([] {
      // What was made on the device is released before the device itself goes.
      SharedRender().textures.Clear();
      SharedRender().system.Shutdown();
      Window().reset();
    });
  }
  if (started != kind) {
    *why = "the process's render system runs the other back end";
    return false;
  }
  return true;
}

void GlRenderTest::SetUp() {
  render_.SetImages(&resources_);
  install_ = std::make_unique<RenderLayerInstallation>(render_, resources_);
  std::string why;
  if (!StartGlobalRenderSystem(kind_, &why)) GTEST_SKIP() << why;
  renderer_ = render_.MakeRenderer();
  ASSERT_NE(renderer_, nullptr);
}

void GlRenderTest::TearDown() {
  // TearDown also runs after a skipped SetUp, when no renderer was made.
  if (renderer_) {
    render_.system.DestroyObject(renderer_);
    renderer_ = nullptr;
  }
  render_.textures.Clear();
  resources_.UnloadAll();
  render_.SetImages(nullptr);
  install_.reset();
}

uint32_t GlRenderTest::Pixel(int x, int y) { return ReadRect(x, y, 1, 1).at(0) | 0xFF000000u; }

std::vector<uint32_t> GlRenderTest::ReadRect(int x, int y, int width, int height) {
  // The full size is kept even when the lock fails, so that Pixel's at(0) and the callers'
  // indexing stay valid.
  std::vector<uint32_t> out(static_cast<size_t>(width) * height, 0);
  if (!renderer_->LockBackBuffer()) {
    ADD_FAILURE() << "the back buffer cannot be locked";
    return out;
  }
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) {
      uint32_t p;
      std::memcpy(&p, renderer_->LockedBits() + (y + j) * renderer_->LockedPitch() + (x + i) * 4, 4);
      out[static_cast<size_t>(j) * width + i] = p & 0x00FFFFFFu;
    }
  }
  renderer_->UnlockBackBuffer();
  return out;
}

}  // namespace rtest
