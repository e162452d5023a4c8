// Sprite and head-sprite buttons: the first clip's image centred with the
// other clips kept in place, the animation and its reset, a palette file in
// place of the sprite's own, and the mouse events handed to the top window.
#include <cstring>
#include <memory>

#include "CharacterFixtures.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/controls/UISpriteButton.h"

namespace uitest {
namespace {

using Bytes = uitest::ActBytes;

struct Clip {
  int32_t x, y, index;
};

// An action file (version 0x200) of one action whose motions hold the clips.
std::shared_ptr<CActRes> MakeAction(const std::vector<std::vector<Clip>>& motions) {
  Bytes b;
  b.Raw("AC").U16(0x200).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(int32_t(motions.size()));
  for (const auto& clips : motions) {
    for (int i = 0; i < 8; ++i) b.I32(0);
    b.I32(int32_t(clips.size()));
    for (const Clip& c : clips) {
      b.I32(c.x).I32(c.y).I32(c.index).I32(0);
      b.U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
    }
    b.I32(-1);
  }
  auto act = std::make_shared<CActRes>();
  EXPECT_TRUE(act->LoadFromMemory("button.act", b.data.data(), b.data.size()));
  return act;
}

// Indexed images of a single index each, with a palette of red (1) and green (2).
std::shared_ptr<CSprRes> MakeSprite() {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(2);
  b.U16(4).U16(2);
  for (int i = 0; i < 8; ++i) b.U8(1);
  b.U16(2).U16(2);
  for (int i = 0; i < 4; ++i) b.U8(2);
  for (int i = 0; i < 256; ++i) {
    b.U8(i == 1 ? 255 : 0).U8(i == 2 ? 255 : 0).U8(0).U8(0);
  }
  auto spr = std::make_shared<CSprRes>();
  EXPECT_TRUE(spr->LoadFromMemory("button.spr", b.data.data(), b.data.size()));
  return spr;
}

class SpriteButtonTest : public UiTest {
 protected:
  SpriteButtonTest() {
    h.Resources().actions["button.act"] = MakeAction({{{-2, -1, 0}, {3, 0, 1}}, {{0, 0, 1}}});
    h.Resources().sprites["button.spr"] = MakeSprite();
    panel = Top("panel", 100, 100, 200, 100);
  }
  template <typename T>
  T* Add(int x, int y, int width, int height) {
    T* button = panel->NewChild<T>();
    button->SetSpriteName("button.bmp");
    button->Create(width, height);
    button->Move(x, y);
    panel->AddChild(button);
    return button;
  }
  static uint32_t Pixel(UIWindow* w, int x, int y) {
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetWidth()) + size_t(x)] & 0xFFFFFF;
  }
  ProbeWindow* panel = nullptr;
};

TEST_F(SpriteButtonTest, CentresTheFirstClipAndKeepsTheOthersInPlace) {
  auto* button = Add<UISpriteButton>(30, 40, 20, 10);
  EXPECT_EQ(button->spriteName, "button.spr");
  EXPECT_EQ(button->actName, "button.act");
  EXPECT_EQ(button->GetFrameWidth(0, 0), 4);
  EXPECT_EQ(button->GetFrameHeight(0, 0), 2);
  EXPECT_EQ(button->GetFrameWidth(0, 1), 2);
  button->OnDraw();
  const uint32_t key = 0xFF00FF;
  // The red 4 x 2 image centred: x 8..11, y 4..5.
  const uint32_t red = Pixel(button, 8, 4);
  EXPECT_NE(red, key);
  EXPECT_EQ(Pixel(button, 11, 5), red);
  EXPECT_EQ(Pixel(button, 7, 4), key);
  EXPECT_EQ(Pixel(button, 12, 4), key);
  // The green clip 5 right and 1 down of the first clip's place.
  const uint32_t green = Pixel(button, 13, 5);
  EXPECT_NE(green, key);
  EXPECT_NE(green, red);
  EXPECT_EQ(Pixel(button, 14, 6), green);
  EXPECT_EQ(Pixel(button, 13, 4), key);

  // A palette file takes the place of the sprite's own.
  auto palette = std::make_shared<CPaletteRes>();
  std::vector<uint8_t> entries(1024, 0);
  entries[4 + 2] = 255;  // index 1 blue
  ASSERT_TRUE(palette->LoadFromMemory(entries.data(), entries.size()));
  h.Resources().palettes["blue.pal"] = palette;
  button->SetPaletteName("blue.pal");
  button->OnDraw();
  EXPECT_NE(Pixel(button, 8, 4), red);
  EXPECT_NE(Pixel(button, 8, 4), key);
}

TEST_F(SpriteButtonTest, AnimatesThroughTheMotionsAndStartsOverOutOfRange) {
  auto* button = Add<UISpriteButton>(30, 40, 20, 10);
  button->animate = 1;
  std::vector<int> frames;
  for (int i = 0; i < 3; ++i) {
    button->OnDraw();
    frames.push_back(button->currentFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 1}));  // frame 2 is past the two motions
  button->animate = 0;
  button->currentAction = 7;
  button->currentFrame = 1;
  button->OnDraw();
  EXPECT_EQ(button->currentAction, 0);
  EXPECT_EQ(button->currentFrame, 0);

  // Without its files it draws nothing and keeps its place in the animation.
  button->SetSpriteName("missing.bmp");
  button->currentAction = 7;
  button->OnDraw();
  EXPECT_EQ(button->currentAction, 7);
  EXPECT_EQ(Pixel(button, 9, 4), 0xFF00FFu);
  // A name too short for an extension gives bare names instead of reading before it.
  button->SetSpriteName("ab");
  EXPECT_EQ(button->spriteName, "spr");
}

TEST_F(SpriteButtonTest, HandsMouseEventsToTheTopWindowMovedByItsPlace) {
  auto* button = Add<UISpriteButton>(30, 40, 20, 10);
  Take();
  button->OnLBtnDown(2, 3);
  EXPECT_EQ(button->GetState(), 2);
  EXPECT_EQ(m.GetCapture(), button);
  button->OnMouseMove(50, 60);  // outside: the look stays, the move goes on
  EXPECT_EQ(button->GetState(), 2);
  button->OnLBtnDblClk(1, 1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel.LBtnDown(32,43)", "panel.MouseMove(80,100)",
                                              "panel.LBtnDblClk(31,41)"}));
  m.ReleaseCapture();
  button->disabled = 1;
  button->OnLBtnDown(2, 3);  // disabled: no capture, the press still goes on
  EXPECT_EQ(m.GetCapture(), nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel.LBtnDown(32,43)"}));
}

TEST_F(SpriteButtonTest, HeadSpriteDrawsTheSecondClipOfTheFirstFrameAtTheCorner) {
  auto* head = Add<UIHeadsprButton>(0, 0, 10, 10);
  head->OnDraw();
  const uint32_t green = Pixel(head, 0, 0);
  EXPECT_NE(green, 0xFF00FFu);
  EXPECT_EQ(Pixel(head, 1, 1), green);
  EXPECT_EQ(Pixel(head, 2, 0), 0xFF00FFu);
  EXPECT_EQ(Pixel(head, 0, 2), 0xFF00FFu);
}

}  // namespace
}  // namespace uitest
