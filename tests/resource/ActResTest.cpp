/*
 * Builds sprite action files in memory, loads them through the resource manager and checks the
 * clips, events and delays that come out. MakeAct turns an ActSpec into bytes; LoadAct stores them
 * under sprite/ and asks the manager for them, so the file lookup and the error boxes take part
 * too. The file versions differ in the fields they store and in where the image size comes from
 * when a clip's origin is moved by half of it. Queries outside the data answer with fallback
 * objects, not null.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ResTestSupport.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"

using restest::ActClipSpec;
using restest::ActMotionSpec;
using restest::ActSpec;
using restest::Bytes;
using restest::MakeAct;
using restest::MakeSpr;
using restest::SprIndexed;

namespace {

class ActResTest : public restest::ResTest {
 protected:
  // The file is written with the sprite/ prefix but asked for without it. Null means that the load
  // failed.
  CActRes* LoadAct(const char* name, const std::vector<uint8_t>& bytes) {
    WriteData(std::string("sprite/") + name, bytes);
    return resources_.GetAs<CActRes>(name);
  }
};

// Index -1 stands for no image, which leaves x and y unmoved; cases that are not about the origin
// use it. w and h are the image size that version 0x205 records in the clip.
ActClipSpec Clip(int32_t x, int32_t y, int32_t index, float zoom = 1.0f, int32_t w = 0, int32_t h = 0) {
  ActClipSpec c;
  c.x = x;
  c.y = y;
  c.index = index;
  c.zoomX = c.zoomY = zoom;
  c.w = w;
  c.h = h;
  return c;
}

TEST_F(ActResTest, Version205ReadsEverythingAndMovesTheOriginByTheRecordedSize) {
  ActSpec spec;
  spec.version = 0x205;
  ActMotionSpec m0;
  m0.clips = {Clip(10, -4, 0, 1.0f, 5, 8), Clip(3, 3, -1, 1.0f, 100, 100)};
  m0.clips[0].flags = 1;
  m0.clips[0].colour[3] = 128;
  m0.clips[0].zoomY = 2.0f;
  m0.clips[0].angle = 90;
  m0.clips[0].type = 1;
  m0.eventId = 1;
  m0.anchors = {{5, -7, 2}};
  ActMotionSpec m1;
  m1.clips = {Clip(-9, 20, 3, 0.5f, 7, 4)};
  spec.actions = {{m0, m1}, {}};
  spec.events = {"atk", std::string(40, 'x') + "tail"};
  spec.delays = {2.5f, 6.0f};
  CActRes* act = LoadAct("Knight.act", MakeAct(spec));
  ASSERT_NE(act, nullptr);
  EXPECT_EQ(act->GetActName(), "knight.act");
  EXPECT_EQ(act->GetActionCount(), 2u);
  EXPECT_EQ(act->GetMotionCount(0), 2);
  // The largest count of any motion: the first has two clips, the second one.
  EXPECT_EQ(act->GetMaxClipCount(), 2);

  const ActMotion& motion = act->GetMotion(0, 0);
  EXPECT_EQ(motion.rect1, (std::array<int32_t, 4>{0, 1, 2, 3}));
  EXPECT_EQ(motion.rect2, (std::array<int32_t, 4>{4, 5, 6, 7}));
  EXPECT_EQ(motion.clipCount, 2);
  EXPECT_EQ(motion.eventId, 1);
  ASSERT_EQ(motion.anchors.size(), 1u);
  EXPECT_EQ(motion.anchors[0].x, 5);
  EXPECT_EQ(motion.anchors[0].y, -7);
  EXPECT_EQ(motion.anchors[0].attribute, 2);
  const ActClip& c = motion.GetClip(0);
  // x 10 with W 5 at zoom 1: ceilHalf(5) = 3, so 7. y -4 with H 8 at zoom 2: (-4 - 4 * 2) / 2 = -6.
  EXPECT_EQ(c.x, 7);
  EXPECT_EQ(c.y, -6);
  EXPECT_EQ(c.flags, 1u);
  // colour[3] is the top byte, so 128 gives 0x80; the bytes the spec leaves alone are 255.
  EXPECT_EQ(c.GetColour(), 0x80FFFFFFu);
  EXPECT_EQ(c.zoomY, 2.0f);
  EXPECT_EQ(c.angle, 90);
  EXPECT_EQ(c.spriteType, 1);
  // A clip without an image is not moved.
  EXPECT_EQ(motion.GetClip(1).x, 3);
  // (-9 - 4 * 0.5) / 0.5 = -22; (20 - 2 * 0.5) / 0.5 = 38.
  EXPECT_EQ(act->GetMotion(0, 1).GetClip(0).x, -22);
  EXPECT_EQ(act->GetMotion(0, 1).GetClip(0).y, 38);

  EXPECT_STREQ(act->GetEventName(0), "atk");
  EXPECT_EQ(std::string(act->GetEventName(1)), std::string(40, 'x'));  // no NUL: the field whole
  EXPECT_STREQ(act->GetEventName(2), "");
  EXPECT_EQ(act->GetDelay(0), 2.5f);
  EXPECT_EQ(act->GetDelay(1), 6.0f);
  EXPECT_EQ(act->GetDelay(2), 4.0f);
}

TEST_F(ActResTest, OutOfRangeQueriesAnswerTheFallbacks) {
  ActSpec spec;
  spec.version = 0x204;
  ActMotionSpec m;
  m.clips = {Clip(0, 0, -1)};
  spec.actions = {{m, m, m}, {}};
  spec.delays = {1.0f, 1.0f};
  CActRes* act = LoadAct("fallback.act", MakeAct(spec));
  ASSERT_NE(act, nullptr);
  // A motion past the end falls back to motion 0 of its action. An action without motions, or one
  // that does not exist, gives one shared empty motion, and the count answers 1 for both, so code
  // that divides a frame number by the count never meets zero.
  EXPECT_EQ(&act->GetMotion(0, 5), &act->GetMotion(0, 0));
  EXPECT_EQ(act->GetMotionCount(1), 1);
  EXPECT_EQ(act->GetMotionCount(7), 1);
  const ActMotion& empty = act->GetMotion(1, 0);
  EXPECT_TRUE(empty.clips.empty());
  EXPECT_EQ(empty.eventId, 0);
  EXPECT_EQ(&empty, &act->GetMotion(9, 0));
  EXPECT_TRUE(act->GetAction(2).empty());
  EXPECT_EQ(act->GetDelay(2), 4.0f);
  const ActClip& def = act->GetMotion(0, 0).GetClip(1);
  EXPECT_EQ(def.spriteIndex, -1);
  EXPECT_EQ(def.zoomX, 1.0f);
  EXPECT_EQ(def.GetColour(), 0xFFFFFFFFu);
}

TEST_F(ActResTest, OlderVersionsTakeDefaultsForWhatTheyLack) {
  // Below 0x200: 16-byte clips, no events, delays or anchors, no origin change.
  ActSpec old;
  old.version = 0x101;
  ActMotionSpec m;
  m.clips = {Clip(12, 13, 0)};
  m.clips[0].flags = 1;
  old.actions = {{m}};
  CActRes* act = LoadAct("old.act", MakeAct(old));
  ASSERT_NE(act, nullptr);
  const ActClip& c = act->GetMotion(0, 0).GetClip(0);
  EXPECT_EQ(c.x, 12);
  EXPECT_EQ(c.flags, 1u);
  EXPECT_EQ(c.zoomX, 1.0f);
  EXPECT_EQ(c.GetColour(), 0xFFFFFFFFu);
  EXPECT_EQ(act->GetMotion(0, 0).eventId, -1);

  // 0x200: the event id is read but every motion keeps -1; one zoom for both axes.
  ActSpec v200;
  v200.version = 0x200;
  m.eventId = 3;
  m.clips = {Clip(0, 0, -1, 2.0f)};
  v200.actions = {{m}};
  act = LoadAct("v200.act", MakeAct(v200));
  ASSERT_NE(act, nullptr);
  EXPECT_EQ(act->GetMotion(0, 0).eventId, -1);
  EXPECT_EQ(act->GetMotion(0, 0).GetClip(0).zoomY, 2.0f);
  EXPECT_EQ(act->GetEventCount(), 0u);
  EXPECT_EQ(act->GetDelay(0), 4.0f);

  // 0x202 with 10 actions: the last 40 bytes are the delays.
  ActSpec v202;
  v202.version = 0x202;
  for (int i = 0; i < 10; ++i) {
    v202.actions.push_back({});
    v202.delays.push_back(float(i) + 0.5f);
  }
  std::vector<uint8_t> bytes = MakeAct(v202);
  act = LoadAct("v202.act", bytes);
  ASSERT_NE(act, nullptr);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(act->GetDelay(i), float(i) + 0.5f);
  EXPECT_TRUE(act->GetMotion(0, 0).anchors.empty());
}

TEST_F(ActResTest, Versions200To204MoveTheOriginByTheSpriteImage) {
  // Image 0: 20 x 10 stored at half width (so 40 wide); image 1: 5 x 5.
  resources_.SetSpriteReduction({true, false});
  WriteData("sprite/body.spr",
            MakeSpr(0x201, {SprIndexed{40, 10, std::vector<uint8_t>(400, 1), {}}, SprIndexed{10, 5, std::vector<uint8_t>(50, 1), {}}}));
  CSprRes* spr = resources_.GetAs<CSprRes>("body.spr");
  ASSERT_NE(spr, nullptr);
  ASSERT_EQ(spr->GetImage(0, 0)->width, 20);
  ASSERT_EQ(spr->GetImage(0, 0)->halvedWidth, 1);
  // Switched off before the act loads: the origin has to follow the image's own halvedWidth mark,
  // not the current setting. The stored 20 counts as 40, and half of that moves x from 0 to -20.
  resources_.SetSpriteReduction({});

  ActSpec spec;
  spec.version = 0x204;
  ActMotionSpec m;
  m.clips = {Clip(0, 0, 0), Clip(1, 1, 1), Clip(2, 2, 7), Clip(3, 3, 0)};
  m.clips[3].type = 5;  // no such list: unchanged
  spec.actions = {{m}};
  spec.delays = {4.0f};
  CActRes* act = LoadAct("body.act", MakeAct(spec));
  ASSERT_NE(act, nullptr);
  const ActMotion& motion = act->GetMotion(0, 0);
  EXPECT_EQ(motion.GetClip(0).x, -20);  // W is 40
  EXPECT_EQ(motion.GetClip(0).y, -5);
  // Image 1 is 10 x 5 at full size: half the width is 5, and half the odd height is rounded up to
  // 3.
  EXPECT_EQ(motion.GetClip(1).x, 1 - 5);
  EXPECT_EQ(motion.GetClip(1).y, 1 - 3);
  EXPECT_EQ(motion.GetClip(2).x, 2);  // no image 7
  EXPECT_EQ(motion.GetClip(3).x, 3);

  // Without its sprite the clips stay as they are (the sprite's failure is reported).
  CActRes* lone = LoadAct("lone.act", MakeAct(spec));
  // No lone.spr was written. The act must load all the same, with x still 0.
  ASSERT_NE(lone, nullptr);
  EXPECT_EQ(lone->GetMotion(0, 0).GetClip(0).x, 0);
}

TEST_F(ActResTest, AtMost1000ClipsAreKept) {
  ActSpec spec;
  spec.version = 0x205;
  ActMotionSpec m;
  for (int i = 0; i < 1200; ++i) m.clips.push_back(Clip(i, 0, -1));
  spec.actions = {{m}};
  spec.delays = {4.0f};
  CActRes* act = LoadAct("many.act", MakeAct(spec));
  ASSERT_NE(act, nullptr);
  const ActMotion& motion = act->GetMotion(0, 0);
  EXPECT_EQ(motion.clips.size(), 1000u);
  // clipCount keeps the number from the file although only 1000 clips are stored. A loop up to
  // clipCount therefore has to go through GetClip, which answers a default clip past the end;
  // indexing clips directly would overrun it.
  EXPECT_EQ(motion.clipCount, 1200);
  EXPECT_EQ(act->GetMaxClipCount(), 1200);
  EXPECT_EQ(motion.GetClip(999).x, 999);
  EXPECT_EQ(motion.GetClip(1100).spriteIndex, -1);
  // The clips in the file have index -1 too, so x tells them apart: the file's clip 1100 would
  // have 1100 here, the default has 0.
  EXPECT_EQ(motion.GetClip(1100).x, 0);
}

TEST_F(ActResTest, ZeroZoomDoesNotTrapTheConversion) {
  ActSpec spec;
  spec.version = 0x205;
  ActMotionSpec m;
  m.clips = {Clip(10, 10, 0, 0.0f, 4, 4)};
  spec.actions = {{m}};
  spec.delays = {4.0f};
  CActRes* act = LoadAct("zoom0.act", MakeAct(spec));
  ASSERT_NE(act, nullptr);
  // (10 - 2 * 0) / 0 is infinity, and casting that straight to an int is undefined in C++. The
  // conversion must give this fixed value instead.
  EXPECT_EQ(act->GetMotion(0, 0).GetClip(0).x, INT32_MIN);
}

TEST_F(ActResTest, BrokenFilesFailAndTruncatedTailsKeepDefaults) {
  EXPECT_EQ(resources_.Get("none.act"), nullptr);
  EXPECT_EQ(BoxTexts()[0], "Cannot find File : sprite\\none.act");
  // The checks look at the boxes from index 0, so the earlier ones are cleared before each new
  // failure.
  boxes_.Clear();
  EXPECT_EQ(LoadAct("magic.act", Bytes().Raw("XX").U16(0x205).U16(0).Fill(10).data), nullptr);
  EXPECT_EQ(BoxTexts()[0], "Illegal file format");
  EXPECT_EQ(BoxTexts()[1], "sprite\\magic.act");
  boxes_.Clear();
  EXPECT_EQ(LoadAct("future.act", Bytes().Raw("AC").U16(0x206).U16(0).Fill(10).data), nullptr);
  EXPECT_EQ(BoxTexts()[0], "Unsupported Version. Content may be corrupted");

  // Counts larger than the data: refused at once, nothing allocated for them.
  auto header = [](uint16_t actions) { return Bytes().Raw("AC").U16(0x205).U16(actions).Fill(10); };
  EXPECT_EQ(LoadAct("motions.act", header(1).I32(0x7FFFFFFF).data), nullptr);
  EXPECT_EQ(LoadAct("negative.act", header(1).I32(-1).data), nullptr);
  EXPECT_EQ(LoadAct("clips.act", header(1).I32(1).Fill(32).I32(100000000).Fill(64).data), nullptr);
  EXPECT_EQ(LoadAct("anchors.act", header(1).I32(1).Fill(32).I32(0).I32(-1).I32(50000000).Fill(40).data), nullptr);

  ActSpec spec;
  spec.version = 0x205;
  ActMotionSpec m;
  m.clips = {Clip(1, 1, -1)};
  spec.actions = {{m}, {m}};
  spec.events = {"a", "b"};
  spec.delays = {7.0f, 8.0f};
  std::vector<uint8_t> good = MakeAct(spec);
  // Cut inside the actions: a failed load.
  std::vector<uint8_t> cut(good.begin(), good.begin() + 60);
  // 16 bytes of header, 4 of motion count, 32 of rectangles and 4 of clip count make 56, so a cut
  // at 60 falls inside the first clip.
  EXPECT_EQ(LoadAct("cut.act", cut), nullptr);
  // Cut inside the tail: the event names and delays present in full are kept.
  std::vector<uint8_t> tail(good.begin(), good.end() - 2);
  // The delays come last, 4 bytes each. Two missing bytes spoil only the second, which falls back
  // to 4.0 while the first keeps 7.0.
  CActRes* act = LoadAct("tail.act", tail);
  ASSERT_NE(act, nullptr);
  EXPECT_EQ(act->GetEventCount(), 2u);
  EXPECT_EQ(act->GetDelay(0), 7.0f);
  EXPECT_EQ(act->GetDelay(1), 4.0f);
  // Takes off both delays (8 bytes) and 39 of the 40 bytes of the second name, so one whole event
  // name remains and no delay.
  std::vector<uint8_t> events(good.begin(), good.end() - 8 - 39);
  act = LoadAct("events.act", events);
  ASSERT_NE(act, nullptr);
  EXPECT_EQ(act->GetEventCount(), 1u);
  EXPECT_EQ(act->GetDelay(0), 4.0f);
}

}  // namespace
