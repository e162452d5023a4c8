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
        if (at >= first && at < first + sizeof(p->tri)) ++perPrim[p];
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

TEST_F(SkillSweepTest, EveryTypeRunsWithItsOwnerAndWithout) {
  constexpr int32_t kBatch = 64;
  for (int32_t first = 0; first <= 2400; first += kBatch) {
    Reset();
    for (int32_t type = first; type < first + kBatch && type <= 2400; ++type) {
      CTovEffect* e = Launch(type, nullptr, C3dVector(20.0f, 0.0f, 10.0f));
      if (!e) continue;
      e->SendEffectMsg(owner, 44, 3, 0);
      if (e->GetDuration() <= 0) e->SetDuration(400);
    }
    RunFrames("types from " + std::to_string(first));
    if (HasFatalFailure()) return;
  }
  world->ClearObjects();
  EXPECT_TRUE(world->objects.empty());
  // The sweep drew: batches held hundreds of primitives at once.
  EXPECT_GT(primsSeen, 200u);
  EXPECT_GT(queuedTotal, 100000u);
}

TEST_F(SkillSweepTest, EveryPrimitiveKindRunsWithAndWithoutItsEffect) {
  // Each pass once with rand() seeded, always 0 and always at its maximum.
  for (int run = 0; run < 6; ++run) {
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
  }
  world->ClearObjects();
}

// The weather, casting-circle and cast-company routines, group by group: each
// id alone for min(duration, 400) frames with rand() seeded, always 0 and
// always at its maximum, its owner removed halfway.
TEST_F(SkillSweepTest, TheWeatherAndCastRoutinesRunWithEveryRandomSource) {
  struct Group {
    const char* name;
    std::vector<int32_t> ids;
  };
  const Group groups[] = {
      {"weather", {229, 230, 233, 515, 516, 592, 697, 698, 945, 1045, 1115, 1145}},
      {"casting circles and their company",
       {12,  58,  163, 223, 224, 225, 236, 237, 238, 246, 249, 261, 262, 263, 264, 265, 266, 275,  276,  295,
        296, 298, 299, 304, 308, 321, 329, 338, 345, 412, 494, 539, 541, 582, 600, 613, 614, 615,  616,  773,
        774, 886, 889, 914, 934, 937, 938, 1185, 1418, 1556, 1560, 1565, 1677, 1872, 1876, 1902, 1910, 1918,
        1923, 1932, 1938, 1959, 1963, 1986, 1998, 2240, 2249, 2255, 2367, 2373}},
      {"marks, trails and the map's weather",
       {159, 160, 162, 232, 297, 301, 326, 327, 347, 384, 395, 447, 448, 806, 819, 935, 1038, 1210}},
      {"spells, waves and ground marks",
       {8,   15,  18,  22,  30,  33,  34,  35,  36,  40,  46,  47,  48,  53,  61,  62,  67,  69,  72,  77,
        78,  80,  81,  82,  83,  88,  89,  93,  94,  95,  100, 101, 103, 111, 116, 117, 121, 122, 124, 127,
        128, 129, 130, 140, 154, 155, 164, 171, 185, 215, 218, 219, 220, 221, 250, 277, 278, 279, 280, 281, 283,
        284, 285, 287, 288, 290, 292, 294, 370, 451, 452, 674, 756, 783, 784}},
  };
  for (const Group& group : groups) {
    for (int randValue : {-1, 0, 32767}) {
      fx.fixedRand = randValue;
      for (int32_t id : group.ids) {
        Reset();
        fx.playerPosition = C3dVector(1.0f, -200.0f, 1.0f);
        CTovEffect* e = Launch(id, nullptr, C3dVector(0.0f, 0.0f, 0.0f));
        ASSERT_NE(e, nullptr) << id;
        e->targetPos = owner->pos;  // the launch point on the effect's own vertical
        if (e->GetDuration() <= 0) e->SetDuration(400);  // the fake table gives no durations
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
  }
  EXPECT_TRUE(world->objects.empty());
}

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
