// The sign-board windows: the colour texts of a board, the interface path of
// an image name, a bitmap window sized to its bitmap and a board sized to its
// background with its text cut to the label.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "ui/controls/UIStatics.h"
#include "ui/signboards/SignBoardWnds.h"

namespace {

using signboards::TextColour;
using uitest::UiTest;

}  // namespace

TEST(SignBoardColourTest, ColourTextsGiveTheirColours) {
  const struct {
    const char* text;
    TextColour colour;
  } cases[] = {
      {"255,0,0", {255, 0, 0}}, {"#00FF00", {0, 255, 0}},   {"12", {0, 0, 0}},      {"1,2", {1, 2, 0}},
      {"1,2,3,4", {1, 2, 3}},   {"", {0, 0, 0}},            {"#9EBDFF", {158, 189, 255}},
      {"10,20,30#0000FF", {0, 0, 255}},  // the "#" wins over the commas
  };
  for (const auto& c : cases) EXPECT_EQ(signboards::ParseTextColour(c.text), c.colour) << c.text;
}

TEST(SignBoardColourTest, ImageNamesLandInTheInterfaceFolder) {
  EXPECT_EQ(signboards::UiArtPath("signboard\\shop.bmp"), "유저인터페이스\\signboard\\shop.bmp");
  EXPECT_EQ(signboards::UiArtPath("유저인터페이스\\x.bmp"), "유저인터페이스\\x.bmp");
}

namespace {
class SignBoardWindowsTest : public UiTest {
 protected:
  void TearDown() override { m.RemoveAllWindows(); }
};
}  // namespace

TEST_F(SignBoardWindowsTest, ABoardTakesItsColourAndCutsALongText) {
  auto* board = uiharness::Place(m, new CSignBoardWnd(), 0, 0, 162, 36);
  EXPECT_EQ(board->Colour(), (TextColour{158, 189, 255}));  // until the first text
  board->SetBoardText("Tool dealer with a very very long name over the label", "255,128,0");
  EXPECT_EQ(board->Colour(), (TextColour{255, 128, 0}));
  ASSERT_NE(board->Label(), nullptr);
  EXPECT_EQ(board->Label()->GetWidth(), CSignBoardWnd::kLabelWidth);
  const std::string shown = board->Label()->Text();
  ASSERT_GE(shown.size(), 3u);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(board->Label()->FullText(), "Tool dealer with a very very long name over the label");
}
