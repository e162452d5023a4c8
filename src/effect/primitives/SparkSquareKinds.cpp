// Spark squares: small camera-facing textured squares at points each kind
// moves its own way: sparks flaring up around the carrier's body (35 and the
// layered 99), embers rising with a wandering drift (150), embers falling to
// the ground to fade there (157), and one spark circling its owner that,
// while it is lit, launches a follow-up effect on a target actor (151).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"
#include "world/actors/Actor.h"

namespace prim_kinds {

namespace {

// Sparks 0..3 keep their heights in these points' y.
constexpr int kSparkPoint[4] = {2, 0, 3, 1};
// Embers 0..3 of kind 150.
constexpr int kEmberPoint[4] = {2, 0, 3, 1};
constexpr int kBodyLift = 20;  // pointHeight: body height offset (35, 99)

struct Rgb {
  uint8_t r, g, b;
};

void OwnerPosition(CEffectPrim& p) {
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
}

// One record's four sparks of kinds 35 and 99, with a scale and colour.
void DrawSparks(CEffectPrim& p, PrimRing& r, const C3dMatrix& view, int32_t* count, float scale, Rgb colour,
                bool capByAge) {
  // Each spark owns four floats: age in ticks, opacity, texture slot and angle in degrees.
  // ProcessOrbitSparks writes them and this reads them, so both must keep the same layout.
  for (int j = 0; j < 4; ++j) {
    float* spark = &r.pointHeight[4 * j];
    const int angle = WholeOf(spark[3]);
    C3dVector& at = r.point[kSparkPoint[j]];
    at.x = CosDeg(angle) * 4.0f;
    at.z = SinDeg(angle) * 4.0f;
    C3dVector c[4];
    BillboardSquare(p, r.radius * scale, c);
    for (C3dVector& v : c) {
      v += at;
      // Negative y is up, so subtracting the lift raises the square.
      v.y -= r.pointHeight[kBodyLift];
    }
    const int slot = WholeOf(spark[2]);
    // The picture is mirrored by where the spark stands relative to ring 0's variant. Angles 350
    // and 0 lie 10 degrees apart but give d = 350, which the bounds at 270 catch. Slots other than
    // 0 and 2 take the opposite choice.
    const int d = angle - p.ring[0].variant;
    bool straight = (-80 < d && d < 70) || d > 270 || d < -270;
    if (slot != 0 && slot != 2) straight = !straight;
    int32_t alpha = WholeOf(spark[1]);
    // Opacity cannot exceed the record's age, which fades new records in: 200 at ringFrame 40 is
    // drawn as 40.
    if (capByAge) alpha = std::min(alpha, r.ringFrame);
    const int8_t tex = static_cast<int8_t>(std::clamp(slot, -128, 127));
    if (straight)
      p.AddQuad(count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, 0, tex, 0, colour.r, colour.g, colour.b, 0.0f,
                1.0f, 0.0f, 1.0f, 2);
    else
      p.AddQuad(count, AlphaOf(alpha), c[1], c[0], c[3], c[2], view, 0, tex, 0, colour.r, colour.g, colour.b, 0.0f,
                1.0f, 0.0f, 1.0f, 2);
  }
}

}  // namespace

// Each spark repeats a cycle of 27 ticks. From 0, nine steps of 25 bring the opacity to 225, then
// eighteen steps of 12 bring it to 9, which is below 12 and restarts the spark. It moves while its
// opacity is 0, so the jump is not seen.
bool ProcessOrbitSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  OwnerPosition(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    r.ringFrame += 1;
    for (int j = 0; j < 4; ++j) {
      float* spark = &r.pointHeight[4 * j];
      spark[0] += 1.0f;
      if (spark[0] < 10.0f) {
        spark[1] += 25.0f;
      } else {
        spark[1] -= 12.0f;
        if (spark[1] < 12.0f) {
          spark[0] = 0.0f;
          spark[1] = 0.0f;
          spark[3] = static_cast<float>(p.R(360));
          spark[2] = static_cast<float>(p.R(5));
          r.point[kSparkPoint[j]].y = static_cast<float>(-3 - p.R(8));
        }
      }
    }
    // The carrier's body height (its effect lift); without a carrying
    // actor the value stays as it was.
    if (CTovEffect* owner = p.Owner())
      if (const auto* actor = dynamic_cast<const CGameActor*>(owner->Carrier()))
        r.pointHeight[kBodyLift] = actor->GetEffectLift();
  }
  return true;
}

void RenderOrbitSparks(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  Rgb colour{100, 100, 255};
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    if (r.pointFlag[4] == 1) colour = {255, 20, 20};
    DrawSparks(p, r, view, &count, 1.0f, colour, false);
  }
}

void RenderOrbitSparksLayered(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  static constexpr float kScale[3] = {1.0f, 1.2f, 2.0f};
  static constexpr Rgb kColours[3][3] = {{{100, 100, 255}, {0, 0, 120}, {0, 0, 120}},
                                         {{90, 90, 80}, {60, 60, 50}, {30, 30, 20}},
                                         {{255, 100, 100}, {120, 0, 0}, {120, 0, 0}}};
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int set = r.pointFlag[4] == 0 ? 0 : r.pointFlag[4] == 1 ? 1 : 2;
    for (int layer = 0; layer < 3; ++layer) DrawSparks(p, r, view, &count, kScale[layer], kColours[set][layer], true);
  }
}

bool ProcessRisingEmbers(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // tilt holds a scale in tenths here, not an angle: 25 gives 2.5. It stretches both the height
    // at which embers restart and the box they restart in.
    const float c = static_cast<float>(r.tilt) / 10.0f;
    for (int i = 0; i < 8; ++i) {
      float& a = r.pointHeight[2 * i];
      float& b = r.pointHeight[2 * i + 1];
      // Eight angles walk one degree a tick toward their targets and stay within 0 to 359. One
      // that passes its target gets a new one: below it on the way up, counted back from 359 on
      // the way down. With a = 100 and b = 100, a drops to 99 and b becomes at least 261.
      if (b > a) {
        a = std::min(a + 1.0f, 359.0f);
        if (a > b) b = static_cast<float>(p.R(WholeOf(a)));
      } else {
        a = std::max(a - 1.0f, 0.0f);
        if (a <= b) b = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
      }
    }
    static constexpr float kDrift[4][2] = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    for (int e = 0; e < 4; ++e) {
      C3dVector& at = r.point[kEmberPoint[e]];
      if (at.y < 0.0f) {
        at.x += kDrift[e][0] * 0.01f * SinOf(r.pointHeight[4 * e]);
        at.z += kDrift[e][1] * 0.01f * SinOf(r.pointHeight[4 * e + 2]);
        // Past the ceiling an ember restarts at or under the ground, where the renderer hides it,
        // so it does not pop into view. With c = 1 and a height of 0.1, one placed at y 12
        // surfaces after about 120 ticks.
        if (at.y < -8.0f * c) {
          float x = static_cast<float>(e == 0 && r.pointFlag[12] != 0 ? p.R(25) - 12 : p.R(45) - 22);
          float y = static_cast<float>(p.R(30));
          float z = static_cast<float>(p.R(11) - 5);
          x *= c, y *= c, z *= c;
          // Turns the restart box, wide in x and shallow in z, about the vertical axis.
          const float cf = CosDeg(r.arcSpan), sf = SinDeg(r.arcSpan);
          at = C3dVector(x * cf - z * sf, y, z * cf + x * sf);
        }
      }
      at.y -= r.height;
    }
  }
  return true;
}

void RenderRisingEmbers(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // Percent in signed bytes; a negative share draws no light.
    auto channel = [&](int i) {
      // 100 percent comes to 257; clamping before the narrowing cast keeps it from wrapping round
      // to 1.
      return static_cast<uint8_t>(std::clamp(WholeOf(static_cast<int8_t>(r.pointFlag[i]) * 2.57f), 0, 255));
    };
    const Rgb colour{channel(10), channel(11), channel(12)};
    for (int e = 0; e < 4; ++e) {
      C3dVector c[4];
      BillboardSquare(p, r.radius, c);
      for (C3dVector& v : c) v += r.point[kEmberPoint[e]];
      const float h = c[0].y;
      if (!(h <= 0.0f)) continue;
      // Opacity is 50 in the middle and falls off at both ends: h = -6 gives 20, and h = -0.25
      // gives 25.
      float alpha = 50.0f;
      if (h < -4.0f) alpha = 50.0f + 15.0f * (h + 4.0f);
      if (h > -0.5f) alpha = -100.0f * h;
      p.AddQuad(&count, AlphaOf(alpha), c[0], c[1], c[2], c[3], view, 0, 0, 0, colour.r, colour.g, colour.b, 0.0f,
                1.0f, 0.0f, 1.0f, 0);
    }
  }
}

bool ProcessTriggerSparks(CEffectPrim& p) {
  BillboardPreamble(p);
  OwnerPosition(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // A negative ringFrame acts as a delay. The opacity gains 200 by tick 10 and starts to fall at
    // tick 271 for flag 0, or at tick 91 otherwise, since the fade tests the count from before
    // this tick.
    const int old = r.ringFrame;
    const int n = ++r.ringFrame;
    if (n <= 0) continue;
    float& opacity = r.pointHeight[13];
    const bool kindZero = r.pointFlag[0] == 0;
    if (n <= 10)
      opacity += 20.0f;
    else if (old > (kindZero ? 269 : 89))
      opacity = std::max(opacity - 5.0f, 0.0f);
    r.point[1].x += 0.05f;
    const int a = r.pointFlag[0] == 1 ? 6 * (60 - n % 60) : 6 * (n % 60);
    const float radius = static_cast<float>(WholeOf(r.point[1].x));
    r.point[2] = C3dVector(SinDeg(a) * radius, -25.0f, CosDeg(a) * radius);
  }
  return true;
}

// Nothing is drawn here. The square is built just to test its height, and a launch is queued on
// each call while the spark is above ground, younger than 300 ticks and still has opacity.
void RenderTriggerSparks(CEffectPrim& p, const C3dMatrix&) {
  const uint32_t playerId = p.PlayerAccountId();
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardSquare(p, r.radius, c);
    const float top = c[0].y + r.point[2].y;
    if (!(top <= 0.0f) || r.ringFrame >= 300 || WholeOf(r.pointHeight[13]) <= 0) continue;
    const float id = r.pointHeight[10];
    // A float holds every whole number only up to 16777216. Comparing the player's id after the
    // same conversion lets a match use the exact id: 20000001 is stored as 20000000 but still
    // finds the player.
    const uint32_t target = static_cast<float>(playerId) == id ? playerId : static_cast<uint32_t>(WholeOf(id));
    p.QueueLaunch(target, r.pointFlag[0] == 0 ? 850 : 932, r.point[2]);
  }
}

// From 0 the opacity gains 225 in nine ticks. Once y reaches 0 the ember stops falling and loses
// 15 a tick, so 225 lasts fifteen ticks and the sixteenth goes negative and retires the record.
bool ProcessFallingEmbers(CEffectPrim& p) {
  BillboardPreamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    int alpha = r.alpha;
    if (n < 10) alpha += 25;
    if (alpha > 254) alpha = 255;
    C3dVector& at = r.point[0];
    if (at.y >= 0.0f)
      alpha -= 15;
    else
      at.y += r.height;
    at.x = CosDeg(r.arcSpan) * r.pointHeight[0];
    at.z = SinDeg(r.arcSpan) * r.pointHeight[0];
    if (alpha < 0) {
      alpha = 0;
      r.active = 0;
    }
    r.alpha = static_cast<int16_t>(alpha);
    if (r.arcSpan >= 360) r.arcSpan = static_cast<int16_t>(r.arcSpan - 360);
  }
  return true;
}

void RenderFallingEmbers(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    C3dVector c[4];
    BillboardSquare(p, r.radius, c);
    C3dVector halo[4];
    for (int k = 0; k < 4; ++k) {
      // Scaling comes before the move to the point, so the halo grows about its own centre instead
      // of shifting away from the ember.
      halo[k] = c[k] * 1.1f + r.point[0];
      c[k] += r.point[0];
    }
    const int16_t alpha = AlphaOf(static_cast<int32_t>(r.alpha));
    const int kind = r.pointFlag[0];
    if (kind <= 2) {
      static constexpr Rgb kCore[3] = {{255, 255, 255}, {255, 160, 160}, {255, 90, 90}};
      const Rgb t = kCore[kind];
      p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, 0, 0, 0, t.r, t.g, t.b, 0.0f, 1.0f, 0.0f, 1.0f, 1);
    }
    p.AddQuad(&count, alpha, halo[0], halo[1], halo[2], halo[3], view, 0, 0, 0, 255, 1, 1, 0.0f, 1.0f, 0.0f, 1.0f, 1);
  }
}

}  // namespace prim_kinds
