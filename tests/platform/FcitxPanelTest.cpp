// Fcitx 5's panel signals made into the input-method events: the pre-edit's
// cursor from bytes to code points, the candidate pages into one list with
// the selection in it, and the keys handed back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ime/FcitxPanel.h"

namespace {

using platform::FcitxPanel;
using platform::InputMethodEvents;
using Strings = std::vector<std::string>;

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

struct Heard {
  std::string preedit = "(none)";
  int cursor = -99;
  Strings commits;
  Strings list;
  int selection = -99;
  int pageSize = -99;
  bool shown = false;
  int lookups = 0;
};

InputMethodEvents Listen(Heard& heard) {
  InputMethodEvents events;
  events.preedit = [&heard](const std::string& text, int cursor) {
    heard.preedit = text;
    heard.cursor = cursor;
  };
  events.commit = [&heard](const std::string& text) { heard.commits.push_back(text); };
  events.lookup = [&heard](const Strings& list, int selection, int pageSize, bool shown) {
    heard.list = list;
    heard.selection = selection;
    heard.pageSize = pageSize;
    heard.shown = shown;
    ++heard.lookups;
  };
  return events;
}

TEST(FcitxPanelTest, ThePreeditsCursorComesInCodePointsWhateverByteItNames) {
  struct Case {
    Strings segments;
    int cursorBytes;
    std::string text;
    int cursor;
  };
  // "ni" then "你好" (three bytes each).
  const Case cases[] = {
      {{"ni", " hao"}, 2, "ni hao", 2},
      {{U8(u8"你"), U8(u8"好")}, 3, U8(u8"你好"), 1},
      {{U8(u8"你"), U8(u8"好")}, 6, U8(u8"你好"), 2},
      // Inside a character: before it.
      {{U8(u8"你好")}, 4, U8(u8"你好"), 1},
      {{U8(u8"你好")}, 1, U8(u8"你好"), 0},
      // Past the end, or none: at the end.
      {{"ni"}, 40, "ni", 2},
      {{U8(u8"a你")}, -1, U8(u8"a你"), 2},
      {{}, 5, "", 0},
      {{"", ""}, 0, "", 0},
  };
  for (const Case& c : cases) {
    Heard heard;
    InputMethodEvents events = Listen(heard);
    FcitxPanel panel(events);
    panel.Preedit(c.segments, c.cursorBytes);
    EXPECT_EQ(heard.preedit, c.text) << c.cursorBytes;
    EXPECT_EQ(heard.cursor, c.cursor) << c.text << " at byte " << c.cursorBytes;
  }
}

TEST(FcitxPanelTest, PagesTurnedByTheMethodMakeOneListWithTheSelectionInIt) {
  const Strings first = {"A", "B", "C"}, second = {"D", "E", "F"}, third = {"G"};
  struct Step {
    Strings page;
    int index;
    bool hasPrevious;
    Strings list;
    int selection;
    int pageSize;
    bool shown;
  };
  const Step steps[] = {
      {first, 0, false, {"A", "B", "C"}, 0, 3, true},
      {first, 2, false, {"A", "B", "C"}, 2, 3, true},
      // The next page follows the ones seen.
      {second, 0, true, {"A", "B", "C", "D", "E", "F"}, 3, 3, true},
      {third, 0, true, {"A", "B", "C", "D", "E", "F", "G"}, 6, 3, true},
      // Back to a page seen: the list stays, the selection moves.
      {second, 1, true, {"A", "B", "C", "D", "E", "F", "G"}, 4, 3, true},
      {first, 1, false, {"A", "B", "C", "D", "E", "F", "G"}, 1, 3, true},
      // An index off the page is the page's first.
      {second, 7, true, {"A", "B", "C", "D", "E", "F", "G"}, 3, 3, true},
      {second, -1, true, {"A", "B", "C", "D", "E", "F", "G"}, 3, 3, true},
      // A new first page starts a new list; a page seen but not first,
      // shown as a first page, too.
      {{"X", "Y"}, 1, false, {"X", "Y"}, 1, 2, true},
      {{"Z"}, 0, true, {"X", "Y", "Z"}, 2, 2, true},
      {{"Z"}, 0, false, {"Z"}, 0, 1, true},
      // The list closes.
      {{}, 0, false, {}, 0, 0, false},
      // A list first seen on a later page starts there.
      {second, 2, true, {"D", "E", "F"}, 2, 3, true},
  };
  Heard heard;
  InputMethodEvents events = Listen(heard);
  FcitxPanel panel(events);
  int step = 0;
  for (const Step& s : steps) {
    panel.Page(s.page, s.index, s.hasPrevious);
    EXPECT_EQ(heard.list, s.list) << "step " << step;
    EXPECT_EQ(heard.selection, s.selection) << "step " << step;
    EXPECT_EQ(heard.pageSize, s.pageSize) << "step " << step;
    EXPECT_EQ(heard.shown, s.shown) << "step " << step;
    ++step;
  }
}

TEST(FcitxPanelTest, AClosedListIsToldClosedOnce) {
  Heard heard;
  InputMethodEvents events = Listen(heard);
  FcitxPanel panel(events);
  // The method empties its panel after every key: nothing was open.
  panel.Page({}, 0, false);
  EXPECT_EQ(heard.lookups, 0);
  panel.Page({"A"}, 0, false);
  panel.Page({}, -1, false);
  panel.Page({}, 0, true);
  EXPECT_EQ(heard.lookups, 2);
  EXPECT_FALSE(heard.shown);
}

TEST(FcitxPanelTest, AKeyHandedBackTypesItsCharacterOnly) {
  struct Case {
    uint32_t keyval;
    uint32_t state;
    bool release;
    Strings typed;
  };
  const Case cases[] = {
      {'-', 0, false, {"-"}},
      {'A', platform::kImeShiftMask, false, {"A"}},
      {0xE9, 0, false, {U8(u8"é")}},
      {0x01000000u | 0x3002, 0, false, {U8(u8"。")}},
      {0x01000000u | 0x1F600, 0, false, {U8(u8"😀")}},
      // Releases, commands and keys without a character type nothing.
      {'-', 0, true, {}},
      {'c', platform::kImeControlMask, false, {}},
      {'x', platform::kImeAltMask, false, {}},
      {0xFF0D, 0, false, {}},
      {0xFF08, 0, false, {}},
      {0x01000000u | 0xD800, 0, false, {}},
      {0x01000000u | 0x110000, 0, false, {}},
      {0x1F, 0, false, {}},
  };
  for (const Case& c : cases) {
    Heard heard;
    InputMethodEvents events = Listen(heard);
    FcitxPanel panel(events);
    panel.Forward(c.keyval, c.state, c.release);
    EXPECT_EQ(heard.commits, c.typed) << std::hex << c.keyval;
  }
}

}  // namespace
