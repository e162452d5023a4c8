/*
 * Runs three ground effects built from pooled particles: rising wall boxes, clouds of smoke and
 * dust, and flat warning cells. The particle lists are filled first, then Update recomputes the
 * particles' look per frame and Draw submits them. State that a particle has no field for is kept
 * in userData, velocity and userVectorA, reached through the small accessors at the top. The
 * powder restarts its particles for as long as the owner lives.
 */
#include "effect/classes/areas/AreaEffects.h"

#include <algorithm>

using namespace effect_kit;

namespace {
// Per-particle values.
int32_t& Value(CParticle& p, int which) { return reinterpret_cast<int32_t&>(p.userData[which]); }
// Both sets index the same userData slots, so a slot's meaning depends on the effect: slot 0 is a
// wall's base blue but a powder particle's fade state.
constexpr int kBlueBase = 0, kColorPhase = 1, kWavePhase = 2;  // walls
constexpr int kFadeState = 0, kPeakAlpha = 1, kFadeFrames = 2;  // powder
float& WallHeight(CParticle& p) { return p.velocity.y; }
// For walls this is the height scale, for smoke the growth in size per frame.
float& Speed(CParticle& p) { return p.velocity.x; }
C3dVector& Offset(CParticle& p) { return p.userVectorA; }
}  // namespace

// ---------------------------------------------------------------------------
// Rising walls

void CRectUpEffect::Init() {
  if (typeId != effect_ids::kRectUp) return;
  fadeAge = 1880;
  // Nine boxes of five columns each. The column angles run 45, 135, 225, 315 and 405, the last
  // falling on the first again so that four walls close the box. Draw relies on a box's columns
  // following one another in the list.
  for (int z = -5; z <= 5; z += 5)
    for (int x = -5; x <= 5; x += 5)
      for (int k = 0; k < 5; ++k) {
        CParticle* p = TakeParticle(position, 5);
        if (!p) continue;
        Offset(*p) = C3dVector(static_cast<float>(x), 0.0f, static_cast<float>(z));
        Tag(*p, 1, k, 0);
        Value(*p, kWavePhase) = Rand() % 360;
        p->angle = static_cast<float>(45 + 90 * k);
        WallHeight(*p) = 0.0f;
        Speed(*p) = 16.0f;
        p->alpha = 120;
        p->size = 3.5f;
        Value(*p, kBlueBase) = Rand() % 50 + 100;
        Value(*p, kColorPhase) = 0;
        SetupParticle(p);
        CParticle::SetUnitQuad(p->corners);
        particles.push_back(p);
      }
}

void CRectUpEffect::SetupParticle(CParticle* p) {
  if (p && typeId == effect_ids::kRectUp) p->SetTexture("effect\\ring_yellow.tga");
}

void CRectUpEffect::PlaySound() {
  if (typeId == effect_ids::kRectUp) AddSoundCue(0, "effect\\EF_FireWall.wav", 0, 0.0f);
}

void CRectUpEffect::UpdateParticleColor(CParticle* p) {
  if (!p || typeId != effect_ids::kRectUp) return;
  int32_t& phase = Value(*p, kColorPhase);
  phase = phase >= 359 ? 0 : phase + 1;
  // The base is 100 to 149 and the sine adds -100 to 100, so blue stays within 0 to 249 without a
  // clamp.
  const int b = TruncInt(SinDeg(phase) * 100.0f + static_cast<float>(Value(*p, kBlueBase)));
  p->SetRGB(255, 255, static_cast<int16_t>(b));
}

void CRectUpEffect::Update() {
  const float heading = CameraHeading();
  for (CParticle* p : particles) {
    p->position = position + Offset(*p);
    int32_t& wave = Value(*p, kWavePhase);
    wave = wave >= 359 ? 0 : wave + 1;
    if (p->age > fadeAge) p->alpha = std::max(0, p->alpha - 2);
    // With a Speed of 16 the height swings between 4.8 and 16. For the first 90 frames it is also
    // scaled by the sine of the age in degrees, so the wall grows from the ground: nothing at age
    // 0, half at 30.
    float h = SinDeg(Wrap360(wave)) * Speed(*p) * 0.35f + Speed(*p) * 0.65f;
    if (p->age < 90) h *= SinDeg(Wrap360(p->age));
    WallHeight(*p) = h;
    UpdateParticleColor(p);
    p->matrix.MakeIdentity();
    p->matrix.AppendRotY(-heading / 180.0f * kPi);
    p->age += 1;
  }
}

void CRectUpEffect::Draw() {
  for (CParticle* p : particles) {
    const int a = Wrap360(TruncInt(p->angle));
    const float c = CosDeg(a) * p->size, s = SinDeg(a) * p->size;
    const C3dVector top(c, -WallHeight(*p), s), base(c, 0.0f, s);
    auto set = [p](int k, const C3dVector& v) { p->corners[k].x = v.x, p->corners[k].y = v.y, p->corners[k].z = v.z; };
    set(1, top);
    set(3, base);
    // A wall spans the previous column and this one. Column 0 only leaves its edge in prevTop and
    // prevBase; drawing it would join it to the box before.
    if (p->index != 0) {
      set(0, prevTop);
      set(2, prevBase);
    }
    prevBase = base;
    prevTop = top;
    if (p->index != 0) DrawWhole(*p);
  }
}

// ---------------------------------------------------------------------------
// Powder clouds

void CPowderingEffect::StartSmoke(CParticle& p) {
  const int r1 = Rand() % 50;
  p.size = 0.0f;
  const int r2 = Rand() % 21;
  p.alpha = 0;
  Value(p, kFadeFrames) = r2 + 30;
  Speed(p) = (static_cast<float>(r1 + 1) * 0.1f + 6.0f) / (2.0f * static_cast<float>(Value(p, kFadeFrames)));
  // The peak is at least 50 and the fade frames at most 50, so the whole-number alpha step in
  // Update is at least 1 and the fade cannot stall.
  Value(p, kPeakAlpha) = Rand() % 100 + 50;
  const int r4 = Rand() % 100, r5 = Rand() % 50;
  p.SetRGB(static_cast<int16_t>(115 - r5), 255, static_cast<int16_t>(150 - r4));
  Value(p, kFadeState) = 0;
}

// Picks a new place as well, unlike StartSmoke, which leaves the offset alone. Negative y is up,
// so a grain starts 7 to 13 above the effect's position and sinks from there.
void CPowderingEffect::StartDust(CSpriteParticle& p) {
  const int m = 5 * gridSize;
  p.userVector.x = static_cast<float>(RandMod(m) - m / 2 + 1);
  p.userVector.y = -static_cast<float>(Rand() % 7 + 7);
  p.userVector.z = static_cast<float>(RandMod(m) - m / 2 + 1);
  p.alpha = 0;
  p.size = 0.5f - static_cast<float>(Rand() % 3 + 1) * 0.1f;
  Value(p, kFadeState) = 0;
}

void CPowderingEffect::Init() {
  // Grids of 3, 5 and 7 ask for 9, 25 and 49 puffs, and as many grains; for other values gridSize
  // keeps what it held.
  if (extraValue == 1 || extraValue == 2) gridSize = 3;
  else if (extraValue == 3 || extraValue == 4) gridSize = 5;
  else if (extraValue == 5) gridSize = 7;
  const int n = gridSize, m = 5 * n;
  for (int i = 0; i < n * n; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->SetTexture("smoke2.bmp");
    const float x = static_cast<float>(RandMod(m) - m / 2 + 1);
    const float z = static_cast<float>(RandMod(m) - m / 2 + 1);
    Offset(*p) = C3dVector(x, 0.0f, z);
    StartSmoke(*p);
    CParticle::SetUnitQuad(p->corners);
    smokeParticles.push_back(p);
  }
  for (int i = 0; i < n * n; ++i) {
    CSpriteParticle* p = TakeSprite(position, 1);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->SetSpr("이팩트\\particle2.spr");
    p->SetAct("이팩트\\particle2.act");
    StartDust(*p);
    CParticle::SetUnitQuad(p->corners);
    dustParticles.push_back(p);
  }
}

void CPowderingEffect::PlaySound() {
  if (typeId == effect_ids::kPowdering) AddSoundCue(0, "effect\\su_cn_powdering.wav", 0, 0.0f);
}

void CPowderingEffect::Update() {
  const bool ownerAlive = IsOwnerAlive();
  for (CParticle* p : smokeParticles) {
    int32_t& state = Value(*p, kFadeState);
    if (state == 2) continue;
    // Stored only after the fade below: a restarted puff skips that store, so its size stays at
    // the 0 set by StartSmoke.
    const float n = p->size + Speed(*p);
    const int32_t frames = std::max(Value(*p, kFadeFrames), 1);
    const int32_t step = Value(*p, kPeakAlpha) / frames;
    if (state == 0) {
      p->alpha += step;
      if (p->alpha >= Value(*p, kPeakAlpha)) p->alpha = Value(*p, kPeakAlpha), state = 1;
    } else {
      p->alpha -= step;
      if (p->alpha < 0) {
        // The owner is consulted only at the end of a fade: while it lives the puff begins a new
        // cycle, otherwise it stays in state 2. When the owner goes in mid-cycle, the current puff
        // still fades out.
        if (ownerAlive) {
          StartSmoke(*p);
          continue;
        }
        p->alpha = 0;
        state = 2;
      }
    }
    p->size = n;
    p->matrix = FacingCamera(n, n, CameraPitch(), false);
    p->position = position + C3dVector(0.0f, -10.0f, 0.0f) + Offset(*p);
    p->age += 1;
  }
  for (CSpriteParticle* p : dustParticles) {
    int32_t& state = Value(*p, kFadeState);
    if (state == 2) continue;
    if (state == 0) {
      p->alpha += Rand() % 30;
      if (p->alpha >= 255) p->alpha = 254, state = 1;
    } else {
      p->alpha -= Rand() % 30;
      if (p->alpha < 0) {
        if (ownerAlive) {
          StartDust(*p);
          continue;
        }
        p->alpha = 0;
        state = 2;
      }
    }
    p->userVector.y += static_cast<float>(Rand() % 10) * 0.01f;
    p->position = position + p->userVector;
    p->age += 1;
  }
}

void CPowderingEffect::Draw() {
  for (CParticle* p : smokeParticles)
    if (Value(*p, kFadeState) != 2) DrawWhole(*p);
  for (CSpriteParticle* p : dustParticles)
    if (Value(*p, kFadeState) != 2) p->Render();
}

void CPowderingEffect::Clear() {
  GiveBackAll(smokeParticles);
  GiveBackAll(dustParticles);
}

bool CPowderingEffect::IsAlive() {
  for (CParticle* p : smokeParticles)
    if (Value(*p, kFadeState) != 2) return true;
  for (CSpriteParticle* p : dustParticles)
    if (Value(*p, kFadeState) != 2) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Warning planes

void CWarningPlaneEffect::AddWarningCell(float x, float y, float z) {
  CParticle* p = TakeParticle(position, 5);
  if (!p) return;
  p->SetTexture("warning_plane.tga");
  Tag(*p, 1, 0, 0);
  p->size = 2.5f;
  p->alpha = 150;
  p->SetRGB(255, 0, 0);
  p->position = C3dVector(x, y, z);
  CParticle::SetUnitQuad(p->corners);
  particles.push_back(p);
}

void CWarningPlaneEffect::Update() {
  const float heading = CameraHeading();
  for (CParticle* p : particles) {
    // With an expiry of 0 the cells are neither turned nor drawn, though their age runs on and
    // IsAlive depends on the owner alone.
    if (expireTime != 0) {
      C3dMatrix scale, turn;
      scale.MakeScale(p->size, p->size, 1.0f);
      turn.MakeRotX(kQuarterTurn);
      turn.AppendRotY(-heading / 180.0f * kPi);
      p->matrix.MakeProduct(scale, turn);
      // Alpha moves by 2 between 50 and 250, and the direction is one flag for the whole effect.
      if (pulseRising) {
        p->alpha += 2;
        if (p->alpha >= 250) pulseRising = false;
      } else {
        p->alpha -= 2;
        if (p->alpha <= 50) pulseRising = true;
      }
    }
    p->age += 1;
  }
}

void CWarningPlaneEffect::Draw() {
  if (expireTime == 0) return;
  for (CParticle* p : particles) DrawWhole(*p);
}

bool CWarningPlaneEffect::IsAlive() {
  const uint32_t now = context_ && context_->clock ? context_->clock->NowMs() : 0;
  // Past the expiry, also across the 32-bit clock's wrap.
  if (expireTime != 0 && static_cast<int32_t>(now - expireTime) > 0) return false;
  return IsOwnerAlive();
}
