// The routines of the map weather that is not sky: falling snow round the
// player, the firework bursts and their recurring sound.
#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// Falls back to a default vector when the environment, the effects context or its owners are
// absent, so callers need no check of their own.
C3dVector PlayerPlace(const CTovEffect& e) {
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  return fx && fx->owners ? fx->owners->PlayerPosition() : C3dVector();
}

// Without a scene the ground counts as height 0.
float GroundAt(const CTovEffect& e, const C3dVector& at) {
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  return fx && fx->scene ? fx->scene->GroundHeight(at.x, at.z) : 0.0f;
}

// Two flakes per frame while 161 frames or more are left.
bool ShowSnowSprites(CTovEffect& e, const TovArgs&) {
  e.pos = PlayerPlace(e);
  // With a duration of 1000, flakes still start at frame 839, where 161 are left, and stop from
  // frame 840 on.
  if (e.GetDuration() - e.frameCount < 161) return true;
  for (int n = 0; n < 2; ++n) {
    CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE_FIXED);
    if (!p) return true;
    p->anchor = e.pos;
    p->life = 320;
    MatrixY(p->matrix, static_cast<float>(R(e, 360)));
    const float h = GroundAt(e, e.pos) - 100.0f;
    const float g = static_cast<float>(R(e, 300)) - 300.0f;
    // The offset is computed while the matrix still holds the random turn round Y; the next line
    // overwrites it with the sprite's own tilt. Swapping them would lose the random direction.
    p->offset = p->matrix.TransformPoint(C3dVector(0.0f, h, g));
    p->matrix.MakeRotX(DegToRad(90));
    p->speed = -0.5f;
    p->speedAccel = 0.0f;
    p->size = static_cast<float>(25 + R(e, 15)) / 50.0f;
    p->spinSpeed = 0.0f;
    FadeSet(*p);
    p->SetSprite("이팩트\\ef_snow.spr", "이팩트\\ef_snow.act");
    p->CopyToParts();
  }
  return true;
}

// One burst, waiting 300 to 349 frames before it goes off.
bool ShowPokSparks(CTovEffect& e, const TovArgs&) {
  e.pos = PlayerPlace(e);
  // The effect follows the player on every frame, but the primitive is created on the first one
  // alone.
  if (e.frameCount != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_FIREFLIES);
  if (!p) return true;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  static constexpr const char* kFrames[3] = {"effect\\pok1.tga", "effect\\pok3.tga", "effect\\pok2.tga"};
  p->AllocTextures(3);
  p->texCount = 3;
  for (int i = 0; i < 3; ++i) p->SetTexture(i, kFrames[i]);
  // Shifts the start point before the rings copy it. The shift does not add up, because the
  // position is set afresh on the next call.
  e.pos.x -= 15.0f;
  for (PrimRing& r : p->ring) {
    r.active = 1;
    r.ringFrame = -300 - R(e, 50);
    r.startAngle = static_cast<int16_t>(R(e, 360));
    for (C3dVector& point : r.point) point = e.pos;
    r.alpha = 0;
    r.height = 2.0f;
    r.pointFlag[0] = static_cast<uint8_t>(R(e, 5));
    r.pointFlag[1] = r.pointFlag[3] = 0;
    r.pointFlag[2] = static_cast<uint8_t>(20 * R(e, 4));
    r.radius = 0.4f + 0.004f * static_cast<float>(R(e, 100));
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    r.tilt = static_cast<int16_t>(R(e, 360));
  }
  return true;
}

// The fireworks sound at the listener on counter 300, again every 2002 frames.
bool PlayFireworkSound(CTovEffect& e, const TovArgs&) {
  if (At(e, 300)) FlatSound(e, "effect\\폭죽.wav");
  // Counter 2301 goes back to 299, so the next frame is 300 and the sound plays again.
  if (e.frameCount > 2300) e.frameCount = 299;
  return true;
}

}  // namespace

// Routines are registered under a string name, which has to stay as it is for anything that asks
// for them by that name.
void RegisterAmbienceRoutines(SkillRoutines& r) {
  r.Register("ShowSnowSprites", ShowSnowSprites);
  r.Register("ShowPokSparks", ShowPokSparks);
  r.Register("PlayFireworkSound", PlayFireworkSound);
}
