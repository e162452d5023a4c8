/*
 * Runs two kinds of cloud. The sky cloud owns a single particle for its whole life: Update fades,
 * drifts and pulses it, and calls Restart to roll a new look and place once it has faded out. The
 * ground cloud keeps adding sprite puffs to two lists, which StepPuffs moves, fades and empties.
 * When its owner is gone it stops adding puffs and sets its own end a little later.
 */
#include "effect/classes/sky/CloudEffects.h"

#include <algorithm>
#include <cstdio>

using namespace effect_kit;

// ---------------------------------------------------------------------------
// A cloud of the sky

void CCloud::Init() {
  cloudParticle = TakeParticle(position, 1);
  if (!cloudParticle) return;
  Tag(*cloudParticle, 1, 0, 0);
  cloudParticle->srcBlend = 5;
  cloudParticle->destBlend = 6;
}

void CCloud::Restart() {
  driftAngleA = Rand() % 360;
  driftTargetA = Rand() % 360;
  driftAngleB = Rand() % 360;
  driftTargetB = Rand() % 360;
  pulsePhase = Rand() % 360;
  // The range is cut to a whole number and its upper end is left out: base 10 and range 5 give
  // sizes 10 to 14.
  cloudSize = sizeBase + static_cast<float>(R(TruncInt(sizeRange)));
  cloudAlpha = 0.0f;
  // Both limits are compared with the particle's age, which restarts at 0 below.
  fadeInEnd = fadeInFrames + R(fadeInRange);
  fadeOutStart = fadeOutFrames + R(fadeOutRange);
  CParticle* p = cloudParticle;
  if (!p) return;
  p->age = 0;
  // The offsets run from 0 up to range - 1, so with positive ranges the cloud starts on the
  // positive side of the effect's position.
  const int z = R(TruncInt(rangeZ));
  const int y = R(TruncInt(rangeY));
  const int x = R(TruncInt(rangeX));
  p->userVectorA = C3dVector(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  p->SetRGB(cloudColor[0], cloudColor[1], cloudColor[2]);
  p->alpha = 0;
  p->size = cloudSize;
  char name[32];
  std::snprintf(name, sizeof name, "effect\\cloud%d.tga", Rand() % 4 + 1);
  p->SetTexture(name);
}

void CCloud::Update() {
  CParticle* p = cloudParticle;
  if (!p) return;
  if (p->age < fadeInEnd) {
    cloudAlpha = std::min(cloudAlpha + fadeInStep, 255.0f);
    p->alpha = TruncInt(cloudAlpha);
  } else if (p->age > fadeOutStart) {
    cloudAlpha -= fadeOutStep;
    // Restart sets the age to 0 and the alpha to 0, and the rest of this call then already moves
    // and sizes the new cloud.
    if (cloudAlpha <= 0.0f) Restart();
    else p->alpha = TruncInt(cloudAlpha);
  } else {
    p->alpha = TruncInt(cloudAlpha);
  }
  // Moves an angle one degree per call toward its target and picks a new target once it is
  // reached. From angle 100 with target 99, the angle becomes 99 and the new target 360 - R(99),
  // which is 262 to 360. At angle 0, R draws nothing and the target becomes 360.
  auto wander = [this](int32_t& angle, int32_t& target) {
    if (target > angle) {
      angle = std::min(angle + 1, 360);
    } else {
      angle = std::max(angle - 1, 0);
      if (target >= angle) target = 360 - R(angle);
    }
  };
  wander(driftAngleA, driftTargetA);
  wander(driftAngleB, driftTargetB);
  p->userVectorA.x += SinDeg(driftAngleA) * 0.05f;
  p->userVectorA.z += SinDeg(driftAngleB) * 0.05f;
  p->position = position + p->userVectorA;
  pulsePhase = (pulsePhase + 1) % 360;
  // The size swings around cloudSize once in 360 calls: size 20 with amount 0.1 runs between 18
  // and 22. The matrix below is built from it, so it must come first.
  p->size = pulseAmount * cloudSize * SinDeg(pulsePhase) + cloudSize;
  p->matrix = FacingCamera(p->size, p->size, CameraPitch(), false);
  p->age += 1;
}

void CCloud::Draw() {
  if (cloudParticle) cloudParticle->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

// ---------------------------------------------------------------------------
// The cloud of puffs on the ground

void CCloudKillEffect::StepPuffs(std::vector<Puff>& puffs, int32_t life) {
  for (auto it = puffs.begin(); it != puffs.end();) {
    CSpriteParticle& p = *it->p;
    // An ended puff is handed back and erased before anything else touches it; erase returns the
    // next puff, so the loop must not advance here.
    if (!PlaysOn(p)) {
      GiveBack(it->p);
      it = puffs.erase(it);
      continue;
    }
    // The sprite's frameDelay serves as its speed and frameDelayStep as the change per call.
    p.frameDelay += p.frameDelayStep;
    p.userVector += p.orientation.Row(2) * p.frameDelay + p.orientation.Translation();
    p.position = position + it->startOffset + p.userVector;
    p.angle += p.spin;
    if (p.age == TruncInt(it->fadeAge)) {
      // Spreads the remaining alpha over the remaining ages: life 10, age 8 and alpha 254 give a
      // step of -127. With no age left, the whole alpha goes in one step instead of dividing by
      // zero.
      const int left = life - p.age;
      it->alphaStep = left != 0 ? -(static_cast<float>(p.alpha) / static_cast<float>(left)) : -static_cast<float>(p.alpha);
    }
    p.alpha = TruncInt(std::min(254.0f, std::max(0.0f, static_cast<float>(p.alpha) + it->alphaStep)));
    p.age += 1;
    ++it;
  }
}

void CCloudKillEffect::Update() {
  if (spawning && frameCount % 5 == 0) {
    if (CSpriteParticle* p = TakeSprite(position, 1)) {
      p->orientation.MakeRotX(DegToRad(90));
      const float s = static_cast<float>(Rand() % 20 + 20) / 80.0f;
      p->frameDelay = s;
      // The speed drops by a twentieth of its start value per call, so half is left after the ten
      // ages of coreLife.
      p->frameDelayStep = s / 10.0f * -0.5f;
      p->size = 0.8f;
      p->spin = 3.0f;
      p->alpha = 70;
      p->SetSpr("이팩트\\particle3.spr");
      p->SetAct("이팩트\\particle3.act");
      p->lifetime = static_cast<float>(coreLife) / 60.0f;
      coreParticles.push_back({p, 25.4f, 8.0f, C3dVector()});
    }
  }
  StepPuffs(coreParticles, coreLife);
  if (spawning && frameCount % 9 == 0) {
    // Six by six places, from -10 to 10 in steps of 4, make up to 36 puffs per wave.
    for (int z = -10; z <= 10; z += 4) {
      for (int x = -10; x <= 10; x += 4) {
        CSpriteParticle* p = TakeSprite(position, 1);
        if (!p) continue;
        // This random heading only serves to shift the start by 2 to 7 units. The start must be
        // worked out before MakeRotX sets the direction of travel.
        p->orientation.MakeRotY(DegToRad(Rand() % 360));
        const float o = static_cast<float>(Rand() % 6 + 2);
        const C3dVector start = p->orientation.Row(2) * o + p->orientation.Translation() +
                                C3dVector(static_cast<float>(x), 0.0f, static_cast<float>(z));
        p->orientation.MakeRotX(DegToRad(90));
        const float s = static_cast<float>(Rand() % 30 + 30) / 100.0f;
        p->frameDelay = s;
        p->frameDelayStep = s / 40.0f * -0.5f;
        p->size = static_cast<float>(Rand() % 50 + 40) / 170.0f;
        p->spin = 3.0f;
        p->alpha = 0;
        p->SetSpr("이팩트\\particle3.spr");
        p->SetAct("이팩트\\particle3.act");
        p->lifetime = static_cast<float>(fieldLife) / 60.0f;
        fieldParticles.push_back({p, 25.4f, 32.0f, start});
      }
    }
  }
  StepPuffs(fieldParticles, fieldLife);
  // The spawning flag lets this happen once; otherwise the end would move 50 frames ahead on every
  // call. The 50 frames outlast the 40 of fieldLife.
  if (!IsOwnerAlive() && spawning) {
    spawning = false;
    lifetime = frameCount + 50;
  }
}

void CCloudKillEffect::Draw() {
  for (Puff& puff : coreParticles) puff.p->Render();
  for (Puff& puff : fieldParticles) puff.p->Render();
}

void CCloudKillEffect::Clear() {
  for (Puff& puff : coreParticles) GiveBack(puff.p);
  for (Puff& puff : fieldParticles) GiveBack(puff.p);
  coreParticles.clear();
  fieldParticles.clear();
}
