// Camera-facing shape sprites: up to four textured squares or rhombi, one per
// ring record, that pulse in size, may spin in their own plane and are tinted
// (or stacked into a glow) by a colour sub-type. Four kinds animate them:
// by a mode number (82), a flash in and fade (95), a looping texture at the
// owner (128) and a texture played once per shape that then fades (140).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Record fields of a shape.
constexpr int kPulse = 8;        // pointHeight: pulse angle
constexpr int kShape = 10;       // pointHeight: 0 square, 1 and 2 rhombi
constexpr int kLift = 15;        // pointHeight: height offset (82)
constexpr int kSlot = 0;         // pointFlag: texture slot
constexpr int kSubType = 2;      // pointFlag: colour sub-type
constexpr int kMode = 4;         // pointFlag: mode (82) or pace (128)

void ClampAlpha(PrimRing& r) { r.alpha = static_cast<int16_t>(std::clamp<int>(r.alpha, 0, 255)); }

// The alpha rule of kind 82's mode while its frame is below 300.
void ModeAlpha(PrimRing& r, int mode, int n) {
  // Worked out as int so that the sums cannot overflow the record's 16 bits.
  int a = r.alpha;
  switch (mode) {
    case 0: a += 1; break;
    case 1:
    // Rises by 10 a frame to 220, then falls by 5 from frame 200, which brings 220 down to 0 at
    // frame 243.
    case 3: a = n < 200 ? std::min(a + 10, 220) : std::max(a - 5, 0); break;
    case 20: a = std::min(a + 5, 200); break;
    case 22: a = std::min(a + 10, 220); break;
    case 10: case 11: case 12: a = 150; break;
    case 14: a = 50; break;
    case 16: case 17: case 18: a = 100; break;
    case 13: case 15: case 19: case 21: a = 250; break;
    default:
      // Mode 2 and modes 4 to 9 keep their alpha here; the caller changes it for them.
      if (mode >= 23) a = 250;
      break;
  }
  r.alpha = static_cast<int16_t>(std::clamp(a, -32768, 32767));
}

struct Tint {
  uint8_t r, g, b;
};

}  // namespace

bool ProcessShapeSpriteModes(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  // Read as signed, so a stored 255 is mode -1 and takes the branches for low modes.
  const int mode = static_cast<int8_t>(r.pointFlag[kMode]);
  if (n < 300) ModeAlpha(r, mode, n);
  // Starting from alpha 0, frames 41 to 61 raise it to 168 and frames 62 to 82 bring it back to 0.
  // The shape widens only while it is visible.
  if (mode == 2 && n > 40) {
    r.alpha = static_cast<int16_t>(r.alpha + (n >= 62 ? -8 : 8));
    if (r.alpha > 0) r.radius += 0.7f;
  }
  if (n % 2 == 0) {
    // arcSpan holds the turn in the shape's own plane. One degree every second frame makes a full
    // turn in 720 frames.
    int spin = r.arcSpan;
    if (mode == 10 || mode == 13 || mode == 14 || mode == 15 || mode == 19) {
      spin += 1;
      if (spin >= 360) spin = 0;
    } else if (mode == 11 || mode == 12 || mode == 16 || mode == 17) {
      spin -= 1;
      if (spin < 0) spin += 360;
    } else if (mode == 18) {
      if (spin < 0) spin += 360;
    }
    r.arcSpan = static_cast<int16_t>(spin);
  }
  // Takes over once ModeAlpha has stopped: one step a frame, so alpha 220 is gone after 220
  // frames.
  if (mode < 10 && n > 300 && r.alpha > 0) r.alpha -= 1;
  ClampAlpha(r);
  if (mode < 30) {
    // Two degrees a frame, so one pulse of the size lasts 180 frames.
    r.pointHeight[kPulse] += 2.0f;
    if (r.pointHeight[kPulse] >= 360.0f) r.pointHeight[kPulse] -= 360.0f;
  }
  // The lift is subtracted because negative y is up.
  r.point[0] = C3dVector(p.pos.x, p.pos.y - r.pointHeight[kLift], p.pos.z);
  return true;
}

bool ProcessShapeSpriteFlash(CEffectPrim& p) {
  BillboardPreamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  if (r.pointHeight[kPulse] >= 360.0f) r.pointHeight[kPulse] -= 360.0f;
  // From alpha 0 the flash reaches 255 at frame 26, holds until 30, then loses 3 a frame and is
  // gone at frame 115.
  if (n > 30)
    r.alpha = static_cast<int16_t>(std::max(r.alpha - 3, 0));
  else
    r.alpha = static_cast<int16_t>(std::min(r.alpha + 10, 255));
  r.point[0].y = r.point[2].y;
  return true;
}

bool ProcessShapeSpriteAnimated(CEffectPrim& p) {
  BillboardPreamble(p);
  FollowOwner(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  // Frames per texture: with four textures the loop takes 24 or 32 frames.
  const int pace = r.pointFlag[kMode] != 0 ? 6 : 8;
  if (n % pace == 0) {
    r.pointFlag[kSlot] = static_cast<uint8_t>(r.pointFlag[kSlot] + 1);
    if (r.pointFlag[kSlot] >= p.texCount) r.pointFlag[kSlot] = 0;
  }
  ClampAlpha(r);
  // Follows pos on x and z, but the height stays the one kept in point 2.
  r.point[0] = C3dVector(p.pos.x, r.point[2].y, p.pos.z);
  return true;
}

bool ProcessShapeSpriteFrames(CEffectPrim& p) {
  BillboardPreamble(p);
  // Runs over the whole ring array, where the other three steps touch ring 0 only.
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    if (n % 3 == 0) {
      int slot = r.pointFlag[kSlot] + 1;
      if (slot >= p.texCount) {
        // Holds the last texture and fades by 15 every third frame, so alpha 255 lasts 51 frames
        // more. The lower bound of 0 covers a primitive without textures.
        slot = std::max(p.texCount - 1, 0);
        r.alpha -= 15;
      }
      r.pointFlag[kSlot] = static_cast<uint8_t>(slot);
    }
    ClampAlpha(r);
  }
  return true;
}

void RenderShapeSprites(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  // The glow cascade: a sub-type draws its own entry and every later one.
  static constexpr struct {
    int subType;
    Tint tint;
  } kCascade[] = {{2, {130, 130, 250}}, {4, {255, 255, 255}}, {5, {125, 255, 125}},
                  {10, {150, 150, 150}}, {12, {50, 50, 50}},   {15, {51, 153, 153}}};
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha < 1) continue;
    // The pulse changes the size by up to a twentieth: radius 20 swings between 19 and 21.
    const float s = r.radius + r.radius * 0.05f * SinOf(r.pointHeight[kPulse]);
    const float shapeValue = r.pointHeight[kShape];
    int a[4];
    a[0] = Wrap360(r.arcSpan);
    // Gaps in degrees between neighbouring corners, which lie at the same distance s from the
    // centre. With any other shape value the gaps stay 0, the four corners coincide and the quad
    // has no area.
    int d[3] = {0, 0, 0};
    if (shapeValue == 0.0f) {
      d[0] = 90, d[1] = 90, d[2] = 90;
    } else if (shapeValue == 1.0f) {
      d[0] = 60, d[1] = 120, d[2] = 60;
    } else if (shapeValue == 2.0f) {
      d[0] = 130, d[1] = 50, d[2] = 130;
    }
    for (int k = 1; k < 4; ++k) a[k] = Wrap360(a[k - 1] - d[k - 1]);
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) c[k] = C3dVector(CosDeg(a[k]) * s, 0.0f, SinDeg(a[k]) * s);
    const int sub = r.pointFlag[kSubType];
    for (C3dVector& v : c) {
      // Shifted before FaceCamera, so the offset turns with the shape; the world position is added
      // only afterwards.
      if (sub == 3) v.x += 3.1f, v.z += 6.0f;
      if (sub >= 17 && sub <= 31) v.z += 6.0f;
    }
    FaceCamera(p, c);
    for (C3dVector& v : c) v += r.point[0];
    // The other sub-types pass the corners with each pair swapped, which mirrors the texture.
    const bool straight = sub == 0 || sub == 3;
    const int8_t slot = static_cast<int8_t>(r.pointFlag[kSlot]);
    auto quad = [&](Tint t, int16_t blend, uint8_t depth) {
      if (straight)
        p.AddQuad(&count, r.alpha, c[0], c[1], c[2], c[3], view, blend, slot, 1, t.r, t.g, t.b, 0.0f, 1.0f, 0.0f,
                  1.0f, depth);
      else
        p.AddQuad(&count, r.alpha, c[1], c[0], c[3], c[2], view, blend, slot, 1, t.r, t.g, t.b, 0.0f, 1.0f, 0.0f,
                  1.0f, depth);
    };
    switch (sub) {
      case 0:
      case 3: quad({255, 255, 255}, 1, 0); break;
      case 16: quad({255, 255, 255}, 1, 3); break;
      case 17: quad({255, 255, 255}, 0, 0); break;
      case 32: quad({255, 5, 5}, 0, 0); break;
      case 18: quad({5, 5, 255}, 0, 0), quad({155, 155, 255}, 0, 0); break;
      case 19: quad({5, 255, 5}, 0, 0), quad({155, 255, 155}, 0, 0); break;
      case 20: quad({255, 5, 5}, 0, 0), quad({255, 155, 155}, 0, 0); break;
      default: {
        // Sub-type 5 draws the tints of 5, 10, 12 and 15 over each other, and 15 only its own. A
        // sub-type that is not in the table never switches on and draws nothing.
        bool on = false;
        for (const auto& entry : kCascade) {
          on = on || entry.subType == sub;
          if (on) quad(entry.tint, 0, 0);
        }
      }
    }
  }
}

}  // namespace prim_kinds
