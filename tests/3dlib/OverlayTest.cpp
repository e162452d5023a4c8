// The frame overlays: the age-rating mark at a full hour, the side scores'
// icons and digits, the screen distortion's bands and cycle, and the text
// helpers on the back buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "3dlib/Overlay.h"
#include "3dlib/RendererHooks.h"
#include "RendererFixtures.h"
#include "RendererTestEnv.h"
#include "TempDir.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/TimeStamp.h"

namespace {

// Gives the seconds of a local clock time on a fixed day. tm_year counts from 1900 and tm_mon from
// 0, and a tm_isdst of -1 leaves daylight saving to the library, so the hour stays the local one.
int32_t LocalSeconds(int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = 2024 - 1900;
  parts.tm_mon = 4;
  parts.tm_mday = 3;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  return MakeTime32(&parts);
}

class OverlayTest : public rtest::Gl9Test {
 protected:
  // g_clientInfo is global and would carry a changed language into the next test. The lists and
  // resources are emptied while the renderer still exists, before the base class takes its turn.
  void TearDown() override {
    render_.queries = {};
    g_clientInfo.languageType = 0;
    renderer_->ClearLists();
    resources_.UnloadAll();
    Gl9Test::TearDown();
  }
  FrameOverlayValues& Values() { return renderer_->Overlays(); }
  // The 2D quads queued this frame.
  std::vector<RenderPrim*> Overlay2D() {
    // Entries stay queued from one draw to the next, so a test that looks at a single frame calls
    // ClearLists before drawing it.
    std::vector<RenderPrim*> out;
    for (auto& entry : renderer_->List(RenderList::Overlay).keyed) out.push_back(entry.second);
    return out;
  }

  // Must be declared before scopedWall_, which takes its address: members are built in this order
  // and destroyed in reverse.
  platform::FakeWallClock wall_{0};
  platform::ScopedWallClock scopedWall_{&wall_};
  platform::RecordingMessageBoxSink boxes_;
};

TEST_F(OverlayTest, AgeRatingFadesInAtEveryFullHour) {
  g_clientInfo.languageType = 1;  // not the home service: never drawn
  wall_.SetSeconds(LocalSeconds(14, 0, 0));
  renderer_->DrawGameOverlays();
  EXPECT_TRUE(Overlay2D().empty());
  g_clientInfo.languageType = 0;
  wall_.SetSeconds(LocalSeconds(13, 59, 59));
  renderer_->DrawGameOverlays();
  EXPECT_TRUE(Overlay2D().empty());
  wall_.SetSeconds(LocalSeconds(14, 0, 0));
  // The clock stands still here, so the alpha grows by one with each draw and not with time:
  // frames 1, 2 and 3 give 1, 2 and 3.
  for (int frame = 1; frame <= 3; ++frame) {
    renderer_->ClearLists();
    renderer_->DrawGameOverlays();
    ASSERT_EQ(Overlay2D().size(), 1u);
    // The alpha is the top byte over white, so frame 2 gives 0x02FFFFFF.
    EXPECT_EQ(Overlay2D()[0]->vertices[0].diffuse, uint32_t(frame) << 24 | 0xFFFFFFu);
  }
  EXPECT_EQ(Values().ageRatingState, 1);
  // The missing mark is the one-pixel placeholder: 140 pixels from the right, 45 from the top.
  RenderPrim* mark = Overlay2D()[0];
  EXPECT_FLOAT_EQ(mark->vertices[0].x, 800.0f - 1 - 140);
  EXPECT_FLOAT_EQ(mark->vertices[3].x, 800.0f - 140);
  EXPECT_FLOAT_EQ(mark->vertices[0].y, 45.0f);
  EXPECT_FLOAT_EQ(mark->vertices[0].rhw, 0.0999f);
  // From second 10 it fades out, and once gone it stays away.
  wall_.SetSeconds(LocalSeconds(14, 0, 10));
  renderer_->ClearLists();
  renderer_->DrawGameOverlays();
  // The same draw that switches to fading out already takes a step, from alpha 3 to 2.
  EXPECT_EQ(Values().ageRatingState, 2);
  EXPECT_EQ(Overlay2D()[0]->vertices[0].diffuse >> 24, 2u);
  wall_.SetSeconds(LocalSeconds(14, 5, 0));
  // Alpha is 2 here, so three more draws are enough to bring both it and the state back to 0.
  for (int i = 0; i < 3; ++i) {
    renderer_->ClearLists();
    renderer_->DrawGameOverlays();
  }
  EXPECT_EQ(Values().ageRatingState, 0);
  EXPECT_EQ(Values().ageRatingAlpha, 0);
  renderer_->ClearLists();
  renderer_->DrawGameOverlays();
  EXPECT_TRUE(Overlay2D().empty());
}

TEST_F(OverlayTest, SideScoresShowTheirLastTwoDigits) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  // Digit n is action n: one clip of an image n + 1 pixels wide.
  std::vector<rtest::IndexedImage> images;
  std::vector<std::vector<std::vector<rtest::ClipSpec>>> actions;
  for (int n = 0; n < 10; ++n) {
    // The widths differ so that a digit can be recognised from the size of its quad alone.
    images.push_back(rtest::SolidImage(int16_t(n + 1), 8));
    actions.push_back({{rtest::ClipSpec{0, 0, n}}});
  }
  std::string folder = reinterpret_cast<const char*>(u8"data/sprite/이팩트/");
  dir.WriteFile(folder + "RankFont.spr", rtest::MakeSprFile(images, {}, {0, 0xFFFFFF}));
  dir.WriteFile(folder + "RankFont.act", rtest::MakeActFile(actions));
  render_.queries = {{}, {}, [] { return true; }, {}};
  // Keeps the age-rating mark out of the list. It has the same rhw as the score icons and would be
  // counted as a third one.
  g_clientInfo.languageType = 1;
  // Either score below 0 hides everything.
  Values().teamScoreA = 7;
  renderer_->DrawGameOverlays();
  EXPECT_TRUE(Overlay2D().empty());
  Values().teamScoreB = 12;
  renderer_->DrawGameOverlays();
  struct Digit {
    int value;
    float x, y;
  };
  std::vector<Digit> digits;
  int icons = 0;
  for (RenderPrim* p : Overlay2D()) {
    if (p->vertices[0].rhw == 0.0999f) {
      ++icons;
      continue;
    }
    // The corners lie one less than the image width apart: digit 2 is 3 pixels wide and its
    // corners are 2 apart, so width - 1 is the digit. The 0.5 taken off below removes the
    // half-pixel offset of the quads.
    int width = int(p->vertices[1].x - p->vertices[0].x) + 1;
    digits.push_back({width - 1, p->vertices[0].x - 0.5f, p->vertices[0].y - 0.5f});
  }
  EXPECT_EQ(icons, 2);
  // 7 gives one digit, without a leading zero, and 12 gives two.
  ASSERT_EQ(digits.size(), 3u);
  // 12 is above 9: the units start at width - 175.
  auto has = [&](int value, float x, float y) {
    for (const Digit& d : digits)
      if (d.value == value && d.x == x && d.y == y) return true;
    return false;
  };
  EXPECT_TRUE(has(7, 800 - 175, 50));
  EXPECT_TRUE(has(2, 800 - 175, 108));
  // The tens stand 32 pixels left of the units: 800 - 207 = 593 against 800 - 175 = 625.
  EXPECT_TRUE(has(1, 800 - 207, 108));
  // 123 shows 2 and 3; small scores start further left.
  renderer_->ClearLists();
  Values().teamScoreA = 123;
  Values().teamScoreB = 4;
  renderer_->DrawGameOverlays();
  digits.clear();
  for (RenderPrim* p : Overlay2D()) {
    if (p->vertices[0].rhw == 0.0999f) continue;
    digits.push_back({int(p->vertices[1].x - p->vertices[0].x), p->vertices[0].x - 0.5f, p->vertices[0].y - 0.5f});
  }
  EXPECT_TRUE(has(3, 800 - 175, 50));
  EXPECT_TRUE(has(2, 800 - 207, 50));
  // The start is shared by both rows: 4 is a single digit but still begins at 625, because the
  // other score is above 9.
  EXPECT_TRUE(has(4, 800 - 175, 108));
  renderer_->ClearLists();
  Values().teamScoreA = Values().teamScoreB = 3;
  renderer_->DrawGameOverlays();
  digits.clear();
  for (RenderPrim* p : Overlay2D()) {
    if (p->vertices[0].rhw == 0.0999f) continue;
    digits.push_back({int(p->vertices[1].x - p->vertices[0].x), p->vertices[0].x - 0.5f, p->vertices[0].y - 0.5f});
  }
  // With both scores at 9 or less, the units move to 593, where the tens stood before.
  EXPECT_TRUE(has(3, 800 - 207, 50));
}

TEST_F(OverlayTest, ScreenDistortionBandsTheBackBufferForEightFrames) {
  g_clientInfo.languageType = 1;
  auto stripes = [&] {
    ASSERT_TRUE(renderer_->LockBackBuffer());
    for (int y = 0; y < 600; ++y) {
      // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
      uint32_t* row = reinterpret_cast<uint32_t*>(renderer_->LockedBits() + y * renderer_->LockedPitch());
      // Each pixel carries its own row and low column byte, so a pixel read back tells where it
      // was copied from: column 5 of row 101 is 0xFF006505.
      for (int x = 0; x < 800; ++x) row[x] = 0xFF000000u | uint32_t(y) << 8 | uint32_t(x & 0xFF);
    }
    renderer_->UnlockBackBuffer();
  };
  stripes();
  Values().screenDistortionFrames = 1;
  Values().screenDistortionMode = 0;
  renderer_->DrawGameOverlays();
  // Phase 2: every odd row is a copy of the even row below it.
  EXPECT_EQ(Pixel(5, 100), 0xFF000000u | 100u << 8 | 5u);
  EXPECT_EQ(Pixel(5, 101), 0xFF000000u | 102u << 8 | 5u);
  EXPECT_EQ(Values().screenDistortionPhase, 4);
  // Mode 1 shifts the copied rows right by a multiple of 16 bytes.
  Values().screenDistortionMode = 1;
  // Seven more draws after the first make eight. The frame value stays at 1 until the last of
  // them, and the stripes are repainted each time so that one frame's bands do not carry over into
  // the next.
  for (int frame = 2; frame <= 8; ++frame) {
    EXPECT_EQ(Values().screenDistortionFrames, 1) << frame;
    stripes();
    renderer_->DrawGameOverlays();
  }
  EXPECT_EQ(Values().screenDistortionFrames, 0);
  // The phase is back at its starting value, ready for another cycle.
  EXPECT_EQ(Values().screenDistortionPhase, 2);
  stripes();
  renderer_->DrawGameOverlays();  // the cycle is over: nothing changes
  EXPECT_EQ(Pixel(5, 101), 0xFF000000u | 101u << 8 | 5u);
  // Mode 2 and a switched-off effects option draw nothing.
  Values().screenDistortionFrames = 1;
  Values().screenDistortionMode = 2;
  renderer_->DrawGameOverlays();
  // One drawn frame would have moved the phase from 2 to 4, so an unchanged 2 shows that nothing
  // ran.
  EXPECT_EQ(Values().screenDistortionPhase, 2);
  // Back to a mode that draws, so that only the switched-off option can hold the effect back.
  Values().screenDistortionMode = 0;
  render_.queries = {{}, {}, {}, [] { return false; }};
  renderer_->DrawGameOverlays();
  EXPECT_EQ(Values().screenDistortionPhase, 2);
  EXPECT_EQ(Pixel(5, 101), 0xFF000000u | 101u << 8 | 5u);
}

TEST_F(OverlayTest, TextHelpersMeasureAndDrawOnTheBackBuffer) {
  platform::TextSize size;
  MeasureTextGdi(&render_.system, &size, "", 0, 0, 12, 0);
  EXPECT_EQ(size.cx, 0);
  MeasureTextGdi(&render_.system, &size, nullptr, 0, 0, 12, 0);
  EXPECT_EQ(size.cy, 0);
  platform::TextSize shortSize, longSize;
  MeasureTextGdi(&render_.system, &shortSize, "fps", 0, 0, 12, 0);
  MeasureTextGdi(&render_.system, &longSize, "fps fps fps", 0, 0, 12, 0);
  EXPECT_GT(shortSize.cx, 0);
  EXPECT_GT(longSize.cx, shortSize.cx);
  // A length of 3 measures just the first "fps", while the 0 used above takes in the whole text.
  MeasureTextGdi(&render_.system, &size, "fps fps fps", 3, 0, 12, 0);
  EXPECT_EQ(size.cx, shortSize.cx);
  renderer_->SetClearColor(0xFF000000u);
  renderer_->ClearBackground();
  // Red is the low byte in this order, so 0x0000FFFF is full red and green. Without the swap to
  // the back buffer's order it would come out cyan and fail the red test below.
  DrawTextGdi(&render_.system, 20, 20, "Saved", 0x0000FFFFu);  // yellow in the system's colour order
  std::vector<uint32_t> area = ReadRect(18, 18, 60, 18);
  int yellow = 0;
  // Counts pixels with full red and green and little blue. The background was cleared to black, so
  // they can only come from the text.
  for (uint32_t p : area) yellow += (p & 0xFFFF00) == 0xFFFF00 && (p & 0xFF) < 0x40;
  EXPECT_GT(yellow, 10);
}

}  // namespace
