// The play overlays: the digit layouts of the ranking, the timer and the
// cursor number, and the timers' ends on the clock.
#include "mode/game/overlay/PlayOverlays.h"

#include <gtest/gtest.h>

#include "PlayOverlaysFakes.h"

using overlaytest::RecordingCanvas;

namespace {

std::vector<int> Actions(const std::vector<OverlayGlyph>& glyphs) {
  std::vector<int> out;
  for (const OverlayGlyph& g : glyphs) out.push_back(g.action);
  return out;
}

struct TimerCase {
  uint32_t ms;
  std::vector<int> actions;
};

TEST(PlayOverlaysTest, TheTimerShowsTwoDigitFieldsWithColonsBetween) {
  const TimerCase cases[] = {
      {5000, {0, 5}},
      {59999, {5, 9}},
      {61000, {0, 1, 10, 0, 1}},
      {3661000, {0, 1, 10, 0, 1, 10, 0, 1}},
      {3600000, {0, 1, 10, 0, 0, 10, 0, 0}},
      {25u * 3600000, {0, 1, 10, 0, 1, 10, 0, 0, 10, 0, 0}},
  };
  for (const TimerCase& c : cases) {
    const std::vector<OverlayGlyph> glyphs = TimeOverlayGlyphs(c.ms, 800);
    EXPECT_EQ(Actions(glyphs), c.actions) << c.ms;
    // Centred at the top: glyph k at W/2 - 20n + 40(k - 1), y 40.
    const int n = static_cast<int>(glyphs.size());
    for (int k = 0; k < n; ++k) EXPECT_EQ(glyphs[size_t(k)], (OverlayGlyph{c.actions[size_t(k)], 400 - 20 * n + 40 * k, 40}));
  }
}

TEST(PlayOverlaysTest, RankingAndCursorNumbersStandWhereTheirDigitsBelong) {
  // Points 5, position 1: "5" at W - 55, the slash, "1" at W - 105.
  EXPECT_EQ(RankOverlayGlyphs(5, 1, 800, 600),
            (std::vector<OverlayGlyph>{{5, 745, 570}, {10, 720, 560}, {1, 695, 550}}));
  // Points clamp to 9999; the position's units stay at W - 105, the rest to its left.
  EXPECT_EQ(RankOverlayGlyphs(123456, 56, 800, 600),
            (std::vector<OverlayGlyph>{{9, 820, 570}, {9, 795, 570}, {9, 770, 570}, {9, 745, 570}, {10, 720, 560},
                                       {6, 695, 550}, {5, 670, 550}}));
  // Level 12: the tens digit 24 pixels right of the cursor point, units 16 further.
  EXPECT_EQ(NumberOverlayGlyphs(12, 100, 200), (std::vector<OverlayGlyph>{{2, 140, 200}, {1, 124, 200}}));
  EXPECT_EQ(NumberOverlayGlyphs(7, 100, 200), (std::vector<OverlayGlyph>{{7, 124, 200}}));
}

class PlayOverlayFrameTest : public testing::Test {
 protected:
  PlayOverlayFrame Frame() {
    PlayOverlayFrame f;
    f.width = 800, f.height = 600;
    f.now = now;
    return f;
  }
  PlayOverlays overlays;
  OverlayTimer timer;
  RecordingCanvas canvas;
  uint32_t now = 1u << 20;
};

TEST_F(PlayOverlayFrameTest, TimersEndByTheirKindsRules) {
  // Kind 0 stays five seconds after it was first drawn, whatever its value.
  timer = {0, 42000, 1};
  overlays.DrawPlay(Frame(), timer, canvas);
  now += 5000;
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(timer.shown, 1);
  now += 1;
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(timer.shown, 0);
  EXPECT_EQ(overlays.fixedTimeStart, 0u);

  // Kind 2 counts down and stops at zero once its end has passed.
  canvas.calls.clear();
  timer = {2, now + 61000, 1};
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(canvas.calls.front(), "glyph 이팩트\\TimeFont 0/0 300 40 z1.0 FFFFFFFF");
  EXPECT_EQ(timer.shown, 1);
  now += 62000;
  canvas.calls.clear();
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(timer.shown, 0);
  ASSERT_EQ(canvas.calls.size(), 2u);  // "00"

  // Kind 3 shows the frame countdown in seconds and ends at 0.
  timer = {3, 0, 1};
  overlays.countdownFrames = 31;
  canvas.calls.clear();
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(canvas.calls.back(), "glyph 이팩트\\TimeFont 1/0 400 40 z1.0 FFFFFFFF");
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(timer.shown, 1);
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(timer.shown, 0);
}

// The server's countdown of 10 seconds (10 * 30 + 29 frames) starts at 10
// and ends when no whole second is left (frame 301).
TEST_F(PlayOverlayFrameTest, AServerCountdownRunsFrameByFrame) {
  timer = {3, 10 * 30 + 29, 1};
  overlays.DrawPlay(Frame(), timer, canvas);
  EXPECT_EQ(canvas.calls.size(), 2u);  // "10"
  EXPECT_EQ(canvas.calls.front(), "glyph 이팩트\\TimeFont 1/0 360 40 z1.0 FFFFFFFF");
  int frames = 1;
  while (timer.shown && frames < 1000) {
    overlays.DrawPlay(Frame(), timer, canvas);
    ++frames;
  }
  EXPECT_EQ(frames, 301);
}

TEST_F(PlayOverlayFrameTest, TheTimeAttackNeedsTwoPointsAndTheFirstRank) {
  PlayOverlayFrame f = Frame();
  f.rankingShown = true;
  f.rankPoints = 1, f.rankPosition = 1;
  f.firstRankTime = now - 100;
  overlays.DrawPlay(f, timer, canvas);
  EXPECT_TRUE(canvas.With("glyph 이팩트\\TimeAttack").empty());
  EXPECT_TRUE(canvas.With("glyph 이팩트\\TimeFont").empty());

  f.rankPoints = 2;
  canvas.motions = 2;  // motions 0 and 1, three frames each
  for (int i = 0; i < 8; ++i) overlays.DrawPlay(f, timer, canvas);
  const std::vector<std::string> frames = canvas.With("glyph 이팩트\\TimeAttack");
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_EQ(frames.front(), "glyph 이팩트\\TimeAttack 0/0 380 120 z1.0 FFFFFFFF");
  EXPECT_EQ(frames.back(), "glyph 이팩트\\TimeAttack 0/1 380 120 z1.0 FFFFFFFF");
  EXPECT_FALSE(canvas.With("glyph 이팩트\\TimeFont").empty());
  // Three seconds after the first rank the animation is over.
  canvas.calls.clear();
  overlays.timeAttackCounter = 0;
  f.now = f.firstRankTime + 3000;
  overlays.DrawPlay(f, timer, canvas);
  EXPECT_TRUE(canvas.With("glyph 이팩트\\TimeAttack").empty());
}

TEST_F(PlayOverlayFrameTest, TheCursorNumberShowsOnlyWhileASkillWaits) {
  PlayOverlayFrame f = Frame();
  f.chosenLevel = 12;
  f.cursorX = 100, f.cursorY = 200;
  overlays.DrawNumber(f, canvas);
  EXPECT_TRUE(canvas.calls.empty());
  f.clickMode = 1;
  overlays.DrawNumber(f, canvas);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"glyph 이팩트\\숫자 2/0 140 200 z2.0 FAFFFFFF",
                                                    "glyph 이팩트\\숫자 1/0 124 200 z2.0 FAFFFFFF"}));
}

}  // namespace
