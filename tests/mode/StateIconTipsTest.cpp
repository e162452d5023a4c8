// State-icon tips: which icon the mouse is on in both layouts, the remaining
// time texts on the fake clock, the balloon's lines from the scripts with a
// time line that counts down, and the quest texts.
#include "mode/game/overlay/StateIconTips.h"
#include "fakes/mode/game/overlay/StateIconTipsFakes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Stands in for the balloon and keeps its texts and colours as plain data. The two vectors run in
// parallel: each call that sets, adds or removes lines changes both, so entry n of one belongs to
// entry n of the other.
class RecordingTip : public TipBalloon {
 public:
  // A blank balloon still holds one line, a single space, whereas Clear leaves none.
  void SetBlank() override { lines = {" "}, colours = {0}; }
  void Clear() override { lines.clear(), colours.clear(); }
  void SetColorText(const std::string& text, uint32_t colour) override { lines = {text}, colours = {colour}; }
  void AddColorLine(const std::string& text, uint32_t colour) override {
    lines.push_back(text);
    colours.push_back(colour);
  }
  void AddLine(const std::string& text) override { AddColorLine(text, 0); }
  // Replaces a text in place and keeps its colour. An index outside the lines is ignored, so
  // refreshing a time line can't grow the balloon.
  void SetLine(const std::string& text, int n) override {
    if (n >= 0 && size_t(n) < lines.size()) lines[size_t(n)] = text;
  }
  std::string Line(int n) const override { return n >= 0 && size_t(n) < lines.size() ? lines[size_t(n)] : ""; }
  void Show(bool s) override { shown = s; }
  void Move(int nx, int ny) override { x = nx, y = ny; }
  // Fixed, so that the tests can work out positions: the state balloon is placed by the full 120,
  // the quest balloon by half of it.
  int Width() const override { return 120; }
  void SetColours(uint32_t t, uint32_t s) override { text = t, second = s; }

  std::vector<std::string> lines;
  std::vector<uint32_t> colours;
  bool shown = false;
  int x = 0, y = 0;
  uint32_t text = 0, second = 0;
};

class FakeStateSources : public FakeStateIconSources {
 public:
  // Time lines count from 1 like the lines of Descript, so the 2 for state 10 means "Time left:
  // %s", which lands in lines[1]. Other states get -1 and no limit.
  bool TimeLimitInfo(int state, bool& limited, int& timeLine) override {
    limited = state == 10 || state == 12;
    timeLine = state == 10 ? 2 : state == 12 ? 1 : -1;
    return true;
  }
  // The line must be 1 or more. The first line past the last returns false, which tells the caller
  // that the description has ended. Green carries the line number, so a test can tell from the
  // colour which line was asked for.
  bool Descript(int state, int line, std::string& text, int& r, int& g, int& b) override {
    // Counted before the lookup, so a call that finds no line counts too.
    ++descripts;
    const auto it = descriptions.find(state);
    if (it == descriptions.end() || line > int(it->second.size())) return false;
    text = it->second[size_t(line - 1)];
    r = 255, g = line, b = 0;
    return true;
  }
  int IconOrder(int index) override { return index < int(order.size()) ? order[size_t(index)] : -1; }
  bool RowLayout() override { return row; }
  std::string Msg(int number) override {
    switch (number) {
      case 1697: return "h";
      case 1807: return "m";
      case 1808: return "s";
      case 3026: return "value %d";
      default: return "?";
    }
  }
  bool Ammunition(std::string&, int&) override { return false; }
  // Null until a call asks for the balloon to be made; from then on it is returned whatever the
  // flag. The balloon stays a member of this object, so callers must not delete it.
  TipBalloon* StateBalloon(bool make) override {
    if (make) made = true;
    return made ? &balloon : nullptr;
  }
  TipBalloon* QuestBalloon(bool) override { return &quest; }

  std::map<int, std::vector<std::string>> descriptions{
      {10, {"Blessing", "Time left: %s"}}, {11, {"Agility", "Faster"}}, {12, {"Hostile %n %s"}}};
  std::vector<int> order{10, 11, 12};
  bool row = false, made = false;
  int descripts = 0;
  RecordingTip balloon, quest;
};

// The expected corners follow from the steps. In columns the first left edge is 800 - 16 - 35 =
// 749 and the next column's is 714; index 9 there means that a column holds nine icons at height
// 600. In the row, 1401 - 150 - 34 = 1217, then 1183; at width 1400 the second icon is at 1400 -
// 150 - 2 * 29 = 1192.
TEST(StateIconTipsTest, TheHitTestFindsIconsInBothLayouts) {
  struct Case {
    const char* what;
    int x, y, count, w, h;
    bool row;
    StateIconHit expected;
  } cases[] = {
      // Columns from the right edge (W - 16), rows from 168, 35 pixels each.
      {"first icon", 770, 170, 5, 800, 600, false, {0, 749, 168}},
      {"next row", 770, 205, 5, 800, 600, false, {1, 749, 203}},
      {"second column", 740, 170, 12, 800, 600, false, {9, 714, 168}},
      {"past the count", 770, 205, 1, 800, 600, false, {-1, -100, -100}},
      {"above the column", 770, 160, 5, 800, 600, false, {-1, -100, -100}},
      {"left of the only column", 740, 170, 5, 800, 600, false, {-1, -100, -100}},
      // Rows from W - 150 leftwards; a step of 34 above 1400 pixels, 29 up to it.
      {"wide row", 1250, 20, 5, 1401, 900, true, {0, 1217, 16}},
      {"wide row, second", 1250 - 34, 20, 5, 1401, 900, true, {1, 1183, 16}},
      {"narrow row, second", 1249 - 29, 20, 5, 1400, 900, true, {1, 1192, 16}},
      {"right of the row", 1260, 20, 5, 1400, 900, true, {-1, -100, -100}},
  };
  for (const Case& c : cases) {
    const StateIconHit hit = HitTestStateIcon(c.x, c.y, c.count, c.w, c.h, c.row);
    EXPECT_EQ(hit.index, c.expected.index) << c.what;
    // A miss has no icon, so only its index is compared.
    if (hit.index < 0) continue;
    EXPECT_EQ(hit.left, c.expected.left) << c.what;
    EXPECT_EQ(hit.top, c.expected.top) << c.what;
  }
  // Screens too small for one icon a row or column have none to hit.
  EXPECT_EQ(HitTestStateIcon(10, 20, 5, 400, 200, true).index, -1);
  // The point lies within the first column, 589 to 624, so it is the height of 300 that leaves
  // nothing to hit.
  EXPECT_EQ(HitTestStateIcon(620, 170, 5, 640, 300, false).index, -1);
}

TEST(StateIconTipsTest, RemainingTimesReadInHoursMinutesAndSeconds) {
  FakeStateSources sources;
  // 1048576 ms, deliberately not a whole second: it is second 1048 and 576 ms, which the rounding
  // case below depends on.
  const uint32_t now = 1u << 20;
  StatusIconList list;
  list.Add({10, false, now + 3600 * 1000, 0, 0, 0});
  list.Add({11, false, now + 3723 * 1000, 0, 0, 0});
  list.Add({13, false, 999999, 0, 0, 0});
  list.Add({14, true, 0, 0, 0, 0});
  list.Add({42, false, now + 59000, 0, 0, 0});
  list.Add({15, false, now - 1000, 0, 0, 0});
  int found = 0;
  EXPECT_EQ(StateRemainingTimeText(list, 10, &found, now, sources), "1 h");
  EXPECT_EQ(StateRemainingTimeText(list, 11, &found, now, sources), "1 h 2 m 3 s");
  EXPECT_EQ(StateRemainingTimeText(list, 13, &found, now, sources), "");
  EXPECT_EQ(StateRemainingTimeText(list, 14, &found, now, sources), "");
  EXPECT_EQ(StateRemainingTimeText(list, 15, &found, now, sources), "");  // over: no wrap to weeks
  // State 12 has no entry of its own here; its time is read from entry 42, and found reports the
  // entry used. Without hours the text keeps the space before its first unit.
  EXPECT_EQ(StateRemainingTimeText(list, 12, &found, now, sources), " 59 s");
  EXPECT_EQ(found, 42);
  // With no entry to read, found gives back the state asked for.
  StateRemainingTimeText(list, 99, &found, now, sources);
  EXPECT_EQ(found, 99);
  // Whole seconds of the clock: 1.5 s before the end, at .576 of a second, reads 2 s.
  StatusIconList near;
  // The end, 1050076, falls in second 1050 and the clock in second 1048, which leaves 2. Dividing
  // the difference of 1500 ms instead would give 1.
  near.Add({10, false, now + 1500, 0, 0, 0});
  EXPECT_EQ(StateRemainingTimeText(near, 10, &found, now, sources), " 2 s");

  EXPECT_TRUE(IsStateActive(list, 10));
  // Being in the list is not enough: 42 and 40 both have running entries and still don't count as
  // active. Nor does 12, although its time can be read through 42.
  EXPECT_FALSE(IsStateActive(list, 42));
  list.Add({40, false, now + 5000, 0, 0, 0});
  EXPECT_FALSE(IsStateActive(list, 40));
  EXPECT_FALSE(IsStateActive(list, 12));
}

TEST(StateIconTipsTest, TheBalloonIsBuiltOncePerIconAndItsTimeLineCountsDown) {
  FakeStateSources sources;
  StateIconTips tips;
  uint32_t now = 1u << 20;
  StatusIconList list;
  list.Add({10, false, now + 65000, 0, 0, 0});
  list.Add({11, true, 0, 0, 0, 0});
  list.Add({12, true, 0, 0, 0, 0});

  tips.Update(770, 170, list, 800, 600, now, sources);  // on icon 0: state 10
  EXPECT_EQ(tips.lastState, 10);
  EXPECT_EQ(sources.balloon.lines, (std::vector<std::string>{"Blessing", "Time left:  1 m 5 s"}));
  EXPECT_EQ(sources.balloon.colours, (std::vector<uint32_t>{0x1FF, 0x2FF}));
  EXPECT_TRUE(sources.balloon.shown);
  // The balloon's right edge touches the icon's left edge.
  EXPECT_EQ(sources.balloon.x, 749 - 120);
  EXPECT_EQ(sources.balloon.y, 168);

  // Resting on the icon only refreshes the time line.
  now += 2000;
  // Reset so that the count covers the next Update alone.
  sources.descripts = 0;
  tips.Update(770, 171, list, 800, 600, now, sources);
  // One call, for the time line; a rebuild would ask for the other lines as well. The end is in
  // second 1113 and the clock now in 1050, so 63 seconds remain.
  EXPECT_EQ(sources.descripts, 1);
  EXPECT_EQ(sources.balloon.lines[1], "Time left:  1 m 3 s");

  // Another icon rebuilds it; a data line is never run as a format.
  tips.Update(770, 240, list, 800, 600, now, sources);
  // y = 240 is 72 pixels below the top at 168, two steps of 35, hence index 2 and state 12.
  EXPECT_EQ(tips.lastState, 12);
  EXPECT_EQ(sources.balloon.lines, (std::vector<std::string>{"Hostile %n %s"}));

  // Off the icons the balloon hides and nothing is described.
  tips.Update(10, 10, list, 800, 600, now, sources);
  EXPECT_FALSE(sources.balloon.shown);
  EXPECT_EQ(tips.lastState, -1);
}

TEST(StateIconTipsTest, QuestTextsAndTheQuestBalloon) {
  // A given name goes before the counts; with an empty name the second text takes its place. Once
  // the count reaches the goal, the last text replaces the numbers.
  EXPECT_EQ(QuestConditionText("Poring", "made", 3, 10, "done"), "Poring [ 3 / 10 ]");
  EXPECT_EQ(QuestConditionText("", "Hunt 10 Porings", 10, 10, "done"), "Hunt 10 Porings [ done ]");

  FakeStateSources sources;
  StateIconTips tips;
  tips.ShowQuestBalloon({"Quest", "Poring [ 3 / 10 ]"}, 800, 600, 50000, sources);
  EXPECT_EQ(sources.quest.lines, (std::vector<std::string>{"Quest", "Poring [ 3 / 10 ]"}));
  // Centred: 340 plus half the width of 120 is 400, the middle of an 800-pixel screen.
  EXPECT_EQ(sources.quest.x, 80 - 60 + 320);
  EXPECT_EQ(sources.quest.y, 160);
  EXPECT_EQ(sources.quest.text, 0xFFFFu);
  // The stored start lies 15000 ms before the time passed in, 50000.
  EXPECT_EQ(tips.questBalloonStart, 35000u);
}

}  // namespace
