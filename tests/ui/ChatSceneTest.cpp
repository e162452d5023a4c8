// The chat-links scene matches its golden picture (made once and looked
// at; TIRNAVEL_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

// Each test runs a named scenario on a fresh harness, then compares the resulting picture with a
// stored PNG in the test data folder. In an update run the golden is written before it is read
// back, so the comparison is made against the picture just drawn.
TEST(ChatSceneTest, ChatLinksMatchTheirGolden) {
  uiharness::UiHarness h(320, 240);
  uiharness::FindScenario("chat-links")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/chat-links.png";
  // Only the variable's presence counts, so a value of 0 also rewrites the golden.
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  // Written for even one differing pixel, so the picture can appear although the test passes.
  if (different != 0) h.WritePng("chat-links.actual.png");
  EXPECT_LE(different, 320 * 240 / 200) << "see chat-links.actual.png";
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST(ChatSceneTest, ChatWindowMatchesItsGolden) {
  uiharness::UiHarness h(640, 480);
  uiharness::FindScenario("chat-window")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/chat-window.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("chat-window.actual.png");
  // The limit grows with the canvas: 640 * 480 / 200 allows 1536 differing pixels, against 384 in
  // the 320 by 240 scene.
  EXPECT_LE(different, 640 * 480 / 200) << "see chat-window.actual.png";
}

}  // namespace
}  // namespace uitest
