// Wings, walls and markers: glowing wing panels and glass walls turned to the
// actor's facing, a climbing ivy of fire, a lock-on sight that follows its
// target over the ground, the turning signs of a royal blessing, and the
// falcon strike with its streaks and bird rings.
#include <cmath>

#include "effect/core/EffectPorts.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// The bird rings every falcon strike of the world has launched since the
// last one began; null for an effect made outside a world (it launches none).
int* BlitzRings(const CTovEffect& e) {
  // Both the environment and its shared block can be absent, so callers test the pointer before
  // they reset, read or raise the counter.
  const SkillEnv* env = e.Env();
  return env && env->shared ? &env->shared->blitzRings : nullptr;
}

// The heading in degrees that the strike's missiles take; 0 when the effect has no carrier.
float OwnerTurn(const CTovEffect& e) {
  const CRenderObject* owner = e.Carrier();
  return owner ? owner->angle : 0.0f;
}

// One upright card turned to the heading, with the breathing height of the
// wing panels (it flips its height speed every 50 frames).
CEffectPrim* Panel(CTovEffect& e, const C3dMatrix& m, const C3dVector& at, float heading, float width, float height) {
  // Launch comes first because the rest fills the new primitive; on null the caller skips this one
  // panel and goes on with the others.
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return nullptr;
  p->flags = 40;
  p->flipPeriod = 50;
  // The matrix swings the panel's centre around the effect, while dirAngle turns the card itself.
  // Both must come from the same heading, or the panels stand in the right places but face the
  // wrong way.
  p->posAdjust = m.TransformPoint(at);
  p->dirAngle = heading;
  p->width = width;
  p->height = height;
  p->heightSpeed = 0.25f;
  return p;
}

// The start, ceiling and step of the alpha plus two ways to time the fade; a fadeAt of 0 or more
// wins over fadeFromEnd.
struct PanelLook {
  float offset, width, alpha, maxAlpha, alphaSpeed;
  int fadeFromEnd;  // fade start = life - this (or at a fixed age when life is 9999)
  int fadeAt;       // a fixed fade start, -1 for none
  const char* texture;
};

// A pair of panels on either side (across) and a pair in front and behind (along).
void PanelPair(CTovEffect& e, int heading, const PanelLook& look) {
  // With heading 0 and offset 2.5 the centres lie at (0, 0, 2.5), (2.5, 0, 0), (0, 0, -2.5) and
  // (-2.5, 0, 0). The across panels get a further 90 degrees, so the two pairs stand at right
  // angles.
  C3dMatrix m;
  MatrixY(m, static_cast<float>(heading));
  for (float s : {1.0f, -1.0f}) {
    for (bool across : {true, false}) {
      const C3dVector at = across ? C3dVector(0.0f, 0.0f, s * look.offset) : C3dVector(s * look.offset, 0.0f, 0.0f);
      CEffectPrim* p = Panel(e, m, at, static_cast<float>(across ? heading + 90 : heading), look.width, 15.0f);
      if (!p) continue;
      p->life = 9999;
      p->alpha = look.alpha;
      p->maxAlpha = look.maxAlpha;
      p->alphaSpeed = look.alphaSpeed;
      // The two ways meet for the wings below: the green ones give 9964 outright, the violet ones
      // give 9999 - 35 = 9964.
      p->fadeStart = look.fadeAt >= 0 ? look.fadeAt : p->life - look.fadeFromEnd;
      Texture(*p, look.texture);
    }
  }
}

bool ProcessGlassWall(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_GlassWall.wav");
    const int a = StrikeHeading(e);
    C3dMatrix m;
    MatrixY(m, static_cast<float>(a));
    for (float s : {1.0f, -1.0f}) {
      for (bool across : {true, false}) {
        const C3dVector at = across ? C3dVector(0.0f, 0.0f, 2.6f * s) : C3dVector(3.0f * s, 0.0f, 0.0f);
        // The width of one pair is the distance of the other (3.0 and 2.6), so the four panels
        // frame a rectangle; change the numbers together.
        CEffectPrim* p = Panel(e, m, at, static_cast<float>(across ? a + 90 : a), across ? 3.0f : 2.6f, 40.0f);
        if (!p) continue;
        p->life = e.duration;
        p->alpha = 0.0f;
        p->maxAlpha = 180.0f;
        // 180 / 6 gives steps of 30, so the wall reaches full alpha in six steps, and its fade
        // starts six frames before the end of its life.
        p->alphaSpeed = p->maxAlpha / 6.0f;
        p->fadeStart = p->life - 6;
        Texture(*p, "effect\\ring_blue.tga");
      }
    }
  }
  // Runs on each call, not just at frame 0, so the clip advances beside the panels.
  e.RunStrAnimation(0.0f, -80.0f, 0.0f);
  // Turns false on the one frame whose counter equals the duration.
  return e.frameCount != e.duration;
}

bool ProcessGreenWings(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  e.SetDuration(9999);
  PanelPair(e, StrikeHeading(e), {2.5f, 2.5f, 180.0f, 254.0f, 0.0f, 0, 9964, "effect\\magic_green.tga"});
  return true;
}

bool ProcessVioletWings(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  e.SetDuration(9999);
  // Alpha climbs from 0 to 180 in steps of 30, while the green wings start at 180 with no step at
  // all.
  PanelPair(e, StrikeHeading(e), {5.0f, 5.0f, 0.0f, 180.0f, 30.0f, 35, -1, "effect\\magic_violet.tga"});
  return true;
}

bool ProcessFireIvy(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\wizard_fire_ivy.wav");
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return true;
  // Life is set before the climb speed, which divides by it: a life of 50 gives -0.5 a step, 25
  // units over the whole life. Smaller y is higher.
  p->life = e.duration;
  p->flags = 0x140;
  p->drawFlags |= 0x2;
  p->width = p->height = 3.5f;
  // A life of 0 would climb at an infinite speed: the ivy then stays put.
  p->velocity.y = p->life > 0 ? -(25.0f / static_cast<float>(p->life)) : 0.0f;
  p->posAdjust.y = -5.0f;
  Texture(*p, "effect\\fire_ivy.bmp");
  return true;
}

bool ProcessLockOn(CTovEffect& e, const TovArgs&) {
  // Must run before the ground lookup at the end, which samples the height under the position this
  // call refreshes.
  FollowOwner(e);
  if (At(e, 0)) {
    // Two cards of the same texture, 45 degrees apart and turning at the same speed, so the angle
    // between them stays fixed.
    for (float heading : {0.0f, 45.0f}) {
      CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
      if (!p) continue;
      p->life = e.duration;
      p->flags |= 0x800;
      p->dirAngle = heading;
      p->dirAngleSpeed = 4.5f;
      p->spin = 90.0f;
      p->chgWidthAccel = p->chgHeightAccel = 0.0f;
      p->width = p->height = 30.0f;
      // The sight closes in: 30 units shrinking by 1 a step for 20 steps leaves 10, and the speeds
      // taken over at changeFrame are 0, which holds that size.
      p->widthSpeed = p->heightSpeed = -1.0f;
      p->changeFrame = 20;
      p->chgWidthSpeed = p->chgHeightSpeed = 0.0f;
      p->red = 250, p->green = 150, p->blue = 150;
      p->greenSpeed = p->blueSpeed = -15;
      p->colorStepPeriod = 20;
      Texture(*p, "effect\\LockOn128.tga");
    }
  }
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  const float ground = fx && fx->scene ? fx->scene->GroundHeight(e.pos.x, e.pos.z) : 0.0f;
  // Two units above the ground, since y grows downward. A height that is not finite is ignored and
  // the position keeps the owner's y.
  e.pos.y = std::isfinite(ground) ? ground - 2.0f : e.pos.y;
  return true;
}

bool ProcessKingsGrace(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  // Four orbs a quarter turn apart; the angle goes into slot 6 of the point heights.
  for (int b : {0, 90, 180, 270}) {
    CEffectPrim* p = Launch(e, PRIM_HALO_ORB);
    if (!p) continue;
    p->drawFlags = 5;
    p->life = e.duration;
    PrimRing& r = p->ring[0];
    r.active = 1;
    // Clears slots 0 to 10 first; slots 6 and 7 are filled afterwards, so this loop cannot move
    // below them.
    for (int k = 0; k <= 10; ++k) r.pointHeight[k] = 0.0f;
    r.pointHeight[6] = static_cast<float>(b);
    r.pointHeight[7] = -8.0f;
    r.radius = 8.0f;
    r.pointFlag[0] = 1;
    r.alpha = 0;
    r.ringFrame = 0;
    // Set before Texture, which fills as many entries as texCount says.
    p->texCount = 1;
    Texture(*p, "effect\\lg_kings_grace.tga");
  }
  return true;
}

bool ProcessBlitzBeat(CTovEffect& e, const TovArgs&) {
  if (At(e, 5)) EffectSoundInPlace(e, "effect\\hunter_blitzbeat_1st.wav");
  if (At(e, 30)) EffectSoundInPlace(e, "effect\\hunter_blitzbeat.wav");
  FollowOwner(e);
  int* rings = BlitzRings(e);
  if (At(e, 0)) {
    // The counter is shared by the strikes of one world, so a new strike also restarts the count
    // for one still running.
    if (rings) *rings = 0;
    for (int n = 0; n < 10; ++n) {
      CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE);
      if (!p) continue;
      p->life = 20;
      p->drawFlags |= 0x200;
      p->dirAngle = OwnerTurn(e);
      MatrixY(p->matrix, p->dirAngle);
      const int c = R(e, 360);
      p->velocity = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, 15.0f));
      // Adds one step of velocity at once, so the streak starts 15 units out along the heading
      // instead of at the effect's centre.
      p->offset += p->velocity;
      // A random point on a circle of radius 3.5, seven units up: c = 0 gives (0, -7, -3.5), c =
      // 90 gives about (3.5, -7, 0).
      p->posAdjust = C3dVector(SinDeg(c) * 3.5f, -7.0f, CosDeg(c) * -3.5f);
      p->speed = -1.2f;
      p->speedAccel = -0.1f;
      // The draw gives 20 to 59, so widths run from 2.0 to 5.9 in tenths.
      p->width = static_cast<float>(R(e, 40) + 20) / 10.0f;
      p->height = 0.2f;
      p->widthSpeed = 0.1f;
      p->widthAccel = -0.01f;
      p->alpha = 0.0f;
      p->maxAlpha = 250.0f;
      p->changeFrame = 10;
      p->chgSpeed = -0.3f;
      p->chgSpeedAccel = 0.001f;
      // Half the maximum a step: full after two steps, with the fade starting at frame 18 of 20.
      p->alphaSpeed = p->maxAlpha * 0.5f;
      p->fadeStart = p->life - 2;
      Texture(*p, "effect\\ac_center2.tga");
      p->ring[0].active = 0;
    }
  }
  // Rings come at frames 36, 39, 42 and so on until the shared count reaches the level. A lone
  // strike of level 3 launches its last one at frame 42.
  if (e.frameCount > 35 && e.frameCount % 3 == 0 && rings && *rings < e.level) {
    const int b = R(e, 360), c = R(e, 360);
    // The result is dropped, but the draw still advances the random sequence; removing it would
    // change the draws that follow.
    R(e, 360);
    CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
    if (p) {
      p->life = 12;
      // Cut to whole degrees, which is what MatrixXY works in.
      p->dirAngle = std::trunc(OwnerTurn(e));
      p->dirPitch = -90.0f;
      MatrixXY(p->matrix, p->dirPitch, p->dirAngle);
      p->velocity = p->matrix.TransformPoint(C3dVector(0.0f, -2.0f, 1.0f));
      p->offset += p->velocity;
      // Integer division on purpose of coarse steps: x becomes 0, 1 or 2 (b % 10 of 3 gives 0, 4
      // gives 1, 9 gives 2), and y runs from -12 to -2.
      p->posAdjust = C3dVector(static_cast<float>((b % 10 + 1) / 5), static_cast<float>((c % 20 + 1) / 2 - 12), 0.0f);
      p->speed = 0.4f;
      // 0.4 / 12 * -0.5 is about -0.0167, so over its 12 frames the ring loses half its speed and
      // ends near 0.2.
      p->speedAccel = p->speed / static_cast<float>(p->life) * -0.5f;
      p->extent2 = 1.5f;
      p->extent = 0.5f;
      p->height = 3.5f;
      p->fadeStart = p->life - p->life / 2;
      Texture(*p, "effect\\magic_green.tga");
    }
    // Counts the attempt even when no primitive could be made, so a failed launch is not tried
    // again and the loop of launches still ends.
    ++*rings;
  }
  return true;
}

}  // namespace

// The text is the key a routine is found under, so renaming a function here does not rename its
// entry.
void RegisterWingRoutines(SkillRoutines& r) {
  r.Register("ProcessGlassWall", ProcessGlassWall);
  r.Register("ProcessGreenWings", ProcessGreenWings);
  r.Register("ProcessVioletWings", ProcessVioletWings);
  r.Register("ProcessFireIvy", ProcessFireIvy);
  r.Register("ProcessLockOn", ProcessLockOn);
  r.Register("ProcessKingsGrace", ProcessKingsGrace);
  r.Register("ProcessBlitzBeat", ProcessBlitzBeat);
}
