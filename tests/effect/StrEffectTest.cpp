// The ".str" effect player launched through the manager: the clip table's
// loading rules, the launch sounds and settings, head placement, camera-turn
// compensation, the darkening overlay and the life of its clip.
#include <gtest/gtest.h>

#include <regex>

#include "EffectFakes.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/StrEffect.h"
#include "effect/str/StrParticle.h"

namespace {

using effect_test::FakeEffectWorld;
using effect_test::MakeClip;
using effect_test::SimpleLayer;

class StrEffectTest : public ::testing::Test {
 protected:
  StrEffectTest() {
    world.hatCount = 5;
    world.owners[7] = EffectOwner();
    pools = CEffectMemoryMgr::Create(world.context);
    mgr = CEffectMgr::Create(world.context);
  }
  CEZ2STREffect* Launch(int type, int owner = 7, int extra = -1) {
    return static_cast<CEZ2STREffect*>(mgr->LaunchEffect(owner, type, 0, 0, 0, 0, extra, false, 0));
  }
  std::string Loaded(int type) {
    world.loadedNames.clear();
    Launch(type, 0);
    return world.loadedNames.empty() ? "(nothing)" : world.loadedNames.back();
  }

  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> mgr;
};

TEST_F(StrEffectTest, ClipTableRules) {
  world.hatNames[3] = "hat\\three.str";
  world.existing["hackandslash\\hackandslash\\min_hackandslash.str"] = true;
  struct Case {
    int type;
    int option;
    const char* expected;
  } cases[] = {
      {1392, 1, "mineffect\\new_counter_slash\\new_counter_slash\\new_counter_slash.str"},
      {1392, 0, "new_counter_slash\\new_counter_slash\\new_counter_slash.str"},
      {1661, 1, "hackandslash\\hackandslash\\min_hackandslash.str"},
      {1661, 0, "hackandslash\\hackandslash\\hackandslash.str"},
      {1670, 1, "stormslash\\stormslash\\stormslash_1.str"},  // no low-detail file
      {1965, 1, "(nothing)"},
      {1965, 0, "sincerefaith\\sincerefaith_bottom\\sincerefaith_bottom.str"},
      {1250, 0, "test_effect\\06\\06.str"},
      {1244, 1, "test_effect\\00\\00.str"},
      {1428, 0, "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str"},
      {1428, 1, "mineffect\\new_adoramus\\new_adoramus\\new_adoramus.str"},
      {1699, 1, "mineffect\\new_powerswing\\new_powerswing_05_clock\\new_powerswing_05_clock.str"},
      {1412, 0, "빨간포션.str"},
      {2415, 1, "hat\\three.str"},  // the script's answer, no low-detail rename
      {2414, 0, "(nothing)"},       // no text from the script
  };
  for (const Case& c : cases) {
    world.minEffect = c.option;
    EXPECT_EQ(Loaded(c.type), c.expected) << c.type << " option " << c.option;
  }
  EXPECT_EQ(world.askedHatNames, (std::vector<int32_t>{3, 2}));
  std::set<std::string> pneuma;
  for (int i = 0; i < 40; ++i) pneuma.insert(Loaded(141));
  EXPECT_EQ(pneuma, (std::set<std::string>{"Pneuma1.str", "Pneuma2.str", "Pneuma3.str"}));
  // Of the fixed ids, the names the table cannot know yet (the data's files).
  EXPECT_GT(CountStrIdsWithoutFileName(), 900);
}

TEST_F(StrEffectTest, FolderTableAndClipsFoundInAnIdsOwnFolder) {
  // Every fixed id but 1412 (which plays its own file name) has its folder.
  std::string folder;
  int listed = 0;
  for (int32_t id : FixedEffectIds("CEZ2STREffect")) listed += StrFolderOf(id, folder) ? 1 : 0;
  EXPECT_EQ(listed, 1022);
  EXPECT_FALSE(StrFolderOf(1412, folder));
  EXPECT_FALSE(StrFolderOf(2500, folder));
  const std::pair<int32_t, const char*> spots[] = {
      {141, ""},           {1036, ""},           {1075, "RL_C_MAKER"}, {1161, "Quagmire"},
      {1599, "tetravortex"}, {2372, "tetravortex"}, {1428, "mineffect"}, {1544, "mineffect"},
      {2280, "servant_sign"}, {2342, "blast_forge"}};
  for (const auto& [id, expected] : spots) {
    ASSERT_TRUE(StrFolderOf(id, folder)) << id;
    EXPECT_EQ(folder, expected) << id;
  }
  EXPECT_EQ(CountStrIdsInFolder("tetravortex"), 18);
  EXPECT_EQ(CountStrIdsInFolder("su_bite"), 1);

  // A name the table does not know is found only in a folder of that id alone,
  // and only when the game data has the clip named after the folder.
  world.existing["su_bite\\su_bite.str"] = true;
  world.existing["hawkrush\\hawkrush\\hawkrush.str"] = true;
  world.existing["new_fearbreeze\\new_fearbreeze\\new_fearbreeze.str"] = true;
  world.existing["new_hit\\new_hit.str"] = true;  // a folder of two ids
  struct Case {
    int type, option;
    const char* expected;
  } cases[] = {
      {1105, 0, "su_bite\\su_bite.str"},
      {1905, 0, "hawkrush\\hawkrush\\hawkrush.str"},
      {1549, 0, "new_fearbreeze\\new_fearbreeze\\new_fearbreeze.str"},
      {1549, 1, "mineffect\\new_fearbreeze\\new_fearbreeze\\new_fearbreeze.str"},
      {1410, 0, "(nothing)"},
      {1098, 0, "(nothing)"},  // su_freshshrimp: no such file
  };
  for (const Case& c : cases) {
    world.minEffect = c.option;
    EXPECT_EQ(Loaded(c.type), c.expected) << c.type << " option " << c.option;
  }
}

TEST_F(StrEffectTest, SetStrFileSwapsTheClipAndRestartsIt) {
  world.clips["a.str"] = MakeClip({{}, SimpleLayer(50)});
  world.clips["b.str"] = MakeClip({{}, SimpleLayer(50)});
  CEZ2STREffect* e = Launch(1412);
  EXPECT_TRUE(e->keepSingle);
  e->SetStrFile("a.str");
  for (int i = 0; i < 5; ++i) mgr->Process();
  EXPECT_EQ(e->GetClipFrame(), 5);
  e->SetStrFile("b.str");
  EXPECT_EQ(e->particle->filePath, "b.str");
  EXPECT_EQ(e->GetClipFrame(), 0);
  // The old particle went back to its pool and came out again, restarted.
  EXPECT_EQ(pools->FreeCount(CEffectMemoryMgr::kStrPool), 0u);
  mgr->Process();
  EXPECT_EQ(e->GetClipFrame(), 1);
}

TEST_F(StrEffectTest, LaunchSoundsAndSettings) {
  CEZ2STREffect* meteor = Launch(1162, 0);
  ASSERT_EQ(meteor->soundCues.size(), 16u);
  EXPECT_EQ(std::count_if(meteor->soundCues.begin(), meteor->soundCues.end(), [](const SoundCue& c) { return c.kind == 1; }),
            5);
  EXPECT_EQ(meteor->soundCues.back().frame, 250);

  CEZ2STREffect* slash = Launch(1672, 0);
  ASSERT_EQ(slash->soundCues.size(), 3u);
  const std::regex storm(R"(effect\\DK_STORMSLASH[1-4]\.wav)");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(slash->soundCues[i].frame, static_cast<int>(i) * 15);
    EXPECT_TRUE(std::regex_match(slash->soundCues[i].wave, storm)) << slash->soundCues[i].wave;
  }
  EXPECT_EQ(slash->particle->drawFlags, 5);

  struct ScaleCase {
    int extra;
    float scale;
  } scales[] = {{-1, 1.0f}, {6, 1.0f}, {1, 0.7f}, {3, 1.25f}};
  for (const ScaleCase& c : scales) {
    CEZ2STREffect* tremor = Launch(1894, 0, c.extra);
    EXPECT_EQ(tremor->particle->scale, c.scale) << c.extra;
    EXPECT_EQ(tremor->particle->drawFlags, 13);
  }

  int quagmires = 0;
  for (int i = 0; i < 240; ++i) quagmires += Launch(1161, 0)->soundCues.empty() ? 0 : 1;
  EXPECT_GT(quagmires, 5);
  EXPECT_LT(quagmires, 60);

  world.owners[8].bodyState = 1;
  EXPECT_TRUE(Launch(1740, 8)->soundCues.empty());
  EXPECT_TRUE(Launch(1740, 99)->soundCues.empty());
  EXPECT_EQ(Launch(1740, 7)->soundCues.size(), 1u);

  // Single-cue rows, the layer-only rows and the ids without an entry.
  CEZ2STREffect* glass = Launch(1654, 0);
  ASSERT_EQ(glass->soundCues.size(), 1u);
  EXPECT_EQ(glass->soundCues[0].wave, "effect\\EF_GlassWall.wav");
  EXPECT_EQ(glass->soundCues[0].frame, 30);
  CEZ2STREffect* layered = Launch(1255, 0);
  EXPECT_TRUE(layered->soundCues.empty());
  EXPECT_EQ(layered->particle->drawFlags, 13);
  EXPECT_TRUE(Launch(2129, 0)->soundCues.empty());
  EXPECT_EQ(Launch(1609, 0)->particle->drawFlags, 517);
  EXPECT_EQ(Launch(1992, 0)->particle->repeatsLeft, 2);
  EXPECT_EQ(Launch(2027, 0)->particle->lifetime, 5.0f);

  // Hat effects: the layer when the script says so, and no cue.
  world.hatFlags["IsRenderBeforeCharacter:1"] = true;
  CEZ2STREffect* hat = Launch(2413, 8);
  EXPECT_EQ(hat->particle->drawFlags, 13);
  EXPECT_TRUE(hat->soundCues.empty());
  EXPECT_EQ(Launch(2414, 8)->particle->drawFlags, 5);
}

TEST_F(StrEffectTest, HeadHeight) {
  CEZ2STREffect* e = Launch(1035, 7);
  EffectOwner plain;
  EXPECT_EQ(e->GetHatEffectHeight(&plain), 16);
  EXPECT_EQ(e->GetHatEffectHeight(nullptr), 5 - 7);
  CEZ2STREffect* golem = Launch(1228, 7);
  EffectOwner doram;
  doram.riding = true;
  doram.displayJob = 4218;
  EXPECT_EQ(golem->GetHatEffectHeight(&doram), -5);
  doram.displayJob = 1;
  EXPECT_EQ(golem->GetHatEffectHeight(&doram), 0);
  EffectOwner mounted;
  mounted.mountKind = 3;
  EXPECT_EQ(golem->GetHatEffectHeight(&mounted), 18 + 3 - 16 - 7);
  world.hatPos = 4;
  world.hatFlags["IsIgnoredRidingState_Include_AttachedToHead:2"] = true;
  EXPECT_EQ(Launch(2414, 7)->GetHatEffectHeight(&doram), 18 + 4 - 7);
  EXPECT_EQ(StrHatOffsetX(1351, ""), -1.0f);
  EXPECT_EQ(StrHatOffsetX(1351, "x\\superstar.str"), 5.0f);
}

TEST_F(StrEffectTest, HeadPlacementMovesTheClipOntoTheOwnersHead) {
  // 1351: sideways -1 with a positive height (18 - 6 - 7 = 5) still places
  // the clip, in camera space, and draws it without the 80-pixel lift.
  CEZ2STREffect* e = Launch(1351, 7);
  mgr->Process();
  EXPECT_NEAR(e->particle->position.x, -1.0f, 1e-4);
  EXPECT_NEAR(e->particle->position.y, -5.0f, 1e-4);
  EXPECT_NEAR(e->particle->position.z, 0.0f, 1e-4);
  // Without its owner nothing is placed: the clip goes 80 pixels above the point.
  world.clips["x.str"] = MakeClip({{}, SimpleLayer(50)});
  CEZ2STREffect* f = Launch(1351, 0);
  f->particle->Load("x.str");
  mgr->Process();
  EXPECT_EQ(f->particle->position, C3dVector());
  EXPECT_EQ(f->particle->screenY, 240.0f - 80.0f);
  // Both offsets negative: the position is left alone.
  world.hatPosX = -2.0;
  world.hatPos = -30;
  CEZ2STREffect* g = Launch(2414, 7);
  mgr->Process();
  EXPECT_EQ(g->particle->position, C3dVector());
}

TEST_F(StrEffectTest, CameraTurnCompensation) {
  CEZ2STREffect* e = Launch(1893, 7);
  e->followCameraTurn = true;
  e->lastCameraAngle = 350.0;
  e->SetRotation(30.0f);
  world.heading = 10.0f;
  mgr->Process();
  EXPECT_FLOAT_EQ(e->particle->rotation, 10.0f);
  EXPECT_EQ(e->lastCameraAngle, 10.0);
}

TEST_F(StrEffectTest, DarkeningOverlayRisesToItsHold) {
  CEZ2STREffect* e = Launch(1607, 0);
  for (int frame = 1; frame <= 90; ++frame) {
    mgr->Render();
    const uint32_t alpha = world.screenRects.back().argb >> 24;
    EXPECT_EQ(alpha, static_cast<uint32_t>(std::min(2 * frame, 170))) << frame;
  }
  EXPECT_EQ(world.screenRects.back().argb & 0xffffffu, 0u);
  EXPECT_EQ(world.screenRects.back().width, 640);
  (void)e;
}

TEST_F(StrEffectTest, LifeOfTheClip) {
  world.clips["m.str"] = MakeClip({{}, SimpleLayer(5)});
  CEZ2STREffect* timed = Launch(1412, 0);
  timed->SetStrFile("m.str");
  timed->particle->loop = false;
  timed->particle->lifetime = 2.5f;
  timed->particle->age = 149;
  EXPECT_TRUE(timed->IsAlive());
  timed->particle->age = 150;
  EXPECT_FALSE(timed->IsAlive());

  // Repeat count 3: three passes of six frames, then the effect ends.
  CEZ2STREffect* e = Launch(1412, 7);
  e->SetStrFile("m.str");
  e->particle->loop = false;
  e->SetRepeatCount(3);
  int frames = 0;
  while (mgr->FindEffect(7, 1412) == e && frames < 100) {
    mgr->Process();
    ++frames;
  }
  EXPECT_EQ(frames, 20);  // 18 played frames, the one that ends the clip, then the removal

  // A start delay of 160 holds the clip for ten logic frames.
  CEZ2STREffect* d = Launch(1412, 8);
  world.owners[8] = EffectOwner();
  d->SetStrFile("m.str");
  d->SetStartDelay(160);
  for (int i = 0; i < 10; ++i) mgr->Process();
  EXPECT_EQ(d->GetClipFrame(), 0);
  mgr->Process();
  EXPECT_EQ(d->GetClipFrame(), 1);

  // Owner-bound and hat effects end with their owner.
  world.owners[9] = EffectOwner();
  CEZ2STREffect* bound = Launch(141, 9);
  CEZ2STREffect* hat = Launch(2413, 9);
  EXPECT_TRUE(bound->IsAlive());
  EXPECT_EQ(Launch(2413, 9), hat);  // a hat effect exists once per owner
  world.owners.erase(9);
  EXPECT_FALSE(bound->IsAlive());
  EXPECT_FALSE(hat->IsAlive());
}

// A clip file the game data lacks: the effect draws nothing but is not over.
// Its cues play on their frames, and it stays until the world is cleared.
TEST_F(StrEffectTest, AnEffectWhoseClipFileIsMissingPlaysItsCuesAndStaysUntilCleared) {
  const struct {
    int type;
    bool loadsAFile;  // a name to load, or nothing at all
    const char* wave;
  } kCases[] = {
      {1062, true, "effect\\RL_HAMMER_OF_GOD.wav"},
      {204, true, "_heal_effect.wav"},
      {1808, false, "effect\\CD_MEDIALE_VOTUM.wav"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    world.waves.clear();
    world.loadedNames.clear();
    CEZ2STREffect* e = Launch(c.type, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->particle, nullptr);
    EXPECT_EQ(e->particle->strRes, nullptr);
    EXPECT_EQ(world.loadedNames.empty(), !c.loadsAFile);
    mgr->Process();
    ASSERT_EQ(mgr->FindEffect(0, c.type), e);
    ASSERT_EQ(world.waves.size(), 1u);
    EXPECT_EQ(world.waves[0].name, c.wave);
    for (int i = 0; i < 600; ++i) mgr->Process();
    ASSERT_EQ(mgr->FindEffect(0, c.type), e);
    EXPECT_EQ(e->particle->lifetime, 0.0f);
    world.renderer.ClearLists();
    mgr->Render();
    EXPECT_EQ(world.QueuedPrims(), 0u);
    mgr->ClearAll();
    EXPECT_EQ(mgr->FindEffect(0, c.type), nullptr);
  }

  // The script-set clip: a name that does not exist leaves it running too.
  world.clips["a.str"] = MakeClip({{}, SimpleLayer(5)});
  CEZ2STREffect* own = Launch(1412, 0);
  own->SetStrFile("a.str");
  mgr->Process();
  own->SetStrFile("missing.str");
  EXPECT_EQ(own->particle->strRes, nullptr);
  for (int i = 0; i < 10; ++i) mgr->Process();
  EXPECT_EQ(mgr->FindEffect(0, 1412), own);
  EXPECT_EQ(own->GetClipFrame(), 0);
}

// The belt clip (1194) waits unseen after its launch, its clip loaded, until
// its owner attacks; from then on it plays without an end of its own, and it
// lives while its owner does.
TEST_F(StrEffectTest, TheBeltClipWaitsUnseenForItsOwnersAttack) {
  world.clips["megingjord\\megingjord.str"] = MakeClip({{}, SimpleLayer(5)});
  world.owners[7] = EffectOwner();
  CEZ2STREffect* belt = Launch(1194, 7);
  ASSERT_NE(belt, nullptr);
  ASSERT_NE(belt->particle, nullptr);
  ASSERT_NE(belt->particle->strRes, nullptr);
  EXPECT_EQ(belt->particle->lifetime, -1.0f) << "waiting";
  const struct {
    int ownerState;
    float lifetime;
  } kFrames[] = {{0, -1.0f}, {1, -1.0f}, {2, 0.0f}, {0, 0.0f}};
  for (const auto& f : kFrames) {
    SCOPED_TRACE(f.ownerState);
    world.owners[7].state = f.ownerState;
    mgr->Process();
    ASSERT_EQ(mgr->FindEffect(7, 1194), belt);
    EXPECT_EQ(belt->particle->lifetime, f.lifetime);
  }
  world.owners.erase(7);
  EXPECT_FALSE(belt->IsAlive());
}

TEST_F(StrEffectTest, AbyssSquareRepeatsItsSoundEvery64Frames) {
  world.owners[7].position = C3dVector(10, 0, 20);
  Launch(2129, 7);
  std::vector<int> frames;
  for (int frame = 0; frame < 200; ++frame) {
    world.waves.clear();
    mgr->Process();
    if (!world.waves.empty()) {
      frames.push_back(frame);
      EXPECT_EQ(world.waves[0].name, "effect\\ABC_ABYSS_SQUARE.wav");
      EXPECT_EQ(world.waves[0].x, -10.0f);  // player minus effect
      EXPECT_EQ(world.waves[0].z, -20.0f);
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{29, 93, 157}));
}

}  // namespace
