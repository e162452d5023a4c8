// Gauges and bar graphs.
#include "ui/controls/UIGauges.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"

namespace {

const std::string kBasic = std::string(ui_art::kUiFolder) + "basic_interface\\";

// A share as whole pixels. Shares come from the server's numbers and may be
// anything: they stay within a bound that leaves room for the arithmetic
// after (NaN counts as 0).
int Trunc(double v) {
  constexpr double kLimit = 1 << 24;
  // Only NaN differs from itself. It must be caught before the cast, since converting NaN or an
  // out-of-range double to int is undefined; the clamp handles the latter.
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

uint32_t Rgb(int red, int green, int blue) {
  // Red goes in the low byte: Rgb(255, 128, 0) gives 0x0080FF.
  return uint32_t(red & 0xFF) | uint32_t(green & 0xFF) << 8 | uint32_t(blue & 0xFF) << 16;
}

// The left piece at 0, n mid pieces from x 4 and the right piece after them.
void DrawArtBar(UIWindow& w, const std::string& colourWord, int n) {
  const std::string stem = kBasic + "gze" + colourWord;
  w.DrawBitmap(0, 0, ui_art::Bitmap(w, stem + "_left.bmp"), true);
  const CBitmapRes* mid = ui_art::Bitmap(w, stem + "_mid.bmp");
  for (int i = 0; i < n && 4 + i < w.GetWidth(); ++i) w.DrawBitmap(4 + i, 0, mid, true);  // none past the window
  // The left piece is taken as 4 pixels wide. A negative n draws no mid pieces and puts the right
  // piece directly behind the left one.
  w.DrawBitmap(std::max(n, 0) + 4, 0, ui_art::Bitmap(w, stem + "_right.bmp"), true);
}

// The three-piece background; false when a piece is missing.
bool DrawPieceBackground(UIWindow& w) {
  const CBitmapRes* left = ui_art::Bitmap(w, kBasic + "gze_bg_left.bmp");
  const CBitmapRes* mid = ui_art::Bitmap(w, kBasic + "gze_bg_mid.bmp");
  const CBitmapRes* right = ui_art::Bitmap(w, kBasic + "gze_bg_right.bmp");
  // All three pieces are checked before the first is drawn, so a missing one never leaves half a
  // background.
  if (!left || !mid || !right) return false;
  w.DrawBitmap(0, 0, left, false);
  // The mid piece is laid at every pixel; the right piece is drawn last and covers any overhang.
  for (int x = left->GetWidth(); x < w.GetWidth() - right->GetWidth(); ++x) w.DrawBitmap(x, 0, mid, false);
  w.DrawBitmap(w.GetWidth() - right->GetWidth(), 0, right, false);
  return true;
}

}  // namespace

// --- UIPcGage ---

void UIPcGage::SetHp(int32_t current, int32_t maximum) {
  hp = current;
  hpMax = maximum;
  Invalidate();
}

void UIPcGage::SetSp(int32_t current, int32_t maximum) {
  sp = current;
  spMax = maximum;
  // The first nonzero maximum switches the second bar on, and a later zero does not switch it off
  // here. Height 9 fits both bars: (9 - 3) / 2 gives 3 rows each, at rows 1 to 3 and 5 to 7, with
  // frame rows between and around them.
  if (maximum != 0) {
    showSp = 1;
    if (height_ <= 5) Resize(width_, 9);
  }
  Invalidate();
}

void UIPcGage::OnDraw() {
  const int w = width_, h = height_;
  ClearDC(frameColour);
  // Integer percentages, then taken as floats.
  auto percent = [](int32_t current, int32_t maximum) {
    // The product is formed in 64 bits, so large values don't overflow. The division drops the
    // fraction: 1 of 300 gives 0 and no bar. The maximum must not be 0, which the callers check
    // first.
    return static_cast<float>(static_cast<int64_t>(current) * 100 / maximum);
  };
  if (showSp == 0) {
    FillRect(1, 1, w - 2, h - 2, emptyColour);
    if (hpMax == 0) return;
    const float p = percent(hp, hpMax);
    if (p == 0) return;
    // The 2 taken off are the frame's two sides: width 60 at 50 percent gives 28 pixels, and at
    // 100 percent 58, the whole inside.
    FillRect(1, 1, Trunc(w * p / 100 - 2), h - 2, p < 25 ? hpLowColour : hpColour);
    return;
  }
  const int barHeight = (h - 3) / 2;
  FillRect(1, 1, w - 2, barHeight, emptyColour);
  FillRect(1, h / 2 + 1, w - 2, barHeight, emptyColour);
  // A zero in either maximum leaves both bars empty.
  if (hpMax == 0 || spMax == 0) return;
  const float hpShare = percent(hp, hpMax), spShare = percent(sp, spMax);
  if (hpShare != 0) FillRect(1, 1, Trunc(w * hpShare / 100 - 2), barHeight, hpShare < 25 ? hpLowColour : hpColour);
  if (spShare != 0) FillRect(1, h / 2 + 1, Trunc(w * spShare / 100 - 2), barHeight, spColour);
}

// --- UIMonsterGage ---

UIMonsterGage::UIMonsterGage() {
  frameColour = 0x9C1810;
  emptyColour = 0x424142;
  hpColour = 0xE700FF;
  hpLowColour = 0x00FFFF;
  showSp = 1;
}

void UIMonsterGage::OnDraw() {
  // The callback is optional. When it returns true, the whole gauge is filled with the key colour,
  // without frame or bar.
  if (playerHidden && playerHidden()) {
    ClearDC(ui_art::kKeyColour);
    return;
  }
  ClearDC(frameColour);
  FillRect(1, 1, width_ - 2, height_ - 2, emptyColour);
  if (hpMax <= 0) return;
  // The fraction is kept here, unlike in UIPcGage. With width 62, 15 of 60 gives 25 percent and 15
  // of the 60 inner pixels; the low colour applies strictly below lowThreshold.
  const float p = hp * 100.0f / hpMax;
  if (p <= 0) return;
  FillRect(1, 1, Trunc((width_ - 2) * p / 100), height_ - 2, p < lowThreshold ? hpLowColour : hpColour);
}

// --- UIPlayerGage ---

void UIPlayerGage::SetPair(int pair, GaugeValueSource current, GaugeValueSource maximum) {
  // Each pair takes two neighbouring slots, current before maximum: pair 1 uses slots 2 and 3.
  sources[2 * pair] = std::move(current);
  sources[2 * pair + 1] = std::move(maximum);
}

double UIPlayerGage::Share(int64_t current, int64_t maximum) {
  // The divisor is at least 1 and at least the current value, so the share has no division by zero
  // and does not pass 1: 150 of 100 gives 1, and 0 of 0 gives 0.
  const int64_t divisor = std::max(current, std::max<int64_t>(maximum, 1));
  return static_cast<double>(current) / static_cast<double>(divisor);
}

void UIPlayerGage::DrawBar(int pair, int y, uint32_t colour, const uint32_t* low) {
  // Both sources are called without a check, so OnDraw tests Has(pair) before each call.
  const double q = Share(sources[2 * pair](), sources[2 * pair + 1]());
  FillRect(1, y, width_ - 2, 3, emptyColour);
  // A null low means the bar keeps its colour below a quarter.
  FillRect(1, y, Trunc((width_ - 2) * q), 3, low && q < 0.25 ? *low : colour);
}

void UIPlayerGage::OnDraw() {
  ClearDC(frameColour);
  // The mode picks which pairs are drawn and in which rows. Bars are 3 pixels high with one frame
  // row between them, hence y 1, 5 and 9. If a required pair is missing, only the frame colour is
  // drawn; pair 3 in the default case is optional.
  switch (mode) {
    case 7:
      if (!Has(2)) return;
      DrawBar(2, 1, thirdColour, &thirdLowColour);
      return;
    case 8:
      if (!Has(0) || !Has(1) || !Has(2)) return;
      DrawBar(0, 1, hpColour, &hpLowColour);
      DrawBar(1, 5, spColour, nullptr);
      DrawBar(2, 9, thirdColour, &thirdLowColour);
      return;
    case 9:
    case 10:
      if (!Has(0) || !Has(1)) return;
      DrawBar(0, 1, hpColour, &hpLowColour);
      DrawBar(1, 5, spColour, nullptr);
      return;
    case 13:
    case 14:
      if (!Has(0)) return;
      DrawBar(0, 1, hpColour, &hpLowColour);
      return;
    default:
      if (!Has(0) || !Has(1)) return;
      DrawBar(0, 1, hpColour, &hpLowColour);
      DrawBar(1, 5, spColour, nullptr);
      if (Has(3)) DrawBar(3, 9, fourthColour, nullptr);
      return;
  }
}

// --- UIRechargeGage ---

void UIRechargeGage::SetValue(int32_t current, int32_t maximum_) {
  value = current;
  maximum = maximum_;
  Invalidate();
}

void UIRechargeGage::OnDraw() {
  ClearDC(frameColour);
  FillRect(1, 1, width_ - 2, height_ - 2, emptyColour);
  if (maximum == 0) return;
  const int64_t p = static_cast<int64_t>(value) * 100 / maximum;
  if (p == 0) return;
  // The percentage is whole before it is scaled: 30 of 40 at width 50 gives 75 percent, then 37.5
  // - 2, cut to 35 pixels.
  FillRect(1, 1, Trunc(width_ * static_cast<double>(p) / 100 - 2), height_ - 2, hpColour);
}

// --- UIBarGraph, UIBarGraph2 ---

void UIBarGraph::SetPercent(float value) {
  percent = value;
  Invalidate();
}

void UIBarGraph::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + "gze_bg.bmp"), false);
  if (percent == 0) return;
  // The 8 pixels are left for the two end pieces. The percentage is cut first: 50.9 at width 108
  // gives 50 mid pieces.
  const int n = Trunc(percent) * (width_ - 8) / 100;
  DrawArtBar(*this, percent < 25 ? "red" : "blue", n);
}

void UIBarGraph2::OnDraw() {
  const uint32_t back = Rgb(backRed, backGreen, backBlue), bar = Rgb(barRed, barGreen, barBlue);
  if (vertical) {
    ClearDC(back);
    if (percent == 0) return;
    // The vertical bar grows from the bottom: 25 percent of height 40 fills 10 rows from y 30.
    const int c = Trunc(height_ * percent / 100);
    FillRect(0, height_ - c, width_, c, bar);
    return;
  }
  // The inner fill leaves one pixel of this colour as the frame. The number below is drawn at 0
  // percent too, when the bar is left out.
  FillRect(0, 0, width_, height_, 0xFFFF00);
  FillRect(1, 1, width_ - 2, height_ - 2, back);
  if (percent != 0) FillRect(1, 1, Trunc((width_ - 2) * percent / 100), height_ - 2, bar);
  char text[32];
  std::snprintf(text, sizeof text, "%3ld%%", static_cast<long>(Trunc(percent)));
  DrawText(width_ / 2 - 20, height_ / 2 - 7, text, 0, 1, 16, 0x00FFFF, false, false);
}

// --- UIBarGraph4, UIINT64BarGraph ---

std::string GaugeHoverText(double current, double maximum) {
  char text[64];
  // Cutting to tenths instead of rounding keeps 9999 of 10000 at "99.9 %" rather than 100. The
  // maximum must not be 0; both hover handlers check that.
  std::snprintf(text, sizeof text, "%.1f %%", std::trunc(current / maximum * 1000) * 0.1);
  return text;
}

namespace {

void DrawChipBar(UIWindow& w, double q, bool warn) {
  uint32_t colour = ui_art::ColorChip(w, 2, 6);
  // Below a quarter, the chip colour gives way to red (0x0000FF, with red in the low byte), unless
  // the caller turned the warning off.
  if (warn && q * 100 < 25) colour = 0x0000FF;
  w.FillRect(1, 1, Trunc((w.GetWidth() - 2) * q), w.GetHeight() - 2, colour);
}

void ShowHoverBalloon(const UIWindow& w, const std::string& text) {
  const ui::WindowContext* context = w.Context();
  if (!context) return;
  int x = 0, y = 0;
  w.GetAbsolutePos(&x, &y);
  // Balloon positions are absolute, hence GetAbsolutePos; the text goes 16 pixels above the
  // gauge's top edge.
  context->mode.ShowBalloonText(text, x, y - 16, static_cast<int32_t>(0xFFFFFFFF), false, false);
}

}  // namespace

void UIBarGraph4::OnDraw() {
  // Missing values or a maximum below the current value return before ClearDC, so nothing is
  // painted. A maximum of 0 still gets the empty frame.
  if (!current_ || !maximum_ || *maximum_ < *current_) return;
  ClearDC(ui_art::ColorChip(*this, 26, 2));
  FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 30, 2));
  if (*maximum_ == 0) return;
  const float q = static_cast<float>(*current_) / static_cast<float>(*maximum_);
  if (q == 0) return;
  DrawChipBar(*this, q, noWarning == 0);
}

void UIBarGraph4::OnMouseHover(int, int) {
  if (!current_ || !maximum_ || *maximum_ < *current_ || *maximum_ == 0) return;
  ShowHoverBalloon(*this, GaugeHoverText(*current_, *maximum_));
}

void UIINT64BarGraph::OnDraw() {
  // A maximum of exactly 99999999 is handled like an invalid pair: no drawing here and no balloon
  // on hover.
  if (maximum_ < current_ || maximum_ == 99999999) return;
  ClearDC(ui_art::ColorChip(*this, 26, 2));
  FillRect(1, 1, width_ - 2, height_ - 2, ui_art::ColorChip(*this, 30, 2));
  if (maximum_ == 0) return;
  const double q = static_cast<double>(current_) / static_cast<double>(maximum_);
  if (q == 0) return;
  DrawChipBar(*this, q, noWarning == 0);
}

void UIINT64BarGraph::OnMouseHover(int, int) {
  if (maximum_ < current_ || maximum_ == 0 || maximum_ == 99999999) return;
  ShowHoverBalloon(*this, GaugeHoverText(static_cast<double>(current_), static_cast<double>(maximum_)));
}

// --- UIBarGraphPlayer, UIBarGraphHomun ---

void UIBarGraphPlayer::SetValueSources(GaugeValueSource current, GaugeValueSource maximum) {
  // The sources are called again at each draw, so whatever they read must stay valid as long as
  // they are set.
  current_ = std::move(current);
  maximum_ = std::move(maximum);
}

namespace {

void DrawValueText(UIWindow& w, int64_t c, int64_t m) {
  char text[64];
  // PRId64 supplies the right printf conversion for int64_t on each platform.
  std::snprintf(text, sizeof text, "%3" PRId64 "  /  %3" PRId64, c, m);
  w.DrawTextCentered(0, -2, text, w.GetWidth(), 1, 13, 0, false);
}

}  // namespace

void UIBarGraphPlayer::OnDraw() {
  if (!current_ || !maximum_) return;
  // Each source is read once per draw, so the checks, the bar and the text agree even if the
  // values change in between.
  const int64_t c = current_(), m = maximum_();
  if (m < c) return;
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + "gze_bg1.bmp"), false);
  if (m == 0) return;
  const double q = static_cast<double>(c) / static_cast<double>(m);
  // At 0 the end pieces and the text are still drawn, unlike in UIBarGraphHomun, which stops at
  // its background.
  DrawArtBar(*this, q < 0.25 ? "red" : "blue", Trunc((width_ - 8) * q));
  DrawValueText(*this, c, m);
}

void UIBarGraphHomun::OnDraw() {
  if (!current_ || !maximum_) return;
  const int64_t c = current_(), m = maximum_();
  if (m < c) return;
  ClearDC(ui_art::kKeyColour);
  DrawPieceBackground(*this);
  if (m == 0) return;
  const double q = static_cast<double>(c) / static_cast<double>(m);
  if (q == 0) return;
  DrawArtBar(*this, q < 0.25 ? "red" : "blue", Trunc((width_ - 8) * q));
  DrawValueText(*this, c, m);
}

// --- UIPetInfoBarGraph ---

void UIPetInfoBarGraph::SetPercent(int32_t value) {
  percent = value;
  Invalidate();
}

void UIPetInfoBarGraph::OnDraw() {
  // The result is ignored: a missing background piece does not stop the bar.
  DrawPieceBackground(*this);
  if (percent == 0) return;
  const CBitmapRes* left = ui_art::Bitmap(*this, kBasic + "gzeblue_left.bmp");
  const CBitmapRes* mid = ui_art::Bitmap(*this, kBasic + "gzeblue_mid.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, kBasic + "gzeblue_right.bmp");
  if (!left || !mid || !right) return;
  DrawBitmap(0, 0, left, true);
  const int leftWidth = left->GetWidth();
  // The bar runs between the end pieces: width 100 with ends of 4 pixels at 50 percent gives 92 *
  // 50 / 100 = 46 steps.
  const int n = Trunc(double(width_ - right->GetWidth() - leftWidth) * percent / 100);
  for (int j = 0; j < n; ++j) DrawBitmap(leftWidth + j, 0, mid, true);
  // The mid pieces advance by one pixel but this offset counts whole mid widths, so the right
  // piece meets them when the mid bitmap is one pixel wide.
  DrawBitmap(n * mid->GetWidth() + leftWidth, 0, right, true);
}
