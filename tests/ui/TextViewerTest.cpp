// The text viewer: link labels with underlined buttons that act, rows by byte
// count, buttons that hide with their row, and the outlined-black texts.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"

namespace uitest {
namespace {

class TextViewerTest : public UiTest {
 protected:
  void SetUp() override {
    actions.openWebPage = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    actions.startNavigation = [this](const std::string& target, int kind, int flags, bool quiet, int x, int y,
                                     int extra) {
      navigations.push_back(target + " " + std::to_string(kind) + " " + std::to_string(flags) + " " +
                            std::to_string(quiet) + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                            std::to_string(extra));
    };
    actions.setSearchTarget = [this](const std::string& target, int kind, int) {
      navigations.push_back("search " + target + " " + std::to_string(kind));
    };
    m.linkActions = &actions;
    auto* frame = Top("frame", 0, 0, 300, 200);
    viewer = frame->NewChild<UITextViewer>();
    viewer->CreateList(0, 0, 280, 72, 0);  // four rows of 18
    frame->AddChild(viewer);
  }
  void Add(const std::string& text, int rowBytes = 0) {
    viewer->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(text.c_str()), rowBytes, 0, 0);
  }
  UITextButton* Button(size_t i) { return viewer->LinkButtons().at(i); }
  void Click(UITextButton* button) { viewer->SendMsg(button, WindowMsg::LinkClicked, button->GetId()); }

  TagLinkActions actions;
  std::vector<std::string> opened, navigations;
  UITextViewer* viewer = nullptr;
};

TEST_F(TextViewerTest, LinkKindsShowTheirLabelAndAct) {
  struct Case {
    std::string text;
    std::string row;
    int id;
    uint32_t colour;
    std::vector<std::string> fields;
    std::string action;  // what a click did
  };
  const Case cases[] = {
      {"go <URL>site<INFO>https://example.org/a</INFO></URL> now", "go site now", 432, 0xE6A300,
       {"https://example.org/a"}, "open https://example.org/a"},
      {"to <NAVI>[Town]<INFO>prt,150,80</INFO></NAVI>", "to [Town]", 433, 0xF4934A, {"prt", "150", "80"},
       "prt 2 5 0 150,80 1002"},
      {"to <NAVI>Guide<INFO>prt,1,2,3,-222</INFO></NAVI>", "to Guide", 433, 0xF4934A, {"prt", "1", "2", "3", "-222"},
       "search $$DB prt 3"},
      {"to <NAVI>Guide<INFO>prt,1,2,1,110,0,7</INFO></NAVI>", "to Guide", 433, 0xF4934A,
       {"prt", "1", "2", "1", "110", "0", "7"}, "prt 1 3 1 1,2 7"},
      {"<ITEM>Knife<INFO>1201</INFO></ITEM> is sharp", "Knife is sharp", 459, 0xF4934A, {"1201"}, ""},
      {"<QUEST>Help<INFO>7</INFO></QUEST>", "Help", 534, 0xF4934A, {"7"}, ""},
  };
  for (const Case& c : cases) {
    viewer->ClearItems();
    opened.clear();
    navigations.clear();
    Add(c.text);
    ASSERT_EQ(viewer->RowCount(), 1) << c.text;
    EXPECT_EQ(viewer->RowText(0), c.row);
    ASSERT_EQ(viewer->LinkButtons().size(), 1u) << c.text;
    UITextButton* button = Button(0);
    EXPECT_EQ(button->GetId(), c.id);
    EXPECT_EQ(button->textColour, c.colour);
    EXPECT_EQ(button->underline, 1);
    EXPECT_EQ(button->linkFields, c.fields);
    EXPECT_EQ(button->GetY(), 3);
    const size_t at = c.row.find(button->caption);
    EXPECT_EQ(button->GetX(), at == 0 ? 2 : viewer->GetTextWidth(c.row, int(at), 0, 12, false, false) + 2);
    Click(button);
    if (c.id == 432) {
      EXPECT_EQ(opened, std::vector<std::string>{c.fields[0]});
    } else if (c.id == 433) {
      ASSERT_EQ(navigations.size(), 1u);
      EXPECT_EQ(navigations[0], c.action);
    }
  }
}

TEST_F(TextViewerTest, RowsBreakByBytesAndButtonsHideWithTheirRow) {
  Add(std::string(70, 'a'));
  ASSERT_EQ(viewer->RowCount(), 2);
  EXPECT_EQ(viewer->RowText(0).size(), 35u);  // a2 = 0: 35 bytes a row
  Add("one\ntwo\nthree\n<URL>far<INFO>http://x.org</INFO></URL>");
  ASSERT_EQ(viewer->RowCount(), 6);
  UITextButton* button = Button(0);
  EXPECT_EQ(button->linkValue, 5);
  EXPECT_FALSE(button->IsShown());  // row 5 is below the four rows shown
  viewer->SendMsg(nullptr, WindowMsg::LineDown);
  viewer->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_EQ(viewer->firstRow, 2);
  EXPECT_TRUE(button->IsShown());
  EXPECT_EQ(button->GetY(), 3 * 18 + 3);
  viewer->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_FALSE(button->IsShown());
}

// Rows cut at a byte count still fit the view: a view narrower than the rows
// of that count (a face wider than the one the count was made for) takes
// fewer bytes a row, breaking between words, and loses no text.
TEST_F(TextViewerTest, RowsOfAByteCountFitANarrowView) {
  const std::string text = "An adopted character cannot be adopted again. Do you still accept?";
  int rowsBefore = 0;
  for (int width : {280, 200, 120}) {
    SCOPED_TRACE(width);
    viewer->ClearItems();
    viewer->Resize(width, 72);
    Add(text, 38);
    ASSERT_GT(viewer->RowCount(), rowsBefore);
    rowsBefore = viewer->RowCount();
    std::string joined;
    for (int r = 0; r < viewer->RowCount(); ++r) {
      const std::string row = viewer->RowText(r);
      const std::string ink = row.substr(0, row.find_last_not_of(' ') + 1);  // blanks at the end draw nothing
      EXPECT_LE(viewer->GetTextWidth(ink, 0, 0, 12, false, false), width - 5) << row;
      // A row ends between words.
      if (r + 1 < viewer->RowCount()) {
        EXPECT_EQ(row.back(), ' ') << row;
      }
      joined += row;
    }
    EXPECT_EQ(joined, text);
  }
}

TEST_F(TextViewerTest, OutlinedBlackLastsOneText) {
  Add("a short notice that is longer than thirty-eight bytes", 138);
  EXPECT_EQ(viewer->outlinedBlack, 1);
  EXPECT_LE(viewer->RowText(0).size(), 38u);
  Add("next");
  EXPECT_EQ(viewer->outlinedBlack, 0);
  // Scrolling a text that fits moves nothing.
  viewer->ClearItems();
  Add("fits");
  viewer->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_EQ(viewer->firstRow, 0);
}

// An outlined-black text is drawn as it is, colour codes and all: its ink
// reaches further right than the ink of the text without the code.
TEST_F(TextViewerTest, OutlinedBlackRowsAreDrawnAsTheyAre) {
  viewer->background = 0xFF808080;  // grey: the black text and its white outline both show
  auto rightmostInk = [this](const std::string& text) {
    viewer->ClearItems();
    Add(text, 138);
    viewer->OnDraw();
    const uint32_t* pixels = viewer->GetSurface()->GetPixels();
    int right = -1;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < viewer->GetWidth(); ++x)
        if ((pixels[size_t(y) * size_t(viewer->GetWidth()) + size_t(x)] & 0xFFFFFF) != 0x808080) right = std::max(right, x);
    return right;
  };
  const int plain = rightmostInk("ab");
  ASSERT_GT(plain, 3);
  EXPECT_GT(rightmostInk("^ff0000ab"), plain + 20);
}

TEST(TextViewerLines, UnescapesLineBreaks) {
  EXPECT_EQ(UITextViewer::UnescapeLineBreaks("a\\nb\\rc\\x\\"), "a\nb\rc\\x\\");
}

}  // namespace
}  // namespace uitest
