/*
 * Draws orbs, weapons and a star sphere from clips and quads borrowed from the kit's pools, and
 * hands them back in Clear. A dry pool yields null, so setup skips or stops at what it could not
 * get and later code works on what it holds. Servant weapons sit in fixed slots where null means
 * empty, while the other effects keep lists of particles. Update sets placement and Draw renders
 * it, so a new particle needs an Update before its first Draw. SetParam can change the number of
 * weapons or souls at any time, whereas the star sphere follows a curve over its lifetime.
 */
#include "effect/classes/orbs/OrbEffects.h"

#include <algorithm>
#include <cstdlib>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// Servant weapons

namespace {

constexpr const char* kWeaponCast = "servantweapon\\servantweapon_cast\\servantweapon_cast.str";
constexpr const char* kWeaponIdle = "servantweapon\\servantweapon\\servantweapon.str";
constexpr const char* kWeaponShot = "servantweapon\\servantweapon_shoot\\servantweapon_shoot.str";
constexpr const char* kSignShot = "servant_sign\\servant_sign_shot\\servant_sign_shot.str";
constexpr const char* kPhantomShot = "servant_phantom\\servant_phantom_shot\\servant_phantom_shot.str";

// The shot clip of a kind; null for kinds that shoot nothing.
const char* ShotFile(int kind) {
  // The burst kind shares the standard clip. A null answer makes FireWeapon remove the weapon
  // without leaving a shot behind.
  switch (kind) {
    case CServantWeaponEffect::kShotStandard:
    case CServantWeaponEffect::kShotBurst: return kWeaponShot;
    case CServantWeaponEffect::kShotSign: return kSignShot;
    case CServantWeaponEffect::kShotPhantom: return kPhantomShot;
    default: return nullptr;
  }
}

}  // namespace

// The slots must be null before the AddWeapon calls, because AddWeapon finds room by looking for
// null pointers. The offsets are applied in view space by PlaceClip, so the arc keeps its shape
// however the camera turns.
void CServantWeaponEffect::Init() {
  keepSingle = true;
  static const C3dVector kOffsets[kSlots] = {
      {-7.0f, -2.0f, 0.0f}, {-10.0f, -12.0f, 0.0f}, {0.0f, -19.0f, 0.0f}, {10.0f, -12.0f, 0.0f}, {7.0f, -2.0f, 0.0f}};
  for (int i = 0; i < kSlots; ++i) {
    slotOffsets[i] = kOffsets[i];
    idleClips[i] = castClips[i] = shotClips[i] = nullptr;
  }
  for (int i = 0; i < kSlots; ++i) AddWeapon();
}

// Null when the pool is dry. Callers store the result straight into a slot, so a failed take
// simply leaves that slot empty.
CEZ2STRParticle* CServantWeaponEffect::TakeClip(const char* file, bool looping) {
  CEZ2STRParticle* clip = TakeStr(position, 13);
  if (!clip) return nullptr;
  clip->LoadWithLowDetail(file);
  clip->loop = looping;
  return clip;
}

void CServantWeaponEffect::AddWeapon() {
  for (int i = 0; i < kSlots; ++i) {
    // A shot still playing does not occupy the slot: a new weapon may be summoned there while the
    // old one's shot runs out.
    if (idleClips[i] || castClips[i]) continue;
    castClips[i] = TakeClip(kWeaponCast, false);
    return;
  }
}

int CServantWeaponEffect::CountWeapons() const {
  int n = 0;
  // A slot counts once even if both pointers are set, so the result stays within 0..kSlots.
  for (int i = 0; i < kSlots; ++i) n += (idleClips[i] || castClips[i]) ? 1 : 0;
  return n;
}

void CServantWeaponEffect::FireWeapon(int kind) {
  // The strict comparison on age keeps the lowest slot among equals. With ages 40, 55, 55 in slots
  // 0 to 2, slot 1 is fired.
  int slot = -1;
  for (int i = 0; i < kSlots; ++i)
    if (idleClips[i] && (slot < 0 || idleClips[i]->age > idleClips[slot]->age)) slot = i;
  if (slot >= 0) {
    GiveBack(idleClips[slot]);
  } else {
    for (int i = 0; i < kSlots && slot < 0; ++i)
      if (castClips[i]) slot = i;
    // No weapon hovers or is being summoned, so there is nothing to fire and a running shot is
    // left alone.
    if (slot < 0) return;
    GiveBack(castClips[slot]);
  }
  const char* file = ShotFile(kind);
  if (!file) return;
  // A slot holds one shot, so a second one fired from it cuts the first short.
  GiveBack(shotClips[slot]);
  shotClips[slot] = TakeClip(file, false);
}

// The loops step their own counter instead of counting again, so they end even when the pool is
// dry and AddWeapon adds nothing. With 3 weapons, a count of 7 is cut to 5 and gives two summons;
// a count of -1 fires all three.
void CServantWeaponEffect::MatchCount(int count) {
  const int wanted = std::clamp(count, 0, kSlots);
  for (int n = CountWeapons(); n > wanted; --n) FireWeapon(kShotStandard);
  for (int n = CountWeapons(); n < wanted; ++n) AddWeapon();
}

void CServantWeaponEffect::PlaceClip(CEZ2STRParticle* clip, int slot) {
  if (!clip || slot < 0 || slot >= kSlots) return;
  const C3dMatrix* view = View();
  // With no view matrix the clip falls back to the owner's own position, without its slot offset.
  clip->position = view ? ShiftInView(position, slotOffsets[slot].x, slotOffsets[slot].y, *view) : position;
  clip->Update(0.0f, 0.0f, 0.0f);
  // FireWeapon compares this age to find the longest-hovering weapon. The idle clip is a fresh
  // one, so time spent being summoned does not count.
  clip->age += 1;
}

void CServantWeaponEffect::Update() {
  for (int i = 0; i < kSlots; ++i) {
    PlaceClip(idleClips[i], i);
    if (CEZ2STRParticle* cast = castClips[i]) {
      // A summoning clip that ended, or whose file never loaded, gives way to
      // the hovering weapon (placed from the next frame on).
      if (!ClipEnded(*cast)) {
        PlaceClip(cast, i);
      } else {
        GiveBack(castClips[i]);
        // If no idle clip can be taken here, the slot falls empty and CountWeapons drops by one
        // until AddWeapon fills it again.
        if (!idleClips[i]) idleClips[i] = TakeClip(kWeaponIdle, true);
      }
    }
    if (CEZ2STRParticle* shot = shotClips[i]) {
      if (!ClipEnded(*shot)) PlaceClip(shot, i);
      else GiveBack(shotClips[i]);
    }
  }
}

void CServantWeaponEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (int i = 0; i < kSlots; ++i)
    for (CEZ2STRParticle* clip : {idleClips[i], castClips[i], shotClips[i]})
      if (clip) clip->Render(*view);
}

void CServantWeaponEffect::Clear() {
  for (int i = 0; i < kSlots; ++i) {
    GiveBack(idleClips[i]);
    GiveBack(castClips[i]);
    GiveBack(shotClips[i]);
  }
}

// ---------------------------------------------------------------------------
// Soul orbs

namespace {

constexpr const char* kSoulCollectTexture = "effect\\soul_collect\\soul_collect.bmp";
constexpr const char* kSoulUnityTexture = "effect\\soul_unity\\soul_unity.bmp";

// The ceiling is the alpha at which a soul's fade-in stops.
struct SoulLook {
  float size;
  int16_t red, green, blue;
  int32_t ceiling;
};

// By tier (five souls a tier); from the fifth tier on there is no look: a
// soul keeps the size and colour it has.
const SoulLook* LookOfTier(int tier) {
  // The tier is the soul's index divided by five: souls 0 to 4 are small and green, 5 to 9 larger,
  // 10 to 14 red and 15 to 19 red and largest.
  static const SoulLook kLooks[4] = {
      {2.0f, 0, 255, 0, 150}, {3.5f, 0, 255, 0, 150}, {3.5f, 255, 0, 0, 255}, {5.5f, 255, 0, 0, 255}};
  return tier >= 0 && tier < 4 ? &kLooks[tier] : nullptr;
}

// The picture drawn exactly inside its device texture.
PictureArea PictureOf(const CParticle& p, EffectScene* scene) {
  return PictureAreaOf(p.texture, scene ? scene->Renderer() : nullptr);
}

}  // namespace

// Only the difference to the wanted count is added or removed, so the souls that stay keep their
// fade and their place in the ring.
void CSoulCollectEffect::Init() {
  if (extraValue < 0) return;
  const int wanted = std::min(extraValue, kMaxSouls);
  while (SoulCount() < wanted) {
    CParticle* pair[2] = {TakeParticle(position, 5), TakeParticle(position, 5)};
    if (!pair[0] || !pair[1]) {
      // The pools ran dry: no half soul is kept.
      for (CParticle*& p : pair) GiveBack(p);
      break;
    }
    // Read before the pushes below, since SoulCount is half the list's size. The orb and its core
    // must be pushed together, or every later pair would be counted and removed out of step.
    const int soul = SoulCount();
    for (int k = 0; k < 2; ++k) {
      CParticle& p = *pair[k];
      p.SetTexture(kSoulCollectTexture);
      Tag(p, 1, soul, k);
      // Starts invisible; UpdateSoul raises the alpha frame by frame.
      p.alpha = 0;
      p.depthBias = k == 0 ? 9.9999997e-06f : 1.9999999e-05f;
      CParticle::SetUnitQuad(p.corners);
      particles.push_back(&p);
    }
  }
  while (SoulCount() > wanted) {
    // The newest soul goes first: its core, then its orb.
    GiveBack(particles.back());
    particles.pop_back();
    GiveBack(particles.back());
    particles.pop_back();
  }
}

void CSoulCollectEffect::UpdateSoul(CParticle& p) {
  const int souls = SoulCount();
  const int b = p.index;
  // Only the newest five souls show. With 12 souls, indexes 0 to 6 are hidden and 7 to 11 drawn.
  // Zeroing the alpha means that a soul uncovered when newer ones go fades in again from nothing.
  if (b < souls - 5) {
    p.alpha = 0;
    return;
  }
  int32_t ceiling = 255;
  if (const SoulLook* look = LookOfTier(b / 5)) {
    ceiling = look->ceiling;
    p.size = look->size;
    p.SetRGB(look->red, look->green, look->blue);
  }
  // A core is half its orb's size; past the fourth tier it halves its own
  // size every frame.
  if (p.subIndex == 1) {
    p.size *= 0.5f;
    p.SetRGB(255, 255, 255);
    ceiling = 255;
  }
  C3dMatrix scale, turn;
  scale.MakeScale(p.size, p.size, 1.0f);
  turn.MakeRotZ(kPi);
  turn.AppendRotX(Radians(CameraPitch()));
  p.matrix.MakeProduct(scale, turn);
  // Two steps a frame: a ceiling of 150 is reached after 75 frames, one of 255 after 128.
  p.alpha = std::min(p.alpha + 2, ceiling);
  // Fewer than five souls share the circle evenly, 3 of them at 120 degrees. From five on, b % 5
  // gives the visible souls five different places: indexes 7 to 11 stand at 144, 216, 288, 0 and
  // 72 degrees. souls is at least 1 here, as this runs only for a soul in the list, so the
  // division holds.
  const int step = souls >= 5 ? 72 : 360 / souls;
  const float a = Radians(static_cast<float>((b % 5) * step) + ringAngle);
  p.position = C3dVector(position.x + SinF(a) * 10.0f, position.y - 10.0f, position.z + CosF(a) * 10.0f);
}

void CSoulCollectEffect::Update() {
  for (CParticle* p : particles) UpdateSoul(*p);
  // Advanced after all souls are placed, so that a whole frame uses one angle. Half a degree a
  // frame makes a turn in 720 frames.
  ringAngle += 0.5f;
  if (ringAngle > 360.0f) ringAngle -= 360.0f;
}

void CSoulCollectEffect::Draw() {
  for (CParticle* p : particles) {
    if (p->alpha <= 0) continue;
    const PictureArea area = PictureOf(*p, Scene());
    p->Render(0, area.vTop, area.vBottom, area.uLeft, area.uRight, 0, 1);
  }
}

void CSoulUnityEffect::Init() {
  CParticle* p = TakeParticle(position, 0);
  if (!p) return;
  Tag(*p, 1, 1, 0);
  p->SetTexture(kSoulUnityTexture);
  p->size = 2.5f;
  p->depthBias = 0.035f;
  CParticle::SetUnitQuad(p->corners);
  particles.push_back(p);
}

void CSoulUnityEffect::Update() {
  EffectOwner owner;
  // The owner's flag is read only if the owner was found; otherwise the smaller lift applies.
  const float lift = FindOwner(ownerId, owner) && owner.offsetFlag ? -20.0f : -15.0f;
  C3dMatrix turn;
  turn.MakeRotX(Radians(CameraPitch()));
  turn.AppendRotY(Radians(CameraHeading()));
  // The lift is turned by the same rotation as the picture, so the orb stays above the owner along
  // the picture's own upright as the camera moves.
  const C3dVector offset = turn.TransformPoint(C3dVector(0.0f, lift, 0.0f));
  for (CParticle* p : particles) {
    C3dMatrix scale, scaled;
    scale.MakeScale(p->size, p->size, 1.0f);
    scaled.MakeProduct(scale, turn);
    // The place goes into the matrix because Draw renders by the matrix alone; setting only the
    // particle's position would not move the orb.
    p->matrix = ThenTranslate(scaled, position + offset);
  }
}

void CSoulUnityEffect::Draw() {
  for (CParticle* p : particles) {
    if (!p->texture) continue;
    // Drawn by its own matrix alone, the picture upside down.
    const PictureArea area = PictureOf(*p, Scene());
    p->Render(1, area.vBottom, area.vTop, area.uLeft, area.uRight, 0, 1);
  }
}

// ---------------------------------------------------------------------------
// Star sphere

int CStarEmperorEffect::CurveStep(int age) const {
  // The step of the twice type runs from 30 down to 0 at age 30 and up again, so its sphere
  // shrinks and then swells. The other type counts 1, 2, 3 and only swells.
  const int h = lifetime / 2;
  return typeId == effect_ids::kStarEmperorTwice ? std::abs(age - h) : age + 1;
}

int CStarEmperorEffect::CurveAlpha(int age) const {
  const int L = lifetime, h = L / 2, t = CurveStep(age);
  // Guards the division by h below.
  if (h <= 0) return 0;
  if (typeId == effect_ids::kStarEmperorTwice) {
    // With a lifetime of 60, q is 15 and m is 17: alpha is 0 at ages 0, 30 and 60 and peaks at 255
    // at ages 15 and 45.
    const int q = L / 4, m = q > 0 ? 255 / q : 0;
    return t < q ? t * m : (h - t) * m;
  }
  // With a lifetime of 30, alpha climbs by 17 a frame from 17 at age 0 to 255 at age 14, then
  // falls from 238 at age 15 to 0 at age 29.
  return age < h ? t * (255 / h) : (L - t) * (255 / h);
}

float CStarEmperorEffect::Swell(float rate, int age) const {
  const int t = CurveStep(age);
  // T is the sum 1 + 2 + ... + t, so each step adds a little less than the one before. For rate
  // 1.15, lifetime 30 and t = 30, T is 465 and the result is 34.5 - 8.91, about 25.59. The
  // lifetime must be set before this runs.
  const int T = t * (t + 1) / 2;
  return rate * static_cast<float>(t) + (rate / static_cast<float>(lifetime) * -0.5f) * static_cast<float>(T);
}

float CStarEmperorEffect::SphereScale(int age) const { return Swell(1.15f, age); }
float CStarEmperorEffect::RingRadius(int age) const { return Swell(1.75f, age); }

void CStarEmperorEffect::Init() {
  lifetime = typeId == effect_ids::kStarEmperorTwice ? 60 : 30;
  BuildDome();
  for (int i = 0; i < kRingSectors; ++i) {
    CParticle* p = TakeParticle(position, 513);
    if (!p) continue;
    // The sector's angle comes from this index, not from its place in the list, so a sector the
    // pool refused leaves a gap and the others stay put.
    Tag(*p, 1, i, 0);
    p->SetTexture("effect\\star_emperor\\ring_white.tga");
    p->userData[0] = kSectorDegrees;
    ringParticles.push_back(p);
  }
}

// Six bands of 30 degrees from pole to pole and twelve segments of 30 degrees around make a full
// unit sphere of 72 patches. The corners are built once; Update only scales and turns them by
// matrix.
void CStarEmperorEffect::BuildDome() {
  constexpr float kBandV = 0.16666667f, kSegmentU = 0.083333336f;
  auto corner = [](TLVertex& v, float latitude, float longitude, float u, float tv) {
    C3dMatrix m;
    m.MakeRotX(Radians(latitude));
    m.AppendRotY(Radians(longitude));
    const C3dVector point = m.TransformPoint(C3dVector(0.0f, 0.0f, -1.0f));
    v.x = point.x, v.y = point.y, v.z = point.z;
    v.u = std::clamp(u, 0.0f, 1.0f), v.v = std::clamp(tv, 0.0f, 1.0f);
  };
  for (int b = 0; b < kBands; ++b) {
    const float vLow = static_cast<float>(b) * kBandV, vHigh = static_cast<float>(b + 1) * kBandV;
    const float lat0 = static_cast<float>(b * 30 - 90), lat1 = static_cast<float>((b + 1) * 30 - 90);
    for (int s = 0; s < kSegments; ++s) {
      CParticle* p = TakeParticle(position, 1);
      if (!p) continue;
      p->SetTexture("effect\\star_emperor\\boom.tga");
      const float uLow = static_cast<float>(s) * kSegmentU, uHigh = static_cast<float>(s + 1) * kSegmentU;
      const float lon0 = static_cast<float>(s) * -30.0f, lon1 = static_cast<float>(s + 1) * -30.0f;
      // Corners 0 and 3 must stay diagonal opposites, because Draw reads the patch's texture range
      // from these two.
      corner(p->corners[0], lat0, lon0, uLow, vLow);
      corner(p->corners[1], lat0, lon1, uHigh, vLow);
      corner(p->corners[2], lat1, lon0, uLow, vHigh);
      corner(p->corners[3], lat1, lon1, uHigh, vHigh);
      domeParticles.push_back(p);
    }
  }
}

void CStarEmperorEffect::PlaySound() {
  if (typeId != effect_ids::kStarEmperorTwice) return;
  AddSoundCue(0, "effect\\wizard_fire_pillar_a.wav", 1, 0.0f);
  AddSoundCue(0, "effect\\wizard_fire_pillar_b.wav", 31, 0.0f);
}

void CStarEmperorEffect::Update() {
  for (CParticle* p : domeParticles) {
    const float s = SphereScale(p->age);
    C3dMatrix scale, turn;
    scale.MakeScale(s, s, s);
    // Three degrees for each curve step, so the twice type spins backwards while its step falls
    // and forwards afterwards.
    turn.MakeRotY(Radians(static_cast<float>(CurveStep(p->age)) * 3.0f));
    p->matrix.MakeProduct(scale, turn);
    p->alpha = CurveAlpha(p->age);
    p->position = position;
    // Aged last, so that the first frame shows age 0.
    p->age += 1;
  }
  for (CParticle* p : ringParticles) {
    const int width = static_cast<int>(p->userData[0]);
    const int a0 = Wrap360(width * p->index), a1 = Wrap360(width * (p->index + 1));
    const float r = RingRadius(p->age);
    // The band is 12 wide, and until the radius passes 12 the ring is a filled disc. With a
    // lifetime of 30 the hole opens at age 7, where r is 12.95 and inner 0.95.
    const float inner = r > 12.0f ? r - 12.0f : 0.0f;
    auto set = [](TLVertex& v, int a, float radius) {
      v.x = CosDeg(a) * radius, v.y = SinDeg(a) * radius, v.z = 0.0f;
    };
    set(p->corners[0], a0, r);
    set(p->corners[1], a1, r);
    set(p->corners[2], a0, inner);
    set(p->corners[3], a1, inner);
    // The corners lie in the upright x-y plane; the quarter turn lays them flat.
    p->matrix.MakeRotX(kQuarterTurn);
    p->alpha = CurveAlpha(p->age);
    p->position = position;
    p->age += 1;
  }
}

void CStarEmperorEffect::Draw() {
  // Each patch shows its own part of the texture.
  for (CParticle* p : domeParticles)
    p->Render(0, p->corners[0].v, p->corners[3].v, p->corners[0].u, p->corners[3].u, 0, 1);
  for (CParticle* p : ringParticles) p->Render(0, 0.0f, 1.0f, 0.0f, 0.25f, 0, 1);
}

void CStarEmperorEffect::Clear() {
  GiveBackAll(domeParticles);
  GiveBackAll(ringParticles);
}

// ---------------------------------------------------------------------------
// Stance orbs

void CSunStanceEffect::Init() {
  // Any type without a case of its own gets three sun orbs; the universe type gets one of each.
  static const char* const kSun = "effect\\sun_stance\\sun_stance.tga";
  static const char* const kLunar = "effect\\sun_stance\\lunar_stance.tga";
  static const char* const kStar = "effect\\sun_stance\\star_stance.tga";
  for (int i = 0; i < 3; ++i) {
    const char* texture = kSun;
    if (typeId == effect_ids::kLunarStance) texture = kLunar;
    else if (typeId == effect_ids::kStarStance) texture = kStar;
    else if (typeId == effect_ids::kUniverseStance) texture = i == 0 ? kSun : i == 1 ? kLunar : kStar;
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    p->SetTexture(texture);
    Tag(*p, 1, 1, 0);
    p->alpha = 255;
    p->size = 3.0f;
    // A third of a turn apart. The angle comes from i, so the spacing holds even if an orb could
    // not be taken.
    p->angle = static_cast<float>(i) * 2.0943947f;
    CParticle::SetUnitQuad(p->corners);
    orbs.push_back(p);
  }
}

void CSunStanceEffect::Update() {
  constexpr float kTurn = 2.0f * kPi;
  for (CParticle* p : orbs) {
    p->matrix = FacingCamera(p->size, p->size, CameraPitch(), false);
    // About 314 frames for a full circle.
    p->angle += 0.02f;
    // Kept within one turn, so that a long stance does not lose precision.
    if (p->angle >= kTurn) p->angle -= kTurn;
    p->position = C3dVector(position.x + SinF(p->angle) * 8.0f, position.y - 10.0f, position.z + CosF(p->angle) * 8.0f);
  }
}

void CSunStanceEffect::Draw() {
  for (CParticle* p : orbs) DrawWhole(*p);
}
