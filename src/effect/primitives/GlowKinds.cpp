// Glows: up to four small camera-facing lights per primitive, one per ring
// record, tinted by the first record's colour kind, pulsing in size and
// spinning in their own plane. One drawing serves thirteen kinds: motes that
// wander, drift, rise or pulse on their own (33, 123, 49, 58), and heads with
// a three-step afterimage trail or glows flying apart (42, 45, 47, 53, 59,
// 87, 97, 116, 127).
#include "effect/primitives/PrimKindKit.h"
#include "effect/primitives/PrimKindRoutines.h"
#include "effect/skill/TovEffect.h"

namespace prim_kinds {

namespace {

// Record fields of a glow.
constexpr int kWander1 = 0, kTarget1 = 1, kWander2 = 2, kTarget2 = 3;
// These index pointHeight and overlap kTarget1 and kWander2, so one record can hold either wander
// angles or a flight speed and climb, not both. A kind must keep to one of the two sets.
constexpr int kSpeed = 1, kClimb = 2;  // flying kinds
constexpr int kHeightLimit = 6, kBehaviour = 7, kPulse = 8, kShift = 9;
// Indices into pointFlag. kState and kMode change meaning with the kind: a flight phase in one, a
// length in frames in another, so read the process function before setting them.
constexpr int kSlot = 0, kState = 1, kColour = 2, kSubColour = 3, kMode = 4;

constexpr const char kEclipseField[] = "ecl_fild01.rsw";

// Tells whether the current map's name starts with the prefix above. With no effect context or no
// scene the answer is false, and glows then use the ordinary range and brightness.
bool OnEclipseField(const CEffectPrim& p) {
  EffectContext* fx = p.Effects();
  if (!fx || !fx->scene) return false;
  return fx->scene->MapName().starts_with(kEclipseField);
}

// Re-reads the owner's position each frame, so motes respawn around it and heads home on it where
// it stands now. Without an owner p.pos keeps its last value.
void Preamble(CEffectPrim& p) {
  BillboardPreamble(p);
  if (CTovEffect* owner = p.Owner()) p.pos = owner->pos;
}

// Takes off a single turn, which is enough only while a is below 360 and the step is no larger
// than 360. The steps used here are 1, 3 and 5.
void WrapAdd(float& a, float by) {
  a += by;
  if (a >= 360.0f) a -= 360.0f;
}

void Spin(PrimRing& r, int by) { r.arcSpan = static_cast<int16_t>(Wrap360(r.arcSpan + by)); }

// The sum is made as an int and clamped before it is narrowed, so it cannot wrap from bright to
// negative. The result may drop below 0, and some callers rely on that to notice that a glow has
// burnt out.
void AddAlpha(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::clamp(r.alpha + by, -32768, 32767)); }
// Takes a positive step and stops at 0, unlike AddAlpha, so callers of this one cannot test for a
// negative alpha.
void FadeTo0(PrimRing& r, int by) { r.alpha = static_cast<int16_t>(std::max(r.alpha - by, 0)); }

// Steps one frame along startAngle in the horizontal plane. Height is left alone, so each caller
// changes y itself. With startAngle 90 and speed 2 the glow gains 2 in z and practically nothing
// in x.
void Move(PrimRing& r) {
  r.point[0].x += CosDeg(r.startAngle) * r.pointHeight[kSpeed];
  r.point[0].z += SinDeg(r.startAngle) * r.pointHeight[kSpeed];
}

int16_t HeadingTo(const C3dVector& from, float tx, float tz) { return VecToDegree(tx - from.x, tz - from.z); }

// The wander angle walks one degree a frame toward its target, which jumps
// away whenever it is reached.
void Wander(CEffectPrim& p, float& a, float& target) {
  // From a = 100 with target 99, a becomes 99, the target counts as reached and 359 - R(99) is
  // drawn as the next one. At a = 0 the target is set straight to 359, so R is not called with 0
  // there.
  if (target > a) {
    a = std::min(a + 1.0f, 359.0f);
    if (a > target) target = static_cast<float>(p.R(WholeOf(a)));
  } else {
    a = std::max(a - 1.0f, 0.0f);
    if (target >= a) target = static_cast<float>(WholeOf(a) > 0 ? 359 - p.R(WholeOf(a)) : 359);
  }
}

// Copies the afterimage trail: record 3 into 4 (n > 3), 2 into 3 (n > 2),
// 1 into 2 (n > 1), the receiver taking the giver's alpha less a step.
void ShiftTrail(CEffectPrim& p, int n, int farStep, int nearStep, bool onlyActive, float grow) {
  // Runs from the far end to the head, so each record receives what its neighbour held before this
  // call. In the other order the head's state would run through the whole trail at once.
  for (int to = 3; to >= 1; --to) {
    // Indices count from 0 here, so at n = 2 only record 1 is filled. This keeps records from
    // copying a neighbour that has not yet been given a place on the path.
    if (n <= to) continue;
    PrimRing& dst = p.ring[static_cast<size_t>(to)];
    const PrimRing& src = p.ring[static_cast<size_t>(to - 1)];
    // Active itself is not copied. A trail record therefore shows only if it was already active,
    // whichever way this flag is set.
    if (onlyActive && static_cast<int8_t>(dst.active) <= 0) continue;
    dst.arcSpan = src.arcSpan;
    dst.radius = src.radius + grow;
    dst.pointHeight[kPulse] = src.pointHeight[kPulse];
    dst.point[0] = src.point[0];
    dst.pointFlag[kSlot] = src.pointFlag[kSlot];
    // With a head at 255, a near step of 150 and a far step of 25, the records settle toward 105,
    // 80 and 55 over successive shifts.
    dst.alpha = static_cast<int16_t>(std::max(src.alpha - (to == 1 ? nearStep : farStep), 0));
  }
}

// What the colour kind decides for all records of a primitive. When drawn is false no quad is
// added, though the glow goes on moving and ageing.
struct Look {
  bool drawn;
  uint8_t r, g, b;
  int16_t blend;
};

// The sub colour is read for kind 9 alone. Kinds without a case come back as not drawn, so a new
// colour kind stays invisible until it gets an entry here.
Look LookOf(int kind, int sub) {
  switch (kind) {
    case 0: return {true, 255, 255, 255, 1};
    case 1: return {true, 150, 150, 250, 0};
    case 2: return {true, 130, 130, 250, 0};
    case 3: return {true, 200, 200, 100, 0};
    case 4: return {true, 255, 255, 255, 1};
    case 7: return {true, 255, 255, 255, 0};
    case 8: return {true, 135, 255, 135, 1};
    case 9:
      switch (sub) {
        case 1: return {true, 255, 135, 135, 1};
        case 2: return {true, 255, 205, 135, 1};
        case 3: return {true, 255, 255, 135, 1};
        case 4: return {true, 255, 255, 255, 1};
        case 5: return {true, 135, 135, 255, 1};
        case 6: return {true, 255, 255, 255, 0};
        default: return {false, 0, 0, 0, 0};
      }
    case 10: return {true, 250, 250, 150, 0};
    case 11: return {true, 220, 250, 220, 0};
    case 12: return {true, 252, 171, 143, 1};
    case 13: return {true, 250, 100, 100, 0};
    case 14: return {true, 94, 0, 0, 1};
    case 15: return {true, 255, 200, 255, 1};
    case 16: return {true, 0, 0, 0, 1};
    case 17: return {true, 255, 180, 180, 1};
    case 18: return {true, 255, 255, 255, 0};
    case 23: return {true, 255, 255, 255, 0};
    case 24: return {true, 63, 72, 204, 0};
    case 25: return {true, 255, 255, 255, 0};
    default: return {false, 0, 0, 0, 0};  // 5, 6, 19..22, 26 and above
  }
}

// The head of the trail kinds; false when it is not active.
PrimRing* Head(CEffectPrim& p) { return p.ring[0].active == 1 ? &p.ring[0] : nullptr; }

}  // namespace

void RenderGlowRecords(CEffectPrim& p, const C3dMatrix& view) {
  int32_t count = 0;
  const bool eclipse = OnEclipseField(p);
  // Colour kind and sub colour come from record 0 even when that record is inactive, so the other
  // records' own colour fields have no effect on drawing.
  const int kind = p.ring[0].pointFlag[kColour];
  const Look look = LookOf(kind, p.ring[0].pointFlag[kSubColour]);
  for (PrimRing& r : p.ring) {
    if (r.active != 1 || r.alpha <= 0) continue;
    // The cap is written back to the record, so the process function carries on from 100 next
    // frame and a later fade starts from there too.
    if (eclipse && r.alpha > 100) r.alpha = 100;
    float& pulse = r.pointHeight[kPulse];
    // Written as a negated range test so that NaN, which fails both comparisons, is reset to 0 as
    // well.
    if (!(pulse >= 0.0f && pulse < 360.0f)) pulse = 0.0f;
    // The pulse moves the size by 5 percent either way: a radius of 10 swings between 9.5 and 10.5
    // over one turn of the pulse angle.
    const float size = r.radius + r.radius * 0.05f * SinOf(pulse);
    C3dVector c[4];
    for (int k = 0; k < 4; ++k) {
      const int a = Wrap360(r.arcSpan + 90 * k);
      // Corners are laid out flat round the origin, 90 degrees apart, so size is half the square's
      // diagonal. Turning arcSpan spins the square in its own plane before FaceCamera is applied.
      c[k] = C3dVector(CosDeg(a) * size, 0.0f, SinDeg(a) * size);
      // Added before FaceCamera, so the 4 units are a shift within the glow's own plane and not
      // along the world's x axis.
      if (r.pointHeight[kShift] == 10.0f) c[k].x += 4.0f;
    }
    FaceCamera(p, c);
    for (C3dVector& v : c) {
      // The move to the glow's place has to follow FaceCamera, which works on corners laid out
      // round the origin.
      v += r.point[0];
      // Smaller y is higher here, so kind 25 is drawn 110 units above its recorded point; the
      // record itself does not change.
      if (kind == 25) v.y -= 110.0f;
    }
    // Tested only after the eclipse cap and the pulse reset, so those corrections reach the
    // records of undrawn kinds too.
    if (!look.drawn) continue;
    const int16_t alpha = kind == 18 ? static_cast<int16_t>(r.alpha / 2) : r.alpha;
    const int8_t slot = static_cast<int8_t>(r.pointFlag[kSlot]);
    // Both calls go round the same square, but in opposite directions. Kinds 0, 1 and 15 keep the
    // layout order and the rest have each pair of corners swapped.
    if (kind == 0 || kind == 1 || kind == 15)
      p.AddQuad(&count, alpha, c[0], c[1], c[2], c[3], view, look.blend, slot, 1, look.r, look.g, look.b, 0.0f, 1.0f,
                0.0f, 1.0f, 0);
    else
      p.AddQuad(&count, alpha, c[1], c[0], c[3], c[2], view, look.blend, slot, 1, look.r, look.g, look.b, 0.0f, 1.0f,
                0.0f, 1.0f, 0);
  }
}

// ---------------------------------------------------------------------------
// Motes that move on their own

bool ProcessWanderMotes(CEffectPrim& p) {
  Preamble(p);
  const bool eclipse = OnEclipseField(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const float behaviourValue = r.pointHeight[kBehaviour];
    // Behaviours of 99 and above skip everything in the block below: no ageing, fading or
    // wandering. Such a mote keeps its place and alpha and only pulses.
    const int behaviour = WholeOf(behaviourValue);
    if (behaviour < 99) {
      const int n = ++r.ringFrame;
      // Colour kind 23 is animated: the slot moves on every 14 frames and runs from 0 to 5, so a
      // full cycle takes 84 frames.
      if (r.pointFlag[kColour] == 23 && n % 14 == 0) r.pointFlag[kSlot] = r.pointFlag[kSlot] >= 5 ? 0 : r.pointFlag[kSlot] + 1;
      switch (behaviour) {
        case 0:
          // This mote brightens only while the height limit is greater than p.pos.y, that is,
          // while the owner is above that height.
          if (n < 80 && r.pointHeight[kHeightLimit] > p.pos.y) AddAlpha(r, 2);
          break;
        case 2:
        case 5:
          if (n < 80) AddAlpha(r, 2);
          break;
        case 3:
          if (n < 170) AddAlpha(r, 1);
          break;
        case 11: case 12: case 13: case 14:
          if (n < 70) AddAlpha(r, 1);
          break;
        default:
          // From alpha 0 and frame 0 the rise lasts 79 frames, giving 237 here, 158 for behaviours
          // 2 and 5, and 169 for behaviour 3 over its 169 frames.
          if (n < 80) AddAlpha(r, 3);
          break;
      }
      // For motes startAngle is a frame number, not an angle: once the age passes it, alpha drops
      // by 1 a frame until the mote burns out and is placed anew.
      if (n > r.startAngle) {
        AddAlpha(r, -1);
        if (r.alpha <= 0) {
          r.ringFrame = 0;
          r.alpha = 0;
          float dx, dz;
          if (behaviour == 0 || behaviour == 2 || behaviour == 3 || behaviour == 5) {
            dx = static_cast<float>(p.R(300) - 150);
            dz = static_cast<float>(p.R(300) - 150);
            // Frame 300 is past the brightening span, so the mote stays dark. With a startAngle
            // below 301 it burns out again next frame and draws another place, until the owner is
            // back above the limit and the count restarts from 0.
            if (behaviour == 0 && p.pos.y > r.pointHeight[kHeightLimit]) r.ringFrame = 300;
            if (behaviour == 3)
              r.point[0].y = GroundHeightAt(p, p.pos.x + dx, p.pos.z + dz) - 20.0f - static_cast<float>(p.R(5));
          } else {
            // These motes keep off the centre: 25 plus a random distance on each axis, with the
            // sign drawn afterwards. The eclipse field doubles the random part.
            const int range = eclipse ? 400 : 200;
            dx = static_cast<float>(25 + p.R(range));
            dz = static_cast<float>(25 + p.R(range));
            if (p.Rand() % 2 == 0) dx = -dx;
            if (p.Rand() % 2 == 0) dz = -dz;
          }
          // Only x and z are renewed around the owner. Apart from behaviour 3, which takes a fresh
          // ground height above, a mote keeps the y it had.
          r.point[0].x = p.pos.x + dx;
          r.point[0].z = p.pos.z + dz;
        }
      }
      Wander(p, r.pointHeight[kWander1], r.pointHeight[kTarget1]);
      Wander(p, r.pointHeight[kWander2], r.pointHeight[kTarget2]);
      const float s1 = SinOf(r.pointHeight[kWander1]), s2 = SinOf(r.pointHeight[kWander2]);
      switch (behaviour) {
        case 3: r.point[0].x += 0.015f * s1, r.point[0].z += 0.015f * s2; break;
        // The absolute value makes x grow only, so this mote drifts one way until it is placed
        // anew, while z still sways.
        case 4: r.point[0].x += 0.2f * std::fabs(s1), r.point[0].z += 0.05f * s2; break;
        case 5: r.point[0].x += 0.035f * s1, r.point[0].z += 0.035f * s2; break;
        default: r.point[0].x += 0.05f * s1, r.point[0].z += 0.05f * s2; break;
      }
    }
    WrapAdd(r.pointHeight[kPulse], 1.0f);
  }
  return true;
}

bool ProcessDriftMotes(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int n = ++r.ringFrame;
    // Frames 1 to 49 add 5 each, so a mote that starts dark reaches 245 and holds it until its age
    // passes startAngle.
    if (n < 50) AddAlpha(r, 5);
    // The fade has no floor at 0 and the record stays active; rendering passes over it once alpha
    // is 0 or less.
    if (n > r.startAngle) AddAlpha(r, -5);
    Wander(p, r.pointHeight[kWander1], r.pointHeight[kTarget1]);
    Wander(p, r.pointHeight[kWander2], r.pointHeight[kTarget2]);
    r.point[0].x += 0.1f * SinOf(r.pointHeight[kWander1]);
    r.point[0].z += 0.1f * SinOf(r.pointHeight[kWander2]);
    WrapAdd(r.pointHeight[kPulse], 1.0f);
    Spin(r, 1);
  }
  return true;
}

bool ProcessRisingGlows(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    // The old frame number is tested, so exactly ten frames brighten by 25, to 250 from dark,
    // while the glow holds its height. The fade of 5 a frame then takes 50 frames, climbing 0.2 in
    // each.
    const int old = r.ringFrame++;
    if (old < 10) {
      AddAlpha(r, 25);
    } else {
      AddAlpha(r, -5);
      if (r.alpha <= 0) {
        r.alpha = 0;
        r.ringFrame = 0;
        // Only y goes back to the owner's height; x and z stay where they were. Any state other
        // than 0 starts the climb 5 units higher, but only state 1 also spins.
        r.point[0].y = r.pointFlag[kState] != 0 ? p.pos.y - 5.0f : p.pos.y;
      }
      r.point[0].y -= 0.2f;
    }
    WrapAdd(r.pointHeight[kPulse], 5.0f);
    if (r.pointFlag[kState] == 1) Spin(r, 5);
  }
  return true;
}

bool ProcessPulseGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing& r = p.ring[0];
  if (r.active != 1) return true;
  const int n = ++r.ringFrame;
  WrapAdd(r.pointHeight[kPulse], 3.0f);
  // From dark it reaches 80 at frame 20, holds until frame 100, then loses 1 a frame and is gone
  // at frame 180.
  if (n <= 20) AddAlpha(r, 4);
  if (n > 100) FadeTo0(r, 1);
  return true;
}

// ---------------------------------------------------------------------------
// Trails and flights

namespace {

// Steps 1 to 3 of the homing head (42, 97); n is the new glow frame.
void HomingStart(CEffectPrim& p, PrimRing& head, int n) {
  // Colour kind 1 is the fast head: it brightens itself over ten frames and shifts its trail every
  // frame. Other heads keep the alpha they were launched with and shift on every third frame.
  const bool fast = head.pointFlag[kColour] == 1;
  if (fast) {
    if (n <= 10) AddAlpha(head, 25);
    head.alpha = std::min<int16_t>(head.alpha, 255);
  }
  if (n % (fast ? 1 : 3) == 0) ShiftTrail(p, n, 25, 150, false, 0.0f);
  Spin(head, -15);
  // The heading is taken once, on the first frame, toward the point held in p.offset, so a later
  // change of p.offset does not bend the flight.
  if (n == 1) head.startAngle = HeadingTo(head.point[0], p.offset.x, p.offset.z);
}

}  // namespace

bool ProcessHomingReturnGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  HomingStart(p, *head, n);
  switch (head->pointFlag[kState]) {
    case 0:
      // State 0 flies out until frame times speed exceeds height. With height 30 and speed 2 that
      // is frame 16, since 30 < 32.
      if (head->height < static_cast<float>(n) * head->pointHeight[kSpeed]) {
        if (head->pointFlag[kColour] == 1) {
          head->pointFlag[kState] = 2;
          // The fast head does not turn for home: it goes straight to the fading state at three
          // times the speed, bent to a random side.
          head->pointHeight[kSpeed] *= 3.0f;
          const int turn = p.R(45);
          head->startAngle = static_cast<int16_t>(Wrap360(head->startAngle + (p.Rand() % 2 == 1 ? -turn : turn)));
        } else {
          head->pointFlag[kState] = 1;
        }
      }
      head->point[0].y += head->pointHeight[kClimb];
      break;
    case 1: {
      const int home = HeadingTo(head->point[0], p.pos.x, p.pos.z);
      // The head turns 5 degrees a frame, in one direction only, while Move keeps it flying, so it
      // comes round in a curve. The accepted band of 9 whole degrees is wider than the step, so
      // the turn cannot jump over a steady heading.
      if (head->startAngle < home - 4 || head->startAngle > home + 4)
        head->startAngle = static_cast<int16_t>(Wrap360(head->startAngle + 5));
      else
        head->pointFlag[kState] = 2;
      break;
    }
    case 2:
      // The climb applied in state 0 is taken back here while alpha falls by 12; a head at 250 is
      // dark after 21 frames.
      FadeTo0(*head, 12);
      head->point[0].y -= head->pointHeight[kClimb];
      break;
    default: break;
  }
  // Stops an infinite, NaN or huge speed before Move would carry it into the position, which is
  // copied on into the trail.
  if (!std::isfinite(head->pointHeight[kSpeed]) || std::fabs(head->pointHeight[kSpeed]) > 1.0e6f)
    head->pointHeight[kSpeed] = 0.0f;
  Move(*head);
  return true;
}

bool ProcessSpawnTrailGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  HomingStart(p, *head, n);
  // Moves before the launch below, so the new effect starts from the head's place in this frame.
  Move(*head);
  // Without a player nothing is launched; the head flies on.
  if (n % 4 == 0) p.LaunchOnActor(p.PlayerAccountId(), 416, head->point[0]);
  return true;
}

bool ProcessFanGlows(CEffectPrim& p) {
  Preamble(p);
  for (PrimRing& r : p.ring) {
    if (r.active != 1) continue;
    const int old = r.ringFrame++;
    Spin(r, -5);
    if (old == 0) {
      // Each record draws its own deviation of roughly 30 degrees to either side of the line from
      // the owner to p.offset, which spreads the glows into a fan.
      r.startAngle = static_cast<int16_t>(Wrap360(HeadingTo(p.pos, p.offset.x, p.offset.z) + p.R(60) - 30));
    } else if (old > 9) {
      AddAlpha(r, -3);
      // From dark, nine frames of 15 give 135. The fade of 3 reaches 0 after 45 frames, and one
      // more takes it below 0, which ends the record.
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    } else {
      AddAlpha(r, 15);
    }
    r.point[0].y += r.pointHeight[kClimb];
    Move(r);
  }
  return true;
}

bool ProcessScatterGlows(CEffectPrim& p) {
  Preamble(p);
  // Frame at which each record flashes. The flash also covers the frame before, so record 3 shows
  // slot 1 at frames 14 and 15, record 2 at 21 and 22, and so on, 7 frames apart.
  static constexpr int kFlash[4] = {36, 29, 22, 15};
  for (int i = 0; i < 4; ++i) {
    PrimRing& r = p.ring[static_cast<size_t>(i)];
    if (r.active != 1) continue;
    const int old = r.ringFrame;
    const int n = ++r.ringFrame;
    Spin(r, -5);
    if (old == 0) {
      r.startAngle = static_cast<int16_t>(p.R(360));
    } else if (n > 10) {
      // Outside its two flash frames a record in state 1 is set back to slot 0, so any slot given
      // at launch is lost after frame 10.
      if (r.pointFlag[kState] == 1) r.pointFlag[kSlot] = n == kFlash[i] || n == kFlash[i] - 1 ? 1 : 0;
      AddAlpha(r, -3);
      if (r.alpha < 0) {
        r.alpha = 0;
        r.active = 0;
      }
    } else {
      AddAlpha(r, 15);
    }
    // Climb is subtracted here but added in ProcessFanGlows, so the same positive value raises
    // these glows and lowers those.
    r.point[0].y -= r.pointHeight[kClimb];
    Move(r);
  }
  return true;
}

bool ProcessBobGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  // Each trail record is 0.5 larger than the one before it, so the trail widens as it fades; only
  // records already active take part.
  if (n % 6 == 0) ShiftTrail(p, n, 50, 50, true, 0.5f);
  WrapAdd(head->pointHeight[kPulse], 5.0f);
  int phase = head->startAngle + 1;
  if (phase >= 360) phase = 0;
  head->startAngle = static_cast<int16_t>(phase);
  // startAngle serves as the bob's phase and point[2].y as its centre, 6 above the owner. The head
  // swings 3 either side of that, between 3 and 9 above the owner, in 360 frames.
  head->point[2].y = p.pos.y - 6.0f;
  head->point[0] = C3dVector(p.pos.x, head->point[2].y + 3.0f * SinDeg(phase), p.pos.z);
  if (head->pointFlag[kColour] == 7) Spin(*head, 10);
  return true;
}

bool ProcessArcGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  if (n % 2 == 1) ShiftTrail(p, n, 25, 150, false, 0.0f);
  const int colour = head->pointFlag[kColour];
  Spin(*head, colour == 15 ? 45 : 10);
  if (n == 1) head->startAngle = HeadingTo(head->point[0], p.offset.x, p.offset.z);
  // A flight length of 0 or less has no arc: the head fades where it is.
  const int length = static_cast<int8_t>(head->pointFlag[kState]);
  // The length in frames comes from kState read as signed, so a stored 200 counts as -56 and gives
  // no arc. With length 10, frame 10 has t = 1 and frame 11, at 1.1, is the first to fade.
  const float t = length > 0 ? static_cast<float>(n) / static_cast<float>(length) : 2.0f;
  if (t > 1.05f) {
    // Returning here leaves the head where it landed, but trail and spin have already been updated
    // above, so the afterimages still close up on it.
    FadeTo0(*head, 20);
    return true;
  }
  head->point[2].y += head->pointHeight[kClimb];
  // Half a sine wave over the flight: at t = 0.5 the angle is 90 and the arc is at its full 10, 1
  // or 30 units. Capping t at 1 keeps the angle from passing 180.
  float arc = SinDeg(WholeOf(180.0f * std::min(t, 1.0f)));
  arc *= colour == 0 ? 10.0f : colour == 15 ? 1.0f : 30.0f;
  // point[2].y holds the straight climbing line and the arc is measured up from it. Adding the
  // climb to point[0].y instead would pile up the arc from frame to frame.
  head->point[0].y = head->point[2].y - arc;
  Move(*head);
  return true;
}

bool ProcessGlideGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  if (n % 3 == 0) ShiftTrail(p, n, 25, 150, false, 0.0f);
  Spin(*head, -15);
  // Five frames of 45 bring a dark head to 225; from frame 15 it loses 10 a frame. The heading is
  // not set here, so startAngle must be right at launch.
  if (n <= 5) head->alpha = static_cast<int16_t>(std::min(head->alpha + 45, 255));
  if (n > 14) FadeTo0(*head, 10);
  Move(*head);
  return true;
}

bool ProcessRiseGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  ShiftTrail(p, n, 25, 100, false, 0.0f);
  if (n <= 10) AddAlpha(*head, 20);
  // kMode is the frame at which the rise ends, read as signed. From then on the head stops moving
  // and following the owner and only fades.
  if (n >= static_cast<int8_t>(head->pointFlag[kMode])) {
    FadeTo0(*head, 10);
    return true;
  }
  Spin(*head, -15);
  // point[2] is the offset from the owner and kSpeed its vertical step, so the head keeps
  // following a moving owner while it rises.
  head->point[2].y += head->pointHeight[kSpeed];
  head->point[0] = p.pos + head->point[2];
  return true;
}

bool ProcessDropGlow(CEffectPrim& p) {
  Preamble(p);
  PrimRing* head = Head(p);
  if (!head) return true;
  const int n = ++head->ringFrame;
  ShiftTrail(p, n, 25, 100, false, 0.0f);
  if (n <= 10) AddAlpha(*head, 20);
  const int mode = static_cast<int8_t>(head->pointFlag[kMode]);
  if (mode == 4) {
    Spin(*head, -15);
    head->point[2].y += head->pointHeight[kSpeed];
    head->point[0] = p.pos + head->point[2];
    // Mode 4 ends at an offset of -60 or lower down, but only with the spin between 250 and 280.
    // The spin goes 15 degrees a frame and the window is wider, so it comes up in every turn of 24
    // frames. Mode 0 then takes over.
    if (head->point[2].y >= -60.0f && head->arcSpan >= 250 && head->arcSpan <= 280) {
      head->pointFlag[kMode] = 0;
      p.SendModeMsg(122);
    }
  } else if (n > 32) {
    if (mode == 0 && n == 33) p.SendModeMsg(122);
    FadeTo0(*head, 5);
  } else {
    // Mode 0 goes on falling and spinning through frame 32. The other modes stop after frame 24
    // and hang at a fixed offset, still following the owner, until the fade starts at frame 33.
    if (mode == 0 || n <= 24) {
      Spin(*head, -15);
      head->point[2].y += head->pointHeight[kSpeed];
    }
    head->point[0] = p.pos + head->point[2];
  }
  return true;
}

}  // namespace prim_kinds
