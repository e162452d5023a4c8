#pragma once
// A fixture for the skill effects and their primitives: a world with an owner
// actor (id 7) at the origin and the player (id 1), the fake effect ports
// (camera 100 units in front of the origin over the null renderer, seeded
// rand(), recorded waves), a game mode that reports the logic frames of the
// screen frame and records its messages, and notes that are kept as lines.
// Frames run as the game mode runs them: one world pass, then one drawing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EffectFakes.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovEffect.h"
#include "effect/skill/TovRoutines.h"
#include "world/view/World.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace effect_test {

class FakeSkillMode : public FakeActorMode {
 public:
  void SendModeMsg(int32_t msg, intptr_t par1, intptr_t, intptr_t) override {
    messages.push_back({msg, static_cast<int64_t>(par1)});
  }
  int LogicFramesThisFrame() const override { return frames; }
  int frames = 1;
  std::vector<std::pair<int32_t, int64_t>> messages;
};

// The owners' effect port: every id makes a skill effect of the fixture's
// environment.
class FakeSkillEffects : public FakeActorEffects {
 public:
  explicit FakeSkillEffects(const SkillEnv* env) : env_(env) {}
  bool IsEffectTypeRegistered(int32_t) const override { return false; }
  ManagedEffect* LaunchEffect(uint32_t, int32_t, const C3dVector&, uint32_t, int32_t) override { return nullptr; }
  bool HasEffect(uint32_t, int32_t) const override { return false; }
  void StopEffect(uint32_t, int32_t) override {}
  void StopEffectWithValue(uint32_t, int32_t, int32_t) override {}
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t, const ObjectContext& context) override {
    return std::make_unique<CTovEffect>(context, env_);
  }

 private:
  const SkillEnv* env_;
};

class FakePlayerClient : public FakeActorClient {
 public:
  uint32_t ServerTime() const override { return 0; }
  uint32_t PlayerAccountId() const override { return 1; }
  bool IsPartyMember(uint32_t id, bool) const override { return party.count(id) != 0; }
  std::set<uint32_t> party;
};

class SkillTest : public ::testing::Test {
 protected:
  static constexpr int32_t kOwner = 7;

  SkillTest() {
    services.mode = &mode;
    services.effects = &effects;
    services.client = &client;
    world = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials}});
    ObjectContext context = world->ObjectsContext();
    context.actors = &services;
    objects = context;
    auto actor = std::make_unique<CGameActor>(objects);
    actor->gid = kOwner;
    owner = world->AddActor(std::move(actor));
    env.effects = &fx.context;
    env.routines = &SkillRoutines::Built();
    env.notes = &notes;
    env.shared = &shared;
    notes.sink = [this](const std::string& line) { said.push_back(line); };
  }

  // A skill effect of the type on the owner (as an actor launches one).
  CTovEffect* Launch(int32_t type, CAbleToMakeEffect* on = nullptr, C3dVector target = C3dVector()) {
    CAbleToMakeEffect* carrier = on ? on : owner;
    return static_cast<CTovEffect*>(carrier->LaunchEffect(type, target.x, target.y, target.z, 0));
  }
  // A bare effect of the type in the world, carried by the owner, that does
  // nothing but count (for primitive tests).
  CTovEffect* Bare(int32_t duration = 1000) {
    CTovEffect* e = Launch(105);
    e->duration = duration;
    return e;
  }
  CEffectPrim* Prim(CTovEffect* e, int32_t kind, float x = 0, float y = 0, float z = 0) {
    return e->LaunchPrim(kind, x, y, z);
  }
  // One world pass with the given logic frames of the screen frame.
  void Pass(int frames = 1) {
    mode.frames = frames;
    world->Process();
  }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Pass(1);
  }
  // One drawing of every object: the primitives queued.
  size_t Draw() {
    fx.renderer.ClearLists();
    fx.recorded.clear();
    queued = 0;
    for (CGameObject* object : world->objects) object->Render(fx.view);
    return fx.QueuedPrims();
  }
  bool Alive(const CGameObject* object) const {
    for (CGameObject* o : world->objects)
      if (o == object) return true;
    return false;
  }
  std::vector<CEffectPrim*> Prims() const {
    std::vector<CEffectPrim*> out;
    for (CGameObject* o : world->objects)
      if (auto* p = dynamic_cast<CEffectPrim*>(o)) out.push_back(p);
    return out;
  }
  std::vector<CEffectPrim*> PrimsOfKind(int32_t kind) const {
    std::vector<CEffectPrim*> out;
    for (CEffectPrim* p : Prims())
      if (p->primId == kind) out.push_back(p);
    return out;
  }
  size_t CountSaid(const std::string& part) const {
    size_t n = 0;
    for (const std::string& s : said)
      if (s.find(part) != std::string::npos) ++n;
    return n;
  }

  FakeEffectWorld fx;
  SkillNotes notes;
  SkillShared shared;
  std::vector<std::string> said;
  SkillEnv env;
  FakeSkillMode mode;
  FakeSkillEffects effects{&env};
  FakePlayerClient client;
  ActorServices services;
  ObjectSerials serials;
  std::unique_ptr<CWorld> world;
  ObjectContext objects;
  CGameActor* owner = nullptr;
  size_t queued = 0;
};

}  // namespace effect_test
