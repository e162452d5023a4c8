// Ground and mark routines: trap sparks, water out of the ground, stone
// curse rings, sonic blow, yellow ring pulses, rising bubbles, the
// concentration rings and bursts, ground lines, floating marks over the
// owner, slash arcs and safety lines. Each runs once per logic frame of its
// effect and launches its primitives on the frames named.
//
// A quotient of two whole numbers (a rand() draw over a divisor) is a whole
// quotient, as these effects have always drawn them.
#include <algorithm>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"
#include "world/view/GameObject.h"

using namespace tov_steps;

namespace {

float F(int v) { return static_cast<float>(v); }
float Q(int a, int b) { return static_cast<float>(a / b); }

// An effect without a carrier sends nothing, so callers need no test of their own. The sender
// argument is null.
void OwnerMsg(CTovEffect& e, ActorMsg msg, int64_t a = 0, int64_t b = 0, int64_t c = 0) {
  if (CRenderObject* owner = e.Carrier()) owner->SendMsg(nullptr, msg, a, b, c, 0);
}

// Each link of the chain (environment, context, scene) may be missing; the height then falls back
// to 0, so callers get a usable number either way.
float Ground(const CTovEffect& e, float x, float z) {
  const EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  return fx && fx->scene ? fx->scene->GroundHeight(x, z) : 0.0f;
}

// --- trap sparks, water out of the ground

bool ShowRemoveTrap(CTovEffect& e, const TovArgs&) {
  // The sound plays on frame 0 alone, while the sparks below come in two volleys, on frames 0 and
  // 7, of 12 each: 24 in all when each launch succeeds.
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\hunter_removetrap.wav");
  if (!At(e, 0) && !At(e, 7)) return true;
  for (int i = 0; i < 12; ++i) {
    CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
    // A failed launch ends this volley but returns true, so the effect itself goes on; the sparks
    // already launched stay.
    if (!p) return true;
    p->SetEffectSprite("particle1");
    p->life = 50;
    p->radiusSpeed = 0.2f;
    p->fallSpeed = -2.0f;
    // Q divides whole numbers, so any draw from 0 to 999 adds 0 and the acceleration stays 0.08.
    p->fallAccel = 0.08f + Q(R(e, 10), 1000);
    p->dirAngle = F(R(e, 360));
    MatrixY(p->matrix, p->dirAngle);
    // The matrix must already hold the turn by dirAngle here: it carries a point at distance
    // radius along z onto a circle round the effect. The radius itself is not set in this routine,
    // so it is the one the primitive came with.
    p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, p->radius));
    p->size = 0.8f;
    p->fadeStart = 35;
    p->CopyToParts();
  }
  return true;
}

bool ShowWaterOut(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\wizard_waterball_chulung.wav");
  CEffectPrim* p = Launch(e, PRIM_CARD_MISSILE);
  if (!p) return true;
  // The rise velocity below divides by this life, so life has to be set first. The total rise is
  // 25 units whatever the duration: 50 frames give -0.5 a frame, 25 frames give -1.0. Negative y
  // is up.
  p->life = e.GetDuration();
  p->flags = 0x40 | 0x100;
  p->drawFlags |= 2;
  p->loop = 1;
  p->width = p->height = 3.5f;
  // An effect without frames rises nothing (no division by zero).
  p->velocity.y = p->life > 0 ? -25.0f / F(p->life) : 0.0f;
  p->posAdjust = C3dVector(0.0f, -5.0f, 0.0f);
  p->frameDelay = 5;
  p->texCount = 3;
  // The slots are allocated before SetTexture fills them; texCount, the allocation and the indices
  // 0 to 2 have to agree.
  p->AllocTextures(3);
  p->SetTexture(0, "effect\\water_out_a.bmp");
  p->SetTexture(1, "effect\\water_out_b.bmp");
  p->SetTexture(2, "effect\\water_out_c.bmp");
  return true;
}

// --- stone curse rings

void StoneRing(CTovEffect& e, int life) {
  // The ring grows at speed 7 and is braked by 14 / (life + 40) a frame, so the speed is used up
  // after (life + 40) / 2 frames. A life of 40 gives -0.175 and stops the growth just as the ring
  // ends; a life of 100 gives -0.1, stops it at frame 70 and draws the ring in for the last 30.
  // The test on span keeps a life of -40 from dividing by zero.
  CEffectPrim* p = Launch(e, PRIM_SCREEN_RING);
  if (!p) return;
  p->life = life;
  p->fadeStart = 0;
  p->posAdjust = C3dVector(0.0f, -20.0f, 0.0f);
  p->arcStep = 10.0f;
  p->extent = 10.0f;
  p->radiusSpeed = 7.0f;
  const float span = F(life) + 40.0f;
  p->radiusAccel = span != 0.0f ? -2.0f * 7.0f / span : 0.0f;
  Texture(*p, "effect\\alpha_center.tga");
}

bool ShowStoneCurseCast(CTovEffect& e, const TovArgs&) {
  // Called on every frame, not just the launching one, and ahead of the launch.
  ScreenAnchor(e);
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_StoneCurse.wav");
    StoneRing(e, e.GetDuration());
  }
  return true;
}

bool ShowOverthrustPillar(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\black_overthrust.wav");
    EffectSoundInPlace(e, "effect\\EF_StoneCurse.wav");
    // From here GetDuration() no longer describes the ring, so the ring gets a fixed life of 40.
    // Passing the duration instead would make it live 9999 frames with almost no braking.
    e.SetDuration(9999);
    StoneRing(e, 40);
  }
  ScreenAnchor(e);
  return true;
}

// --- sonic blow, yellow ring pulses

bool ShowSonicBlow(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\assasin_sonicblow.wav");
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return true;
  p->life = 12;
  // One heading serves both dirAngle and the matrix, so the funnel's facing and its line of flight
  // agree. The matrix has to be built before the velocity is turned through it.
  const int c = StrikeHeading(e);
  p->dirAngle = F(c);
  p->dirPitch = -90.0f;
  MatrixXY(p->matrix, -90.0f, F(c));
  p->velocity = p->matrix.TransformPoint(C3dVector(0.0f, -2.0f, 0.0f));
  // Adds one frame of travel up front, so the funnel starts a step along its path and not at the
  // centre.
  p->offset += p->velocity;
  // Whole division makes these coarse steps: draws of 0 to 9 give x from 0 to 2, and draws of 0 to
  // 19 give y from -11 to -1. Separate statements also fix the order of the two draws, which C++
  // leaves open for constructor arguments.
  const int x = (1 + R(e, 10)) / 4;
  const int y = (1 + R(e, 20)) / 2 - 11;
  p->posAdjust = C3dVector(F(x), F(y), 0.0f);
  p->speed = 0.4f;
  // Takes off half of the speed over the 12 frames of life: 0.4 falls to 0.2. The 0.4 and the 12
  // repeat speed and life above and must change with them.
  p->speedAccel = -0.5f * 0.4f / 12.0f;
  p->extent2 = 7.0f;
  p->extent = 4.0f;
  p->height = 3.5f;
  p->fadeStart = 6;
  Texture(*p, "effect\\magic_red.tga");
  return true;
}

bool ShowYellowRingRise(CTovEffect& e, const TovArgs&) {
  // A new ring starts every 25 frames for as long as the effect runs. Later rings live 60 frames,
  // so up to three of them overlap on top of the first, which lasts the whole duration.
  if (e.frameCount % 25 != 0) return true;
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return true;
  const bool first = e.frameCount == 0;
  p->life = first ? e.GetDuration() : 60;
  p->dirAngleSpeed = 1.5f;
  p->dirAngleAccel = 0.03f;
  p->extent2 = first ? 11.0f : 10.5f;
  p->extent = 7.5f;
  if (!first) {
    // Later rings shrink at first: -0.12 with 0.003 added a frame reaches 0 after 40 frames, and
    // then they widen again for the 20 left. Both extents share the figures, so the gap of 3
    // between them holds.
    p->extentSpeed = p->extent2Speed = -0.12f;
    p->extentAccel = p->extent2Accel = 0.003f;
  }
  p->height = 7.5f;
  p->alpha = 240.0f;
  // The first ring fades over the last tenth of its life: 100 frames start the fade at 90. Below
  // 10 frames the whole quotient is 0 and the fade start equals the life.
  p->fadeStart = first ? p->life - p->life / 10 : 30;
  Texture(*p, "effect\\ring_yellow.tga");
  return true;
}

// --- rising bubbles

bool ShowParticleRainB(CTovEffect& e, const TovArgs&) {
  if (e.frameCount % 5 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
      p->SetEffectSprite("particle3");
      p->life = 10;
      p->matrix.MakeRotX(DegToRad(90));
      // Any draw below 60 keeps the sum under 80, so the whole quotient is 0. speedAccel is
      // derived from this speed and is then 0 too; for another speed it would take off half over
      // the 10 frames of life.
      p->speed = Q(20 + R(e, 20), 80);
      p->speedAccel = -0.5f * p->speed / 10.0f;
      p->size = 0.8f;
      p->spinSpeed = 3.0f;
      p->alpha = 70.0f;
      p->alphaSpeed = p->maxAlpha / 10.0f;
      p->fadeStart = 8;
      p->CopyToParts();
    }
  }
  // Set afresh on each frame from the current x and z, so the effect stays 4.5 above the terrain
  // when it moves over a slope. Without a scene Ground gives 0 and the height is -4.5.
  e.pos.y = Ground(e, e.pos.x, e.pos.z) - 4.5f;
  return true;
}

// --- concentration rings and bursts

void ConcentrationRing(CTovEffect& e, float rise, int life) {
  // Alpha climbs by 4.5 a frame and reaches its ceiling of 90 after 20 frames, while the fade
  // starts 10 frames before the end. A life of 30 therefore peaks just as it begins to fade (frame
  // 20); a shorter one starts fading before it reaches 90.
  CEffectPrim* p = Launch(e, PRIM_ORBIT_FUNNEL);
  if (!p) return;
  p->life = life;
  p->extent2 = p->extent = 4.5f;
  p->height = 10.0f;
  p->heightSpeed = rise;
  p->heightAccel = 0.01f;
  p->alpha = 0.0f;
  p->alphaSpeed = 90.0f / 20.0f;
  p->maxAlpha = 90.0f;
  p->fadeStart = life - 10;
  Texture(*p, "effect\\alpha_down.tga");
}

// Follows the owner on every frame, launches one ring on the given frame and lets the animation
// clip decide when the effect ends. A clip that ends before that frame means no ring and no sound,
// which matters for the late variant at frame 30.
bool ConcentrationAt(CTovEffect& e, int frame, float rise, int life) {
  FollowOwner(e);
  if (At(e, frame)) {
    FlatSound(e, "effect\\ac_concentration.wav");
    ConcentrationRing(e, rise, life);
  }
  return e.RunStrUntilDone();
}

bool ProcessConcentrationEarly(CTovEffect& e, const TovArgs&) { return ConcentrationAt(e, 0, 2.0f, 50); }
bool ProcessConcentrationLate(CTovEffect& e, const TovArgs&) { return ConcentrationAt(e, 30, 1.9f, 30); }

// There is no frame test here: each call launches a ring, so the caller decides how many appear.
// The first argument is read as a float for the rise, the second as a whole number for the life.
bool LaunchGlowColumn(CTovEffect& e, const TovArgs& a) {
  ConcentrationRing(e, a.F(0), a.I(1));
  return true;
}

// tint is sent to the owner's own sprite, colour goes to the sparks, and sound says whether the
// cast sound is played on frame 18.
struct Burst {
  int tint[3];
  bool sound;
  int colour[3];
};

// The tinted owner with red sparks rising round it until frame 150; from
// frame 151 the tint ends and so does the effect, whatever the clip does.
bool ConcentrationBurst(CTovEffect& e, const Burst& b) {
  const int f = e.frameCount;
  if (f >= 151) {
    // Undoes the Tint sent on frame 0, and has to be sent before false ends the effect.
    OwnerMsg(e, ActorMsg::ClearTint);
    return false;
  }
  if (f == 0) {
    OwnerMsg(e, ActorMsg::Tint, b.tint[0], b.tint[1], b.tint[2]);
    ConcentrationRing(e, 1.0f, 50);
  }
  if (f == 18) {
    Quake(e, 1);
    if (b.sound) FlatSound(e, "effect\\ac_concentration.wav");
  }
  FollowOwner(e);
  // Frames 16, 20 and so on to 108 launch 24 sparks. The last one lives 40 frames, to 148, so the
  // sparks are over before the effect ends at 151.
  if (f >= 16 && f <= 108 && f % 4 == 0) {
    if (CEffectPrim* p = Launch(e, PRIM_CROSS_MISSILE)) {
      p->life = 40;
      // The matrix serves twice: first a random turn that places the spark 2 to 8 units out, then,
      // overwritten, the upright direction of flight. Swapping the two steps would put the sparks
      // in the wrong place.
      MatrixY(p->matrix, F(R(e, 360)));
      p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, F(2 + R(e, 7))));
      p->matrix.MakeRotX(DegToRad(90));
      // The whole quotient is 0 for draws below 40 and 1 for 40 to 49, so about one spark in five
      // moves under its own speed. The width likewise comes out as a whole number from 3 to 8.
      p->speed = Q(20 + R(e, 50), 60);
      p->width = Q(30 + R(e, 60), 10);
      p->height = 0.2f;
      p->red = b.colour[0];
      p->green = b.colour[1];
      p->blue = b.colour[2];
      p->alpha = 0.0f;
      // Adds 9 a frame, reaching 180 after 20 frames, which is also where the fade starts for a
      // life of 40.
      p->alphaSpeed = 180.0f / 20.0f;
      p->maxAlpha = 180.0f;
      p->fadeStart = p->life - 20;
      Texture(*p, "effect\\ac_center2.tga");
      p->ring[0].active = 0;
    }
  }
  // The clip is advanced but its result is dropped, so a short clip cannot cut off the sparks or
  // skip the ClearTint.
  e.RunStrUntilDone();
  return true;
}

bool ShowConcentrationBurst(CTovEffect& e, const TovArgs&) {
  return ConcentrationBurst(e, {{250, 120, 120}, true, {240, 0, 0}});
}

bool ProcessCenterBurst(CTovEffect& e, const TovArgs&) {
  return ConcentrationBurst(e, {{250, 250, 200}, false, {240, 240, 120}});
}

// --- ring-record marks on the ground and over the owner

CEffectPrim* RingMark(CTovEffect& e, int32_t kind, const char* texture, float size) {
  FollowOwner(e);
  // A null result means either a later frame or a failed launch. Callers treat both alike and
  // return true, so their setup runs once at most while the owner is still followed on each frame.
  if (!At(e, 0)) return nullptr;
  CEffectPrim* p = Launch(e, kind);
  if (!p) return nullptr;
  p->drawFlags = 5;
  p->life = e.GetDuration();
  // A null texture leaves the choice to the caller, as ShowFloatingIcons does.
  if (texture) Texture(*p, texture);
  p->size = size;
  return p;
}

void AllOff(CEffectPrim& p) {
  for (PrimRing& r : p.ring) r.active = 0;
}

// Sets the two ends of a segment on the ground plane; the y of both points is left as it was.
void Ends(PrimRing& r, float x2, float z2, float x0, float z0) {
  r.point[2].x = x2;
  r.point[2].z = z2;
  r.point[0].x = x0;
  r.point[0].z = z0;
}

bool LaunchFloatingRing(CTovEffect& e, const TovArgs& a) {
  // Kind 0 draws four faint lines from random points to the centre. Kinds 3 and 4 draw two
  // crossing lines of length 12. Kinds 1 and 2 draw four skewed lines through the centre: s = 2
  // runs from (2, -3) to (-2, 3), and for the last two rings from (-3, 2) to (3, -2). Any other
  // kind leaves the active flags and the ends untouched.
  const int kind = a.I(1);
  CEffectPrim* p = RingMark(e, PRIM_LIGHT_CURTAINS, a.S(0), 0.0f);
  if (!p) return true;
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p->ring[static_cast<size_t>(k)];
    r.ringFrame = 0;
    r.arcSpan = static_cast<int16_t>(R(e, 360));
    if (kind == 0) {
      r.active = 1;
      const int x = R(e, 40) - 20;
      const int z = R(e, 40) - 20;
      Ends(r, F(x), F(z), 0.0f, 0.0f);
      r.alpha = 15;
    } else if (kind == 3 || kind == 4) {
      r.active = k < 2 ? 1 : 0;
      if (k == 0) Ends(r, 6.0f, 0.0f, -6.0f, 0.0f);
      if (k == 1) Ends(r, 0.0f, -6.0f, 0.0f, 6.0f);
      r.alpha = 100;
    } else if (kind == 1 || kind == 2) {
      r.active = 1;
      const float s = F(R(e, 7) - 3);
      if (k < 2)
        Ends(r, s, -3.0f, -s, 3.0f);
      else
        Ends(r, -3.0f, s, 3.0f, -s);
      r.alpha = 50;
    }
    if (kind != 0) r.pointHeight[0] = F(kind);
  }
  return true;
}

// The image of a floating mark: a random one for the kinds with a set.
const char* MarkImage(CTovEffect& e, int kind, const char* given) {
  static const char* const kGems[3] = {"effect\\레드젬스톤.bmp", "effect\\블루젬스톤.bmp", "effect\\옐로우젬스톤.bmp"};
  static const char* const kSpells[8] = {"effect\\spell_01.bmp", "effect\\spell_02.bmp", "effect\\spell_03.bmp",
                                         "effect\\spell_04.bmp", "effect\\spell_05.bmp", "effect\\spell_06.bmp",
                                         "effect\\spell_07.bmp", "effect\\spell_08.bmp"};
  // The draw is used as an index, so it has to stay below the table size given to R. A table that
  // grows needs its new size here as well.
  if (kind == 5) return kGems[R(e, 3)];
  if (kind == 2) return Rand(e) % 2 != 0 ? "effect\\melody_b.bmp" : "effect\\melody_a.bmp";
  if (kind == 8) return kSpells[R(e, 8)];
  return given;
}

bool ShowFloatingIcons(CTovEffect& e, const TovArgs& a) {
  const int kind = a.I(1);
  CEffectPrim* p = RingMark(e, PRIM_BOB_GLOW, nullptr, 0.0f);
  if (!p) return true;
  // Chosen after RingMark has succeeded, so the random draw is made just once and not on each
  // frame.
  Texture(*p, MarkImage(e, kind, a.S(0)));
  AllOff(*p);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.radius = kind == 1 ? 5.0f : kind == 4 ? 15.0f : kind == 6 ? 8.0f : kind == 9 ? 1.5f : 3.0f;
  r.alpha = 200;
  r.point[0].x = e.pos.x;
  r.point[0].z = e.pos.z;
  // Six units above the effect, as y grows downward.
  r.point[2].y = e.pos.y - 6.0f;
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.arcSpan = 45;
  r.pointFlag[0] = 0;
  r.pointFlag[2] = 2;
  r.pointHeight[7] = r.pointHeight[8] = 0.0f;
  switch (kind) {
    case 2:
      // The three other records are switched on but invisible at alpha 0; their remaining fields
      // keep what the primitive came with.
      for (size_t k = 1; k < 4; ++k) {
        p->ring[k].active = 1;
        p->ring[k].alpha = 0;
      }
      break;
    // The switch runs after the common setup because it overrides it: pointFlag[2] is 2 by
    // default, the kind itself for 3, 7 and 9, and 4 for kinds 5 and 6.
    case 3: case 7: r.pointFlag[2] = static_cast<uint8_t>(kind); break;
    case 4: r.pointHeight[9] = 10.0f; break;
    case 5: case 6: r.pointFlag[2] = 4; break;
    case 9:
      r.pointFlag[2] = 9;
      r.pointFlag[3] = 6;
      break;
    default: break;
  }
  return true;
}

void ClearSegments(PrimRing& r) {
  std::fill(std::begin(r.pointHeight), std::end(r.pointHeight), 0.0f);
  std::fill(std::begin(r.pointFlag), std::end(r.pointFlag), uint8_t{0});
}

bool LaunchSlashFan(CTovEffect& e, const TovArgs& a) {
  CEffectPrim* p = RingMark(e, PRIM_WOBBLE_RING, a.S(0), F(a.I(1)));
  if (!p) return true;
  AllOff(*p);
  PrimRing& r = p->ring[0];
  r.active = 1;
  r.ringFrame = 0;
  r.arcSpan = 315;
  r.height = F(25 + R(e, 10));
  r.startAngle = static_cast<int16_t>(R(e, 360));
  r.alpha = static_cast<int16_t>(50 - R(e, 10));
  r.tilt = 90;
  r.variant = static_cast<int16_t>(R(e, 360));
  r.point[0].y = 0.0f;
  // Clears just pointHeight and pointFlag, so it may follow the other assignments without losing
  // them.
  ClearSegments(r);
  return true;
}

bool ShowSafeLine(CTovEffect& e, const TovArgs& a) {
  CEffectPrim* p = RingMark(e, PRIM_RISING_GLOWS, a.S(0), 1.0f);
  if (!p) return true;
  AllOff(*p);
  for (size_t k = 0; k < 2; ++k) {
    PrimRing& r = p->ring[k];
    r.active = 1;
    // Each of the two records draws its own starting age and radius, so the pair does not move in
    // step.
    r.ringFrame = R(e, 11);
    r.radius = F(5 + R(e, 6));
    r.alpha = 0;
    r.point[0] = e.pos;
    r.point[2].y = e.pos.y;
    r.arcSpan = 45;
    r.pointFlag[0] = 0;
    // Narrowed to one byte: a value above 255 wraps, so 256 would be stored as 0.
    r.pointFlag[1] = static_cast<uint8_t>(a.I(1));
    r.pointFlag[2] = 2;
    r.pointHeight[7] = r.pointHeight[8] = 0.0f;
  }
  return true;
}

}  // namespace

// The routines sit in an unnamed namespace, so this table is how other code reaches them. A new
// routine has to be added here, and a changed string breaks any lookup by the old name.
void RegisterGroundMarkRoutines(SkillRoutines& r) {
  r.Register("ShowRemoveTrap", ShowRemoveTrap);
  r.Register("ShowWaterOut", ShowWaterOut);
  r.Register("ShowStoneCurseCast", ShowStoneCurseCast);
  r.Register("ShowOverthrustPillar", ShowOverthrustPillar);
  r.Register("ShowSonicBlow", ShowSonicBlow);
  r.Register("ShowYellowRingRise", ShowYellowRingRise);
  r.Register("ShowParticleRainB", ShowParticleRainB);
  r.Register("ProcessConcentrationEarly", ProcessConcentrationEarly);
  r.Register("ProcessConcentrationLate", ProcessConcentrationLate);
  r.Register("LaunchGlowColumn", LaunchGlowColumn);
  r.Register("ShowConcentrationBurst", ShowConcentrationBurst);
  r.Register("ProcessCenterBurst", ProcessCenterBurst);
  r.Register("LaunchFloatingRing", LaunchFloatingRing);
  r.Register("ShowFloatingIcons", ShowFloatingIcons);
  r.Register("LaunchSlashFan", LaunchSlashFan);
  r.Register("ShowSafeLine", ShowSafeLine);
}
