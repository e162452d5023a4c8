// The grade-enchant window: its chance and warnings, the booster steps and
// their limits, the attempt's request bytes (a booster step counting no
// items adds no steps), the result shown for three seconds, and the close
// paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "UiFixture.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "fakes/ui/refine/RefineWindowPortsFakes.h"

namespace {

using uitest::UiTest;
using Bytes = std::vector<uint8_t>;
using state::GradeMaterial;

// The target's inventory index also shows up in the request, as the two bytes 5, 0 after the
// packet number.
constexpr int kTarget = 5;
constexpr int32_t kBooster = 6635;

// Each test starts with the target, five of material 6000 at index 20, four boosters at index 21,
// 50000 money and a weight limit of 1000. The expected warnings and step limits are worked out
// from these amounts, so changing one changes the results of several cases.
class GradeEnchantWindowTest : public UiTest {
 protected:
  void SetUp() override {
    AddItem(kTarget, 1201, 1);
    AddItem(20, 6000, 5);
    AddItem(21, kBooster, 4);
    h.State().Status().money = 50000;
    h.State().Status().weightMax = 1000;
  }
  // Windows go first, while the data they were registered with is still alive; it is a member of
  // this fixture.
  void TearDown() override { m.RemoveAllWindows(); }
  void AddItem(int index, int32_t id, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count;
    h.State().Items().inventory.Append(item);
  }
  // Opens the window and hands it an offer, as a server answer would fill it. A material reads as
  // item id, count needed, price, a flag for lowering the grade on failure and a flag for
  // breaking, so the default row needs one of item 6000 and 10000 money, and can break the target.
  UIGradeEnchantWnd* Open(int baseChance, int perStep, int chancePerStep,
                          std::vector<GradeMaterial> materials = {{6000, 1, 10000, 0, 1}}) {
    // Some tests open the window several times against one registry, so the class is registered at
    // the first call and the flag skips it afterwards.
    if (!registered_) RegisterGradeEnchantWindow(m.Registry(), &data);
    registered_ = true;
    auto* w = dynamic_cast<UIGradeEnchantWnd*>(m.MakeWindow(UIGradeEnchantWnd::kWindowId));
    EXPECT_NE(w, nullptr);
    state::GradeOffer offer;
    offer.index = kTarget;
    offer.baseChance = baseChance;
    // perStep is the number of boosters one step uses up, chancePerStep the points it adds to the
    // base chance.
    offer.booster = {kBooster, perStep, 3, chancePerStep, 0, 0};
    offer.materials = std::move(materials);
    w->SetGradeInfo(offer);
    return w;
  }
  // The command goes straight to the window and not through a button, so the limits tested are
  // those of the window's own handler.
  void Press(UIGradeEnchantWnd* w, int id) { w->SendMsg(nullptr, WindowMsg::Command, id); }
  // A release on material row r.
  void Pick(UIGradeEnchantWnd* w, int row) { w->OnLBtnUp(200, 110 + 40 * row); }

  FakeRefineWindowData data;
  bool registered_ = false;
};

TEST_F(GradeEnchantWindowTest, TheChanceAndTheWarningsFollowTheMaterialAndTheBooster) {
  const struct {
    const char* what;
    int base, steps, weight;
    GradeMaterial material;
    int chance;
    std::vector<int> warnings;
  } cases[] = {
      {"a chance of 0 says only that", 0, 0, 0, {6000, 1, 10000, 0, 1}, 0, {3821}},
      {"breakable below 100", 80, 0, 0, {6000, 1, 10000, 0, 1}, 80, {3712}},
      {"breakable made safe by a step", 90, 1, 0, {6000, 1, 10000, 0, 1}, 100, {3822}},
      {"capped at 100", 90, 2, 0, {6000, 1, 10000, 0, 1}, 100, {3822}},
      {"unbreakable, lowering, too few, too poor", 50, 0, 0, {6000, 9, 90000, 1, 0}, 50, {3822, 3708, 3709, 3713}},
      {"a weight just over 70 %", 50, 0, 701, {6000, 1, 10, 0, 0}, 50, {3822, 3710}},
      {"a weight of exactly 70 %", 50, 0, 700, {6000, 1, 10, 0, 0}, 50, {3822}},
  };
  for (const auto& c : cases) {
    // With a limit of 1000, 701 is 70.1 % and warns, while 700 is exactly 70 % and does not. Those
    // two cases use a cheap material with both flags at 0, which leaves 3710 as the sole
    // difference between them.
    h.State().Status().weight = c.weight;
    UIGradeEnchantWnd* w = Open(c.base, 2, 10, {c.material});
    Pick(w, 0);
    // A step takes two boosters and adds 10 points: from 90, one step gives 100, and two would
    // give 110 but are held to 100. The four boosters held just cover both steps.
    for (int i = 0; i < c.steps; ++i) Press(w, UIGradeEnchantWnd::kUpId);
    EXPECT_EQ(w->GetChance(), c.chance) << c.what;
    EXPECT_EQ(w->BuildWarnings(), c.warnings) << c.what;
    // The next case opens a new window, so no picked row or booster step carries over.
    m.RemoveAllWindows();
  }
  // Without a selection the window asks for one.
  UIGradeEnchantWnd* w = Open(50, 2, 10);
  EXPECT_EQ(w->BuildWarnings(), (std::vector<int>{3707}));
  // The button's state is read after a process pass, with no row picked.
  w->OnProcess();
  EXPECT_TRUE(w->StartButton()->IsDisabled()) << "no material chosen";
}

// Four boosters at two a step allow two steps. BoosterCount is in items, not steps, so it goes 0,
// 2, 4 and a third Up leaves it at 4.
TEST_F(GradeEnchantWindowTest, BoosterStepsStopAtWhatIsHeldAndAtZero) {
  UIGradeEnchantWnd* w = Open(50, 2, 10);
  Pick(w, 0);
  Press(w, UIGradeEnchantWnd::kDownId);
  EXPECT_EQ(w->BoosterCount(), 0);
  Press(w, UIGradeEnchantWnd::kUpId);
  Press(w, UIGradeEnchantWnd::kUpId);
  EXPECT_EQ(w->BoosterCount(), 4);
  Press(w, UIGradeEnchantWnd::kUpId);
  EXPECT_EQ(w->BoosterCount(), 4) << "the player holds exactly 4";
  Press(w, UIGradeEnchantWnd::kDownId);
  EXPECT_EQ(w->BoosterCount(), 2);
}

TEST_F(GradeEnchantWindowTest, StartSendsTheAttemptWithItsBoosterSteps) {
  // struct.pack('<HHiBiB', 0x0B5B, 5, 0, 1, 2, 0)
  UIGradeEnchantWnd* w = Open(50, 2, 10);
  Pick(w, 0);
  Press(w, UIGradeEnchantWnd::kUpId);
  Press(w, UIGradeEnchantWnd::kUpId);
  Press(w, UIGradeEnchantWnd::kStartId);
  // After the packet number and the index come a four-byte 0, a byte that is 1 because boosters
  // are used, the step count as four bytes and a closing 0. The count is 2 for two steps, not the
  // four items they cost.
  ASSERT_EQ(h.Commands().packets, (std::vector<Bytes>{{0x5B, 0x0B, 5, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0}}));
  Press(w, UIGradeEnchantWnd::kStartId);
  EXPECT_EQ(h.Commands().packets.size(), 1u) << "nothing more while waiting";
  m.RemoveAllWindows();

  // A step of 0 items: Up adds nothing, the request carries no steps after
  // the confirmation. struct.pack('<HHiBiB', 0x0B5B, 5, 0, 0, 0, 0)
  h.Commands().packets.clear();
  w = Open(50, 0, 10);
  Pick(w, 0);
  Press(w, UIGradeEnchantWnd::kUpId);
  EXPECT_EQ(w->BoosterSteps(), 0);
  // Without a booster step the breakable material asks for confirmation while Start is still being
  // handled, so the Enter key that answers it has to be scripted before the press.
  h.Script([](uitest::UiHarness& harness) { harness.KeyDown(13); });
  Press(w, UIGradeEnchantWnd::kStartId);
  EXPECT_EQ(h.Commands().packets, (std::vector<Bytes>{{0x5B, 0x0B, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}));
}

TEST_F(GradeEnchantWindowTest, AResultIsShownForThreeSecondsThenPrintedAndTheWindowEmpties) {
  UIGradeEnchantWnd* w = Open(50, 2, 10);
  w->SetState(2, 2);
  // One millisecond short of the limit: the result must still stand and nothing may be in the
  // chat. The next millisecond makes 3000 and ends it.
  h.Clock().Advance(2999);
  w->OnProcess();
  EXPECT_EQ(w->State(), 2);
  EXPECT_TRUE(h.Chat().lines.empty());
  h.Clock().Advance(1);
  w->OnProcess();
  EXPECT_EQ(w->State(), 0);
  // Index 0 stands for an empty target slot.
  EXPECT_EQ(w->Target().index, 0);
  ASSERT_EQ(h.Chat().lines.size(), 1u);
  EXPECT_EQ(h.Chat().lines[0], std::make_pair(std::string(h.State().MsgStrings().Text(3704)), 0xFFFF00u));
}

TEST_F(GradeEnchantWindowTest, CloseAndTheTitleBarCloseEachSendOneCloseRequest) {
  for (int id : {UIGradeEnchantWnd::kCloseButtonId, UIGradeEnchantWnd::kCloseId}) {
    UIGradeEnchantWnd* w = Open(50, 2, 10);
    // Drops the request left by the previous round, so the count below belongs to this press
    // alone.
    h.Commands().packets.clear();
    Press(w, id);
    EXPECT_EQ(h.Commands().packets, (std::vector<Bytes>{{0x5C, 0x0B}})) << id;
    EXPECT_EQ(m.GetWindow(UIGradeEnchantWnd::kWindowId), nullptr) << id;
    // A further frame must not add a second close request after the window has gone.
    h.Frame();
    EXPECT_EQ(h.Commands().packets.size(), 1u);
  }
}

}  // namespace

namespace {

TEST_F(GradeEnchantWindowTest, TheUpButtonNamesTheStepCountAndARightReleaseDescribesWhatIsUnderIt) {
  // The up button under the resting mouse: the balloon 20 pixels above it.
  h.Resources().bitmaps["유저인터페이스\\grade_enchant\\btn_chance_up.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(14, 14, [](int, int) { return 0xFF808080u; });
  UIGradeEnchantWnd* w = Open(50, 2, 10);
  int ax = 0, ay = 0;
  w->UpButton()->GetAbsolutePos(&ax, &ay);
  // Four pixels in from the corner lies inside the 14 x 14 picture given to the button.
  h.MoveTo(ax + 4, ay + 4);
  h.Frames(3);
  ASSERT_FALSE(h.Mode().balloons.empty());
  EXPECT_EQ(h.Mode().balloons.back().x, ax);
  EXPECT_EQ(h.Mode().balloons.back().y, ay - 20);

  // Right releases: a material row and the booster slot describe the player's
  // own record; the target slot the target; the title strip nothing.
  Row(WindowId::ItemCollection);
  auto* info = dynamic_cast<uiharness::ProbeWindow*>(m.MakeWindow(WindowId::ItemCollection));
  ASSERT_NE(info, nullptr);
  std::vector<int32_t> shown;  // the inventory index of each described record
  info->onMessage = [&](uiharness::ProbeWindow&, WindowMsg message, intptr_t a1, intptr_t) -> intptr_t {
    // The message carries a pointer to the record; its index is copied at once, so the test does
    // not depend on how long the record lives.
    if (message == WindowMsg::ShowItem && a1) shown.push_back(reinterpret_cast<const ITEM_INSTANCE*>(a1)->index);
    return 0;
  };
  // Rows are 40 pixels apart: y 110 hits the first material, held at index 20, and y 150 a second
  // row that this offer leaves empty. The expected numbers are inventory indexes, which tells the
  // player's own record from a bare item id.
  const struct {
    int x, y;
    std::vector<int32_t> shown;
  } cases[] = {{200, 110, {20}}, {200, 150, {}}, {200, 230, {21}}, {70, 130, {kTarget}}, {300, 60, {}}};
  for (const auto& c : cases) {
    shown.clear();
    w->OnRBtnUp(c.x, c.y);
    EXPECT_EQ(shown, c.shown) << c.x << "," << c.y;
  }
}

TEST_F(GradeEnchantWindowTest, TheExtraInventoryRaisesTheItemSpaceWarningsLimit) {
  // The new indexes run from 100 to 196 and so stay clear of 5, 20 and 21.
  for (int i = 0; i < 97; ++i) AddItem(100 + i, 501, 1);  // 100 entries with the three of the fixture
  const struct {
    int extra;
    bool warned;
  } cases[] = {{0, true}, {1, false}};
  for (const auto& c : cases) {
    h.State().Items().extraInventorySize = c.extra;
    UIGradeEnchantWnd* w = Open(50, 2, 10, {{6000, 1, 10, 0, 0}});
    Pick(w, 0);
    const std::vector<int> warnings = w->BuildWarnings();
    // 3710 also stands for too much weight, so the weight is left alone here and the entry count
    // decides: 100 entries reach the limit of 100, but not one of 101.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), 3710), c.warned ? 1 : 0) << c.extra;
    m.RemoveAllWindows();
  }
}

}  // namespace
