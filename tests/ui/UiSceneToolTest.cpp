// The scene tool as a person runs it: the list of scenes, a scene written as
// a PNG of the asked size (the same picture the harness composes), and clear
// refusals of unknown scenes and bad arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ToolRun.h"
#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"

namespace uitest {
namespace {

using testsupport::ToolRun;

ToolRun UiScene(const testsupport::TempDir& dir, const std::vector<std::string>& args) {
  return testsupport::RunTool(UISCENE_TOOL, args, dir);
}

TEST(UiSceneTool, ListsEveryScene) {
  testsupport::TempDir dir;
  ToolRun run = UiScene(dir, {"--list"});
  EXPECT_EQ(run.exitCode, 0);
  for (const uiharness::Scenario& s : uiharness::Scenarios())
    EXPECT_NE(run.out.find(s.name + " "), std::string::npos) << s.name;
}

TEST(UiSceneTool, WritesTheScenesPictureAsPng) {
  testsupport::TempDir dir;
  ToolRun run = UiScene(dir, {"window-tree", "--png", dir.Join("tree.png"), "--size", "320x240", "--tree"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("z-order: "), std::string::npos);
  auto written = uiharness::ReadPng(dir.Join("tree.png"));
  ASSERT_TRUE(written);
  uiharness::UiHarness h(320, 240);
  uiharness::FindScenario("window-tree")->run(h);
  EXPECT_EQ(uiharness::CountDifferentPixels(*written, h.Picture(), 0), 0);
}

TEST(UiSceneTool, RefusesUnknownScenesAndBadArguments) {
  testsupport::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {{}, 2, "usage"},
      {{"no-such-scene", "--png", "x.png"}, 2, "no scene named 'no-such-scene'"},
      {{"window-tree", "--size", "0x10"}, 2, "bad size"},
      {{"window-tree", "--size", "9999x10"}, 2, "bad size"},
      {{"window-tree", "--colour"}, 2, "usage"},
      {{"window-tree", "--png", "/nonexistent-folder/x.png"}, 1, "cannot write"},
  };
  for (const Case& c : cases) {
    ToolRun run = UiScene(dir, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace uitest
