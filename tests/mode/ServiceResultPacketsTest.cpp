// The service-result group through the journal: the refine announcement's
// message by kind, the merge window closing on every result, the inventory
// expansion's question with the sizes and its two answers, and results
// outside the tables doing nothing.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using journaltest::Writer;

class ServiceResultPacketsTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    journal.facts.messages = {{3271, "%s refined +%d %s!"}, {3272, "%s: +%d %s"}, {2171, "Merged"},
                              {2172, "Merge failed"},       {3561, "Use %s to grow from %d to %d?"},
                              {3563, "Full"},               {3566, "Expanded"},
                              {2825, "Later"},              {3333, "No items"},
                              {3332, "No landing"},         {3331, "No start"},
                              {3352, "Unusable"},           {3606, "Pass bought"},
                              {3607, "Pass in use"},        {3612, "Pass active"}};
  }
};

}  // namespace

TEST_F(ServiceResultPacketsTest, TheRefineAnnouncementTakesItsMessageByKind) {
  for (int kind : {1, 0, 2}) {
    Writer w(0x0ADA);
    w.Name("Ann", 24).Int(1201, 4).Int(9, 1).Int(kind, 1);
    const Lines lines = Run(w.bytes);
    const std::string start = kind == 1 ? "Ann refined +9 " : "Ann: +9 ";
    int found = 0;
    for (const std::string& l : lines) found += l.find(start) != std::string::npos ? 1 : 0;
    EXPECT_EQ(found, 2) << kind;  // the balloon and the chat line
  }
}

TEST_F(ServiceResultPacketsTest, TheMergeWindowClosesOnEveryResult) {
  const struct {
    int result;
    int lines;
  } cases[] = {{0, 1}, {1, 1}, {5, 0}};
  for (const auto& c : cases) {
    journal.facts.openWindows.insert(227);
    Writer w(0x096F);
    w.Int(3, 2).Int(4, 2).Int(c.result, 1);
    const Lines lines = Run(w.bytes);
    EXPECT_EQ(CountOf(lines, "chat"), c.lines) << c.result;
    EXPECT_TRUE(Has(lines, "window 227 closed")) << c.result;
  }
}

TEST_F(ServiceResultPacketsTest, TheExpansionAsksWithTheSizesAndSendsTheAnswer) {
  Writer check(0x0B15), full(0x0B17), odd(0x0B17);
  check.Int(0, 1).Int(6000, 4);
  full.Int(2, 1);
  odd.Int(9, 1);
  const Lines asked = Run(check.bytes);
  ASSERT_EQ(CountOf(asked, "yes/no box"), 1);
  EXPECT_EQ(asked[0], "yes/no box \"Use item6000 to grow from 100 to 110?\"");
  EXPECT_EQ(CountOf(asked, "game message 312 "), 1);  // the journal answers no
  EXPECT_EQ(CountOf(Run(full.bytes), "chat"), 1);
  EXPECT_TRUE(Run(odd.bytes).empty());
  EXPECT_EQ(FeedMalformed("service results", 0, "chat", "chat"), 5);
}

// The airship result only acts while window 338 is open; each result has its
// own texts, and results outside the table (the i32 read unsigned) do nothing.
TEST_F(ServiceResultPacketsTest, TheAirshipResultShowsItsTextsOnlyWithTheWindowOpen) {
  const struct {
    int64_t result;
    Lines expected;
  } cases[] = {
      {0, {"modal box ended 183"}},
      {1, {"airship notice \"Later\""}},
      {2, {"airship notice \"No items\""}},
      {3, {"airship notice \"No landing\""}},
      {4, {"airship notice \"No start\""}},
      {5, {"airship notice \"Unusable\""}},
      {6,
       {"airship notice \"Pass bought\"", "chat 1 \"Pass bought\" colour=0000FF kind=0",
        "airship pass tip \"Pass active\""}},
      {7, {"chat 1 \"Pass in use\" colour=0000FF kind=0"}},
      {8, {}},
      {-1, {}},
  };
  for (const auto& c : cases) {
    Writer w(0x0A4A);
    w.Int(c.result, 4);
    journal.facts.openWindows.clear();
    EXPECT_TRUE(Run(w.bytes).empty()) << c.result;  // the window is closed
    journal.facts.openWindows.insert(338);
    EXPECT_EQ(Run(w.bytes), c.expected) << c.result;
  }
}
