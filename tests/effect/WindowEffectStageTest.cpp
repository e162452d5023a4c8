// Effects shown inside a window: launched through the manager, they run on
// the window's stage (its own camera, the player at the origin, no sound)
// and hand their quads to the window instead of the renderer; leaving the
// stage gives them back their manager, and a manager that cleared or went
// away is never reached through a stale effect.
#include <gtest/gtest.h>

#include "EffectFakes.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/WindowEffectStage.h"
#include "effect/particles/ParticlePools.h"

namespace {

using effect_test::FakeEffectWorld;
using effect_test::MakeClip;
using effect_test::SimpleLayer;

class WindowEffectStageTest : public ::testing::Test {
 protected:
  WindowEffectStageTest() {
    // Layer 0 is never drawn; layer 1 is one 20 x 20 quad at the clip's middle.
    clip = MakeClip({SimpleLayer(30), SimpleLayer(30)}, 30);
    world.anyClip = clip.get();
    // Effect 1090's clip lies in its own folder.
    world.existing["Arrows_Effect_finish\\Arrows_Effect_finish.str"] = true;
    pools = CEffectMemoryMgr::Create(world.context);
    mgr = CEffectMgr::Create(world.context);
    // The player walks far from the map's origin: a world effect there is culled.
    world.playerPosition = C3dVector(5000.0f, 0.0f, 5000.0f);
    world.recording = true;
  }
  std::unique_ptr<CEZeffectRes> clip;
  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> mgr;
};

TEST_F(WindowEffectStageTest, QuadsGoToTheWindowAroundTheStagesOrigin) {
  WindowEffectStage stage([this] { return mgr.get(); });
  CEffect* effect = stage.Launch(1090, C3dVector(0.0f, 0.0f, 0.0f));
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(mgr->RunningCount(), 1u);
  EXPECT_EQ(stage.Running(), 1u);
  // A few frames of the manager (as a game mode runs it).
  for (int i = 0; i < 3; ++i) {
    mgr->Process();
    mgr->Render();
  }
  EXPECT_TRUE(world.recorded.empty()) << "nothing reaches the renderer's lists";
  std::vector<RenderPrimQuad> quads = stage.TakeQuads();
  ASSERT_EQ(quads.size(), 3u) << "one quad a frame, though the player stands far away";
  // The clip's middle (320, 240) sits 80 pixels over the effect's point: the
  // quad's centre is at (0, -80) of the window's point, its size scaled by
  // the stage camera's perspective.
  const RenderPrimQuad& q = quads.back();
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const TLVertex& v : q.quad) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  EXPECT_NEAR((minX + maxX) / 2.0f, 0.0f, 0.01f);
  EXPECT_NEAR((minY + maxY) / 2.0f, -80.0f, 0.01f);
  const float scale = world.renderer.GetPerspectiveScale(1.0f / 400.0f);
  EXPECT_NEAR(maxX - minX, 20.0f * scale, 0.05f);
  EXPECT_TRUE(stage.TakeQuads().empty()) << "taken once";
  // Without the manager's frame the stage runs its effects itself.
  stage.Step();
  EXPECT_EQ(stage.TakeQuads().size(), 1u);
  EXPECT_TRUE(world.recorded.empty());
}

TEST_F(WindowEffectStageTest, LeavingTheStageAndLosingTheManager) {
  struct Case {
    const char* what;
    int end;  // 0 RemoveAll, 1 the manager clears every effect, 2 the manager goes away
  };
  for (const Case c : {Case{"removed", 0}, Case{"cleared", 1}, Case{"manager gone", 2}}) {
    if (!mgr) mgr = CEffectMgr::Create(world.context);
    auto stage = std::make_unique<WindowEffectStage>([this] { return mgr.get(); });
    CEffect* effect = stage->Launch(1090, C3dVector(0.0f, 0.0f, 0.0f));
    ASSERT_NE(effect, nullptr) << c.what;
    if (c.end == 0) {
      stage->RemoveAll();
      EXPECT_EQ(mgr->RunningCount(), 0u) << c.what;
    } else if (c.end == 1) {
      mgr->ClearAll();
      mgr->FlushDeleted();
      EXPECT_EQ(stage->Running(), 0u) << c.what;
    } else {
      mgr.reset();
      EXPECT_EQ(stage->Running(), 0u) << c.what;
    }
    // Nothing of a gone effect is touched again (the sanitizer build checks).
    stage->Step();
    EXPECT_TRUE(stage->TakeQuads().empty()) << c.what;
    stage.reset();
    if (mgr) mgr->FlushDeleted();
  }
}

TEST_F(WindowEffectStageTest, NoManagerNoEffect) {
  WindowEffectStage stage([] { return static_cast<CEffectMgr*>(nullptr); });
  EXPECT_EQ(stage.Launch(1090, C3dVector()), nullptr);
  EXPECT_EQ(stage.Running(), 0u);
  stage.Step();
  EXPECT_TRUE(stage.TakeQuads().empty());
}

}  // namespace
