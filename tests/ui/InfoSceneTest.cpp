// The information and chat room windows' scenes match their golden pictures
// (made once and looked at; TIRNAVEL_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

TEST(InfoSceneTest, ScenesMatchTheirGoldens) {
  const struct {
    const char* scene;
    int width, height;
  } scenes[] = {{"info-windows", 520, 400}, {"chat-room", 420, 260}};
  for (const auto& scene : scenes) {
    uiharness::UiHarness h(scene.width, scene.height);
    uiharness::FindScenario(scene.scene)->run(h);
    const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/" + scene.scene + ".png";
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(h.WritePng(golden));
    }
    auto expected = uiharness::ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
    const std::string actual = std::string(scene.scene) + ".actual.png";
    if (different != 0) h.WritePng(actual);
    EXPECT_LE(different, scene.width * scene.height / 200) << "see " << actual;
  }
}

}  // namespace
}  // namespace uitest
