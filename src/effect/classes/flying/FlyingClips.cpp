/*
 * Flies clips along paths laid out in Init. The cannon ball and the blade advance by counted
 * frames, while the boomerang takes its place on a circle from the clock. Update moves the clips
 * and then steps their animation, and Draw does nothing without a view matrix. A clip that can't
 * be taken leaves a null pointer or a shorter trail, which the later steps allow for.
 */
#include "effect/classes/flying/FlyingClips.h"

#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {
// Shortest flight whose length may be used as a divisor.
constexpr float kTiny = 1e-6f;
float Length(const C3dVector& d) { return SqrtF(d.x * d.x + d.y * d.y + d.z * d.z); }
}  // namespace

// ---------------------------------------------------------------------------
// The cannon ball

void CCartCannon::Init() {
  flyPos = position;
  cannonParticle = TakeStr(flyPos, 5);
  if (cannonParticle) {
    cannonParticle->Load(MinEffectOption() == 1 ? "mineffect\\new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str"
                                                : "new_cart_cannon\\new_cart_cannon\\new_cart_cannon.str");
    cannonParticle->loop = true;
  }
  speedFactor = 1.0f;
  // Init clears the delay, so SetStartDelay has to be called after it.
  delayMs = 0;
  flyCount = 0;
  flyPos.y -= 10.0f;
  const C3dVector target(targetPosition.x, targetPosition.y - 10.0f, targetPosition.z);
  // Ten steps; a target on the launch point gives no flight.
  const SteppedFlight flight = PlanSteppedFlight(flyPos, target, 10);
  flyStep = flight.step;
  speedFactor = flight.speedFactor;
  flyPos = flight.base;
  flyStart = flyPos;
  position = flyPos;
  if (cannonParticle) {
    // The subtraction can go below zero but not by more than the one turn added back for headings
    // under 360: heading 300 gives -30, then 330.
    float angle = 270.0f - GroundHeadingOnScreen(target - flyPos, CameraHeading());
    if (angle < 0.0f) angle += 360.0f;
    cannonParticle->angle = angle;
  }
}

void CCartCannon::Update() {
  // Each update counts as 16 ms, and the flight count stands still meanwhile. A delay of 100 holds
  // the ball for seven updates.
  if (delayMs > 0) {
    delayMs -= 16;
    return;
  }
  if (cannonParticle) {
    // Worked out from the start each time, so rounding doesn't add up along the path.
    flyPos = flyStep * static_cast<float>(flyCount) + flyStart;
    position = flyPos;
    cannonParticle->position = flyPos;
    cannonParticle->Update(0.0f, 0.0f, 0.0f);
  }
  // Counted even without a clip, because IsAlive ends the effect by this count.
  flyCount += 1;
}

void CCartCannon::Draw() {
  const C3dMatrix* view = View();
  if (cannonParticle && view) cannonParticle->Render(*view);
}

// ---------------------------------------------------------------------------
// The thrown blade

void CFuumaShouakuEffect::Init() {
  keepSingle = true;
  flyParticle = TakeStr(position, 5);
  if (!flyParticle) return;
  flyParticle->LoadWithLowDetail("SHINKIRO_SHIRANUI\\SS_FUUMASHOUAKU\\fuumashouaku\\fuumashouaku.str");
  const C3dVector d = targetPosition - position;
  const float distance = Length(d);
  if (distance >= kTiny) {
    // Two units a frame: a distance of 31 gives 15 frames and 30 units. On a shorter distance than
    // kTiny flyFrames stays 0 and the impact starts at the first update.
    flyFrames = TruncInt(distance * 0.5f);
    flyStep = d * (2.0f / distance);
  }
  const C3dMatrix* view = View();
  EffectScene* scene = Scene();
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  if (view && renderer) flyParticle->angle = GetScreenAngle(position, targetPosition, *view, *renderer);
}

void CFuumaShouakuEffect::Update() {
  if (frameCount < flyFrames) {
    if (flyParticle) flyParticle->position += flyStep;
  } else {
    // Runs once at the end of the flight, or again on the next update if no impact clip could be
    // taken. The draw and update tests of flyParticle count on it being null after it is given
    // back.
    if (!loopParticle) {
      GiveBack(flyParticle);
      loopParticle = TakeStr(targetPosition, 5);
      if (loopParticle) {
        loopParticle->LoadWithLowDetail("SHINKIRO_SHIRANUI\\SS_FUUMASHOUAKU\\fuumashouaku_00\\fuumashouaku_00.str");
        loopParticle->loop = true;
        // One frame past the flight, so setting frameCount back to flyFrames below puts this cue
        // ahead again.
        AddSoundCue(0, "effect\\SHINKIRO_SHIRANUI\\SS_FUUMASHOUAKU.wav", flyFrames + 1, 0.0f);
      }
    }
    // Each new loop of the clip brings the wave due again.
    if (loopParticle && loopParticle->clipFrame == 1) frameCount = flyFrames;
  }
  if (flyParticle) flyParticle->Update(0.0f, 0.0f, 0.0f);
  if (loopParticle) loopParticle->Update(0.0f, 0.0f, 0.0f);
}

void CFuumaShouakuEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  if (flyParticle) flyParticle->Render(*view);
  if (loopParticle) loopParticle->Render(*view);
}

// ---------------------------------------------------------------------------
// The boomerang

uint32_t CHawkVumerangEffect::Now() const { return context_ && context_->clock ? context_->clock->NowMs() : 0; }

void CHawkVumerangEffect::Init() {
  startTime = Now();
  startPoint = position;
  endPoint = targetPosition;
  // Owner and target are opposite ends of a diameter.
  centre = (startPoint + endPoint) * 0.5f;
  radius = 0.5 * static_cast<double>(Length(endPoint - startPoint));
  // A target on the owner: no circle to fly (no division by a zero radius).
  startAngle = 0.0;
  if (radius >= 1e-6) {
    // Clamped because rounding could push the ratio just past 1, where acos gives no number.
    const double c = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(startPoint.x - centre.x) / radius));
    startAngle = std::acos(c);
    // acos covers only the half circle with z at or above the centre; a start on the other side is
    // mirrored. A start straight towards negative z gives a quarter turn, corrected to three
    // quarters.
    if (centre.z > startPoint.z) startAngle = kFullTurn - startAngle;
  }
  for (int64_t i = 0; i < trailLength; ++i) {
    CEZ2STRParticle* copy = TakeStr(position, 5);
    if (!copy) continue;
    copy->Load("hawkvumerang\\hawkvumerang\\hawkvumerang.str");
    copy->angle = static_cast<float>(360.0 - startAngle / 3.141592 * 180.0);
    copy->loop = true;
    active.push_back(copy);
  }
  AddSoundCue(0, "effect\\WH_HAWKBOOMERANG.wav", 0, 0.0f);
}

// Takes the oldest copy from the back, moves it to the newest place and puts it in front, so the
// other copies stay behind as the trail. Once the circle is complete, one copy an update goes to
// finished instead, and the effect ends when active is empty.
void CHawkVumerangEffect::Update() {
  if (active.empty()) return;
  CEZ2STRParticle* oldest = active.back();
  active.pop_back();
  const double span = 2.0 * static_cast<double>(lifetime);
  // The unsigned difference stays right when the millisecond clock wraps. With a lifetime of 500,
  // 250 ms is a quarter turn; a lifetime of 0 counts as a finished circle.
  const double p = span > 0.0 ? static_cast<double>(Now() - startTime) / span * kFullTurn : kFullTurn;
  if (p < kFullTurn) {
    double t = startAngle + p;
    if (t > kFullTurn) t -= kFullTurn;
    oldest->angle = static_cast<float>(360.0 - t / 3.141592 * 180.0);
    const float ft = static_cast<float>(t);
    oldest->position = C3dVector(CosF(ft) * static_cast<float>(radius) + centre.x, centre.y,
                                 SinF(ft) * static_cast<float>(radius) + centre.z) +
                       trailOffset;
    active.push_front(oldest);
  } else {
    finished.push_back(oldest);
  }
  const double n = static_cast<double>(active.size()), length = static_cast<double>(trailLength);
  int k = 0;
  for (CEZ2STRParticle* copy : active) {
    // With ten copies the values run from 1.0 at the front to 0.1 at the back. When four are left
    // they run from 0.4 to 0.1, so the head shrinks as the trail runs out.
    const float v = static_cast<float>(1.0 - (length - n + k) / length);
    copy->scale = v;
    copy->alphaFactor = v;
    copy->Update(0.0f, 0.0f, 0.0f);
    ++k;
  }
}

void CHawkVumerangEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* copy : active) copy->Render(*view);
}

void CHawkVumerangEffect::Clear() {
  for (CEZ2STRParticle*& copy : active) GiveBack(copy);
  // Finished copies are no longer drawn but still have to be returned.
  for (CEZ2STRParticle*& copy : finished) GiveBack(copy);
  active.clear();
  finished.clear();
}
