#include "SkillRun.h"

#include <algorithm>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovEffect.h"
#include "world/actors/Pc.h"
#include "world/view/World.h"

SkillRun::SkillRun(std::function<CEffectMgr*()> manager) : port_(std::move(manager)) {
  services_.effects = &port_;
  services_.mode = &mode_;
  world_ = std::make_unique<CWorld>(WorldContext{nullptr, nullptr, nullptr, nullptr, ObjectContext{&serials_}});
  ObjectContext context = world_->ObjectsContext();
  context.actors = &services_;
  auto owner = std::make_unique<CPc>(context);
  owner->gid = kOwner;
  world_->AddActor(std::move(owner));
  auto target = std::make_unique<CGameActor>(context);
  target->gid = kTarget;
  target->pos = C3dVector(30.0f, 0.0f, 10.0f);
  world_->AddActor(std::move(target));
}

SkillRun::~SkillRun() { world_.reset(); }

bool SkillRun::Launch(int32_t type) {
  CGameActor* owner = world_->GetActor(kOwner);
  if (!owner) return false;
  AttachedEffect* made = owner->LaunchEffect(type, 30.0f, 0.0f, 10.0f, 0.0f);
  effect_ = dynamic_cast<CTovEffect*>(made);
  if (!effect_) return false;
  effect_->SendEffectMsg(owner, 44, 3, 0);
  return true;
}

void SkillRun::Process() { world_->Process(); }

void SkillRun::Render(const C3dMatrix& view) {
  for (CGameObject* object : world_->objects) object->Render(view);
}

bool SkillRun::Alive() const {
  return effect_ && std::find(world_->objects.begin(), world_->objects.end(), effect_) != world_->objects.end();
}

size_t SkillRun::PrimCount() const {
  return static_cast<size_t>(std::count_if(world_->objects.begin(), world_->objects.end(),
                                           [](CGameObject* o) { return dynamic_cast<CEffectPrim*>(o) != nullptr; }));
}

std::string SkillRun::DumpPrims(const CRenderer& renderer) const {
  std::string out;
  for (CGameObject* object : world_->objects) {
    const auto* prim = dynamic_cast<const CEffectPrim*>(object);
    if (!prim) continue;
    const auto* first = reinterpret_cast<const char*>(prim->tri.data());
    const auto* last = first + sizeof(prim->tri);
    int triangles = 0;
    for (int list = 1; list <= CRenderer::kListCount; ++list) {
      const CRenderer::DrawList& l = renderer.List(static_cast<RenderList>(list));
      auto mine = [&](const RenderPrim* p) {
        const auto* at = reinterpret_cast<const char*>(p->vertices);
        return p->vertices && at >= first && at < last;
      };
      triangles += static_cast<int>(std::count_if(l.prims.begin(), l.prims.end(), mine));
      for (const auto& keyed : l.keyed) triangles += mine(keyed.second) ? 1 : 0;
    }
    char line[128];
    std::snprintf(line, sizeof line, "  prim kind %d age %d alpha %d triangles %d\n", prim->primId, prim->age,
                  static_cast<int>(prim->alpha), triangles);
    out += line;
  }
  return out;
}
