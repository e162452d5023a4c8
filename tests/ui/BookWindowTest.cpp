// The book window (106): pages of 19 lines, the "%" colour line, bookmarks
// past the last page, paging at both ends, and auto-read's lines into the
// chat with its blank-line step and the close after the last line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/book/BookText.h"
#include "ui/book/UIBookWnd.h"
#include "ui/book/UICardItemIllustWnd.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/WindowId.h"
#include "fakes/ui/book/BookWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using uiharness::UiHarness;

class FakeBooks : public ui::FakeBookFacts {
 public:
  std::string BookTitle(const std::string& id) override { return "Book " + id; }
  bool ReadBook(const std::string& id, std::string* text) override {
    const auto found = files.find(id);
    if (found == files.end()) return false;
    *text = found->second;
    return true;
  }
  int32_t Bookmark(const std::string& title) override { return marks.count(title) ? marks[title] : 1; }
  void SaveBookmark(const std::string& title, int32_t page) override { marks[title] = page; }
  std::map<std::string, std::string> files;
  std::map<std::string, int32_t> marks;
};

std::string Lines(int count, const std::string& stem = "line ") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += stem + std::to_string(i) + "\n";
  return text;
}

class BookWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterBookWindow(m.Registry(), &books);
  }
  void TearDown() override { m.RemoveAllWindows(); }
  UIBookWnd* Open(const std::string& id, int control = UIBookWnd::kRead, int page = 0) {
    auto* w = dynamic_cast<UIBookWnd*>(m.MakeWindow(WindowId::Book));
    if (w) w->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>(id.c_str()), control, page);
    return w;
  }
  std::vector<std::string> ChatLines() {
    std::vector<std::string> out;
    for (const auto& line : h.Chat().lines) out.push_back(line.first);
    return out;
  }
  FakeBooks books;
};

}  // namespace

TEST(BookText, TheColourLineReadsSixCharactersAndNothingPastItsLine) {
  const struct {
    std::string text;
    int red, green, blue;
  } cases[] = {
      {"%FF8000\nx", 255, 128, 0},
      {"%ff80a0", 255, 128, 160},
      {"%F", 240, 0, 0},          // the file ends after one digit
      {"%", 0, 0, 0},
      {"%12\nAABBCC", 0x12, 0x0A, 0xAB},  // six characters whatever they are: a line feed counts as 0
      {"%GG10ZZ", 0, 0x10, 0},      // other characters count as 0
  };
  for (const auto& c : cases) {
    // The text is copied into a buffer of its exact size, so that a read past it would be seen by ASan.
    const std::vector<char> bytes(c.text.begin(), c.text.end());
    const book::PageColour colour = book::ReadColourLine(std::string_view(bytes.data(), bytes.size()));
    EXPECT_EQ(colour.red, c.red) << c.text;
    EXPECT_EQ(colour.green, c.green) << c.text;
    EXPECT_EQ(colour.blue, c.blue) << c.text;
  }
  EXPECT_EQ(book::StripColourCodes("^FF0000red^000000 and ^12 plain"), "red and ^12 plain");
}

TEST(BookText, AStrippedLineKeepsItsCharsetMarkInFrontOfEachPiece) {
  const struct {
    const char* line;
    const char* said;
  } cases[] = {
      {"|01^ff0000ab^000000cd", "|01ab|01cd"},
      {"|1Fab^ff0000cd", "|1Fab|1Fcd"},
      {"|01plain", "|01plain"},
      {"|01^ff0000", ""},
      {"ab^ff0000cd", "abcd"},
      {"a|01b^ff0000c", "a|01bc"},  // a mark inside the line is only text
      {"|0x^ff0000ab", "|0xab"},     // not a mark: no hexadecimal digits
  };
  for (const auto& c : cases) EXPECT_EQ(book::StripColourCodes(c.line), c.said) << c.line;
}

TEST_F(BookWindowTest, PagesHoldNineteenLines) {
  const struct {
    int lines, pages;
  } cases[] = {{19, 1}, {20, 2}, {38, 2}, {39, 3}};
  for (const auto& c : cases) {
    const std::string id = std::to_string(c.lines);
    books.files[id] = Lines(c.lines);
    UIBookWnd* w = Open(id);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LineCount(), c.lines) << c.lines;
    EXPECT_EQ(w->PageCount(), c.pages) << c.lines;
    EXPECT_EQ(w->CurrentPage(), 1);
    EXPECT_EQ(w->PageLines().size(), size_t(std::min(c.lines, 19)));
    m.DeleteWindow(WindowId::Book);
  }
  // An empty book has no pages and shows nothing on page 1.
  books.files["0"] = "";
  UIBookWnd* w = Open("0");
  EXPECT_EQ(w->PageCount(), 0);
  EXPECT_EQ(w->CurrentPage(), 1);
  EXPECT_TRUE(w->PageLines().empty());
}

TEST_F(BookWindowTest, TheColourLineIsNotShownAndAMissingFileChangesNothing) {
  books.files["7"] = "%FF8000\n" + Lines(3);
  UIBookWnd* w = Open("7");
  EXPECT_EQ(w->LineCount(), 3);
  EXPECT_EQ(w->PageLines().front(), "line 1");
  EXPECT_EQ(w->Colour().red, 255);
  EXPECT_EQ(w->Colour().green, 128);
  // Another book without a file leaves the lines as they were.
  w->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>("8"), UIBookWnd::kRead, 0);
  EXPECT_EQ(w->LineCount(), 3);
  EXPECT_EQ(w->Colour().red, 255);
}

// A page's lines go to the viewer at 100 bytes a row: a book line that fits
// the page's width but holds more bytes than that takes more than one row.
// (Real glyphs: with narrow letters a line of the page holds more than 100.)
TEST(BookWindowGlyphs, APageLineOfMoreThanAHundredBytesTakesMoreThanOneRow) {
  UiHarness h(800, 600, uiharness::Glyphs::kFonts);
  h.State().MsgStrings().Load(nullptr);
  FakeBooks books;
  RegisterBookWindow(h.Mgr().Registry(), &books);
  std::string words;
  for (int i = 0; i < 60; ++i) words += "i ";
  words.pop_back();  // 119 bytes of narrow words
  const struct {
    std::string line;
    std::vector<std::string> rows;
  } cases[] = {
      {"a short line", {"a short line"}},
      {std::string(89, 'i') + " " + std::string(9, 'i'), {std::string(89, 'i') + " " + std::string(9, 'i')}},
      // The row ends after the blank that closes its hundredth byte.
      {words, {words.substr(0, 100), words.substr(100)}},
  };
  for (const auto& c : cases) {
    books.files["9"] = c.line + "\n";
    auto* w = dynamic_cast<UIBookWnd*>(h.Mgr().MakeWindow(WindowId::Book));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::OpenBook, reinterpret_cast<intptr_t>("9"), UIBookWnd::kRead, 0);
    ASSERT_EQ(w->LineCount(), 1) << c.line;  // one line of the book: it fits the page's width
    ASSERT_NE(w->Viewer(), nullptr);
    EXPECT_EQ(w->Viewer()->Rows(), c.rows) << c.line;
    h.Mgr().DeleteWindow(WindowId::Book);
  }
  h.Mgr().RemoveAllWindows();
}

TEST_F(BookWindowTest, BookmarksAndPagingKeepWithinTheBook) {
  books.files["5"] = Lines(45);  // three pages
  books.marks["Book 5"] = 9;     // past the last page
  UIBookWnd* w = Open("5");
  EXPECT_EQ(w->CurrentPage(), 1);
  const struct {
    WindowMsg message;
    intptr_t control;
    int page;
  } steps[] = {{WindowMsg::Command, UIBookWnd::kPrevious, 1},
               {WindowMsg::Command, UIBookWnd::kNext, 2},
               {WindowMsg::LineRight, 0, 3},
               {WindowMsg::LineRight, 0, 3},
               {WindowMsg::LineLeft, 0, 2}};
  for (const auto& s : steps) {
    w->SendMsg(nullptr, s.message, s.control);
    EXPECT_EQ(w->CurrentPage(), s.page) << MsgNumber(s.message) << " " << s.control;
  }
  EXPECT_EQ(w->PageLines().front(), "line 20");
  w->SendMsg(nullptr, WindowMsg::Command, UIBookWnd::kClose);
  EXPECT_EQ(books.marks["Book 5"], 2);
  EXPECT_EQ(m.GetWindow(WindowId::Book), nullptr);
  // Opened again from its bookmark.
  EXPECT_EQ(Open("5")->CurrentPage(), 2);
}

TEST_F(BookWindowTest, AutoReadSaysALineEveryFourSecondsStepsOverOneBlankAndClosesAtTheEnd) {
  books.files["3"] = "first\n\nafter one blank\n\n\nafter two blanks\n";
  UIBookWnd* w = Open("3", UIBookWnd::kAutoRead);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->AutoReading());
  EXPECT_FALSE(w->IsShown());
  const int lines = w->LineCount();
  for (int step = 0; step < 8 && m.GetWindow(WindowId::Book); ++step) {
    h.Clock().Advance(UIBookWnd::kReadIntervalMs + 1);
    w->OnProcess();
  }
  EXPECT_EQ(ChatLines(), (std::vector<std::string>{"first", "after one blank", " ", "after two blanks"})) << lines;  // the wrap keeps an empty line as " "
  for (const auto& line : h.Chat().lines) EXPECT_EQ(line.second, UIBookWnd::kReadColour);
  EXPECT_EQ(m.GetWindow(WindowId::Book), nullptr);
}

TEST_F(BookWindowTest, TheCardIllustrationOfANonCardClosesIt) {
  RegisterCardIllustrationWindow(m.Registry());
  const char* const ids[] = {"501", "not a number", ""};
  for (const char* id : ids) {
    UIWindow* w = m.MakeWindow(WindowId::CardIllustration);
    ASSERT_NE(w, nullptr) << id;
    w->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>(id), 1);
    EXPECT_EQ(m.GetWindow(WindowId::CardIllustration), nullptr) << id;
  }
}
