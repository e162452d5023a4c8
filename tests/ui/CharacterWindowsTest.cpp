// The character windows: a figure painted into a window's surface cut at
// the window's top, the equipment preview (trying headgears and robes on,
// the worn masks, turning, the saved place) and the render-target window's
// sample.
#include <gtest/gtest.h>

#include <vector>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "client/login/ClientLoginWindows.h"
#include "script/ItemInstance.h"
#include "ui/character/UICharacterWindows.h"
#include "ui/manager/WindowLayouts.h"
#include "fakes/ui/character/CharacterFigurePortsFakes.h"

namespace {

using uitest::UiTest;

// Copies the row, so a later draw cannot change what the test holds. Rows are taken to lie one
// window width apart with no padding, and y is not checked against the height.
std::vector<uint32_t> PixelRow(const UIWindow& w, int y) {
  const CDCBitmap* s = w.GetSurface();
  const uint32_t* p = s->GetPixels() + size_t(y) * size_t(w.GetWidth());
  return {p, p + w.GetWidth()};
}

class CharacterBlitTest : public UiTest {};

// The same body is drawn whole in one window and with its upper half above the surface in the
// other. The whole one is the reference, so the checks compare the two windows and need no exact
// colours.
TEST_F(CharacterBlitTest, AFigureAboveTheTopIsCutNeverDrawnAtANegativeRow) {
  // A body of ten rows, each row its own colour.
  h.Resources().sprites["body_0_1.spr"] = uitest::FixtureSprite(
      4, 10, [](int, int y) { return y + 1; },
      {{255, 0, 255}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}, {50, 0, 0}, {60, 0, 0}, {70, 0, 0},
       {80, 0, 0}, {90, 0, 0}, {100, 0, 0}});
  // The offset of -10 sets the ten-row body just above the drawn point: y 5 gives a top of 5 - 10
  // = -5, and y 10 gives 0.
  h.Resources().actions["body_0_1.act"] = uitest::FixtureAction({{0, -10, 0}}, 0, 0);
  uitest::FixtureLooks looks;
  uitest::HarnessLayerFiles files(h.Resources());
  ui::WindowCharacterLook look;
  look.sex = 1;
  look.head = 7;  // no head files: the body alone
  UIWindow* cut = Top("cut", 0, 0, 8, 12);
  UIWindow* whole = Top("whole", 20, 0, 8, 12);
  cut->GetSurface()->Fill(nullptr, 0xFF000000);
  whole->GetSurface()->Fill(nullptr, 0xFF000000);
  DrawWindowCharacter(*cut, looks, files, look, 1, 2, 5, 0);     // top at -5
  DrawWindowCharacter(*whole, looks, files, look, 1, 2, 10, 0);  // top at 0
  // With its top at -5 the body ends on row 4, so row 11 holds nothing but the fill and can stand
  // for the background.
  const std::vector<uint32_t> background = PixelRow(*cut, 11);
  // Body row 5, palette index 6, must land on row 0 of the cut window. A figure pushed down to fit
  // instead of being cut would show body row 0 there.
  for (int y = 0; y < 5; ++y) EXPECT_EQ(PixelRow(*cut, y), PixelRow(*whole, y + 5)) << "row " << y;
  for (int y = 5; y < 12; ++y) EXPECT_EQ(PixelRow(*cut, y), background) << "row " << y;
  // Without this, two windows that drew nothing would pass the comparisons above.
  EXPECT_NE(PixelRow(*cut, 0), background);
}

TEST(PreviewHeadgearsTest, TryingOnFollowsTheLocations) {
  using ui::PreviewHeadgears;
  // The six numbers are the lower, upper and middle views, then the masks of the same three
  // places. A mask holds the full location of the headgear covering that place, built from 1 for
  // lower, 256 for upper and 512 for middle. A headgear at 257 thus shows its view in the upper
  // place while the lower and upper masks both read 257.
  struct Case {
    const char* what;
    PreviewHeadgears before;
    int32_t location, view;
    PreviewHeadgears after;
  } cases[] = {
      {"lower", {0, 5, 6, 0, 256, 512}, 1, 9, {9, 5, 6, 1, 256, 512}},
      {"lower clears an upper covering it", {0, 5, 6, 257, 257, 512}, 1, 9, {9, 0, 6, 1, 0, 512}},
      {"upper and lower keeps a middle-only headgear", {0, 0, 6, 0, 0, 512}, 257, 9, {0, 9, 6, 257, 257, 512}},
      {"upper and lower removes a middle-and-lower one", {0, 0, 6, 513, 0, 513}, 257, 9, {0, 9, 0, 257, 257, 0}},
      {"middle and lower keeps an upper-only headgear", {0, 5, 0, 0, 256, 0}, 513, 9, {0, 5, 9, 513, 256, 513}},
      {"upper and middle clears an empty lower place", {3, 0, 0, 0, 0, 0}, 768, 9, {0, 9, 0, 0, 768, 768}},
      {"all three goes to the lower place", {3, 5, 6, 1, 256, 512}, 769, 9, {9, 0, 0, 769, 769, 769}},
      {"a costume location acts as its normal one", {0, 0, 6, 0, 0, 512}, 2048, 9, {0, 0, 9, 0, 0, 512}},
      {"a weapon changes nothing", {3, 5, 6, 1, 256, 512}, 2, 9, {3, 5, 6, 1, 256, 512}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TryOnHeadgear changes its argument in place, so it gets a copy. In the second case location
    // 1 meets an upper headgear that also covers the lower place: upper view 5 and its mask drop
    // to 0, and lower becomes 9 with mask 1.
    PreviewHeadgears p = c.before;
    ui::TryOnHeadgear(p, c.location, c.view);
    EXPECT_EQ(p, c.after);
  }
  PreviewHeadgears p;
  // A robe is reported through the return value and leaves the headgears alone, so the caller has
  // to put the view on the garment itself.
  EXPECT_EQ(ui::TryOnHeadgear(p, 8192, 4), ui::PreviewTry::kRobe);
  EXPECT_EQ(p, PreviewHeadgears{});
}

TEST(PreviewHeadgearsTest, WornRecordsGiveTheMasks) {
  // The views are known but the masks start at 0 and come from the worn records. View 5 at 257
  // marks upper and lower; view 6 sits at costume location 2048, which counts as 512.
  ui::PreviewHeadgears p{0, 5, 6, 0, 0, 0};
  const ui::WornHeadgear worn[] = {{8, false, 5, 257}, {9, true, 6, 2048}, {0, false, 4, 1}};
  ui::SyncHeadgearMasks(p, worn);
  EXPECT_EQ(p, (ui::PreviewHeadgears{0, 5, 6, 257, 257, 512})) << "a lower record of another view is not looked at";
  ui::PreviewHeadgears all{7, 0, 0, 0, 0, 0};
  // 7168 is 1024 + 2048 + 4096 and becomes 769, so this one record sets the masks of all three
  // places.
  const ui::WornHeadgear costume[] = {{0, true, 7, 7168}};
  ui::SyncHeadgearMasks(all, costume);
  EXPECT_EQ(all, (ui::PreviewHeadgears{7, 0, 0, 769, 769, 769}));
}

class FakeFigures : public ui::FakeCharacterFigureFacts {
 public:
  void DrawTargetFigure(UIWindow&, const ui::FigureLook& l, int action, int) override {
    targetLook = l;
    targetAction = action;
    ++targetDraws;
  }
  void DrawWindowFigure(UIWindow&, const ui::FigureLook& l, int x, int y, int action, int) override {
    windowLook = l;
    at = {x, y, action};
  }
  bool LaunchWindowEffect(int id) override {
    effect = id;
    return true;
  }
  void RemoveWindowEffects() override { ++removed; }
  // The swap leaves the field empty, so a second call gives no quads. The render-target test
  // relies on that to show that a quad is not drawn twice.
  std::vector<RenderPrimQuad> WindowEffectQuads() override {
    std::vector<RenderPrimQuad> out;
    out.swap(effectQuads);
    return out;
  }
  bool GameWorld() override { return world; }
  bool PlayerLook(ui::FigureLook* out) override {
    *out = player;
    return world;
  }
  std::vector<ui::WornHeadgear> WornHeadgears() override { return worn; }
  int ScreenWidth() override { return 800; }
  int ScreenHeight() override { return 600; }
  ui::FigureLook targetLook, windowLook, player;
  std::vector<ui::WornHeadgear> worn;
  std::vector<RenderPrimQuad> effectQuads;  // handed to the next draw
  // Holds x, y and action of the last window figure; the zero start lets a test see that none was
  // drawn.
  std::array<int, 3> at{};
  int targetAction = -1, targetDraws = 0, effect = 0, removed = 0;
  bool world = true;
};

class CharacterWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterCharacterWindows(m.Registry(), &facts);
    facts.player.job = 4001;
    facts.player.head = 3;
    facts.player.headgearUpper = 5;
    facts.player.headgearMiddle = 6;
    facts.player.garment = 2;
    facts.worn = {{8, false, 5, 257}, {9, false, 6, 512}};
  }
  UIPreviewEquipWnd* Preview() { return dynamic_cast<UIPreviewEquipWnd*>(m.MakeWindow(WindowId::PreviewEquip)); }
  // The item lives only for this call, so the window has to take what it needs before SendMsg
  // returns.
  void TryOn(UIPreviewEquipWnd* w, int32_t location, int32_t view) {
    ITEM_INSTANCE item;
    item.location = location;
    item.lookId = view;
    w->SendMsg(nullptr, WindowMsg::PreviewItem, reinterpret_cast<intptr_t>(&item));
  }
  FakeFigures facts;
};

TEST_F(CharacterWindowTest, PreviewTriesItemsOnACopyAndResetsToThePlayer) {
  UIPreviewEquipWnd* w = Preview();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->HasFigure());
  EXPECT_EQ(w->Headgears(), (ui::PreviewHeadgears{0, 5, 6, 257, 257, 512}));
  // A lower headgear takes the upper one off (it covered the lower place).
  TryOn(w, 1, 9);
  EXPECT_EQ(w->Look().headgearLower, 9);
  EXPECT_EQ(w->Look().headgearUpper, 0);
  EXPECT_EQ(w->Look().headgearMiddle, 6);
  TryOn(w, 8192, 44);
  EXPECT_EQ(w->Look().garment, 44);
  w->SendMsg(nullptr, WindowMsg::PreviewItem, 0);  // no item: nothing
  w->OnDraw();
  EXPECT_EQ(facts.windowLook.headgearLower, 9);
  EXPECT_EQ(facts.at[0], (UIPreviewEquipWnd::kWidth - 5) / 2);
  EXPECT_EQ(facts.at[1], (UIPreviewEquipWnd::kHeight + 136) / 2);
  // Turning: the left arrow counts up, eight presses come round; the reset keeps the direction.
  w->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kTurnRight);
  // One press of the right arrow counts down from 0 and wraps to 7.
  EXPECT_EQ(w->Direction(), 7);
  for (int i = 0; i < 8; ++i) w->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kTurnLeft);
  EXPECT_EQ(w->Direction(), 7);
  w->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kReset);
  // The player still has garment 2 and no lower headgear, so equality shows that 9 and 44 are gone
  // from the window and never reached the player.
  EXPECT_EQ(w->Look(), facts.player);
  EXPECT_EQ(w->Direction(), 7);
  w->OnDraw();
  EXPECT_EQ(facts.at[2], 7);
  w->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kClose);
  EXPECT_EQ(m.GetWindow(WindowId::PreviewEquip), nullptr);
}

TEST_F(CharacterWindowTest, PreviewWithoutAWorldHasNoFigure) {
  facts.world = false;
  UIPreviewEquipWnd* w = Preview();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->HasFigure());
  TryOn(w, 1, 9);
  w->OnDraw();
  EXPECT_EQ(facts.at[0], 0) << "nothing drawn";
}

TEST_F(CharacterWindowTest, PreviewPlaceOffTheScreenIsCentred) {
  UIPreviewEquipWnd* w = Preview();
  ASSERT_NE(w, nullptr);
  LayoutRecord& record = *m.GetLayoutRecord("PREVIEWEQUIPWNDINFO");
  // On the 800 by 600 screen 520 and 340 are the last places that fit, which makes the window 280
  // by 260. At 521 the right edge would be 801, so the window goes to (800 - 280) / 2 = 260 and
  // (600 - 260) / 2 = 170. One bad coordinate resets both.
  struct Case {
    int x, y, wantX, wantY;
  } cases[] = {{100, 50, 100, 50}, {520, 340, 520, 340}, {521, 0, 260, 170}, {0, -1, 260, 170}};
  for (const Case& c : cases) {
    record.Set("X", c.x);
    record.Set("Y", c.y);
    w->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(&record));
    EXPECT_EQ(w->GetX(), c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(w->GetY(), c.wantY) << c.x << "," << c.y;
  }
  w->Move(33, 44);
  w->StoreLayout();
  EXPECT_EQ(record.Get("X"), 33);
  EXPECT_EQ(record.Get("Y"), 44);
}

TEST_F(CharacterWindowTest, RenderTargetShowsItsSampleWithItsEffect) {
  auto* w = dynamic_cast<UIRenderTargetWnd*>(m.MakeWindow(WindowId::RenderTarget));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(facts.effect, UIRenderTargetWnd::kSampleEffect);
  h.Frames(2);
  EXPECT_GE(facts.targetDraws, 2) << "drawn again every frame";
  // The fixture's player has job 4001, so these values show that the sample is the window's own
  // and not the player's look.
  EXPECT_EQ(facts.targetLook.job, 4073);
  EXPECT_EQ(facts.targetLook.headgearLower, 1267);
  EXPECT_EQ(facts.targetLook.headgearUpper, 495);
  EXPECT_EQ(facts.targetLook.headgearMiddle, 873);
  EXPECT_EQ(facts.targetLook.garment, 17);
  EXPECT_EQ(facts.targetAction, 4);
  // The effect's quads come with the figure's feet at (0, 0): the window
  // puts them on its middle, 40 pixels down, over its own picture, once.
  w->Move(30, 20);
  RenderPrimQuad q;
  const float xs[4] = {-2, 2, -2, 2}, ys[4] = {-7, -7, 3, 3};
  for (int i = 0; i < 4; ++i) {
    q.quad[i].x = xs[i];
    q.quad[i].y = ys[i];
    q.quad[i].diffuse = 0x80FFD050;
  }
  q.primitiveType = kPrimTriangleStrip;
  facts.effectQuads = {q};
  // The screen also records the window's own picture, so the effect is picked out by its four
  // vertices and the colour given to it above.
  auto effectDraws = [&] {
    std::vector<uiharness::DrawRecord> out;
    for (const uiharness::DrawRecord& d : h.Screen().Draws())
      if (d.what == "prim" && d.vertices.size() == 4 && d.vertices[0].diffuse == 0x80FFD050u) out.push_back(d);
    return out;
  };
  h.Frames(1);
  const auto drawn = effectDraws();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(w->EffectQuads(), 1);
  // Half of (height + 80) is the middle plus 40 pixels. Adding the window's place, 30 and 20,
  // turns the quad's offsets from the feet into screen positions.
  const float fx = 30.0f + float(w->GetWidth()) / 2.0f, fy = 20.0f + float(w->GetHeight() + 80) / 2.0f;
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(drawn[0].vertices[size_t(i)].x, fx + xs[i]) << i;
    EXPECT_FLOAT_EQ(drawn[0].vertices[size_t(i)].y, fy + ys[i]) << i;
  }
  h.Frames(1);
  EXPECT_TRUE(effectDraws().empty()) << "each quad is drawn in the frame it came";
  m.DeleteWindow(WindowId::RenderTarget);
  h.Frames(1);
  EXPECT_EQ(facts.removed, 1);
}

}  // namespace
