// The rocket punches: four sprite bolts flying from the effect to its launch
// point on frames 0, 2, 4 and 6, the later ones fainter.
#include <algorithm>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// The bolt's start action by the facing d (whole degrees, 0..359).
int ActionOfFacing(int d) {
  if (d >= 180 && d <= 269) return 4;
  if (d >= 90 && d <= 179) return 6;
  if (d >= 0 && d <= 89) return 0;
  // Covers 270 to 359, but also anything out of range, so callers must bring the angle into 0..359
  // first.
  return 2;
}

}  // namespace

CEffectPrim* LaunchSpriteBolt(CTovEffect& e, const char* spr, const char* act, uint32_t flags) {
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return nullptr;
  p->life = 20;
  p->flags |= flags;
  p->posAdjust = C3dVector(0.0f, -15.0f, 0.0f);
  p->FacePoint(e.targetPos.x, e.targetPos.z);
  // Taken before the wrap below: an angle of -30 gives a dirAngle of 30 and then an angle of 330.
  p->dirAngle = -p->angle;
  if (p->angle < 0.0f) p->angle += 360.0f;
  // The distance is spread over the life, so life must be set first: 100 units over 20 frames give
  // -5 per frame.
  p->speed = -(p->GetDistance2D(e.targetPos.x, e.targetPos.z) / static_cast<float>(p->life));
  MatrixY(p->matrix, p->dirAngle);
  p->size = 1.0f;
  p->frameDelay = 1;
  p->SetSprite(spr, act);
  return p;
}

namespace {

CEffectPrim* RocketBolt(CTovEffect& e) {
  CEffectPrim* p = LaunchSpriteBolt(e, "이팩트\\남_로켓트펀치.spr", "이팩트\\남_로켓트펀치.act", 0x100);
  if (!p) return nullptr;
  // Without an environment, effects or scene the camera heading counts as 0.
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  const int camera = fx && fx->scene ? static_cast<int>(fx->scene->CameraHeading()) : 0;
  int d = (VecToDegree(e.pos.x - e.targetPos.x, e.pos.z - e.targetPos.z) + camera) % 360;
  // The remainder keeps the sign in C++, so -50 becomes 310 here before the action is chosen.
  if (d < 0) d += 360;
  p->SetAction(ActionOfFacing(d), 0, 0);
  p->CopyToParts();
  return p;
}

bool Due(const CTovEffect& e) { return e.frameCount >= 0 && e.frameCount <= 6 && e.frameCount % 2 == 0; }

bool ShowRocketPunchA(CTovEffect& e, const TovArgs&) {
  if (!Due(e)) return true;
  CEffectPrim* p = RocketBolt(e);
  if (!p) return true;
  // The first bolt keeps its launch alpha; those of frames 2, 4 and 6 get 60, 40 and 20.
  if (e.frameCount == 0)
    p->flags |= 0x200;
  else
    p->alpha = static_cast<float>((8 - e.frameCount) * 10);
  return true;
}

// The green twin: its last bolt would take the alpha -40; it is held at 0.
bool ShowRocketPunchB(CTovEffect& e, const TovArgs&) {
  if (!Due(e)) return true;
  CEffectPrim* p = RocketBolt(e);
  if (!p) return true;
  if (e.frameCount == 0) p->flags |= 0x200;
  p->drawFlags = 5;
  p->red = 105, p->green = 255, p->blue = 105;
  // Gives 200, 120 and 40 on frames 0, 2 and 4, then 0 on frame 6.
  p->alpha = static_cast<float>(std::max(0, (5 - e.frameCount) * 40));
  return true;
}

}  // namespace

void RegisterBoltRoutines(SkillRoutines& r) {
  r.Register("ShowRocketPunchA", ShowRocketPunchA);
  r.Register("ShowRocketPunchB", ShowRocketPunchB);
}
