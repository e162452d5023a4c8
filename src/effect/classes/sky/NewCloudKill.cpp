/*
 * Builds a lasting cloud from five lists of particles that Init fills once and that are reused
 * until Clear. Ring and burst restart together on timers, while puffs, smoke and lightning each
 * restart on their own when their cycle ends. The Reset methods roll new values into the
 * particle's spare fields, Update advances them, and Draw reads phase or age to decide what shows.
 * Particles with a negative age are waiting for their first appearance.
 */
#include "effect/classes/sky/NewCloudKill.h"

#include <algorithm>

using namespace effect_kit;

namespace {

// Per-particle values of the cloud.
constexpr int kPhase = 0;  // ring, burst: 0 shown, 1 finished; puffs, smoke: 0 brightening, 1 fading; lightning: countdown
constexpr int kCell = 1;   // the texture cell
constexpr int kPeak = 2;   // puffs, smoke: the alpha where brightening stops
constexpr int kSpan = 3;   // lightning: the age at which the flash restarts

// Reads the slot's bits as an integer without converting, so a value must be read back through
// this same helper.
int32_t& Value(CParticle& p, int which) { return reinterpret_cast<int32_t&>(p.userData[which]); }
float& Speed(CParticle& p) { return p.velocity.x; }
C3dVector& Offset(CParticle& p) { return p.userVectorA; }

constexpr const char* kCloudTexture = "effect\\new_cloud_kill\\ef_cloud_kill.tga";

// Scales first, then spins around z, then tilts around x, so the spin stays within the plane of
// the quad.
C3dMatrix TurnedFacing(float size, float angleDegrees, float tiltRadians) {
  C3dMatrix scale, turn, m;
  scale.MakeScale(size, size, 1.0f);
  turn.MakeRotZ(Radians(angleDegrees));
  turn.AppendRotX(tiltRadians);
  m.MakeProduct(scale, turn);
  return m;
}

}  // namespace

// Without a clock the time stays 0, so RestartDue never comes true.
uint32_t CNewCloudKillEffect::Now() const { return context_ && context_->clock ? context_->clock->NowMs() : 0; }

CParticle* CNewCloudKillEffect::Take(std::vector<CParticle*>& list, int col, const char* texture) {
  CParticle* p = TakeParticle(position, 5);
  if (!p) return nullptr;
  Tag(*p, 1, col, 0);
  p->SetTexture(texture);
  // Only particles that were really taken enter a list, which is why Update and Draw use the
  // entries without null checks.
  list.push_back(p);
  return p;
}

void CNewCloudKillEffect::ResetBurst(CParticle& p) {
  Value(p, kCell) = Rand() % 2;
  const int a = Rand() % 360;
  // Every flake starts on a circle of radius 18 around the centre.
  Offset(p) = C3dVector(CosDeg(a) * 18.0f, 0.0f, SinDeg(a) * 18.0f);
  p.alpha = 255;
  p.size = 2.0f + static_cast<float>(Rand() % 31) * 0.1f;
  Value(p, kPhase) = 0;
  Speed(p) = 0.05f + static_cast<float>(Rand() % 31) * 0.01f;
  CParticle::SetUnitQuad(p.corners);
}

void CNewCloudKillEffect::ResetPuff(CParticle& p) {
  p.alpha = 0;
  Value(p, kPhase) = 0;
  p.age = 0;
  CParticle::SetUnitQuad(p.corners);
  p.size = 7.0f + static_cast<float>(Rand() % 51) * 0.1f;
  const float r = static_cast<float>(2 + Rand() % 13);
  const int a = Rand() % 360;
  // Lifts the puff's offset by half its size, so the size must be rolled before this.
  Offset(p) = C3dVector(CosDeg(a) * r, -0.5f * p.size, SinDeg(a) * r);
  Value(p, kCell) = Rand() % 4;
  // The peak is 50 to 200, so puffs differ in how dense they get and how long a cycle takes.
  Value(p, kPeak) = 50 + Rand() % 151;
  Speed(p) = 0.05f + static_cast<float>(Rand() % 10) * 0.01f;
}

void CNewCloudKillEffect::ResetLightning(CParticle& p) {
  p.size = static_cast<float>(10 + Rand() % 5);
  // Update lowers the countdown before using it, so the flash starts at alpha 9 * 25 = 225 and
  // loses 25 per call.
  Value(p, kPhase) = 10;
  Value(p, kCell) = Rand() % 4;
  // A span of 10 to 59 ages: with 30, the flash is out after ten calls and stays dark until age
  // 30.
  Value(p, kSpan) = 10 + Rand() % 50;
  p.angle = static_cast<float>(Rand() % 360);
  const float z = static_cast<float>(Rand() % 10 - 5);
  const float x = static_cast<float>(Rand() % 10 - 5);
  Offset(p) = C3dVector(x, -10.0f, z);
  p.age = 0;
  CParticle::SetUnitQuad(p.corners);
}

void CNewCloudKillEffect::ResetSmoke(CParticle& p) {
  p.alpha = 0;
  Value(p, kPeak) = 150 + Rand() % 50;
  Value(p, kPhase) = 0;
  p.age = 0;
  CParticle::SetUnitQuad(p.corners);
  const float r = static_cast<float>(2 + Rand() % 15);
  const int a = Rand() % 360;
  Offset(p) = C3dVector(CosDeg(a) * r, 0.0f, SinDeg(a) * r);
  p.size = 0.5f + static_cast<float>(Rand() % 10) * 0.1f;
  Speed(p) = 0.05f + static_cast<float>(Rand() % 30) * 0.01f;
}

void CNewCloudKillEffect::RestartRing(CParticle& p) {
  p.alpha = 255;
  p.angle = 0.0f;
  // The ring's age counts down, and 60 * 4.25 = 255 makes it start at full alpha.
  p.age = 60;
  Value(p, kPhase) = 0;
  CParticle::SetUnitQuad(p.corners);
}

void CNewCloudKillEffect::Init() {
  ringTimer = burstTimer = Now();
  if (CParticle* p = Take(ring, 1, "effect\\new_cloud_kill\\ef_cloud_circle.tga")) {
    p->size = 20.0f;
    RestartRing(*p);
  }
  for (int i = 0; i < 100; ++i)
    if (CParticle* p = Take(burst, i, kCloudTexture)) ResetBurst(*p);
  for (int i = 0; i < 30; ++i)
    if (CParticle* p = Take(puffs, i, kCloudTexture)) {
      ResetPuff(*p);
      // Delays the puff by up to 70 calls so that they don't all appear at once. It must follow
      // ResetPuff, which sets the age to 0.
      p->age = -(Rand() % 71);
    }
  if (CParticle* p = Take(lightning, 1, "effect\\new_cloud_kill\\ef_comm_lightning_cloud.tga")) {
    p->alpha = 255;
    p->depthBias = 0.035f;
    ResetLightning(*p);
    // Replaces the span just rolled, so the first cycle lasts 50 ages.
    Value(*p, kSpan) = 50;
  }
  for (int i = 0; i < 30; ++i)
    if (CParticle* p = Take(smoke, i, kCloudTexture)) {
      ResetSmoke(*p);
      p->age = -(Rand() % 80);
    }
}

void CNewCloudKillEffect::Update() {
  const uint32_t now = Now();
  const float pitch = Radians(CameraPitch());
  const float heading = CameraHeading();

  for (CParticle* p : ring) {
    if (RestartDue(now, ringTimer)) RestartRing(*p);
    if (p->age == 0) {
      // Phase 1 hides the ring in Draw. The age runs on below zero until RestartRing sets it to 60
      // again.
      Value(*p, kPhase) = 1;
    } else {
      p->alpha = TruncInt(static_cast<float>(p->age) * 4.25f);
      p->angle = static_cast<float>(TruncInt(p->angle + 1.0f) % 360);
      p->matrix = TurnedFacing(p->size, p->angle, kQuarterTurn);
      p->position = position;
    }
    p->age -= 1;
  }
  // The timer moves only after the loop, so every particle in the list sees the same due restart.
  // The burst below works the same way.
  if (RestartDue(now, ringTimer)) ringTimer = Now();

  for (CParticle* p : burst) {
    if (RestartDue(now, burstTimer)) ResetBurst(*p);
    p->alpha = std::max(p->alpha - 3, 0);
    if (p->alpha == 0) {
      Value(*p, kPhase) = 1;
    } else {
      // Alpha is at least 3 here, because 255 falls in steps of 3 and 0 took the other branch. The
      // shrinking speeds up from 1/252 of the size to a third of it on the last step.
      p->size -= p->size / static_cast<float>(p->alpha);
      Offset(*p).y -= Speed(*p);
      p->position = position + Offset(*p);
      p->angle = static_cast<float>(TruncInt(p->angle + 1.0f) % 360);
      p->matrix = TurnedFacing(p->size, p->angle, pitch);
    }
  }
  if (RestartDue(now, burstTimer)) burstTimer = Now();

  // Puffs and smoke brighten to their peak, fade out and start over.
  auto breathe = [&](CParticle& p, int rise, int fall, bool puff) {
    // Ages up to 0 are the waiting time, during which nothing moves and Draw skips the particle.
    p.age += 1;
    if (p.age <= 0) return;
    if (Value(p, kPhase) == 0) {
      p.alpha = std::min(p.alpha + rise, Value(p, kPeak));
      if (p.alpha >= Value(p, kPeak)) Value(p, kPhase) = 1;
    } else {
      p.alpha = std::max(p.alpha - fall, 0);
      if (p.alpha == 0) {
        if (puff)
          ResetPuff(p);
        else
          ResetSmoke(p);
        // The reset set the age to 0, so Draw leaves the particle out this frame, and the next
        // call places it before it is seen again.
        return;
      }
      if (puff)
        p.size -= p.size / static_cast<float>(p.alpha);
      else if (Value(p, kPeak) != 0)
        p.size = p.size / static_cast<float>(Value(p, kPeak)) * static_cast<float>(p.alpha);
    }
    Offset(p).y -= Speed(p);
    p.position = position + Offset(p);
    p.matrix = FacingCamera(p.size, p.size, CameraPitch(), false);
  };
  for (CParticle* p : puffs) breathe(*p, 2, 1, true);

  for (CParticle* p : lightning) {
    if (p->age >= Value(*p, kSpan)) {
      ResetLightning(*p);
    } else {
      Value(*p, kPhase) = std::max(Value(*p, kPhase) - 1, 0);
      p->alpha = Value(*p, kPhase) * 25;
      p->matrix = TurnedFacing(p->size, p->angle, pitch);
      // The offset is turned by the camera's heading, so the flash moves around the centre as the
      // camera turns.
      C3dMatrix turn;
      turn.MakeRotY(Radians(heading));
      p->position = position + turn.TransformPoint(Offset(*p));
    }
    p->age += 1;
  }

  for (CParticle* p : smoke) breathe(*p, 5, 2, false);
}

void CNewCloudKillEffect::Draw() {
  for (CParticle* p : ring)
    if (Value(*p, kPhase) == 0) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
  for (CParticle* p : burst)
    if (Value(*p, kPhase) == 0) {
      const float c = static_cast<float>(Value(*p, kCell));
      // Cell 0 covers 0.25 to 0.5 in the last pair and cell 1 covers 0.5 to 0.75.
      p->Render(0, 0.5f, 0.75f, (c + 1.0f) * 0.25f, (c + 2.0f) * 0.25f, 0, 1);
    }
  for (CParticle* p : puffs)
    if (p->age > 0) {
      const float c = static_cast<float>(Value(*p, kCell));
      p->Render(0, 0.0f, 0.25f, c * 0.25f, (c + 1.0f) * 0.25f, 0, 1);
    }
  for (CParticle* p : lightning)
    if (Value(*p, kPhase) > 0) {
      const int c = Value(*p, kCell);
      // Four cells in a two by two sheet: cell 2 gives row 1 and col 0, so the pairs are 0.5 to 1
      // and 0 to 0.5.
      const float row = static_cast<float>(c / 2), col = static_cast<float>(c % 2);
      p->Render(0, row * 0.5f, (row + 1.0f) * 0.5f, col * 0.5f, (col + 1.0f) * 0.5f, 0, 1);
    }
  for (CParticle* p : smoke)
    if (p->age > 0) p->Render(0, 0.5f, 0.75f, 0.0f, 0.25f, 0, 1);
}

void CNewCloudKillEffect::Clear() {
  GiveBackAll(ring);
  GiveBackAll(burst);
  GiveBackAll(puffs);
  GiveBackAll(lightning);
  GiveBackAll(smoke);
}
