// The scene tool as a person runs it: the list of scenes with their sizes, a
// scene written as a PNG of its own or the asked size in real glyphs or the
// box font (the same picture the harness composes), and clear refusals of
// unknown scenes and bad arguments.
#include <gtest/gtest.h>

#include <algorithm>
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
  EXPECT_NE(run.out.find("login-controls      820x600 "), std::string::npos) << run.out;
}

TEST(UiSceneTool, WritesTheScenesPictureAsPng) {
  testsupport::TempDir dir;
  const struct {
    std::vector<std::string> options;
    int width, height;
    uiharness::Glyphs glyphs;
  } cases[] = {
      {{"--size", "320x240", "--tree"}, 320, 240, uiharness::Glyphs::kFonts},
      {{"--box-font", "--size", "320x240"}, 320, 240, uiharness::Glyphs::kBox},
      {{}, 640, 480, uiharness::Glyphs::kFonts},  // the scene's own size
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"window-tree", "--png", dir.Join("tree.png")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = UiScene(dir, args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const bool tree = std::find(c.options.begin(), c.options.end(), "--tree") != c.options.end();
    EXPECT_EQ(run.out.find("z-order: ") != std::string::npos, tree);
    auto written = uiharness::ReadPng(dir.Join("tree.png"));
    ASSERT_TRUE(written);
    uiharness::UiHarness h(c.width, c.height, c.glyphs);
    uiharness::FindScenario("window-tree")->run(h);
    EXPECT_EQ(uiharness::CountDifferentPixels(*written, h.Picture(), 0), 0) << args.back();
  }
  // The real glyphs and the boxes draw the titles differently.
  uiharness::UiHarness fonts(320, 240, uiharness::Glyphs::kFonts), boxes(320, 240);
  uiharness::FindScenario("window-tree")->run(fonts);
  uiharness::FindScenario("window-tree")->run(boxes);
  EXPECT_GT(uiharness::CountDifferentPixels(fonts.Picture(), boxes.Picture(), 0), 20);

  // A scene larger than 640 x 480 is written at its own size.
  ToolRun big = UiScene(dir, {"login-controls", "--png", dir.Join("big.png")});
  ASSERT_EQ(big.exitCode, 0) << big.err;
  auto written = uiharness::ReadPng(dir.Join("big.png"));
  ASSERT_TRUE(written);
  EXPECT_EQ(written->width, 820);
  EXPECT_EQ(written->height, 600);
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
