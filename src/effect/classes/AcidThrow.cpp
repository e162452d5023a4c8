/*
 * Flies one clip from the owner to the target, then plays three impact clips there. The thrown
 * clip's pointer is the state: while it is set, Update and Draw work on the flight, and after the
 * landing has given it back they work on the impact clips. targetPoint carries the target's last
 * known position through both phases. Clips return to the pool through Give, as they finish or
 * from Clear.
 */
#include "effect/classes/AcidThrow.h"

#include "effect/particles/ParticlePools.h"
#include "effect/str/StrParticle.h"

namespace {

struct ThrowClips {
  const char* element;
  const char* wave;
};

const ThrowClips* ClipsOf(int32_t type) {
  static constexpr ThrowClips kFire{"fire", "effect\\BO_ACIDIFIED_ZONE_FIRE.wav"};
  static constexpr ThrowClips kWater{"water", "effect\\BO_ACIDIFIED_ZONE_WATER.wav"};
  static constexpr ThrowClips kWind{"wind", "effect\\BO_ACIDIFIED_ZONE_WIND.wav"};
  static constexpr ThrowClips kGround{"ground", "effect\\BO_ACIDIFIED_ZONE_GROUND.wav"};
  switch (type) {
    case 2206: return &kFire;
    case 2214: return &kWater;
    case 2222: return &kWind;
    case 2230: return &kGround;
    default: return nullptr;
  }
}

// "acidified_zone_<element>\acidified_zone_<element>_<part>\acidified_zone_<element>_<part>.str"
std::string ClipName(const char* element, const char* part) {
  const std::string stem = std::string("acidified_zone_") + element;
  const std::string leaf = stem + "_" + part;
  return stem + "\\" + leaf + "\\" + leaf + ".str";
}

}  // namespace

// The parameter runs backwards along the curve: t = 1 is the start and t = 0 the target. The
// weights add up to 1; t = 0.5 gives 0.25, 0.5 and 0.25.
ThrowWeights AcidThrowWeights(float t) {
  const float u = 1.0f - t;
  ThrowWeights w;
  w.start = static_cast<float>(static_cast<double>(t) * static_cast<double>(t));
  w.bend = (t + t) * u;
  w.target = static_cast<float>(static_cast<double>(u) * static_cast<double>(u));
  return w;
}

// At 120 or 240 degrees, with both points at one height, start, target and bend point form an
// equilateral triangle. For start (0, 0, 0) and target (10, 0, 0) the bend point lies at x = 5, 10
// away from both.
C3dVector AcidThrowBendPoint(const C3dVector& s, const C3dVector& t, float angle) {
  C3dMatrix r;
  r.MakeRotY(angle);
  const C3dVector d = t - s;
  return t + r.TransformDir(d);
}

CAcidifiedThrow::~CAcidifiedThrow() = default;

// Takes the pointer by reference so that it is null afterwards even without a pool; a second call
// on it then does nothing.
void CAcidifiedThrow::Give(CEZ2STRParticle*& particle) {
  if (particle && context_ && context_->pools) context_->pools->FreeParticle(particle);
  particle = nullptr;
}

void CAcidifiedThrow::Init() {
  // Without all four clips the throw is over at once.
  alive = false;
  if (!context_ || !context_->pools) return;
  CEffectMemoryMgr& pools = *context_->pools;
  thrownClip = pools.AllocStrParticle(position, 5);
  impactClips[0] = pools.AllocStrParticle(position, 5);
  impactClips[1] = pools.AllocStrParticle(position, 13);
  impactClips[2] = pools.AllocStrParticle(position, 5);
  // A partial set stays in the members, and Clear gives back whichever clips were obtained.
  if (!thrownClip || !impactClips[0] || !impactClips[1] || !impactClips[2]) return;
  if (const ThrowClips* clips = ClipsOf(typeId)) {
    thrownClip->LoadWithLowDetail(ClipName(clips->element, "c"));
    impactClips[0]->LoadWithLowDetail(ClipName(clips->element, "b"));
    impactClips[1]->LoadWithLowDetail(ClipName(clips->element, "b_bottom"));
    impactClips[2]->LoadWithLowDetail(ClipName(clips->element, "water"));
  }
  thrownClip->loop = true;
  targetPoint = C3dVector();
  flightLeft = 1.0f;
  alive = true;
}

void CAcidifiedThrow::Update() {
  EffectOwner owner;
  if (!FindOwner(ownerId, owner)) {
    alive = false;
    return;
  }
  EffectOwner target;
  // A target that cannot be found leaves its last position in use, whereas a lost owner ends the
  // effect at once.
  if (FindOwner(targetId, target)) targetPoint = target.position;
  if (thrownClip) FlightStep(owner.position);
  else ImpactStep();
}

void CAcidifiedThrow::FlightStep(const C3dVector& ownerPos) {
  const C3dMatrix* viewPtr = context_->scene ? context_->scene->ViewMatrix() : nullptr;
  const C3dMatrix view = viewPtr ? *viewPtr : C3dMatrix();
  const C3dVector o = view.TransformPoint(ownerPos);
  const float tx = view.TransformPoint(targetPoint).x;
  // The side is judged in view space on each flight step, so a turning camera can switch the bend
  // in mid-flight.
  const float bend = tx < o.x ? kLeftBend : kRightBend;
  C3dMatrix inverse;
  inverse.MakeInverse(view);
  const C3dVector start = inverse.TransformPoint(C3dVector(o.x, o.y - 10.0f, o.z));
  flightLeft -= 0.07f;
  const float t = flightLeft;
  const C3dVector bendPoint = AcidThrowBendPoint(start, targetPoint, bend);
  const ThrowWeights w = AcidThrowWeights(t);
  thrownClip->position = start * w.start + bendPoint * w.bend + targetPoint * w.target;
  thrownClip->Update(0.0f, 0.0f, 0.0f);
  // Starting from 1.0, fourteen steps of 0.07 leave about 0.02 and the fifteenth about -0.05,
  // which lands the throw.
  if (flightLeft > 0.0f) return;
  Give(thrownClip);
  // The two burst waves are placed at the player's offset from the landing
  // point.
  const C3dVector player = PlayerPosition();
  const float x = player.x - targetPoint.x, z = player.z - targetPoint.z;
  if (context_->audio) {
    context_->audio->PlayWave("effect\\BO_ACIDIFIED_ZONE.wav", x, 0.0f, z);
    if (const ThrowClips* clips = ClipsOf(typeId)) context_->audio->PlayWave(clips->wave, x, 0.0f, z);
  }
}

void CAcidifiedThrow::ImpactStep() {
  int stepped = 0;
  for (CEZ2STRParticle*& p : impactClips) {
    if (!p) continue;
    // lifetime times 60 is compared with the age in frames: at 0.5 the clip is stepped while its
    // age is below 30. A lifetime of 0 counts as unfinished and keeps the effect alive.
    if (p->lifetime == 0.0f || p->lifetime * 60.0f > static_cast<float>(p->age)) {
      p->position = C3dVector(targetPoint.x - 1.0f, targetPoint.y - 14.0f, targetPoint.z);
      p->Update(0.0f, 0.0f, 0.0f);
      ++stepped;
    } else {
      Give(p);
    }
  }
  if (stepped == 0) alive = false;
}

void CAcidifiedThrow::Draw() {
  const C3dMatrix* view = context_ && context_->scene ? context_->scene->ViewMatrix() : nullptr;
  if (!view) return;
  if (thrownClip) {
    thrownClip->Render(*view);
    return;
  }
  for (CEZ2STRParticle* p : impactClips)
    if (p) p->Render(*view);
}

void CAcidifiedThrow::Clear() {
  Give(thrownClip);
  for (CEZ2STRParticle*& p : impactClips) Give(p);
}
