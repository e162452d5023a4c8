/*
 * Carries thrown items to a target. CThrowItemEffect makes trailCount particles for each of
 * throwCount throws, and InitParticle gives them look, speed and start by typeId, while
 * AimParticle finds direction and flight length. Each update walks the particles in list order:
 * the leader of a throw moves itself, and its afterimages take over the state left in lastPos,
 * lastSpin and lastAlpha by the one before, so that order must be kept. CAxeBoomerang moves a
 * single looping clip along a curve to the target and back, steered by progress.
 */
#include "effect/classes/thrown/ThrownEffects.h"

#include <algorithm>
#include <cmath>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {

// Null means the id has no item picture, and InitParticle then sets none here; the spheres get
// theirs from SphereTexture.
const char* ItemTexture(int32_t type) {
  switch (type) {
    case effect_ids::kThrowBottle: return "유저인터페이스\\item\\빈병.bmp";
    case effect_ids::kThrowPotion: return "유저인터페이스\\item\\빈포션병.bmp";
    case effect_ids::kThrowStone: return "유저인터페이스\\item\\돌.bmp";
    case effect_ids::kThrowFireBottle: return "유저인터페이스\\item\\화염병.bmp";
    case effect_ids::kThrowBerserkPotion: return "유저인터페이스\\item\\버서크포션.bmp";
    case effect_ids::kThrowVenomKnife: return "유저인터페이스\\item\\베넘나이프.bmp";
    case effect_ids::kThrowShuriken: return "유저인터페이스\\item\\수리검.bmp";
    case effect_ids::kThrowKunai:
    case effect_ids::kThrowKunaiFan: return "유저인터페이스\\item\\쿠나이_독.bmp";
    case effect_ids::kThrowFuuma: return "유저인터페이스\\item\\풍마_열화.bmp";
    case effect_ids::kThrowCoin:
    case effect_ids::kThrowCoinShower: return "effect\\coin_a.bmp";
    case effect_ids::kThrowSpore: return "유저인터페이스\\item\\폭탄버섯포자.bmp";
    case effect_ids::kThrowAcidBottle: return "유저인터페이스\\item\\염산병.bmp";
    case effect_ids::kThrowFireKunai: return "유저인터페이스\\item\\쿠나이_화.bmp";
    default: return nullptr;
  }
}

const char* SphereTexture(int kind) {
  switch (kind) {
    case 1: return "effect\\WaterOrb.bmp";
    case 2: return "effect\\StoneOrb.bmp";
    case 3: return "effect\\FireOrb.bmp";
    case 4: return "effect\\LightningOrb.bmp";
    default: return nullptr;
  }
}

}  // namespace

void CThrowItemEffect::Init() {
  // The counts must be final before the loop below: a fan makes 8 throws of 4 particles, 32 in
  // all, while five spheres with one particle each make 5.
  if (typeId == effect_ids::kThrowKunaiFan) throwCount = 8;
  if (typeId == effect_ids::kThrowCoinShower) throwCount = 10;
  if (typeId == effect_ids::kThrowSpheres) {
    EffectOwner owner;
    // Without its owner nobody knows the spheres: nothing is thrown.
    throwCount = 0;
    if (FindOwner(ownerId, owner)) {
      throwCount = std::clamp(owner.sphereCount, 0, kMaxThrows);
      trailCount = 1;
    }
  }
  for (int i = 0; i < throwCount; ++i) {
    for (int j = 0; j < trailCount; ++j) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      // j becomes the particle's index and i its subIndex: index 0 leads a throw and the higher
      // ones are its afterimages. The inner loop over j keeps each leader directly in front of its
      // own afterimages.
      Tag(*p, 1, j, i);
      particles.push_back({p, 0, 0.0f, 0.0f});
      // The item is stored first because InitParticle writes into the list's copy. The reference
      // must not be kept past this call, as the next push_back may move the items.
      InitParticle(particles.back());
    }
  }
}

void CThrowItemEffect::AimParticle(Item& item) {
  const GroundAim aim = AimOnGround(position, targetPosition);
  heightDelta = targetPosition.y - position.y;
  int direction = aim.direction;
  // Spreads the fan evenly around the full circle: with 8 throws the step is 45 degrees, so
  // subIndex 3 turns by 135.
  if (typeId == effect_ids::kThrowKunaiFan && throwCount > 0) direction += 360 / throwCount * item.p->subIndex;
  item.direction = Wrap360(direction);
  item.distance = aim.distance;
  // Takes the first whole frame count that carries the item beyond the target: distance 50 at
  // speed 2 gives 26, since 25 frames only reach it. If no count below 100 does, flightFrames
  // keeps its former value. The field is shared, so the item aimed last sets it for all.
  for (int i = 0; i < 100; ++i) {
    if (static_cast<float>(i) * item.speed > item.distance) {
      flightFrames = i;
      break;
    }
  }
}

// Sets the running position that UpdateParticle moves on. Lift is subtracted from y, as it is for
// the arc.
void CThrowItemEffect::Start(Item& item, float lift) {
  item.p->userVectorA = C3dVector(position.x, position.y - lift, position.z);
}

void CThrowItemEffect::SetupBottle(Item& item) {
  CParticle& p = *item.p;
  // Comes first because the speed below is a share of the distance found here. Distance 50 gives
  // speed 2, so near and far throws alike take about 25 frames.
  AimParticle(item);
  lifetime = 300;
  arcHeight = 1.0f;
  p.size = 1.5f;
  p.SetRGB(255, 255, 255);
  p.angle = 0.0f;
  item.speed = item.distance / 25.0f;
  p.alpha = 255;
  Start(item, 8.0f);
  p.destBlend = 6;
}

void CThrowItemEffect::SetupTintedBottle(Item& item, int kind) {
  static constexpr int16_t kTints[6][3] = {{255, 135, 135}, {255, 205, 135}, {255, 255, 135},
                                           {255, 255, 255}, {135, 135, 255}, {255, 255, 255}};
  CParticle& p = *item.p;
  AimParticle(item);
  lifetime = 300;
  arcHeight = 30.0f;
  p.size = 1.5f;
  // Kinds 1 to 6 pick rows 0 to 5; any other kind leaves the particle's colour as it was. Kinds 4
  // and 6 have the same tint and differ only in the blend set below.
  if (kind >= 1 && kind <= 6) p.SetRGB(kTints[kind - 1][0], kTints[kind - 1][1], kTints[kind - 1][2]);
  p.angle = 0.0f;
  item.speed = item.distance / 25.0f;
  p.alpha = 255;
  Start(item, 8.0f);
  if (kind != 6) p.destBlend = 6;
}

// The speed is fixed, so the flight grows with the distance: 60 units at speed 3 take 21 frames.
// Aiming is left to the end of InitParticle.
void CThrowItemEffect::SetupBlade(Item& item) {
  CParticle& p = *item.p;
  lifetime = 200;
  arcHeight = 1.0f;
  p.size = 2.0f;
  p.SetRGB(255, 200, 255);
  p.angle = 330.0f;
  item.speed = 3.0f;
  p.alpha = 255;
  Start(item, 8.0f);
  p.destBlend = 6;
}

void CThrowItemEffect::InitParticle(Item& item) {
  CParticle& p = *item.p;
  if (const char* texture = ItemTexture(typeId)) p.SetTexture(texture);
  const int kind = spareValue == -1 ? 1 : spareValue;
  switch (typeId) {
    case effect_ids::kThrowBottle:
      AimParticle(item);
      lifetime = 300;
      arcHeight = 30.0f;
      p.size = 1.5f;
      p.SetRGB(135, 255, 135);
      p.angle = 0.0f;
      item.speed = item.distance / 25.0f;
      p.alpha = 255;
      Start(item, 8.0f);
      p.destBlend = 6;
      break;
    case effect_ids::kThrowPotion:
    case effect_ids::kThrowBerserkPotion:
    case effect_ids::kThrowSpore: SetupTintedBottle(item, kind); break;
    case effect_ids::kThrowStone:
      lifetime = 300;
      arcHeight = 10.0f;
      p.size = 1.0f;
      p.SetRGB(255, 255, 255);
      p.angle = 0.0f;
      item.speed = 2.0f;
      p.alpha = 255;
      Start(item, 8.0f);
      p.destBlend = 6;
      break;
    case effect_ids::kThrowFireBottle:
      // UpdateParticle leaves the items untouched until the frame count reaches this delay.
      delayFrames = 5;
      SetupBottle(item);
      break;
    case effect_ids::kThrowAcidBottle:
      delayFrames = 10;
      SetupBottle(item);
      break;
    case effect_ids::kThrowVenomKnife:
    case effect_ids::kThrowShuriken:
    case effect_ids::kThrowKunai:
    case effect_ids::kThrowFuuma:
    case effect_ids::kThrowCoin: SetupBlade(item); break;
    case effect_ids::kThrowFireKunai:
      SetupBlade(item);
      // Replaces the blade's speed before the final aim, so the flight length fits the slower
      // knife.
      item.speed = 1.0f;
      break;
    case effect_ids::kThrowKunaiFan:
    case effect_ids::kThrowCoinShower: {
      const bool fan = typeId == effect_ids::kThrowKunaiFan;
      lifetime = 200;
      arcHeight = fan ? 1.0f : 10.0f;
      p.size = fan ? 3.0f : 2.5f;
      if (fan) p.SetRGB(255, 200, 255);
      else p.SetRGB(255, 200, 0);
      p.angle = 330.0f;
      item.speed = fan ? 1.5f : 2.0f;
      p.alpha = 255;
      Start(item, 8.0f);
      p.destBlend = 6;
      // A fan without a target gets a point 8 units away along x, so that there is a direction and
      // a distance. It has to be set before the aim below.
      if (fan && targetId == 0) targetPosition = C3dVector(position.x - 8.0f, position.y, position.z);
      break;
    }
    case effect_ids::kThrowSpheres: {
      EffectOwner owner;
      if (!FindOwner(ownerId, owner)) break;
      if (const char* texture = SphereTexture(owner.sphereKind)) p.SetTexture(texture);
      lifetime = 200;
      p.size = 2.0f;
      p.angle = 330.0f;
      item.speed = 1.5f;
      p.alpha = 255;
      Start(item, 15.0f);
      break;
    }
    default: break;
  }
  // Flight length depends on the final speed, so aiming comes last. For bottles this is the second
  // aim: the first ran while the speed was still 0 and served only to get the distance.
  AimParticle(item);
}

void CThrowItemEffect::UpdateParticle(Item& item) {
  CParticle& p = *item.p;
  if (delayFrames > frameCount) return;
  if (p.index == 0) {
    p.angle = static_cast<float>((TruncInt(p.angle) + 45) % 360);
  } else {
    // An afterimage continues from the particle before it and is fainter: while the leader has
    // alpha 255, indices 1, 2 and 3 get 105, 80 and 55.
    lastAlpha -= p.index == 1 ? 150 : 25;
    p.alpha = lastAlpha;
    p.userVectorA = lastPos;
    p.angle = lastSpin;
  }
  // No flight frames found (a target 100 frames away or more, or none at
  // all): the item counts as arrived from the first frame on.
  const float ratio = flightFrames > 0 ? static_cast<float>(frameCount) / static_cast<float>(flightFrames)
                                       : (frameCount > 0 ? 2.0f : 0.0f);
  float lift = 0.0f;
  // Shortly after arrival the item stops moving and fades by 20 per update, so a leader at 255 is
  // gone after 13.
  if (ratio > 1.05f) {
    p.alpha = std::max(0, p.alpha - 20);
  } else {
    // A target on the thrower's own spot does not climb (and is not divided by).
    p.userVectorA.y += SafeDivide(item.speed, item.distance) * heightDelta;
    p.userVectorA.z += SinDeg(item.direction) * item.speed;
    p.userVectorA.x += CosDeg(item.direction) * item.speed;
    // Half a sine wave over the flight: at ratio 0.5 the angle is 90 degrees and the lift is the
    // full arcHeight, at 0 and 1 it is zero. The lift enters only the matrix, so userVectorA
    // itself stays on the straight line.
    lift = SinDeg(TruncInt(ratio * 180.0f)) * arcHeight;
  }
  // Stored before the alpha test, because the afterimages that follow read these values even when
  // this particle is no longer visible.
  lastPos = p.userVectorA;
  lastSpin = p.angle;
  lastAlpha = p.alpha;
  if (p.alpha <= 0) return;
  C3dMatrix scale, pitch, spin, move, a, b;
  scale.MakeScale(p.size, p.size, 1.0f);
  pitch.MakeRotX(Radians(CameraPitch()));
  spin.MakeRotY(Radians(p.angle));
  move.MakeTranslate(p.userVectorA.x, p.userVectorA.y - lift, p.userVectorA.z);
  // The order matters: size, tilt and spin are applied around the particle's own centre and the
  // move comes last. With the move earlier, the turns would swing the particle around the origin.
  a.MakeProduct(scale, pitch);
  b.MakeProduct(a, spin);
  p.matrix.MakeProduct(b, move);
  // Only the leader of the first throw turns the owner, so the turn is 45 degrees per update and
  // not once for each particle. A facing of 345 becomes 30.
  if (typeId == effect_ids::kThrowKunaiFan && p.subIndex == 0 && p.index == 0) {
    EffectOwner owner;
    if (FindOwner(ownerId, owner) && context_->owners)
      context_->owners->SetOwnerFacing(ownerId, static_cast<float>((TruncInt(owner.facing) + 45) % 360));
  }
}

void CThrowItemEffect::Update() {
  for (Item& item : particles) {
    item.p->position = position;
    UpdateParticle(item);
    item.p->age += 1;
  }
}

void CThrowItemEffect::Draw() {
  for (Item& item : particles) item.p->Render(1, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

void CThrowItemEffect::Clear() {
  for (Item& item : particles) GiveBack(item.p);
  particles.clear();
}

void CThrowItemEffect::SetParam(int32_t value) {
  spareValue = value;
  const bool tinted = typeId == effect_ids::kThrowPotion || typeId == effect_ids::kThrowBerserkPotion ||
                      typeId == effect_ids::kThrowSpore;
  if (!tinted || frameCount != 0) return;
  // The old particles must go first, as Init appends to the list and would otherwise leave two
  // sets in it.
  Clear();
  Init();
}

void CThrowItemEffect::PlaySound() {
  switch (typeId) {
    case effect_ids::kThrowBottle: AddSoundCue(0, "_heal_effect.wav", 0, 0.0f); break;
    case effect_ids::kThrowShuriken:
    case effect_ids::kThrowKunai:
    case effect_ids::kThrowFuuma:
    case effect_ids::kThrowCoin: AddSoundCue(0, "effect\\닌자_던지기.wav", 0, 0.0f); break;
    case effect_ids::kThrowSpore: AddSoundCue(0, "effect\\G스포어익스플로젼.wav", 0, 0.0f); break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// The boomerang

void CAxeBoomerang::Init() {
  clip = TakeStr(flightPos, 5);
  if (clip) {
    if (typeId == effect_ids::kShieldBoomerang)
      clip->LoadWithLowDetail("shield_shooting\\shield_shooting\\shield_shooting.str");
    else if (MinEffectOption() == 1)
      clip->Load("mineffect\\new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str");
    else
      clip->Load("new_axeboomerang\\new_axeboomerang\\new_axeboomerang.str");
    clip->loop = true;
  }
  // Set even when no clip could be had: the flight then runs its course unseen and still ends.
  alive = true;
  returning = false;
  progress = 1.0f;
}

void CAxeBoomerang::Fly() {
  EffectOwner owner;
  // Both ends of the flight are read anew each update. Losing the owner ends it at once, while a
  // lost target leaves the last known point in use.
  if (!FindOwner(ownerId, owner)) {
    alive = false;
    return;
  }
  EffectOwner target;
  if (FindOwner(targetId, target)) targetPoint = target.position;
  float bend, turn;
  if (!returning) {
    // Going out, progress falls from 1 to 0 in about 20 updates; coming back it climbs by 0.02,
    // which takes about 50.
    progress -= 0.05f;
    if (progress <= 0.0f) returning = true;
    bend = 20.0f, turn = 1.745329f;
  } else {
    progress += 0.02f;
    bend = 40.0f, turn = 4.537855f;
  }
  // A target on the owner's own spot gives no direction: the curve bends nowhere.
  const C3dVector d = ScaledTo(targetPoint - owner.position, bend);
  C3dMatrix r;
  r.MakeRotY(turn);
  // The curve's control point stands off from the target by the bend distance. The turns are about
  // 100 degrees going out and 260 coming back, so the two paths bow to opposite sides.
  const C3dVector c = targetPoint + r.TransformDir(d);
  flightPos = CurvePoint(owner.position, c, targetPoint, progress);
  // The first step has already lowered progress to 0.95, so this is met only at the end of the way
  // back.
  if (progress >= 1.0f) alive = false;
  if (clip) {
    clip->position = flightPos;
    clip->Update(0.0f, 0.0f, 0.0f);
  }
}

void CAxeBoomerang::Draw() {
  const C3dMatrix* view = View();
  if (clip && view) clip->Render(*view);
}
