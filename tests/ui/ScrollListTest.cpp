// Scroll bars and list boxes: the thumb's geometry and the parts a point
// hits, presses and thumb drags as messages to the parent, the lists'
// scrolling and selection messages, clicks, colour codes carried across rows
// and the variants' own rows, marks and balloons.
#include <functional>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIScrollBar.h"

namespace uitest {
namespace {

// A parent that records the messages it receives and answers them.
class RecordingParent : public UIWindow {
 public:
  // Keeps the message number and the first two arguments; the last two arguments of SendMsg are
  // dropped, so no test here can check them.
  struct Msg {
    int message;
    intptr_t a1, a2;
  };
  intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
    messages.push_back({MsgNumber(message), a1, a2});
    // The return value goes back to the sender as its answer. Without an answer function it is 0,
    // which a scroll bar being dragged takes as "nothing moved".
    return answer ? answer(MsgNumber(message), a1) : 0;
  }
  void OnLBtnDown(int x, int y) override { presses.push_back({x, y}); }
  std::vector<Msg> messages;
  std::vector<std::pair<int, int>> presses;
  std::function<intptr_t(int, intptr_t)> answer;
};

class ScrollListTest : public UiTest {
 protected:
  // Puts the window at (0, 0) so that mouse positions on the screen equal positions inside the
  // parent; the tests add just a child's own offset to aim at it.
  RecordingParent* Parent(int width = 300, int height = 200) {
    auto* p = new RecordingParent();
    m.Adopt(p);
    p->Create(width, height);
    p->Move(0, 0);
    m.AddWindow(p);
    return p;
  }
  // The bar stands at (10, 10), so a point n pixels along it lies at 10 + n. Range is the highest
  // position, while page and total set the thumb's share of the track.
  UIScrollBar* Bar(UIWindow* parent, int orientation, int length, int range, int page, int total) {
    auto* bar = parent->NewChild<UIScrollBar>();
    bar->Create(10, 10, orientation, length);
    parent->AddChild(bar);
    bar->SetRange(range, page, total);
    return bar;
  }
  template <typename T>
  T* List(UIWindow* parent, int x, int y, int width, int height, int rows) {
    auto* list = parent->NewChild<T>();
    list->CreateList(x, y, width, height, 0);
    // The id comes back as the first argument of the double-click message, where the click tests
    // look for 77.
    list->SetId(77);
    parent->AddChild(list);
    for (int i = 0; i < rows; ++i) list->AddItem("row" + std::to_string(i));
    return list;
  }
  // Pixels of the colour (alpha ignored) inside a rectangle of a surface.
  static int CountColour(UIWindow* w, int x, int y, int width, int height, uint32_t colour) {
    // The rectangle must lie inside the surface, as nothing is clipped here. Pixels are stored row
    // by row, and a match must be exact, so blended edge pixels are not counted.
    CDCBitmap* s = w->GetSurface();
    int n = 0;
    for (int j = y; j < y + height; ++j)
      for (int i = x; i < x + width; ++i) n += (s->GetPixels()[size_t(j) * s->GetWidth() + i] & 0xFFFFFF) == colour;
    return n;
  }
};

TEST_F(ScrollListTest, ThumbGeometryAndHitParts) {
  // Parts are numbered along the bar: 0 first arrow, 1 track before the thumb, 2 thumb, 3 track
  // after it, 4 last arrow, and -1 for no hit.
  struct Case {
    const char* name;
    int length, arrow, page, total, range, pos, minimum;
    int thumb, offset;
    std::vector<std::pair<int, int>> hits;  // (coordinate along the bar, part)
  };
  // Worked through for the first case: the track is 100 - 2 * 13 = 74, the thumb 74 * 5 / 10 = 37,
  // the free track 37 and the offset 37 * 2 / 5 = 14, rounded down. The thumb covers 27 to 63 and
  // the last arrow starts at 87. One row in 1000 would give a thumb of 0, which the minimum raises
  // to 8; a total of 0 fills the track instead of dividing by zero.
  const Case cases[] = {
      {"half page at 2 of 5", 100, 13, 5, 10, 5, 2, 1, 37, 14, {{5, 0}, {20, 1}, {30, 2}, {63, 2}, {64, 3}, {86, 3}, {87, 4}}},
      {"at the end", 100, 13, 5, 10, 5, 5, 1, 37, 37, {{49, 1}, {50, 2}, {86, 2}, {99, 4}}},
      {"minimum thumb", 100, 13, 1, 1000, 999, 0, 1, 8, 0, {{13, 2}, {20, 2}, {21, 3}}},
      {"no minimum", 100, 13, 1, 1000, 999, 0, 0, 0, 0, {{13, 3}}},
      {"total 0 fills the track", 100, 13, 0, 0, 3, 1, 1, 74, 0, {{13, 2}, {86, 2}}},
      {"small arrows", 60, 7, 2, 4, 2, 1, 1, 23, 11, {{6, 0}, {7, 1}, {18, 2}, {41, 3}, {53, 4}}},
      {"range 0 is inactive", 100, 13, 5, 5, 0, 0, 1, 74, 0, {{5, -1}, {50, -1}}},
  };
  RecordingParent* parent = Parent();
  for (int orientation : {0, 1}) {
    for (const Case& c : cases) {
      auto* bar = parent->NewChild<UIScrollBar>();
      bar->arrowSize = c.arrow;
      bar->minimumThumb = c.minimum;
      bar->Create(0, 0, orientation, c.length);
      bar->SetRange(c.range, c.page, c.total);
      // The position is set after the range because SetRange clamps the position it finds, while
      // SetPos takes its value as given.
      bar->SetPos(c.pos);
      // Across its direction the bar is 13 thick even in the case with arrows of 7, so the
      // thickness does not follow arrowSize.
      EXPECT_EQ(bar->GetWidth(), orientation == 0 ? c.length : 13) << c.name;
      EXPECT_EQ(bar->GetThumbLength(), c.thumb) << c.name;
      EXPECT_EQ(bar->GetThumbPos(), c.offset) << c.name;
      EXPECT_EQ(bar->GetFreeTrackLength(), c.length - 2 * c.arrow - c.thumb) << c.name;
      for (auto [along, part] : c.hits)
        EXPECT_EQ(orientation == 1 ? bar->HitPart(6, along) : bar->HitPart(along, 6), part)
            << c.name << " at " << along << " orientation " << orientation;
      EXPECT_EQ(bar->HitPart(-1, -1), -1) << c.name;
      // This bar was created but not added to the parent with AddChild, so it is destroyed
      // directly and not through RemoveChild.
      UIWindow::DestroyWindow(bar);
    }
  }
}

// The message depends on part and direction. Arrows send 7 (vertical) or 8 (horizontal) with a
// step of -1 or 1; the track sends 9 or 10 (vertical) and 11 or 12 (horizontal) for a page back or
// forward, with argument 0.
TEST_F(ScrollListTest, PressesAskTheParentAndNeverMoveTheBar) {
  struct Case {
    int orientation;
    int along;
    int message;
    intptr_t argument;
  };
  // 100 long, thumb of 37 at offset 14 (13 + 14 = 27 .. 63).
  const Case cases[] = {{1, 5, 7, -1}, {1, 20, 9, 0}, {1, 70, 10, 0}, {1, 95, 7, 1},
                        {0, 5, 8, -1}, {0, 20, 11, 0}, {0, 70, 12, 0}, {0, 95, 8, 1}};
  RecordingParent* parent = Parent();
  for (const Case& c : cases) {
    UIScrollBar* bar = Bar(parent, c.orientation, 100, 5, 5, 10);
    bar->SetPos(2);
    parent->messages.clear();
    // The 16 is the bar's edge at 10 plus 6, a point within its thickness of 13.
    const int x = c.orientation == 1 ? 16 : 10 + c.along, y = c.orientation == 1 ? 10 + c.along : 16;
    h.MoveTo(x, y);
    h.PressLeft();
    h.Frame();
    h.ReleaseLeft();
    h.Frame();
    // Press and release together must give one message: the release sends nothing of its own.
    ASSERT_EQ(parent->messages.size(), 1u) << c.orientation << "/" << c.along;
    EXPECT_EQ(parent->messages[0].message, c.message);
    EXPECT_EQ(parent->messages[0].a1, c.argument);
    // The bar just asks. Its position stays at 2 until the parent calls SetPos, which this parent
    // does not do.
    EXPECT_EQ(bar->GetPos(), 2);
    EXPECT_EQ(m.GetCapture(), nullptr);
    // All the bars are created at the same place, so the old one has to go before the next case
    // presses there.
    parent->RemoveChild(bar, true);
  }
}

TEST_F(ScrollListTest, ThumbDragAsksForWholePositionsAndKeepsRefusedSteps) {
  for (bool refuse : {false, true}) {
    RecordingParent* parent = Parent();
    // Returning the argument tells the bar that the whole step was carried out; returning 0
    // refuses it.
    parent->answer = [refuse](int, intptr_t a1) { return refuse ? 0 : a1; };
    // 100 long, range 5: thumb 37, free track 37; six positions over the track.
    UIScrollBar* bar = Bar(parent, 1, 100, 5, 5, 10);
    // At position 0 the thumb starts right after the arrow, at 10 + 13, and the press lands 5
    // pixels inside it.
    h.MoveTo(16, 10 + 13 + 5);
    h.PressLeft();
    h.Frame();
    EXPECT_EQ(m.GetCapture(), bar);
    int asked = 0;
    for (int dy = 5; dy <= 37; dy += 8) {
      h.MoveTo(16, 10 + 13 + 5 + dy);
      h.Frame();
    }
    // The loop already ended here (5, 13, 21, 29, 37), so this repeats the last point. The
    // accepted sum must still be 6 afterwards, which shows that distance already granted is not
    // asked for twice.
    h.MoveTo(16, 10 + 13 + 5 + 37);
    h.Frame();
    std::vector<intptr_t> arguments;
    for (const auto& msg : parent->messages) {
      if (msg.message != 7) continue;
      arguments.push_back(msg.a1);
      asked += int(msg.a1);
    }
    if (!refuse) {
      // A drag over the whole free track of 37 pixels counts as range + 1 = 6 positions, one more
      // than the range of 5. The steps may be split between moves in any way, so their sum is
      // checked.
      EXPECT_EQ(asked, 6);
      EXPECT_EQ(bar->dragDone, 6);
    } else {
      // Nothing moved: every move asks again for the whole distance so far.
      EXPECT_EQ(arguments.back(), 6);
      // dragDone adds up what the parent answered and not what was asked, so refused steps stay
      // owed and are asked for again.
      EXPECT_EQ(bar->dragDone, 0);
    }
    h.ReleaseLeft();
    h.Frame();
    EXPECT_EQ(m.GetCapture(), nullptr);
    // The deletion is posted, so a frame runs before the next pass puts a new parent at the same
    // place.
    m.PostDeleteWindow(parent);
    h.Frame();
  }
}

TEST_F(ScrollListTest, InactiveBarHandsPressesToItsParentAndRangeClampsThePosition) {
  RecordingParent* parent = Parent();
  // A range of 0 makes the bar inactive: five rows in all and five on a page leave nothing to
  // scroll.
  UIScrollBar* bar = Bar(parent, 1, 100, 0, 5, 5);
  h.MoveTo(15, 40);
  h.PressLeft();
  h.Frame();
  // The press arrives in the parent's coordinates; in the bar's own it would be (5, 30).
  EXPECT_EQ(parent->presses, (std::vector<std::pair<int, int>>{{15, 40}}));
  EXPECT_TRUE(parent->messages.empty());

  bar->SetPos(9);
  // SetPos does not clamp: 9 is kept although the range is 0. The next SetRange pulls it down to
  // 4.
  EXPECT_EQ(bar->GetPos(), 9);
  bar->SetRange(4, 5, 10);
  EXPECT_EQ(bar->GetPos(), 4);
}

TEST_F(ScrollListTest, SlimBarsLoseTheMinimumThumbAfterTheirFirstActiveDraw) {
  RecordingParent* parent = Parent();
  for (UIScrollBar* bar : {static_cast<UIScrollBar*>(parent->NewChild<UIScrollBar3>()),
                           static_cast<UIScrollBar*>(parent->NewChild<UIScrollBar_Navi>())}) {
    bar->Create(0, 0, 1, 100);
    parent->AddChild(bar);
    bar->OnDraw();
    // An inactive bar leaves its draw before the minimum is touched, so minimumThumb still has its
    // starting value.
    EXPECT_EQ(bar->minimumThumb, 1);  // range 0: nothing drawn
    bar->SetRange(999, 1, 1000);
    // A track of 74 shared by 1000 rows gives 0, so the 8 pixels come from the minimum alone. Once
    // an active draw has cleared it, the same range gives a thumb of 0.
    EXPECT_EQ(bar->GetThumbLength(), 8);
    bar->OnDraw();
    EXPECT_EQ(bar->minimumThumb, 0);
    EXPECT_EQ(bar->GetThumbLength(), 0);
  }
}

TEST_F(ScrollListTest, ListScrollMessagesClampAndAnswerWhatMoved) {
  // The answer is the signed number of rows really moved, which a dragged bar needs to keep its
  // count.
  struct Step {
    int message;
    intptr_t argument;
    intptr_t answer;
    int first;
  };
  RecordingParent* parent = Parent();
  // 10 rows of 16 pixels in 80: five a page.
  auto* list = List<UIListBox>(parent, 0, 0, 100, 80, 10);
  EXPECT_EQ(list->VerticalBar()->range, 5);
  EXPECT_EQ(list->VerticalBar()->total, 10);
  EXPECT_EQ(list->VerticalBar()->page, 5);
  // The steps build on each other. A page moves 4 rows, one less than the five shown: 0 to 4, then
  // 8 is clamped to 5 and answers 1, and a page up goes to 1. Asking for -5 from there moves just
  // -1.
  const Step steps[] = {{10, 0, 4, 4}, {10, 0, 1, 5}, {9, 0, -4, 1}, {7, -5, -1, 0},
                        {7, 100, 5, 5}, {7, 0, 0, 5}, {9, 0, -4, 1}};
  for (const Step& s : steps) {
    EXPECT_EQ(list->SendMsg(nullptr, static_cast<WindowMsg>(s.message), s.argument), s.answer)
        << s.message << "/" << s.argument;
    EXPECT_EQ(list->firstRow, s.first);
    EXPECT_EQ(list->VerticalBar()->GetPos(), s.first);
  }
  // Wheel: three rows a notch.
  list->OnWheel(-120);
  EXPECT_EQ(list->firstRow, 4);
  list->OnWheel(120);
  EXPECT_EQ(list->firstRow, 1);
  // Extra rows add room at the bottom.
  list->extraRows = 2;
  // The two extra rows raise the last first row from 5 to 7, so from row 1 a request for 100 moves
  // 6.
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollBy, 100), 6);
  // Horizontal: the widest row (4 characters of 6 pixels) + 16 past the width.
  list->widest = 150;
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollRight), 15);
  // The furthest offset is 150 + 16 - 100 = 66; 15 are already used, which leaves 51.
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 1000), 51);
  EXPECT_EQ(list->SendMsg(nullptr, WindowMsg::ScrollLeft), -15);

  // Rows that fit a page: an inactive bar, no wheel, no paging.
  auto* fits = List<UIListBox>(parent, 120, 0, 100, 80, 5);
  // Five rows of 16 fill the 80 pixels exactly, and an exact fit counts as fitting.
  EXPECT_EQ(fits->VerticalBar()->range, 0);
  fits->OnWheel(-120);
  EXPECT_EQ(fits->SendMsg(nullptr, WindowMsg::ScrollDown), 0);
  EXPECT_EQ(fits->firstRow, 0);
}

TEST_F(ScrollListTest, SelectionMessagesClampAndScrollOneRow) {
  RecordingParent* parent = Parent();
  auto* empty = List<UIListBox>(parent, 0, 0, 100, 80, 0);
  for (WindowMsg message : {WindowMsg::LineUp, WindowMsg::LineDown, WindowMsg::SelectRow}) {
    // A stale selection is planted so that the -1 below proves the message reset it, even for a
    // list without rows.
    empty->selected = 3;
    empty->SendMsg(nullptr, message, 2);
    EXPECT_EQ(empty->GetSelected(), -1) << MsgNumber(message);
  }
  auto* list = List<UIListBox>(parent, 0, 0, 100, 80, 10);
  list->SendMsg(nullptr, WindowMsg::SelectRow, 9);  // far below the view: one row only
  EXPECT_EQ(list->GetSelected(), 9);
  EXPECT_EQ(list->firstRow, 1);
  list->SendMsg(nullptr, WindowMsg::SelectRow, -7);
  EXPECT_EQ(list->GetSelected(), 0);
  EXPECT_EQ(list->firstRow, 0);
  // Rows 0 to 4 are in view, so the first four steps leave the view alone and the fifth scrolls it
  // by one.
  for (int i = 0; i < 5; ++i) list->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_EQ(list->GetSelected(), 5);
  EXPECT_EQ(list->firstRow, 1);
  // With rows 1 to 5 in view, the first four steps up stay inside it, and the last one, to row 0,
  // scrolls back.
  list->SendMsg(nullptr, WindowMsg::LineUp);
  list->SendMsg(nullptr, WindowMsg::LineUp);
  list->SendMsg(nullptr, WindowMsg::LineUp);
  list->SendMsg(nullptr, WindowMsg::LineUp);
  list->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_EQ(list->GetSelected(), 0);
  EXPECT_EQ(list->firstRow, 0);
}

TEST_F(ScrollListTest, ClicksSelectAndDoubleClicksNotify) {
  RecordingParent* parent = Parent();
  auto* list = List<UIListBox>(parent, 10, 10, 100, 80, 3);
  // The list starts at y 10, so this point is 20 pixels down in it, and 20 / 16 gives row 1.
  h.Click(30, 10 + 16 + 4);
  EXPECT_EQ(list->GetSelected(), 1);
  h.DoubleClickLeft();
  h.Frame();
  h.ReleaseLeft();
  h.Frame();
  // The messages were not cleared after the single click, so a count of 1 also shows that
  // selecting a row sends nothing.
  ASSERT_EQ(parent->messages.size(), 1u);
  EXPECT_EQ(parent->messages[0].message, 6);
  EXPECT_EQ(parent->messages[0].a1, 77);
  EXPECT_EQ(parent->messages[0].a2, 1);

  parent->messages.clear();
  h.Click(30, 10 + 3 * 16 + 4);  // below the last row
  // A click in the empty space clears the selection, and a double click there has no row to
  // report.
  EXPECT_EQ(list->GetSelected(), -1);
  h.DoubleClickLeft();
  h.Frame();
  EXPECT_TRUE(parent->messages.empty());

  list->selectable = 0;
  h.Click(30, 14);
  EXPECT_EQ(list->GetSelected(), -1);
}

TEST_F(ScrollListTest, ColourCodesCarryAcrossRowsOnlyWhereTheListCarriesThem) {
  RecordingParent* parent = Parent();
  // Green reads the same with red and blue swapped, so the count does not depend on their order in
  // a pixel.
  constexpr uint32_t kGreen = 0x00FF00;
  auto* plain = List<UIListBox>(parent, 0, 0, 100, 80, 0);
  auto* withIds = List<UIListBoxID>(parent, 0, 0, 100, 80, 0);
  auto* coloured = List<UIListBoxEx>(parent, 0, 0, 100, 80, 0);
  // The lists overlap, but pixels are counted on each list's own surface, so they cannot disturb
  // each other.
  for (UIListCore* list : std::initializer_list<UIListCore*>{plain, withIds, coloured}) {
    list->selected = -1;
    list->AddItem("^00FF00ab", 0x000080);
    list->AddItem("cd", 0x000080);
    list->OnDraw();
  }
  EXPECT_GT(CountColour(plain, 0, 0, 50, 16, kGreen), 0);
  EXPECT_GT(CountColour(plain, 0, 16, 50, 16, kGreen), 0);
  EXPECT_GT(CountColour(withIds, 0, 16, 50, 16, kGreen), 0);
  EXPECT_GT(CountColour(coloured, 0, 0, 50, 16, kGreen), 0);
  // This list starts the second row afresh in the colour given to AddItem, where the other two go
  // on in the green set by the first row.
  EXPECT_EQ(CountColour(coloured, 0, 16, 50, 16, kGreen), 0);
}

TEST_F(ScrollListTest, CopyAllTextJoinsRowsAndNeverReadsPastThem) {
  RecordingParent* parent = Parent();
  auto* list = List<UIListBox>(parent, 0, 0, 100, 80, 0);
  list->AddItem("ab");
  list->AddItem("cd");
  // The buffers are zeroed beforehand, so the comparisons find an end to the text whether or not
  // the copy writes one.
  char buffer[8] = {};
  EXPECT_FALSE(list->CopyAllText(nullptr, 0));
  // A size of 0 means no limit, so the caller must have room for all the text. Other sizes count
  // characters: 3 cuts "abcd" to "abc", and 7 stops at its end.
  EXPECT_TRUE(list->CopyAllText(buffer, 0));
  EXPECT_EQ(std::string(buffer), "abcd");
  char small[8] = {};
  EXPECT_TRUE(list->CopyAllText(small, 3));
  EXPECT_EQ(std::string(small), "abc");
  char big[8] = {};
  EXPECT_TRUE(list->CopyAllText(big, 7));
  EXPECT_EQ(std::string(big), "abcd");
}

TEST_F(ScrollListTest, KeyedListsReportIdsOrIndexesAndKeepTheirBarAfterClearing) {
  RecordingParent* parent = Parent();
  auto* ids = List<UIListBoxID>(parent, 10, 10, 100, 32, 0);
  ids->AddItem("first", 7);
  ids->AddItem("second", 7);
  ids->AddItem("third", 9);
  EXPECT_EQ(ids->RowCount(), 3);
  // Two rows fit in 32 pixels, so three rows leave one to scroll.
  EXPECT_EQ(ids->VerticalBar()->range, 1);
  for (int row : {0, 1}) {
    parent->messages.clear();
    h.Click(30, 10 + 16 * row + 4);
    EXPECT_EQ(ids->GetSelected(), row);
    h.DoubleClickLeft();
    h.Frame();
    ASSERT_EQ(parent->messages.size(), 1u);
    // The message carries the row's id, not its index. Ids may repeat, so the parent cannot tell
    // these two rows apart by it.
    EXPECT_EQ(parent->messages[0].a2, 7);
  }
  ids->ClearItems();
  EXPECT_EQ(ids->RowCount(), 0);
  EXPECT_EQ(ids->GetSelected(), -1);
  EXPECT_EQ(ids->VerticalBar()->range, 1);  // until a row is added
  ids->AddItem("again", 1);
  EXPECT_EQ(ids->VerticalBar()->range, 0);

  auto* coloured = List<UIListBoxEx>(parent, 150, 10, 100, 80, 0);
  coloured->AddItem("red", 0x0000FF);
  coloured->AddItem("blue", 0xFF0000);
  EXPECT_EQ(coloured->FindRow("blue"), 1);
  EXPECT_EQ(coloured->FindRow("green"), -1);
  parent->messages.clear();
  h.Click(170, 10 + 16 + 4);
  h.DoubleClickLeft();
  h.Frame();
  ASSERT_EQ(parent->messages.size(), 1u);
  // Here the second argument is the row index, as in the plain list, and not the colour passed to
  // AddItem.
  EXPECT_EQ(parent->messages[0].a2, 1);
}

TEST_F(ScrollListTest, NaviMarksFollowTheMarkBaseAndPlaybackBlocksClicks) {
  RecordingParent* parent = Parent();
  auto* navi = List<UIListBoxNavi>(parent, 10, 10, 100, 80, 3);
  struct Case {
    int row, value;
    std::vector<int32_t> marks;
  };
  // With the starting mark base, rows count from 1: row 1 sets the first mark and row 3 the last.
  // Rows 0 and 4 fall outside and change nothing.
  const Case cases[] = {{1, 1, {1, 0, 0}}, {0, 1, {0, 0, 0}}, {3, 1, {0, 0, 1}}, {4, 1, {0, 0, 0}}};
  for (const Case& c : cases) {
    navi->ClearMarks();
    navi->SetMark(c.row, c.value);
    EXPECT_EQ(navi->Marks(), c.marks) << c.row;
  }
  h.Click(30, 10 + 16 + 4);
  EXPECT_EQ(navi->GetSelected(), 1);
  // A single click already sends message 6 here, where the plain list waits for a double click.
  ASSERT_EQ(parent->messages.size(), 1u);
  EXPECT_EQ(parent->messages[0].message, 6);
  h.Replay().playing = true;
  h.Click(30, 14);
  EXPECT_EQ(navi->GetSelected(), 1);
  EXPECT_EQ(parent->messages.size(), 1u);
  h.Replay().playing = false;
  // A base other than -1 is set first, so that the check below shows ClearItems resetting it.
  navi->SetMarkBase(5);
  navi->ClearItems();
  EXPECT_EQ(navi->GetMarkBase(), -1);
  EXPECT_TRUE(navi->Marks().empty());
}

TEST_F(ScrollListTest, ServerListBalloonFollowsRowsWithToolTips) {
  RecordingParent* parent = Parent();
  auto* servers = List<UIServerListBox>(parent, 10, 10, 100, 80, 3);
  // Tips are matched to rows by index, and an empty string stands for a row without one.
  servers->toolTips = {"first server is the oldest", "", "third"};
  servers->OnMouseHover(5, 4);
  // The pointer is kept because Balloon() turns null as soon as the hover reaches row 1 (20 / 16),
  // while the window's removal is checked after a frame.
  UIWindow* balloon = servers->Balloon();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(m.IsTopLevel(balloon));
  servers->OnMouseHover(5, 20);  // a row without a tool tip
  EXPECT_EQ(servers->Balloon(), nullptr);
  h.Frame();
  EXPECT_FALSE(m.IsTopLevel(balloon));
}

}  // namespace
}  // namespace uitest
