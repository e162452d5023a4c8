// Routines of marks under and between actors: footprints, the lock-on and
// party marks, the wedding hearts, and the trails that join an effect to a
// target actor named by its account id.
#include <algorithm>
#include <cmath>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

float F(int v) { return static_cast<float>(v); }

// One footprint; the launcher hands the print's angle in the launch point's x.
bool LaunchFootprint(CTovEffect& e, const TovArgs& a) {
  const int variant = a.I(1);
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_FLAT_FADE);
  if (!p) return true;
  p->drawFlags = 1;
  p->life = e.GetDuration();
  Texture(*p, a.S(0));
  p->size = variant == 1 ? 100.0f : 0.0f;
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = variant == 1 ? 6.0f : 5.0f;
  r.tilt = 0;
  const float angle = e.targetPos.x;
  r.startAngle = static_cast<int16_t>(std::isfinite(angle) ? std::clamp(angle, -32768.0f, 32767.0f) : 0.0f);
  r.alpha = 150;
  r.pointHeight[0] = -0.2f;
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
  return true;
}

// The ground mark under the owner: lock-on (159) turns, party (160) stands.
void GroundMark(CTovEffect& e, const char* texture, bool turning, int red, int green, int blue) {
  if (CRenderObject* owner = e.Carrier()) {
    e.pos = owner->pos;
    const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
    e.pos.y = (fx && fx->scene ? fx->scene->GroundHeight(e.pos.x, e.pos.z) : 0.0f) - 2.0f;
  }
  if (e.frameCount == 9998) e.frameCount = 0;
  if (!At(e, 0)) return;
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return;
  p->life = 9999;
  // The render flags keep the primitive's default (1): the mark is sorted
  // with the other translucent quads.
  p->dirAngle = 0.0f;
  p->dirAngleSpeed = turning ? 4.5f : 0.0f;
  p->spin = 90.0f;
  p->width = p->height = 4.0f;
  Texture(*p, texture);
  p->red = red, p->green = green, p->blue = blue;
}

bool ShowLockOn(CTovEffect& e, const TovArgs&) {
  // Levels above 10 would take the colours below 0: they are held at 0 (the
  // level is the server's, of any size: the product is taken in 64 bits).
  const int fade = static_cast<int>(std::clamp<int64_t>(250 - 25 * int64_t{e.level}, 0, 250));
  if (e.level == 11)
    GroundMark(e, "effect\\LockOn128.tga", true, 0, 250, 0);
  else
    GroundMark(e, "effect\\LockOn128.tga", true, 250, fade, fade);
  return true;
}

bool ShowPartyMark(CTovEffect& e, const TovArgs&) {
  GroundMark(e, "effect\\party.tga", false, 50, 50, 253);
  return true;
}

// One of the fifty small rings of the wedding; each call with the variant 0
// plays the wave on the first frame.
bool ShowWeddingHearts(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  if (a.I(1) == 0) EffectSoundInPlace(e, "effect\\wedding.wav");
  CEffectPrim* p = Launch(e, PRIM_TUMBLING_SQUARES);
  if (!p) return true;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  Texture(*p, a.S(0));
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.active = 1;
    r.ringFrame = 0;
    r.height = 0.3f + 0.01f * F(R(e, 31));
    r.startAngle = static_cast<int16_t>(R(e, 360));
    r.tilt = static_cast<int16_t>(45 * k);
    r.alpha = 0;
    for (int i = 0; i < 3; ++i) r.pointHeight[i] = F(R(e, 360));
    const float x = F(R(e, 101) - 50);
    const float y = -110.0f - F(R(e, 50));
    const float z = F(R(e, 101) - 50);
    r.point[0] = C3dVector(x, y, z);
    r.radius = 0.25f + 0.01f * F(R(e, 26));
    r.arcSpan = 0;
  }
  return true;
}

// The target's account id: the launch value when one was given (an integer,
// exact for every id), else the launch point's y as the launcher put it.
int64_t TargetAccount(const CTovEffect& e) {
  if (e.launchValue != 0) return static_cast<uint32_t>(e.launchValue);
  const float y = e.targetPos.y;
  return std::isfinite(y) && y > 0.0f && y < 4294967296.0f ? static_cast<int64_t>(y) : 0;
}

void Trail(CTovEffect& e, const char* texture, int16_t alpha, float height, float reach) {
  FollowOwner(e);
  if (!At(e, 0)) return;
  CEffectPrim* p = Launch(e, PRIM_CLOUD_TUBE);
  if (!p) return;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  Texture(*p, texture);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.alpha = alpha;
  r.radius = 0.0f;
  r.height = height;
  r.pointHeight[4] = reach;
  r.point[1] = e.pos;
  const int64_t account = TargetAccount(e);
  r.pointHeight[0] = static_cast<float>(account);
  p->number = account;  // the exact id the primitive finds its target by
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  EffectOwner target;
  if (account > 0 && fx && fx->owners && fx->owners->FindOwner(static_cast<int32_t>(account), target))
    r.point[3] = target.position;
  else
    r.active = 0;
  for (size_t k = 1; k < 4; ++k) p->ring[k].active = 0;
}

bool ShowCloudTrail(CTovEffect& e, const TovArgs& a) {
  Trail(e, "effect\\cloud11.tga", 45, 0.4f, a.I(0) == 2 ? 4.0f : 0.0f);
  return true;
}

bool ShowSoulLinkA(CTovEffect& e, const TovArgs&) {
  Trail(e, "effect\\alpha_center.tga", 0, 0.2f, 2.0f);
  return true;
}

bool ShowSoulLinkB(CTovEffect& e, const TovArgs&) {
  Trail(e, "effect\\alpha_center.tga", 0, 0.7f, 3.0f);
  return true;
}

}  // namespace

void RegisterMarkRoutines(SkillRoutines& r) {
  r.Register("LaunchFootprint", LaunchFootprint);
  r.Register("ShowLockOn", ShowLockOn);
  r.Register("ShowPartyMark", ShowPartyMark);
  r.Register("ShowWeddingHearts", ShowWeddingHearts);
  r.Register("ShowCloudTrail", ShowCloudTrail);
  r.Register("ShowSoulLinkA", ShowSoulLinkA);
  r.Register("ShowSoulLinkB", ShowSoulLinkB);
}
