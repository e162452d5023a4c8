// The display's modes the settings offer: on an X server that lists only its
// screen's size, the usual game sizes it holds come too, and none larger; a
// screen of any depth offers them at the client's 32 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "ScopedX11Video.h"
#include "VirtualDisplay.h"
#include "platform/gfx/GfxWindow.h"

namespace {

TEST(DisplayModesTest, AnXScreenOfOneSizeOffersTheUsualSmallerSizesLargestFirst) {
  testsupport::VirtualDisplay& display = testsupport::VirtualDisplay::Shared();
  if (!display.Ready()) GTEST_SKIP() << display.Why();
  std::vector<platform::DisplayModeInfo> modes;
  {
    testsupport::ScopedX11Video video;
    ASSERT_TRUE(video.Started()) << video.Error();
    modes = platform::ListDisplayModes(0);
  }
  ASSERT_FALSE(modes.empty());
  auto has = [&](int w, int h) {
    return std::any_of(modes.begin(), modes.end(), [&](const auto& m) { return m.width == w && m.height == h; });
  };
  struct Size {
    int width, height;
    bool offered;
  } sizes[] = {{1280, 1024, true}, {1024, 768, true}, {800, 600, true}, {1280, 720, true},
               {1600, 900, false}, {1920, 1080, false}};
  for (const Size& size : sizes) EXPECT_EQ(has(size.width, size.height), size.offered) << size.width << "x" << size.height;
  for (size_t i = 1; i < modes.size(); ++i) {
    EXPECT_GE(modes[i - 1].width, modes[i].width) << i;
    for (size_t j = 0; j < i; ++j)
      EXPECT_FALSE(modes[j].width == modes[i].width && modes[j].height == modes[i].height &&
                   modes[j].bitsPerPixel == modes[i].bitsPerPixel)
          << "twice: " << modes[i].width << "x" << modes[i].height;
  }
}

// The client's options always ask for 32 bits: on a 16-bit screen the sizes
// come at 32 bits too, so a 1024 x 768 window finds its own mode in the list.
TEST(DisplayModesTest, AScreenOfAnyDepthOffersItsSizesAt32Bits) {
  for (const char* screen : {"1280x1024x16", "1280x1024x24"}) {
    testsupport::VirtualDisplay display(screen);
    if (!display.Ready()) GTEST_SKIP() << display.Why();
    std::vector<platform::DisplayModeInfo> modes;
    {
      testsupport::ScopedX11Video video;
      ASSERT_TRUE(video.Started()) << video.Error();
      modes = platform::ListDisplayModes(0);
    }
    ASSERT_FALSE(modes.empty()) << screen;
    for (const platform::DisplayModeInfo& m : modes)
      EXPECT_EQ(m.bitsPerPixel, 32) << screen << ": " << m.width << "x" << m.height;
    for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{1024, 768}})
      EXPECT_TRUE(std::any_of(modes.begin(), modes.end(),
                              [&](const auto& m) { return m.width == w && m.height == h && m.bitsPerPixel == 32; }))
          << screen << ": " << w << "x" << h;
  }
}

}  // namespace
