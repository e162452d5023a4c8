// Scenes drawn in real glyphs, the client's way (font cache, FreeType and
// fontconfig): the harness's font text measures proportional glyphs in the
// Korean face and draws them in the asked colour, screen text goes the same
// way, every scene's screen size holds its windows, and a few scenes match
// their golden pictures (made once and looked at; TIRNAVEL_UPDATE_GOLDEN=1
// writes them anew). The windows of the sample world's roads, drawn from the
// art and texts its generator makes, read with labelled buttons, framed
// fields and their questions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "SampleWorld.h"
#include "TempDir.h"
#include "3dlib/text/DC.h"
#include "harness/FontText.h"
#include "harness/Image.h"
#include "harness/Scenario.h"
#include "harness/UiHarness.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"

namespace uitest {
namespace {

using uiharness::Glyphs;
using uiharness::UiHarness;

TEST(RealGlyphs, MeasureProportionallyInTheKoreanFace) {
  UiHarness fonts(64, 64, Glyphs::kFonts), boxes(64, 64);
  ui::TextServices& real = fonts.Context().text;
  ui::TextServices& box = boxes.Context().text;
  EXPECT_EQ(box.TextWidth("iiii", 12), box.TextWidth("WWWW", 12));
  EXPECT_LT(real.TextWidth("iiii", 12), real.TextWidth("WWWW", 12));
  // "가" in CP949: one character of a 12-pixel cell, drawn by the Korean face.
  int width = 0, height = 0;
  real.MeasureText("\xB0\xA1", {0, 12}, &width, &height);
  EXPECT_EQ(height, 12);
  EXPECT_GT(width, 6);
  auto* text = dynamic_cast<uiharness::FontText*>(&fonts.Font());
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->Fonts().GetEntries().empty());
  ASSERT_NE(text->Fonts().GetEntries().front().font, nullptr);
  EXPECT_EQ(text->Fonts().GetEntries().front().font->GetFaceFamily(), "NanumGothic");
}

TEST(RealGlyphs, DrawGlyphShapesInTheColourInsideTheCell) {
  UiHarness h(64, 64, Glyphs::kFonts);
  CDCBitmap surface(40, 20);
  std::fill(surface.GetPixels(), surface.GetPixels() + 40 * 20, 0xFFFFFFFFu);
  h.Context().text.DrawText(surface, 2, 3, "\xB0\xA1", {0, 12}, 0x0000FF);  // red as a COLORREF
  int ink = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      const uint32_t p = surface.GetPixels()[y * 40 + x];
      if (p == 0xFFFFFFFFu) continue;
      ++ink;
      EXPECT_EQ(p, 0x00FF0000u) << x << "," << y;  // red, alpha 0 as text output leaves it
      EXPECT_TRUE(y >= 3 && y < 15) << "row " << y << " outside the cell";
    }
  EXPECT_GT(ink, 12);
  EXPECT_LT(ink, 11 * 12 / 2);  // strokes, not a filled box

  // Screen text: the same glyphs queued as one textured quad over the frame.
  h.Screen().BeginFrame();
  EXPECT_LT(h.Screen().MeasureScreenText("iiii"), h.Screen().MeasureScreenText("WWWW"));
  h.Screen().DrawScreenText(10, 20, "Ab", 0x0000FF);
  h.Screen().EndFrame();
  int red = 0, other = 0;
  const uint32_t background = h.Screen().background & 0xFFFFFF;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const uint32_t p = h.Picture().At(x, y);
      const bool inCell = x >= 10 && x < 10 + h.Screen().MeasureScreenText("Ab") && y >= 20 && y < 32;
      if (p == 0xFF0000 && inCell) ++red;
      else if (p != background) ++other;
    }
  EXPECT_GT(red, 10);
  EXPECT_EQ(other, 0);
}

TEST(RealGlyphs, EveryScenesSizeHoldsItsWindows) {
  for (const uiharness::Scenario& scenario : uiharness::Scenarios()) {
    UiHarness h(scenario.width, scenario.height, Glyphs::kFonts);
    scenario.run(h);
    EXPECT_GT(h.FrameCount(), 0u) << scenario.name;
    EXPECT_FALSE(h.Mode().ranOutOfScript) << scenario.name;
    for (const UIWindow* w : h.Mgr().Windows()) {
      // A backdrop made for the largest screens overhangs any smaller one.
      if (!w->IsShown() || w->GetWidth() > 1024 || w->GetHeight() > 768) continue;
      EXPECT_TRUE(w->GetX() >= 0 && w->GetY() >= 0 && w->GetX() + w->GetWidth() <= scenario.width &&
                  w->GetY() + w->GetHeight() <= scenario.height)
          << scenario.name << ": " << UiHarness::Describe(w) << " at " << w->GetX() << "," << w->GetY() << " "
          << w->GetWidth() << "x" << w->GetHeight() << " is cut at " << scenario.width << "x" << scenario.height;
    }
  }
}

TEST(RealGlyphs, ScenesMatchTheirGoldens) {
  for (const char* name : {"login-window", "chat-korean", "message-box", "markup-viewer", "item-rows", "inventory", "equipment",
                           "storage", "status-windows", "status-edition", "minimap", "npc-trade", "hotkey-settings", "option-windows",
                           "exchange", "skill-tree", "shortcut-bar", "store-search", "chat-room-forms", "vending",
                           "accept-dialogs", "notices", "guild", "clan", "messenger", "mini-party", "mail",
                           "quest-tracker", "guild-storage-log", "world-map", "minimap-zoom", "private-airship", "navigation",
                           "cash-shop", "macro-check", "refining", "grade-enchant", "barter", "roulette", "swap-set",
                           "styling-shop", "styling-favourites", "achievements", "attendance", "para-shop", "choice-box",
                           "character-windows", "quest-dialog-menu", "quest-window", "pet-evolution", "book",
                           "graphic-settings", "login-prompts", "small-panels", "tips", "enchant", "item-reform",
                           "entry-queue", "reputation", "sign-boards", "sns-sharing", "sns-capture", "agency",
                           "old-cash-shop", "party-booking", "navigation-figures"}) {
    const uiharness::Scenario* scenario = uiharness::FindScenario(name);
    ASSERT_NE(scenario, nullptr) << name;
    UiHarness h(scenario->width, scenario->height, Glyphs::kFonts);
    scenario->run(h);
    const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/glyphs-" + name + ".png";
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(h.WritePng(golden));
    }
    auto expected = uiharness::ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
    const std::string actual = std::string("glyphs-") + name + ".actual.png";
    if (different != 0) h.WritePng(actual);
    EXPECT_GE(different, 0) << name << ": the sizes differ";
    EXPECT_LE(different, scenario->width * scenario->height / 200) << "see " << actual;
  }
}

TEST(RealGlyphs, SampleWorldWindowsMatchTheirGoldens) {
  testsupport::TempDir dir;
  const std::string world = dir.Join("world");
  std::string error;
  ASSERT_TRUE(sampleworld::WriteSampleWorld(world, &error)) << error;
  for (const char* name : {"login-window", "server-choice", "character-choice", "invitations", "accept-dialogs",
                           "npc-talk"}) {
    const uiharness::Scenario* scenario = uiharness::FindScenario(name);
    ASSERT_NE(scenario, nullptr) << name;
    UiHarness h(scenario->width, scenario->height, Glyphs::kFonts);
    ASSERT_TRUE(h.UseWorld(world));
    scenario->run(h);
    const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/sample-" + name + ".png";
    if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
      ASSERT_TRUE(h.WritePng(golden));
    }
    auto expected = uiharness::ReadPng(golden);
    ASSERT_TRUE(expected) << golden;
    const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
    const std::string actual = std::string("sample-") + name + ".actual.png";
    if (different != 0) h.WritePng(actual);
    EXPECT_GE(different, 0) << name << ": the sizes differ";
    EXPECT_LE(different, scenario->width * scenario->height / 200) << "see " << actual;
  }
}

}  // namespace
}  // namespace uitest
