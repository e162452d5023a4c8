// The status windows: the status window's raise buttons and figures, the
// HP/SP gauge's pictures, the basic information texts, the experience
// ratios, the menu bar's twenty icons and its badge, the minimap's mapping
// and memo files.
#include <gtest/gtest.h>

#include <tuple>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TempDir.h"
#include "ui/status/StatusWindows.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditCtrl.h"
#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "CharacterFixtures.h"
#include "platform/FileSystem.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/status/StatusTexts.h"
#include "ui/controls/UIGauges.h"
#include "ui/status/UIBasicInfoWnd.h"
#include "ui/status/UIMenuIconWnd.h"
#include "ui/status/UIMiniMapWnd.h"
#include "ui/status/UIStatusGauges.h"
#include "ui/status/UIStatusWnd.h"
#include "fakes/ui/status/StatusWindowPortsFakes.h"

namespace {

using uitest::UiTest;

class FakeStatusData : public ui::FakeStatusWindowData {
 public:
  int32_t GuildId() override { return guildId; }
  std::string MapName() override { return mapName; }
  int MapWidth() override { return 400; }
  int MapHeight() override { return 300; }
  std::string MemoFolder() override { return folder; }
  ui::PlayerHeadArt PlayerHead() override { return head; }
  int32_t MaxBaseLevel() override { return 99; }
  int32_t guildId = 0;
  std::string mapName = "prontera";
  std::string folder = "Memo";
  ui::PlayerHeadArt head;
};

class StatusWindowTest : public UiTest {
 protected:
  void SetUp() override { h.State().MsgStrings().Load(nullptr); }
  state::StatusRecord& S() { return h.State().Status(); }
  FakeStatusData data;
};

TEST_F(StatusWindowTest, RaiseButtonsShowWhenThePointsCoverTheCost) {
  auto* status = Open(new UIStatusWnd(data), 280, 141);
  const struct {
    int32_t points, cost;
    bool shown;
  } cases[] = {{4, 5, false}, {5, 5, true}, {9, 0, false}, {0, 0, false}};
  for (const auto& c : cases) {
    S().statusPoints = c.points;
    S().statCost[2] = c.cost;
    status->SendMsg(nullptr, WindowMsg::PlaceButtons);
    UIBitmapButton* vit = status->RaiseButton(2);
    EXPECT_EQ(vit->GetX(), c.shown ? 78 : -100) << c.points << "/" << c.cost;
    EXPECT_EQ(vit->GetY(), c.shown ? 24 + 16 * 2 : -100) << c.points << "/" << c.cost;
    h.Mode().messages.clear();
    status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kFirstRaise + 2);
    EXPECT_EQ(h.Mode().messages.size(), c.points >= c.cost ? 1u : 0u);
    if (!h.Mode().messages.empty()) {
      EXPECT_EQ(h.Mode().messages[0].message, 30);
      EXPECT_EQ(h.Mode().messages[0].a, 15) << "VIT";
      EXPECT_EQ(h.Mode().messages[0].b, 1);
    }
  }
  // The attack-speed figure truncates toward 0.
  EXPECT_EQ(UIStatusWnd::AttackSpeed(1500), 50);
  EXPECT_EQ(UIStatusWnd::AttackSpeed(2005), 0);
  // Trait buttons stay away without trait points, whatever their costs.
  S().extStatCost[0] = 3;
  status->SendMsg(nullptr, WindowMsg::PlaceButtons);
  EXPECT_EQ(status->TraitButton(0)->GetX(), -100);
  S().statusParams[231] = 1;
  status->SendMsg(nullptr, WindowMsg::PlaceButtons);
  EXPECT_EQ(status->TraitButton(0)->GetX(), 78);
  EXPECT_EQ(status->TraitButton(1)->GetX(), -100) << "a cost of 0 hides it";
  h.Mode().messages.clear();
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kFirstTraitRaise);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 314);
  EXPECT_EQ(h.Mode().messages[0].a, 219);
  // Expand and minimise keep their heights.
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kExpand);
  EXPECT_EQ(status->GetHeight(), status->Expanded() ? 241 : 141);
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kMinimise);
  EXPECT_EQ(status->GetHeight(), 17);
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kMinimise);
  EXPECT_EQ(status->GetHeight(), status->FullHeight());
}

TEST_F(StatusWindowTest, TheExpandStateOfTheRecordComesBackWithTheWindow) {
  m.SetDefaultLayout();
  LayoutRecord* record = m.GetLayoutRecord("STATUSWNDINFO");
  ASSERT_NE(record, nullptr);
  auto* status = Open(new UIStatusWnd(data), 280, 141);
  status->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(record));
  EXPECT_TRUE(status->Expanded()) << "the default record is expanded";
  EXPECT_EQ(status->GetHeight(), 241);
  status->SendMsg(nullptr, WindowMsg::Command, UIStatusWnd::kExpand);
  ASSERT_FALSE(status->Expanded());
  status->StoreLayout();
  m.RemoveAllWindows();
  auto* again = Open(new UIStatusWnd(data), 280, 141);
  again->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(record));
  EXPECT_FALSE(again->Expanded()) << "collapsed by the player, it reopens collapsed";
  EXPECT_EQ(again->GetHeight(), 141);
}

// The gauge's pictures as a recording of what it draws.
class GaugeTest : public ::testing::Test {
 protected:
  GaugeTest() {
    gauge.SetBackgroundArt("bg");
    gauge.SetHpArt("hp", "low", "lowcap");
    gauge.SetSpArt("sp", "cap");
    gauge.hpX = 1, gauge.hpY = 1, gauge.spX = 1, gauge.spY = 10;
    gauge.hp = [this] { return hp; };
    gauge.hpMax = [this] { return hpMax; };
    gauge.sp = [this] { return sp; };
    gauge.spMax = [this] { return spMax; };
  }
  std::vector<GaugeDraw> Plan() {
    return gauge.Plan([this](const std::string& name, int* w, int* h) {
      if (missing == name) return false;
      *w = name == "lowcap" || name == "cap" ? 50 : 100, *h = 8;
      return true;
    });
  }
  UIHpSpGage gauge;
  int64_t hp = 0, hpMax = 1000, sp = 0, spMax = 100;
  std::string missing;
};

TEST_F(GaugeTest, LowPictureCapAndNormalPictureAtTheThresholds) {
  const struct {
    int64_t hp;
    std::vector<GaugeDraw> hpDraws;
  } cases[] = {
      {40, {{"low", 1, 1, 4, 8}}},                              // 4 %: low, no cap
      {41, {{"low", 1, 1, 4, 8}, {"lowcap", 3, 1, 2, 8}}},       // 4.1 %: the cap covers the end
      {250, {{"low", 1, 1, 25, 8}, {"lowcap", 24, 1, 2, 8}}},    // 25 %: still low, with its cap
      {251, {{"hp", 1, 1, 25, 8}}},                              // 25.1 %: normal, no cap
      {0, {}},                                                   // empty: nothing of the bar
  };
  for (const auto& c : cases) {
    hp = c.hp;
    const std::vector<GaugeDraw> draws = Plan();
    ASSERT_GE(draws.size(), 2u);
    EXPECT_EQ(draws.front(), (GaugeDraw{"bg", 0, 0, 100, 8}));
    const std::vector<GaugeDraw> hpDraws(draws.begin() + 1, draws.end() - 1);
    EXPECT_EQ(hpDraws, c.hpDraws) << c.hp;
    EXPECT_EQ(draws.back(), (GaugeDraw{"sp", 1, 10, 0, 8})) << "an empty SP bar has no cap";
  }
  sp = 5;
  hp = 500;
  EXPECT_EQ(Plan().back().art, "cap");
  // A missing source draws nothing, not even the background.
  gauge.spMax = nullptr;
  EXPECT_TRUE(Plan().empty());
  EXPECT_EQ(gauge.SpRatio(), 0.0);
  EXPECT_EQ(gauge.MaxSpText(), "0");
}

TEST_F(StatusWindowTest, BasicInformationTextsAndWeightColour) {
  auto* info = Open(new UIBasicInfoWnd(data), 220, 134);
  S().baseLevel = 12, S().jobLevel = 7;
  S().baseExp = 9995, S().baseExpNext = 10000;
  S().hp = 50, S().hpMax = 200, S().sp = 3, S().spMax = 0;
  S().weight = 50, S().weightMax = 100, S().overweightThreshold = 50;
  S().money = 1234567;
  info->SendMsg(nullptr, WindowMsg::Refresh);
  const auto& t = info->Shown();
  EXPECT_NE(t.line1.find("99.9 %"), std::string::npos) << t.line1 << ": truncated, never rounded";
  EXPECT_EQ(t.hpPercent, "25%");
  EXPECT_EQ(t.spPercent, "0%") << "a maximum of 0 reads 0";
  EXPECT_EQ(t.money, "Reze: 1,234,567");
  EXPECT_TRUE(t.weightRed) << "red exactly at the threshold";
  EXPECT_LT(t.weightX, t.moneyX);
  S().weight = 49;
  info->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_FALSE(info->Shown().weightRed);
  S().baseExpNext = 0;
  info->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_NE(info->Shown().line1.find("0.0 %"), std::string::npos);
  // The toggle switches full and compact in the classic look.
  info->SendMsg(nullptr, WindowMsg::Resize);
  EXPECT_EQ(info->GetHeight(), 134);
  info->SendMsg(nullptr, WindowMsg::Command, UIBasicInfoWnd::kToggle);
  EXPECT_EQ(info->GetHeight(), 55);
  // The edition look is 237 x 63 whatever the full flag.
  h.State().Options().saved.newUiDakk = 1;
  info->SendMsg(nullptr, WindowMsg::Resize);
  EXPECT_EQ(info->GetWidth(), 237);
  EXPECT_EQ(info->GetHeight(), 63);
}

// The full classic look's HP and SP bars are player bar graphs (the art bar
// with "current  /  maximum" over it), its experience bars the 64-bit bar
// graphs; the compact and the edition looks hide them all, and an experience
// bar hides at the job's highest level.
TEST_F(StatusWindowTest, TheClassicPanelsBarsAreBarGraphControls) {
  auto* info = Open(new UIBasicInfoWnd(data), 220, 134);
  S().hp = 50, S().hpMax = 200, S().sp = 3, S().spMax = 9;
  S().baseLevel = 12, S().jobLevel = 7;
  const auto bars = [&] {
    std::vector<std::tuple<std::string, int, int, int, int, bool>> out;
    for (UIWindow* child : info->GetChildren()) {
      const char* kind = dynamic_cast<UIBarGraphPlayer*>(child)  ? "player"
                         : dynamic_cast<UIINT64BarGraph*>(child) ? "experience"
                                                                 : nullptr;
      if (kind)
        out.emplace_back(kind, child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight(), child->IsShown());
    }
    return out;
  };
  using Bar = std::tuple<std::string, int, int, int, int, bool>;
  const struct {
    const char* what;
    int32_t baseLevel;
    bool compact, edition;
    std::vector<Bar> expected;
  } cases[] = {
      {"full classic",
       12,
       false,
       false,
       {{"player", 35, 53, 135, 9, true},
        {"player", 35, 68, 135, 9, true},
        {"experience", 85, 89, 112, 6, true},
        {"experience", 85, 101, 112, 6, true}}},
      {"highest base level",
       99,
       false,
       false,
       {{"player", 35, 53, 135, 9, true},
        {"player", 35, 68, 135, 9, true},
        {"experience", 85, 89, 112, 6, false},
        {"experience", 85, 101, 112, 6, true}}},
      {"compact",
       12,
       true,
       false,
       {{"player", 35, 53, 135, 9, false},
        {"player", 35, 68, 135, 9, false},
        {"experience", 85, 89, 112, 6, false},
        {"experience", 85, 101, 112, 6, false}}},
      {"edition",
       12,
       false,
       true,
       {{"player", 35, 53, 135, 9, false},
        {"player", 35, 68, 135, 9, false},
        {"experience", 85, 89, 112, 6, false},
        {"experience", 85, 101, 112, 6, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    S().baseLevel = c.baseLevel;
    h.State().Options().saved.newUiDakk = c.edition ? 1 : 0;
    info->SendMsg(nullptr, WindowMsg::Resize);
    if (c.compact) info->SendMsg(nullptr, WindowMsg::Command, UIBasicInfoWnd::kToggle);
    EXPECT_EQ(bars(), c.expected);
    if (c.compact) info->SendMsg(nullptr, WindowMsg::Command, UIBasicInfoWnd::kToggle);
  }
  h.State().Options().saved.newUiDakk = 0;
  S().baseLevel = 12;
  info->SendMsg(nullptr, WindowMsg::Resize);
  h.KeepTexts();
  info->Invalidate();
  h.Frames(2);
  std::vector<std::string> barTexts;
  for (const auto& t : h.ShownTexts())
    if (dynamic_cast<const UIBarGraphPlayer*>(t.window)) barTexts.push_back(t.drawn.text);
  EXPECT_EQ(barTexts, (std::vector<std::string>{" 50  /  200", "  3  /    9"}));
}

// The edition look's name line lies over the job icon: the icon, drawn on
// the panel's left, leaves the "Lv." of the name whole.
TEST_F(StatusWindowTest, TheEditionNameIsDrawnOverTheJobIcon) {
  h.State().Options().saved.newUiDakk = 1;
  h.Resources().bitmaps[std::string(ui_art::kUiFolder) + "UIRenewal\\JobIcon\\big\\icon_job_0.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(52, 52, [](int, int) { return 0xFF2040A0u; });
  S().baseLevel = 42;
  h.State().SetCharName("Aster");
  auto* info = Open(new UIBasicInfoWnd(data), 237, 63);
  info->SendMsg(nullptr, WindowMsg::Resize);
  info->SendMsg(nullptr, WindowMsg::Refresh);
  h.Frames(2);
  const CDCBitmap* surface = info->GetSurface();
  auto at = [&](int x, int y) { return surface->GetPixels()[size_t(y) * size_t(info->GetWidth()) + size_t(x)] & 0xFFFFFF; };
  EXPECT_EQ(at(20, 40), 0x2040A0u) << "the job icon is drawn";
  // The box font's "L" of "Lv.42 Aster": a solid 5 x 13 box from (47, 5).
  for (int y : {6, 12, 16}) EXPECT_EQ(at(49, y), 0xFFFFFFu) << y;
  h.State().Options().saved.newUiDakk = 0;
}

// The weight line of the full classic look shows the weight percentage when
// the mouse rests on it; elsewhere, and in the compact look, nothing.
TEST_F(StatusWindowTest, TheWeightLineShowsTheWeightPercentage) {
  auto* info = Open(new UIBasicInfoWnd(data), 220, 134);
  S().weight = 37, S().weightMax = 80;
  info->SendMsg(nullptr, WindowMsg::Refresh);
  const int x = info->Shown().weightX;
  info->OnMouseHover(x + 5, UIBasicInfoWnd::kWeightLineY + 4);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "Weight 46%");
  EXPECT_EQ(h.Mode().balloons[0].x, info->GetX() + x);
  EXPECT_EQ(h.Mode().balloons[0].y, info->GetY() + UIBasicInfoWnd::kWeightLineY - 18);
  info->OnMouseHover(x + 5, 40);
  info->SendMsg(nullptr, WindowMsg::Command, UIBasicInfoWnd::kToggle);
  info->OnMouseHover(x + 5, UIBasicInfoWnd::kWeightLineY + 4);
  EXPECT_EQ(h.Mode().balloons.size(), 1u);
}

TEST(StatusTexts, FormatsAndPercentages) {
  EXPECT_EQ(status_text::Fill("Lv.%d %s", {int64_t{12}, std::string_view("Aster")}), "Lv.12 Aster");
  EXPECT_EQ(status_text::Fill("Base Lv. %d", {int64_t{3}}), "Base Lv. 3");
  EXPECT_EQ(status_text::Fill("%s %n", {int64_t{3}}), "%s %n") << "a mismatched format stands as it is";
  EXPECT_EQ(status_text::Tenths(0.9995), "99.9");
  EXPECT_EQ(UIExpBar::PercentText(0.9999), "99.9%");
}

// The experience bar takes its snapping record when it is made.
TEST_F(StatusWindowTest, TheExperienceBarIsASnapTarget) {
  m.windowSnapping = 1;
  const size_t before = m.SnapMapSize();
  Open(new UIExpBar(data), 1004, 15);
  EXPECT_EQ(m.SnapMapSize(), before + 1);
}

// The level labels hold their texts whole: tall enough for the line and its
// outline, inside the bar, with room left of the text for the outline (the
// texts start 70 left of the middle and 10 right of it).
TEST_F(StatusWindowTest, TheExperienceBarsLevelLabelsHoldTheirLinesInsideTheBar) {
  S().baseLevel = 42;
  S().jobLevel = 7;
  for (int barHeight : {15, 13, 30}) {
    auto* bar = Open(new UIExpBar(data), 1004, barHeight);
    bar->SendMsg(nullptr, WindowMsg::Refresh);
    const struct {
      UIStaticText* label;
      int textLeft;
    } labels[] = {{bar->BaseLevelLabel(), 502 - 70}, {bar->JobLevelLabel(), 502 + 10}};
    for (const auto& l : labels) {
      ASSERT_NE(l.label, nullptr);
      const std::string& text = l.label->Text();
      ASSERT_FALSE(text.empty());
      const int line = bar->GetTextHeight(text, 0, 0, 11, false, false);
      EXPECT_GE(l.label->GetHeight(), line + 1) << text << " in a bar " << barHeight << " high";
      EXPECT_GE(l.label->GetY(), 0) << text;
      EXPECT_LE(l.label->GetY(), 3) << text << ": the labels never sit lower than 3";
      if (barHeight >= line + 1) {
        EXPECT_LE(l.label->GetY() + l.label->GetHeight(), barHeight) << text;
      }
      if (barHeight >= line + 4) {
        EXPECT_EQ(l.label->GetY(), 3) << text << ": a bar with room keeps the place";
      }
      EXPECT_EQ(l.label->GetX() + 2, l.textLeft) << text;
    }
    m.RemoveAllWindows();
  }
}

TEST_F(StatusWindowTest, EveryMenuIconDoesItsThing) {
  h.State().Character().accountId = 0x01020304;
  auto* bar = Open(new UIMenuIconWnd(data), 374, 286);
  ASSERT_EQ(bar->Icons().size(), 20u);
  // Rows of windows the icons toggle: each opens, then closes, its window.
  std::map<int, int> toggled;
  for (const MenuIconRow& row : MenuIconRows())
    if (row.action == MenuAction::Toggle || row.action == MenuAction::Party || row.action == MenuAction::Mail ||
        row.action == MenuAction::Replay || row.action == MenuAction::Navigation)
      toggled[row.controlId] = row.toggled;
  toggled[368] = 212;  // the guild icon without a guild
  for (auto [control, window] : toggled) {
    SCOPED_TRACE(control);
    Row(window);
    bar->SendMsg(nullptr, WindowMsg::Command, control);
    EXPECT_NE(m.GetWindow(window), nullptr) << "opened";
    // The navigation window closes through its own close button; for 69 the
    // manager closes the messenger window on its party page instead.
    if (control == 425 || control == 194) continue;
    bar->SendMsg(nullptr, WindowMsg::Command, control);
    EXPECT_EQ(m.GetWindow(window), nullptr) << "closed again";
  }
  data.guildId = 7;
  Row(59);
  bar->SendMsg(nullptr, WindowMsg::Command, 368);
  EXPECT_NE(m.GetWindow(59), nullptr);
  // The quest icon's hover key is 134, its click opens 321.
  EXPECT_EQ(bar->Icon(356)->Row().windowId, 134);
  // Bank and attendance send their packets.
  h.Commands().packets.clear();
  bar->SendMsg(nullptr, WindowMsg::Command, 456);
  bar->SendMsg(nullptr, WindowMsg::Command, 535);
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0xAB, 0x09, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(h.Commands().packets[1], (std::vector<uint8_t>{0x68, 0x0A, 0x05}));
  // The shop asks the game mode.
  h.Mode().messages.clear();
  bar->SendMsg(nullptr, WindowMsg::Command, 507);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 323);
  // Mail is refused while refining.
  Row(295);
  m.MakeWindow(295);
  Row(263);
  bar->SendMsg(nullptr, WindowMsg::Command, 471);
  EXPECT_EQ(m.GetWindow(263), nullptr);
  EXPECT_EQ(h.Chat().lines.back().second, 0x0000FFu);
  // While a replay plays back the map icon does nothing, the status icon
  // works while the recording shows the status window.
  h.Replay().playing = true;
  h.Replay().options[8] = 1;
  Row(140);
  Row(11);
  bar->SendMsg(nullptr, WindowMsg::Command, 214);
  EXPECT_EQ(m.GetWindow(140), nullptr);
  bar->SendMsg(nullptr, WindowMsg::Command, 187);
  EXPECT_NE(m.GetWindow(11), nullptr);
}

TEST_F(StatusWindowTest, TheFoldedBarShowsOneBadge) {
  h.State().Options().saved.newUiDakk = 1;
  auto* bar = Open(new UIMenuIconWnd(data), 374, 286);
  EXPECT_EQ(bar->GetWidth(), 374);
  EXPECT_EQ(bar->GetX(), 640 - 374 - 11);
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kMenuButton);
  EXPECT_EQ(bar->GetWidth(), 70);
  EXPECT_EQ(bar->GetY(), 480 - 62 - 11);
  EXPECT_FALSE(bar->BadgeShown());
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 187, 1);
  EXPECT_TRUE(bar->BadgeShown());
  EXPECT_TRUE(bar->Icon(187)->isNew);
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kMenuButton);
  EXPECT_FALSE(bar->BadgeShown()) << "the open bar's icons show their own";
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kFold);
  EXPECT_TRUE(bar->BadgeShown());
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kBadge, 187, 0);
  EXPECT_FALSE(bar->BadgeShown());
  // The classic bar hangs 197 high below the basic information window, 15 folded.
  h.State().Options().saved.newUiDakk = 0;
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kToggle);
  EXPECT_EQ(bar->GetWidth(), 220);
  EXPECT_EQ(bar->GetHeight(), 197);
  bar->SendMsg(nullptr, WindowMsg::Command, UIMenuIconWnd::kToggle);
  EXPECT_EQ(bar->GetHeight(), 15);
}

// The menu button lies over the last icon's cell: its clear pixels let a
// click through to the icon, its picture takes it (and without a picture the
// whole button does).
TEST_F(StatusWindowTest, TheMenuButtonsClearPartLetsClicksThroughToTheLastIcon) {
  h.State().Options().saved.newUiDakk = 1;
  auto* bar = Open(new UIMenuIconWnd(data), 374, 286);
  ASSERT_EQ(bar->GetWidth(), 374);
  UIWindow* button = bar->HitTest(bar->GetX() + 340, bar->GetY() + 280);
  ASSERT_NE(button, nullptr);
  ASSERT_NE(button, bar->Icon(562));
  EXPECT_EQ(bar->HitTest(bar->GetX() + 320, bar->GetY() + 229), button) << "no picture: the whole button";
  // A picture clear above its bottom 20 rows.
  for (const char* look : {"normal", "over", "press"})
    h.Resources().bitmaps[std::string(ui_art::kUiFolder) + "UIRenewal\\MenuIcon\\bt_menu_" + look + ".bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(70, 62, [](int, int y) { return y < 42 ? 0xFFFF00FFu : 0xFF4060A0u; });
  bar->SendMsg(nullptr, WindowMsg::Refresh);
  const struct {
    int x, y;
    UIWindow* hit;
  } cases[] = {
      {320, 229, bar->Icon(562)},  // the last icon's picture, inside the button's clear part
      {350, 260, bar->Icon(562)},  // the last icon's name
      {340, 280, button},          // the button's picture
      {370, 230, bar},             // clear, beside the last icon: the bar
  };
  for (const auto& c : cases) EXPECT_EQ(bar->HitTest(bar->GetX() + c.x, bar->GetY() + c.y), c.hit) << c.x << "," << c.y;
}

TEST(MinimapScale, CellsToPixels) {
  const MinimapScale s = MinimapScale::For(400, 300);
  EXPECT_FLOAT_EQ(s.scale, 1.28f);
  EXPECT_FLOAT_EQ(s.originX, 2.0f);
  EXPECT_FLOAT_EQ(s.originY, 467.0f);
  EXPECT_EQ(s.Pixel(0, 0, 6), (std::pair{-4, 461}));
  const MinimapScale square = MinimapScale::For(256, 256);
  EXPECT_FLOAT_EQ(square.scale, 2.0f);
  EXPECT_FLOAT_EQ(square.originY, 531.0f);
  const MinimapScale tall = MinimapScale::For(100, 200);
  EXPECT_FLOAT_EQ(tall.originX, 2.0f + 50.0f * 2.56f);
  // A map without cells has no mapping: marks stay out of sight.
  const MinimapScale none = MinimapScale::For(0, 0);
  EXPECT_FALSE(none.valid);
  EXPECT_EQ(none.Pixel(10, 10, 6), (std::pair{-100, -100}));
}

TEST(MinimapMemos, LinesFieldsAndLimits) {
  auto points = ReadMemoPoints("120\t200\thello\tworld\r\n5\n60, 70,,  a  b\r\n", 516, 559);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].x, 120);
  EXPECT_EQ(points[0].text, " hello world");
  EXPECT_EQ(points[1].text, " a b") << "runs of separators count as one";
  // x 0 stops the reading: nothing from it or after it.
  points = ReadMemoPoints("10 10 a\n0 50 b\n20 20 c\n", 516, 559);
  EXPECT_EQ(points.size(), 1u);
  EXPECT_TRUE(ReadMemoPoints("600 10 wide\n", 516, 559).empty());
  // The 21st valid line is not read.
  std::string many;
  for (int i = 1; i <= 25; ++i) many += std::to_string(i) + " " + std::to_string(i) + " m\n";
  EXPECT_EQ(ReadMemoPoints(many, 516, 559).size(), 20u);
  // The text grows field by field past 30 bytes by at most one field.
  points = ReadMemoPoints("9 9 aaaaaaaaaa bbbbbbbbbb cccccccccc dddd eeee\n", 516, 559);
  EXPECT_EQ(points[0].text, " aaaaaaaaaa bbbbbbbbbb cccccccccc");
  // The server's map name never leaves the memo folder.
  EXPECT_EQ(MemoFileName("Memo", "prontera"), "Memo\\$$prontera.txt");
  for (const char* bad : {"..", "../etc", "a/b", "a\\b", "c:x", "", "ok\x01"})
    EXPECT_FALSE(MemoFileName("Memo", bad)) << bad;
}

TEST_F(StatusWindowTest, MemosAreWrittenReadAndDeletedPerMap) {
  testsupport::TempDir dir;
  data.folder = dir.Path();
  auto* minimap = Open(new UIMiniMapWnd(data), 516, 559);
  EXPECT_TRUE(minimap->AddMemo(120, 200, "first"));
  EXPECT_TRUE(minimap->AddMemo(130, 210, "second"));
  EXPECT_TRUE(minimap->AddMemo(140, 220, "third"));
  EXPECT_EQ(minimap->LoadMemoPoints(), 3);
  EXPECT_EQ(minimap->MemoButton(1)->toolTip, " second");
  minimap->DeleteMemo(1);
  EXPECT_EQ(minimap->LoadMemoPoints(), 2);
  EXPECT_EQ(minimap->MemoButton(1)->toolTip, " third");
  // A map name that would climb out of the folder reads and writes nothing.
  data.mapName = "../escape";
  EXPECT_FALSE(minimap->AddMemo(10, 10, "x"));
  EXPECT_EQ(minimap->LoadMemoPoints(), 0);
  // Player and marks follow the mapping of a 400 x 300 map.
  minimap->SendMsg(nullptr, WindowMsg::MapPlayer, 0, 0);
  EXPECT_EQ(minimap->PlayerMark(), (std::pair{2 - 13, 467 - 13}));
  minimap->SendMsg(nullptr, WindowMsg::MapMarkCount, 0, 2);
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 0, 1, 0, 0);
  EXPECT_EQ(minimap->Marks(0)[1], (std::pair{-4, 461}));
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 0, 2, 5, 5);  // the list's length: ignored
  minimap->SendMsg(nullptr, WindowMsg::MapMark, 3, 0, 5, 5);  // no such kind
  EXPECT_EQ(minimap->Marks(0).size(), 2u);
}

// The player's marker is a button of the player's head: as large as the
// head's first image (2 x 2 without the sprite), named "me", moved by 476.
TEST_F(StatusWindowTest, ThePlayerMarkerIsTheHeadOfThePlayer) {
  h.Resources().sprites["head_7.spr"] = uitest::FixtureSprite(11, 13, [](int, int) { return 1; }, {{255, 0, 255}, {200, 40, 40}});
  h.Resources().actions["head_7.act"] = uitest::FixtureAction({{0, 0, -1}, {0, 0, 0}}, 0, 0);
  data.head = {"head_7.act", "head_7.spr", ""};
  auto* minimap = Open(new UIMiniMapWnd(data), 516, 559);
  UIHeadsprButton* marker = minimap->PlayerMarker();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetParent(), minimap);
  EXPECT_EQ(marker->GetId(), UIMiniMapWnd::kPlayer);
  EXPECT_EQ(marker->toolTip, minimap->MsgText(2750));
  EXPECT_EQ(std::pair(marker->GetWidth(), marker->GetHeight()), (std::pair{11, 13}));
  EXPECT_EQ(std::pair(marker->GetX(), marker->GetY()), (std::pair{2 - 13, 467 - 13})) << "the player's cell on creation";
  minimap->SendMsg(nullptr, WindowMsg::MapPlayer, 100, 100);
  EXPECT_EQ(std::pair(marker->GetX(), marker->GetY()), minimap->Scale().Pixel(100, 100, 13));
  h.Frame();
  ASSERT_NE(marker->GetSurface(), nullptr);
  EXPECT_EQ(marker->GetSurface()->GetPixels()[5 * 11 + 5] & 0xFFFFFF, 0xC82828u) << "the head is drawn";

  data.head = {"none.act", "none.spr", ""};
  auto* bare = Open(new UIMiniMapWnd(data), 516, 559);
  EXPECT_EQ(std::pair(bare->PlayerMarker()->GetWidth(), bare->PlayerMarker()->GetHeight()), (std::pair{2, 2}));
}

TEST_F(StatusWindowTest, TheMemoWindowWritesThePlacedMemoAndTheMapIsDarkened) {
  testsupport::TempDir dir;
  data.folder = dir.Path();
  RegisterStatusWindowClasses(m.Registry(), &data);
  h.Resources().bitmaps[std::string(ui_art::kUiFolder) + "map\\prontera.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(512, 512, [](int, int) { return 0xFF808080u; });
  h.State().Options().saved.newUiDakk = 1;
  for (const char* folder : {"minimap\\", "dakkminimap_l\\"})
    for (const char* look : {"_1", "_2", "_3"})
      h.Resources().bitmaps[std::string(ui_art::kUiFolder) + folder + "memopoint" + look + ".bmp"] =
          std::make_shared<uiharness::SyntheticBitmap>(14, 14, [](int, int) { return 0xFF20A020u; });
  m.SetDefaultLayout();
  auto* minimap = dynamic_cast<UIMiniMapWnd*>(m.MakeWindow(WindowId::MiniMap));
  ASSERT_NE(minimap, nullptr);
  // The edition's icons: 20 x 20 from the "dakkminimap_l" folder; the classic ones 14 x 14.
  UIBitmapButton* spare = minimap->MemoButton(19);
  EXPECT_EQ(spare->GetWidth(), 20);
  EXPECT_NE(spare->BitmapName(0).find("dakkminimap_l\\memopoint"), std::string::npos) << spare->BitmapName(0);
  h.State().Options().saved.newUiDakk = 0;
  minimap->SendMsg(nullptr, WindowMsg::ArtChanged);
  EXPECT_EQ(spare->GetWidth(), 14);
  EXPECT_NE(spare->BitmapName(0).find("minimap\\memopoint"), std::string::npos) << spare->BitmapName(0);
  EXPECT_EQ(spare->BitmapName(0).find("dakkminimap_l"), std::string::npos);
  h.Frame();
  ASSERT_NE(minimap->GetSurface(), nullptr);
  const uint32_t* pixels = minimap->GetSurface()->GetPixels();
  EXPECT_EQ(pixels[size_t(19 + 100) * 516 + 2 + 100] & 0xFFFFFF, 0x4E4E4Eu) << "0x80 darkened by 50";
  // The memo button, then a press on the map: the memo window opens.
  minimap->SendMsg(nullptr, WindowMsg::Command, UIMiniMapWnd::kMemoButton);
  minimap->OnLBtnDown(126, 206);
  EXPECT_FALSE(minimap->Placing());
  auto* memo = dynamic_cast<UIEditctrlWnd*>(m.GetWindow(WindowId::EditCtrl));
  ASSERT_NE(memo, nullptr);
  ASSERT_NE(memo->Edit(), nullptr);
  memo->Edit()->SetText("gate");
  // A memo that cannot be written keeps the window open.
  data.mapName = "../escape";
  memo->SendMsg(nullptr, WindowMsg::Command, UIEditctrlWnd::kSave);
  h.Frame();
  ASSERT_EQ(m.GetWindow(WindowId::EditCtrl), memo);
  data.mapName = "prontera";
  EXPECT_EQ(minimap->LoadMemoPoints(), 0);
  memo->SendMsg(memo->Edit(), WindowMsg::DefaultCommand, 1);  // Enter
  h.Frame();
  EXPECT_EQ(m.GetWindow(WindowId::EditCtrl), nullptr) << "saved: the window closes";
  EXPECT_EQ(minimap->MemoButton(0)->GetX(), 120);
  EXPECT_EQ(minimap->MemoButton(0)->GetY(), 200);
  EXPECT_EQ(minimap->MemoButton(0)->toolTip, " gate");
}

}  // namespace
