/*
 * Both effects take their particles in Init, pose them in Update and draw from the stored poses;
 * Clear returns whatever the lists still hold. The emblem discs are whole quads placed by a
 * matrix. The cloud rings and chain links are bands: up to 21 samples a strip each hand a pair of
 * edge points to the joint, and Draw renders a slice for samples with an index above 0. Samples
 * reach the joint in the order Init built them, so the lists must keep that order.
 */
#include "effect/classes/floors/FloorEffects.h"

#include <algorithm>

#include "effect/classes/ground/GroundEffects.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// The magic floor

void CMagicFloorEffect::Init() {
  static constexpr const char* kDiscs[6] = {"effect\\hero_011.tga", "effect\\hero_001.tga", "effect\\hero_021.tga",
                                            "effect\\hero_002.tga", "effect\\hero_031.tga", "effect\\hero_003.tga"};
  for (int i = 0; i < 6; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    p->SetTexture(kDiscs[i]);
    Tag(*p, 1, i, 0);
    p->alpha = 255;
    p->angle = 0.0f;
    p->size = 30.0f;
    CParticle::SetUnitQuad(p->corners);
    heroes.push_back(p);
  }
  BuildClouds(0);
  BuildClouds(1);
}

void CMagicFloorEffect::BuildClouds(int variant) {
  for (int i = 0; i < 4; ++i) {
    // One start angle serves the whole strip and keeps it in one piece, while the tilt below is
    // rolled for each sample, 80 to 100 degrees, and makes the outer edge uneven.
    const int start = Rand() % 360;
    for (int j = 0; j <= 20; ++j) {
      CParticle* p = TakeParticle(position, 5);
      if (!p) continue;
      p->SetTexture("effect\\cloud11.tga");
      Tag(*p, 1, j, i);
      p->alpha = 200;
      p->angle = static_cast<float>(start);
      const int tilt = 80 + Rand() % 21;
      p->SetRGB(255, 100, 100);
      p->size = variant == 0 ? 11.0f : 22.0f;
      clouds.push_back({p, 30, tilt, 1.0f, static_cast<float>((variant == 0 ? 48 : 28) - 5 * i)});
    }
  }
}

void CMagicFloorEffect::Update() {
  static constexpr int kTurn[6] = {1, 1, 2, 2, -1, -1};
  for (CParticle* p : heroes) {
    p->position = position;
    const int turn = p->index >= 0 && p->index < 6 ? kTurn[p->index] : 0;
    p->angle = static_cast<float>(Wrap360(TruncInt(p->angle) + turn));
    C3dMatrix scale, spin;
    scale.MakeScale(p->size, p->size, 1.0f);
    spin.MakeRotZ(Radians(p->angle));
    spin.AppendRotX(kQuarterTurn);
    p->matrix.MakeProduct(scale, spin);
    p->age += 1;
  }
  // Read again every frame, so a new script size reaches the clouds without a restart.
  const float r = FloorSizeOf(*this);
  for (Cloud& cloud : clouds) {
    CParticle& p = *cloud.p;
    p.position = position;
    p.angle = static_cast<float>(Wrap360(TruncInt(p.angle) + 5));
    // The arc opens from 30 to 180 degrees in 50 frames. The whole-number division by 20 below
    // widens it in jumps, from 1 degree between samples to 9.
    cloud.arcSpan = std::min(cloud.arcSpan + 3, 180);
    // A cycle of 300 frames: alpha restarts at 50, climbs to 62 by frame 11, holds until frame
    // 100, then loses 1 a frame and rests at 0.
    const int t = p.age % 300;
    if (t == 0) p.alpha = 50;
    if (t > 100) p.alpha = std::max(0, p.alpha - 1);
    if (t < 12) p.alpha += 1;
    const int a = Wrap360(p.index * (cloud.arcSpan / 20) + TruncInt(p.angle));
    const float spread = r + cloud.width * CosDeg(cloud.tilt);
    const C3dVector inner(r * CosDeg(a), -cloud.height, r * SinDeg(a));
    const C3dVector outer(CosDeg(a) * spread, -cloud.height - cloud.width * SinDeg(cloud.tilt), SinDeg(a) * spread);
    joint.Join(p, p.index, outer, inner);
    p.age += 1;
  }
}

void CMagicFloorEffect::Draw() {
  for (CParticle* p : heroes) p->Render(0, 0.0f, 1.0f, 0.0f, 1.0f, 0, 1);
  for (Cloud& cloud : clouds)
    if (cloud.p->index > 0) DrawRibbonSlice(*cloud.p, cloud.p->index - 1);
}

void CMagicFloorEffect::Clear() {
  GiveBackAll(heroes);
  for (Cloud& cloud : clouds) GiveBack(cloud.p);
  clouds.clear();
}

void CMagicFloorEffect::Restart() { RestartFloorParticles(*this, heroes); }

// ---------------------------------------------------------------------------
// The map chain

void CMapChainEffect::Init() {
  static constexpr int kTurns[5] = {25, 50, 95, 120, 165};
  for (int turn : kTurns) {
    for (int row = 0; row < 12; ++row) {
      for (int j = 0; j <= 20; ++j) {
        CParticle* p = TakeParticle(position, 5);
        if (!p) continue;
        p->SetTexture("effect\\hero_005.tga");
        Tag(*p, 1, j, row);
        p->size = 14.0f;
        p->alpha = 255;
        CParticle::SetUnitQuad(p->corners);
        // Rows 0 to 5 and rows 6 to 11 cover the same six arcs of 60 degrees, so each ring is laid
        // twice; only the second layer pulses in Update.
        if (row < 6) {
          p->angle = 60.0f * static_cast<float>(row);
          p->destBlend = 6;
        } else {
          p->angle = 60.0f * static_cast<float>(row - 6);
          p->srcBlend = 5;
          p->destBlend = 7;
        }
        particles.push_back({p, turn, 60, -14.0f, 1.0f, 10.0f});
      }
    }
  }
}

void CMapChainEffect::Update() {
  C3dMatrix unturn;
  unturn.MakeRotY(-Radians(CameraHeading()));
  for (Link& link : particles) {
    CParticle& p = *link.p;
    p.position = position;
    p.angle += link.spin;
    if (p.angle >= 360.0f) p.angle -= 360.0f;
    // 255 / 3 is 85 frames for a full fade either way; the clamp holds the layer at full or at
    // nothing for the rest of the 600.
    if (p.subIndex >= 6) {
      const int t = p.age % 600;
      p.alpha = std::clamp(p.alpha + (t <= 250 ? 3 : -3), 0, 255);
    }
    p.matrix = unturn;
    const int a = Wrap360(p.index * (link.arcSpan / 20) + TruncInt(p.angle));
    // A standing circle turned by ringTurn. With size 14 and height -14 its lowest point is at y =
    // 0, since negative y is up.
    const C3dVector c(p.size * SinDeg(link.ringTurn) * CosDeg(a), p.size * SinDeg(a) + link.height,
                      p.size * CosDeg(link.ringTurn) * CosDeg(a));
    // Level and at right angles to the ring's plane, so the band is 20 units wide whatever the
    // ring's heading.
    const C3dVector w(link.halfWidth * CosDeg(link.ringTurn), 0.0f, -link.halfWidth * SinDeg(link.ringTurn));
    joint.Join(p, p.index, c - w, c + w);
    p.age += 1;
  }
}

void CMapChainEffect::Draw() {
  for (Link& link : particles) {
    CParticle& p = *link.p;
    if (p.index <= 0) continue;
    if (p.subIndex < 6) p.destBlend = 6;
    DrawRibbonSlice(p, p.index - 1);
  }
}

void CMapChainEffect::Clear() {
  for (Link& link : particles) GiveBack(link.p);
  particles.clear();
}
