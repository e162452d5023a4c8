// Sprite particle scripts: sparkles rising from the owner, single animated
// sprites at the owner, orbiting drops, bolts bending toward the target,
// bouncing coins and a spark fountain.
#include <algorithm>

#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// A draw of 15 with range 30, base 30 and divisor 100 gives 0.45.
float Fraction(CTovEffect& e, int range, int base, float divisor) {
  return static_cast<float>(R(e, range) + base) / divisor;
}

// One rising sparkle of the sprite S with the speed range a; its size is
// drawn after its speed: (r(zRange) + zBase) / zDivisor.
CEffectPrim* RisingSparkle(CTovEffect& e, const char* sprite, int a, int zRange, int zBase, float zDivisor) {
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return nullptr;
  p->life = 40;
  // Distance, direction, speed and size are drawn in this order; swapping them would hand the same
  // random sequence to other fields.
  const float d = static_cast<float>(R(e, 6) + 2);
  PlaceAt(*p, d, static_cast<float>(R(e, 360)), 0.0f);
  p->matrix.MakeRotX(DegToRad(90));
  p->speed = Fraction(e, a, 30, 100.0f);
  p->speedAccel = -(p->speed / static_cast<float>(p->life)) / 2.0f;
  p->size = Fraction(e, zRange, zBase, zDivisor);
  p->spinSpeed = 3.0f;
  FadeSet(*p);
  p->SetEffectSprite(sprite);
  return p;
}

// Takes null too, so a launch that gave nothing can be passed straight in. CopyToParts comes last,
// once the caller has made its own changes to the primitive.
void Finish(CEffectPrim* p) {
  if (p) p->CopyToParts();
}

bool ProcessDetoxication(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) EffectSoundInPlace(e, "effect\\EF_Detoxication.wav");
  // Frame 0 counts too. Minimal effects stretch the interval from 5 frames to 15.
  if (e.frameCount % (Minimal(e) ? 15 : 5) == 0) Finish(RisingSparkle(e, "particle2", 30, 50, 40, 100.0f));
  return true;
}

bool ProcessEnchantPoison(CTovEffect& e, const TovArgs&) {
  for (int f : {0, 5, 11, 18, 26, 40})
    if (At(e, f)) EffectSoundInPlace(e, "effect\\assasin_enchantpoison.wav");
  if (e.frameCount % 3 == 0) Finish(RisingSparkle(e, "particle3", 50, 20, 20, 100.0f));
  return true;
}

bool ProcessPoisonAttack(CTovEffect& e, const TovArgs& a) {
  // Argument 0 plays the sounds and launches on every fifth frame; any other value is silent and
  // launches on every ninth.
  if (a.I(0) == 0) {
    if (At(e, 0)) {
      EffectSoundInPlace(e, "effect\\assasin_enchantpoison.wav");
      EffectSoundInPlace(e, "effect\\EF_PoisonAttack.wav");
    }
    if (e.frameCount % 5 == 0) Finish(RisingSparkle(e, "particle3", 30, 50, 40, 100.0f));
    return true;
  }
  if (e.frameCount % 9 == 0) {
    // The divisor of 170 makes these smaller: a draw of 45 gives 0.5 where 100 would give 0.85.
    CEffectPrim* p = RisingSparkle(e, "particle3", 30, 50, 40, 170.0f);
    // Replaces drawFlags outright, and does so before Finish copies the primitive to its parts.
    if (p && e.Type() == 772) p->drawFlags = 513;
    Finish(p);
  }
  return true;
}

bool ProcessAquaBenedicta(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_Aqua.wav");
  if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
    p->life = e.GetDuration();
    p->posAdjust.y = -20.0f;
    p->frameDelay = 2;
    p->loop = 0;
    SpriteFinish(*p, "성수뜨기");
  }
  return true;
}

bool ProcessChristmas(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->flags |= 0x200;
  p->life = 125;
  p->posAdjust.y = -10.0f;
  // The limits are written back to the effect, so param keeps them after this call.
  if (e.param[0] <= 0.0f) e.param[0] = 1.0f;
  if (e.param[1] < 1.0f) e.param[1] = 1.0f;
  // Capped before the cast, since converting a float beyond the range of int32_t is undefined.
  p->frameDelay = static_cast<int32_t>(std::min(e.param[1], 1.0e6f));
  p->SetEffectSprite("크리스마스");
  const int k = R(e, 10);
  // Values 1, 4 and 7 give the tiny size. k also picks the action, so 7 is action 3 at 0.01 and 6
  // is the same action at full size.
  p->size = k % 3 == 1 ? 0.01f : 1.0f;
  // The action k / 2 from its first motion.
  p->curAction = k / 2;
  p->curMotion = 0;
  p->CopyToParts();
  return true;
}

bool ProcessDarkBreath(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  if (CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE)) {
    p->life = 65;
    p->drawFlags |= 0x200;
    p->posAdjust.y -= 20.0f;
    p->size = 0.8f;
    p->frameDelay = 1;
    p->green = p->blue = 0;
    p->fadeStart = 60;
    SpriteFinish(*p, "DarkBreath");
  }
  return true;
}

void ChimneyPuff(CTovEffect& e, const C3dVector& at) {
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE, at.x, at.y, at.z);
  if (!p) return;
  p->life = e.GetDuration();
  p->spinSpeed = 0.75f;
  // A draw of 15 gives 90 degrees; smaller and larger draws tilt the puff to either side of that
  // before the turn about y.
  p->matrix.MakeRotX(DegToRad(75 + R(e, 30)));
  p->matrix.AppendRotY(DegToRad(R(e, 360)));
  p->posAdjust.y = -9.0f;
  p->speed = Fraction(e, 3, 3, 10.0f);
  p->size = 1.5f;
  // The fade takes the last third of life, whatever the duration: a life of 100 starts it at 67.
  p->fadeStart = p->life - p->life / 3;
  SpriteFinish(*p, "굴뚝연기");
}

bool ProcessChimneySmoke(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (At(e, 0)) ChimneyPuff(e, e.targetPos);
  return true;
}

bool ShowChimneySmokeSprites(CTovEffect& e, const TovArgs&) {
  FollowOwner(e);
  if (!At(e, 0)) return true;
  const int n = 1 + R(e, 4);
  for (int i = 0; i < n; ++i) ChimneyPuff(e, C3dVector());
  return true;
}

CEffectPrim* OrbitDrop(CTovEffect& e) {
  CEffectPrim* p = Launch(e, PRIM_ORBIT_SPRITE);
  return p;
}

// Reads dirAngle and radius, so both must be set first. The point lies radius out along the turned
// z axis, at y -30.
void PlaceOnOrbit(CEffectPrim& p) {
  MatrixY(p.matrix, p.dirAngle);
  p.posAdjust = p.matrix.TransformPoint(C3dVector(0.0f, -30.0f, p.radius));
}

bool ProcessAspersio(CTovEffect& e, const TovArgs&) {
  if (At(e, 70)) EffectSoundInPlace(e, "effect\\priest_aspersio.wav");
  const int f = e.frameCount;
  // The multiples of 5 from 65 to 135 pass, 15 frames in all, each setting the duration to 400
  // again.
  if (f > 60 && f < 140 && f % 5 == 0) {
    e.SetDuration(400);
    if (CEffectPrim* p = OrbitDrop(e)) {
      p->life = 40;
      p->radius = 1.5f;
      p->fallSpeed = 0.19f;
      p->fallAccel = 0.01f;
      p->dirAngle = static_cast<float>(R(e, 360));
      p->size = 1.2f;
      PlaceOnOrbit(*p);
      p->fadeStart = 30;
      SpriteFinish(*p, "particle1");
    }
  }
  // This test ends the routine at the duration; what RunStrAnimation returns is not used.
  if (e.frameCount == e.GetDuration()) return false;
  e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  return true;
}

bool ProcessRisingSparks(CTovEffect& e, const TovArgs&) {
  // Frame 0 launches as well as frame 130, and each time the duration is set anew.
  if (e.frameCount % 130 != 0) return true;
  e.SetDuration(200);
  if (CEffectPrim* p = OrbitDrop(e)) {
    p->life = 300;
    p->radius = 0.1f;
    p->radiusSpeed = 0.2f;
    p->fallSpeed = 0.1f;
    p->fallAccel = 0.005f;
    p->dirAngle = 2.0f;
    p->dirAngleSpeed = 15.0f;
    p->dirAngleAccel = -0.01f;
    p->size = 1.2f;
    PlaceOnOrbit(*p);
    SpriteFinish(*p, "particle1");
  }
  return true;
}

void Bolt(CTovEffect& e, int i, bool red) {
  SprayShot shot;
  shot.offset = C3dVector(0.0f, -10.0f, 0.0f);
  shot.midX = shot.faceX = e.targetPos.x;
  shot.midZ = shot.faceZ = e.targetPos.z;
  // The first three bolts turn by -90, 0 and 90; a fourth red one would turn by 180.
  shot.turn = static_cast<float>(i * 90 - 90);
  shot.red = red ? 250 : 100;
  shot.green = 100;
  shot.blue = red ? 100 : 250;
  shot.size = 1.7f;
  LaunchSpray(e, shot);
}

bool ProcessRedBolts(CTovEffect& e, const TovArgs& a) {
  // A count of zero or less launches nothing.
  if (At(e, 0))
    for (int i = 0; i < a.I(0); ++i) Bolt(e, i, true);
  return true;
}

bool ProcessBlueBolts(CTovEffect& e, const TovArgs&) {
  if (At(e, 0))
    for (int i = 0; i < 3; ++i) Bolt(e, i, false);
  return true;
}

bool ProcessCoin(CTovEffect& e, const TovArgs&) {
  // Minimal effects lose only the coins; the clip and the end at frame 100 stay.
  if (At(e, 20) && !Minimal(e)) {
    for (int n = 0; n < 5; ++n) {
      CEffectPrim* p = Launch(e, PRIM_BOUNCING_SPRITE);
      if (!p) continue;
      p->life = 40 + R(e, 30);
      // Directions are multiples of 30 degrees: a draw of 7 gives 210.
      p->dirAngle = static_cast<float>(30 * R(e, 12));
      PlaceAt(*p, static_cast<float>(2 + R(e, 2)), p->dirAngle, -10.0f);
      MatrixY(p->matrix, p->dirAngle);
      const float life = static_cast<float>(p->life);
      p->speed = Fraction(e, 50, 50, 100.0f);
      p->speedAccel = p->speed / life / -3.5f;
      p->fallSpeed = static_cast<float>(R(e, 100) + 50) / -25.0f;
      // Opposes fallSpeed and would cancel it after a quarter of life: -4 with a life of 50 gives
      // 0.32, which needs 12.5 steps.
      p->fallAccel = -(p->fallSpeed / life * 4.0f);
      p->size = 2.0f;
      p->fadeStart = p->life - p->life / 3;
      p->bounceSound = 1;
      p->frameDelay = 1;
      p->SetEffectSprite("동전");
      p->partCount = 2;
      p->CopyToParts();
    }
  }
  e.RunStrAnimation(0.0f, CTovEffect::kStrOffsetY, 0.0f);
  return e.frameCount < 100;
}

bool ProcessSparkFountain(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  if (!p) return true;
  p->flags |= 0x4 | 0x80;
  p->life = 140;
  e.SetDuration(140);
  p->speed = Fraction(e, 35, 15, 100.0f);
  p->dirAngle = static_cast<float>(R(e, 360));
  p->dirPitch = static_cast<float>(R(e, 360));
  MatrixY(p->matrix, p->dirAngle);
  p->matrix.AppendRotX(DegToRad(static_cast<int>(p->dirPitch)));
  p->posAdjust = p->matrix.TransformPoint(C3dVector(0.0f, 0.0f, static_cast<float>(R(e, 13) + 2)));
  // Added after the transform, so the shift stays vertical whatever the rotation.
  p->posAdjust.y += -10.0f;
  p->period = 5 + R(e, 25);
  p->size = Fraction(e, 70, 30, 100.0f);
  p->alpha = 0.0f;
  p->maxAlpha = 80.0f;
  p->alphaSpeed = p->maxAlpha / 1.5f;
  p->alphaKeyed = 1;
  p->keyIndex = 0;
  // The three lists go together by index: frame 40 has 120 and 200, frame 100 has 0 and 80, so a
  // key added to one needs an entry in the others.
  p->keyFrames = {40.0f, 100.0f};
  p->keyValues = {120.0f, 0.0f};
  p->keyMaxAlpha = {200.0f, 80.0f};
  SpriteFinish(*p, "particle1");
  return true;
}

}  // namespace

// Binds each routine to the text name by which calls find it; the strings are independent of the
// C++ names.
void RegisterSpriteRoutines(SkillRoutines& r) {
  r.Register("ProcessDetoxication", ProcessDetoxication);
  r.Register("ProcessEnchantPoison", ProcessEnchantPoison);
  r.Register("ProcessPoisonAttack", ProcessPoisonAttack);
  r.Register("ProcessAquaBenedicta", ProcessAquaBenedicta);
  r.Register("ProcessChristmas", ProcessChristmas);
  r.Register("ProcessDarkBreath", ProcessDarkBreath);
  r.Register("ProcessChimneySmoke", ProcessChimneySmoke);
  r.Register("ShowChimneySmokeSprites", ShowChimneySmokeSprites);
  r.Register("ProcessAspersio", ProcessAspersio);
  r.Register("ProcessRisingSparks", ProcessRisingSparks);
  r.Register("ProcessRedBolts", ProcessRedBolts);
  r.Register("ProcessBlueBolts", ProcessBlueBolts);
  r.Register("ProcessCoin", ProcessCoin);
  r.Register("ProcessSparkFountain", ProcessSparkFountain);
}
