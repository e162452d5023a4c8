/*
 * Shared helpers for effect classes: matrix builders, ribbon edges, drifting motes, screen angles,
 * flight planning and null-tolerant access to the effect's context. The free functions keep no
 * state of their own; what must last between calls sits in RibbonJoint and WanderingMote, so their
 * callers must keep one object per band or mote and call in order. The geometry helpers answer
 * degenerate input with a fixed fallback instead of dividing by zero. KitEffect's accessors return
 * 0 or null when a piece of the context is absent, so particles taken through it need a null
 * check.
 */
#include "effect/classes/kit/EffectKit.h"

#include <cmath>
#include <cstdlib>

#include "3dlib/Renderer.h"
#include "3dlib/Surface.h"
#include "effect/str/StrParticle.h"

namespace effect_kit {

int TruncInt(float value) {
  // NaN fails both comparisons, so the negated test sends it to 0 as well. 2147483520 is the
  // largest float below 2^31, so what passes fits an int: 3.9 gives 3 and -3.9 gives -3.
  if (!(value > -2147483520.0f && value < 2147483520.0f)) return 0;
  return static_cast<int>(value);
}

C3dMatrix FlatOnGround(float size) {
  C3dMatrix scale, turn, m;
  scale.MakeScale(size, size, 1.0f);
  turn.MakeRotX(kQuarterTurn);
  m.MakeProduct(scale, turn);
  return m;
}

C3dMatrix FacingCamera(float sx, float sy, float pitchDegrees, bool halfTurn) {
  C3dMatrix scale, turn, m;
  scale.MakeScale(sx, sy, 1.0f);
  turn.MakeRotX(Radians(pitchDegrees));
  if (halfTurn) turn.AppendRotX(kPi);
  m.MakeProduct(scale, turn);
  return m;
}

C3dMatrix ThenTranslate(const C3dMatrix& m, const C3dVector& d) {
  C3dMatrix move, out;
  move.MakeTranslate(d);
  out.MakeProduct(m, move);
  return out;
}

// Segments must be joined in order from col 0. At col 0 corners 0 and 2 keep what they held, since
// no edge precedes it.
void RibbonJoint::Join(CParticle& p, int col, const C3dVector& outer, const C3dVector& inner) {
  p.corners[1].x = outer.x, p.corners[1].y = outer.y, p.corners[1].z = outer.z;
  p.corners[3].x = inner.x, p.corners[3].y = inner.y, p.corners[3].z = inner.z;
  if (col > 0) {
    p.corners[0].x = prevOuter.x, p.corners[0].y = prevOuter.y, p.corners[0].z = prevOuter.z;
    p.corners[2].x = prevInner.x, p.corners[2].y = prevInner.y, p.corners[2].z = prevInner.z;
  }
  // Saved only after the corners are filled; stored earlier, both edges of the segment would
  // coincide and the quad would have no width.
  prevOuter = outer;
  prevInner = inner;
}

// Slice 0 covers u 0 to 1/21 and slice 20 ends exactly at 1, so neighbouring slices meet without a
// gap. Render takes the v pair before the u pair.
void DrawRibbonSlice(CParticle& p, int slice, uint8_t mode) {
  const float left = static_cast<float>(slice) / 21.0f;
  const float right = static_cast<float>(slice + 1) / 21.0f;
  p.Render(mode, 0.0f, 1.0f, left, right, 0, 1);
}

void WanderingMote::Start(EffectRandom& random) {
  offset = C3dVector(0.0f, static_cast<float>(random.Next() % 100), 0.0f);
  wanderA = static_cast<float>(random.Next() % 360);
  wanderB = static_cast<float>(random.Next() % 360);
  targetA = static_cast<float>(random.Next() % 360);
  targetB = static_cast<float>(random.Next() % 360);
}

namespace {

// One wandering angle stepping toward its target: +3 when the target lies
// above, else -2; a target within 3 degrees is drawn anew.
void Steer(EffectRandom& random, float& current, float& target) {
  const int c = TruncInt(current);
  const int t = TruncInt(target);
  const int d = t - c;
  current = static_cast<float>(d > 0 ? c + 3 : c - 2);
  // The new target comes from the angle before this step. Reached from below at c = 100 it falls
  // in 0..99, which turns the mote back; otherwise it falls in 260..359. The zero checks avoid a
  // modulo by 0.
  if (std::abs(d) < 3) {
    if (d > 0)
      target = c == 0 ? 0.0f : static_cast<float>(random.Next() % c);
    else
      target = c == 0 ? 359.0f : static_cast<float>(359 - random.Next() % c);
  }
}

}  // namespace

// offset.y counts down by s each frame. At 0 or above the mote only waits, down to -20 it is
// opaque and drifts, down to -30 it fades, and below that it restarts hidden.
void WanderingMote::Step(EffectRandom& random, float s, int32_t& alpha) {
  const float y = offset.y;
  if (y < 0.0f) {
    if (y < -30.0f) {
      Start(random);
      alpha = 0;
    } else {
      Steer(random, wanderA, targetA);
      Steer(random, wanderB, targetB);
      offset.x += SinDeg(TruncInt(wanderA)) * s;
      offset.z += SinDeg(TruncInt(wanderB)) * s;
      // The fade runs per frame, not per unit. At s = 0.1 the ten units last about 100 frames, and
      // alpha reaches 0 after 64 of them, where the max holds it.
      alpha = y < -20.0f ? std::max(0, alpha - 4) : 255;
    }
  }
  offset.y -= s;
}

// The view matrix must be invertible, because the way back goes through its inverse.
C3dVector ShiftInView(const C3dVector& point, float dx, float dy, const C3dMatrix& view) {
  C3dVector v = view.TransformPoint(point);
  v.x += dx;
  v.y += dy;
  C3dMatrix inverse;
  inverse.MakeInverse(view);
  return inverse.TransformPoint(v);
}

float GetScreenAngle(const C3dVector& from, const C3dVector& to, const C3dMatrix& view, const CRenderer& renderer) {
  float x1 = 0, y1 = 0, r1 = 0, x2 = 0, y2 = 0, r2 = 0;
  // A point with no screen point gives no direction.
  if (!renderer.ProjectPoint(from, view, &x1, &y1, &r1) || !renderer.ProjectPoint(to, view, &x2, &y2, &r2))
    return 0.0f;
  const float dx = x2 - x1, dy = y2 - y1;
  const float length = SqrtF(dx * dx + dy * dy);
  if (!(length > 0.0f) || !std::isfinite(length)) return 0.0f;
  const float a = AcosF(dx / length) / 3.141592f * 180.0f;
  // The arc cosine covers only 0 to 180, so a target higher on the screen (smaller y) is mirrored:
  // straight up gives 90, then 270.
  return y1 > y2 ? 360.0f - a : a;
}

float GetScreenAngleSnapped(const C3dVector& from, const C3dVector& to, EffectScene& scene) {
  C3dMatrix view;
  CRenderer* renderer = scene.Renderer();
  const float a = renderer && scene.ViewMatrixForRotation(0.0f, view) ? GetScreenAngle(from, to, view, *renderer) : 0.0f;
  // Adding 45 before the whole-number division rounds to the nearest quarter: 50 becomes 95, then
  // 90, while 320 becomes 365, then 360.
  const int s = TruncInt(a + 45.0f) / 90 * 90;
  float r = static_cast<float>(s) - scene.CameraHeading();
  if (r < 360.0f) r += 360.0f;
  return r;
}

// Lifetime is in seconds at 60 frames each: 1.5 plays at age 89 and stops at 90. Zero means no
// limit.
bool PlaysOn(const CParticle& p) { return p.lifetime == 0.0f || p.lifetime * 60.0f > static_cast<float>(p.age); }

// The resource is checked first, since a clip that failed to load with lifetime 0 would otherwise
// count as playing forever.
bool ClipEnded(const CEZ2STRParticle& clip) { return !clip.strRes || !PlaysOn(clip); }

SteppedFlight PlanSteppedFlight(const C3dVector& start, const C3dVector& aim, int steps) {
  SteppedFlight f;
  f.base = start;
  const C3dVector d = aim - start;
  const float distance = d.Length();
  if (!(distance >= 1e-6f) || steps <= 0) return f;
  f.step = d * (1.0f / static_cast<float>(steps));
  // Short ways get a step of 40 / steps units: with distance 10 and 20 steps the factor is 4 and
  // the step grows from 0.5 to 2.
  if (distance < 40.0f) {
    f.speedFactor = 40.0f / distance;
    f.step = f.step * f.speedFactor;
  }
  f.base = start + d * (4.0f / distance);
  return f;
}

float GroundHeadingOnScreen(const C3dVector& d, float cameraHeading) {
  float a = (std::fabs(d.x) < 1e-6f && std::fabs(d.z) < 1e-6f) ? 0.0f : std::atan2(d.z, d.x) / kPi * 180.0f;
  a += cameraHeading;
  // One turn is added at most and none is taken off, so results can exceed 360. A direction of -90
  // with heading 30 gives -60, then 300.
  if (a < 0.0f) a += 360.0f;
  return a;
}

GroundAim AimOnGround(const C3dVector& from, const C3dVector& to) {
  GroundAim aim;
  const float dx = to.x - from.x, dz = to.z - from.z;
  const float length = SqrtF(dx * dx + dz * dz);
  // Height is ignored here, so a point straight above another also yields the default aim.
  if (!(length >= 1e-6f) || !std::isfinite(length)) return aim;
  aim.direction = TruncInt(VectorAngleDeg(dx, dz));
  aim.distance = length;
  return aim;
}

float SafeDivide(float num, float den) {
  if (den == 0.0f) return 0.0f;
  // A tiny divisor can still overflow the quotient to infinity, hence the second check.
  const float q = num / den;
  return std::isfinite(q) ? q : 0.0f;
}

// The curve runs backwards in t: t = 0 gives b and t = 1 gives a. Halfway it is a/4 + c/2 + b/4.
C3dVector CurvePoint(const C3dVector& a, const C3dVector& c, const C3dVector& b, float t) {
  const float u = 1.0f - t;
  return a * (t * t) + c * (2.0f * t * u) + b * (u * u);
}

C3dVector ScaledTo(const C3dVector& d, float length) {
  const float l = d.Length();
  if (!(l >= 1e-6f) || !std::isfinite(l)) return C3dVector();
  return d / l * length;
}

// ---------------------------------------------------------------------------
// KitEffect

int KitEffect::Rand() const {
  EffectRandom* random = RandomSource();
  return random ? random->Next() : 0;
}

int KitEffect::RandMod(int n) const { return n > 0 ? Rand() % n : 0; }

float KitEffect::CameraPitch() const { return Scene() ? Scene()->CameraPitch() : 0.0f; }

float KitEffect::CameraHeading() const { return Scene() ? Scene()->CameraHeading() : 0.0f; }

const C3dMatrix* KitEffect::View() const { return Scene() ? Scene()->ViewMatrix() : nullptr; }

int KitEffect::MinEffectOption() const {
  return context_ && context_->settings ? context_->settings->MinEffectOption() : 0;
}

// The caller owns the particle until it passes it to GiveBack.
CParticle* KitEffect::TakeParticle(const C3dVector& at, int32_t drawFlags) {
  return Pools() ? Pools()->AllocParticle(at, drawFlags) : nullptr;
}

CSpriteParticle* KitEffect::TakeSprite(const C3dVector& at, int32_t drawFlags) {
  return Pools() ? Pools()->AllocSpriteParticle(at, drawFlags) : nullptr;
}

CEZ2STRParticle* KitEffect::TakeStr(const C3dVector& at, int32_t drawFlags) {
  return Pools() ? Pools()->AllocStrParticle(at, drawFlags) : nullptr;
}

CMultiTexParticle* KitEffect::TakeMultiTex(const C3dVector& at, int32_t drawFlags) {
  return Pools() ? Pools()->AllocMultiTexParticle(at, drawFlags) : nullptr;
}

void KitEffect::Tag(CParticle& p, int kind, int col, int row) const {
  p.effectId = typeId;
  p.state = kind;
  p.index = col;
  p.subIndex = row;
}

void KitEffect::NoteOnce(const char* key, const std::string& text) const {
  if (context_ && context_->manager) context_->manager->NoteOnce(key, text);
}

// Only x and z are taken relative to the player; y goes to the audio as given and at.y is not
// used.
void KitEffect::PlayWaveAt(const char* wave, const C3dVector& at, float y) const {
  if (!context_ || !context_->audio) return;
  const C3dVector player = PlayerPosition();
  context_->audio->PlayWave(wave, at.x - player.x, y, at.z - player.z);
}

}  // namespace effect_kit

effect_kit::PictureArea effect_kit::PictureAreaOf(const CTexture* t, const CRenderer* renderer) {
  PictureArea a;
  // Zero sizes must leave before the divisions. A picture 100 wide in a texture 128 wide, with no
  // texel offset, ends at u = 0.78125.
  if (!t || !renderer || t->textureWidth == 0 || t->textureHeight == 0) return a;
  const float W = static_cast<float>(t->textureWidth), H = static_cast<float>(t->textureHeight);
  const float tu = renderer->TexelOffsetU(), tv = renderer->TexelOffsetV();
  a.uLeft = tu / W, a.uRight = (static_cast<float>(t->imageWidth) + tu) / W;
  a.vTop = tv / H, a.vBottom = (static_cast<float>(t->imageHeight) + tv) / H;
  return a;
}
