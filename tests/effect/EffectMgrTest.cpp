// The effect manager: the launch table, the life cycle of effects (removal
// inside a frame, deletion at the flush, clear chains) and the base effect's
// frame: owner following, culling, cues and the draw gates.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "EffectFakes.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "world/actors/Actor.h"

namespace {

using effect_test::FakeEffectWorld;

// What the probes did, shared by all probes of a test.
struct ProbeLog {
  std::vector<std::string> events;
  // Used as a set of addresses, not for access: the pointers are dead once stored. A multiset
  // keeps a second deletion of the same address visible, so count(x) == 1 means deleted exactly
  // once.
  std::multiset<const CEffect*> deleted;
  int updates = 0;
  int draws = 0;
};

// Each virtual call is logged first and then handed to an optional hook. The hook receives the
// effect itself, so a test can launch, stop or remove effects from inside Init, Update or Clear
// while the manager is still in the middle of that call.
class ProbeEffect : public CEffect {
 public:
  ProbeEffect(ProbeLog& log) : CEffect(-1), log_(log) {}
  ~ProbeEffect() override { log_.deleted.insert(this); }
  void Init() override {
    log_.events.push_back("init " + std::to_string(typeId));
    if (onInit) onInit(*this);
  }
  void Update() override {
    ++log_.updates;
    log_.events.push_back("update " + std::to_string(frameCount));
    if (onUpdate) onUpdate(*this);
  }
  void Draw() override { ++log_.draws; }
  void Clear() override {
    log_.events.push_back("clear " + std::to_string(typeId));
    if (onClear) onClear(*this);
  }
  // Gives a test two ways to end an effect: clear the alive flag, or erase its owner from
  // world.owners.
  bool IsAlive() override { return alive && IsOwnerAlive(); }

  bool alive = true;
  std::function<void(ProbeEffect&)> onInit, onUpdate, onClear;

 private:
  ProbeLog& log_;
};

class ProbeAllocator : public CAllocator {
 public:
  // The setup callback runs inside Create, before the manager has the pointer. That is the place
  // to set onInit, because Init has already run by the time a launch returns the effect.
  ProbeAllocator(ProbeLog& log, std::function<void(ProbeEffect&)> setup = nullptr) : log_(log), setup_(setup) {}
  CEffect* Create() override {
    auto* effect = new ProbeEffect(log_);
    if (setup_) setup_(*effect);
    return effect;
  }

 private:
  ProbeLog& log_;
  std::function<void(ProbeEffect&)> setup_;
};

class EffectMgrTest : public ::testing::Test {
 protected:
  EffectMgrTest() : mgr(world.context) {
    for (int id : {0, 200, 974, 978, 1000, 60000}) mgr.RegisterAllocator(id, std::make_unique<ProbeAllocator>(log));
    world.owners[7] = EffectOwner();
    world.owners[8] = EffectOwner();
  }
  // The cast holds because the fixture registers only allocators that build probes; a test that
  // adds another kind must not launch it through here. A refused launch stays null through the
  // cast. Extra value -1 leaves the creation value alone.
  ProbeEffect* Launch(int owner, int type, bool reuse = false, int key = 0) {
    return static_cast<ProbeEffect*>(mgr.LaunchEffect(owner, type, 0, 0, 0, 0, -1, reuse, key));
  }

  // The order of these members matters. The manager is built from world.context, and members are
  // destroyed in reverse order, so a probe deleted along with the manager still finds the log its
  // destructor writes to.
  FakeEffectWorld world;
  ProbeLog log;
  CEffectMgr mgr;
};

TEST_F(EffectMgrTest, LaunchTableAcceptsRegisteredIdsWithinRange) {
  // The fixture registers both 0 and 60000, so they start; -1, 201 and 60001 have no allocator and
  // must answer null.
  struct Case {
    int type;
    bool started;
  } cases[] = {{-1, false}, {0, true}, {60000, true}, {60001, false}, {201, false}};
  for (const Case& c : cases) EXPECT_EQ(Launch(7, c.type) != nullptr, c.started) << c.type;
  // A second allocator for a taken id is refused, and so is a null one, which leaves id 5
  // unregistered.
  EXPECT_FALSE(mgr.RegisterAllocator(974, std::make_unique<ProbeAllocator>(log)));
  EXPECT_FALSE(mgr.RegisterAllocator(5, nullptr));
  EXPECT_FALSE(mgr.IsEffectTypeRegistered(5));
}

TEST_F(EffectMgrTest, LaunchSetsTheLaunchFieldsBeforeInit) {
  world.owners[9].position = C3dVector(4, 5, 6);
  world.forced[974] = true;
  CEffect* seen = nullptr;
  // Kept as a raw pointer only until it is wrapped in a unique_ptr for RegisterAllocator, which
  // takes ownership. The expectations sit in onInit because they concern the state at that moment;
  // seen stays null if Init does not run, which the ASSERT_EQ after the launch would catch.
  auto* allocator = new ProbeAllocator(log, [&](ProbeEffect& e) {
    e.onInit = [&](ProbeEffect& self) {
      EXPECT_EQ(self.ownerId, 7);
      EXPECT_EQ(self.targetId, 9);
      EXPECT_EQ(self.targetPosition, C3dVector(4, 5, 6));
      EXPECT_EQ(self.position, C3dVector(1, 2, 3));
      EXPECT_EQ(self.typeId, 55);
      EXPECT_EQ(self.extraValue, 12);
      // Not linked yet while it initialises.
      EXPECT_EQ(mgr.FindEffect(7, 55), nullptr);
      seen = &self;
    };
  });
  mgr.RegisterAllocator(55, std::unique_ptr<CAllocator>(allocator));
  CEffect* e = mgr.LaunchEffect(7, 55, 1, 2, 3, 9, 12, false, 0);
  ASSERT_EQ(e, seen);
  EXPECT_FALSE(e->forceRender);
  EXPECT_EQ(mgr.FindEffect(7, 55), e);
  // A target that does not resolve stays unbound; extra value -1 keeps the creation value.
  CEffect* f = mgr.LaunchEffect(7, 974, 0, 0, 0, 99, -1, false, 0);
  EXPECT_EQ(f->targetId, 0);
  EXPECT_EQ(f->extraValue, -1);
  EXPECT_TRUE(f->forceRender);
}

TEST_F(EffectMgrTest, ReuseKeepSingleAndKeyedLaunches) {
  ProbeEffect* first = Launch(7, 974);
  ProbeEffect* second = Launch(7, 974);
  EXPECT_NE(first, second);
  EXPECT_EQ(Launch(7, 974, /*reuse=*/true), first);
  EXPECT_EQ(mgr.FindEffect(7, 974), first);  // the older of two

  // keepSingle is set on the running effect, after its launch. From then on even a launch without
  // reuse hands back that same effect.
  ProbeEffect* single = Launch(8, 1000);
  single->keepSingle = true;
  EXPECT_EQ(Launch(8, 1000), single);
  // Without owner every launch starts anew.
  EXPECT_NE(Launch(0, 1000), Launch(0, 1000));

  // A key other than 0 marks the effect as keepSingle, yet a repeat launch with the same key
  // answers null rather than the running effect.
  ProbeEffect* keyed = Launch(7, 1000, false, 5);
  ASSERT_NE(keyed, nullptr);
  EXPECT_TRUE(keyed->keepSingle);
  EXPECT_EQ(keyed->instanceKey, 5);
  EXPECT_EQ(Launch(7, 1000, false, 5), nullptr);
  // Owner 0 and key 0 name no keyed effect, so these two stops must leave the running one alone.
  mgr.StopEffectByKey(0, 5, 1000);
  mgr.StopEffectByKey(7, 0, 1000);
  EXPECT_EQ(mgr.FindEffectByKey(7, 5, 1000), keyed);
  // The key is free as soon as the effect is stopped: the lookup and the new launch below work
  // without a flush in between.
  mgr.StopEffectByKey(7, 5, 1000);
  EXPECT_EQ(mgr.FindEffectByKey(7, 5, 1000), nullptr);
  EXPECT_NE(Launch(7, 1000, false, 5), nullptr);
}

TEST_F(EffectMgrTest, LevelEffectsWaitWhileTheOwnerRunsType200) {
  // Type 200 blocks 978 for its own owner only. Owner 0 counts as an owner of its own here: it is
  // free while 7 runs type 200, and blocked once a 200 without owner is running.
  Launch(7, 200);
  EXPECT_EQ(Launch(7, 978), nullptr);
  EXPECT_NE(Launch(8, 978), nullptr);
  EXPECT_NE(Launch(0, 978), nullptr);
  Launch(0, 200);
  EXPECT_EQ(Launch(0, 978), nullptr);
}

TEST_F(EffectMgrTest, RemovedEffectIsNeitherProcessedNorDrawnAndDeletedOnceAtTheFlush) {
  ProbeEffect* a = Launch(7, 974);
  ProbeEffect* b = Launch(7, 974);
  ProbeEffect* c = Launch(7, 974);
  // a stops b (the next effect of the same owner) and itself from inside its Update.
  a->onUpdate = [&](ProbeEffect& self) {
    // Removes the entry the walk would visit next, then the one it is standing on, so the walk
    // must survive losing both.
    mgr.RemoveEffect(b, true);
    mgr.RemoveEffect(&self, true);
    mgr.RemoveEffect(&self, true);  // twice: still deleted once
  };
  mgr.Process();
  EXPECT_EQ(log.updates, 2);  // a and c; b was removed before its turn
  mgr.Render();
  EXPECT_EQ(log.draws, 1);  // only c
  EXPECT_EQ(mgr.RunningCount(), 1u);
  // Deletion has to wait for the flush, because a was removed while its own Update was still
  // running.
  EXPECT_TRUE(log.deleted.empty());
  mgr.FlushDeleted();
  EXPECT_EQ(log.deleted.count(a), 1u);
  EXPECT_EQ(log.deleted.count(b), 1u);
  EXPECT_EQ(log.deleted.size(), 2u);
  EXPECT_EQ(mgr.FindEffect(7, 974), c);
}

TEST_F(EffectMgrTest, DeadEffectsLeaveBeforeTheFrameAndOwnersThatVanishEndTheirs) {
  ProbeEffect* dead = Launch(7, 974);
  ProbeEffect* orphan = Launch(8, 974);
  // Owner 0 means no owner, so this effect has nothing to lose and is the one that survives.
  ProbeEffect* free = Launch(0, 974);
  dead->alive = false;
  world.owners.erase(8);
  mgr.Process();
  EXPECT_EQ(mgr.RunningCount(), 1u);
  EXPECT_EQ(mgr.QueuedCount(), 2u);
  EXPECT_EQ(free->frameCount, 1);
  mgr.FlushDeleted();
  EXPECT_EQ(log.deleted.count(dead) + log.deleted.count(orphan), 2u);
}

TEST_F(EffectMgrTest, ClearChainsAreDeletedInTheSameFlush) {
  ProbeEffect* show = Launch(7, 974);
  // Both have the same owner and type; the different keys 1 and 2 let them run side by side.
  ProbeEffect* sub1 = Launch(7, 1000, false, 1);
  ProbeEffect* sub2 = Launch(7, 1000, false, 2);
  show->onClear = [&](ProbeEffect&) {
    mgr.StopEffectByKey(7, 1, 1000);
    mgr.StopEffectByKey(7, 2, 1000);
  };
  // One stop has to take all three along: the Clear of show stops both keyed effects, and a single
  // flush must still leave the queue empty.
  mgr.StopEffect(7, 974);
  mgr.FlushDeleted();
  EXPECT_EQ(log.deleted.size(), 3u);
  EXPECT_EQ(log.deleted.count(sub1) + log.deleted.count(sub2), 2u);
  EXPECT_EQ(mgr.QueuedCount(), 0u);
  EXPECT_EQ(mgr.RunningCount(), 0u);
}

TEST_F(EffectMgrTest, ClearAllDeletesRunningAndQueuedEffectsOnce) {
  Launch(7, 974);
  ProbeEffect* queued = Launch(8, 974);
  Launch(0, 1000);
  // Puts this effect in the deletion queue without a flush, so ClearAll meets two running effects
  // and one queued. Three entries in the log mean none was missed or deleted twice.
  mgr.RemoveEffect(queued, true);
  mgr.ClearAll();
  EXPECT_EQ(log.deleted.size(), 3u);
  EXPECT_EQ(mgr.RunningCount(), 0u);
  EXPECT_EQ(mgr.GetIndexedEffect(974, 0), nullptr);
}

TEST_F(EffectMgrTest, IndexedEffectsByLaunchOrderNeverHandOutARemovedOne) {
  ProbeEffect* first = Launch(7, 974);
  ProbeEffect* second = Launch(8, 974);
  Launch(7, 1000);
  EXPECT_EQ(mgr.GetIndexedEffect(974, 0), first);
  EXPECT_EQ(mgr.GetIndexedEffect(974, 1), second);
  EXPECT_EQ(mgr.GetIndexedEffect(974, 2), nullptr);
  // The largest uint32_t must be turned away as out of range.
  EXPECT_EQ(mgr.GetIndexedEffect(974, static_cast<uint32_t>(-1)), nullptr);
  // Null although an effect of type 1000 is running: being launched does not by itself make an
  // effect available by index.
  EXPECT_EQ(mgr.GetIndexedEffect(1000, 0), nullptr);
  mgr.RemoveEffect(first, true);
  mgr.FlushDeleted();
  // The slot of a removed effect stays empty and later ones do not move up, so second keeps index
  // 1.
  EXPECT_EQ(mgr.GetIndexedEffect(974, 0), nullptr);
  EXPECT_EQ(mgr.GetIndexedEffect(974, 1), second);
}

TEST_F(EffectMgrTest, CuesFireOnTheirFrameBeforeUpdateAndCullingFreezesTheEffect) {
  // The distance to the player at the origin is sqrt(30*30 + 40*40) = 50, the value the cull
  // distances below are chosen around.
  world.owners[7].position = C3dVector(30, 0, 40);
  ProbeEffect* e = Launch(7, 974);
  // The arguments are kind, name, frame and height. Kind 0 plays a wave, kind 1 shakes and needs
  // no name, and kind 7 does neither although it is given one. The height is added to the effect's
  // y, here 0 + 2.5.
  e->AddSoundCue(0, "effect\\a.wav", 0, 2.5f);
  e->AddSoundCue(1, nullptr, 0, 0.0f);
  e->AddSoundCue(0, nullptr, 0, 0.0f);  // no name: nothing
  e->AddSoundCue(7, "effect\\b.wav", 0, 0.0f);
  e->AddSoundCue(0, "effect\\c.wav", 1, 0.0f);
  world.playerPosition = C3dVector(0, 0, 0);
  // Exactly at the cull distance (50): culled, nothing fires, the frame stands.
  e->cullDistance = 50;
  mgr.Process();
  EXPECT_TRUE(e->culled);
  EXPECT_EQ(e->position, C3dVector(30, 0, 40));  // it followed its owner all the same
  EXPECT_EQ(e->frameCount, 0);
  EXPECT_TRUE(world.waves.empty());
  mgr.Render();
  EXPECT_EQ(log.draws, 0);
  // A little nearer: the frame-0 cues fire late, then Update, then the count.
  e->cullDistance = 51;
  mgr.Process();
  ASSERT_EQ(world.waves.size(), 1u);
  EXPECT_EQ(world.waves[0].name, "effect\\a.wav");
  EXPECT_FLOAT_EQ(world.waves[0].x, 30.0f);
  EXPECT_FLOAT_EQ(world.waves[0].y, 2.5f);
  EXPECT_FLOAT_EQ(world.waves[0].z, 40.0f);
  EXPECT_EQ(world.shakes, 1);
  EXPECT_EQ(log.events.back(), "update 0");
  EXPECT_EQ(e->frameCount, 1);
  mgr.Process();
  // The second wave is c.wav, due on frame 1.
  EXPECT_EQ(world.waves.size(), 2u);
  // The first argument is the index of the cue, not its frame; the other cues keep theirs.
  e->SetSoundCueFrame(0, 9);
  EXPECT_EQ(e->soundCues[0].frame, 9);
  EXPECT_EQ(e->soundCues[2].frame, 0);
}

TEST_F(EffectMgrTest, DrawGates) {
  world.owners[7].isPlayerCharacter = true;
  world.owners[1].isPlayerCharacter = true;  // the player
  ProbeEffect* other = Launch(7, 974);
  ProbeEffect* own = Launch(1, 974);
  ProbeEffect* free = Launch(0, 974);
  mgr.RegisterAllocator(1900, std::make_unique<ProbeAllocator>(log));
  Launch(7, 1900);
  // No Process runs in this test, so the culling state is set by hand.
  for (ProbeEffect* e : {other, own, free}) e->culled = false;
  auto drawn = [&] {
    log.draws = 0;
    mgr.Render();
    return log.draws;
  };
  EXPECT_EQ(drawn(), 4);
  world.owners[7].option = 0x4;
  // Hiding the player's owner entry does not hide the player's effect: the three draws left are
  // own, free and type 1900.
  world.owners[1].visible = false;
  EXPECT_EQ(drawn(), 3);  // the other character's effect hides, except type 1900
  world.owners[7].option = 0;
  world.owners[7].visible2 = false;
  EXPECT_EQ(drawn(), 3);
  world.effectsShown = false;
  EXPECT_EQ(drawn(), 0);
  // forceRender gets this one effect past the switched-off effects; the others, type 1900
  // included, stay hidden.
  other->forceRender = true;
  world.owners[7].visible2 = true;
  EXPECT_EQ(drawn(), 1);
  world.effectsShown = true;
  // This state outranks forceRender: with effects shown again, even the forced one is not drawn.
  world.playerState3 = true;
  EXPECT_EQ(drawn(), 0);
}

TEST_F(EffectMgrTest, EffectsOfAnOwnerThatLaunchDuringTheWalkAreReachedInTheSamePass) {
  ProbeEffect* parent = Launch(7, 974);
  ProbeEffect* child = nullptr;
  parent->onUpdate = [&](ProbeEffect&) {
    // Keeps the launch to one, since each further Update of the parent would start another pair.
    if (!child) {
      child = Launch(7, 1000);
      Launch(9, 1000);  // a later owner entry
    }
  };
  world.owners[9] = EffectOwner();
  mgr.Process();
  ASSERT_NE(child, nullptr);
  // Exactly 1: the new effect was reached in the pass that launched it, and not twice.
  EXPECT_EQ(child->frameCount, 1);
  EXPECT_EQ(mgr.FindEffect(9, 1000)->frameCount, 1);
}

TEST(EffectHelpers, RandomTenthsAndAngles) {
  FakeEffectWorld world;
  EXPECT_EQ(RandomTenths(1.0f, 1.0f, world), 1.0f);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const float v = RandomTenths(0.5f, 1.5f, world);
    // Rounds to the nearest tenth, since a float such as 0.7 times 10 may fall just under 7 and
    // would be cut to 6.
    const int tenths = static_cast<int>(v * 10.0f + 0.5f);
    EXPECT_GE(tenths, 5);
    EXPECT_LE(tenths, 15);
    seen.insert(tenths);
  }
  // From 5 to 15 tenths there are 11 values, both ends included, and 200 draws must hit each of
  // them.
  EXPECT_EQ(seen.size(), 11u);
  // Reversed bounds are not swapped: the result starts at the first bound and spans the absolute
  // difference, 1.5 to 1.5 + 1.0.
  const float a = RandomTenths(1.5f, 0.5f, world);
  EXPECT_GE(a, 1.5f - 0.0001f);
  EXPECT_LE(a, 2.5f + 0.0001f);
  EXPECT_FLOAT_EQ(VectorAngleDeg(0, 1), 90.00002f);
  // A negative second component gives an angle near 270 rather than a negative one.
  EXPECT_FLOAT_EQ(VectorAngleDeg(0, -1), 360.0f - 90.00002f);
  EXPECT_FLOAT_EQ(VectorAngleDeg(1, 0), 0.0f);
  float x = 0, y = 0;
  RandomPointInDisc(10, 20, 5, world, x, y);
  EXPECT_LE((x - 10) * (x - 10) + (y - 20) * (y - 20), 25.0001f);
}

}  // namespace

namespace {

// An effect that keeps the texture and tint it is given.
class EffectMgrLightningProbe : public CEffect {
 public:
  EffectMgrLightningProbe() : CEffect(-1) {}
  void SetTexture(std::string name) override { texture = std::move(name); }
  void SetRGB(int r, int g, int b) override { rgb = {r, g, b}; }
  std::string texture;
  std::vector<int> rgb;
};

class EffectMgrLightningAllocator : public CAllocator {
 public:
  CEffect* Create() override { return new EffectMgrLightningProbe; }
};

TEST(EffectMgrLightningAura, ClearsJobEffectsUnlessKeptAndShowsTheBlueLightning) {
  FakeEffectWorld world;
  CEffectMgr mgr(world.context);
  mgr.RegisterAllocator(200, std::make_unique<EffectMgrLightningAllocator>());
  CGameActor actor{ObjectContext{}};
  actor.gid = 7;
  actor.pos = C3dVector(1, 2, 3);
  world.owners[7] = EffectOwner();

  EXPECT_EQ(mgr.LaunchLightningAura(nullptr, true, 0), nullptr);
  // A kept aura (keep not 0) does nothing at all: neither the clearing of the
  // job effects nor the lightning, shown or not.
  const struct {
    bool show;
    int32_t keep;
    bool cleared, started;
  } cases[] = {
      {false, 1, false, false},
      {false, 0, true, false},
      {true, 0, true, true},
      {true, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "show " << c.show << " keep " << c.keep);
    // Any value but 0 would do as a marker: the clearing sets it to 0. It is set again for each
    // row because an earlier row may have cleared it.
    actor.auraSerial = 5;
    CEffect* made = mgr.LaunchLightningAura(&actor, c.show, c.keep);
    EXPECT_EQ(actor.auraSerial == 0, c.cleared);  // the job effects were cleared
    EXPECT_EQ(made != nullptr, c.started);
    // Also covers the rows that start nothing: made is null there, and so must be the lookup.
    EXPECT_EQ(mgr.FindEffect(7, 200), made);
    if (auto* aura = static_cast<EffectMgrLightningProbe*>(made)) {
      EXPECT_EQ(aura->position, C3dVector(1, 2, 3));
      EXPECT_EQ(aura->texture, "effect\\번개3.bmp");
      EXPECT_EQ(aura->rgb, (std::vector<int>{80, 80, 255}));
    }
    // Without this the aura started by the third row would still be found in the fourth, which
    // expects none.
    mgr.ClearAll();
    mgr.FlushDeleted();
  }
}

}  // namespace
