// The tips: their rows and refusals, the random pick (and none to pick),
// the search, and the illustration's place.
#include <gtest/gtest.h>

#include "contents/tipbox/TipBoxMgr.h"
#include "platform/MessageBox.h"

namespace {

// Runs the rows inside main and gives back their answers joined by '|'. The prefix is emptied on a
// copy of the table, while the rows still fill m, so several runs on one manager add up. An answer
// of nil would drop out of the list and shift the later ones.
std::string RunRows(CTipBoxMgr& m, const std::string& calls) {
  platform::RecordingMessageBoxSink boxes;
  auto table = m.Table();
  table.falsePrefix = "";
  const std::string script = "function main() local out = {} local function c(f, ...) local ok, t = f(...) "
                             "out[#out + 1] = t end " + calls + " return false, table.concat(out, '|') end";
  EXPECT_FALSE(script::LoadContentTableBytes(script, "tips", table));
  return boxes.Count() == 1 ? boxes.Boxes()[0].text : "no box";
}

TEST(TipBoxMgrTest, RowsPagesAndRefusals) {
  CTipBoxMgr m;
  EXPECT_EQ(RunRows(m, R"(
    c(AddTip, 1, 'Walking', 1, '')
    c(AddTip, 0, 'Zero', 1, '')
    c(AddTip, 2, 'Hidden', 0, 'npc')
    c(AddPage, 1, 'first\\nsecond')
    c(AddPage, 'x', 'page')
    c(AddPageEx, 1, -1, 1, 2, 3, 4, 5, 1.5)
    c(AddPageEx, 1, 4, 1, 2, 3, 4, 5, 'x')
    c(AddImgcoord, 2, 1, 100))"),
            "good|1st argment is must number|good|good|2st argment is must number|good|8nd argment is must number|good");
  ASSERT_EQ(m.Tips().at(1).pages.size(), 1u);
  // Lua turns the script's double backslash into one, so AddPage gets a backslash and an n and
  // makes a line break of them.
  EXPECT_EQ(m.Tips().at(1).pages[0], "first\nsecond");
  // The row with -1 answers good but adds no page, and the one with 'x' is refused.
  EXPECT_TRUE(m.Tips().at(1).extraPages.empty());
  EXPECT_EQ(m.Tips().count(0), 0u);
  EXPECT_EQ(m.GetTipTitle(2), "Hidden");
  EXPECT_EQ(m.GetTipTitle(9), "");
}

TEST(TipBoxMgrTest, TheRandomPickWithoutCandidatesKeepsTheCurrentTip) {
  CTipBoxMgr m;
  // Neither tip can be picked: the first because of its id 1000, the second because of its 0.
  RunRows(m, "c(AddTip, 1000, 'Late', 1, '') c(AddTip, 3, 'Unlisted', 0, '')");
  m.SelectTip(3, nullptr);
  EXPECT_EQ(m.PickRandomTip([] { return 7; }, nullptr).title, "Unlisted");
  EXPECT_FALSE(m.HasCandidates());
  RunRows(m, "c(AddTip, 4, 'Four', 1, '') c(AddTip, 5, 'Five', 1, '')");
  EXPECT_EQ(m.PickRandomTip([] { return 7; }, nullptr).title, "Five");  // 7 % 2 = 1
  // The search goes by title over all tips, so "Late" is found although the pick passes it over.
  EXPECT_EQ(m.SearchTips("F").size(), 2u);
  EXPECT_EQ(m.SearchTips("Late").size(), 1u);
}

TEST(TipBoxMgrTest, IllustrationsArePlacedInTheirCell) {
  CTipBoxMgr m;
  RunRows(m, "c(AddTip, 1, 'Bmp', 1, '\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\\\pic') "
         "c(AddImgcoord, 1, 1, 100) c(AddTip, 2, 'Spr', 1, 'big') c(AddImgcoord, 2, 9, 100)");
  // Stands in for reading the picture: a bitmap is 100 by 40, a sprite 300 by 400, which is larger
  // than the 240 by 320 that the last checks expect as its far edges.
  const auto size = [](const std::string&, bool sprite, int& w, int& h) {
    w = sprite ? 300 : 100, h = sprite ? 400 : 40;
    return true;
  };
  m.SelectTip(1, size);
  EXPECT_EQ(m.imageKind, 0);
  EXPECT_FLOAT_EQ(m.imageX, 1);
  EXPECT_EQ(m.leftClip, 11);  // x = 40 - 50 = -10 is pushed to 1: 11 pixels cut
  m.SelectTip(2, size);
  EXPECT_EQ(m.imageKind, 1);
  EXPECT_EQ(m.imagePath, "sprite\\big.spr");
  // Place 9 is the last one, so the drawn part ends exactly at the right and bottom edges.
  EXPECT_FLOAT_EQ(m.imageX + m.imageWidth, 240);
  EXPECT_FLOAT_EQ(m.imageY + m.imageHeight, 320);
}

}  // namespace
