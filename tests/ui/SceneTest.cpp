// The harness's scenes: every scene runs, and the small window tree matches
// its golden picture (made once and looked at; TIRNAVEL_UPDATE_GOLDEN=1
// writes it anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

// Each scenario is looked up in the shared list and run on a harness of its own, so the frame
// count and script state checked afterwards come from that scenario alone.
TEST(SceneTest, EveryScenarioRuns) {
  // Without a minimum, an empty list would skip the loop and the test would pass having run
  // nothing.
  ASSERT_GE(uiharness::Scenarios().size(), 4u);
  for (const uiharness::Scenario& scenario : uiharness::Scenarios()) {
    uiharness::UiHarness h;
    scenario.run(h);
    EXPECT_GT(h.FrameCount(), 0u) << scenario.name;
    EXPECT_FALSE(h.Mode().ranOutOfScript) << scenario.name;
  }
  // An unknown name gives a null pointer, so the names the golden tests pass to FindScenario have
  // to match the list exactly.
  EXPECT_EQ(uiharness::FindScenario("no such scene"), nullptr);
}

TEST(SceneTest, WindowTreeMatchesItsGolden) {
  uiharness::UiHarness h(320, 240);
  uiharness::FindScenario("window-tree")->run(h);
  // The tree as text: the hidden child, the render-primitive panel, the fade.
  const std::string tree = h.Tree();
  EXPECT_NE(tree.find("ProbeWindow id=578 serial=3 (70,26 50x20) hidden"), std::string::npos) << tree;
  EXPECT_NE(tree.find("(100,60 150x110) alpha=255 rp"), std::string::npos) << tree;
  // Alpha 128 is 0x80, the top byte of the third quad's colour, 80FFFFFF, in the draw list below.
  EXPECT_NE(tree.find("(180,20 120x80) alpha=128"), std::string::npos) << tree;
  EXPECT_EQ(h.ZOrder(), "PanelWindow#1(578) PanelWindow#5(578) PanelWindow#8(578)");
  // The last frame's quads: one per top-level window, in z-order.
  EXPECT_EQ(h.DrawList(),
            "surface 10,10 140x100 colour=FFFFFFFF surface\n"
            "texture 100,60 150x110 colour=FFFFFFFF composed\n"
            "surface 180,20 120x80 colour=80FFFFFF surface\n");
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/window-tree.png";
  // Only the variable's presence counts, so even the value 0 rewrites the golden. The test then
  // goes on to read the new file back and compare it.
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  // Stops here when the golden can't be read, since the next line dereferences it.
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  // Written on any difference, even one within the limit, and relative to the working directory.
  if (different != 0) h.WritePng("window-tree.actual.png");
  // A negative result would pass the upper limit below, so it has to be ruled out separately.
  EXPECT_GE(different, 0);
  // Half a percent of the picture: 76800 / 200 = 384 pixels may differ.
  EXPECT_LE(different, 320 * 240 / 200) << "see window-tree.actual.png";
}

TEST(SceneTest, TextsMatchTheirGolden) {
  uiharness::UiHarness h(320, 260);
  uiharness::FindScenario("texts")->run(h);
  EXPECT_NE(h.Tree().find("UIRoundBoxTooltipWnd id=276"), std::string::npos) << h.Tree();
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/texts.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("texts.actual.png");
  // The limit grows with this scene's taller picture: 83200 / 200 = 416 pixels.
  EXPECT_LE(different, 320 * 260 / 200) << "see texts.actual.png";
}

TEST(SceneTest, ControlsMatchTheirGolden) {
  uiharness::UiHarness h(320, 240);
  uiharness::FindScenario("controls")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/controls.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    // A failed write ends the test, so an older golden is not compared in its place.
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("controls.actual.png");
  EXPECT_LE(different, 320 * 240 / 200) << "see controls.actual.png";
}

TEST(SceneTest, SpriteButtonsMatchTheirGolden) {
  uiharness::UiHarness h(320, 240);
  uiharness::FindScenario("sprite-buttons")->run(h);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/sprite-buttons.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("sprite-buttons.actual.png");
  // The limit repeats the harness size given above, so the two have to change together.
  EXPECT_LE(different, 320 * 240 / 200) << "see sprite-buttons.actual.png";
}

}  // namespace
}  // namespace uitest
