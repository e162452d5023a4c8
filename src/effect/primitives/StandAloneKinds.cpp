// Kinds that stand alone: up to sixteen blinking lights wandering near the
// owner (130), a pair of wings of ten panels each set to the player's facing
// (76), flickering spark squares with a blue or white glow (156), and the
// primitive's own sprite animation standing on the ground under its owner
// (168).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// The effect whose carrier's size scales the standing sprite.
constexpr int32_t kSizeChangeEffect = 1240;

// Without an owner p.pos keeps its last value, so the kind goes on where the owner last was.
void Preamble(CEffectPrim& p) {
  BillboardPreamble(p);
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
}

// The blinking lights' wander: +3 toward a greater target, -2 otherwise.
void Wander(CEffectPrim& p, float& a, float& target) {
  // A new target is picked once the old one is passed. At 10 with target 11 the angle goes to 13
  // and the next target is R(13). At 12 with target 11 it drops to 10 and the next target is 359 -
  // R(10).
  if (target > a) {
    a = std::min(a + 3.0f, 359.0f);
    if (a > target) target = static_cast<float>(p.R(WholeOf(a)));
  } else {
    a = std::max(a - 2.0f, 0.0f);
    // At a whole angle of 0 the draw is skipped, so R is not called with 0, and the target becomes
    // 359.
    if (target >= a) target = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
  }
}

// Points into the ring's own arrays, so Blink and Restarting change the ring directly. It is
// rebuilt for each ring on every step and keeps nothing itself.
struct Light {
  C3dVector* at;
  uint8_t* counter;
  uint8_t* alpha;
};

int8_t Signed(const uint8_t* v) { return static_cast<int8_t>(*v); }
// The ring keeps these signed values in unsigned bytes. Clamping first stops a wrap: 130 is stored
// as 127, not as -126.
void SetSigned(uint8_t* v, int x) { *v = static_cast<uint8_t>(static_cast<int8_t>(std::clamp(x, -128, 127))); }

// Counter 0 means waiting. Once started, the light dims by 6 a frame up to count 90, brightens by
// 4 up to count 119, then waits again. The caller adds 1 to alpha beforehand, so the net change is
// 5 a frame either way: from 120 it is dark after 24 frames and stays dark until count 90.
void Blink(CEffectPrim& p, Light& l, int chance) {
  const int counter = Signed(l.counter);
  if (counter == 0) {
    // Alpha must be over 100, so a light that is still fading in does not start a blink.
    if (p.R(chance) == 0 && Signed(l.alpha) > 100) SetSigned(l.counter, 1);
    return;
  }
  const int next = counter + 1;
  if (counter >= 119) {
    SetSigned(l.counter, 0);
    return;
  }
  SetSigned(l.counter, next);
  if (next <= 90)
    SetSigned(l.alpha, std::max(Signed(l.alpha) - 6, 0));
  else
    SetSigned(l.alpha, std::min(Signed(l.alpha) + 4, 120));
}

// Fades a light that has left its area before it is moved, so the jump is not seen. The caller's
// +1 makes the net loss 1 a frame: a light at 120 returns true after 118 frames. It keeps drifting
// meanwhile and may come back in.
bool Restarting(Light& l) {
  SetSigned(l.alpha, Signed(l.alpha) - 2);
  return Signed(l.alpha) <= 1;
}

}  // namespace

bool ProcessBlinkLights(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    // Counts for inactive rings too, as it comes before the active test.
    r.ringFrame += 1;
    if (r.active != 1) continue;
    // RenderBlinkLights pairs points 2, 0, 3, 1 with flags 11 to 14 in this same order; change
    // both together.
    Light lights[4] = {{&r.point[2], &r.pointFlag[7], &r.pointFlag[11]},
                       {&r.point[0], &r.pointFlag[8], &r.pointFlag[12]},
                       {&r.point[3], &r.pointFlag[9], &r.pointFlag[13]},
                       {&r.point[1], &r.pointFlag[10], &r.pointFlag[14]}};
    const bool single = r.pointFlag[0] == 1;
    SetSigned(lights[0].alpha, std::min(Signed(lights[0].alpha) + 1, 120));
    if (!single)
      for (int i = 1; i < 4; ++i) SetSigned(lights[i].alpha, std::min(Signed(lights[i].alpha) + 1, 120));
    const float d = single ? 0.03f : 0.05f;
    // Even slots hold the wander angles and odd slots their targets. All eight pairs advance even
    // for a single light, which uses only the first.
    for (int i = 0; i < 8; ++i) Wander(p, r.pointHeight[2 * i], r.pointHeight[2 * i + 1]);
    auto s = [&](int i) { return SinOf(r.pointHeight[2 * (i - 1)]); };  // sin of wander angle i (1..8)
    C3dVector& first = *lights[0].at;
    if (single) {
      // A single light only bobs up and down. Its x and z are not changed here, so it is the 3000
      // frame limit that sends it back to the start.
      first.y += s(1) * d;
    } else {
      first.x += s(1) * d;
      first.z += s(2) * d;
    }
    const bool out = std::abs(WholeOf(first.x)) >= 30 || std::abs(WholeOf(first.z)) >= 30 || (single && r.ringFrame > 3000);
    if (out) {
      if (Restarting(lights[0])) {
        if (single) {
          r.ringFrame = 0;
          first = C3dVector();
        } else {
          first.x = static_cast<float>(p.R(31) - 15);
          first.z = static_cast<float>(p.R(31) - 15);
        }
      }
    } else {
      Blink(p, lights[0], single ? 20 : 125);
    }
    if (single) break;
    // The signs differ from light to light, so equal angles would still send the four lights to
    // four different quarters.
    lights[1].at->x -= s(3) * d, lights[1].at->z -= s(4) * d;
    lights[2].at->x += s(5) * d, lights[2].at->z -= s(6) * d;
    lights[3].at->x -= s(7) * d, lights[3].at->z += s(8) * d;
    for (int i = 1; i < 4; ++i) {
      const int x = std::abs(WholeOf(lights[i].at->x)), z = std::abs(WholeOf(lights[i].at->z));
      const bool in = i == 1 ? x < 30 && z < 30 : (x < 30 && z <= 30) || x == 30;
      if (in) {
        Blink(p, lights[i], 125);
      } else if (Restarting(lights[i])) {
        lights[i].at->x = static_cast<float>(p.R(31) - 15);
        lights[i].at->z = static_cast<float>(p.R(31) - 15);
      }
    }
  }
  return true;
}

// All four squares are drawn for a single-light ring too, but the step does not raise the alpha of
// the other three.
void RenderBlinkLights(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (const PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int colour = r.pointFlag[5];
    uint8_t cr = 70, cg = 120, cb = 100;
    if (colour == 7) cr = 250, cg = 70, cb = 100;
    else if (colour == 8) cr = 250, cg = 250, cb = 10;
    else if (colour == 10) cr = cg = cb = 250;
    const C3dVector* at[4] = {&r.point[2], &r.point[0], &r.point[3], &r.point[1]};
    for (int i = 0; i < 4; ++i) {
      C3dVector c[4];
      BillboardSquare(p, r.radius, c);
      for (C3dVector& v : c) v += *at[i];
      // The stored alpha ends at 120 to fit a signed byte, so it is doubled here to reach 240; a
      // negative one draws as 0.
      const int alpha = std::max(2 * static_cast<int8_t>(r.pointFlag[11 + i]), 0);
      p.AddQuad(&count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, 0, 0, 0, cr, cg, cb, 0.0f, 1.0f, 0.0f, 1.0f,
                0);
    }
  }
}

bool ProcessWings(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
  // Sets the wings' height from the camera's pitch. A pitch of 335 gives 115 and a height of -9; a
  // pitch of 325 gives 125 and -10.7, which is higher, as y falls going up.
  int tilt = 450 - Deg(CameraPitch(p));
  if (tilt >= 360) tilt -= 360;
  // Without a player the wings keep the direction they had.
  EffectContext* fx = p.Effects();
  EffectOwner player;
  const bool hasPlayer = fx && fx->owners && fx->owners->FindOwner(static_cast<int32_t>(fx->owners->PlayerId()), player);
  for (int k = 0; k < 4; ++k) {
    PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    r.tilt = static_cast<int16_t>(Wrap360(r.tilt + 1));
    r.ringFrame += 1;
    r.pointHeight[0] = -9.0f - static_cast<float>(tilt - 115) * 0.17f;
    // The ring's tilt serves as the beat's phase, one degree a frame, so the lower panels swing
    // between 0 and 40 degrees once in 360 frames.
    r.arcSpan = static_cast<int16_t>(WholeOf(20.0f * SinDeg(r.tilt) + 20.0f));
    if (hasPlayer) r.startAngle = static_cast<int16_t>(Wrap360(WholeOf(player.facing) + (k % 2 == 0 ? 135 : 45)));
  }
  return true;
}

// The ten panels of a wing share the base edge b1 to b2, 65 degrees either side of the heading,
// and fan out from it at different elevations.
void RenderWings(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (int k = 0; k < 2; ++k) {
    const PrimRing& r = p.ring[static_cast<size_t>(k)];
    if (r.active != 1) continue;
    const int a = r.startAngle;
    const float s = r.radius, h = r.pointHeight[0];
    const C3dVector b1(s * CosDeg(Wrap360(a - 65)), h, s * SinDeg(Wrap360(a - 65)));
    const C3dVector b2(s * CosDeg(Wrap360(a + 65)), h, s * SinDeg(Wrap360(a + 65)));
    for (int u = 0; u < 10; ++u) {
      // The first five panels swing with the beat, the last five stand still at 45 to 57 degrees.
      // With arcSpan 20, panel 3 is at 29 and panel 7 at 51.
      const int e = u < 5 ? 3 * u + r.arcSpan : 45 + 3 * (u - 5);
      const float q = u < 5 ? r.height : r.height + 0.5f + 0.5f * SinDeg(r.tilt);
      const C3dVector c(CosDeg(a) * CosDeg(e) * q, -SinDeg(e) * q, SinDeg(a) * CosDeg(e) * q);
      const C3dVector q1 = b1 + c, q2 = b2 + c;
      const bool tip = u % 5 == 4;
      int32_t alpha = r.alpha;
      // Each panel below the tip of its group of five takes one more cut to 0.7: the fourth keeps
      // 70 percent, the first about 24.
      if (!tip)
        for (int t = 0; t < 4 - u % 5; ++t) alpha = WholeOf(static_cast<float>(alpha) * 0.7f);
      const uint8_t red = tip ? 205 : 105;
      const int16_t blend = tip ? 1 : 0;
      // The second wing lists its corners in reverse, as the mirror image of the first.
      if (k == 0)
        p.AddQuad(&count, AlphaOf(alpha), b2, q2, q1, b1, view, blend, 0, 0, red, red, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
      else
        p.AddQuad(&count, AlphaOf(alpha), b1, q1, q2, b2, view, blend, 0, 0, red, red, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
  }
}

bool ProcessSparkSquare(CEffectPrim& p) {
  Preamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  r.ringFrame += 1;
  // Two separate cycles: the size pulse takes 72 frames, the bob by startAngle 360 frames, moving
  // 3 units around a point 6 above the owner.
  r.pointHeight[8] += 5.0f;
  if (r.pointHeight[8] >= 360.0f) r.pointHeight[8] -= 360.0f;
  int phase = r.startAngle + 1;
  if (phase >= 360) phase = 0;
  r.startAngle = static_cast<int16_t>(phase);
  r.point[2].y = p.pos.y - 6.0f;
  r.point[0] = C3dVector(p.pos.x, r.point[2].y + 3.0f * SinDeg(phase), p.pos.z);
  return true;
}

void RenderSparkSquare(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const int glow = p.ring[0].pointFlag[1];
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    float& pulse = r.pointHeight[8];
    // A pulse out of range, or not a number, is reset in the ring itself, as the test is written
    // to fail for NaN. The size then stays within 5 percent of the radius.
    if (!(pulse >= 0.0f && pulse < 360.0f)) pulse = 0.0f;
    const float size = r.radius + 0.05f * r.radius * SinOf(pulse);
    int angles[4];
    angles[0] = Wrap360(r.arcSpan);
    // The corners are drawn anew on each render with uneven gaps of 85 + R(16) degrees; this makes
    // the square flicker.
    for (int k = 1; k < 4; ++k) angles[k] = Wrap360(angles[k - 1] + 85 + p.R(16));
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) c[k] = C3dVector(CosDeg(angles[k]) * size, 0.0f, SinDeg(angles[k]) * size);
    // The square is turned while centred on the origin and only then moved to its place; the other
    // order would swing it around the origin.
    FaceCamera(p, c);
    for (C3dVector& v : c) v += r.point[0];
    const int8_t slot = static_cast<int8_t>(r.pointFlag[0]);
    p.AddQuad(&count, r.alpha, c[1], c[0], c[3], c[2], view, glow == 2 ? 0 : 1, slot, 1, 255, 255, 255, 0.0f, 1.0f,
              0.0f, 1.0f, 0);
    const uint8_t rg = glow == 1 ? 5 : 255;
    // The glow is four copies at half alpha, each shifted 0.2 along x or z.
    for (const C3dVector& shift : {C3dVector(0.2f, 0, 0), C3dVector(-0.2f, 0, 0), C3dVector(0, 0, 0.2f),
                                   C3dVector(0, 0, -0.2f)})
      p.AddQuad(&count, static_cast<int16_t>(r.alpha / 2), c[1] + shift, c[0] + shift, c[3] + shift, c[2] + shift,
                view, 0, slot, 1, rg, rg, 255, 0.0f, 1.0f, 0.0f, 1.0f, 0);
  }
}

}  // namespace prim_kinds

namespace prim_kinds {

bool ProcessSprite(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
  // The result is not passed on, unlike in ProcessSpriteGhosts, so the sprite step does not decide
  // what this kind returns.
  p.StepSpriteFrame();
  return true;
}

// The primitive's own sprite on the ground under its owner, drawn through the
// sprite kinds' drawing as one part at the ground point, with the clips' own
// colours and the primitive's alpha.
void RenderSprite(CEffectPrim& p, const C3dMatrix& view) {
  CTovEffect* owner = p.Owner();
  if (owner) p.pos = owner->pos;
  PrimPart& part = p.part[0];
  part.position = C3dVector(p.pos.x, GroundHeightAt(p, p.pos.x, p.pos.z), p.pos.z);
  // The carrier of the size-change effect shrinks or grows it.
  part.size = 1.0f;
  // The size was just set back to 1, so the carrier's scale is applied afresh each draw and does
  // not build up.
  if (owner && owner->Type() == kSizeChangeEffect)
    if (CRenderObject* carrier = owner->Carrier()) part.size = carrier->ApplySizeScale(1.0f);
  // The clip's colour with its alpha scaled by the primitive's, lifted on
  // the screen by the primitive's number.
  SpriteDrawStyle style;
  style.colourMode = 3;
  // Only the low byte counts: 255 gives 1.0 and 51 gives 0.2, but 256 would give 0.
  style.clipAlphaScale = static_cast<float>(WholeOf(p.alpha) & 0xFF) / 255.0f;
  style.dy = -static_cast<float>(p.number);
  style.dx = static_cast<float>(p.offsetX);
  // One pixel larger on the right and below; the clips are drawn while they
  // have an image, up to the first wholly off the screen.
  style.extent = 1.0f;
  style.stopAtFirstMiss = true;
  const int32_t parts = p.partCount;
  // The drawing goes by partCount, so it is lowered to 1 to draw part 0 alone and restored right
  // after.
  p.partCount = 1;
  RenderSpritePartsWith(p, view, style);
  p.partCount = parts;
}

}  // namespace prim_kinds
