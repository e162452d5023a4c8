/*
 * Builds moving bands from pooled particles, each a segment whose index gives its place along the
 * band. Init takes the segments band by band in index order, and the updates rely on that order:
 * the item trail and the cloud spirals hand running values from one segment to the next, and
 * ribbons join each edge to the one before. Index 0 only supplies a ribbon's first edge, so the
 * ribbon draws skip it. The storm-kick rings stand apart: their corners are set once and then
 * turned by a matrix.
 */
#include "effect/classes/ribbons/RibbonEffects.h"

#include <algorithm>

using namespace effect_kit;

// ---------------------------------------------------------------------------
// The circling item

void CRotateItemEffect::Init() {
  for (int i = 0; i < 4; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    Tag(*p, 1, i, 0);
    p->SetTexture("유저인터페이스\\item\\쿠나이_독.bmp");
    p->size = 2.5f;
    p->SetRGB(255, 200, 255);
    p->angle = 360.0f;
    p->alpha = 255;
    p->destBlend = 6;
    particles.push_back(p);
  }
}

// Index 0 leads, and the other three take its course from trailAngle and trailAlpha, each 5
// degrees further back and fainter. From 360 the leader goes to 378 % 360 = 18 with alpha 255; the
// followers get 13, 8 and 3 degrees with alpha 105, 80 and 55. Update must visit them in index
// order for this.
void CRotateItemEffect::UpdateItem(CParticle& p) {
  constexpr float kSpeed = 0.4f, kOrbit = 13.0f;
  if (frameCount < 5) return;
  if (p.index == 0) {
    p.angle = static_cast<float>(TruncInt(kSpeed * 45.0f + p.angle) % 360);
  } else {
    trailAlpha -= p.index == 1 ? 150 : 25;
    p.alpha = trailAlpha;
    p.angle = trailAngle;
  }
  const int a = TruncInt(p.angle);
  p.userVectorA = C3dVector(CosDeg(a) * kOrbit, -8.0f, SinDeg(a) * kOrbit);
  trailAngle = static_cast<float>(Wrap360(TruncInt(p.angle - 5.0f)));
  trailAlpha = p.alpha;
  if (p.alpha <= 0) return;
  C3dMatrix scale, turn, m;
  scale.MakeScale(p.size, p.size, 1.0f);
  turn.MakeRotX(Radians(CameraPitch()));
  turn.AppendRotY(Radians(static_cast<float>(TruncInt(p.angle + 45.0f) % 360)));
  m.MakeProduct(scale, turn);
  p.matrix = ThenTranslate(m, p.userVectorA);
}

void CRotateItemEffect::Update() {
  for (CParticle* p : particles) {
    p->position = position;
    UpdateItem(*p);
    p->age += 1;
  }
}

void CRotateItemEffect::Draw() {
  for (CParticle* p : particles) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
}

// ---------------------------------------------------------------------------
// The spiralling cloud ribbons

void CRotateLineEffect::Init() {
  for (int b = 0; b < 4; ++b) {
    const int tilt = Rand() % 21 + 80;
    for (int i = 0; i <= 20; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      Tag(*p, 1, i, b);
      p->SetTexture("effect\\cloud11.tga");
      p->angle = static_cast<float>(90 * b);
      p->alpha = 50;
      p->size = static_cast<float>(7 - b);
      if (typeId == effect_ids::kRotateLineDark) {
        p->SetRGB(50, 50, 50);
        p->destBlend = 6;
      } else if (typeId == effect_ids::kRotateLine) {
        p->SetRGB(100, 100, 255);
        p->size += 3.0f;
      }
      // The four bands start at heights 28, 23, 18 and 13 with radii 7, 6, 5 and 4, plus 3 for
      // kRotateLine. The tilt is drawn once per band, so its rim stays even.
      particles.push_back({p, 30, tilt, static_cast<float>(28 - 5 * b), 3.0f});
    }
  }
}

// Index 0 loads the run values from its own state, then each segment steps them on and keeps the
// result, so a change builds up along the band as well as over time. In the first frame of band 0
// the head gets angle 5 and span 33; segment 20 gets angle 105 and span 93, which puts it at 4 *
// 20 + 105 = 185 degrees.
void CRotateLineEffect::UpdateSegment(Segment& seg) {
  CParticle& p = *seg.p;
  if (p.index == 0) {
    runAngle = TruncInt(p.angle);
    runSpan = seg.arcSpan;
    runAlpha = p.alpha;
    runSize = p.size;
    started = true;
  } else if (!started) {
    return;
  }
  runAngle += 5;
  p.angle = static_cast<float>(runAngle % 360);
  runSpan = std::min(180, runSpan + 3);
  seg.arcSpan = runSpan;
  // The head gains 1 alpha a frame for ages 0 to 12, from 50 to 63. After that the band widens,
  // and past age 50 it also fades, stopping at 0.
  if (p.age <= 12) {
    runAlpha += 1;
    p.alpha = runAlpha;
  } else {
    runSize += 0.1f;
    p.size = runSize;
    if (p.age > 50) {
      runAlpha = std::max(0, runAlpha - 1);
      p.alpha = runAlpha;
    }
  }
  const int e = Wrap360(static_cast<int>(seg.arcSpan / 21.0) * p.index + TruncInt(p.angle));
  const C3dVector inner(p.size * CosDeg(e), -seg.height, p.size * SinDeg(e));
  const C3dVector outer =
      inner + C3dVector(CosDeg(seg.tilt) * CosDeg(e), seg.rimOffset - SinDeg(seg.tilt), CosDeg(seg.tilt) * SinDeg(e));
  joint.Join(p, p.index, outer, inner);
}

void CRotateLineEffect::Update() {
  for (Segment& seg : particles) {
    seg.p->position = position;
    UpdateSegment(seg);
    seg.p->age += 1;
  }
}

void CRotateLineEffect::Draw() {
  for (Segment& seg : particles)
    if (seg.p->index > 0) DrawRibbonSlice(*seg.p, seg.p->index - 1);
}

void CRotateLineEffect::Clear() {
  for (Segment& seg : particles) GiveBack(seg.p);
  particles.clear();
}

// ---------------------------------------------------------------------------
// The storm-kick whirlwind

float CStormKickEffect::RingRadius(int n, float size) {
  float sum = 0.0f;
  // The step from ring to ring shrinks: at size 2.0 ring 1 is 4.0 narrower than ring 0, but ring 9
  // just 0.8 narrower than ring 8, at a radius of 18.4.
  for (int k = 1; k <= n; ++k) sum += 2.2f - 0.2f * static_cast<float>(k);
  return 40.0f - size * sum;
}

void CStormKickEffect::Init() {
  if (typeId == effect_ids::kStormKick) {
    InitRings();
    InitClouds(0);
    InitClouds(1);
    lifetime = 100;
  } else {
    InitClouds(0);
    InitClouds(1);
    lifetime = 60;
  }
}

void CStormKickEffect::PlaySound() {
  if (typeId == effect_ids::kStormKick) AddSoundCue(0, "effect\\T_회오리차기.wav", 5, 0.0f);
}

void CStormKickEffect::InitRings() {
  for (int n = 0; n < 10; ++n) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    p->SetTexture("effect\\storm2.tga");
    Tag(*p, 1, n, 0);
    p->alpha = 0;
    p->angle = static_cast<float>(Rand() % 360);
    p->size = 2.0f;
    p->SetRGB(50, 50, 255);
    CParticle::SetUnitQuad(p->corners);
    rings.push_back(p);
    PlaceRing(*p);
  }
}

// Lays the ring's quad flat, its corners 90 degrees apart on the radius. Ring 0 lies at y -51 with
// radius 40 and ring 9 at -6 with 18.4, which forms a funnel. The corners go 270, 180, 0, 90
// because a quad is stored as two rows, 0-1 and 2-3, not around its edge.
void CStormKickEffect::PlaceRing(CParticle& p) {
  const int n = p.index;
  const int a = Wrap360(TruncInt(45.0f * static_cast<float>(n) + p.angle));
  const float r = RingRadius(n, p.size);
  const float y = static_cast<float>(5 * n - 50 - 1);
  const int at[4] = {a + 270, a + 180, a, a + 90};
  for (int k = 0; k < 4; ++k) {
    const int d = Wrap360(at[k]);
    p.corners[k].x = CosDeg(d) * r;
    p.corners[k].y = y;
    p.corners[k].z = SinDeg(d) * r;
  }
}

void CStormKickEffect::InitClouds(int band) {
  const bool big = typeId == effect_ids::kStormKick;
  for (int k = 0; k < 4; ++k) {
    for (int i = 0; i <= 20; ++i) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->SetTexture("effect\\cloud11.tga");
      Tag(*p, 1, i, k);
      p->alpha = 0;
      // Drawn anew for each segment, so the outer edge of an arm is uneven.
      const int tilt = 80 + Rand() % 21;
      float height, radius;
      if (big) {
        height = static_cast<float>((band == 0 ? 48 : 28) - 5 * k);
        radius = static_cast<float>(band == 0 ? 14 - 2 * k : 6 - k);
      } else {
        height = static_cast<float>((band == 0 ? 28 : 18) - 5 * k);
        radius = static_cast<float>(band == 0 ? 10 - 2 * k : 5 - k);
      }
      p->size = radius;
      CParticle::SetUnitQuad(p->corners);
      clouds.push_back({p, 90 * k, 30, tilt, 1.0f, height});
    }
  }
}

// Each segment steps its own state here; just the joint depends on the order. The sweep grows from
// 30 to 180 in 50 frames, and 180 / 20 = 9 degrees per segment then spreads the arm over half a
// circle.
void CStormKickEffect::UpdateCloud(Cloud& cloud) {
  CParticle& p = *cloud.p;
  cloud.armAngle = Wrap360(cloud.armAngle + 5);
  cloud.sweep = std::min(cloud.sweep + 3, 180);
  // kStormKickClouds climbs by 3 a frame for ages 0 to 30, up to 93, and then falls as fast.
  // kStormKick gains just 12, holds that, and fades by 1 a frame past age 50.
  if (typeId == effect_ids::kStormKickClouds) {
    p.alpha = p.age > 30 ? std::max(0, p.alpha - 3) : p.alpha + 3;
  } else {
    if (p.age > 50) p.alpha = std::max(0, p.alpha - 1);
    if (p.age < 12) p.alpha += 1;
  }
  if (p.age > 12) p.size += 0.1f;
  const int theta = Wrap360(cloud.sweep / 20 * p.index + cloud.armAngle);
  const float spread = p.size + cloud.width * CosDeg(cloud.tilt);
  const C3dVector inner(p.size * CosDeg(theta), -cloud.height, p.size * SinDeg(theta));
  const C3dVector outer(spread * CosDeg(theta), -cloud.height - cloud.width * SinDeg(cloud.tilt),
                        spread * SinDeg(theta));
  joint.Join(p, p.index, outer, inner);
}

void CStormKickEffect::Update() {
  for (CParticle* p : rings) {
    p->position = position;
    if (p->age > 60) p->alpha = std::max(0, p->alpha - 1);
    if (p->age <= 40) p->alpha += 1;
    // The angle runs down through negative values; the remainder keeps the sign.
    p->angle = static_cast<float>(TruncInt(p->angle - static_cast<float>(3 + Rand() % 3)) % 360);
    p->matrix.MakeRotY(Radians(p->angle));
    p->age += 1;
  }
  for (Cloud& cloud : clouds) {
    cloud.p->position = position;
    UpdateCloud(cloud);
    cloud.p->age += 1;
  }
  EffectOwner owner;
  if (frameCount <= 47 && FindOwner(ownerId, owner) && context_->owners) {
    // Added to the facing read back this frame, so the turns build up: 30 degrees a frame is a
    // full turn in twelve.
    float facing = owner.facing + 30.0f;
    if (facing > 360.0f) facing -= 360.0f;
    context_->owners->SetOwnerFacing(ownerId, facing);
  }
}

void CStormKickEffect::Draw() {
  for (CParticle* p : rings) {
    p->destBlend = 2;
    p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
  }
  for (Cloud& cloud : clouds)
    if (cloud.p->index > 0) DrawRibbonSlice(*cloud.p, cloud.p->index - 1);
}

void CStormKickEffect::Clear() {
  GiveBackAll(rings);
  for (Cloud& cloud : clouds) GiveBack(cloud.p);
  clouds.clear();
}

// ---------------------------------------------------------------------------
// The wind ribbons

void CWindEffect::BuildRibbons() {
  int count = params.strands;
  if (count > kMaxRibbons) {
    NoteOnce("wind ribbons", "effects: a wind of " + std::to_string(count) + " ribbons is cut to " +
                                 std::to_string(kMaxRibbons));
    count = kMaxRibbons;
  }
  const float step = static_cast<float>(params.arc) / 20.0f;
  for (int i = 0; i < count; ++i) {
    const int startAngle = Rand() % 360;
    // A peak of 0 would make the remainder divide by zero. One start alpha serves the whole
    // ribbon, so its segments brighten and fade together.
    const int startAlpha = params.peakAlpha != 0 ? Rand() % params.peakAlpha : 0;
    // Spaced by the strands asked for, not by the cut count: five strands over a spread of 40 drop
    // by 0, 10, 20, 30 and 40. The test for the first ribbon also keeps a single strand from
    // dividing by zero.
    const float drop = i == 0 ? 0.0f : params.heightSpread / static_cast<float>(params.strands - 1) * static_cast<float>(i);
    for (int j = 0; j <= 20; ++j) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->alpha = startAlpha;
      p->SetRGB(params.red, params.green, params.blue);
      p->size = params.radius;
      if (params.srcBlend != -1) p->srcBlend = params.srcBlend;
      if (params.destBlend != -1) p->destBlend = params.destBlend;
      p->SetTexture(params.texture.c_str());
      p->angle = static_cast<float>(j) * step + static_cast<float>(startAngle);
      CParticle::SetUnitQuad(p->corners);
      Tag(*p, 1, j, i);
      particles.push_back({p, drop, false, params.turnSpeed});
    }
  }
}

// Alpha runs up and down between 0 and the peak: with a peak of 3 it goes from 0 through 1, 2, 3,
// 2, 1 and back to 0. The segment's own edge goes into corners 1 and 3 and the edge before it into
// 0 and 2, so a ribbon must be updated in index order.
void CWindEffect::UpdateSegment(Segment& seg) {
  CParticle& p = *seg.p;
  const int peak = params.peakAlpha;
  if (!seg.falling) {
    if (p.alpha + 1 < peak) {
      p.alpha += 1;
    } else {
      p.alpha = peak;
      seg.falling = true;
    }
  } else {
    if (p.alpha - 1 > 0) {
      p.alpha -= 1;
    } else {
      p.alpha = 0;
      seg.falling = false;
    }
  }
  p.angle += seg.speed;
  if (p.angle > 360.0f) p.angle -= 360.0f;
  const float a = p.angle / 180.0f * 3.141592f;
  const float c = CosF(a), s = SinF(a);
  const float r = p.size, w = params.ribbonWidth, h = seg.drop;
  const C3dVector inner(c * r, -h, s * r);
  const C3dVector outer(c * (r + w), -h + w, s * (r + w));
  C3dMatrix m;
  m.MakeRotX(Radians(params.tiltX));
  m.AppendRotZ(Radians(params.tiltZ));
  // The position goes into the corners themselves, and after the tilts, so the wind leans about
  // its own centre.
  m.AppendTranslate(position);
  const C3dVector wi = m.TransformPoint(inner), wo = m.TransformPoint(outer);
  p.corners[1].x = wo.x, p.corners[1].y = wo.y, p.corners[1].z = wo.z;
  p.corners[3].x = wi.x, p.corners[3].y = wi.y, p.corners[3].z = wi.z;
  if (p.index != 0) {
    p.corners[0].x = lastOuter.x, p.corners[0].y = lastOuter.y, p.corners[0].z = lastOuter.z;
    p.corners[2].x = lastInner.x, p.corners[2].y = lastInner.y, p.corners[2].z = lastInner.z;
  }
  lastInner = wi;
  lastOuter = wo;
}

void CWindEffect::Update() {
  for (Segment& seg : particles) UpdateSegment(seg);
}

void CWindEffect::Draw() {
  for (Segment& seg : particles)
    if (seg.p->index > 0) DrawRibbonSlice(*seg.p, seg.p->index - 1, 1);
}

void CWindEffect::Clear() {
  for (Segment& seg : particles) GiveBack(seg.p);
  particles.clear();
}

// Clears first, or the old ribbons would stay beside the new ones. Start angles and alphas are
// drawn afresh, so the ribbons do not carry on from where they were.
void CWindEffect::Restart() {
  Clear();
  BuildRibbons();
}
