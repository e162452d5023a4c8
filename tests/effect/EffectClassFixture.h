#pragma once
// A fixture for the effect classes: the fake world (fixed camera 100 units in
// front of the origin, seeded rand(), fake clock, recording sink), the
// particle pools and the manager with every class registered; frames are
// stepped, drawn and flushed as the game mode's frame does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EffectFakes.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/ParticlePools.h"

namespace effect_test {

class EffectClassTest : public ::testing::Test {
 protected:
  EffectClassTest() {
    pools = CEffectMemoryMgr::Create(world.context);
    mgr = CEffectMgr::Create(world.context);
  }
  // Before any fixture's members go (the clips a test made among them): the
  // pooled particles still hold those clips and let them go here.
  void TearDown() override {
    if (mgr) mgr->ClearAll();
    pools.reset();
    mgr.reset();
  }

  template <class T = CEffect>
  T* Launch(int32_t type, int32_t owner = 0, C3dVector at = C3dVector(), int32_t target = 0, int32_t extra = -1) {
    CEffect* e = mgr->LaunchEffect(owner, type, at.x, at.y, at.z, target, extra, false, 0);
    return dynamic_cast<T*>(e);
  }
  // n logic frames, each followed by the frame end's flush.
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      mgr->Process();
      mgr->FlushDeleted();
    }
  }
  // One drawn frame: the primitives it queued.
  const std::vector<RecordedPrim>& Draw() {
    world.recorded.clear();
    world.renderer.ClearLists();
    mgr->Render();
    return world.recorded;
  }
  size_t InUse() const {
    size_t n = 0;
    for (int pool = 0; pool < CEffectMemoryMgr::kPoolCount; ++pool) n += pools->InUseCount(pool);
    return n;
  }

  FakeEffectWorld world;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> mgr;
};

}  // namespace effect_test
