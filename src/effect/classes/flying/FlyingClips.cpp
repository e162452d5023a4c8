#include "effect/classes/flying/FlyingClips.h"

#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {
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
  delayMs = 0;
  flyCount = 0;
  flyPos.y -= 10.0f;
  const C3dVector target(targetPosition.x, targetPosition.y - 10.0f, targetPosition.z);
  const C3dVector d = target - flyPos;
  const float distance = Length(d);
  // A target on the launch point: no flight (no division by a zero length).
  if (!(distance >= kTiny)) {
    flyStep = C3dVector();
  } else {
    flyStep = d * 0.1f;
    if (distance < 40.0f) {
      speedFactor = 40.0f / distance;
      flyStep = flyStep * speedFactor;
    }
    flyPos += d * (4.0f / distance);
  }
  flyStart = flyPos;
  position = flyPos;
  if (cannonParticle) {
    const C3dVector ahead = target - flyPos;
    float a = (std::fabs(ahead.x) < kTiny && std::fabs(ahead.z) < kTiny)
                  ? 0.0f
                  : std::atan2(ahead.z, ahead.x) / kPi * 180.0f;
    a += CameraHeading();
    if (a < 0.0f) a += 360.0f;
    float angle = 270.0f - a;
    if (angle < 0.0f) angle += 360.0f;
    cannonParticle->angle = angle;
  }
}

void CCartCannon::Update() {
  if (delayMs > 0) {
    delayMs -= 16;
    return;
  }
  if (cannonParticle) {
    flyPos = flyStep * static_cast<float>(flyCount) + flyStart;
    position = flyPos;
    cannonParticle->position = flyPos;
    cannonParticle->Update(0.0f, 0.0f, 0.0f);
  }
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
    if (!loopParticle) {
      GiveBack(flyParticle);
      loopParticle = TakeStr(targetPosition, 5);
      if (loopParticle) {
        loopParticle->LoadWithLowDetail("SHINKIRO_SHIRANUI\\SS_FUUMASHOUAKU\\fuumashouaku_00\\fuumashouaku_00.str");
        loopParticle->loop = true;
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
