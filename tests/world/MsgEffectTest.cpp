// Message sprites: the bounce directions of damage digits, what happens when
// the owner goes, the special emotion, the guard mark, the falcon's flight
// under a removal request, the costume mark's height and the cart that keeps
// its distance.
#include "ActorFixture.h"
#include "resource/ActRes.h"
#include "world/sprites/MsgEffect.h"

namespace actortest {
namespace {

class MsgEffects : public ActorWorld {
 protected:
  MsgEffects() { WriteWalker(folder, "mark", 20, 4); }
  CMsgEffect* Make(int mode, TestActor* owner, int action = 0) {
    auto effect = std::make_unique<CMsgEffect>(Context());
    CMsgEffect* raw = effect.get();
    world->AddObject(std::move(effect));
    raw->SendMsg(nullptr, 22, owner ? owner->gid : 0, mode, 0, 0);
    MsgEffectNames names{"mark.spr", "mark.act"};
    C3dVector at = owner ? owner->pos : C3dVector{};
    raw->SendMsg(nullptr, 14, RecordParam(&at), RecordParam(&names), action, 0);
    if (owner) raw->SendMsg(owner, 50, 0, 0, 0, 0);
    return raw;
  }
};

TEST(MsgEffectBounce, DirectionsBySettingAndAngle) {
  struct Case {
    float angle;
    int setting;
    float vx, vz;
  };
  const Case cases[] = {
      {0, 0, -0.8f, 0.8f},  {89.9f, 0, -0.8f, 0.8f}, {90, 0, -0.8f, -0.8f}, {180, 0, 0.8f, -0.8f},
      {270, 0, 0.8f, 0.8f}, {-10, 0, 0.8f, 0.8f},    {45, 1, 0.8f, -0.8f},  {45, 2, 0.01f, 0.01f},
      {45, 3, -0.8f, -0.8f},
  };
  for (const Case& c : cases) {
    float vx = 0, vz = 0;
    ASSERT_TRUE(CMsgEffect::BounceDirection(c.angle, c.setting, 0.0f, vx, vz));
    EXPECT_NEAR(vx, c.vx, 1e-5) << c.angle << " " << c.setting;
    EXPECT_NEAR(vz, c.vz, 1e-5) << c.angle << " " << c.setting;
  }
  float vx = 0, vz = 0;
  EXPECT_FALSE(CMsgEffect::BounceDirection(0, 4, 0, vx, vz));
  // The fixed settings turn with the view: a half turn reverses them.
  ASSERT_TRUE(CMsgEffect::BounceDirection(0, 1, 180.0f, vx, vz));
  EXPECT_NEAR(vx, -0.8f, 1e-4);
  EXPECT_NEAR(vz, 0.8f, 1e-4);
}

TEST_F(MsgEffects, DigitsOutliveTheirOwnerButMarksGoWithIt) {
  TestActor* owner = AddActor(10, 1002);
  CMsgEffect* digit = Make(14, owner);
  C3dVector at = owner->pos;
  digit->SendMsg(nullptr, 64, reinterpret_cast<intptr_t>(&at), 7, -4, 0);
  EXPECT_EQ(digit->curMotion, 7);
  CMsgEffect* guard = Make(24, owner);
  CMsgEffect* curse = Make(7, owner);
  // The owner leaves the world without a word: both notice on their next frame.
  world->RemoveActor(10);
  EXPECT_TRUE(guard->OnProcess());  // placement finds the owner gone: removal requested
  EXPECT_FALSE(guard->OnProcess());
  EXPECT_TRUE(curse->OnProcess());
  EXPECT_FALSE(curse->OnProcess());
  EXPECT_TRUE(digit->OnProcess());
  EXPECT_EQ(digit->owner, nullptr);
  for (int t = 0; t < 70; t += 10) {
    clock.Advance(240);
    EXPECT_TRUE(digit->OnProcess()) << t;
  }
  clock.Advance(24 * 2);
  EXPECT_FALSE(digit->OnProcess());
  // Digits outside 0..11 show motion 0.
  CMsgEffect* other = Make(16, nullptr);
  other->SendMsg(nullptr, 64, reinterpret_cast<intptr_t>(&at), 12, 0, 0);
  EXPECT_EQ(other->curMotion, 0);
  // Message 64 is not for the rising number of mode 13.
  CMsgEffect* number = Make(13, nullptr);
  const float zoom = number->zoom;
  number->SendMsg(nullptr, 64, reinterpret_cast<intptr_t>(&at), 3, 0, 0);
  EXPECT_FLOAT_EQ(number->zoom, zoom);
}

// A digit takes the client's damage sprite and bounces the way the client's
// direction setting turns it.
TEST_F(MsgEffects, DigitsTakeTheClientsDamageSpriteAndDirection) {
  WriteWalker(folder, "skin", 1, 12);
  client.digitSprite = "skin";
  TestActor* owner = AddActor(10, 1002);
  owner->angle = 45.0f;
  for (const int direction : {0, 1, 2, 3}) {
    SCOPED_TRACE(direction);
    client.damageDirection = direction;
    CMsgEffect* digit = Make(14, owner);
    C3dVector at = owner->pos;
    digit->SendMsg(nullptr, 64, reinterpret_cast<intptr_t>(&at), 3, 0, 0);
    ASSERT_NE(digit->GetActName(), nullptr);
    // The resources keep the name under the sprite folder.
    EXPECT_EQ(std::string(digit->GetActName()), "sprite\\skin.act");
    digit->OnProcess();
    float vx = 0, vz = 0, turn = 0;
    turn = view.rotation;
    ASSERT_TRUE(CMsgEffect::BounceDirection(45.0f, direction, turn, vx, vz));
    EXPECT_FLOAT_EQ(digit->bounceVel.x, vx);
    EXPECT_FLOAT_EQ(digit->bounceVel.z, vz);
  }
}

// An owner that stays in the world under another id (the server gave it one)
// is told when its mark lets it go: it kept the mark in its list past the
// mark's deletion and messaged the freed mark when it went itself.
TEST_F(MsgEffects, AnOwnerListedUnderAnotherIdForgetsTheMarkThatLeftIt) {
  TestActor* owner = AddActor(10, 1002);
  CMsgEffect* curse = Make(7, owner);
  owner->marks.msgObjects.push_back(curse);
  owner->marks.slots[ActorMarks::Curse] = curse;
  owner->gid = 11;
  EXPECT_TRUE(curse->OnProcess());
  EXPECT_EQ(curse->owner, nullptr);
  EXPECT_TRUE(owner->marks.msgObjects.empty());
  EXPECT_EQ(owner->marks.slots[ActorMarks::Curse], nullptr);
  world->DeleteObject(curse);
  world->RemoveActor(11);  // messages none of the marks it no longer holds
}

// Clearing the world leaves an owner listed until it goes itself: a mark
// deleted before it finds it and is forgotten (the owners were unlisted
// first, and an owner kept the freed mark and messaged it); a mark deleted
// after it was told that its owner went.
struct WatchedActor : TestActor {
  using TestActor::TestActor;
  ~WatchedActor() override {
    if (heldAtEnd) heldAtEnd->push_back(marks.msgObjects);
  }
  std::vector<std::list<CRenderObject*>>* heldAtEnd = nullptr;
};

TEST_F(MsgEffects, ClearingTheWorldKeepsEachOwnerListedUntilItGoes) {
  std::vector<std::list<CRenderObject*>> heldAtEnd;
  for (bool whole : {false, true}) {
    CMsgEffect* early = Make(7, nullptr);  // listed before its owner
    auto* owner = AddActor<WatchedActor>(10, 1002);
    owner->heldAtEnd = &heldAtEnd;
    CMsgEffect* late = Make(7, owner);
    for (CMsgEffect* mark : {early, late}) {
      mark->SendMsg(owner, 50, 0, 0, 0, 0);
      owner->marks.msgObjects.push_back(mark);
    }
    if (whole) world.reset();
    else world->ClearObjects();
    ASSERT_EQ(heldAtEnd.size(), whole ? 2u : 1u);
    EXPECT_EQ(heldAtEnd.back(), std::list<CRenderObject*>{late}) << "the owner held its deleted mark";
    if (!world) SetGrid(gridtest::OpenField(20, 20));
  }
}

TEST_F(MsgEffects, EmotionOfAction1000StaysRed) {
  TestActor* owner = AddActor(10, 1002);
  CMsgEffect* emotion = Make(1, owner, 1000);
  EXPECT_EQ(emotion->baseAction, 10);
  for (int i = 0; i < 50; ++i) {
    clock.Advance(240);
    ASSERT_TRUE(emotion->OnProcess());
  }
  EXPECT_EQ(emotion->curMotion, 15);
  EXPECT_EQ(emotion->colorR, 250);
  EXPECT_EQ(emotion->colorG, 80);
  emotion->SendMsg(nullptr, 53, 0, 0, 0, 0);
  EXPECT_FALSE(emotion->OnProcess());
  // The held frame's first clip shows unmirrored even when the act mirrors it;
  // the other clips keep their flags.
  restest::ActSpec spec;
  for (int a = 0; a < 11; ++a) {
    std::vector<restest::ActMotionSpec> motions(16);
    for (restest::ActMotionSpec& m : motions) m.clips.resize(2);
    motions[15].clips[0].flags = 1;
    motions[15].clips[1].flags = 1;
    spec.actions.push_back(motions);
    spec.delays.push_back(2.0f);
  }
  folder.Write("sprite/mirrored.act", restest::MakeAct(spec));
  auto held = std::make_unique<CMsgEffect>(Context());
  CMsgEffect* mirrored = held.get();
  world->AddObject(std::move(held));
  mirrored->SendMsg(nullptr, 22, owner->gid, 1, 0, 0);
  MsgEffectNames names{"mark.spr", "mirrored.act"};
  C3dVector at = owner->pos;
  mirrored->SendMsg(nullptr, 14, RecordParam(&at), RecordParam(&names), 1000, 0);
  ASSERT_NE(mirrored->GetActRes(), nullptr);
  ASSERT_EQ(mirrored->GetActRes()->GetMotion(10, 15).clips.at(0).flags, 1u);
  clock.Advance(240);
  ASSERT_TRUE(mirrored->OnProcess());
  EXPECT_EQ(mirrored->GetActRes()->GetMotion(10, 15).clips.at(0).flags, 0u);
  EXPECT_EQ(mirrored->GetActRes()->GetMotion(10, 15).clips.at(1).flags, 1u);
  // A plain emotion plays once and ends.
  CMsgEffect* plain = Make(1, owner, 2);
  EXPECT_TRUE(plain->OnProcess());
  clock.Advance(24 * 2 * 4 + 24);
  EXPECT_FALSE(plain->OnProcess());
}

TEST_F(MsgEffects, FalconFlightIsNotCutShortByRemoval) {
  TestActor* owner = AddActor(10, 4012);
  CMsgEffect* falcon = Make(18, owner);
  C3dVector target = owner->pos + C3dVector{50.0f, 0.0f, 0.0f};
  falcon->SendMsg(nullptr, 29, reinterpret_cast<intptr_t>(&target), 0, 0, 0);
  ASSERT_EQ(falcon->isFlying, 1);
  falcon->SendMsg(nullptr, 53, 0, 0, 0, 0);
  int frames = 0;
  while (falcon->isFlying && frames < 100) {
    ASSERT_TRUE(falcon->OnProcess()) << frames;
    ++frames;
  }
  EXPECT_GT(frames, 35);
  EXPECT_EQ(falcon->removeRequested, 0);
  EXPECT_TRUE(falcon->OnProcess());  // the falcon stays
}

TEST_F(MsgEffects, CostumeMarkStandsAboveTheOwnersVerticalOffset) {
  TestActor* owner = AddActor(10, 4001);
  CMsgEffect* mark = Make(33, owner);
  owner->pos = C3dVector{3.0f, -4.0f, 5.0f};
  owner->verticalOffset = 6;
  mark->OnProcess();
  EXPECT_FLOAT_EQ(mark->pos.x, 3.0f);
  EXPECT_FLOAT_EQ(mark->pos.y, -4.0f - 10.0f - 6.0f);
  EXPECT_FLOAT_EQ(mark->pos.z, 5.0f);
}

TEST_F(MsgEffects, CartKeepsFiveUnitsBehind) {
  TestActor* owner = AddActor(10, 4001);
  CMsgEffect* cart = Make(3, owner);
  const C3dVector start = cart->pos;
  const int motion = cart->curMotion;
  owner->pos.z += 2.0f;  // toward the cart: within 5, no move
  cart->OnProcess();
  EXPECT_FLOAT_EQ(cart->pos.x, start.x);
  EXPECT_EQ(cart->curMotion, motion);
  owner->pos.x += 20.0f;
  cart->OnProcess();
  EXPECT_NEAR(cart->GetDistance2D(owner->pos.x, owner->pos.z), 5.0f, 1e-3);
  EXPECT_GT(cart->travelled, 0.0f);
}

}  // namespace
}  // namespace actortest
