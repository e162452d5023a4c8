// Chat history boxes: wrapping, the row limit with link buttons aged out,
// sticking to the bottom, item and map labels with buttons, and the saved
// log and report (the report's key checked with md5sum on the written file).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "TagFixtures.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "ui/text/TagMgr.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIScrollBar.h"

namespace uitest {
namespace {

class ChatHisBoxTest : public UiTest {
 protected:
  ChatHisBoxTest() {
    kinds.Add(501, "Red Potion", 0);
    kinds.Add(1201, "Knife", 2);
  }
  // The frame holds the box at (10, 10). The default height of 70 shows five rows of 14, which the
  // scrolling tests count on.
  template <typename T = UIChatHisBox>
  T* Make(int width = 240, int height = 70) {
    auto* frame = Top("frame", 0, 0, 300, 200);
    auto* box = frame->NewChild<T>();
    box->CreateList(10, 10, width, height, 0);
    frame->AddChild(box);
    return box;
  }
  std::string Link(int32_t id, int32_t type) const {
    ITEM_INSTANCE item;
    item.SetItemId(id);
    item.type = type;
    return MakeItemLinkText(tables, item);
  }
  // Binary mode keeps the CR LF pairs as written. An empty file and a missing one both give an
  // empty string, so callers first assert that saving succeeded.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // This must stay above kinds, because members are initialised in declaration order and kinds is
  // built from this reference. The constructor body then adds the items once both exist.
  ItemTables& tables = h.State().m_itemTables;
  ScopedItemKinds kinds{tables};
};

TEST_F(ChatHisBoxTest, AddTextWrapsWithNamesAndAddLineDoesNot) {
  UIChatHisBox* box = Make();
  const std::string wide(80, 'w');
  box->AddLine(wide, 0xFF, "Ann");
  EXPECT_EQ(box->RowCount(), 1);
  box->AddText(wide, 0xFF, "Bob");
  EXPECT_GT(box->RowCount(), 2);
  // Row 0 is Ann's unwrapped line, so the loop starts at 1. A wrapped text without links repeats
  // the name on its further rows, unlike a line broken before a label.
  for (int r = 1; r < box->RowCount(); ++r) EXPECT_STREQ(box->GetRowName(r), "Bob");
  box->AddLine("", 0x00FF00, nullptr);
  EXPECT_EQ(box->RowText(box->RowCount() - 1), "");
  EXPECT_EQ(box->GetRowName(box->RowCount() - 1), nullptr);
  EXPECT_EQ(box->RowColours().back(), 0x00FF00u);
  EXPECT_EQ(box->RowColours().size(), size_t(box->RowCount()));
}

// The box holds 240 rows. The next line first drops the oldest 120 and is then added, which leaves
// 121. Buttons point at rows by number, so they have to be removed or renumbered in the same step.
TEST_F(ChatHisBoxTest, RowLimitDropsTheOldestHalfAndAgesLinkButtons) {
  UIChatHisBox* box = Make();
  box->AddLine("first " + Link(501, 0), 0xFFFFFF, "Ann");
  ASSERT_EQ(box->ItemLinkGroups().size(), 1u);
  for (int i = 1; i < 200; ++i) box->AddLine("line " + std::to_string(i), 0xFFFFFF, nullptr);
  box->AddLine("late " + Link(1201, 4), 0xFFFFFF, nullptr);  // row 200
  for (int i = 201; i < 240; ++i) box->AddLine("line " + std::to_string(i), 0xFFFFFF, nullptr);
  ASSERT_EQ(box->RowCount(), 240);
  const size_t childrenBefore = box->GetChildren().size();
  box->AddLine("newest", 0xFFFFFF, nullptr);
  EXPECT_EQ(box->RowCount(), 121);
  EXPECT_EQ(box->RowText(0), "line 120");
  EXPECT_EQ(box->RowText(120), "newest");
  // The first link's row was dropped with its button; the late one moved up.
  ASSERT_EQ(box->ItemLinkGroups().size(), 1u);
  // The late link was on row 200, and 200 - 120 = 80.
  EXPECT_EQ(box->ItemLinkGroups()[0][0]->line, 80);
  EXPECT_EQ(box->GetChildren().size(), childrenBefore - 1);
  EXPECT_EQ(box->RowColours().size(), 121u);
}

// A reader scrolled up keeps the same lines in view when the oldest half goes,
// and the bar's thumb moves with them at once.
TEST_F(ChatHisBoxTest, TheRowsInViewStayInViewWhenTheOldestHalfGoes) {
  UIChatHisBox* box = Make();  // five rows of 14
  for (int i = 0; i < 240; ++i) box->AddLine("line " + std::to_string(i), 0xFFFFFF, nullptr);
  // ScrollBy takes a distance and not a target, so the current first row is subtracted to arrive
  // at exactly 200.
  box->SendMsg(nullptr, WindowMsg::ScrollBy, 200 - box->firstRow);
  ASSERT_EQ(box->firstRow, 200);
  ASSERT_NE(box->VerticalBar(), nullptr);
  box->AddLine("newest", 0xFFFFFF, nullptr);
  EXPECT_EQ(box->firstRow, 80);
  EXPECT_EQ(box->RowText(80), "line 200");
  EXPECT_EQ(box->VerticalBar()->GetPos(), 80);
}

TEST_F(ChatHisBoxTest, StaysAtTheBottomUnlessScrolledUp) {
  UIChatHisBox* box = Make();  // five rows of 14
  for (int i = 0; i < 8; ++i) box->AddLine("l" + std::to_string(i), 0, nullptr);
  // Eight rows with five in view put the last page at 8 - 5 = 3.
  EXPECT_EQ(box->firstRow, 3);
  box->SendMsg(nullptr, WindowMsg::ScrollBy, -2);
  EXPECT_EQ(box->firstRow, 1);
  box->AddLine("more", 0, nullptr);
  EXPECT_EQ(box->firstRow, 1);
  // Ten rows down from row 1 asks for more than the nine rows allow. The box counts as being at
  // the bottom again, so the next line takes it to 10 - 5 = 5.
  box->SendMsg(nullptr, WindowMsg::ScrollBy, 10);
  box->AddLine("again", 0, nullptr);
  EXPECT_EQ(box->firstRow, box->RowCount() - 5);
}

TEST_F(ChatHisBoxTest, ALabelWaitingForItsMakersNameAsksForIt) {
  std::vector<uint32_t> awaited;
  m.awaitMakerName = [&](uint32_t id) { awaited.push_back(id); };
  ITEM_INSTANCE forged;
  forged.SetItemId(1201);
  forged.type = 4;
  forged.cards[0] = 255;  // maker-named: the maker's id in cards 2 and 3
  forged.cards[2] = 0x1234;
  forged.cards[3] = 2;
  UIChatHisBox* box = Make();
  box->AddLine("by " + MakeItemLinkText(tables, forged), 0xFFFFFF, nullptr);
  ASSERT_EQ(box->ItemLinkGroups().size(), 1u);
  ASSERT_EQ(box->ItemLinkGroups()[0].size(), 1u);
  // Card 3 is the high half of the id and card 2 the low half: 2 * 65536 + 4660 = 135732.
  EXPECT_EQ(awaited, std::vector<uint32_t>{(2u << 16) + 0x1234});
  box->AddLine("plain " + Link(501, 0), 0xFFFFFF, nullptr);
  EXPECT_EQ(awaited.size(), 1u);
  // The hook captures the local vector by reference while the manager outlives this test body, so
  // it is cleared before the vector goes.
  m.awaitMakerName = nullptr;
}

TEST_F(ChatHisBoxTest, ItemAndMapLinksShowLabelsWithButtons) {
  UIChatHisBox* box = Make();
  box->AddLine("sell " + Link(1201, 4) + " cheap", 0xFFFFFF, "Ann");
  ASSERT_EQ(box->RowCount(), 1);
  EXPECT_EQ(box->RowText(0), "sell <Knife [2]> cheap");
  ASSERT_EQ(box->ItemLinkGroups().size(), 1u);
  UIItemTagButton* button = box->ItemLinkGroups()[0][0];
  EXPECT_EQ(button->GetId(), 459);
  EXPECT_EQ(button->caption, "<Knife [2]>");
  // lineX is the width of the text before the label, so the button covers the label wherever it
  // falls in the row.
  EXPECT_EQ(button->lineX, box->GetTextWidth("sell ", 0, 0, 12, false, false));
  // The button's place is read after OnDraw because drawing is what puts it there, here one pixel
  // right of lineX and two down.
  box->OnDraw();
  EXPECT_EQ(button->GetX(), button->lineX + 1);
  EXPECT_EQ(button->GetY(), 2);
  // A link that does not decode stays as written, without a button; a line
  // with an opening tag only is one unbroken row.
  box->AddLine("odd <ITEML>000009zz</ITEML>", 0, nullptr);
  EXPECT_EQ(box->RowText(1), "odd <ITEML>000009zz</ITEML>");
  // The undecoded link still adds a group, an empty one, so group numbers go on counting such
  // lines.
  EXPECT_TRUE(box->ItemLinkGroups()[1].empty());
  box->AddLine("cut <ITEML>00001", 0, nullptr);
  EXPECT_EQ(box->RowText(2), "cut <ITEML>00001");

  box->AddLine("meet " + MakeNaviLinkText("prontera", 150, 80), 0xFFFFFF, nullptr);
  ASSERT_EQ(box->MapLinkGroups().size(), 1u);
  UINaviLinkButton* map = box->MapLinkGroups()[0][0];
  EXPECT_EQ(map->GetId(), 433);
  EXPECT_EQ(map->line, 3);
  EXPECT_NE(box->RowText(3).find(map->caption), std::string::npos);
  map->OnLBtnDown(1, 1);
  ASSERT_EQ(h.Mode().naviTargets.size(), 1u);
  EXPECT_EQ(h.Mode().naviTargets[0].map, "prontera");
}

TEST_F(ChatHisBoxTest, ALabelThatDoesNotFitStartsTheNextRow) {
  UIChatHisBox* box = Make(120, 70);
  box->AddLine("aaaa bbbb cccc " + Link(501, 0), 0, "Ann");
  ASSERT_EQ(box->RowCount(), 2);
  EXPECT_EQ(box->RowText(1).rfind("<Red", 0), 0u) << box->RowText(1);
  // Both rows of the broken line get a group: the first is empty, and the second holds the button
  // of the label that was kept whole.
  ASSERT_EQ(box->ItemLinkGroups().size(), 2u);
  ASSERT_EQ(box->ItemLinkGroups()[1].size(), 1u);
  EXPECT_EQ(box->ItemLinkGroups()[1][0]->lineX, 0);
  EXPECT_EQ(box->ItemLinkGroups()[1][0]->line, 1);
  EXPECT_EQ(box->GetRowName(1), nullptr);  // further rows carry no name
}

// Stored lines are kept apart from the rows on show, which is why the text goes in through both
// StoreLine and AddText. A rebuild needs a changed width and the last argument set; either one
// alone leaves the rows as they are.
TEST_F(ChatHisBoxTest, StoredLinesRebuildAtANewWidthOnly) {
  UIChatHisBox* box = Make();
  const std::string wide(60, 'q');
  box->StoreLine(wide, 0, "");
  box->AddText(wide, 0, nullptr);
  const int rows = box->RowCount();
  box->ResizeBox(240, 70, true);
  EXPECT_EQ(box->RowCount(), rows);
  box->ResizeBox(400, 70, false);
  EXPECT_EQ(box->RowCount(), rows);
  box->ResizeBox(120, 70, true);
  EXPECT_GT(box->RowCount(), rows);
  // The wide line is entry 0, so these bring the store to 241. It drops 120 as the rows do, which
  // leaves 121 entries starting at s120.
  for (int i = 1; i < 241; ++i) box->StoreLine("s" + std::to_string(i), 0, "");
  EXPECT_EQ(box->StoredLines().size(), 121u);
  EXPECT_EQ(box->StoredLines().front(), "s120");
}

TEST_F(ChatHisBoxTest, LogAndReportAreWrittenWithCrLfAndAKeyMd5sumAgreesWith) {
  auto* box = Make<UIChatHisBox2>();
  testsupport::TempDir dir;
  const std::string log = dir.Path() + "/log.txt", report = dir.Path() + "/report.txt";
  ASSERT_TRUE(box->SaveToFile(log));
  EXPECT_EQ(Read(log), "");
  box->AddLine("hello", 0, "Ann");
  box->AddLine("\xB0\xA1 world", 0, nullptr);
  ASSERT_TRUE(box->SaveToFile(log));
  EXPECT_EQ(Read(log), "hello\r\n\xB0\xA1 world\r\n");
  ASSERT_TRUE(box->SaveReport(report));
  const std::string text = Read(report);
  const size_t keyAt = text.find("Key value:");
  // The report opens with the same bytes as the log, so the key line starts where the log ends.
  // The 10 added below is the length of the label.
  ASSERT_EQ(keyAt, Read(log).size());
  const std::string key = text.substr(keyAt + 10);
  ASSERT_EQ(key.size(), 28u);

  // md5sum of the bytes before the key line.
  const std::string body = dir.Path() + "/body";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before md5sum reads it.
  std::ofstream(body, std::ios::binary) << text.substr(0, keyAt);
  FILE* pipe = popen(("md5sum '" + body + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char hex[33] = {};
  ASSERT_EQ(fread(hex, 1, 32, pipe), 32u);
  pclose(pipe);
  uint8_t digest[16];
  for (int i = 0; i < 16; ++i) digest[i] = uint8_t(std::stoi(std::string(hex + 2 * i, 2), nullptr, 16));
  EXPECT_EQ(key, UIChatHisBox2::MakeReportKey(digest));

  const uint8_t one[16] = {1, 0, 0, 0, 36};
  // Four bytes make one group of seven digits, lowest digit first: 1 gives 1000000, and 36 carries
  // into the second place as 0100000.
  EXPECT_EQ(UIChatHisBox2::MakeReportKey(one), "1000000" "0100000" "0000000" "0000000");
  EXPECT_FALSE(box->SaveToFile(dir.Path() + "/missing/folder/x.txt"));
}

TEST_F(ChatHisBoxTest, DoubleClickTellsTheRowsName) {
  UIChatHisBox* box = Make();
  box->AddLine("hi", 0, "Ann");
  box->AddLine("there", 0, nullptr);
  // Rows are 14 high, so y 17 is the unnamed row 1 and y 3 is Ann's row 0.
  box->OnLBtnDown(5, 14 + 3);
  box->OnLBtnDblClk(5, 14 + 3);
  box->OnLBtnDown(5, 3);
  box->OnLBtnDblClk(5, 3);
  // Only the named row reached the frame (message 6 with 342).
  int named = 0;
  for (const std::string& entry : Take())
    if (entry.find("Msg6(342") != std::string::npos) ++named;
  EXPECT_EQ(named, 1);
}

// The using line makes RowTextX public here so that the test can call it directly.
struct AlignProbe : UIChatHisBox {
  using UIChatHisBox::RowTextX;
};

TEST_F(ChatHisBoxTest, RowsAlignRightOnTheArabicInterfaceOnly) {
  auto* box = Make<AlignProbe>();
  const std::string row = "salam";
  EXPECT_EQ(box->RowTextX(row, 2), 2);
  m.languageType = [] { return 19; };
  const int width = box->GetTextWidth(row, -1, 0, 12, false, false);
  // The row is measured from the right edge of the 240 wide box, yet a larger x still moves it
  // right: x 2 leaves 19 pixels and x 3 leaves 18.
  EXPECT_EQ(box->RowTextX(row, 2), 240 - width - 19);
  EXPECT_EQ(box->RowTextX(row, 3), 240 - width - 18);
  // The language still answers 19, so this switch alone is enough to turn right alignment off.
  m.rightToLeft = 0;
  EXPECT_EQ(box->RowTextX(row, 2), 2);
}

TEST_F(ChatHisBoxTest, SlimBoxAddsNamelessLinesAndFollowsOnlyWithAutoScroll) {
  auto* box = Make<UIChatHisBox3>();  // five rows of 14
  for (int i = 0; i < 8; ++i) box->AddPlainLine("l" + std::to_string(i), 0xFF);
  EXPECT_EQ(box->firstRow, 3);
  EXPECT_EQ(box->GetRowName(7), nullptr);
  EXPECT_EQ(box->RowColours().size(), 8u);
  box->autoScroll = 0;
  box->AddPlainLine("quiet", 0xFF);
  // Nine rows would put the last page at 4; with autoScroll at 0 the view stays on 3.
  EXPECT_EQ(box->firstRow, 3);
}

}  // namespace
}  // namespace uitest
