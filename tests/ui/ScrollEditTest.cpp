// The scrolling window, the tag-text viewer and the multi-line edit control.
#include "3dlib/text/DC.h"
#include "TagFixtures.h"
#include "UiFixture.h"
#include "shell/Language.h"
#include "ui/text/LineCutter.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIEditCtrl3.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIScrollWnd.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextButton.h"

namespace uitest {
namespace {

// --- the scrolling window ---

class Scroller : public UIScrollWnd {
 public:
  Scroller() : UIScrollWnd(200, 100) {}
  void OnDraw() override { ClearDC(0x00FFFFFF); }
};

class ScrollTest : public UiTest {
 protected:
  Scroller* MakeScroller() {
    auto* s = new Scroller();
    m.Adopt(s);
    s->Move(10, 10);
    m.AddWindow(s);
    return s;
  }
  ProbeWindow* Content(Scroller* s, int x, int y, int width, int height) {
    auto* child = s->NewChild<ProbeWindow>("c", &log);
    child->Create(width, height);
    child->Move(x, y);
    s->SetContents(child);
    return child;
  }
};

TEST_F(ScrollTest, BarsFollowTheContent) {
  struct Case {
    int width, height;
    bool horizontal, vertical;
    int viewWidth, viewHeight, contentWidth, contentHeight;
  };
  const Case cases[] = {
      {150, 300, false, true, 187, 100, 187, 300},  // the vertical bar alone
      {195, 300, true, true, 187, 87, 195, 300},    // it narrows the view: both bars
      {150, 80, false, false, 200, 100, 200, 100},  // content smaller: no bar
  };
  for (const Case& c : cases) {
    Scroller* s = MakeScroller();
    Content(s, 0, 0, c.width, c.height);
    EXPECT_EQ(s->HorizontalNeeded(), c.horizontal) << c.width;
    EXPECT_EQ(s->VerticalNeeded(), c.vertical) << c.width;
    EXPECT_EQ((std::array{s->ViewWidth(), s->ViewHeight(), s->ContentWidth(), s->ContentHeight()}),
              (std::array{c.viewWidth, c.viewHeight, c.contentWidth, c.contentHeight}));
    EXPECT_EQ(s->VerticalBar()->IsShown(), c.vertical);
    EXPECT_EQ(s->HorizontalBar()->IsShown(), c.horizontal);
    // The bars lie on top of the content.
    EXPECT_EQ(s->GetChildren().back(), s->VerticalBar());
  }
}

TEST_F(ScrollTest, ScrollMessagesClampAndTellWhatMoved) {
  Scroller* s = MakeScroller();
  ProbeWindow* child = Content(s, 0, 0, 150, 300);
  EXPECT_EQ(s->VerticalBar()->range, 200);
  EXPECT_EQ(s->VerticalBar()->page, 100);
  EXPECT_EQ(s->VerticalBar()->total, 300);
  EXPECT_EQ(s->SendMsg(nullptr, WindowMsg::ScrollBy, 500), 200);
  EXPECT_EQ(s->SendMsg(nullptr, WindowMsg::ScrollDown), 0);  // at the end
  EXPECT_EQ(s->SendMsg(nullptr, WindowMsg::ScrollBy, -80), -80);
  EXPECT_EQ(s->SendMsg(nullptr, WindowMsg::ScrollBy, -500), -120);
  EXPECT_EQ(s->SendMsg(nullptr, WindowMsg::ScrollRight), 0);  // no horizontal range
  s->SendMsg(nullptr, WindowMsg::ScrollBy, 40);
  h.Frame();
  EXPECT_EQ(child->GetY(), -40);  // moved by the next render
  s->OnWheel(-120);
  EXPECT_EQ(s->ScrollY(), 43);
  // The wheel does nothing without the vertical bar.
  Scroller* wide = MakeScroller();
  Content(wide, 0, 0, 400, 50);
  ASSERT_TRUE(wide->HorizontalNeeded());
  wide->OnWheel(-120);
  EXPECT_EQ(wide->ScrollY(), 0);
}

TEST_F(ScrollTest, VisiblePartsAreCopiedAsTheyAre) {
  Scroller* s = MakeScroller();
  ProbeWindow* left = Content(s, -30, 10, 60, 20);  // straddles the left edge
  left->body = 0x00FF00FF;                          // the key colour is copied too
  ProbeWindow* hidden = Content(s, 0, 0, 10, 500);
  hidden->SetShow(false);                           // adds nothing to the extent
  s->UpdateScrollBars();
  EXPECT_FALSE(s->VerticalNeeded());
  h.Frame();
  const CDCBitmap* surface = s->GetSurface();
  const uint32_t* px = surface->GetPixels();
  EXPECT_EQ(px[15 * 200 + 0] & 0xFFFFFF, 0xFF00FFu);
  EXPECT_EQ(px[15 * 200 + 28] & 0xFFFFFF, 0xFF00FFu);
  EXPECT_EQ(px[15 * 200 + 31] & 0xFFFFFF, 0xFFFFFFu);  // past the child: the window's own colour
  // Clearing drops the bars; scrolling then only stores the place.
  s->ClearContents();
  EXPECT_EQ(s->VerticalBar(), nullptr);
  Content(s, 0, 0, 10, 10);
  EXPECT_EQ(s->GetChildren().size(), 1u);
}

// --- the tag-text viewer ---

class ViewerTest : public UiTest {
 protected:
  UITagTextViewer* Viewer(int width = 200, int height = 60) {
    auto* v = panel->NewChild<UITagTextViewer>();
    v->Create(width, height);
    panel->AddChild(v);
    return v;
  }
  void SetUp() override {
    panel = Top("panel", 0, 0, 300, 300);
    m.linkActions = &actions;
    actions.openWebPage = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    actions.startNavigation = [this](const std::string& target, int kind, int flags, bool extraSwitch, int x, int y,
                                     int extra) {
      navigations.push_back(target + " " + std::to_string(kind) + " " + std::to_string(flags) + " " +
                            std::to_string(extraSwitch) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                            std::to_string(extra));
    };
    actions.setSearchTarget = [this](const std::string& target, int kind, int) {
      navigations.push_back("search " + target + " " + std::to_string(kind));
    };
  }
  ProbeWindow* panel = nullptr;
  TagLinkActions actions;
  std::vector<std::string> opened, navigations;
};

TEST_F(ViewerTest, TextsAddUpAndScrollWhenTall) {
  UITagTextViewer* v = Viewer();
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("first"));
  v->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>("second"));
  ASSERT_EQ(v->lines.size(), 1u);
  EXPECT_EQ(v->lines[0], "first\nsecond");
  EXPECT_FALSE(v->Bar()->IsShown());
  for (int i = 0; i < 6; ++i) v->AddLine("more");
  ASSERT_TRUE(v->Bar()->IsShown());
  const int content = v->GetContentHeight();
  EXPECT_EQ(v->SendMsg(nullptr, WindowMsg::ScrollDown), 10);
  v->OnWheel(-1);  // towards the user: as message 10
  EXPECT_EQ(v->ScrollPos(), 20);
  v->SendMsg(nullptr, WindowMsg::ScrollBy, 1000);
  EXPECT_EQ(v->ScrollPos(), content - 60);
  v->AddLine("again");  // a new layout starts at the top
  EXPECT_EQ(v->ScrollPos(), 0);
}

TEST_F(ViewerTest, ShortTextFollowsTheVerticalAlignment) {
  for (const auto& [align, top] : {std::pair{3, 4}, {4, 24}, {5, 44}}) {
    UITagTextViewer* v = Viewer();
    v->SetAlign(align);
    v->SetAlign(6);  // ignored
    v->AddLine("one");
    int highest = 1000;
    for (UIWindow* child : v->GetChildren())
      if (child != v->Bar()) highest = std::min(highest, child->GetY());
    EXPECT_EQ(highest, top) << align;
  }
  UITagTextViewer* empty = Viewer();
  EXPECT_TRUE(empty->FitHeight(0));
  EXPECT_EQ(empty->GetHeight(), 20);
  EXPECT_FALSE(empty->FitHeight(0));
}

TEST_F(ViewerTest, LinksActByKind) {
  UITagTextViewer* v = Viewer();
  auto click = [&](int kind, std::vector<std::string> fields) {
    auto* link = v->NewChild<UITextButton>();
    link->linkFields = std::move(fields);
    v->SendMsg(link, WindowMsg::LinkClicked, kind);
    UIWindow::DestroyWindow(link);
  };
  click(432, {"https://example.org/news"});
  click(432, {""});
  click(433, {"name", "100", "200"});
  click(433, {"name", "100", "200", "1", "101", "0", "7"});
  click(433, {"name", "1", "2", "3", "-222"});
  click(999, {"x"});
  click(432, {});  // no fields: nothing
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/news"}));
  EXPECT_EQ(navigations, (std::vector<std::string>{"name 2 5 0 100 200 1002", "name 1 5 1 100 200 7",
                                                   "search $$DB name 3"}));
  // The links act through the window manager's actions: none, nothing opens.
  click(432, {"http://example.org/"});
  m.linkActions = nullptr;
  click(432, {"http://example.org/none"});
  EXPECT_EQ(opened.back(), "http://example.org/");
}

// --- the multi-line edit ---

class Edit3Test : public UiTest {
 protected:
  void SetUp() override { panel = Top("panel", 0, 0, 300, 200); }
  UIEditCtrl3* Edit(int width = 100, int height = 42) {
    auto* edit = panel->NewChild<UIEditCtrl3>();
    edit->Create(width, height);
    panel->AddChild(edit);
    m.SetFocusEdit(edit);
    return edit;
  }
  CLanguage& Lang() { return h.Keyboard().language; }
  void Type(UIEditCtrl3* edit, const std::string& text) {
    for (unsigned char c : text) {
      Lang().OnChar(c, 0);
      edit->OnDraw();
    }
  }
  void Key(UIEditCtrl3* edit, uint32_t key) {
    edit->SendMsg(nullptr, WindowMsg::KeyInput, key);
    if (key == 8) Lang().OnChar(8, 0);
    edit->OnDraw();
  }
  ProbeWindow* panel = nullptr;
};

TEST_F(Edit3Test, EnterBreaksTheLineAndBackspaceTakesBothBytes) {
  UIEditCtrl3* edit = Edit();
  Type(edit, "ab");
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  edit->OnDraw();
  EXPECT_EQ(Lang().text, "ab\r\n");
  EXPECT_EQ(edit->CaretLine(), 1);
  EXPECT_EQ(edit->CaretColumn(), 0);
  Key(edit, 8);
  EXPECT_EQ(Lang().text, "ab");
  EXPECT_EQ(edit->CaretLine(), 0);
}

TEST_F(Edit3Test, SubmitModeSendsTheTextAndShiftEnterBreaks) {
  UIEditCtrl3* edit = Edit();
  edit->submitMode = 1;
  int sent = 0;
  panel->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t, intptr_t) -> intptr_t {
    sent += message == WindowMsg::DefaultCommand;
    return 0;
  };
  Type(edit, "hi");
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(Lang().text, "hi");
  h.Keyboard().held.insert(16);
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(Lang().text, "hi\r\n");
}

TEST_F(Edit3Test, LinesWrapAtTheWidthAndUpDownReturnToTheSameByte) {
  // Usable width 100, lines kept 6 pixels narrower: 15 characters of 6 pixels.
  UIEditCtrl3* edit = Edit(106);
  Type(edit, "abcdefghijklmnopqrstuvwxyz");
  ASSERT_EQ(edit->Lines().size(), 2u);
  EXPECT_EQ(edit->Lines()[0], "abcdefghijklmno");
  Lang().MoveCaretLeft(5);  // after "u": column 6 of line 1
  edit->OnDraw();
  const int before = Lang().caret;
  edit->SendMsg(nullptr, WindowMsg::LineUp);
  edit->OnDraw();
  EXPECT_EQ(Lang().caret, 6);  // the same x on the line above
  edit->SendMsg(nullptr, WindowMsg::LineDown);
  edit->OnDraw();
  EXPECT_EQ(Lang().caret, before);
  edit->SendMsg(nullptr, WindowMsg::LineUp);
  edit->OnDraw();
  edit->SendMsg(nullptr, WindowMsg::LineUp);  // on the first line: nothing
  EXPECT_EQ(Lang().caret, 6);
}

// The caret on a line of text blinks on the clock as it does on an empty
// control: 500 ms drawn, 500 ms not.
TEST_F(Edit3Test, TheCaretBlinksOnTheClock) {
  UIEditCtrl3* edit = Edit();
  Type(edit, "ab");
  const uint32_t second = (platform::kTickStartMs / 1000 + 1) * 1000;
  std::vector<int> ink;
  for (uint32_t at : {0u, 499u, 500u, 999u, 1000u}) {
    h.Clock().Set(second + at);
    edit->OnDraw();
    const CDCBitmap* s = edit->GetSurface();
    int n = 0;
    for (size_t i = 0; i < size_t(s->GetWidth()) * s->GetHeight(); ++i)
      n += (s->GetPixels()[i] & 0xFFFFFF) == (edit->textColour & 0xFFFFFF);
    ink.push_back(n);
  }
  EXPECT_EQ(ink[1], ink[0]);
  EXPECT_LT(ink[2], ink[0]);  // only the text is left
  EXPECT_EQ(ink[3], ink[2]);
  EXPECT_EQ(ink[4], ink[0]);
}

TEST_F(Edit3Test, TheViewFollowsTheCaretUnlessScrolledAndTheBarAppears) {
  UIEditCtrl3* edit = Edit(100, 42);  // three visible lines
  for (int i = 0; i < 5; ++i) {
    Type(edit, "line");
    edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  }
  edit->OnDraw();
  EXPECT_EQ(edit->LineCount(), 5);
  EXPECT_TRUE(edit->ScrollBarNeeded());
  EXPECT_EQ(edit->FirstVisibleLine(), 3);  // the last lines stay in view
  EXPECT_EQ(edit->SendMsg(nullptr, WindowMsg::ScrollBy, -10), -3);
  edit->OnDraw();
  EXPECT_EQ(edit->FirstVisibleLine(), 0);  // the player scrolled: the view stays
  edit->OnWheel(-120);
  EXPECT_EQ(edit->FirstVisibleLine(), 2);
}

// Links in the multi-line edit: item links become labels with buttons on
// their lines, map links keep their buttons on the line that shows the label
// and the copies send the code; labels stay whole across lines.
class Edit3LinkTest : public Edit3Test {
 protected:
  Edit3LinkTest() { kinds.Add(501, "Red Potion", 0); }
  std::string ItemLink(int32_t id) const {
    ITEM_INSTANCE item;
    item.SetItemId(id);
    item.type = 0;
    return MakeItemLinkText(tables, item);
  }
  ItemTables& tables = h.State().m_itemTables;
  ScopedItemKinds kinds{tables};
};

TEST_F(Edit3LinkTest, ItemLinksShowAsLabelsWithButtonsOnTheirLines) {
  UIEditCtrl3* edit = Edit(160, 42);
  const std::string unknown = "<ITEML>zz</ITEML>";
  edit->SetText("take " + ItemLink(501) + "\r\nand " + ItemLink(501) + " " + unknown);
  EXPECT_STREQ(edit->GetText(), ("take <Red Potion>\r\nand <Red Potion> " + unknown).c_str());
  ASSERT_EQ(edit->ItemLinkGroups().size(), 1u);
  const std::vector<UIItemTagButton*>& group = edit->ItemLinkGroups().front();
  ASSERT_EQ(group.size(), 2u);  // the code that names no item stays text
  EXPECT_EQ(group[0]->line, 0);
  EXPECT_EQ(group[1]->line, 1);
  EXPECT_EQ(group[0]->GetId(), 459);
  EXPECT_EQ(group[0]->textColour, 0x82F2E1u);
  m.SetFocusEdit(nullptr);
  edit->OnDraw();
  EXPECT_EQ(group[0]->GetX(), group[0]->lineX + 2);
  EXPECT_EQ(group[1]->GetY(), 14);
  edit->SetItemLinkColor(0x0000FF);
  EXPECT_EQ(group[1]->normalColour, 0x0000FFu);
  edit->RemoveItemLinkButtons();
  EXPECT_TRUE(edit->ItemLinkGroups().empty());
  EXPECT_TRUE(std::none_of(edit->GetChildren().begin(), edit->GetChildren().end(),
                           [](UIWindow* child) { return child->GetId() == 459; }));
}

TEST_F(Edit3LinkTest, MapLinksFollowTheirLineAndTheCopiesSendTheCode) {
  UIEditCtrl3* edit = Edit(160, 28);  // two visible lines
  const std::string link = MakeNaviLinkText("abc", 150, 80);
  edit->SendMsg(nullptr, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(link.c_str()));
  edit->OnDraw();
  ASSERT_EQ(edit->NaviButtons().size(), 1u);
  UIWindow* button = edit->NaviButtons()[0];
  EXPECT_EQ(button->GetX(), 2);
  EXPECT_EQ(button->GetY(), 0);
  EXPECT_EQ(edit->TakeSendText(), link);
  // Three lines typed before it push the label out of view.
  Lang().SetSelection(0, 0);
  for (int i = 0; i < 3; ++i) {
    Lang().OnChar('x', 0);
    edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
    edit->OnDraw();
  }
  edit->SendMsg(nullptr, WindowMsg::ScrollBy, -10);  // scrolled to the top
  edit->OnDraw();
  EXPECT_EQ(button->GetX(), -1000);
  edit->SendMsg(nullptr, WindowMsg::ScrollBy, 10);
  edit->OnDraw();
  EXPECT_EQ(button->GetY(), 14);
  EXPECT_EQ(button->GetX(), 2);
}

TEST_F(Edit3LinkTest, ALabelTheWrapWouldSplitMovesWholeToTheNextLine) {
  UIEditCtrl3* edit = Edit(106);  // lines of at most 15 characters
  m.SetFocusEdit(nullptr);
  edit->SetText("abcdefghijk <lmnop> qrstuvw");
  edit->OnDraw();
  ASSERT_GE(edit->Lines().size(), 2u);
  EXPECT_EQ(edit->Lines()[0], "abcdefghijk ");
  EXPECT_EQ(edit->Lines()[1].rfind("<lmnop>", 0), 0u);
  for (const std::string& line : edit->Lines()) EXPECT_LE(line.size(), 15u) << line;
}

TEST_F(Edit3LinkTest, TheCompositionMovesTheCaretAndPlacesTheInputMethodWindows) {
  UIEditCtrl3* edit = Edit(160, 42);
  auto* candidates = Top("candidates", 0, 0, 40, 20);
  m.SetNamedWindow(51, candidates);
  Type(edit, "ab");
  Lang().compositionText = "cd";
  edit->OnDraw();
  // The composition ends 4 characters in (24 pixels): the caret stands 2 past it.
  EXPECT_EQ(candidates->GetX(), 26);
  EXPECT_EQ(candidates->GetY(), 42 + 6);
  EXPECT_EQ(edit->CaretColumn(), 4);
}

}  // namespace
}  // namespace uitest

// --- frame art ---

#include "harness/Image.h"
#include "harness/Scenario.h"
#include "script/ItemInstance.h"
#include "ui/core/UIFrameWnd.h"

namespace uitest {
namespace {

class ArtTest : public UiTest {
 protected:
  // Each piece of art a solid colour of its own.
  void Piece(const std::string& name, int width, int height, uint32_t argb) {
    h.Resources().bitmaps[name] =
        std::make_shared<uiharness::SyntheticBitmap>(width, height, [argb](int, int) { return argb; });
  }
  UIFrameWnd* Frame(int width, int height) {
    auto* frame = new UIFrameWnd();
    m.Adopt(frame);
    frame->Create(width, height);
    m.AddWindow(frame);
    return frame;
  }
  static uint32_t At(UIWindow* w, int x, int y) { return w->GetSurface()->GetPixels()[y * w->GetWidth() + x] & 0xFFFFFF; }
};

TEST_F(ArtTest, TitleBarTilesTheMiddleOverTheRightPiece) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  Piece(basic + "titlebar_left.bmp", 20, 17, 0xFF0000FF);
  Piece(basic + "titlebar_mid.bmp", 13, 17, 0xFF00FF00);
  Piece(basic + "titlebar_right.bmp", 20, 17, 0xFFFF0000);
  UIFrameWnd* frame = Frame(100, 40);
  EXPECT_EQ(frame->DrawTitleBar(false, ""), 17);
  EXPECT_EQ(At(frame, 19, 5), 0x0000FFu);
  EXPECT_EQ(At(frame, 84, 5), 0x00FF00u);  // the fifth tile covers the right piece's first 5 pixels
  EXPECT_EQ(At(frame, 85, 5), 0xFF0000u);
  // Without a middle piece the bar has no height.
  h.Resources().bitmaps.erase(basic + "titlebar_mid.bmp");
  EXPECT_EQ(frame->DrawTitleBar(false, ""), 0);
}

// The button bar takes the pieces of its style ("btnbar_left.bmp" for style 0,
// "btnbar_left2.bmp" for style 2) and stacks its rows up from the bottom.
TEST_F(ArtTest, ButtonBarTakesItsStylesPiecesAndStacksRowsFromTheBottom) {
  const std::string basic = "유저인터페이스\\basic_interface\\";
  struct Case {
    int style;
    const char* suffix;
    int rows;
  };
  for (const Case c : {Case{0, "", 1}, Case{2, "2", 1}, Case{0, "", 2}}) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << ", rows " << c.rows);
    h.Resources().bitmaps.clear();
    Piece(basic + "btnbar_left" + c.suffix + ".bmp", 10, 21, 0xFF0000FF);
    Piece(basic + "btnbar_mid" + c.suffix + ".bmp", 7, 21, 0xFF00FF00);
    Piece(basic + "btnbar_right" + c.suffix + ".bmp", 10, 21, 0xFFFF0000);
    UIFrameWnd* frame = Frame(100, 80);
    EXPECT_EQ(frame->DrawButtonBar(c.style, 0, c.rows), 21);
    for (int k = 1; k <= c.rows; ++k) {
      const int y = 80 - k * 21 + 3;
      EXPECT_EQ(At(frame, 9, y), 0x0000FFu) << k;
      EXPECT_EQ(At(frame, 50, y), 0x00FF00u) << k;
      EXPECT_EQ(At(frame, 95, y), 0xFF0000u) << k;
    }
    // Above the last row the bar has drawn nothing.
    EXPECT_NE(At(frame, 50, 80 - c.rows * 21 - 1), 0x00FF00u);
  }
  // The style names its pieces: style 2's art is not used for style 0.
  h.Resources().bitmaps.clear();
  Piece(basic + "btnbar_left2.bmp", 10, 21, 0xFF0000FF);
  Piece(basic + "btnbar_mid2.bmp", 7, 21, 0xFF00FF00);
  Piece(basic + "btnbar_right2.bmp", 10, 21, 0xFFFF0000);
  UIFrameWnd* frame = Frame(100, 80);
  EXPECT_EQ(frame->DrawButtonBar(0, 0, 1), 0);
}

TEST_F(ArtTest, SysBoxTilesOnlyWhatItsWidthNeeds) {
  const std::string stem = "유저인터페이스\\sysbox_";
  uint32_t colour = 0xFF000010;
  for (const char* piece : {"lu", "mu", "ru", "lm", "rm", "ld", "md", "rd"}) Piece(stem + piece + ".bmp", 14, 14, colour++);
  for (const auto& [width, topMiddle] : {std::pair{29, true}, {28, false}}) {
    UIFrameWnd* frame = Frame(width, 40);
    frame->DrawSysBox(0, 0, width, 40);
    EXPECT_EQ(At(frame, 14, 0) == 0x000011u, topMiddle) << width;
  }
}

TEST_F(ArtTest, ItemCountsStandInTheSlotsLowerRight) {
  UIFrameWnd* frame = Frame(100, 40);
  auto firstBlack = [&](int count) {
    frame->ClearDC(0x808080);
    frame->DrawItemCount(40, 0, count, false);
    for (int x = 0; x < 100; ++x)
      for (int y = 0; y < 40; ++y)
        if (At(frame, x, y) == 0) return x;
    return -1;
  };
  EXPECT_EQ(firstBlack(999), firstBlack(1000) + 14);
}

TEST_F(ArtTest, ItemTextPiecesFollowTheItemKind) {
  UIFrameWnd* frame = Frame(100, 40);
  ITEM_INSTANCE gear;
  gear.type = 4;
  gear.identified = 1;
  gear.refine = 7;
  ItemTextPieces pieces = frame->MakeItemDisplayText(gear, false, true);
  // The refine piece, the name, the slot count (empty without slots).
  EXPECT_EQ(pieces.text.substr(0, 3), "+7 ");
  EXPECT_EQ(pieces.ends.size(), 3u);
  EXPECT_EQ(pieces.ends[0], 3u);
  // Not identified: only the unidentified name, without refine level or slots.
  gear.identified = 0;
  pieces = frame->MakeItemDisplayText(gear, false, true);
  EXPECT_EQ(pieces.ends.size(), 1u);
  EXPECT_EQ(pieces.text.find('+'), std::string::npos);
}

TEST_F(ArtTest, ColouredItemTextTakesASecondLineWhenNarrow) {
  UIFrameWnd* frame = Frame(300, 80);
  ITEM_INSTANCE gear;
  gear.type = 4;
  gear.identified = 1;
  gear.refine = 7;
  // The rows that hold anything but the background.
  auto inkRows = [&](int width, int* endX) {
    frame->ClearDC(0x808080);
    *endX = frame->DrawItemTextColored(10, 40, width, gear, 0, 14);
    std::pair<int, int> rows{80, -1};
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 300; ++x)
        if (At(frame, x, y) != 0x808080u) rows = {std::min(rows.first, y), std::max(rows.second, y)};
    return rows;
  };
  int wideEnd = 0, narrowEnd = 0;
  const auto one = inkRows(280, &wideEnd);
  ASSERT_GE(one.first, 40);  // one line from y on
  EXPECT_GT(wideEnd, 10);
  const auto two = inkRows(frame->GetTextWidth("+7 ", 0, 0, 12, false, false) + 2, &narrowEnd);
  EXPECT_LT(two.first, 40);          // starts half a line higher
  EXPECT_GT(two.second, one.second);  // and ends a line lower
}

TEST(FrameArtScene, MatchesItsGolden) {
  uiharness::UiHarness h(640, 480);
  uiharness::FindScenario("frame-art")->run(h);
  // The windows stand where the factory's table puts them.
  EXPECT_EQ(h.Mgr().GetWindow(8)->GetY(), 120);
  EXPECT_EQ(h.Mgr().GetWindow(11)->GetX(), 185);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/frame-art.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("frame-art.actual.png");
  EXPECT_LE(different, 640 * 480 / 200) << "see frame-art.actual.png";
}

}  // namespace
}  // namespace uitest
