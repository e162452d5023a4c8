// The OpenGL driver loaded on a helper thread while a window and its core are
// made on this one: the helper's display opens, and the core made beside it
// works on after the helper's display is closed.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/DriverPreload.h"
#include "platform/gfx/GfxCore.h"
#include "platform/gfx/GlHostWindow.h"

using namespace platform;
using namespace platform::gfx;

namespace {

TEST(DriverPreloadTest, AWindowMadeWhileTheDriverLoadsDrawsAfterThePreloadEnds) {
  DriverPreload preload;
  preload.Start();
  preload.Start();  // one helper only
  std::string error;
  auto window = GlHostWindow::Create(16, 16, false, &error);
  ASSERT_NE(window, nullptr) << error;
  auto core = Core::Create(window->Handle(), &error);
  ASSERT_NE(core, nullptr) << error;
  preload.Finish();
  EXPECT_TRUE(preload.Loaded());
  preload.Finish();  // nothing left to wait for or close

  ASSERT_TRUE(core->Clear(kClearTarget, 0xFF336699, 1.0f, 0));
  Image image;
  ASSERT_TRUE(core->ReadBackBuffer(image));
  EXPECT_EQ(image.ReadArgb(0, 0), 0xFF336699u);
  EXPECT_EQ(image.ReadArgb(15, 15), 0xFF336699u);
  EXPECT_TRUE(core->Present());
}

TEST(DriverPreloadTest, APreloadNeverStartedHasNothingToFinish) {
  DriverPreload preload;
  preload.Finish();
  EXPECT_FALSE(preload.Loaded());
}

}  // namespace
