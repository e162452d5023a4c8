// The information windows' scene matches its golden picture (made once and looked
// at; TIRNAVEL_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

TEST(InfoSceneTest, InfoWindowsMatchTheirGolden) {
  uiharness::UiHarness h(520, 400);
  uiharness::FindScenario("info-windows")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/info-windows.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("info-windows.actual.png");
  EXPECT_LE(different, 520 * 400 / 200) << "see info-windows.actual.png";
}

}  // namespace
}  // namespace uitest
