// Gauges and bar graphs draw their bars by their formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "ui/controls/UIGauges.h"

namespace uitest {
namespace {

class GaugesTest : public UiTest {
 protected:
  template <typename T>
  T* Make(int width, int height) {
    auto* w = new T();
    m.Adopt(w);
    w->Create(width, height);
    m.AddWindow(w);
    return w;
  }
  // The pixel as a GDI colour (red in the low byte).
  static uint32_t Pixel(UIWindow* w, int x, int y) {
    const uint32_t p = w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)];
    return (p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16;
  }
  // The pixels of a colour along a row from x 1.
  static int Run(UIWindow* w, int y, uint32_t colour) {
    int n = 0;
    while (1 + n < w->GetWidth() && Pixel(w, 1 + n, y) == (colour & 0xFFFFFF)) ++n;
    return n;
  }
};

TEST_F(GaugesTest, PcGageBarFollowsItsFormulaAtTheBoundaries) {
  auto* gauge = Make<UIPcGage>(62, 5);
  struct Case {
    int32_t hp, max;
    int width;
    bool low;
  };
  // Integer percentage p; bar trunc(62 * p / 100 - 2), clipped to the gauge;
  // below 25 % the low colour.
  for (const Case& c : {Case{0, 100, 0, false}, Case{4, 100, 0, false}, Case{5, 100, 1, true},
                        Case{24, 100, 12, true}, Case{25, 100, 13, false}, Case{100, 100, 60, false},
                        Case{250, 100, 61, false}, Case{1, 0, 0, false}}) {
    gauge->SetHp(c.hp, c.max);
    gauge->OnDraw();
    const uint32_t colour = c.low ? gauge->hpLowColour : gauge->hpColour;
    EXPECT_EQ(Run(gauge, 2, colour), c.width) << c.hp << "/" << c.max;
    EXPECT_EQ(Pixel(gauge, 0, 0), gauge->frameColour & 0xFFFFFF);
    if (c.width < 60) {
      EXPECT_EQ(Pixel(gauge, 60, 2), gauge->emptyColour & 0xFFFFFF);
    }
  }
}

TEST_F(GaugesTest, PcGageSplitsWhenSpArrives) {
  auto* gauge = Make<UIPcGage>(62, 5);
  gauge->SetHp(50, 100);
  gauge->SetSp(0, 0);  // a maximum of 0 changes nothing
  EXPECT_EQ(gauge->showSp, 0);
  gauge->SetSp(100, 100);
  EXPECT_EQ(gauge->showSp, 1);
  EXPECT_EQ(gauge->GetHeight(), 9);
  gauge->OnDraw();
  EXPECT_EQ(Run(gauge, 1, gauge->hpColour), 29);  // 62 * 50 / 100 - 2
  EXPECT_EQ(Run(gauge, 3, gauge->hpColour), 29);  // 3 rows high
  EXPECT_EQ(Pixel(gauge, 1, 4), gauge->frameColour & 0xFFFFFF);
  EXPECT_EQ(Run(gauge, 5, gauge->spColour), 60);
}

TEST_F(GaugesTest, MonsterAndPlayerGagesUseTheirShares) {
  auto* monster = Make<UIMonsterGage>(62, 5);
  monster->SetHp(24, 100);
  monster->OnDraw();
  EXPECT_EQ(Run(monster, 2, monster->hpLowColour), 14);  // trunc(60 * 24 / 100)
  monster->SetHp(25, 100);
  monster->OnDraw();
  EXPECT_EQ(Run(monster, 2, monster->hpColour), 15);
  monster->playerHidden = [] { return true; };
  monster->OnDraw();
  EXPECT_EQ(monster->GetSurface()->GetPixels()[0] & 0xFFFFFF, 0xFF00FFu);

  auto* player = Make<UIPlayerGage>(62, 9);
  int64_t hp = 5, hpMax = 0, sp = 30, spMax = 20;
  player->SetHpSources([&] { return hp; }, [&] { return hpMax; });
  player->SetSpSources([&] { return sp; }, [&] { return spMax; });
  player->OnDraw();
  // A maximum of 0 counts as 1 and a value above the maximum fills the bar.
  EXPECT_EQ(Run(player, 2, player->hpColour), 60);
  EXPECT_EQ(Run(player, 6, player->spColour), 60);
  hp = 1, hpMax = 5;
  player->OnDraw();
  EXPECT_EQ(Run(player, 2, player->hpLowColour), 12);
  player->mode = 7;  // needs the third pair
  player->OnDraw();
  EXPECT_EQ(Pixel(player, 1, 2), player->frameColour & 0xFFFFFF);
}

TEST_F(GaugesTest, BarGraphsPickArtAndTextsByTheirThresholds) {
  auto* recharge = Make<UIRechargeGage>(62, 5);
  recharge->SetValue(500, 1000);
  recharge->OnDraw();
  EXPECT_EQ(Run(recharge, 2, recharge->hpColour), 29);

  auto* bar2 = Make<UIBarGraph2>(100, 10);
  bar2->vertical = 1;
  bar2->SetPercent(50);
  bar2->OnDraw();
  EXPECT_EQ(Pixel(bar2, 5, 4), 0x8E8E8Eu);  // background 142s above, the bar from the bottom
  EXPECT_EQ(Pixel(bar2, 5, 5), 0x8F4B2Au);
  EXPECT_EQ(Pixel(bar2, 5, 9), 0x8F4B2Au);

  EXPECT_EQ(GaugeHoverText(2, 3), "66.6 %");
  EXPECT_EQ(GaugeHoverText(1, 1), "100.0 %");

  // A share from the server's numbers may be anything: huge, negative or not
  // a number draws as a full, an empty or no bar, at once.
  auto* bar = Make<UIBarGraph>(60, 9);
  for (float share : {1e12f, -4.35e10f, std::nanf("")}) {
    bar->SetPercent(share);
    bar->OnDraw();
    bar2->SetPercent(share);
    bar2->OnDraw();
  }
  bar2->vertical = 0;
  bar2->SetPercent(1e12f);
  bar2->OnDraw();
  EXPECT_EQ(Pixel(bar2, 3, 5), 0x8F4B2Au);  // full from its left

  auto* exp = Make<UIINT64BarGraph>(50, 6);
  exp->SetValue(1, 99999999);
  exp->Fill(0x123456);
  exp->OnDraw();  // the maximum 99999999 draws nothing
  EXPECT_EQ(Pixel(exp, 3, 3), 0x123456u);
  exp->OnMouseHover(1, 1);
  EXPECT_TRUE(h.Mode().balloons.empty());
  exp->SetValue(2, 3);
  exp->OnMouseHover(1, 1);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "66.6 %");

  int32_t current = 5, maximum = 4;
  auto* watched = Make<UIBarGraph4>(50, 6);
  watched->ClearDC(0x654321);
  watched->SetValueSource(&current, &maximum);
  watched->OnDraw();  // the current value above the maximum draws nothing
  EXPECT_EQ(Pixel(watched, 3, 3), 0x654321u);
}

}  // namespace
}  // namespace uitest
