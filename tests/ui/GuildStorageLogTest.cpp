// The guild storage log window (253): the guild record's log sorted newest
// first and split by kind, ten rows a page on three tabs, paging forward and
// back, red highlighted rows, and the lists emptied when the window closes.
#include <string>
#include <vector>

#include "GuildFixture.h"
#include "ui/controls/UIStatics.h"
#include "ui/guild/UIGuildStorageLogWnd.h"

namespace guildtest {
namespace {

class GuildStorageLogTest : public GuildTest {
 protected:
  // The window reads the fixture's guild record: it goes before the record.
  void TearDown() override {
    m.DeleteWindow(WindowId::GuildStorageLog);
    GuildTest::TearDown();
  }
  // Entries "item<n>" at times "2026-01-<n>", kind 1 for even n; sorted
  // newest first they run from the highest n down.
  void Fill(int count) {
    std::vector<state::GuildStorageLogLine> lines;
    for (int n = 10; n < 10 + count; ++n) {
      state::GuildStorageLogLine line;
      line.itemName = "item" + std::to_string(n);
      line.count = uint32_t(n);
      line.kind = n % 2 == 0 ? 1 : 2;
      line.name = "Gina";
      line.time = "2026-01-" + std::to_string(n);
      line.highlight = n == 11;
      lines.push_back(line);
    }
    // Two pages arrive, then the last one sorts and splits.
    const size_t half = lines.size() / 2;
    data.guild.AddStorageLog({lines.begin(), lines.begin() + long(half)});
    data.guild.AddStorageLog({lines.begin() + long(half), lines.end()});
    data.guild.FinishStorageLog();
  }
  UIGuildStorageLogWnd* Open() {
    auto* w = dynamic_cast<UIGuildStorageLogWnd*>(m.MakeWindow(WindowId::GuildStorageLog));
    if (w) h.Frame();
    return w;
  }
  std::vector<std::string> Column(UIGuildStorageLogWnd& w, int column) {
    std::vector<std::string> out;
    for (int row = 0; row < UIGuildStorageLogWnd::kRows; ++row)
      if (!w.Cell(row, column)->FullText().empty()) out.push_back(w.Cell(row, column)->FullText());
    return out;
  }
  void Send(UIGuildStorageLogWnd& w, WindowMsg message, int value) {
    w.SendMsg(nullptr, message, value);
    h.Frame();
  }
};

TEST_F(GuildStorageLogTest, PagesOfTenWalkForwardAndBackOnEachTab) {
  Fill(25);  // items 10..34
  UIGuildStorageLogWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(0), 3);
  EXPECT_EQ(w->PageCount(1), 2);  // 13 put in
  EXPECT_EQ(w->PageCount(2), 2);  // 12 taken out
  auto items = Column(*w, 0);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front(), "item34");
  EXPECT_EQ(items.back(), "item25");
  EXPECT_EQ(Column(*w, 1).front(), "34");
  EXPECT_EQ(Column(*w, 3).front(), "2026-01-34");
  EXPECT_EQ(w->RowKinds().front(), 1);

  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);
  EXPECT_EQ(w->Page(), 3);
  items = Column(*w, 0);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items.back(), "item10");
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);  // no fourth page
  EXPECT_EQ(w->Page(), 3);
  // Back from the short last page: entries 10-19 again.
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kPreviousPage);
  EXPECT_EQ(w->Page(), 2);
  items = Column(*w, 0);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front(), "item24");
  // Back from a full page, then past the first page changes nothing.
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kPreviousPage);
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kPreviousPage);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_EQ(Column(*w, 0).front(), "item34");

  // A tab starts at its first page with its first entry.
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);
  Send(*w, WindowMsg::TabChanged, 2);
  EXPECT_EQ(w->Tab(), 2);
  EXPECT_EQ(w->Page(), 1);
  items = Column(*w, 0);
  ASSERT_EQ(items.size(), 10u);
  EXPECT_EQ(items.front(), "item33");
  for (uint8_t kind : w->RowKinds()) EXPECT_EQ(kind, 2);
  // The highlighted entry is red in all four columns.
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);
  items = Column(*w, 0);
  ASSERT_EQ(items.back(), "item11");
  const int row = int(items.size()) - 1;
  for (int column = 0; column < 4; ++column) EXPECT_EQ(w->Cell(row, column)->red, 255) << column;
  EXPECT_EQ(w->Cell(0, 0)->red, 0);
}

TEST_F(GuildStorageLogTest, AnEmptyLogShowsNoRowsAndClosingEmptiesTheLists) {
  UIGuildStorageLogWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(0), 0);
  EXPECT_TRUE(Column(*w, 0).empty());
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kNextPage);
  EXPECT_EQ(w->Page(), 1);
  m.DeleteWindow(WindowId::GuildStorageLog);
  h.Frame();

  Fill(3);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Column(*w, 0).size(), 3u);
  Send(*w, WindowMsg::Command, UIGuildStorageLogWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::GuildStorageLog), nullptr);
  for (const auto& list : data.guild.storageLog) EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace guildtest
