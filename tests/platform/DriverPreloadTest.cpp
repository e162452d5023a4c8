// The OpenGL driver loaded on a helper thread while a window and its core are
// made on this one: the helper's display opens (on the offscreen driver it is
// the windows' own, left open for them), and the core made beside it works on
// after the preload ends.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <sched.h>

#include <cstddef>
#include <string>

#include "platform/gfx/DriverPreload.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/input/Window.h"

using namespace platform;
using namespace platform::gfx;

namespace {

TEST(DriverPreloadTest, AWindowMadeWhileTheDriverLoadsDrawsAfterThePreloadEnds) {
  DriverPreload preload;
  preload.Start();
  preload.Start();  // one helper only
  // The wait readies memory until the helper is through or the limit is met.
  const size_t limit = size_t{64} << 20;
  const size_t readied = preload.ReadyHeapWhileLoading(limit);
  EXPECT_LE(readied, limit);
  EXPECT_TRUE(readied == limit || preload.Done());
  std::string error;
  auto window = GlHostWindow::Create(16, 16, false, &error);
  ASSERT_NE(window, nullptr) << error;
  auto core = Core::Create(window->Handle(), &error);
  ASSERT_NE(core, nullptr) << error;
  preload.Finish();
  EXPECT_TRUE(preload.Loaded());
  // On SDL's offscreen driver (the tests') the helper's display is the one
  // the windows' contexts are made on, left open for them.
  ASSERT_TRUE(VideoGoesOffscreen());
  ASSERT_NE(preload.WindowsDisplay(), nullptr);
  EXPECT_EQ(preload.WindowsDisplay(), eglGetCurrentDisplay());
  preload.Finish();  // nothing left to wait for or close
  EXPECT_TRUE(preload.Done());
  EXPECT_EQ(preload.ReadyHeapWhileLoading(limit), 0u);

  ASSERT_TRUE(core->Clear(kClearTarget, 0xFF336699, 1.0f, 0));
  Image image;
  ASSERT_TRUE(core->ReadBackBuffer(image));
  EXPECT_EQ(image.ReadArgb(0, 0), 0xFF336699u);
  EXPECT_EQ(image.ReadArgb(15, 15), 0xFF336699u);
  EXPECT_TRUE(core->Present());
}

// On a single core the wait has nothing to give: the helper needs that core,
// and no memory is readied meanwhile.
TEST(DriverPreloadTest, OnOneCoreTheWaitReadiesNoMemory) {
  cpu_set_t was, one;
  ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  DriverPreload preload;
  preload.Start();
  EXPECT_EQ(preload.ReadyHeapWhileLoading(size_t{64} << 20), 0u);
  preload.Finish();
  ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
}

TEST(DriverPreloadTest, APreloadNeverStartedHasNothingToWaitForOrFinish) {
  DriverPreload preload;
  EXPECT_TRUE(preload.Done());
  EXPECT_EQ(preload.ReadyHeapWhileLoading(size_t{1} << 20), 0u);
  preload.Finish();
  EXPECT_FALSE(preload.Loaded());
}

}  // namespace
