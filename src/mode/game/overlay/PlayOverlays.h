#pragma once
// The overlays drawn over the play screen from sprite fonts: the player's
// ranking numbers in the lower right corner, a running or counting-down
// timer at the top centre, the time-attack animation under it when the player
// has just taken the first rank, and the chosen skill level beside the cursor
// while a targeted skill waits for its target.
#include <cstdint>
#include <vector>

#include "mode/game/overlay/PlayOverlaysPorts.h"

// The sprite fonts ("NAME.act" / "NAME.spr").
inline constexpr const char* kRankFont = "이팩트\\RankFont";  // 0-9 digits, 10 slash
inline constexpr const char* kTimeFont = "이팩트\\TimeFont";  // 0-9 digits, 10 colon
inline constexpr const char* kTimeAttackFont = "이팩트\\TimeAttack";
inline constexpr const char* kNumberFont = "이팩트\\숫자";  // 0-9 digits

// One glyph of a layout: the font's action at a screen point.
struct OverlayGlyph {
  int action = 0;
  int x = 0, y = 0;
  bool operator==(const OverlayGlyph&) const = default;
};

// The digits of a value clamped to 0..9999, units first; the count is 4
// above 999, 3 above 99, 2 above 9, else 1.
int SplitDigits(int32_t value, int digits[4]);

// The ranking numbers of a screen W x H (points clamped; the position not).
std::vector<OverlayGlyph> RankOverlayGlyphs(int32_t points, int32_t position, int width, int height);
// The timer glyphs for t milliseconds (kinds 0-2): seconds, then minutes,
// hours and days as they are not 0, two digits each, colons between.
std::vector<OverlayGlyph> TimeOverlayGlyphs(uint32_t ms, int width);
// The kind-3 countdown: the seconds shown as they are (two digits).
std::vector<OverlayGlyph> SecondsOverlayGlyphs(uint32_t seconds, int width);
// The chosen level at the cursor point (cursor offset included).
std::vector<OverlayGlyph> NumberOverlayGlyphs(int32_t level, int cursorX, int cursorY);

// The client state's timer record: kind 0-3, value, shown flag.
struct OverlayTimer {
  int32_t kind = 0;
  uint32_t value = 0;
  int32_t shown = 0;
};

// What the overlays read of the player and the mode in one frame.
struct PlayOverlayFrame {
  int width = 0, height = 0;
  uint32_t now = 0;
  bool rankingShown = false;     // the client state's flag or the world's first map flag
  int32_t rankPoints = 0, rankPosition = 0;
  uint32_t firstRankTime = 0;    // 0: none
  int32_t clickMode = 0, chosenLevel = 0;
  int cursorX = 0, cursorY = 0;  // mouse + cursor offset
};

// The overlays' own values: the fixed-time start of timer kind 0, the
// countdown of kind 3 (frames, 30 a second), the time-attack frame counter.
class PlayOverlays {
 public:
  // The ranking, the time attack, then the timer record when shown.
  void DrawPlay(const PlayOverlayFrame& frame, OverlayTimer& timer, OverlayCanvas& canvas);
  void DrawRank(const PlayOverlayFrame& frame, OverlayCanvas& canvas);
  // One timer of a kind; clears the record's shown flag when it ends.
  void DrawTime(const PlayOverlayFrame& frame, uint32_t value, int kind, OverlayTimer& timer, OverlayCanvas& canvas);
  void DrawNumber(const PlayOverlayFrame& frame, OverlayCanvas& canvas);

  uint32_t fixedTimeStart = 0;
  uint32_t countdownFrames = 0;
  int32_t timeAttackCounter = 0;
};
