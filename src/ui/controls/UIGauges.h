#pragma once
// Gauges and bar graphs: a current value against a maximum drawn as a filled
// bar. Gauges (UIGage and its kinds) are flat rectangles in fixed colours that
// the mouse passes through: the HP/SP bar under actors and in the party
// windows, the monster bar, the player bar of up to three rows read from
// value callbacks and the recharge bar of a timed action. Bar graphs are made
// of UI art or of the skin's colour chip: a percentage in art (UIBarGraph), in
// flat colours with a percentage text (UIBarGraph2), a watched 32-bit or a
// 64-bit pair with a balloon on hover (UIBarGraph4, UIINT64BarGraph), value
// callbacks with a value text (UIBarGraphPlayer, UIBarGraphHomun) and the
// pet bar (UIPetInfoBarGraph).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "ui/core/UIWindow.h"

// A value read at each draw.
using GaugeValueSource = std::function<int64_t()>;

class UIGage : public UIWindow {
 public:
  bool AcceptsMouse() override { return false; }
  void SetEmptyColour(uint32_t colour) { emptyColour = colour; }

  uint32_t frameColour = 0x9B1914;
  uint32_t emptyColour = 0x444444;
  uint32_t hpColour = 0x25EA16;
  const uint32_t spColour = 0xDB651D;
  uint32_t hpLowColour = 0x1616EA;
  const uint32_t thirdColour = 0xE1E4FF;
  uint32_t thirdLowColour = 0x1616EA;
  const uint32_t fourthColour = 0x60C0FF;
};

class UIPcGage : public UIGage {
 public:
  void OnDraw() override;
  void SetHp(int32_t current, int32_t maximum);
  // A maximum above 0 shows the SP bar (a gauge 5 or less high grows to 9).
  void SetSp(int32_t current, int32_t maximum);
  void SetShowSp(int32_t flag) { showSp = flag; }

  int32_t showSp = 0;
  int32_t hp = 0, hpMax = 0, sp = 0, spMax = 0;
};

class UIMonsterGage : public UIPcGage {
 public:
  UIMonsterGage();
  void OnDraw() override;
  const int32_t lowThreshold = 25;
  // Whether the player is hidden from monster bars (state 3); none: never.
  std::function<bool()> playerHidden;
};

class UIPlayerGage : public UIGage {
 public:
  bool WantsRefresh() override { return true; }
  void OnDraw() override;
  void SetHpSources(GaugeValueSource current, GaugeValueSource maximum) { SetPair(0, std::move(current), std::move(maximum)); }
  void SetSpSources(GaugeValueSource current, GaugeValueSource maximum) { SetPair(1, std::move(current), std::move(maximum)); }
  void SetExtraSources(GaugeValueSource current, GaugeValueSource maximum) { SetPair(2, std::move(current), std::move(maximum)); }
  void SetFourthSources(GaugeValueSource current, GaugeValueSource maximum) { SetPair(3, std::move(current), std::move(maximum)); }
  // The share of a bar: c / max(c, max(m, 1)).
  static double Share(int64_t current, int64_t maximum);

  int32_t mode = 0;
  GaugeValueSource sources[8];  // HP, SP, third, fourth: current and maximum

 private:
  bool Has(int pair) const { return sources[2 * pair] && sources[2 * pair + 1]; }
  void SetPair(int pair, GaugeValueSource current, GaugeValueSource maximum);
  void DrawBar(int pair, int y, uint32_t colour, const uint32_t* low);
};

class UIRechargeGage : public UIGage {
 public:
  void OnDraw() override;
  void SetValue(int32_t current, int32_t maximum);
  int32_t value = 0, maximum = 100;
};

class UIBarGraph : public UIWindow {
 public:
  void OnDraw() override;
  void SetPercent(float percent);
  float percent = 0;
};

class UIBarGraph2 : public UIBarGraph {
 public:
  void OnDraw() override;
  int32_t vertical = 0;
  int32_t backRed = 142, backGreen = 142, backBlue = 142;
  int32_t barRed = 42, barGreen = 75, barBlue = 143;
};

class UIBarGraph3 : public UIWindow {
 public:
  void OnDraw() override = 0;
  void SetValueSource(const int32_t* current, const int32_t* maximum) {
    current_ = current;
    maximum_ = maximum;
  }
  uint8_t noWarning = 0;

 protected:
  const int32_t* current_ = nullptr;
  const int32_t* maximum_ = nullptr;
};

class UIBarGraph4 : public UIBarGraph3 {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
};

class UIINT64BarGraph : public UIWindow {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void SetValue(int64_t current, int64_t maximum) {
    current_ = current;
    maximum_ = maximum;
  }
  void Fill(uint32_t colour) { ClearDC(colour); }
  uint8_t noWarning = 0;

 private:
  int64_t current_ = 0, maximum_ = 0;
};

// The hover text of a share: "%.1f %%" of the share cut to one decimal.
std::string GaugeHoverText(double current, double maximum);

class UIBarGraphPlayer : public UIWindow {
 public:
  void OnDraw() override;
  void SetValueSources(GaugeValueSource current, GaugeValueSource maximum);

 protected:
  GaugeValueSource current_, maximum_;
};

class UIBarGraphHomun : public UIBarGraphPlayer {
 public:
  void OnDraw() override;
};

class UIPetInfoBarGraph : public UIWindow {
 public:
  void OnDraw() override;
  void SetPercent(int32_t value);
  int32_t percent = 0;
};
