// Every skill effect type and every primitive kind, with the owner present
// and then gone, for 400 frames with one drawing per logic frame: no crash,
// every queued vertex finite, no primitive queuing more than its 512 records,
// and nothing left behind once the world is emptied (the sanitizer build runs
// the same sweep for overflows, leaks and divisions by zero).
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>

#include "ResTestSupport.h"
#include "SkillFixture.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "world/actors/Pc.h"

namespace {

using effect_test::SkillTest;

class SkillSweepTest : public SkillTest {
 protected:
  SkillSweepTest() {
    clip = effect_test::MakeClip({{}, effect_test::SimpleLayer(30)});
    fx.anyClip = clip.get();
    restest::SprIndexed image;
    image.w = 4, image.h = 4;
    image.pixels.assign(16, 1);
    const std::vector<uint8_t> sprBytes = restest::MakeSpr(0x201, {image});
    EXPECT_TRUE(spr.LoadFromMemory("any.spr", sprBytes.data(), sprBytes.size()));
    restest::ActSpec spec;
    restest::ActMotionSpec motion;
    motion.clips = {restest::ActClipSpec()};
    spec.actions = {{motion, motion, motion}, {motion, motion}, {motion}};
    spec.delays = {4.0f, 4.0f, 4.0f};
    const std::vector<uint8_t> actBytes = restest::MakeAct(spec);
    EXPECT_TRUE(act.LoadFromMemory("any.act", actBytes.data(), actBytes.size()));
    fx.anySprite = &spr;
    fx.anyAct = &act;
    fx.recording = false;
  }

  // One drawing: every queued vertex is finite and no primitive queued more
  // triangles than its records hold.
  void DrawAndCheck(const std::string& what) {
    fx.renderer.ClearLists();
    std::map<const CEffectPrim*, int> perPrim;
    for (CGameObject* object : world->objects) object->Render(fx.view);
    const std::vector<CEffectPrim*> prims = Prims();
    auto check = [&](const RenderPrim* prim) {
      ASSERT_NE(prim, nullptr);
      for (int32_t i = 0; i < prim->vertexCount && prim->vertices; ++i) {
        const TLVertex& v = prim->vertices[i];
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.rhw) &&
                    std::isfinite(v.u) && std::isfinite(v.v))
            << what;
      }
      for (const CEffectPrim* p : prims) {
        const auto* first = reinterpret_cast<const char*>(p->tri.data());
        const auto* at = reinterpret_cast<const char*>(prim->vertices);
        if (first && at >= first && at < first + PrimTriangles::kCount * sizeof(EffectTriangle)) ++perPrim[p];
      }
    };
    for (int list = 1; list <= CRenderer::kListCount; ++list) {
      const CRenderer::DrawList& l = fx.renderer.List(static_cast<RenderList>(list));
      for (const RenderPrim* p : l.prims) check(p);
      for (const auto& [key, p] : l.keyed) check(p);
      queuedTotal += l.prims.size() + l.keyed.size();
    }
    for (const auto& [p, n] : perPrim) ASSERT_LE(n, CEffectPrim::kMaxTriangles) << what << " kind " << p->primId;
  }

  // Runs the world for 400 frames; the owner goes at frame 200.
  void RunFrames(const std::string& what) {
    for (int frame = 0; frame < 400; ++frame) {
      primsSeen = std::max(primsSeen, Prims().size());
      if (frame == 200) {
        world->RemoveActor(kOwner);
        owner = nullptr;
      }
      Step();
      DrawAndCheck(what + " frame " + std::to_string(frame));
      if (HasFatalFailure()) return;
    }
  }

  void Reset() {
    world->ClearObjects();
    auto actor = std::make_unique<CPc>(objects);
    actor->gid = kOwner;
    actor->pos = C3dVector(2.0f, 0.0f, -3.0f);
    owner = world->AddActor(std::move(actor));
  }

  size_t primsSeen = 0;
  size_t queuedTotal = 0;
  std::unique_ptr<CEZeffectRes> clip;
  CSprRes spr;
  CActRes act;
};

// The sweeps are cut into shards, each its own test: whole, one of them ran
// for minutes under the sanitizers while the other tests had long ended.
constexpr int kTypeShards = 6;
class SkillSweepTypes : public SkillSweepTest, public ::testing::WithParamInterface<int> {};

// The types in batches of 64, every sixth batch in a shard.
TEST_P(SkillSweepTypes, EveryTypeRunsWithItsOwnerAndWithout) {
  constexpr int32_t kBatch = 64;
  for (int32_t first = GetParam() * kBatch; first <= 2400; first += kBatch * kTypeShards) {
    Reset();
    for (int32_t type = first; type < first + kBatch && type <= 2400; ++type) {
      CTovEffect* e = Launch(type, nullptr, C3dVector(20.0f, 0.0f, 10.0f));
      if (!e) continue;
      e->SendEffectMsg(owner, EffectMsg::Level, 3, 0);
      if (e->GetDuration() <= 0) e->SetDuration(400);
    }
    RunFrames("types from " + std::to_string(first));
    if (HasFatalFailure()) return;
  }
  world->ClearObjects();
  EXPECT_TRUE(world->objects.empty());
  // The sweep drew: batches held hundreds of primitives at once.
  EXPECT_GT(primsSeen, 200u);
  EXPECT_GT(queuedTotal, 100000u / kTypeShards);
}
INSTANTIATE_TEST_SUITE_P(Shards, SkillSweepTypes, ::testing::Range(0, kTypeShards));

// Each pass once with rand() seeded, always 0 and always at its maximum: a
// run of the six in each shard.
class SkillSweepKinds : public SkillSweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillSweepKinds, EveryPrimitiveKindRunsWithAndWithoutItsEffect) {
  const int run = GetParam();
  const int pass = run % 2;
  fx.fixedRand = run < 2 ? -1 : run < 4 ? 0 : 32767;
  Reset();
  CTovEffect* e = Launch(105);
  e->SetDuration(pass == 0 ? 400 : 150);
  for (int32_t kind = -1; kind <= 175; ++kind) {
    CEffectPrim* p = e->LaunchPrim(kind, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(p, nullptr);
    p->life = 400;
    p->partCount = 50;
    p->arcStep = pass == 0 ? 36.0f : 0.5f;
    p->radius = 10.0f;
    p->size = 2.0f;
    p->width = p->height = 8.0f;
    p->extent = p->extent2 = 5.0f;
    p->AllocTextures(3);
    p->SetEffectSprite("particle1");
    for (int k = 0; k < 4; ++k) {
      PrimRing& r = p->ring[static_cast<size_t>(k)];
      r.active = 1;
      r.alpha = 200;
      r.arcSpan = static_cast<int16_t>(pass == 0 ? 360 : 15 * k);
      r.radius = 5.0f + static_cast<float>(k);
      r.height = 4.0f;
      r.tilt = 70;
      r.variant = static_cast<int16_t>(k);
      r.pointFlag[0] = static_cast<uint8_t>(k);
      // Sub-types, colour kinds and modes inside their tables, then past them.
      for (int f = 1; f <= 4; ++f) r.pointFlag[f] = static_cast<uint8_t>(pass == 0 ? k : 200 + k);
      // A target account id: the owner's.
      r.pointHeight[10] = static_cast<float>(kOwner);
    }
    p->CopyToParts();
  }
  RunFrames("kinds, pass " + std::to_string(pass) + ", rand " + std::to_string(fx.fixedRand));
  if (HasFatalFailure()) return;
  world->ClearObjects();
}
INSTANTIATE_TEST_SUITE_P(Runs, SkillSweepKinds, ::testing::Range(0, 6));

// The weather, casting-circle and cast-company routines, a group in each
// shard: each id alone for min(duration, 400) frames with rand() seeded,
// always 0 and always at its maximum, its owner removed halfway.
struct RoutineGroup {
  const char* name;
  std::vector<int32_t> ids;
};
const std::vector<RoutineGroup>& RoutineGroups() {
  static const std::vector<RoutineGroup> groups = {
    {"weather", {229, 230, 233, 515, 516, 592, 697, 698, 945, 1045, 1115, 1145}},
    {"casting circles and their company",
     {12,  58,  163, 223, 224, 225, 236, 237, 238, 246, 249, 261, 262, 263, 264, 265, 266, 275,  276,  295,
      296, 298, 299, 304, 308, 321, 329, 338, 345, 412, 494, 539, 541, 582, 600, 613, 614, 615,  616,  773,
      774, 886, 889, 914, 934, 937, 938, 1185, 1418, 1556, 1560, 1565, 1677, 1872, 1876, 1902, 1910, 1918,
      1923, 1932, 1938, 1959, 1963, 1986, 1998, 2240, 2249, 2255, 2367, 2373}},
    {"marks, trails and the map's weather",
     {159, 160, 162, 232, 297, 301, 326, 327, 347, 384, 395, 447, 448, 806, 819, 935, 1038, 1210}},
    {"ring sets, pillars, letters and waterfalls",
     {318, 319, 328, 334, 366, 367, 374, 377, 386, 399, 400, 405, 416, 437, 438, 441, 467, 468, 469, 470, 471,
      472, 473, 475, 476, 477, 478, 479, 480, 481, 482, 483, 484, 487, 503, 510, 517, 537, 557, 558, 559, 560,
      601, 618, 622, 628, 711, 715, 716, 726, 802, 803, 808, 885, 942, 1088}},
    {"ground rings, element spheres and billboards",
     {222, 226, 228, 239, 240, 241, 252, 267, 300, 302, 303, 307, 309, 314, 322, 323, 324, 340, 342, 344,
      348, 381, 450, 504, 523, 530, 536, 554, 564, 581, 606, 607, 610, 611, 620, 629, 676, 681, 693, 694,
      700, 701, 702, 710, 712, 719, 723, 735, 736, 737, 738, 755, 786, 788, 789, 790, 825, 902, 940, 1135,
      1525, 1601}},
    {"single sprites",
     {570, 571, 576, 577, 578, 579, 580, 583, 584, 585, 586, 587, 588, 589, 612, 630, 631, 632, 633, 634,
      637, 638, 639, 640, 641, 642, 643, 644, 645, 647, 648, 666, 682, 683, 684, 685, 686, 707, 729, 730,
      739, 740, 741, 742, 743, 797, 912, 919, 921, 947, 948, 949, 950, 951, 952, 953, 954, 955, 956, 957,
      958, 961, 962, 1026, 1028, 1041, 1053, 1054, 1120, 1531, 1610, 2309, 2310, 2346, 2347, 2356, 2357,
      2358, 2359, 2360, 2361, 2362, 2363, 2364, 2365}},
    {"bands, halos and bursts",
     {200, 201, 202, 203, 227, 231, 244, 247, 248, 253, 254, 259, 260, 274, 310, 312, 313, 315, 316, 317,
      320, 325, 330, 333, 335, 336, 337, 339, 341, 343, 348, 358, 359, 360, 362, 365, 376, 378, 381, 383,
      389, 397, 398, 402, 410, 411, 418, 428, 429, 430, 431, 432, 433, 434, 435, 436, 437, 439, 444, 453,
      454, 455, 456, 459, 460, 461, 462, 463, 485, 486, 488, 497, 498, 499, 512, 513, 514, 604, 623, 665,
      675, 678, 679, 680, 689, 690, 691, 692, 696, 703, 710, 711, 712, 757, 777, 779, 781, 787, 798, 807,
      810, 826, 834, 835, 881, 887, 888, 894, 905, 906, 928, 930, 939, 1032, 1122, 1149, 1150, 1207, 1600}},
    {"thrown items, wind and water, bubble and music circles",
     {495,  627,  770,  820,  869,  907,  496,  782,  518,  522,  543,  546,  572,  556,  561,  562,  590,  617,
      752,  618,  650,  651,  687,  688,  695,  754,  883,  346,  394,  349,  350,  351,  352,  353,  354,  355,
      356,  361,  733,  1082, 363,  364,  509,  519,  545,  388,  393,  408,  409,  435,  459,  460,  461,  753,
      503,  506,  850,  932,  520,  547,  551,  555,  1204, 552,  553,  1206, 573,  574,  575,  621,  624,  669,
      673,  713,  714,  946,  758,  767,  859,  862,  879,  827,  829,  838,  830,  831,  840,  845,  903,  1656,
      2368, 833,  836,  904,  1568, 1575, 839,  854,  858,  863,  1584, 856,  860,  1569, 880,  893,  969,  1594,
      1205, 1286, 1409}},
    {"spells, waves and ground marks",
     {8,   15,  18,  22,  30,  33,  34,  35,  36,  40,  46,  47,  48,  53,  61,  62,  67,  69,  72,  77,
      78,  80,  81,  82,  83,  88,  89,  93,  94,  95,  100, 101, 103, 111, 116, 117, 121, 122, 124, 127,
      128, 129, 130, 140, 154, 155, 164, 171, 185, 215, 218, 219, 220, 221, 250, 277, 278, 279, 280, 281, 283,
      284, 285, 287, 288, 290, 292, 294, 370, 451, 452, 674, 756, 783, 784}},
  };
  return groups;
}
class SkillSweepRoutines : public SkillSweepTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkillSweepRoutines, TheWeatherAndCastRoutinesRunWithEveryRandomSource) {
  const RoutineGroup& group = RoutineGroups()[static_cast<size_t>(GetParam())];
  for (int randValue : {-1, 0, 32767}) {
    fx.fixedRand = randValue;
    for (int32_t id : group.ids) {
      Reset();
      fx.playerPosition = C3dVector(1.0f, -200.0f, 1.0f);
      CTovEffect* e = Launch(id, nullptr, C3dVector(0.0f, 0.0f, 0.0f));
      ASSERT_NE(e, nullptr) << id;
      e->targetPos = owner->pos;  // the launch point on the effect's own vertical
      // The test world has no duration table: an effect without a duration
      // runs the whole 400 frames.
      if (e->GetDuration() < 1) e->SetDuration(400);
      const int frames = std::clamp(e->GetDuration(), 1, 400);
      const std::string what = std::string(group.name) + " id " + std::to_string(id) + " rand " +
                               std::to_string(randValue);
      for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames / 2) {
          world->RemoveActor(kOwner);
          owner = nullptr;
        }
        Step();
        DrawAndCheck(what + " frame " + std::to_string(frame));
        if (HasFatalFailure()) return;
      }
      world->ClearObjects();
    }
  }
  EXPECT_TRUE(world->objects.empty());
}
INSTANTIATE_TEST_SUITE_P(Groups, SkillSweepRoutines,
                         ::testing::Range(0, static_cast<int>(RoutineGroups().size())));

// Type 1004 leaves one grey copy of its player-character owner per logic
// frame, and none in passes without a logic frame.
TEST_F(SkillSweepTest, TheHallucinationCopyAddsOneCopyPerLogicFrame) {
  Reset();
  CTovEffect* e = Launch(1004);
  e->SetDuration(100);
  const size_t actors = world->actors.size();
  Step(5);
  Pass(0);
  EXPECT_EQ(world->actors.size(), actors + 5);
  const CGameActor* copy = world->actors.back();
  EXPECT_LE(copy->colorA, 100);  // it fades by itself from 100
  EXPECT_EQ(copy->colorR, 192);
  EXPECT_NEAR((copy->pos - owner->pos).Length(), 5.0f, 0.001f);
}

}  // namespace
