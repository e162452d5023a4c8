// A crowded battle on the null back end: 200 live effects of mixed classes
// drawing about 2,000 primitives (quads) a frame. Each frame is what the game asks of
// the effect manager and of the world: the logic step (the manager's Process,
// and the world's pass over the skill effects its actors carry and their
// primitives), effects that ended started again by others (as a battle keeps
// throwing and casting), and the drawn frame (the manager's Render and every
// world object's, then the null back end's scene, which counts the draws).
//
// GoalEffectsCrowd: the frame costs at most 1 ms of CPU ("ms_per_frame",
// the thread's CPU time: the machine is shared). The same frame is also
// reported for each class family alone, with the same number of its effects
// as in the crowd: "ms_str" (".str" clips), "ms_acid_throw" (the acid throw),
// "ms_skill" (skill effects: the effects an actor carries, made through the
// client's own actor-effect port with their primitives in the world).
// Further families join the crowd and get their own counter as they land.
//
// Where the frame goes (perf, one core): the ".str" clips' draw and step
// (DrawLayer a fifth, StepLayer a thirteenth: the path of GoalStrClipsFrame),
// the null back end's draw filing (a tenth), the owners' look-up through the
// scene port, the rotations' sines and the quads' pool; the parts add
// up to the crowd (ms_str + ms_acid_throw + ms_skill is close to
// ms_per_frame), so no family slows another. Its figure moves with the
// shared machine's load as the clips' frame does (0.40 to 0.47 ms in five
// runs minutes apart), well within the goal.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BenchEffectPorts.h"
#include "effect/core/ActorEffectPort.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/particles/ParticlePools.h"
#include "effect/primitives/EffectPrim.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace {

using benchfx::BenchPorts;
using benchfx::kOwners;

constexpr int kClipLayers = 9;  // quads of one ".str" clip frame
constexpr int kStrEffects = 130;
constexpr int kThrows = 40;
constexpr int kSkills = 30;
constexpr int32_t kThrowTypes[4] = {2206, 2214, 2222, 2230};
// Skill effects a battle casts, most of them hits: the two hit sparks (eight
// screen sprites each, short-lived), bash (a ring and twenty rays) and the
// small heal (a column and falling particles), each with its default duration
// from the client's table, in the turns of this list.
constexpr int32_t kSkillTypes[8] = {0, 1, 0, 1, 16, 0, 1, 7};

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The skill effects of the battle: actors standing where the manager's
// owners stand, each carrying one skill effect at a time, made through the
// client's actor-effect port over the battle's manager (so they reach the same
// ports). The effects and their primitives live in a world of their own; the
// actors stand still outside its pass (their own frame is the actors' cost,
// not the effects'). An effect that ended is cast again on its actor.
class SkillCrowd {
 public:
  SkillCrowd(BenchPorts& ports, CEffectMgr* manager, int count) : port_([manager] { return manager; }) {
    services_.effects = &port_;
    services_.mode = &mode_;
    world_ = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials_}});
    ObjectContext context = world_->ObjectsContext();
    context.actors = &services_;
    for (int i = 0; i < count; ++i) {
      auto actor = std::make_unique<CGameActor>(context);
      actor->gid = uint32_t(1000 + (i * 5) % kOwners);
      actor->pos = ports.owners[int32_t(actor->gid)].position;
      actors_.push_back(std::move(actor));
    }
    Cast();
  }
  ~SkillCrowd() {
    actors_.clear();  // the actors end their effects, which the world then deletes
    world_.reset();
  }

  void Cast() {
    for (size_t i = 0; i < actors_.size(); ++i) {
      CGameActor& actor = *actors_[i];
      if (!actor.effectList.empty()) continue;
      if (!actor.LaunchEffect(kSkillTypes[(i + next_++) % 8], 0.0f, 0.0f, 0.0f, 0.0f)) failed = true;
    }
  }
  void Process() {
    world_->Process();
    Cast();
  }
  void Render(const C3dMatrix& view) {
    for (CGameObject* object : world_->objects) object->Render(view);
  }
  size_t Effects() const {
    size_t n = 0;
    for (const auto& actor : actors_) n += actor->effectList.size();
    return n;
  }
  size_t Prims() const { return world_->objects.size() - Effects(); }
  bool failed = false;

 private:
  class Mode : public FakeActorMode {
   public:
    void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
  };
  EffectMgrActorEffects port_;
  Mode mode_;
  ActorServices services_;
  ObjectSerials serials_;
  std::unique_ptr<CWorld> world_;
  std::vector<std::unique_ptr<CGameActor>> actors_;
  size_t next_ = 0;
};

struct Battle {
  Battle(int strEffects, int throws, int skills) : ports(kClipLayers), throws_(throws) {
    context.owners = &ports;
    context.scene = &ports;
    context.audio = &ports;
    context.settings = &ports;
    context.assets = &ports;
    context.random = &ports;
    pools = CEffectMemoryMgr::Create(context);
    manager = CEffectMgr::Create(context);
    for (int i = 0; i < strEffects; ++i) {
      // 204: a plain clip; the looping flag keeps every effect alive.
      CEffect* e = manager->LaunchEffect(1000 + i % kOwners, 204, 0, 0, 0, 0, -1, false, 0);
      if (e) e->SetRepeatCount(1 << 30);
    }
    strCount_ = manager->RunningCount();
    Throw();
    skills_ = std::make_unique<SkillCrowd>(ports, manager.get(), skills);
  }
  ~Battle() { skills_.reset(); }

  // Keeps the throws in the air: one ended, another starts, owner and target
  // taken in turn from the crowd.
  void Throw() {
    while (manager->RunningCount() < strCount_ + size_t(throws_)) {
      const int owner = 1000 + (next_ * 7) % kOwners, target = 1000 + (next_ * 11 + 3) % kOwners;
      if (!manager->LaunchEffect(owner, kThrowTypes[next_ % 4], 0, 0, 0, target, 0, false, 0)) {
        failed = true;
        return;
      }
      ++next_;
    }
  }

  void Frame() {
    manager->Process();
    skills_->Process();
    Throw();
    manager->Render();
    skills_->Render(ports.view);
    ports.renderer.BeginScene();
  }

  size_t Live() const { return manager->RunningCount() + skills_->Effects(); }
  size_t SkillPrims() const { return skills_->Prims(); }
  bool Failed() const { return failed || skills_->failed; }

  BenchPorts ports;
  EffectContext context;
  std::unique_ptr<CEffectMemoryMgr> pools;
  std::unique_ptr<CEffectMgr> manager;
  bool failed = false;

 private:
  std::unique_ptr<SkillCrowd> skills_;
  int throws_;
  size_t strCount_ = 0;
  int next_ = 0;
};

// CPU time of one frame of the battle, and the primitives it draws.
struct FrameCost {
  double ms = 0;
  double primitives = 0;
  double draws = 0;
  size_t live = 0;
  size_t skillPrims = 0;
  bool failed = false;
};

FrameCost Measure(int strEffects, int throws, int skills, int frames) {
  Battle battle(strEffects, throws, skills);
  for (int warm = 0; warm < 30; ++warm) battle.Frame();  // throws in flight and landing
  const NullRenderCounts before = battle.ports.renderer.Counts();
  const double t0 = ThreadSeconds();
  for (int f = 0; f < frames; ++f) battle.Frame();
  const double t1 = ThreadSeconds();
  const NullRenderCounts& after = battle.ports.renderer.Counts();
  FrameCost cost;
  cost.ms = (t1 - t0) * 1e3 / frames;
  cost.primitives = double(after.primitives - before.primitives) / frames;
  cost.draws = double(after.draws - before.draws) / frames;
  cost.live = battle.Live();
  cost.skillPrims = battle.SkillPrims();
  cost.failed = battle.Failed();
  return cost;
}

void GoalEffectsCrowd(benchmark::State& state) {
  constexpr int kFrames = 200;
  double crowd = 0, str = 0, acid = 0, skill = 0, primitives = 0, draws = 0, skillDraws = 0;
  size_t live = 0, skillPrims = 0;
  bool failed = false;
  for (auto _ : state) {
    const FrameCost all = Measure(kStrEffects, kThrows, kSkills, kFrames);
    const FrameCost clips = Measure(kStrEffects, 0, 0, kFrames);
    const FrameCost thrown = Measure(0, kThrows, 0, kFrames);
    const FrameCost cast = Measure(0, 0, kSkills, kFrames);
    crowd += all.ms;
    str += clips.ms;
    acid += thrown.ms;
    skill += cast.ms;
    primitives = all.primitives;
    draws = all.draws;
    skillDraws = cast.draws;
    live = all.live;
    skillPrims = all.skillPrims;
    failed |= all.failed || thrown.failed || cast.failed;
    state.SetIterationTime(all.ms * 1e-3);
  }
  if (failed) state.SkipWithError("a throw or a skill effect did not start");
  const double n = double(state.iterations());
  state.counters["ms_per_frame"] = crowd / n;
  state.counters["ms_str"] = str / n;
  state.counters["ms_acid_throw"] = acid / n;
  state.counters["ms_skill"] = skill / n;
  // Every effect primitive here is one quad, drawn by one draw of two triangles.
  state.counters["primitives"] = draws;
  state.counters["triangles"] = primitives;
  state.counters["live_effects"] = double(live);
  // The skill effects' own: their primitives alive in the last frame and the
  // quads they drew a frame.
  state.counters["skill_prims"] = double(skillPrims);
  state.counters["skill_draws"] = skillDraws;
}
BENCHMARK(GoalEffectsCrowd)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
