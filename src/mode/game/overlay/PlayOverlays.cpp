/*
 * Lays out and draws the ranking, timer and skill level numbers from sprite fonts. The layout
 * functions turn values into lists of glyphs with screen points and touch no state; DrawGlyphs
 * sends such a list to the canvas. PlayOverlays holds the counters that last between frames, and
 * DrawTime clears the timer record's shown flag when a timer ends. Kind 3 and the time-attack
 * animation advance by one step a draw, so DrawPlay must run once a frame for them to keep time.
 */
#include "mode/game/overlay/PlayOverlays.h"

#include <algorithm>

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;

void DrawGlyphs(OverlayCanvas& canvas, const char* font, const std::vector<OverlayGlyph>& glyphs, float zoom,
                uint32_t colour) {
  for (const OverlayGlyph& g : glyphs)
    canvas.Glyph(font, g.action, 0, static_cast<float>(g.x), static_cast<float>(g.y), zoom, colour);
}

// Values below 0 count as one digit.
int DigitCount(int32_t value) { return value > 999 ? 4 : value > 99 ? 3 : value > 9 ? 2 : 1; }

// Fields from the most significant down, two digits each, colons between.
std::vector<OverlayGlyph> FieldGlyphs(const std::vector<uint32_t>& fields, int width) {
  std::vector<int> digits;
  for (uint32_t f : fields) {
    digits.push_back(static_cast<int>(f / 10 % 10));
    digits.push_back(static_cast<int>(f % 10));
  }
  const int g = static_cast<int>(digits.size());
  // One colon goes between each two pairs: 4 digits make 5 glyphs, 6 make 8, 8 make 11.
  const int n = g + (g - 2) / 2;
  std::vector<OverlayGlyph> out;
  size_t next = 0;
  for (int k = 1; k <= n; ++k) {
    // Every third glyph is the colon (action 10), which takes no digit from the list.
    const int action = k % 3 == 0 ? 10 : digits[next++];
    // Glyphs stand 40 apart around the middle: at width 640, five glyphs start at 320 - 100 = 220
    // and end at 380.
    out.push_back({action, width / 2 - 20 * n + 40 * (k - 1), 40});
  }
  return out;
}

}  // namespace

int SplitDigits(int32_t value, int digits[4]) {
  // Clamped first, so the count fits the four slots. All four are written, with zeros above the
  // count.
  value = std::clamp(value, 0, 9999);
  const int n = DigitCount(value);
  for (int i = 0; i < 4; ++i) {
    digits[i] = value % 10;
    value /= 10;
  }
  return n;
}

std::vector<OverlayGlyph> RankOverlayGlyphs(int32_t points, int32_t position, int width, int height) {
  std::vector<OverlayGlyph> out;
  int d[4];
  const int n = SplitDigits(points, d);
  // Points grow to the right of the slash: at width 800, 123 puts 1 at 745, 2 at 770 and 3 at 795.
  // The position's units stand at 695 and its higher digits run left from there.
  for (int i = 0; i < n; ++i) out.push_back({d[i], width - 80 + 25 * (n - i), height - 30});
  out.push_back({10, width - 80, height - 40});
  // The position is not clamped: its fourth digit is the thousands and up.
  const int m = DigitCount(position);
  const int p[4] = {position % 10, position / 10 % 10, position / 100 % 10, position / 1000};
  for (int i = 0; i < m; ++i) out.push_back({p[i], width - 105 - 25 * i, height - 50});
  return out;
}

std::vector<OverlayGlyph> TimeOverlayGlyphs(uint32_t ms, int width) {
  uint32_t s = ms / 1000, m = 0, h = 0, d = 0;
  // Each quotient is taken before its source is reduced. 3725000 ms is 3725 s, then 62 min 5 s,
  // then 1 h 2 min 5 s, shown as 01:02:05.
  if (s >= 60) m = s / 60, s %= 60;
  if (m >= 60) h = m / 60, m %= 60;
  if (h >= 24) d = h / 24, h %= 24;
  std::vector<uint32_t> fields;
  if (d > 0)
    fields = {d, h, m, s};
  else if (h > 0)
    fields = {h, m, s};
  else if (m >= 1)
    fields = {m, s};
  else
    fields = {s};
  fields.back() = std::min<uint32_t>(fields.back(), 9999);
  return FieldGlyphs(fields, width);
}

std::vector<OverlayGlyph> SecondsOverlayGlyphs(uint32_t seconds, int width) {
  return FieldGlyphs({std::min<uint32_t>(seconds, 9999)}, width);
}

std::vector<OverlayGlyph> NumberOverlayGlyphs(int32_t level, int cursorX, int cursorY) {
  int d[4];
  const int n = SplitDigits(level, d);
  std::vector<OverlayGlyph> out;
  // The leading digit stays at cursorX + 24 and the number grows to the right: for level 10 the 1
  // is at +24 and the 0 at +40.
  for (int i = 0; i < n; ++i) out.push_back({d[i], cursorX + 24 - 16 * i + 16 * (n - 1), cursorY});
  return out;
}

void PlayOverlays::DrawRank(const PlayOverlayFrame& f, OverlayCanvas& canvas) {
  if (f.rankPoints <= 0 || f.rankPosition <= 0) return;
  DrawGlyphs(canvas, kRankFont, RankOverlayGlyphs(f.rankPoints, f.rankPosition, f.width, f.height), 1.0f, kWhite);
}

// The value comes apart from the record because DrawPlay also times the first rank with it, using
// kind 1.
void PlayOverlays::DrawTime(const PlayOverlayFrame& f, uint32_t value, int kind, OverlayTimer& timer,
                            OverlayCanvas& canvas) {
  uint32_t t = 0;
  switch (kind) {
    case 0:
      t = value;
      // 0 means not started. The fixed time stands for 5 seconds from its first draw, and the
      // start is cleared at the end so the next one begins afresh.
      if (fixedTimeStart == 0) fixedTimeStart = f.now;
      if (f.now - fixedTimeStart > 5000) {
        fixedTimeStart = 0;
        timer.shown = 0;
      }
      break;
    case 1:
      t = f.now - value;
      if (value == 0) timer.shown = 0;
      break;
    case 2:
      // Past its end the countdown stops at 0 (the wrapped difference would
      // read as weeks).
      t = static_cast<int32_t>(value - f.now) > 0 ? value - f.now : 0;
      if (t == 0) timer.shown = 0;
      break;
    case 3: {
      // A countdown the server started (frames in the timer's value) is
      // taken over here and counted down frame by frame.
      if (timer.value != 0) {
        countdownFrames = timer.value;
        // Zeroed so the next frame does not start over; a new value from the server restarts the
        // count.
        timer.value = 0;
      }
      // Read before the step down: 90 frames show 3 once, then 2 for 30 frames, then 1 for 30. The
      // timer ends when fewer than 30 frames are left.
      const uint32_t q = countdownFrames / 30;
      if (countdownFrames > 0) --countdownFrames;
      if (q == 0) timer.shown = 0;
      DrawGlyphs(canvas, kTimeFont, SecondsOverlayGlyphs(q, f.width), 1.0f, kWhite);
      return;
    }
    default: return;
  }
  DrawGlyphs(canvas, kTimeFont, TimeOverlayGlyphs(t, f.width), 1.0f, kWhite);
}

void PlayOverlays::DrawPlay(const PlayOverlayFrame& f, OverlayTimer& timer, OverlayCanvas& canvas) {
  if (f.rankingShown) {
    DrawRank(f, canvas);
    if (f.rankPoints > 1 && f.rankPosition == 1) {
      DrawTime(f, f.firstRankTime, 1, timer, canvas);
      if (f.firstRankTime != 0 && f.now - f.firstRankTime < 3000) {
        // Each motion is held for three draws: counts 0 to 2 give motion 0, 3 to 5 motion 1. Past
        // the last motion nothing is drawn and the count stops.
        const int motion = timeAttackCounter / 3;
        if (motion < canvas.MotionCount(kTimeAttackFont, 0)) {
          const float x = static_cast<float>(f.width / 2 - canvas.FirstImageHeight(kTimeAttackFont) / 2);
          canvas.Glyph(kTimeAttackFont, 0, motion, x, 120.0f, 1.0f, kWhite);
          ++timeAttackCounter;
        }
      }
    }
  }
  // Tested after the ranking part, since the DrawTime call there can clear the same flag.
  if (timer.shown) DrawTime(f, timer.value, timer.kind, timer, canvas);
}

void PlayOverlays::DrawNumber(const PlayOverlayFrame& f, OverlayCanvas& canvas) {
  if (f.clickMode == 0 || f.chosenLevel == 0) return;
  DrawGlyphs(canvas, kNumberFont, NumberOverlayGlyphs(f.chosenLevel, f.cursorX, f.cursorY), 2.0f, 0xFAFFFFFF);
}
