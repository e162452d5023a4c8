// Ice and stone spikes: walls of three shards, bursts around a point, grids
// of spikes, and lines of shards marching from the caster to the target. A
// shard is a pyramid dart that shoots up along its matrix, slows and fades.
#include <algorithm>
#include <string>

#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

// A drawn whole number is shifted by base, then divided: with 40, 60 and 100, a draw of 20 gives
// 0.8.
float Tenths(CTovEffect& e, int range, int base, float divisor) {
  return static_cast<float>(R(e, range) + base) / divisor;
}

// Builds matrix from dirPitch and dirAngle as they stand now, so both must be set before the call.
// matrix2 gets the same rotation.
void Matrices(CEffectPrim& p) {
  MatrixXY(p.matrix, p.dirPitch, p.dirAngle);
  p.matrix2 = p.matrix;
}

// Launches a dart with its life set and bit 0x1 added to its flags. Life is set here because
// callers derive speedAccel and fadeStart from it. The result is null when the launch gives none,
// and callers then skip that dart.
CEffectPrim* Dart(CTovEffect& e, int life) {
  CEffectPrim* p = Launch(e, PRIM_DART);
  if (!p) return nullptr;
  p->life = life;
  p->flags |= 0x1;
  return p;
}

// The march toward the target: the first step of 5 (or 2), then 2 a frame.
void StartMarch(CTovEffect& e, float firstStep) {
  e.FacePoint(e.targetPos.x, e.targetPos.z);
  C3dMatrix m;
  MatrixY(m, -e.angle);
  e.stepVec = m.TransformPoint(C3dVector(0.0f, 0.0f, firstStep));
  // The step points along +z turned by -angle and is subtracted, so later moves must subtract it
  // too. With a firstStep of 5 the caller's darts stand 5, 7, 9 and so on from the start.
  e.workPos -= e.stepVec;
  e.stepVec = m.TransformPoint(C3dVector(0.0f, 0.0f, 2.0f));
}

// Measures from the marching point by shifting e.pos by workPos for the distance call, then puts
// it back so the effect itself stays in place. At 2.5 or less from the target stepState becomes 1,
// which ends the march.
void TestArrival(CTovEffect& e) {
  const C3dVector place = e.pos;
  e.pos += e.workPos;
  if (e.GetDistance2D(e.targetPos.x, e.targetPos.z) <= 2.5f) e.stepState = 1;
  e.pos = place;
}

bool ProcessIceSpikes(CTovEffect& e, const TovArgs& a) {
  if (Minimal(e)) return true;
  if (At(e, 0)) StartMarch(e, 5.0f);
  // The check precedes TestArrival, so the frame that arrives still launches its dart and the next
  // call stops here.
  if (e.stepState != 0) return true;
  TestArrival(e);
  if (CEffectPrim* p = Dart(e, 40)) {
    p->ring[0].pointFlag[0] = a.I(0) == 3 ? 3 : 0;
    const int g = R(e, 360);
    const float o = Tenths(e, 10, 5, 10.0f);
    p->posAdjust = C3dVector(SinDeg(g) * o, 30.0f, -CosDeg(g) * o) + e.workPos;
    p->size = Tenths(e, 40, 60, 100.0f);
    p->height = Tenths(e, 30, 150, 10.0f);
    p->dirAngle = static_cast<float>(R(e, 360));
    p->dirPitch = static_cast<float>(75 + R(e, 30));
    Matrices(*p);
    p->speed = 3.0f;
    // With speed 3 and life 40 this is -0.15, a twentieth of the speed, in line with the period of
    // 20.
    p->speedAccel = p->speed / static_cast<float>(p->life) * -2.0f;
    p->period = 20;
    p->fadeStart = p->life - 10;
    Texture(*p, "effect\\ice.tga");
  }
  e.workPos -= e.stepVec;
  return true;
}

bool ProcessFrostDiver(CTovEffect& e, const TovArgs&) {
  if (At(e, 0)) {
    EffectSoundInPlace(e, "effect\\EF_FrostDiver.wav");
    e.FacePoint(e.targetPos.x, e.targetPos.z);
    C3dMatrix m;
    MatrixY(m, -e.angle);
    e.stepVec = m.TransformPoint(C3dVector(0.0f, 0.0f, 2.0f));
    e.workPos -= e.stepVec;
  }
  if (e.stepState != 0) return true;
  // workPos moves 2 on every frame but a dart comes on every third, so neighbouring darts stand 6
  // apart.
  if (e.frameCount % 3 == 0) {
    TestArrival(e);
    if (CEffectPrim* p = Dart(e, 40)) {
      // These two results are dropped, but the draws still advance the random sequence, so
      // removing them would change the values drawn below.
      R(e, 360);
      R(e, 360);
      p->posAdjust = C3dVector(0.0f, 20.0f, 0.0f) + e.workPos;
      p->size = Tenths(e, 40, 60, 100.0f);
      p->height = 10.0f;
      p->dirAngle = static_cast<float>(R(e, 360));
      p->dirPitch = static_cast<float>(75 + R(e, 30));
      Matrices(*p);
      p->speed = 3.0f;
      p->speedAccel = p->speed / static_cast<float>(p->life) * -2.0f;
      p->period = 6;
      p->fadeStart = p->life - 10;
      Texture(*p, "effect\\stone.bmp");
    }
  }
  // TestArrival may have set stepState in this call; the second check then leaves workPos at the
  // arrival point.
  if (e.stepState == 0) e.workPos -= e.stepVec;
  return true;
}

void Wall(CTovEffect& e, const char* texture) {
  if (!At(e, 0)) return;
  EffectSoundInPlace(e, "effect\\wizard_icewall.wav");
  e.SetDuration(9999);
  for (int i : {-2, 0, 2}) {
    const int b = R(e, 360);
    CEffectPrim* p = Dart(e, e.GetDuration());
    if (!p) continue;
    // Only z is spread: with b at 60 degrees the shards stand at z 1, 0 and -1.
    p->posAdjust = C3dVector(0.0f, 30.0f, -static_cast<float>(i) * CosDeg(b));
    R(e, 360);
    p->size = 2.5f;
    p->height = Tenths(e, 100, 300, 10.0f);
    p->dirAngle = static_cast<float>(R(e, 360));
    p->dirPitch = static_cast<float>(87 + R(e, 6));
    Matrices(*p);
    p->speed = 3.0f;
    // Divided by 40 and not by life: a life of 9999 would give about -0.0006 instead of -0.15, and
    // the shard would hardly slow.
    p->speedAccel = p->speed / 40.0f * -2.0f;
    p->period = 20;
    p->alpha = 200.0f;
    p->fadeStart = p->life - 10;
    Texture(*p, texture);
  }
}

bool ProcessIceWall(CTovEffect& e, const TovArgs&) {
  Wall(e, "effect\\ice.tga");
  return true;
}

bool ProcessStoneWall(CTovEffect& e, const TovArgs&) {
  Wall(e, "effect\\stone.bmp");
  return true;
}

bool ProcessFrostDiverHit(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\EF_FrostDiver2.wav");
  for (int n = 0; n < 8; ++n) {
    const int b = R(e, 360);
    const float g = Tenths(e, 4, 1, 10.0f);
    CEffectPrim* p = Dart(e, 40);
    if (!p) continue;
    p->posAdjust = C3dVector(SinDeg(b) * g, 30.0f, -CosDeg(b) * g);
    p->size = Tenths(e, 250, 100, 100.0f);
    p->height = Tenths(e, 100, 200, 10.0f);
    p->dirAngle = static_cast<float>(R(e, 360));
    p->dirPitch = static_cast<float>(80 + R(e, 20));
    Matrices(*p);
    p->speed = 3.0f;
    p->speedAccel = p->speed / static_cast<float>(p->life) * -2.0f;
    p->period = 20;
    p->alpha = 200.0f;
    p->fadeStart = p->life - 10;
    Texture(*p, "effect\\ice.tga");
  }
  return true;
}

bool ProcessStoneRing(CTovEffect& e, const TovArgs&) {
  if (!At(e, 0)) return true;
  e.SetDuration(1000);
  static constexpr float kPlaces[3][3] = {{0, 40, -12}, {12, 40, 6}, {-12, 40, 6}};
  for (int i = 0; i < 3; ++i) {
    CEffectPrim* p = Dart(e, 1000);
    if (!p) continue;
    p->drawFlags |= 0x200;
    p->posAdjust = C3dVector(kPlaces[i][0], kPlaces[i][1], kPlaces[i][2]);
    p->size = 0.9f;
    p->height = 25.0f;
    // Gives 720, 600 and 480, the same directions as 0, 240 and 120 degrees.
    p->dirAngle = static_cast<float>(720 - 120 * i);
    p->dirPitch = 75.0f;
    Matrices(*p);
    p->speed = 3.5f;
    p->speedAccel = 0.001f;
    p->period = 10;
    p->fadeStart = p->life - 10;
    Texture(*p, "effect\\stone.bmp");
  }
  return true;
}

bool ProcessStoneSpikes(CTovEffect& e, const TovArgs&) {
  // Runs on every call, ahead of the frame 0 check, so the effect goes on following after the
  // spikes are launched.
  FollowOwner(e);
  if (!At(e, 0)) return true;
  EffectSoundInPlace(e, "effect\\wizard_earthspike.wav");
  Quake(e, 0);
  // The duration is lengthened first because the lives below are derived from it: a draw of 10
  // gives exactly the new duration.
  e.SetDuration(e.GetDuration() + 50);
  for (int z = -10; z <= 10; z += 5) {
    for (int x = -10; x <= 10; x += 5) {
      CEffectPrim* p = Launch(e, PRIM_DART);
      if (!p) continue;
      p->life = R(e, 30) + e.GetDuration() - 10;
      p->flags = 3;
      R(e, 360);
      R(e, 360);
      const int f = Rand(e);
      p->posAdjust = C3dVector(static_cast<float>(x), 10.0f, static_cast<float>(z));
      p->size = Tenths(e, 50, 300, 100.0f);
      // An f of 125 leaves 5 after % 60, so the height is 0.6 + 9 = 9.6; the tallest spike is 15.
      p->height = static_cast<float>(f % 60 + 1) / 10.0f + 9.0f;
      p->dirAngle = static_cast<float>(R(e, 360));
      p->dirPitch = static_cast<float>(80 + R(e, 20));
      Matrices(*p);
      p->changeFrame = 11;
      p->chgSpeed = -1.2f;
      p->chgSpeedAccel = 0.0f;
      p->chgVelocity.y = -1.0f;
      p->chgVelAccel.y = -0.01f;
      p->speed = 1.0f;
      p->speedAccel = 0.01f;
      p->period = 14;
      Texture(*p, "effect\\stone.bmp");
    }
  }
  return true;
}

bool ProcessEarthSpike(CTovEffect& e, const TovArgs& a) {
  if (!At(e, 0)) return true;
  const bool ice = a.I(0) == 2;
  if (ice) {
    // The joined string is a temporary that lives until the end of this statement, so its c_str
    // must not be kept for later.
    EffectSoundInPlace(e, ("effect\\EF_IceArrow" + std::to_string(1 + R(e, 3)) + ".wav").c_str());
  } else {
    EffectSoundInPlace(e, "effect\\wizard_earthspike.wav");
  }
  const char* texture = ice ? "effect\\ice.tga" : "effect\\stone.bmp";
  Quake(e, 1);
  QuakeStrengths(e, 1.0f, 0.24f, 0.2f);
  if (CEffectPrim* p = Launch(e, PRIM_DART)) {
    p->life = 240;
    p->flags = 3;
    R(e, 360);
    R(e, 360);
    p->posAdjust = C3dVector(0.0f, 10.0f, 0.0f);
    p->size = Tenths(e, 50, 300, 100.0f);
    p->height = 18.0f;
    p->dirAngle = static_cast<float>(R(e, 360));
    p->dirPitch = static_cast<float>(80 + R(e, 20));
    Matrices(*p);
    p->speed = 1.0f;
    p->speedAccel = 0.01f;
    p->alpha = 250.0f;
    p->period = 15;
    p->changeFrame = 12;
    p->chgSpeed = -1.2f;
    p->chgSpeedAccel = 0.0f;
    p->fadeStart = p->life - 10;
    Texture(*p, texture);
  }
  for (int angle = 60; angle <= 360; angle += 60) {
    const int b = R(e, angle);
    CEffectPrim* p = Dart(e, 240);
    if (!p) continue;
    const int turn = R(e, 360);
    R(e, 360);
    p->posAdjust = C3dVector(SinDeg(turn) * 3.5f, 20.0f, -CosDeg(turn) * 3.5f);
    p->size = Tenths(e, 100, 400, 100.0f);
    p->height = 20.0f;
    // The heading widens with angle: 120 with a b of 100 gives 160, while 360 with a b of 200
    // would give 500 and is held at 360. The place on the circle comes from turn and is
    // independent of it.
    p->dirAngle = static_cast<float>(std::min(angle + b - 60, 360));
    p->dirPitch = 100.0f;
    Matrices(*p);
    p->speed = 1.5f;
    p->speedAccel = 0.0f;
    p->alpha = 250.0f;
    p->period = 2;
    p->fadeStart = p->life - 10;
    Texture(*p, texture);
  }
  return true;
}

bool ProcessIceBurst(CTovEffect& e, const TovArgs&) {
  ScreenAnchor(e);
  if (At(e, 0)) {
    for (int i = 0; i < 9; ++i) {
      const int t = 40 * i;
      CEffectPrim* p = Launch(e, PRIM_SCREEN_DIAMOND);
      if (!p) continue;
      p->life = 15;
      p->dirAngle = static_cast<float>(t - 15 + R(e, 60));
      p->spin = p->dirAngle;
      float c;
      // Shards 0, 3 and 6 are long and quick; the six between them are short and slower.
      if (i % 3 != 0) {
        p->height = static_cast<float>(45 + R(e, 5));
        p->width = 4.0f;
        c = 4.8f;
      } else {
        p->height = static_cast<float>(100 + R(e, 10));
        p->width = 10.0f;
        c = 12.8f;
      }
      // The division is between whole numbers: a draw of 37 adds 3, so a short shard starts at
      // 7.8.
      p->speed = static_cast<float>(R(e, 45) / 10) + c;
      p->speedAccel = -(p->speed / static_cast<float>(p->life)) / 1.5f;
      const float k = static_cast<float>(R(e, 5));
      p->posAdjust.x = SinDeg(t) * k;
      p->posAdjust.y = -CosDeg(t) * k - 20.0f;
      Matrices(*p);
      p->period = 20;
      p->alpha = 200.0f;
      p->fadeStart = p->life - 10;
      Texture(*p, "effect\\ice.tga");
    }
  }
  if (At(e, 0) || At(e, 7)) {
    if (CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE)) {
      p->life = 25;
      p->speed = 0.85f;
      p->dirAngle = static_cast<float>(R(e, 40) - 20);
      p->width = p->height = 1.0f;
      p->widthSpeed = p->heightSpeed = 6.0f;
      p->changeFrame = 10;
      p->chgWidthSpeed = p->chgHeightSpeed = 0.5f;
      p->fadeStart = p->life - p->life / 3;
      Texture(*p, "effect\\smoke.tga");
      p->ring[0].active = 0;
    }
  }
  return true;
}

}  // namespace

// The strings are the keys by which calls find the routines, so a string must change together with
// the calls that name it.
void RegisterSpikeRoutines(SkillRoutines& r) {
  r.Register("ProcessIceSpikes", ProcessIceSpikes);
  r.Register("ProcessFrostDiver", ProcessFrostDiver);
  r.Register("ProcessIceWall", ProcessIceWall);
  r.Register("ProcessStoneWall", ProcessStoneWall);
  r.Register("ProcessFrostDiverHit", ProcessFrostDiverHit);
  r.Register("ProcessStoneRing", ProcessStoneRing);
  r.Register("ProcessStoneSpikes", ProcessStoneSpikes);
  r.Register("ProcessEarthSpike", ProcessEarthSpike);
  r.Register("ProcessIceBurst", ProcessIceBurst);
}
