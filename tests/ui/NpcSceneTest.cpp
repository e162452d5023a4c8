// The NPC talk and system windows' scenes match their golden pictures (made
// once and looked at; TIRNAVEL_UPDATE_GOLDEN=1 writes them anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

TEST(NpcSceneTest, ScenesMatchTheirGoldens) {
  for (const char* name : {"npc-talk", "system-windows"}) {
    const uiharness::Scenario* scene = uiharness::FindScenario(name);
    ASSERT_NE(scene, nullptr) << name;
    uiharness::UiHarness h(scene->width, scene->height);
    scene->run(h);
    const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/" + name + ".png";
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(h.WritePng(golden));
    }
    auto expected = uiharness::ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
    const std::string actual = std::string(name) + ".actual.png";
    if (different != 0) h.WritePng(actual);
    EXPECT_LE(different, scene->width * scene->height / 200) << "see " << actual;
  }
}

}  // namespace
}  // namespace uitest
