/*
 * Runs the heal effects and the light sphere. A heal creates its parts from inside Update: Spawn
 * counts the updates and, by type, builds rings at the start and sparkles at intervals, and the
 * same Update then places them. The kind number passed to the builders selects texture, colour,
 * size and fade. The light sphere builds everything in Init and lives until its last particle has
 * faded. In both, Update writes the shapes and Draw only renders them, so Update has to run first.
 */
#include "effect/classes/heal/HealEffects.h"

#include <algorithm>

using namespace effect_kit;

namespace {

// Ring colour for the kinds that don't set their own.
constexpr int16_t kGreen[3] = {140, 210, 140};

}  // namespace

void CHealEffect::PlaySound() {
  switch (typeId) {
    case effect_ids::kHealDrain: AddSoundCue(0, "effect\\흡기.wav", 0, 0.0f); break;
    case effect_ids::kHeal312:
    case effect_ids::kHeal:
    case effect_ids::kHeal320:
    case effect_ids::kHeal325: AddSoundCue(0, "_heal_effect.wav", 0, 0.0f); break;
    default: break;
  }
}

// Runs once per Update; c is the count before this call, so 0 is the first update. The sparkles
// made every sixth update come at 0, 6 and so on to 48, nine batches of four.
void CHealEffect::Spawn() {
  const int c = spawnCount;
  spawnCount += 1;
  const bool every6 = c <= 50 && c % 6 == 0;
  switch (typeId) {
    case effect_ids::kHealDrain:
      if (c == 0) BuildWallRing(5), BuildConeRing(5);
      break;
    case effect_ids::kHeal312:
      if (c == 0) BuildWallRing(4);
      if (every6) BuildSparkles(4);
      break;
    case effect_ids::kHeal:
      if (c == 0) BuildWallRing(0), BuildConeRing(0);
      if (every6) BuildSparkles(0);
      break;
    case effect_ids::kHeal320:
      if (c == 0) BuildWallRing(3);
      // Stops earlier than the others: 0, 6, 12, 18 and 24, five batches.
      if (c <= 25 && c % 6 == 0) BuildSparkles(3);
      break;
    case effect_ids::kHeal325:
      if (c == 0) BuildWallRing(1), BuildConeRing(1);
      if (c == 1) BuildWallRing(2), BuildConeRing(2);
      if (every6) BuildSparkles(1);
      // Six extra batches, at 2, 11, 20, 29, 38 and 47.
      if (c <= 50 && c % 9 == 2) BuildSparkles(2);
      break;
    case effect_ids::kHeal1113:
      if (c == 0) BuildWallRing(6);
      if (every6) BuildSparkles(6);
      break;
    case effect_ids::kHeal1143:
      if (c == 0) BuildWallRing(7);
      if (every6) BuildSparkles(7);
      break;
    case effect_ids::kHeal1144:
      if (c == 0) BuildWallRing(8);
      if (every6) BuildSparkles(8);
      break;
    default: break;
  }
}

void CHealEffect::BuildWallRing(int kind) {
  // Rolled once per call, 40 to 59, so both bands of kind 3 share one height.
  const float base = static_cast<float>(Rand() % 20) + 40.0f;
  for (int b = 0; b < 2; ++b) {
    const int phase = 180 * b;
    const int bandAngle = Rand() % 360;
    const float fb = static_cast<float>(b);
    for (int i = 0; i <= 20; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      Tag(*p, 1, i, b);
      p->alpha = 0;
      // A tilt of 90 degrees stands the band straight up, and the full arc closes it into a ring.
      RingSegment seg{p, 60.0f, 90, 360};
      int16_t r = kGreen[0], g = kGreen[1], bl = kGreen[2];
      int fade = 60;
      float angle = static_cast<float>(phase);
      switch (kind) {
        case 0:
        case 1:
        case 5:
        case 6:
          p->SetTexture(kind == 5 ? "effect\\ring_blue.tga" : "effect\\ring_white.tga");
          p->size = 0.4f * fb + 4.6f;
          fade = kind == 0 || kind == 6 ? 60 : 40;
          if (kind == 5) r = 100, g = 100, bl = 255;
          if (kind == 6) r = 115, g = 25, bl = 115;
          break;
        case 2:
          p->SetTexture("effect\\alpha_down.tga");
          seg.width = 90.0f;
          p->size = 0.1f * fb + 4.2f;
          fade = 40;
          break;
        case 3:
          p->SetTexture("effect\\alpha_down.tga");
          seg.width = base;
          angle = static_cast<float>(bandAngle);
          // The radius is rolled for each sample, so this ring is slightly uneven.
          p->size = static_cast<float>(Rand() % 100) * 0.005f + 4.5f + 0.2f * fb;
          r = g = bl = 255;
          fade = 30;
          break;
        default:  // 4, 7, 8
          p->SetTexture("effect\\alpha_down.tga");
          // The roll counts only for band 1, whose upper edge becomes ragged between 40 and 59;
          // band 0 stays at 40.
          seg.width = static_cast<float>(Rand() % 20) * fb + 40.0f;
          angle = static_cast<float>(bandAngle);
          p->size = 0.2f * fb + 4.6f;
          if (kind == 7) r = 0, g = 255, bl = 255;
          if (kind == 8) r = 255, g = 255, bl = 0;
          break;
      }
      p->angle = angle;
      p->SetRGB(r, g, bl);
      // One value serves all wall rings, so the ring built last decides when they fade.
      // coneFadeStart works the same way: the second cone of kHeal325 moves the start from 40 to
      // 30 for both.
      wallFadeStart = fade;
      CParticle::SetUnitQuad(p->corners);
      wallParticles.push_back(seg);
    }
  }
}

void CHealEffect::BuildConeRing(int kind) {
  for (int b = 0; b < 2; ++b) {
    // The two bands lean 50 and 48 degrees from the ground; kind 2 lowers that to 46 and 44.
    const int t = 50 - 2 * b;
    const int bandAngle = Rand() % 360;
    const float fb = static_cast<float>(b);
    for (int i = 0; i <= 20; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      Tag(*p, 1, i, b);
      p->alpha = 0;
      p->angle = static_cast<float>(bandAngle);
      RingSegment seg{p, 12.0f, t, 360};
      int16_t r = kGreen[0], g = kGreen[1], bl = kGreen[2];
      int fade = 60;
      switch (kind) {
        case 0:
          p->SetTexture("effect\\ring_white.tga");
          p->size = 0.2f * fb + 5.0f;
          break;
        case 1:
        case 5:
          p->SetTexture(kind == 5 ? "effect\\ring_blue.tga" : "effect\\ring_white.tga");
          seg.width = 18.0f;
          p->size = 0.2f * fb + 5.0f;
          fade = 40;
          if (kind == 5) r = 100, g = 100, bl = 255;
          break;
        default:  // 2
          p->SetTexture("effect\\alpha_down.tga");
          seg.width = 10.0f;
          p->size = 0.1f * fb + 5.3f;
          seg.tilt = t - 4;
          fade = 30;
          break;
      }
      p->SetRGB(r, g, bl);
      coneFadeStart = fade;
      CParticle::SetUnitQuad(p->corners);
      coneParticles.push_back(seg);
    }
  }
}

void CHealEffect::BuildSparkles(int kind) {
  for (int i = 0; i < 4; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->SetTexture("effect\\pok1.tga");
    p->alpha = 0;
    p->angle = 0.0f;
    const int r1 = Rand() % 13;
    const int r2 = Rand() % 13;
    // Offset from the effect's place, -6 to 6 each way. Update lifts its y, so the sparkle rises
    // while still following the effect.
    p->userVectorA = C3dVector(static_cast<float>(r2 - 6), 0.0f, static_cast<float>(r1 - 6));
    p->SetRGB(220, 250, 220);
    CParticle::SetUnitQuad(p->corners);
    Sparkle s{p, 0, 0.0f};
    if (kind == 2) {
      p->size = static_cast<float>(Rand() % 40) * 0.1f + 0.4f;
      s.rise = static_cast<float>(Rand() % 40) * 0.01f + 0.4f;
    } else {
      p->size = static_cast<float>(Rand() % 10) * 0.1f + 2.0f;
      const float riseBase = kind == 1 ? 0.6f : kind == 4 ? 0.3f : 0.4f;
      s.rise = static_cast<float>(Rand() % 40) * 0.01f + riseBase;
    }
    if (kind == 7) p->SetRGB(0, 255, 255);
    if (kind == 8) p->SetRGB(255, 255, 0);
    sparkleParticles.push_back(s);
  }
}

// Shapes one sample of a ring: alpha from its age, band width from a travelling wave, then the
// inner and outer edge points. Walls and cones use separate joints, so their edges never mix. The
// caller raises the age afterwards.
void CHealEffect::UpdateRing(RingSegment& seg, bool wall) {
  CParticle& p = *seg.p;
  const int age = p.age;
  const int fadeStart = wall ? wallFadeStart : coneFadeStart;
  // Sixteen updates of 5 bring alpha to 80, and at 2 an update it is gone 40 updates after the
  // fade starts. A negative start means no fade.
  if (fadeStart >= 0 && age >= fadeStart)
    p.alpha = std::max(0, p.alpha - 2);
  else if (age < 16)
    p.alpha = std::min(180, p.alpha + 5);
  // The 34 degrees between neighbouring samples make the wave. Wall band 0 moves 4 degrees an
  // update and band 1 moves 3, so they drift apart.
  const int index = wall ? Wrap360((4 - p.subIndex) * age + 34 * p.index) : Wrap360(2 * (age + 17 * p.index));
  // Swings between half and the full width.
  float w = seg.width * 0.25f * SinDeg(index) + seg.width * 0.75f;
  // The band opens over the first 90 updates, reaching half at 30; at 90 the sine is 1, so there
  // is no jump when this step ends.
  if (age <= 90) w = w * SinDeg(age);
  w = std::max(0.0f, w);
  // 360 / 20 is 18 degrees a sample, so sample 20 lands on sample 0 and closes the ring.
  const int e = Wrap360(static_cast<int>(seg.arcSpan / 20.0) * p.index + TruncInt(p.angle));
  const C3dVector inner(p.size * CosDeg(e), 0.0f, p.size * SinDeg(e));
  // The tilt splits the width into an outward and an upward part. At 90 degrees all of it goes up;
  // at 50 about 0.64 goes outward and 0.77 up.
  const C3dVector outer =
      inner + C3dVector(CosDeg(seg.tilt) * CosDeg(e), -SinDeg(seg.tilt), CosDeg(seg.tilt) * SinDeg(e)) * w;
  (wall ? wallJoint : coneJoint).Join(p, p.index, outer, inner);
}

// Turns the quad to the camera by writing its corners directly. Called after spin and drift have
// been moved for this frame.
void CHealEffect::PlaceSparkle(Sparkle& s, bool dimmed) {
  CParticle& p = *s.p;
  if (dimmed && p.alpha > 100) p.alpha = 100;
  // 450 is 90 plus a full turn, which keeps the value positive for ordinary pitches: 50 gives 400,
  // wrapped to 40.
  const int pitch = Wrap360(450 - TruncInt(CameraPitch()));
  const int heading = Wrap360(360 - TruncInt(CameraHeading()));
  // Takes a point on a flat circle of radius size, tips it by the pitch, turns it by the heading
  // and adds the drift. The drift comes last, so the camera turns the quad but not its path.
  auto point = [&](int a) {
    a = Wrap360(a);
    const float x = p.size * CosDeg(a), y = 0.0f, z = p.size * SinDeg(a);
    const float y1 = CosDeg(pitch) * y + SinDeg(pitch) * z;
    const float z1 = CosDeg(pitch) * z - SinDeg(pitch) * y;
    const float x2 = CosDeg(heading) * x - SinDeg(heading) * z1;
    const float z2 = CosDeg(heading) * z1 + SinDeg(heading) * x;
    return C3dVector(x2, y1, z2) + p.userVectorA;
  };
  // Corners 0 and 3 lie opposite each other, as do 1 and 2: the order is row by row, not around
  // the rim.
  const C3dVector c[4] = {point(s.spin + 270), point(s.spin), point(s.spin + 180), point(s.spin + 90)};
  for (int k = 0; k < 4; ++k) p.corners[k].x = c[k].x, p.corners[k].y = c[k].y, p.corners[k].z = c[k].z;
}

void CHealEffect::Update() {
  // Comes first so that new parts are placed in the update that creates them.
  Spawn();
  for (RingSegment& seg : wallParticles) {
    seg.p->position = position;
    UpdateRing(seg, true);
    seg.p->age += 1;
  }
  for (RingSegment& seg : coneParticles) {
    seg.p->position = position;
    UpdateRing(seg, false);
    seg.p->age += 1;
  }
  // Spares the map and texture lookups while there are no sparkles.
  if (sparkleParticles.empty()) return;
  EffectScene* scene = Scene();
  const bool dimmed = scene && scene->MapName() == "ecl_fild01.rsw";
  // Each sparkle flashes for two frames at its own moment: the two pictures
  // are looked up once a frame.
  CTexture* plainTexture = context_->assets ? context_->assets->GetTexture("effect\\pok1.tga") : nullptr;
  CTexture* flashTexture = context_->assets ? context_->assets->GetTexture("effect\\pok3.tga") : nullptr;
  for (Sparkle& s : sparkleParticles) {
    CParticle& p = *s.p;
    p.position = position;
    s.spin -= 5;
    if (s.spin < 0) s.spin += 360;
    // With the loss of 3 below, this is a gain of 12 for eleven updates, up to 132, and then a
    // fade over 44 more. On the dimmed map PlaceSparkle cuts the peak to 100.
    if (p.age <= 10) {
      p.alpha += 15;
    } else if (typeId != effect_ids::kHeal312) {
      // Sparkle 0 flashes at ages 35 and 36, sparkle 3 at 14 and 15, so a batch flashes one after
      // another from the last to the first.
      const bool flash = p.age == 35 - 7 * p.index || p.age == 36 - 7 * p.index;
      p.texture = flash ? flashTexture : plainTexture;
    }
    p.alpha = std::max(0, p.alpha - 3);
    p.userVectorA.y -= s.rise;
    PlaceSparkle(s, dimmed);
    p.age += 1;
  }
}

void CHealEffect::Draw() {
  for (RingSegment& seg : wallParticles)
    if (seg.p->index > 0) DrawRibbonSlice(*seg.p, seg.p->index - 1);
  for (RingSegment& seg : coneParticles)
    if (seg.p->index > 0) DrawRibbonSlice(*seg.p, seg.p->index - 1);
  for (Sparkle& s : sparkleParticles) DrawWhole(*s.p);
}

// The spawn count is left alone, so clearing alone doesn't bring the rings back on the next
// Update.
void CHealEffect::Clear() {
  for (RingSegment& seg : wallParticles) GiveBack(seg.p);
  for (RingSegment& seg : coneParticles) GiveBack(seg.p);
  for (Sparkle& s : sparkleParticles) GiveBack(s.p);
  wallParticles.clear();
  coneParticles.clear();
  sparkleParticles.clear();
}

// ---------------------------------------------------------------------------
// The light sphere

void CLightSphereEffect::Init() {
  static constexpr int16_t kCore[3][3] = {{255, 124, 128}, {255, 255, 55}, {59, 204, 255}};
  // Takes the variant from the distance to the red type's id; the clamp keeps an unexpected type
  // inside the colour tables.
  const int variant = std::clamp(typeId - effect_ids::kLightSphereRed, 0, 2);
  for (int i = 0; i < 4; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    p->SetTexture("effect\\thunder_center.bmp");
    Tag(*p, 1, i, 0);
    p->size = 3.5f;
    // Starts just above 0, since IsAlive treats a particle at 0 as gone.
    p->alpha = 1;
    p->SetRGB(kCore[variant][0], kCore[variant][1], kCore[variant][2]);
    CParticle::SetUnitQuad(p->corners);
    coreParticles.push_back({p, -10.0f, 0.0f});
  }
  // Two sets of 320 rays, whose narrow bases lie at right angles to each other.
  BuildRays(false);
  BuildRays(true);
}

void CLightSphereEffect::BuildRays(bool flip) {
  static constexpr int16_t kRays[3][2][3] = {{{255, 124, 128}, {255, 74, 78}},
                                             {{255, 255, 155}, {255, 255, 55}},
                                             {{59, 204, 255}, {109, 154, 255}}};
  const int variant = std::clamp(typeId - effect_ids::kLightSphereRed, 0, 2);
  for (int g = 0; g < 4; ++g) {
    for (int i = 0; i < 80; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->SetTexture("effect\\white02.bmp");
      Tag(*p, 1, i, g);
      p->alpha = 40;
      p->size = 1.0f;
      // Direction and pulse are rolled per ray, which scatters the tips around the centre and
      // keeps the rays out of step.
      const int latitude = Rand() % 360;
      p->angle = static_cast<float>(Rand() % 360);
      const int pulse = Rand() % 360;
      const int16_t* c = kRays[variant][Rand() % 2 == 0 ? 0 : 1];
      p->SetRGB(c[0], c[1], c[2]);
      CParticle::SetUnitQuad(p->corners);
      rayParticles.push_back({p, latitude, pulse, 10.0f, flip});
    }
  }
}

void CLightSphereEffect::Update() {
  const float pitch = CameraPitch();
  for (Core& core : coreParticles) {
    CParticle& p = *core.p;
    p.position = position;
    // Reaches 255 after 254 updates, holds until age 300 and is gone 255 updates later. The rays
    // start to fade after age 500 and need 40 updates, so the cores go out last.
    if (p.age < 300)
      p.alpha = std::min(255, p.alpha + 1);
    else
      p.alpha = std::max(0, p.alpha - 1);
    // Despite the field's name this angle doesn't turn the core: it drives a 5 percent pulse in
    // size that repeats every 180 updates.
    core.spin = static_cast<float>((TruncInt(core.spin) + 2) % 360);
    const float s = SinDeg(TruncInt(core.spin)) * p.size * 0.05f + p.size;
    // The lift is applied after the turn to the camera, so the core stays 10 units straight above
    // the effect.
    p.matrix = ThenTranslate(FacingCamera(s, s, pitch, false), C3dVector(0.0f, core.lift, 0.0f));
    p.age += 1;
  }
  for (Ray& ray : rayParticles) {
    CParticle& p = *ray.p;
    p.position = position;
    // Grows by 2 percent an update and passes 10 after 117 updates.
    if (p.size < 10.0f) p.size *= 1.02f;
    if (p.age > 500) p.alpha = std::max(0, p.alpha - 1);
    ray.pulsePhase = (ray.pulsePhase + 1 + Rand() % 2) % 360;
    // The length swings between 0 and twice the current size.
    const float h = SinDeg(ray.pulsePhase) * p.size + p.size;
    const int a = TruncInt(p.angle);
    const C3dVector tip(CosDeg(a) * CosDeg(ray.latitude) * h, SinDeg(ray.latitude) * h - ray.lift,
                        SinDeg(a) * CosDeg(ray.latitude) * h);
    // Both upper corners meet at the tip, which makes the quad a thin triangle on a base one unit
    // wide.
    for (int k = 0; k < 2; ++k) p.corners[k].x = tip.x, p.corners[k].y = tip.y, p.corners[k].z = tip.z;
    const C3dVector b2 = ray.flip ? C3dVector(0.0f, -ray.lift, -0.5f) : C3dVector(-0.5f, -ray.lift, 0.0f);
    const C3dVector b3 = ray.flip ? C3dVector(0.0f, -ray.lift, 0.5f) : C3dVector(0.5f, -ray.lift, 0.0f);
    p.corners[2].x = b2.x, p.corners[2].y = b2.y, p.corners[2].z = b2.z;
    p.corners[3].x = b3.x, p.corners[3].y = b3.y, p.corners[3].z = b3.z;
    p.age += 1;
  }
}

void CLightSphereEffect::Draw() {
  for (Core& core : coreParticles) DrawWhole(*core.p);
  for (Ray& ray : rayParticles) DrawWhole(*ray.p);
}

void CLightSphereEffect::Clear() {
  for (Core& core : coreParticles) GiveBack(core.p);
  for (Ray& ray : rayParticles) GiveBack(ray.p);
  coreParticles.clear();
  rayParticles.clear();
}

// The fade alone decides the life here. If no particle could be taken, the effect ends at once.
bool CLightSphereEffect::IsAlive() {
  for (const Core& core : coreParticles)
    if (core.p->alpha >= 1) return true;
  for (const Ray& ray : rayParticles)
    if (ray.p->alpha >= 1) return true;
  return false;
}
