/*
 * Builds a flat square and a ring-shaped column from textured particles. Init sets up their shape
 * once, and Update only rebuilds each particle's matrix from the effect's position, the camera or
 * the particle's age, so a change of shape belongs in Init and a change of motion in Update. The
 * square is a single quad; the column is a chain of edges tied together through joint, which Draw
 * shows as slices.
 */
#include "effect/classes/traps/TrapEffects.h"

#include <algorithm>

using namespace effect_kit;

namespace {
// Segment values of the song's column.
constexpr int kTilt = 0;    // degrees, 90 = upright
constexpr int kArcSpan = 1;  // degrees of the whole ring
// These two use velocity as storage for the column: x holds the speed and y the current height.
// They return references, so callers can assign through them.
float& Speed(CParticle& p) { return p.velocity.x; }
float& HeightOf(CParticle& p) { return p.velocity.y; }
}  // namespace

// ---------------------------------------------------------------------------
// The trap square

void CBindTrapEffect::Init() {
  const int level = typeId - effect_ids::kBindTrapSmall;
  // Ids outside the trap range leave the list empty, and nothing is drawn.
  if (level < 0 || typeId > effect_ids::kBindTrapLarge) return;
  CParticle* p = TakeParticle(position, 5);
  if (!p) return;
  p->SetTexture("effect\\hero_011.tga");
  Tag(*p, 1, 0, 0);
  p->alpha = 255;
  p->angle = 0.0f;
  // Level 0 gives size 9, level 1 gives 15.
  p->size = static_cast<float>(level) * 6.0f + 9.0f;
  CParticle::SetUnitQuad(p->corners);
  particles.push_back(p);
}

void CBindTrapEffect::Update() {
  const float heading = CameraHeading();
  for (CParticle* p : particles) {
    p->position = position;
    // Turned back by the camera's heading: the drawing turns it forward again.
    C3dMatrix scale, turn;
    scale.MakeScale(p->size, p->size, 1.0f);
    // The quarter turn lays the square flat before it is turned about the vertical axis; the other
    // order would tip it out of the ground plane.
    turn.MakeRotX(kQuarterTurn);
    turn.AppendRotY(heading / -180.0f * kPi);
    p->matrix.MakeProduct(scale, turn);
    p->age += 1;
  }
}

void CBindTrapEffect::Draw() {
  for (CParticle* p : particles) DrawWhole(*p);
}

// ---------------------------------------------------------------------------
// The song column

void CFriggSongEffect::Init() {
  if (context_ && context_->settings) {
    // The type's default duration; without one the column's own 350 frames.
    const int32_t duration = context_->settings->EffectDuration(effect_ids::kFriggSong);
    if (duration > 0) lifetime = duration;
  }
  // Twenty slices need 21 edges: the last lies at the angle of the first and closes the ring.
  for (int col = 0; col <= 20; ++col) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;  // a gap; the next segment joins the last edge built
    p->SetTexture("effect\\ring_blue.tga");
    Tag(*p, 1, col, 0);
    p->alpha = 50;
    p->SetRGB(50, 200, 50);
    p->userData[kArcSpan] = 360;
    Speed(*p) = 120.0f;
    p->userData[kTilt] = 90;
    p->angle = 0.0f;
    p->size = 2.5f;
    HeightOf(*p) = 0.0f;
    p->age = 0;
    CParticle::SetUnitQuad(p->corners);
    const int arc = static_cast<int>(p->userData[kArcSpan]), tilt = static_cast<int>(p->userData[kTilt]);
    // Edges are 18 degrees apart, so col 5 stands at 90.
    const int e = col == 20 ? TruncInt(p->angle) : Wrap360(TruncInt(static_cast<float>(arc / 20 * col) + p->angle));
    const C3dVector inner(p->size * CosDeg(e), 0.0f, p->size * SinDeg(e));
    // With a tilt of 90 the cosine is 0, so the outer edge stands straight over the inner one, at
    // y = -120.
    const C3dVector outer(CosDeg(tilt) * Speed(*p) * CosDeg(e) + inner.x, -SinDeg(tilt) * Speed(*p),
                          CosDeg(tilt) * Speed(*p) * SinDeg(e) + inner.z);
    joint.Join(*p, col, outer, inner);
    segments.push_back(p);
  }
}

// Holds 1 for the first 20 frames, then follows a sine that peaks at age 110 with the full speed
// of 120. After 140 it lowers the speed itself, from 120 to 118.3 in the first step, down to 0. As
// that changes the caller's value, call it once per particle and update.
float CFriggSongEffect::HeightFactor(int32_t age, float& speed) {
  if (age < 20) return 1.0f;
  if (age <= 140) return std::max(0.0f, SinDeg(Wrap360(age - 20)) * speed);
  speed = std::max(0.0f, speed - 0.5f - speed * 0.01f);
  return speed;
}

void CFriggSongEffect::Update() {
  for (CParticle* p : segments) {
    p->position = position;
    HeightOf(*p) = HeightFactor(p->age, Speed(*p));
    C3dMatrix turn, scale;
    turn.MakeRotY(Radians(static_cast<float>(TruncInt(p->angle - static_cast<float>(p->age)))));
    // The edges keep the height built in Init, so growth and decline come from this scale alone: a
    // height of 120 gives 1.32.
    scale.MakeScale(1.0f, HeightOf(*p) / 100.0f * 1.1f, 1.0f);
    p->matrix.MakeProduct(turn, scale);
    p->age += 1;
  }
}

void CFriggSongEffect::Draw() {
  // Segment 0 has no edge before it; segments 1 to 20 draw slices 0 to 19.
  for (CParticle* p : segments)
    if (p->index >= 1 && p->index <= 20) DrawRibbonSlice(*p, p->index - 1);
}
