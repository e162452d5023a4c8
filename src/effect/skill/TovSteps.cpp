/*
 * Supplies the small steps from which effect routines are built: sounds, owner flags and tints,
 * camera shakes, primitive launches and rotations. The helpers reach the game through the effect's
 * environment and owner, and most do nothing when the port they need is absent. Owner flags work
 * together with the frame step, which clears them after a draw, so a flag is claimed once between
 * clearings. Launch helpers record the newest primitive in lastPrim, where later steps and
 * messages find it. Routines can also call one another by name through the same registry as the
 * table.
 */
#include "effect/skill/TovSteps.h"

#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/skill/TovCalls.h"
#include "effect/skill/TovRoutines.h"
#include "shell/GameModeMsg.h"
#include "world/actors/Actor.h"

namespace tov_steps {

namespace {

EffectContext* Fx(const CTovEffect& e) { return e.Env() ? e.Env()->effects : nullptr; }

void PlayAt(CTovEffect& e, const char* wave, float x, float y, float z) {
  EffectContext* fx = Fx(e);
  if (fx && fx->audio && wave && *wave) fx->audio->PlayWave(wave, x, y, z);
}

ActorMode* Mode(const CTovEffect& e) {
  const ObjectContext& c = e.Context();
  return c.actors ? c.actors->mode : nullptr;
}

}  // namespace

int Rand(CTovEffect& e) {
  EffectContext* fx = Fx(e);
  return fx && fx->random ? fx->random->Next() : 0;
}

// A number is drawn even when n is 0 or less, so the random sequence moves on by one in either
// case.
int R(CTovEffect& e, int n) {
  const int v = Rand(e);
  return n > 0 ? v % n : 0;
}

bool Minimal(const CTovEffect& e) {
  EffectContext* fx = Fx(e);
  return fx && fx->settings && fx->settings->MinEffectOption() == 1;
}

void FollowOwner(CTovEffect& e) {
  if (CRenderObject* owner = e.Carrier()) e.pos = owner->pos;
}

void EffectSound(CTovEffect& e, const char* wave, float height) {
  FollowOwner(e);
  EffectSoundInPlace(e, wave, height);
}

void EffectSoundInPlace(CTovEffect& e, const char* wave, float height) {
  EffectContext* fx = Fx(e);
  const C3dVector player = fx && fx->owners ? fx->owners->PlayerPosition() : C3dVector();
  // Only x and z are made relative to the player; the height is passed as given. An effect at x
  // 120 with the player at x 100 sounds at 20.
  PlayAt(e, wave, e.pos.x - player.x, height, e.pos.z - player.z);
}

void FlatSound(CTovEffect& e, const char* wave) { PlayAt(e, wave, 0.0f, 0.0f, 0.0f); }

// True only for the call that newly sets the flag. A null owner, a zero flag or any bit already
// set gives false.
bool OwnerFlag(CTovEffect& e, uint32_t flag) {
  CRenderObject* owner = e.Carrier();
  if (!owner || flag == 0 || (owner->renderFlags & flag)) return false;
  owner->renderFlags |= flag;
  return true;
}

void SetPass(CTovEffect& e, Pass which, int32_t value) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return;
  // Byte-sized fields keep the low 8 bits, so 300 is stored as 44. Phase uses the unreduced value,
  // narrowed to 16 bits.
  const uint8_t byte = static_cast<uint8_t>(value);
  switch (which) {
    case Pass::P0: owner->shrinkPhase = byte; break;
    case Pass::P1: owner->growPhase = byte; break;
    case Pass::P2: owner->overlayAlpha = byte; break;
    case Pass::Phase: owner->effectPhase = static_cast<int16_t>(value); break;
    case Pass::P3: owner->blinkPhase = byte; break;
    case Pass::P4: owner->footprintLimit = byte; break;
  }
}

// The value is written only by the call that wins the flag, so a second effect using the same flag
// cannot overwrite it before the flags are cleared.
void OwnerFlagWith(CTovEffect& e, uint32_t flag, Pass which, int32_t value) {
  if (OwnerFlag(e, flag)) SetPass(e, which, value);
}

void OwnerTint(CTovEffect& e, int r, int g, int b, uint32_t flag) {
  CRenderObject* owner = e.Carrier();
  if (!owner) return;
  if (flag) OwnerFlag(e, flag);
  owner->SetArgb(-1, r, g, b);
}

void RandomTint(CTovEffect& e) {
  // The three draws are separate statements, which fixes their order, and they come before the
  // owner test, so the random sequence advances by three even without an owner. Each result lies
  // between 0 and 254.
  const int first = std::max(0, Rand(e) % 255);
  const int second = std::max(0, Rand(e) % 255);
  const int third = std::max(0, Rand(e) % 255);
  if (CRenderObject* owner = e.Carrier()) owner->SetArgb(-1, third, second, first);
}

CGameActor* OwnerActor(const CTovEffect& e) { return dynamic_cast<CGameActor*>(e.Carrier()); }

void Quake(CTovEffect& e, int32_t argument) {
  if (ActorMode* mode = Mode(e)) mode->SendModeMsg(GameModeMsg::ShakeCamera, argument, 0, 0);
}

void QuakeStrengths(CTovEffect& e, float a, float b, float c) {
  // The message carries addresses into this local array, which are valid only until the function
  // returns.
  float values[3] = {a, b, c};
  if (ActorMode* mode = Mode(e))
    mode->SendModeMsg(GameModeMsg::SetShakeAmplitudes, reinterpret_cast<intptr_t>(&values[0]),
                      reinterpret_cast<intptr_t>(&values[1]), reinterpret_cast<intptr_t>(&values[2]));
}

void ScreenAnchor(CTovEffect& e) {
  EffectContext* fx = Fx(e);
  CRenderObject* owner = e.Carrier();
  if (!fx || !fx->scene || !owner) return;
  CRenderer* renderer = fx->scene->Renderer();
  const C3dMatrix* view = fx->scene->ViewMatrix();
  if (!renderer || !view) return;
  TLVertex v;
  // Only x and y of the projected vertex are kept. If the scene, owner, renderer or view is
  // absent, the anchor keeps its last value.
  v.specular = 0xFF000000u;
  renderer->ProjectVertex(owner->pos, *view, &v);
  e.strAnchor.x = v.x;
  e.strAnchor.y = v.y;
}

int StrikeHeading(const CTovEffect& e) {
  const CRenderObject* owner = e.Carrier();
  const float turn = owner && std::isfinite(owner->angle) ? owner->angle : 0.0f;
  // The clamp keeps the conversion to int within range. An angle of 270 gives -90, which wraps to
  // 270; an angle of 30 gives 150.
  int h = static_cast<int>(180.0f - std::clamp(turn, -1.0e6f, 1.0e6f));
  h %= 360;
  if (h < 0) h += 360;
  return h;
}

CEffectPrim* Launch(CTovEffect& e, int32_t kind, float x, float y, float z) {
  CEffectPrim* p = e.LaunchPrim(kind, x, y, z);
  // A failed launch stores null here too, so lastPrim never keeps pointing at an earlier primitive
  // that a later step might change by mistake.
  e.lastPrim = p;
  return p;
}

void Texture(CEffectPrim& p, const char* name) {
  // At least one texture slot is requested, since slot 0 is filled next.
  p.AllocTextures(std::max(1, p.texCount));
  p.SetTexture(0, name);
}

void SpriteFinish(CEffectPrim& p, const char* stem) {
  p.SetEffectSprite(stem);
  p.CopyToParts();
}

// The distance d is turned by heading h about the vertical axis; s is added after the rotation as
// a plain change in y.
void PlaceAt(CEffectPrim& p, float d, float h, float s) {
  MatrixY(p.matrix, h);
  p.posAdjust = p.matrix.TransformPoint(C3dVector(0.0f, 0.0f, d));
  p.posAdjust.y += s;
}

CEffectPrim* LaunchSpray(CTovEffect& e, const SprayShot& shot) {
  CEffectPrim* p = Launch(e, PRIM_SPRAY_SPRITE);
  if (!p) return nullptr;
  p->life = 60;
  const float life = static_cast<float>(p->life);
  p->posAdjust = shot.offset;
  p->radius = p->GetDistance2D(shot.midX, shot.midZ);
  p->FacePoint(shot.faceX, shot.faceZ);
  p->dirAngle = -p->angle;
  // Twice the radius is spread over the life, which puts the given midpoint halfway: a radius of
  // 60 over 60 frames gives speed 2, or 120 in all.
  p->speed = 2.0f * p->radius / life;
  p->fallSpeed = 2.0f;
  // The acceleration reverses the speed over the life: 2 + 60 * (-4 / 60) = -2, passing zero at
  // frame 30. The pitch speed below mirrors this, from -2 to 2.
  p->fallAccel = -2.0f * p->fallSpeed / life;
  p->dirPitchSpeed = -2.0f;
  p->dirPitchAccel = -2.0f * p->dirPitchSpeed / life;
  p->spin = shot.turn;
  MatrixY(p->matrix, p->dirAngle);
  p->wander = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, 1.0f));
  p->spinAxis = p->wander;
  p->red = shot.red, p->green = shot.green, p->blue = shot.blue;
  p->size = shot.size;
  p->SetEffectSprite("particle1");
  p->partCount = 7;
  // The copy comes last so that the parts are made from the finished settings and the part count
  // of 7.
  p->CopyToParts();
  return p;
}

// Needs life and maxAlpha to be set first. A maxAlpha of 200 gives a step of 20, and a life of 60
// starts the fade-out at 48.
void FadeSet(CEffectPrim& p) {
  p.alpha = 0.0f;
  p.alphaSpeed = p.maxAlpha / 10.0f;
  p.fadeStart = p.life - p.life / 5;
}

namespace {
int Whole(float a) { return std::isfinite(a) ? static_cast<int>(std::fmod(a, 360.0f)) : 0; }
}  // namespace

// The X rotation is set first and the Y rotation appended; swapping them would give a different
// orientation.
void MatrixXY(C3dMatrix& m, float a, float b) {
  m.MakeRotX(DegToRad(Whole(a)));
  m.AppendRotY(DegToRad(Whole(b)));
}

void MatrixY(C3dMatrix& m, float a) { m.MakeRotY(DegToRad(Whole(a))); }

}  // namespace tov_steps

// ---------------------------------------------------------------------------
// Calls by name

namespace tov_steps {

bool CallRoutine(CTovEffect& e, const char* name, std::initializer_list<TovArg> args) {
  TovCall call;
  call.type = e.Type();
  call.routine = name;
  int k = 0;
  for (const TovArg& a : args)
    if (k < 4) call.args[k++] = a;
  call.argCount = static_cast<uint8_t>(k);
  const SkillEnv* env = e.Env();
  // The environment's own registry takes precedence over the built one, so a replacement registry
  // sees these nested calls as well as the table's.
  const SkillRoutines& routines = env && env->routines ? *env->routines : SkillRoutines::Built();
  return routines.Call(call, e, env ? env->notes : nullptr);
}

// Each call's result is dropped, so a false answer does not stop the remaining ones; n of 0 or
// less makes no call.
void CallRoutineTimes(CTovEffect& e, int n, const char* name, std::initializer_list<TovArg> args) {
  for (int i = 0; i < n; ++i) CallRoutine(e, name, args);
}

}  // namespace tov_steps
