/*
 * Plays ready-made clips taken from the effect kit. Init takes a clip, loads it and gives it its
 * angle, offset or delay, Update steps it, Draw renders it with the current view, and Clear hands
 * it back. A take can yield null, so each clip is checked before it is loaded or stored. The
 * random hits also share one named counter, held by the manager, through which successive effects
 * land in different places.
 */
#include "effect/classes/single/SingleClips.h"

#include <cmath>
#include <cstdio>

#include "3dlib/Renderer.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {
// Running until the clip has ended; a clip that never loaded has ended.
bool Running(const CEZ2STRParticle& clip) { return clip.strRes && PlaysOn(clip); }
}  // namespace

// ---------------------------------------------------------------------------
// Hits in turn

void CRandomHitEffect::Init() {
  particle = TakeStr(position, 5);
  if (particle)
    particle->LoadWithLowDetail(typeId == effect_ids::kSecondJudgement
                                    ? "4iq_secondjudgement\\secondjudgement\\secondjudgement.str"
                                    : "4ig_secondfalth\\secondfalth_hit\\secondfalth_hit.str");
  int64_t dummy = 0;
  // Both hit types draw on the same named counter, so they share one cycle. With no manager the
  // local dummy stands in and the hit takes place 0.
  int64_t& counter = context_ && context_->manager ? context_->manager->SharedCounter("random hit") : dummy;
  static constexpr float kAngles[3] = {0.0f, 320.0f, 40.0f};
  static const C3dVector kOffsets[3] = {C3dVector(0, -7, 0), C3dVector(4, -6, 0), C3dVector(-4, -5, 0)};
  // The range is tested before the value is used as an index, so a counter outside 0 to 2 counts
  // as 0.
  const int n = static_cast<int>(counter >= 0 && counter <= 2 ? counter : 0);
  if (particle) {
    particle->angle = kAngles[n];
    particle->userVectorA = kOffsets[n];
    // The third hit, n = 2, gets angle 40, offset (-4, -5, 0) and delay 400.
    particle->startDelay = n * 200;
  }
  // The cycle runs 0, 1, 2, 0 and moves on even when no clip could be taken.
  counter = n < 2 ? n + 1 : 0;
}

void CRandomHitEffect::Update() {
  if (!particle) return;
  particle->position = position + particle->userVectorA;
  // The clip is stepped twice per call, and only the second result decides whether the effect
  // lives on.
  particle->Update(0.0f, 0.0f, 0.0f);
  alive = particle->Update(0.0f, 0.0f, 0.0f);
}

void CRandomHitEffect::Draw() {
  const C3dMatrix* view = View();
  if (particle && view) particle->Render(*view);
}

// ---------------------------------------------------------------------------
// Petitio

void CPetitioEffect::Init() {
  if (CEZ2STRParticle* bottom = TakeStr(position, 13)) {
    bottom->LoadWithLowDetail("petitio\\petitio_bottom\\petitio_bottom.str");
    particles.push_back(bottom);
  }
  if (CEZ2STRParticle* upper = TakeStr(position, 5)) {
    upper->LoadWithLowDetail("petitio\\petitio\\petitio.str");
    particles.push_back(upper);
  }
  AddSoundCue(1, "", 6, 0.0f);
  AddSoundCue(0, "effect\\CD_PETITIO.wav", 0, 0.0f);
}

void CPetitioEffect::Update() {
  for (CEZ2STRParticle* clip : particles) {
    clip->position = C3dVector(position.x, position.y - 12.0f, position.z);
    clip->Update(0.0f, 0.0f, 0.0f);
  }
}

void CPetitioEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* clip : particles) clip->Render(*view);
}

bool CPetitioEffect::IsAlive() {
  // One clip still playing keeps both; with no clip taken the effect ends at once.
  for (const CEZ2STRParticle* clip : particles)
    if (Running(*clip)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The rain under a target mark

float CPneumaticusProcellaEffect::ScaleOf(int32_t level) {
  if (level >= 1 && level <= 3) return 0.6f;
  if (level >= 4 && level <= 6) return 0.8f;
  if (level == 10) return 1.2f;
  // Levels 7 to 9 land here, as does any level outside 1 to 10.
  return 1.0f;
}

void CPneumaticusProcellaEffect::Init() {
  const float s = ScaleOf(extraValue);
  targetClip = TakeStr(position, 13);
  if (targetClip) {
    targetClip->LoadWithLowDetail("pneumaticusprocella\\pneumaticusprocella_target\\pneumaticusprocella_target.str");
    targetClip->loop = true;
    targetClip->scale = s;
  }
  // The grid widens with the mark: level 5 gives 0.8 + 0.6 = 1.4, so offsets reach 12 * 1.4 = 16.8
  // to each side.
  const float f = s + 0.6f;
  static constexpr int kA[6] = {-12, -6, 0, 0, 6, 12};
  static constexpr int kB[9] = {-12, -10, -6, -4, 0, 4, 6, 10, 12};
  for (int i = 0; i < 40; ++i) {
    const float ox = static_cast<float>(kA[Rand() % 6]) * f;
    const float oz = static_cast<float>(kB[Rand() % 9]) * f;
    // Drops come in four groups of ten. Drop 9 waits 900 to 1099, drop 10 already 1000 + 2000 =
    // 3000 to 3199.
    const int delay = 100 * i + 2000 * (i / 10) + Rand() % 200;
    CEZ2STRParticle* drop = TakeStr(position, 5);
    // Drawn before the null check, so a drop that can't be taken uses up as many random numbers as
    // any other. Both 0 and 1 pick clip 1, which therefore falls about half the time.
    const int m = Rand() % 4;
    if (!drop) continue;
    char name[96];
    std::snprintf(name, sizeof name, "pneumaticusprocella\\pneumaticusprocella\\pneumaticusprocella_%d.str",
                  m == 0 ? 1 : m);
    drop->LoadWithLowDetail(name);
    drop->startDelay = delay;
    drop->userVectorA = C3dVector(ox, -25.0f, oz);
    rain.push_back(drop);
  }
  AddSoundCue(0, "effect\\CD_PNEUMATICUS_PROCELLA.wav", 0, 0.0f);
}

void CPneumaticusProcellaEffect::Update() {
  if (targetClip) targetClip->Update(0.0f, -80.0f, 0.0f);
  // Slots are walked by reference, so handing back an ended drop empties the slot itself and later
  // passes skip it.
  for (CEZ2STRParticle*& drop : rain) {
    if (!drop) continue;
    if (Running(*drop)) {
      drop->position = position + drop->userVectorA;
      drop->Update(0.0f, -80.0f, 0.0f);
    } else {
      GiveBack(drop);
    }
  }
}

void CPneumaticusProcellaEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  if (targetClip) targetClip->Render(*view);
  for (CEZ2STRParticle* drop : rain)
    if (drop) drop->Render(*view);
}

void CPneumaticusProcellaEffect::Clear() {
  GiveBack(targetClip);
  GiveBackAll(rain);
}

// ---------------------------------------------------------------------------
// The savage impact

void CSavageImpactEffect::Init() {
  particle = TakeStr(position, 5);
  float a = 0.0f;
  EffectScene* scene = Scene();
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  const C3dMatrix* view = View();
  if (renderer && view) {
    float ex = 0, ey = 0, er = 0, tx = 0, ty = 0, tr = 0;
    const bool projected = renderer->ProjectPoint(position, *view, &ex, &ey, &er) &&
                           renderer->ProjectPoint(targetPosition, *view, &tx, &ty, &tr);
    const float dx = tx - ex, dy = ty - ey;
    const float len = SqrtF(dy * dy + dx * dx);
    // Both on the same screen point, or one with no screen point: no
    // direction, angle 0.
    if (projected && len >= 1e-6f && std::isfinite(len)) {
      // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. Since acos
      // only covers 0 to 180, a target higher on the screen is mirrored: dx = 0, dy = -10 gives
      // 90, then 360 - 90 = 270.
      a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / len))) / kPi * 180.0f;
      if (ey > ty) a = 360.0f - a;
    }
  }
  if (particle) {
    particle->LoadWithLowDetail("savage_impact\\savage_impact\\savage_impact.str");
    particle->angle = a;
  }
  AddSoundCue(0, "effect\\SHC_SAVAGE_IMPACT.wav", 0, 0.0f);
}

void CSavageImpactEffect::Update() {
  if (!particle) return;
  particle->position = C3dVector(position.x, position.y - 12.0f, position.z);
  particle->Update(0.0f, 0.0f, 0.0f);
}

void CSavageImpactEffect::Draw() {
  const C3dMatrix* view = View();
  if (particle && view) particle->Render(*view);
}

bool CSavageImpactEffect::IsAlive() { return particle && Running(*particle); }
