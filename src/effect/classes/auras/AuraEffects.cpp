/*
 * Builds character auras out of borrowed particles and animates them around the effect's position.
 * Init takes the particles, sets texture, colour and starting shape, and stores each one in a list
 * beside its own motion state. Update then walks those lists, moves the particles to the current
 * position and rebuilds their matrices, and Draw renders from the same lists. Motion is counted in
 * updates, not in elapsed time. The colour, texture and blend setters act on particles already in
 * the lists, so they have an effect only after Init.
 */
#include "effect/classes/auras/AuraEffects.h"

#include <algorithm>
#include <cstdio>

using namespace effect_kit;

namespace {

struct Rgb {
  int16_t r, g, b;
};

// Guards the table lookups: within this range, type minus the first id is an index from 0 to 9,
// such as 1166 - 1164 = 2 for cyan.
bool IsLevel99Colour(int32_t type) {
  return type >= effect_ids::kLevel99ColourFirst && type <= effect_ids::kLevel99ColourLast;
}

bool IsLevel150Colour(int32_t type) {
  return type >= effect_ids::kLevel150ColourFirst && type <= effect_ids::kLevel150ColourLast;
}

// The ten colours of the coloured variants, in id order.
constexpr Rgb kVariantColours[10] = {{255, 0, 0},   {0, 51, 255},    {0, 255, 255},  {204, 255, 0},
                                     {139, 0, 255}, {179, 153, 255}, {255, 115, 0},  {255, 20, 147},
                                     {0, 0, 0},     {255, 255, 255}};

// Must keep the same order as kVariantColours, because a glow disc and its bands look up both
// tables with the same offset.
constexpr const char* kLevel99Glows[10] = {
    "effect\\pikapika_Red.tga",        "effect\\pikapika_Ultramarine.tga", "effect\\pikapika_Cyan.tga",
    "effect\\pikapika_lime.tga",       "effect\\pikapika_Violet.tga",      "effect\\pikapika_Lilac.tga",
    "effect\\pikapika_Sun_Orange.tga", "effect\\pikapika_Deep_Pink.tga",   "effect\\pikapika_Black.tga",
    "effect\\pikapika_White.tga"};

void Paint(CParticle& p, Rgb c) { p.SetRGB(c.r, c.g, c.b); }

}  // namespace

// Expects an owner already filled in by FindOwner; callers test that result first, so an owner
// that cannot be found does not hide the effect.
bool OwnerHiddenForEffects(const EffectOwner& owner) {
  return (owner.option & 0x4u) != 0 || !owner.visible || !owner.visible2;
}

// ---------------------------------------------------------------------------
// Level 99

void CLevel99Effect::Init() {
  const bool coloured = IsLevel99Colour(typeId);
  for (int d = 0; d < 2; ++d) {
    CParticle* p = TakeParticle(position, 13);
    // A particle that could not be taken is left out of the list, so the later loops have no null
    // entries to check for.
    if (!p) continue;
    p->SetTexture("effect\\pikapika2.bmp");
    Tag(*p, 1, d, 0);
    p->alpha = 200;
    if (coloured) {
      p->srcBlend = 5;
      p->destBlend = 6;
      p->SetTexture(kLevel99Glows[typeId - effect_ids::kLevel99ColourFirst]);
    }
    p->angle = 22.0f * static_cast<float>(d);
    p->size = 9.0f;
    CParticle::SetUnitQuad(p->corners);
    // The two discs start half a pulse apart, so one swells while the other shrinks.
    glows.push_back({p, 180 * d});
  }
  BuildBands();
}

void CLevel99Effect::BuildBands() {
  const bool coloured = IsLevel99Colour(typeId);
  int b = 0;
  // Three bands, with tilts of 55, 50 and 45 degrees for b = 0, 1 and 2. Their greatest widths are
  // 15, 13 and 11, and their inner radii 3.9, 4.1 and 4.3, so the flatter bands are narrower and
  // sit slightly further out.
  for (int tilt = 55; tilt > 40; tilt -= 5, ++b) {
    for (int i = 0; i <= 21; ++i) {
      CParticle* p = TakeParticle(position, 13);
      if (!p) continue;
      p->SetTexture("effect\\ring_blue.tga");
      Tag(*p, 3, i, b);
      p->alpha = 120;
      p->SetRGB(100, 100, 255);
      if (coloured) {
        p->srcBlend = 5;
        p->destBlend = 6;
        Paint(*p, kVariantColours[typeId - effect_ids::kLevel99ColourFirst]);
      }
      p->angle = 90.0f * static_cast<float>(b);
      const float width = static_cast<float>(15 - 2 * b);
      p->size = 0.2f * static_cast<float>(b) + 3.9f;
      CParticle::SetUnitQuad(p->corners);
      // The division gives 15.75 and is cut to 15, so the columns stand 15 degrees apart and
      // column 21 lands at 315 degrees from the start.
      const int step = static_cast<int>(315 / 20.0);
      const int e = Wrap360(TruncInt(static_cast<float>(step * i) + p->angle));
      // The sine tapers the band: zero width at column 0, full width at column 10 (90 degrees) and
      // zero again at column 20.
      const float w = width * SinDeg(9 * i);
      const C3dVector inner(p->size * CosDeg(e), 0.0f, p->size * SinDeg(e));
      // The outer edge is the inner point pushed w units outward and towards negative y; a larger
      // tilt makes the band steeper.
      const C3dVector outer = inner + C3dVector(CosDeg(tilt) * CosDeg(e), -SinDeg(tilt), CosDeg(tilt) * SinDeg(e)) * w;
      joint.Join(*p, i, outer, inner);
      bands.push_back({p, tilt, 315, width});
    }
  }
}

void CLevel99Effect::Update() {
  for (Glow& g : glows) {
    CParticle& p = *g.p;
    p.position = position;
    // Keeps the phase within 0 to 359: 357 becomes 0. One pulse therefore takes 120 updates.
    g.pulsePhase = g.pulsePhase + 3 < 360 ? g.pulsePhase + 3 : g.pulsePhase - 357;
    // With size 9 the scale swings between 9.0 and 10.8. size itself is left alone, so the pulse
    // does not build up.
    const float s = (SinDeg(g.pulsePhase) + 1.0f) * (p.size * 0.1f) + p.size;
    C3dMatrix scale, turn;
    scale.MakeScale(s, s, 1.0f);
    turn.MakeRotZ(Radians(p.angle));
    // The disc is spun in its own plane first and then tipped a quarter turn, which lays it flat
    // around the owner.
    turn.AppendRotX(kQuarterTurn);
    p.matrix.MakeProduct(scale, turn);
    p.age += 1;
  }
  for (Band& band : bands) {
    CParticle& p = *band.p;
    p.position = position;
    // 3, 4 and 5 degrees a frame by band, kept within a turn.
    p.angle = static_cast<float>(Wrap360(TruncInt(static_cast<float>(p.subIndex) + p.angle + 3.0f)));
    // The corners already hold the band's real radius and width, so a turn about Y is enough and
    // no scale is applied.
    p.matrix.MakeRotY(Radians(p.angle));
    p.age += 1;
  }
}

void CLevel99Effect::Draw() {
  // Hiding along with the owner applies to type 200 alone; the coloured variants skip this test
  // and are drawn regardless.
  if (typeId == effect_ids::kLevel99) {
    EffectOwner owner;
    if (FindOwner(ownerId, owner) && OwnerHiddenForEffects(owner)) return;
  }
  for (Glow& g : glows) DrawWhole(*g.p);
  for (Band& band : bands)
    if (band.p->index > 0) DrawRibbonSlice(*band.p, band.p->index - 1);
}

// The lists are emptied after the particles go back, so that no later Update or Draw reaches a
// particle this effect has returned.
void CLevel99Effect::Clear() {
  for (Glow& g : glows) GiveBack(g.p);
  for (Band& band : bands) GiveBack(band.p);
  glows.clear();
  bands.clear();
}

void CLevel99Effect::SetRGB(int red, int green, int blue) {
  const Rgb c{static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue)};
  for (Glow& g : glows) Paint(*g.p, c);
  for (Band& band : bands) Paint(*band.p, c);
}

void CLevel99Effect::SetTexture(std::string name) {
  for (Glow& g : glows) g.p->SetTexture(name.c_str());
  for (Band& band : bands) band.p->SetTexture(name.c_str());
}

// ---------------------------------------------------------------------------
// Level-99 motes

void CLevel99OrbEffect::Init() {
  EffectRandom* random = RandomSource();
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < 4; ++i) {
      CParticle* p = TakeParticle(position, IsFrost() ? 13 : 5);
      if (!p) continue;
      p->SetTexture(IsFrost() ? "effect\\freezing_circle.bmp" : "effect\\whitelight.tga");
      Tag(*p, 2, i, r);
      p->size = IsFrost() ? 0.55f : 1.8f;
      if (!IsFrost()) p->SetRGB(80, 80, 255);
      // Starts invisible. After this, alpha changes only through the mote's Step in Update.
      p->alpha = 0;
      WanderingMote mote;
      // Without a random source the mote is not started, and Update returns early for the same
      // reason, so the particles stay at alpha 0.
      if (random) mote.Start(*random);
      motes.push_back(p);
      // Both lists are extended together because Update pairs a particle with its state by index.
      moteState.push_back(mote);
    }
  }
}

void CLevel99OrbEffect::Update() {
  EffectRandom* random = RandomSource();
  if (!random) return;
  for (size_t k = 0; k < motes.size(); ++k) {
    CParticle& p = *motes[k];
    p.position = position;
    moteState[k].Step(*random, 0.15f, p.alpha);
    C3dMatrix scale, turn;
    scale.MakeScale(p.size, p.size, 1.0f);
    if (IsFrost()) {
      // Frost circles get an extra half turn about X before the camera pitch is added, so they
      // show the opposite face from the light motes.
      turn.MakeRotX(3.1415925f);
      turn.AppendRotX(Radians(CameraPitch()));
    } else {
      turn.MakeRotX(Radians(CameraPitch()));
    }
    C3dMatrix m;
    m.MakeProduct(scale, turn);
    // The offset is added after scaling and turning, so the camera pitch tilts the quad without
    // swinging the mote's path.
    p.matrix = ThenTranslate(m, moteState[k].offset);
    p.age += 1;
  }
}

void CLevel99OrbEffect::Draw() {
  for (CParticle* p : motes) {
    // The same quad is drawn twice on purpose of strength: a second blended pass makes the faint
    // mote stand out more.
    DrawWhole(*p);
    DrawWhole(*p);
  }
}

// ---------------------------------------------------------------------------
// Level 150

namespace {

// Colours of the level-150 bowl by type: ribbon, ring kind 2, ring kind 3.
bool Level150Colours(int32_t type, Rgb& ribbon, Rgb& ring2, Rgb& ring3) {
  // The outputs are written only when true is returned. The numbered colour variants use one
  // colour for all three parts, while the blue, gold and red types give the parts their own
  // shades.
  switch (type) {
    case effect_ids::kLevel150: ribbon = {100, 100, 255}, ring2 = {105, 105, 255}, ring3 = {35, 35, 255}; return true;
    case effect_ids::kLevel150Gold: ribbon = {255, 255, 100}, ring2 = {255, 255, 105}, ring3 = {255, 255, 35}; return true;
    case effect_ids::kLevel150Red: ribbon = {255, 155, 155}, ring2 = {255, 155, 155}, ring3 = {255, 55, 55}; return true;
    case effect_ids::kLevel150Orange: ribbon = ring2 = ring3 = {255, 155, 0}; return true;
    default: break;
  }
  if (IsLevel150Colour(type)) {
    ribbon = ring2 = ring3 = kVariantColours[type - effect_ids::kLevel150ColourFirst];
    return true;
  }
  return false;
}

// which selects the part: 0 for the ribbon, 1 for ring kind 2, 2 for ring kind 3. For a type
// without colours the function returns before reading c, which is still unset then, and the
// particle keeps its current colour and blending.
void PaintLevel150(CParticle& p, int32_t type, int which) {
  Rgb c[3];
  if (!Level150Colours(type, c[0], c[1], c[2])) return;
  Paint(p, c[which]);
  if (IsLevel150Colour(type)) {
    p.srcBlend = 5;
    p.destBlend = 6;
  }
}

}  // namespace

void CLevel150Effect::Init() {
  bubbles_.clear();
  for (int k = 1; k <= 27; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", k);
    // A null is stored when there is no asset source, so the list still has 27 entries and the
    // frame number in Draw remains a valid index.
    bubbles_.push_back(context_ && context_->assets ? context_->assets->GetTexture(name) : nullptr);
  }
  BuildRibbon(45);
  BuildRibbon(25);
  BuildRings(2);
  BuildRings(3);
}

void CLevel150Effect::BuildRibbon(int alphaBase) {
  for (int b = 0; b < 4; ++b) {
    // The four strips start at 180, 270, 0 and 90 degrees.
    const int start = (180 + 90 * b) % 360;
    for (int q = 0; q <= 21; ++q) {
      CParticle* p = TakeParticle(position, 13);
      if (!p) continue;
      char name[32];
      std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", q + 1);
      p->SetTexture(name);
      Tag(*p, 4, q, b);
      // Later strips start fainter: base 45 gives 180, 135, 90 and 45, and base 25 gives 160, 115,
      // 70 and 25. As Update fades by a fixed step, this also staggers when the strips first
      // restart.
      p->alpha = alphaBase + 135 - 45 * b;
      PaintLevel150(*p, typeId, 0);
      p->angle = static_cast<float>(start);
      p->size = 3.5f;
      p->age = 0;
      const float s = static_cast<float>(30 - b);
      // The strip length ripples by up to 15 percent: for s = 30 it is 30 at column 0 and 34.5 at
      // column 10. Update divides by this same expression, so the two must be changed together.
      const float g = s + 0.15f * s * SinDeg(9 * q);
      // Columns stand 18 degrees apart, so column 20 is back at the start angle and closes the
      // circle, and column 21 overlaps column 1.
      const int a = Wrap360(q * (360 / 20) + start);
      const C3dVector outer(CosDeg(a) * (p->size + g * CosDeg(80)), 5.0f - g * SinDeg(80),
                            SinDeg(a) * (p->size + g * CosDeg(80)));
      const C3dVector inner(CosDeg(a) * p->size, 5.0f, SinDeg(a) * p->size);
      joint.Join(*p, q, outer, inner);
      // The last value is stored in the field named speed, but Update uses it as the strip's base
      // length.
      ribbon.push_back({p, 80, 360, s});
    }
  }
}

void CLevel150Effect::BuildRings(int ringKind) {
  for (int i = 0; i < 2; ++i) {
    CParticle* p = TakeParticle(position, 13);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->alpha = 200;
    p->age = 0;
    float scale = 11.0f;
    if (ringKind == 3) {
      p->SetTexture("effect\\cir0002.tga");
      scale = 18.0f;
    } else {
      p->SetTexture("effect\\emp shock.tga");
    }
    // Converts the ring kind, 2 or 3, into the colour slot, 1 or 2, that PaintLevel150 expects.
    PaintLevel150(*p, typeId, ringKind == 3 ? 2 : 1);
    rings.push_back({p, 180 * i, scale});
  }
}

// Ribbon pieces sink and widen while fading, then restart small. A piece built with alpha 180
// loses 3 per update; on the 60th update it would reach 0, so it restarts with size 2.87 and tilt
// 74. It then gains 10 alpha per update until its size is back at 3.5, after roughly nine updates,
// and fades again.
void CLevel150Effect::Update() {
  for (Segment& seg : ribbon) {
    CParticle& p = *seg.p;
    p.position = position;
    const int e0 = seg.tilt - 1;
    int e = std::max(e0, 10);
    // Once the tilt would drop below 10 the alpha counts as 0, which forces a restart if the piece
    // is already at full size.
    const int base = e0 >= 10 ? p.alpha : 0;
    p.size += 0.07f;
    if (p.size >= 3.5f) {
      if (base - 3 > 0) {
        p.alpha = base - 3;
      } else {
        p.alpha = 0;
        p.size = 2.87f;
        e = 74;
      }
    } else {
      p.alpha = std::min(base + 10, 255);
    }
    seg.tilt = e;
    const float s = seg.speed;
    // The divisor is the rippled length from BuildRibbon, so this column's height of g * sin(80)
    // becomes s * sin(e) * sin(80) and the ripple cancels out. It lies between 0.85 and 1.15 times
    // s, with s from 27 to 30, so it cannot be zero.
    p.matrix.MakeScale(p.size * 0.5f, SinDeg(e) * s / (SinDeg(9 * p.index) * s * 0.15f + s), p.size * 0.5f);
    p.age += 1;
  }
  const int heading = TruncInt(CameraHeading());
  for (Ring& ring : rings) {
    CParticle& p = *ring.p;
    p.position = position;
    ring.pulseAngle = ring.pulseAngle + 3 >= 360 ? ring.pulseAngle - 357 : ring.pulseAngle + 3;
    // Scale 11 pulses between 8.7 and 10.9, and scale 18 between 13.6 and 17.2, so the kind 3
    // rings stay outside the kind 2 rings.
    const float k = ring.ringScale * 0.1f * SinDeg(ring.pulseAngle) + 1.0f + ring.ringScale * 0.8f;
    C3dMatrix scale, turn;
    scale.MakeScale(k, k, 1.0f);
    turn.MakeRotX(kQuarterTurn);
    // Subtracting the camera heading makes the flat rings turn with the view; the index sets the
    // two rings of a kind 23 degrees apart.
    turn.AppendRotY(Radians(static_cast<float>(23 * p.index - heading)) - 2.7925262f);
    p.matrix.MakeProduct(scale, turn);
    p.age += 1;
  }
}

void CLevel150Effect::Draw() {
  // Among the types of this class only the orange one disappears with a hidden owner.
  if (typeId == effect_ids::kLevel150Orange) {
    EffectOwner owner;
    if (FindOwner(ownerId, owner) && OwnerHiddenForEffects(owner)) return;
  }
  for (Segment& seg : ribbon) {
    CParticle& p = *seg.p;
    if (p.index <= 0) continue;
    // Replaces the texture given in BuildRibbon with the frame for the current age: age 28 shows
    // entry 1. Adding 27 before the second remainder keeps the index from going negative.
    if (!bubbles_.empty()) p.texture = bubbles_[static_cast<size_t>((p.age % 27 + 27) % 27)];
    DrawRibbonSlice(p, p.index);
  }
  for (Ring& ring : rings) DrawWhole(*ring.p);
}

void CLevel150Effect::Clear() {
  for (Segment& seg : ribbon) GiveBack(seg.p);
  for (Ring& ring : rings) GiveBack(ring.p);
  ribbon.clear();
  rings.clear();
}

void CLevel150Effect::SetRGB(int red, int green, int blue) {
  const Rgb c{static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue)};
  for (Segment& seg : ribbon) Paint(*seg.p, c);
  for (Ring& ring : rings) Paint(*ring.p, c);
}

void CLevel150Effect::SetDestBlend(int factor) {
  // -1 means leave the blending as it is.
  if (factor == -1) return;
  for (Segment& seg : ribbon) seg.p->destBlend = factor;
  for (Ring& ring : rings) ring.p->destBlend = factor;
}

// ---------------------------------------------------------------------------
// Level-150 shock quads

namespace {

// row must be 0 to 3, as it indexes four-entry tables; the orange type ignores it. On false, out
// is not written, so the caller must test the result before painting.
bool SubColour(int32_t type, int row, Rgb& out) {
  static constexpr Rgb kBlueShades[4] = {{105, 105, 255}, {5, 5, 255}, {55, 55, 255}, {155, 155, 255}};
  static constexpr Rgb kGoldShades[4] = {{255, 255, 105}, {255, 255, 5}, {255, 255, 55}, {255, 255, 155}};
  static constexpr Rgb kRedShades[4] = {{255, 105, 105}, {255, 5, 5}, {255, 55, 55}, {255, 155, 155}};
  switch (type) {
    case effect_ids::kLevel150Sub: out = kBlueShades[row]; return true;
    case effect_ids::kLevel150GoldSub: out = kGoldShades[row]; return true;
    case effect_ids::kLevel150RedSub: out = kRedShades[row]; return true;
    case effect_ids::kLevel150OrangeSub: out = {255, 155, 0}; return true;
    default: return false;
  }
}

}  // namespace

void CLevel150SubEffect::Init() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 2; ++c) {
      CParticle* p = TakeParticle(position, 13);
      if (!p) continue;
      p->SetTexture("effect\\emp shock.tga");
      p->angle = static_cast<float>(Rand() % 360);
      p->alpha = 200;
      Tag(*p, 1, c, r);
      // Negative ages delay the rows: they begin at 0, -20, -40 and -60, and Update starts growing
      // a quad once its age is above 0. The rows thus follow one another 20 updates apart.
      p->age = -20 * r;
      Rgb colour;
      if (SubColour(typeId, r, colour)) Paint(*p, colour);
      rings.push_back({p, 10.0, 10.0f});
    }
  }
}

void CLevel150SubEffect::Update() {
  const int heading = TruncInt(CameraHeading());
  for (Quad& q : rings) {
    CParticle& p = *q.p;
    p.position = position;
    if (p.age > 0) {
      // Growth is 2 percent per update, so a quad starting at 10 passes 20 on its 36th step. From
      // there it keeps growing while alpha falls from 200 by 3 per update; when alpha would reach
      // 0 or less, it restarts at size 10 with full alpha and a new random angle.
      double v = q.ringSize * 1.02;
      if (v > 20.0) {
        if (p.alpha - 3 > 0) {
          p.alpha -= 3;
        } else {
          v = 10.0;
          p.angle = static_cast<float>(Rand() % 360);
          p.alpha = 200;
        }
      }
      q.ringSize = v;
      const float h = static_cast<float>(v * 0.5);
      C3dMatrix scale, turn, m;
      scale.MakeScale(h, h, 1.0f);
      turn.MakeRotY(Radians(static_cast<float>(TruncInt(p.angle) - heading)));
      m.MakeProduct(scale, turn);
      p.matrix = ThenTranslate(m, C3dVector(0.0f, -q.lift, 0.0f));
    }
    // Ageing stays outside the test above, otherwise the rows with a negative age would never
    // start.
    p.age += 1;
  }
}

void CLevel150SubEffect::Draw() {
  for (Quad& q : rings) DrawWhole(*q.p);
}

void CLevel150SubEffect::Clear() {
  for (Quad& q : rings) GiveBack(q.p);
  rings.clear();
}

void CLevel150SubEffect::SetRGB(int red, int green, int blue) {
  for (Quad& q : rings) Paint(*q.p, {static_cast<int16_t>(red), static_cast<int16_t>(green), static_cast<int16_t>(blue)});
}

void CLevel150SubEffect::SetDestBlend(int factor) {
  if (factor == -1) return;
  for (Quad& q : rings) q.p->destBlend = factor;
}

// ---------------------------------------------------------------------------
// Energy orbs

void CEnergyOrbEffect::SetOrbCount(int32_t count) {
  // Clamping comes before the comparison, so a request for 100 while 64 orbs exist changes
  // nothing. A negative count becomes 0 and removes the orbs.
  count = std::clamp(count, 0, kMaxOrbs);
  if (count == orbCount) return;
  // The count has to be stored before Init, which reads it, and Clear has to run first because
  // Init only appends.
  orbCount = count;
  Clear();
  Init();
}

void CEnergyOrbEffect::Init() {
  for (int i = 0; i < orbCount; ++i) {
    // Phase and bob step are drawn once per orb and shared by its layers, so the layers move as
    // one. A step of 0 gives an orb that does not bob.
    const int a = Rand() % 360;
    const float b = static_cast<float>(Rand() % 3);
    for (int j = 0; j < layers; ++j) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      Tag(*p, 1, j, i);
      // Orbs are spread in whole degrees: 5 orbs stand 72 apart, while 7 stand 51 apart with a
      // last gap of 54. With a count of 0 the loop body does not run, so there is no division by
      // zero.
      Orb orb{p, static_cast<float>(i * (360 / orbCount)), a, b, 0.15f, 8.0f, -12.0f};
      p->SetTexture("effect\\thunder_center.bmp");
      p->alpha = 0;
      p->size = 0.8f;
      if (j == 0) p->destBlend = 6;
      switch (typeId) {
        case effect_ids::kEnergyOrb:
          if (j == 0) p->SetRGB(0, 0, 255);
          else p->SetRGB(255, 255, 0);
          break;
        case effect_ids::kFireOrb: p->SetTexture("effect\\FireOrb.bmp"), p->size = 2.3f; break;
        case effect_ids::kLightningOrb: p->SetTexture("effect\\LightningOrb.bmp"), p->size = 2.3f; break;
        case effect_ids::kWaterOrb: p->SetTexture("effect\\WaterOrb.bmp"), p->size = 1.3f; break;
        case effect_ids::kStoneOrb: p->SetTexture("effect\\StoneOrb.bmp"), p->size = 2.3f; break;
        case effect_ids::kFogOrb:
          p->SetTexture("effect\\fog1.tga");
          p->size = 6.0f;
          orb.speed = 0.05f;
          orb.orbitRadius = 4.0f;
          orb.bobStep = 0.0f;
          orb.height = -8.0f;
          p->destBlend = 6;
          break;
        default: break;
      }
      orbs.push_back(orb);
    }
  }
}

void CEnergyOrbEffect::Update() {
  const float pitch = CameraPitch();
  for (Orb& orb : orbs) {
    CParticle& p = *orb.p;
    p.position = position;
    // Fades in by 1 per update and then holds, since alpha is not touched once age passes 200.
    if (p.age <= 200) p.alpha += 1;
    // Speed 0.15 gives 0.75 degrees per update, or 480 updates for a full circle; the fog orb at
    // 0.05 needs 1440.
    orb.angle += orb.speed * 5.0f;
    if (orb.angle > 360.0f) orb.angle -= 360.0f;
    if (p.alpha > 0) {
      orb.bobPhase = Wrap360(TruncInt(static_cast<float>(orb.bobPhase) + orb.bobStep));
      const float wave = SinDeg(orb.bobPhase);
      float pulse = p.size * 0.1f * wave;
      // Layer 0 is made 10 percent larger when there are several layers, so it shows as a rim
      // around the others.
      if (p.index == 0 && layers > 1) pulse += p.size * 0.1f;
      const float scale = p.size + pulse;
      const float m = wave * 0.6f;
      const int a = TruncInt(orb.angle);
      // The same wave moves the orb outward and vertically: at radius 8 the distance runs from 7.4
      // to 8.6, and a bob step of 2 shifts the height by up to 1.2 either way.
      const C3dVector move(CosDeg(a) * (orb.orbitRadius + m), orb.bobStep * m + orb.height,
                           SinDeg(a) * (orb.orbitRadius + m));
      C3dMatrix s, turn, st;
      s.MakeScale(scale, scale, scale);
      turn.MakeRotX(Radians(pitch));
      turn.AppendRotX(kPi);
      st.MakeProduct(s, turn);
      p.matrix = ThenTranslate(st, move);
    }
    p.age += 1;
  }
}

void CEnergyOrbEffect::Draw() {
  for (Orb& orb : orbs) DrawWhole(*orb.p);
}

void CEnergyOrbEffect::Clear() {
  for (Orb& orb : orbs) GiveBack(orb.p);
  orbs.clear();
}

// ---------------------------------------------------------------------------
// Cherry petals

void CCherryBlossomEffect::Init() {
  EffectRandom* random = RandomSource();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->SetTexture("effect\\cherry_circle.bmp");
      Tag(*p, 2, col, row);
      p->size = 0.55f;
      p->alpha = 0;
      WanderingMote mote;
      if (random) mote.Start(*random);
      petals.push_back(p);
      // A petal and its state share one index, which Update relies on; sixteen pairs are made when
      // every particle is available.
      petalState.push_back(mote);
    }
  }
}

void CCherryBlossomEffect::Update() {
  EffectRandom* random = RandomSource();
  // Without a random source the petals neither move nor age, and they keep the alpha of 0 from
  // Init.
  if (!random) return;
  for (size_t k = 0; k < petals.size(); ++k) {
    CParticle& p = *petals[k];
    p.position = position;
    petalState[k].Step(*random, 0.15f, p.alpha);
    p.matrix = ThenTranslate(FacingCamera(p.size, p.size, CameraPitch(), true), petalState[k].offset);
    p.age += 1;
  }
}

void CCherryBlossomEffect::Draw() {
  for (CParticle* p : petals) {
    DrawWhole(*p);
    DrawWhole(*p);
  }
}
