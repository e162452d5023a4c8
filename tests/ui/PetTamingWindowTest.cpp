// The pet-taming slot machine (91): the pull asks the game mode once, the
// result rolls the reels to its frame, and the machine halts and closes even
// when its action has fewer frames than the stop frame; the monster picture
// window (201) takes each name a link gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "shell/GameModeMsg.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/UIMonsterDisplayWnd.h"
#include "ui/pets/UIPetTamingDeceiveWnd.h"

namespace {

using uitest::UiTest;

// Draws until the reels halt; the number of draws, or -1 after the limit.
int DrawsUntilHalted(SlotMachineReels& reels, int32_t motionCount, int limit = 10000) {
  for (int draws = 0; draws < limit; ++draws) {
    if (reels.Halted(motionCount)) return draws;
    reels.Step(motionCount);
  }
  return -1;
}

}  // namespace

TEST(SlotMachineReelsTest, TheReelsHaltOnTheStopFrameOrTheLastFrameOfAShortAction) {
  const struct {
    int32_t motions;
    int32_t result;  // the stop frame the result sets (-1: the pull alone)
    int32_t halt;    // the frame the reels rest on
  } cases[] = {
      {12, -1, 7}, {12, 7, 7}, {12, 3, 3},
      {5, -1, 4},   // shorter than the pull's frame 7: the last frame
      {3, 7, 2},
      {1, 3, 0},
      {0, 7, 0},    // no action at all: rests at once
  };
  for (const auto& c : cases) {
    SlotMachineReels reels;
    for (int i = 0; i < 5; ++i) reels.Step(c.motions);  // spinning
    EXPECT_FALSE(reels.Halted(c.motions));
    reels.Pull();
    if (c.result >= 0) reels.Result(c.result);
    ASSERT_GE(DrawsUntilHalted(reels, c.motions), 0) << c.motions << " " << c.result;
    EXPECT_EQ(c.motions > 0 ? reels.Frame() : 0, c.halt) << c.motions << " " << c.result;
    // Once halted the reels stay.
    reels.Step(c.motions);
    EXPECT_TRUE(reels.Halted(c.motions));
  }
}

namespace {

class PetTamingWindowTest : public UiTest {
 protected:
  void SetUp() override { RegisterPetTamingWindow(m.Registry()); }
  void TearDown() override { m.RemoveAllWindows(); }
};

}  // namespace

TEST_F(PetTamingWindowTest, OnePullAsksForTheTargetAndTheMachineClosesTwoSecondsAfterItHalts) {
  auto* w = dynamic_cast<UIPetTamingDeceiveWnd*>(m.MakeWindow(WindowId::PetTamingDeceive));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::SetModeMessage, 0, 110042);
  w->OnLBtnDown(10, 10);
  w->OnLBtnDown(10, 10);
  int pulls = 0;
  for (const auto& message : h.Mode().messages)
    if (message.message == static_cast<int>(GameModeMsg::TamePet)) {
      ++pulls;
      EXPECT_EQ(message.a, 110042);
    }
  EXPECT_EQ(pulls, 1);
  // The harness has no machine art: the reels rest at once, and the window
  // closes two seconds later.
  w->SendMsg(nullptr, WindowMsg::SetModeMessage, 1, 3);
  w->OnProcess();
  h.Clock().Advance(UIPetTamingDeceiveWnd::kCloseAfterMs - 1);
  w->OnProcess();
  ASSERT_EQ(m.GetWindow(WindowId::PetTamingDeceive), w);
  h.Clock().Advance(1);
  w->OnProcess();
  EXPECT_EQ(m.GetWindow(WindowId::PetTamingDeceive), nullptr);
}

// The machine's frame is its layers as quads, queued anew each frame over a
// window with no background, so no earlier frame stays in its picture.
TEST_F(PetTamingWindowTest, TheMachinesLayersAreQuadsOverAnEmptyWindow) {
  h.Resources().sprites["SlotMachine.spr"] =
      uitest::FixtureSprite(20, 20, [](int, int) { return 1; }, {{255, 0, 255}, {200, 40, 40}});
  h.Resources().actions["SlotMachine.act"] = uitest::FixtureAction({{-10, -10, 0}}, 0, 0);
  auto* w = dynamic_cast<UIPetTamingDeceiveWnd*>(m.MakeWindow(WindowId::PetTamingDeceive));
  ASSERT_NE(w, nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    h.Frame();
    int quads = 0;
    for (const uiharness::DrawRecord& d : h.Screen().Draws()) quads += d.what == "prim" && d.vertices.size() == 4;
    EXPECT_EQ(quads, 1);
  }
}

TEST_F(PetTamingWindowTest, TheMonsterPictureTakesEachNameAndClosesOnItsButton) {
  RegisterMonsterDisplayWindow(m.Registry());
  auto* w = dynamic_cast<UIMonsterDisplayWnd*>(m.MakeWindow(WindowId::MonsterDisplay));
  ASSERT_NE(w, nullptr);
  for (const char* name : {"poring", "drops", ""}) {
    w->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>(name), 1);
    EXPECT_EQ(w->SpriteName(), name);
    w->OnDraw();  // without the sprite files only the panel is drawn
  }
  w->SendMsg(nullptr, WindowMsg::Command, UIMonsterDisplayWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::MonsterDisplay), nullptr);
}

// The monster's picture is placed in the window from its top left corner:
// a small figure centred in the 75 x 125 box, a large one cut to the box
// from the corner; it stays on the screen frame after frame.
TEST_F(PetTamingWindowTest, TheMonsterPictureIsPlacedFromTheWindowsCorner) {
  RegisterMonsterDisplayWindow(m.Registry());
  const struct {
    const char* what;
    int width, height, windowX, windowY;
    float left, top, right, bottom;
  } kCases[] = {
      {"a small figure, centred", 20, 20, 0, 0, 27.5f, 52.5f, 47.5f, 72.5f},
      {"the window moved", 20, 20, 100, 50, 127.5f, 102.5f, 147.5f, 122.5f},
      {"a large figure, cut to the box", 100, 200, 0, 0, 0.5f, 0.5f, 75.5f, 125.5f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    h.Resources().sprites["npc\\fixture.spr"] =
        uitest::FixtureSprite(c.width, c.height, [](int, int) { return 1; }, {{255, 0, 255}, {200, 40, 40}});
    h.Resources().actions["npc\\fixture.act"] = uitest::FixtureAction({{0, 0, 0}}, 0, 0);
    m.DeleteWindow(WindowId::MonsterDisplay);
    h.Frame();
    auto* w = dynamic_cast<UIMonsterDisplayWnd*>(m.MakeWindow(WindowId::MonsterDisplay));
    ASSERT_NE(w, nullptr);
    w->Move(c.windowX, c.windowY);
    w->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>("fixture"), 1);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame);
      h.Frame();
      std::vector<std::vector<float>> quads;
      for (const uiharness::DrawRecord& d : h.Screen().Draws()) {
        if (d.what != "prim" || d.vertices.size() != 4) continue;
        float l = d.vertices[0].x, t = d.vertices[0].y, r = l, b = t;
        for (const TLVertex& v : d.vertices)
          l = std::min(l, v.x), t = std::min(t, v.y), r = std::max(r, v.x), b = std::max(b, v.y);
        quads.push_back({l, t, r, b});
      }
      EXPECT_EQ(quads, (std::vector<std::vector<float>>{{c.left, c.top, c.right, c.bottom}}));
    }
  }
}

// The monster picture centres the figure by its leftmost and topmost layers
// and cuts every layer at the 75 x 125 box's right and bottom edges.
TEST(MonsterPictureLayersTest, LayersArePlacedByTheFurthestReachesAndCutAtTheBox) {
  using W = UIMonsterDisplayWnd;
  using P = std::vector<std::pair<int, int>>;  // (x, width), (y, height) pairs per layer
  const struct {
    const char* what;
    std::vector<W::Layer> layers;
    P xs, ys;
  } cases[] = {
      {"one layer, centred", {{-20, -40, 40, 80}}, {{17, 40}}, {{22, 80}}},
      {"wider than the box: cut at the right", {{-50, -10, 100, 20}}, {{0, 75}}, {{52, 20}}},
      {"a second layer past the right edge is cut",
       {{-30, -60, 60, 120}, {10, -20, 30, 30}},
       {{7, 60}, {47, 28}},
       {{2, 120}, {42, 30}}},
      {"only positive offsets", {{5, 5, 10, 10}}, {{32, 10}}, {{57, 10}}},
      {"a layer beyond the box draws nothing", {{-10, -10, 20, 20}, {200, 300, 10, 10}}, {{27, 20}, {237, 0}},
       {{52, 20}, {362, 0}}},
      {"no layers", {}, {}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<W::Placed> placed = W::PlaceLayers(c.layers);
    ASSERT_EQ(placed.size(), c.layers.size()) << c.what;
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_EQ(std::make_pair(placed[i].x, placed[i].width), c.xs[i]) << c.what << " layer " << i;
      EXPECT_EQ(std::make_pair(placed[i].y, placed[i].height), c.ys[i]) << c.what << " layer " << i;
    }
  }
}
