/*
 * Plays sprite clips that fall, fly to a target, stand in place or circle the owner. Init takes
 * and loads the sprites, Update moves them and advances their age, and Draw renders them. Falling
 * and flying sprites use a negative age as a start delay, which Update counts up to 0. The spears
 * and the spirit share Launch, Step and DrawFlyer, and Launch divides by the lifetime, so their
 * Init must set that first. The circling sprites choose their motion from the orbit angle and the
 * camera's heading.
 */
#include "effect/classes/spriteclips/SpriteClips.h"

#include <algorithm>
#include <cmath>

using namespace effect_kit;

namespace {

// Below this distance a target counts as standing on the launch point and gives no direction.
constexpr float kNoLength = 1e-6f;

struct SpriteFiles {
  const char* spr;
  const char* act;
};

void Load(CSpriteParticle& p, const SpriteFiles& files) {
  p.SetSpr(files.spr);
  p.SetAct(files.act);
}

const SpriteFiles kMeteorFiles = {"이팩트\\su_cn_meteor\\su_cn_meteor.spr", "이팩트\\su_cn_meteor\\su_cn_meteor.act"};
const SpriteFiles kCarrotFiles = {"이팩트\\su_lunaticcarrotbeat\\su_lunaticcarrotbeat.spr",
                                  "이팩트\\su_lunaticcarrotbeat\\su_lunaticcarrotbeat.act"};
const SpriteFiles kMableFiles[3] = {
    {"이팩트\\su_spritemable\\su_spritemable_green.spr", "이팩트\\su_spritemable\\su_spritemable_green.act"},
    {"이팩트\\su_spritemable\\su_spritemable_red.spr", "이팩트\\su_spritemable\\su_spritemable_red.act"},
    {"이팩트\\su_spritemable\\su_spritemable_blue.spr", "이팩트\\su_spritemable\\su_spritemable_blue.act"},
};

// A falling sprite's common settings: picture colours scaled by its alpha,
// one play of the clip, a slight depth nudge.
void SetFalling(CSpriteParticle& p, bool faded) {
  p.flags |= 0x200u;
  p.frameDelay = 4.0f;
  p.depthBias = 0.00015f;
  p.playMode = 1;
  if (faded) p.alpha = 100;
}

// The volley size of an extra value: 1 or 2 give 3, 3 or 4 give 5, 5 gives 7.
int SpreadOf(int32_t extra) {
  switch (extra) {
    case 1:
    case 2: return 3;
    case 3:
    case 4: return 5;
    case 5: return 7;
    default: return 1;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Meteors and carrot volleys

void CMeteorEffect::Init() {
  if (typeId == effect_ids::kMeteorFaded || typeId == effect_ids::kMeteor) {
    if (CSpriteParticle* p = TakeSprite(position, 1)) {
      Tag(*p, 1, 0, 0);
      Load(*p, kMeteorFiles);
      SetFalling(*p, typeId == effect_ids::kMeteorFaded);
      particles.push_back(p);
    }
  } else if (typeId == effect_ids::kCarrotVolley || typeId == effect_ids::kCarrotVolleyFull) {
    spreadCount = SpreadOf(extraValue);
    // The area grows with the volley: n = 3 gives m = 15, and taking away 15 / 2 = 7 centres the
    // draw on the effect.
    const int n = spreadCount, m = 5 * n;
    for (int i = 0; i < 2 * n; ++i) {
      CSpriteParticle* p = TakeSprite(position, 1);
      if (!p) continue;
      Tag(*p, 1, i, 0);
      Load(*p, kCarrotFiles);
      const int dx = RandMod(m) - m / 2;
      const int dz = RandMod(m) - m / 2;
      p->userVector = C3dVector(static_cast<float>(dx), 0.0f, static_cast<float>(dz));
      // Spreads the starts over about 105 calls. The integer division cuts the step: n = 3 gives
      // -105 / 6 = -17, so the six carrots start at ages 0, -17, -34 and so on down to -85.
      p->age = i * (-105 / (2 * n));
      SetFalling(*p, typeId == effect_ids::kCarrotVolley);
      particles.push_back(p);
    }
  }
  shakeAge = kMeteorShakeAge;
  lifetime = 9999;
}

void CMeteorEffect::Update() {
  for (CSpriteParticle* p : particles) {
    if (p->age >= 0) {
      p->position = position + p->userVector;
      // The test is for equality, so each sprite shakes the camera once, as its own age passes
      // this value.
      if (p->age == shakeAge && context_ && context_->audio) context_->audio->ShakeCamera();
    }
    p->age += 1;
  }
}

void CMeteorEffect::Draw() {
  // A sprite still waiting has not been placed by Update, so it is not drawn.
  for (CSpriteParticle* p : particles)
    if (p->age >= 0) p->Render();
}

bool CMeteorEffect::IsAlive() {
  // A sprite that has played its clip once has lifetime -1; one without its
  // files never plays, and a volley never drawn ends with its lifetime.
  if (IsFinished()) return false;
  // A sprite waiting for its start counts here too, so the volley doesn't end between two carrots.
  for (const CSpriteParticle* p : particles)
    if (p->spr && p->act && PlaysOn(*p)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Spears and the spirit

GroundFlyer SpriteFlightEffect::Launch(const char* spr, const char* act, int col, int32_t startAge) {
  GroundFlyer f;
  f.p = TakeSprite(position, 257);
  if (!f.p) return f;
  Tag(*f.p, 1, col, 0);
  f.p->SetSpr(spr);
  f.p->SetAct(act);
  // Collects the way flown so far, which Step adds to the effect's position.
  f.p->userVector = C3dVector();
  // Only x and z count, so a difference in height changes neither heading nor speed.
  const float dx = targetPosition.x - position.x, dz = targetPosition.z - position.z;
  const float length = SqrtF(dx * dx + dz * dz);
  // A target on the launch point: no step, heading as for angle 0.
  float a = length < kNoLength ? 0.0f : std::atan2(dx, -dz) / kPi * 180.0f;
  if (a < 0.0f) a += 360.0f;
  // Turns the angle into the sprite's heading within 0 to 360. A target at dx = -10, dz = 0 gives
  // a = -90, then 270, so b = -90 and finally 270.
  float b = 180.0f - a;
  if (b < 0.0f) b += 360.0f;
  f.flightHeading = TruncInt(b);
  // The frameDelay holds the distance per step: 32 units with a lifetime of 16 make 2.
  f.p->frameDelay = SafeDivide(length, static_cast<float>(lifetime));
  f.p->age = startAge;
  return f;
}

void SpriteFlightEffect::Step(GroundFlyer& f) {
  CSpriteParticle& p = *f.p;
  if (p.age >= 0) {
    SetTarget(targetId);
    p.angle = static_cast<float>(f.flightHeading) - CameraHeading();
    // The direction runs from the effect's position to the target, not from the sprite's current
    // place. The step length stays as Launch set it, even if the target moves.
    p.userVector = p.userVector + ScaledTo(targetPosition - position, p.frameDelay);
    // The height ignores the path flown and stays 10 below the effect's y value.
    p.position = C3dVector(position.x + p.userVector.x, position.y - 10.0f, position.z + p.userVector.z);
    // Late flyers would fade below zero while still drawn: held at 0.
    if (frameCount >= 10) p.alpha = std::clamp(p.alpha - 40, 0, 255);
  }
  p.age += 1;
}

void SpriteFlightEffect::DrawFlyer(const GroundFlyer& f) {
  // Age 0 is left out because a delayed flyer reaches it before any step has placed it.
  if (f.p && f.p->age > 0 && f.p->age < lifetime) f.p->Render();
}

void CStemSpearEffect::Init() {
  lifetime = 16;
  // The spears follow each other at a quarter of the lifetime: start ages 0, -4, -8 and -12.
  for (int i = 0; i < 4; ++i) {
    GroundFlyer f = Launch("이팩트\\sv_stemspear\\sv_stemspear.spr", "이팩트\\sv_stemspear\\sv_stemspear.act", i,
                           -(lifetime / 4) * i);
    if (f.p) spears.push_back(f);
  }
}

void CStemSpearEffect::Update() {
  for (GroundFlyer& f : spears) Step(f);
}

void CStemSpearEffect::Draw() {
  for (const GroundFlyer& f : spears) DrawFlyer(f);
}

void CStemSpearEffect::Clear() {
  for (GroundFlyer& f : spears) GiveBack(f.p);
  spears.clear();
}

bool CStemSpearEffect::IsAlive() {
  // The last spear starts at -12 and ends at 16, so a full set lasts 28 updates. Init stored no
  // null sprites, so none is checked for here.
  for (const GroundFlyer& f : spears)
    if (f.p->age < lifetime) return true;
  return false;
}

void CSvgSpiritEffect::Init() {
  lifetime = 16;
  spirit = Launch("몬스터\\svg_spirit.spr", "몬스터\\svg_spirit.act", 0, 0);
}

void CSvgSpiritEffect::Update() {
  // The spirit stays in its slot even when no sprite could be taken, so it needs this check, while
  // DrawFlyer makes its own.
  if (spirit.p) Step(spirit);
}

void CSvgSpiritEffect::Draw() { DrawFlyer(spirit); }

// ---------------------------------------------------------------------------
// The twisting root

void CRootTwistEffect::Init() {
  if (CSpriteParticle* p = TakeSprite(position, 257)) {
    Tag(*p, 1, 0, 0);
    p->SetSpr("이팩트\\su_sv_roottwist\\su_sv_roottwist.spr");
    p->SetAct("이팩트\\su_sv_roottwist\\su_sv_roottwist.act");
    p->flags |= 0x200u;
    p->frameDelay = 8.0f;
    p->depthBias = 0.00015f;
    particles.push_back(p);
  }
  lifetime = 9999;
}

void CRootTwistEffect::PlaySound() {
  // Other type ids that use this class stay silent.
  if (typeId == effect_ids::kRootTwist) AddSoundCue(0, "effect\\su_roottwist.wav", 0, 0.0f);
}

void CRootTwistEffect::Update() {
  for (CSpriteParticle* p : particles) {
    p->position = position + C3dVector(0.0f, 3.0f, 0.0f);
    p->age += 1;
  }
}

void CRootTwistEffect::Draw() {
  for (CSpriteParticle* p : particles) p->Render();
}

// ---------------------------------------------------------------------------
// Circling creatures

int MableMotion(float orbitAngle, float cameraHeading) {
  const int d = TruncInt(orbitAngle / kPi * 180.0f) % 360;
  int e = TruncInt(static_cast<float>(d) - cameraHeading);
  if (e < 0) e += 360;
  // Twelve motions of 30 degrees each. At e = 180 this is 105 / 30 = 3; at e = 0 it is -75 / 30,
  // cut to -2, and adding 12 gives 10.
  int m = (e - 75) / 30;
  if (m < 0) m += 12;
  return (m % 12 + 12) % 12;
}

int TunaMotion(float orbitAngle, float cameraHeading) {
  float d = orbitAngle / kPi * 180.0f;
  if (d > 360.0f) d -= static_cast<float>(TruncInt(d / 360.0f)) * 360.0f;
  d -= cameraHeading;
  if (d < 0.0f) d += 360.0f;
  // Eight motions of 45 degrees each. At d = 180 this is 0.5, cut to 0; at d = 0 it is -3.5, cut
  // to -3, and adding 8 gives 5. Cutting toward zero makes motion 0 twice as wide, from just above
  // 112.5 to just below 202.5.
  int m = TruncInt((d - 157.5f) / 45.0f);
  if (m < 0) m += 8;
  return (m % 8 + 8) % 8;
}

void CSpriteMableEffect::Init() {
  for (int i = 0; i < 3; ++i) {
    CSpriteParticle* p = TakeSprite(position, 1);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->size = 0.3f;
    p->alpha = 200;
    p->playMode = 3;
    Load(*p, kMableFiles[i]);
    // The start angles lie a third of a turn apart, so the three sprites stay evenly spaced as all
    // advance by the same step.
    particles.push_back({p, static_cast<float>(i) * 2.0943947f, 0.0f});
  }
  lifetime = 9999;
}

void CSpriteMableEffect::Update() {
  for (OrbitingSprite& s : particles) {
    // A full circle takes about 314 updates. The angle is never wrapped here; MableMotion reduces
    // it itself.
    s.orbitAngle += 0.02f;
    s.bobPhase += 0.05f;
    // The radius is 6, and the height swings between 9 and 3 below the effect's y value.
    s.p->position = position + C3dVector(SinF(s.orbitAngle) * 6.0f, SinF(s.bobPhase) * 3.0f - 6.0f,
                                         CosF(s.orbitAngle) * 6.0f);
    // Chosen anew on each update, because the fitting motion also changes when only the camera
    // turns.
    s.p->motion = MableMotion(s.orbitAngle, CameraHeading());
    s.p->age += 1;
  }
}

void CSpriteMableEffect::Draw() {
  // The "/mable" option hides them; they still follow the owner.
  if (context_ && context_->settings && !context_->settings->MableShown()) return;
  for (OrbitingSprite& s : particles) s.p->Render();
}

void CSpriteMableEffect::Clear() {
  for (OrbitingSprite& s : particles) GiveBack(s.p);
  particles.clear();
}

void CTunaPartyEffect::Init() {
  if (CSpriteParticle* p = TakeSprite(position, 257)) {
    Tag(*p, 1, 1, 0);
    p->SetSpr("이팩트\\su_tunaparty\\su_tunaparty.spr");
    p->SetAct("이팩트\\su_tunaparty\\su_tunaparty.act");
    p->playMode = 3;
    particles.push_back({p, 0.0f, 0.0f});
  }
  lifetime = 9999;
}

void CTunaPartyEffect::Update() {
  for (OrbitingSprite& s : particles) {
    // A full circle takes about 126 updates, at radius 10 and a fixed height.
    s.orbitAngle += 0.05f;
    s.p->position = C3dVector(position.x + SinF(s.orbitAngle) * 10.0f, position.y - 10.0f,
                              position.z + CosF(s.orbitAngle) * 10.0f);
    s.p->motion = TunaMotion(s.orbitAngle, CameraHeading());
    s.p->age += 1;
  }
}

void CTunaPartyEffect::Draw() {
  for (OrbitingSprite& s : particles) s.p->Render();
}

void CTunaPartyEffect::Clear() {
  // The sprites go back before the list is emptied, since the list holds the only pointers to them
  // kept here.
  for (OrbitingSprite& s : particles) GiveBack(s.p);
  particles.clear();
}
