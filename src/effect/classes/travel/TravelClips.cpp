/*
 * Drives effects whose clips are taken in Init, placed and advanced in Update, drawn in Draw and
 * handed back in Clear. The flying ones work out a direction or step once in Init, so a target
 * that moves later does not bend their path. The ones held in camera space keep their offset in
 * userVectorA, which Init writes and Update reads. What ends an effect differs by class: a fade
 * level, a step count, the end of its clips, or the base class's owner test.
 */
#include "effect/classes/travel/TravelClips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {
// Distances below this count as zero, so Init does not divide by a vanishing length.
constexpr float kTiny = 1e-6f;
}  // namespace

// ---------------------------------------------------------------------------
// The storm cannon's shot

void CStormCannonEffect::Init() {
  if (CEZ2STRParticle* c = TakeStr(position, 13)) {
    c->LoadWithLowDetail("stormcannon\\stormcannon_bottom\\stormcannon_bottom.str");
    // Both clips loop and so do not end the shot; it lives until fadeLevel reaches 0.
    c->loop = true;
    clips.push_back(c);
  }
  if (CEZ2STRParticle* c = TakeStr(position, 5)) {
    c->LoadWithLowDetail("stormcannon\\stormcannon\\stormcannon.str");
    c->loop = true;
    clips.push_back(c);
  }
  const C3dVector d = targetPosition - position;
  const float length = d.Length();
  // A target on the launch point: no direction, the shot fades where it is.
  flightDir = length >= kTiny ? d * (1.0f / length) : C3dVector();
  startPoint = position;
  // Distance covered per Update. As long as position is moved only there, a target 20 units away
  // is passed on the 12th call, when 12 x 1.7 = 20.4 exceeds the range.
  flightSpeed = 1.7;
  flightRange = length;
  fadeLevel = 255;
  AddSoundCue(0, "effect\\AG_STORM_CANNON.wav", 0, 0.0f);
}

void CStormCannonEffect::Update() {
  position += flightDir * static_cast<float>(flightSpeed);
  // The zero direction needs its own test because such a shot never covers any distance. From 255
  // the fade takes 26 calls: 25 leave 5, and the clamp turns the last step into 0 instead of -5.
  // The shot keeps moving while it fades.
  if (static_cast<double>((position - startPoint).Length()) > flightRange || flightDir.LengthSq() == 0.0f)
    fadeLevel = std::max(0, fadeLevel - 10);
  for (CEZ2STRParticle* c : clips) {
    c->alphaFactor = static_cast<float>(fadeLevel) / 255.0f;
    c->position = C3dVector(position.x - 1.5f, position.y - 17.0f, position.z);
    c->Update(0.0f, 0.0f, 0.0f);
  }
}

void CStormCannonEffect::Draw() { RenderClips(View(), clips); }

// ---------------------------------------------------------------------------
// The triangle shot's arrow

void CTriangleShotArrow::Init() {
  currentPoint = position;
  arrow = TakeStr(position, 5);
  if (arrow) {
    arrow->Load(MinEffectOption() == 1
                    ? "mineffect\\new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str"
                    : "new_triangleshot\\new_triangleshot_arrow\\new_triangleshot_arrow.str");
    arrow->loop = true;
  }
  lengthFactor = 1.0f;
  // Init clears the delay, so SetStartDelay takes effect only when called afterwards.
  arrowDelay = 0;
  stepCount = 0;
  // Both ends are shifted by the same 10 in y, which keeps the flight parallel to the line from
  // launch point to target.
  const C3dVector start(currentPoint.x, currentPoint.y - 10.0f, currentPoint.z);
  const C3dVector aim(targetPosition.x, targetPosition.y - 10.0f, targetPosition.z);
  // Eight steps; a target on the launch point: the arrow stays put.
  const SteppedFlight flight = PlanSteppedFlight(start, aim, 8);
  stepVector = flight.step;
  lengthFactor = flight.speedFactor;
  basePoint = flight.base;
  currentPoint = basePoint;
  position = basePoint;
  if (arrow) arrow->angle = 360.0f - GroundHeadingOnScreen(aim - basePoint, CameraHeading());
}

void CTriangleShotArrow::Update() {
  // The delay runs down by 16 per call, and stepCount stands still meanwhile, so waiting uses up
  // none of the flight. A delay of 100 holds the arrow for 7 calls: 84, 68, 52, 36, 20, 4, -12.
  if (arrowDelay > 0) {
    arrowDelay -= 16;
    return;
  }
  // Computed from basePoint each time instead of added to position, because Process may have
  // overwritten position with the owner's. The first call uses step 0 and so shows the start
  // point.
  currentPoint = basePoint + stepVector * static_cast<float>(stepCount);
  position = currentPoint;
  if (arrow) {
    arrow->position = currentPoint;
    arrow->Update(0.0f, 0.0f, 0.0f);
  }
  // Counted even without a clip, since IsAlive depends on it. With a lengthFactor of 1 the counts
  // 0 to 8 are alive and 9 ends the effect.
  stepCount += 1;
}

void CTriangleShotArrow::Draw() {
  const C3dMatrix* view = View();
  if (arrow && view) arrow->Render(*view);
}

// ---------------------------------------------------------------------------
// Quakes and bombs

void CViolentQuakeEffect::Init() {
  // The constructor leaves typeId at -1, so the real type must be set before Init. Any other type
  // takes no clips, and IsAlive is then false from the start.
  if (typeId == effect_ids::kViolentQuake) {
    if (CEZ2STRParticle* c = TakeStr(position, 5)) {
      char name[64];
      std::snprintf(name, sizeof name, "violentquake\\violentquake\\violentquake_%02d.str", Rand() % 3 + 1);
      c->LoadWithLowDetail(name);
      c->userVectorA = C3dVector(0.0f, -8.0f, 0.0f);
      clips.push_back(c);
    }
    AddSoundCue(0, "effect\\AG_VIOLENT_QUAKE.wav", 0, 0.0f);
  } else if (typeId == effect_ids::kAllBloomBomb) {
    // Drawn once and used for both files, so the bottom clip and the main clip belong to the same
    // variant.
    const int k = Rand() % 2 + 1;
    const std::string stem = "allbloom\\allbloom_bomb\\allbloom_bomb0" + std::to_string(k);
    if (CEZ2STRParticle* c = TakeStr(position, 13)) {
      c->LoadWithLowDetail(stem + "_bottom.str");
      c->userVectorA = C3dVector();
      clips.push_back(c);
    }
    if (CEZ2STRParticle* c = TakeStr(position, 5)) {
      c->LoadWithLowDetail(stem + ".str");
      c->userVectorA = C3dVector();
      clips.push_back(c);
    }
    AddSoundCue(0, "effect\\AG_ALL_BLOOM.wav", 0, 0.0f);
  }
}

void CViolentQuakeEffect::Update() {
  const C3dMatrix* view = View();
  for (CEZ2STRParticle* c : clips) {
    // Without a view the clip keeps its last place but still advances, so it can reach its end.
    if (view) c->position = ShiftInView(position, c->userVectorA.x, c->userVectorA.y, *view);
    c->Update(0.0f, 0.0f, 0.0f);
  }
}

void CViolentQuakeEffect::Draw() { RenderClips(View(), clips); }

bool CViolentQuakeEffect::IsAlive() {
  for (const CEZ2STRParticle* c : clips)
    if (!ClipEnded(*c)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Shadow exceed

void CShadowExceed::Init() {
  auraSwapped = false;
  EffectOwner owner;
  if (!FindOwner(ownerId, owner)) return;
  const int d = owner.direction % 8;
  // Directions 2 to 5 use the back clips, the rest the front ones. Within each set two directions
  // are mirrored: 4 and 5 at the back, 0 and 1 at the front.
  const bool back = d >= 2 && d <= 5;
  const std::string stem = back ? "shadow_exceed\\shadow_exceed\\shadow_exceed_b_shadow"
                                : "shadow_exceed\\shadow_exceed\\shadow_exceed_f_shadow";
  const int flags = back ? 5 : 13;
  const bool flipped = back ? (d == 4 || d == 5) : (d == 0 || d == 1);
  const int r = TruncInt(owner.facing);
  // The offset swings with the owner's facing: 0 degrees gives (0.3, -10.8), 90 gives (-4.7, -7.3)
  // and 180 gives (0.3, -3.8).
  const C3dVector offset(SinDeg(r) * -5.0f + 0.3f, -7.3f - CosDeg(r) * 3.5f, 0.0f);
  if (CEZ2STRParticle* c = TakeStr(position, flags)) {
    c->LoadWithLowDetail(stem + ".str");
    c->mirrorU = flipped;
    clips.push_back(c);
  }
  if (CEZ2STRParticle* c = TakeStr(position, flags)) {
    c->LoadWithLowDetail(stem + "_bottom.str");
    clips.push_back(c);
  }
  for (CEZ2STRParticle* c : clips) c->userVectorA = offset;
  AddSoundCue(0, "effect\\SHC_SHADOW_EXCEED.wav", 0, 0.0f);
}

void CShadowExceed::Update() {
  const C3dMatrix* view = View();
  for (auto it = clips.begin(); it != clips.end();) {
    CEZ2STRParticle* c = *it;
    if (ClipEnded(*c)) {
      // The clip goes back before erase drops the only pointer the list has to it. erase returns
      // the next element, so this branch must not advance the iterator.
      GiveBack(c);
      it = clips.erase(it);
      continue;
    }
    if (view) c->position = ShiftInView(position, c->userVectorA.x, c->userVectorA.y, *view);
    c->Update(0.0f, 0.0f, 0.0f);
    ++it;
  }
  if (clips.empty() && !auraSwapped) {
    // Set before the owner lookup, so the hand-over is tried once per Init even if the owner is
    // gone. The effect itself lives on after its clips, as IsAlive is still the base class's owner
    // test.
    auraSwapped = true;
    EffectOwner owner;
    if (context_ && context_->owners && FindOwner(ownerId, owner))
      context_->owners->RenewCarriedEffect(ownerId, effect_ids::kShadowExceedAura, true);
  }
}

void CShadowExceed::Draw() { RenderClips(View(), clips); }

void CShadowExceed::Clear() {
  GiveBackAll(clips);
  EffectOwner owner;
  if (context_ && context_->owners && FindOwner(ownerId, owner))
    context_->owners->RenewCarriedEffect(ownerId, effect_ids::kShadowExceedAura, false);
}
