#include "effect/core/WindowEffectStage.h"

#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectMgr.h"
#include "effect/str/StrEffect.h"
#include "effect/str/StrParticle.h"

namespace {

constexpr float kPi = 3.141592f;

// The ".str" player draws through its particle, which reads the context of
// the pool that made it: the particle goes on and off the stage with its
// effect. The context it had before (null: no particle).
const EffectContext* BindParticle(CEffect* effect, const EffectContext* context) {
  auto* str = dynamic_cast<CEZ2STREffect*>(effect);
  if (!str || !str->particle) return nullptr;
  const EffectContext* before = str->particle->context;
  str->particle->context = context;
  return before;
}

}  // namespace

WindowEffectStage::WindowEffectStage(std::function<CEffectMgr*()> manager) : manager_(std::move(manager)) {
  // Keys apart from other stages' and from the keyed effects of actors.
  lastKey_ = 0x40000000 | static_cast<int32_t>((reinterpret_cast<uintptr_t>(this) >> 4) & 0x0FFFF000u);
  SetCamera(distance_, latitude_, longitude_);
}

CEffectMgr* WindowEffectStage::Manager() {
  CEffectMgr* manager = manager_ ? manager_() : nullptr;
  if (manager != made_ && !effects_.empty()) {
    // The manager that ran them is gone, and its effects with it.
    effects_.clear();
    quads_.clear();
  }
  return manager;
}

WindowEffectStage::~WindowEffectStage() { RemoveAll(); }

void WindowEffectStage::SetCamera(float distance, float latitude, float longitude) {
  distance_ = distance, latitude_ = latitude, longitude_ = longitude;
  // The eye: (0, 0, -distance) turned about X by the latitude, then about Y
  // by the longitude; it looks at the origin.
  const float a = latitude * kPi / 180.0f, b = longitude * kPi / 180.0f;
  const float y = distance * std::sin(a), z = -distance * std::cos(a);
  const C3dVector eye(z * std::sin(b), y, z * std::cos(b));
  view_.MakeView(eye, C3dVector(0.0f, 0.0f, 0.0f), C3dVector(0.0f, 1.0f, 0.0f));
}

CEffect* WindowEffectStage::Launch(int32_t type, const C3dVector& at) {
  CEffectMgr* manager = Manager();
  if (!manager) return nullptr;
  // An instance key of the stage's own: the effect is found again by its type
  // and key (the manager compares its own effects with it; a staged effect it
  // deleted is never read).
  const int32_t key = ++lastKey_;
  CEffect* effect = manager->LaunchEffect(0, type, at.x, at.y, at.z, 0, -1, false, key);
  if (!effect) return nullptr;
  made_ = manager;
  context_ = manager->Context();
  context_.owners = this;
  context_.scene = this;
  context_.audio = nullptr;  // a window's effects make no sound
  // The particle stays with the effect until the manager deletes it (the
  // pools may be gone by then: nothing is handed back to them).
  context_.pools = nullptr;
  effect->BindContext(&context_);
  Staged staged{effect, type, key, BindParticle(effect, &context_)};
  effect->SetDrawCallback([this](RenderPrim* prim, int32_t flags) { AddPrim(prim, flags); });
  effects_.push_back(staged);
  return effect;
}

void WindowEffectStage::Unstage(const Staged& staged) {
  staged.effect->SetDrawCallback({});
  staged.effect->BindContext(&made_->Context());
  if (staged.particleContext) BindParticle(staged.effect, staged.particleContext);
}

void WindowEffectStage::Forget() {
  CEffectMgr* manager = Manager();
  if (!manager) return;
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                [manager](const Staged& s) {
                                  return manager->FindEffectByKey(0, s.key, s.type) != s.effect;
                                }),
                 effects_.end());
}

void WindowEffectStage::RemoveAll() {
  Forget();
  if (CEffectMgr* manager = Manager())
    for (const Staged& staged : effects_) {
      Unstage(staged);
      manager->RemoveEffect(staged.effect, true);
    }
  effects_.clear();
  quads_.clear();
}

size_t WindowEffectStage::Running() {
  Forget();
  return effects_.size();
}

void WindowEffectStage::Step() {
  Forget();
  for (const Staged& s : effects_) s.effect->Process(0);
  for (const Staged& s : effects_) s.effect->Render();
}

CRenderer* WindowEffectStage::Renderer() {
  CEffectMgr* manager = manager_ ? manager_() : nullptr;
  const EffectContext* base = manager ? &manager->Context() : nullptr;
  return base && base->scene ? base->scene->Renderer() : nullptr;
}

void WindowEffectStage::AddPrim(RenderPrim* prim, int32_t) {
  if (!prim || prim->vertexCount != 4 || !prim->vertices) return;
  RenderPrimQuad quad;
  quad.texture = prim->texture;
  quad.srcBlend = prim->srcBlend;
  quad.destBlend = prim->destBlend;
  quad.blendKind = prim->blendKind;
  quad.primitiveType = prim->primitiveType;
  for (int i = 0; i < 4; ++i) quad.quad[i] = prim->vertices[i];
  quads_.push_back(quad);
}

std::vector<RenderPrimQuad> WindowEffectStage::TakeQuads() {
  std::vector<RenderPrimQuad> out;
  out.swap(quads_);
  CRenderer* renderer = Renderer();
  if (!renderer) return out;
  // The origin as the effects' own projection puts it on the screen.
  float ox = 0, oy = 0, rhw = 0;
  if (!renderer->ProjectPoint(C3dVector(0.0f, 0.0f, 0.0f), view_, &ox, &oy, &rhw)) return out;
  for (RenderPrimQuad& q : out)
    for (TLVertex& v : q.quad) {
      v.x -= ox;
      v.y -= oy;
    }
  return out;
}
