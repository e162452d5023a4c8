/*
 * Turns three blocks of row text into tables that tell which effects and sounds a skill sets off
 * when it hits or is used on a cell. Each public accessor parses its text on first use through
 * MakeTable, which joins it with kUseCalls so that a "call" step in a row reaches a function in
 * this file. Those functions take the user, target, cell, level and minimum flag from the
 * SkillRowContext and act through its ops. Few of them test whether the user or target exists, so
 * that has to be settled before a row runs.
 */
#include "mode/skillrows/SkillUseRows.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string_view>

namespace skillrows {
namespace {

// Conditions are written before each step they govern, so row 5204 repeats "T runs 1710" or its
// opposite on every step; a step added without the prefix would run in both cases. Row 749 covers
// the user being the player, and its call covers the target.
constexpr std::string_view kHitRows = R"rows(
662,768 | S,T | call u662_other
708 | S,T | attach 92 to T; state 7 on S
737,2321 | S,T | start 1427 on T d=M
749 | S,T | S is P: attach 1121 to S; call u749_target
2003 | S,T | state 2 on S; attach 183 to T
2213 | S,T | start 1413/1534 on T; start 1414/1535 on T; state 7 on S
2413 | S,T | start 1583 on T d=M
2454 | S,T | start 1561 on T; start 1562 on T
2477 | S,T | normal: start 1360 on S d=200; normal: start 1361 on S d=200; normal: start 1358 on T d=400; normal: start 1359 on T d=400; minimum: start 1498 on S d=200; minimum: start 1496 on T d=400; minimum: start 1497 on T d=400
5202 | S,T | start 1697 on T
5204 | S,T | T runs 1710: start 1713 on T; T runs 1710: start 1695 on T d=M; T runs 1710: start 1696 on T d=M; not T runs 1710: start 1716 on S d=M; not T runs 1710: start 1717 on T d=M
5205 | S,T | call u5205_pick; start 1718 on S d=M; start 1695 on T d=M; start 1696 on T d=M
5211 | S,T | start 1728 on T d=M; start 1729 on T d=M
5315 | S,T | start 2154 on S at S.pos toward T
5355 | S,T | start 2074 on S at S.pos toward T
8056 | S,T | call u8056_angle
)rows";

// In a pair such as 1355/1490 the second id belongs to the minimum setting, as the same two ids in
// Scatter show. The quadrant calls start their effect on the user after 200 ms, so the 350 ms
// starts on the target follow it.
constexpr std::string_view kHitTargetRows = R"rows(
141 | T | call u141_level
731,2008 | S,T | call u731_quadrant; normal: start 1378 on T d=350; normal: start 1379 on T d=350; minimum: start 1520 on T d=350; sound "effect\폭염룡.wav"
5004 | S,T | call u5004_quadrant; normal: start 1386 on T d=350; normal: start 1387 on T d=350; minimum: start 1526 on T d=350; sound "effect\폭염룡.wav"
2005 | T | call u2005_other
2204 | T | call u2204_around
2238 | T | sound "effect\hunter_shockwavetrap.wav"; attach 146 to T
2239 | T | attach 585 to T; sound "effect\hunter_landmine.wav"
2253 | T | attach 583 to T; sound "effect\폭염룡.wav"
2254 | T | attach 135 to T; sound "effect\ef_frostdiver.wav"
2259 | T | attach 583 to T; attach 49 to T; sound "effect\폭염룡.wav"
2261 | T | call u2261_scatter; start 1355/1490 on T; start 1356/1491 on T; sound "effect\폭염룡.wav"
2304 | T | start 1312/1463 on T; start 1313/1464 on T
2329 | T | start 1572 on T d=100
2481 | T | sound "effect\폭염룡.wav"; attach 901 to T
2490 | T | start 1361 on T; sound "spore_attack.wav"
2517 | T | start 1580 on T
5330 | T | start 1973 on T at T.pos extra=level
5273 | T | start 1824 on T; start 1825 on T
5294 | T | start 1864 on T; start 1865 on T
8048 | T | start 2326 on T; start 2327 on T
8054 | T | start 2323 on T; start 2324 on T
8445 | T | start 2035 on T; start 2036 on T
8448 | T | start 2019 on T; start 2020 on T
8451 | T | start 2098 on T; start 2099 on T
8601 | T | start 1934 on T; start 1937 on T
8602 | T | start 1915 on T; start 1917 on T
8605 | T | start 1906 on T; start 1907 on T; start 1909 on T
8047 | T | start 2329 on T
8050 | T | start 2337 on T
8053 | T | start 2322 on T
8454 | T | start 2104 on T
8457 | T | start 2009 on T
)rows";

// Four rows share g_effects_at, which chooses by skill id; another row that calls it also needs a
// case in EffectsAtCell. Row 2417 lists no sound because Veil plays it only after a successful
// attach.
constexpr std::string_view kGroundRows = R"rows(
47 | S | call g47_arrows
362 | - | sound "effect\바실리카.wav"
369 | - | sound "effect\가스펠.wav"
541 | - | call g_effects_at
736,2449 | - | sound "effect\S사이킥웨이브.wav"; attach 886 to S; call g736_column
739,2450 | - | attach 886 to S; sound "effect\S클라우드킬.wav"
2203 | - | call g_effects_at
2301 | - | sound "effect\chaospanic.wav"
2302 | - | sound "effect\maelstrom.wav"
2303 | - | sound "effect\bloodylust.wav"
2317 | S | call g2317_sector; sound "effect\LG_OVERBRAND.wav"
2417 | S | call g2417_veil
2422 | - | sound "effect\안식의자장가.wav"; attach 858 to S aimed cell
2446 | - | sound "effect\G가시나무덫.wav"; attach 886 to S; call g2446_thorns
2483 | - | sound "effect\G가시나무덫.wav"; call g_effects_at
2518 | - | attach 886 to S; call g_effects_at; sound "effect\SR_RIDEINLIGHTNING.wav"
2587 | S | start 1232 on S at S.pos
5369 | - | start 2027 unowned at cell; start 2026 unowned at cell
5373 | - | start 2134 unowned at cell; start 2133 unowned at cell
)rows";

constexpr float kPi = 3.14159265358979f;

// An effect of the effect manager with nothing but a type, an owner, a place and a delay.
void StartAt(SkillRowContext& c, int effect, uint32_t owner, const C3dVector& at, std::optional<int> delayMs = {}) {
  // An omitted delay stays empty in the record, which is distinct from a delay of 0 ms.
  RowStart start;
  start.effect = effect;
  start.owner = owner;
  start.position = at;
  start.delayMs = delayMs;
  c.ops->Start(start);
}

// A point rotated about the vertical axis by degrees.
C3dVector Around(const C3dVector& centre, float radius, float degrees) {
  const float a = degrees * kPi / 180.0f;
  // Z is subtracted, so angles grow towards negative z: with radius 10, 0 degrees gives x + 10 and
  // 90 degrees gives z - 10. The height stays that of the centre.
  return {centre.x + radius * std::cos(a), centre.y, centre.z - radius * std::sin(a)};
}

// The user's facing on the screen: its rotation plus the camera angle, below 360.
float ScreenFacing(SkillRowContext& c) {
  // A rotation of 300 and a camera angle of 100 add up to 400 and give 40. One subtraction is
  // enough as long as both angles are below 360.
  float w = c.ops->Rotation(c[Obj::S]) + c.ops->CameraAngle();
  if (w >= 360.0f) w -= 360.0f;
  return w;
}

// Compares ids, and gives false when there is no user, so a missing user is treated as a different
// object.
bool SameObject(const SkillRowContext& c) { return c.Has(Obj::S) && c.sourceId == c.targetId; }

void OtherTarget(SkillRowContext& c) {
  if (!SameObject(c)) c.ops->Attach(c[Obj::T], 372, std::nullopt);
}

// The partner of the "S is P" step in row 749: between them, whichever side is the player gets
// effect 1121.
void TargetIsPlayer(SkillRowContext& c) {
  if (c.targetId == c.playerId) c.ops->Attach(c[Obj::T], 1121, std::nullopt);
}

// One random draw decides between the two ids, and the target owns the effect.
void PickByParity(SkillRowContext& c) { StartAt(c, c.ops->Rand() % 2 == 0 ? 1720 : 1721, c[Obj::T].id, {}); }

void AngleToTarget(SkillRowContext& c) {
  const C3dVector s = c.ops->Position(c[Obj::S]), t = c.ops->Position(c[Obj::T]);
  // With the camera at 0, a target straight along +x gives 0 here and 360 below, and one along +z
  // gives 90 and then 270. If both stand on the same spot, atan2 yields 0, so the angle is still
  // defined.
  const float a = std::atan2(t.z - s.z, t.x - s.x) * 180.0f / kPi;
  RowStart start;
  start.effect = 2335;
  start.owner = c[Obj::S].id;
  start.angle = 360.0f - (a + c.ops->CameraAngle());
  c.ops->Start(start);
}

// A level of -1 serves as a signal here, not as a real level; other levels do nothing.
void BlockedHit(SkillRowContext& c) {
  if (c.level == -1) c.ops->Attach(c[Obj::T], 129, std::nullopt);
}

// The user's quadrant effect (unless it already runs it).
void Quadrant(SkillRowContext& c, const int (&ids)[4], int minimumShift) {
  const float w = ScreenFacing(c);
  // The first range leaves out exactly 0, so a facing of 0 falls to ids[3] together with 270 and
  // above, while exactly 90 takes ids[1].
  int q = w > 0.0f && w < 90.0f ? ids[0] : w >= 90.0f && w < 180.0f ? ids[1] : w >= 180.0f && w < 270.0f ? ids[2] : ids[3];
  if (c.minimum) q += minimumShift;
  // The test uses the id after the minimum shift, so the normal and the minimum effect are tracked
  // apart.
  if (!c.ops->Runs(c[Obj::S], q)) StartAt(c, q, c[Obj::S].id, {}, 200);
}
// The ids follow the facing, not numeric order. With the shift of 141 they become 1521 to 1524, so
// a facing of 45 under the minimum setting gives 1522.
void DragonQuadrant(SkillRowContext& c) { Quadrant(c, {1381, 1380, 1383, 1382}, 141); }
void FlameQuadrant(SkillRowContext& c) { Quadrant(c, {1389, 1388, 1391, 1390}, 139); }

void OtherTargetStart(SkillRowContext& c) {
  if (!SameObject(c)) StartAt(c, 1693, c[Obj::T].id, {});
}

void ThreeAround(SkillRowContext& c) {
  // The step is 80 to 120 degrees and is drawn once, so the three effects stand at 0, one step and
  // two steps. The radius, 5 to 14, and the type are drawn anew for each.
  const float step = static_cast<float>((c.ops->Rand() % 5 + 8) * 10);
  const C3dVector t = c.ops->Position(c[Obj::T]);
  for (int i = 0; i < 3; ++i) {
    const float radius = static_cast<float>(c.ops->Rand() % 10 + 5);
    // Gives 1443 to 1445, or 1540 to 1542 under the minimum setting.
    const int type = 1443 + c.ops->Rand() % 3 + (c.minimum ? 97 : 0);
    StartAt(c, type, 0, Around(t, radius, static_cast<float>(i) * step));
  }
}

void Scatter(SkillRowContext& c) {
  const C3dVector t = c.ops->Position(c[Obj::T]);
  for (int delay : {90, 180, 270, 360}) {
    int dx = c.ops->Rand() % 3 * 5, dz = c.ops->Rand() % 3 * 5;
    // Each offset is 0, 5 or 10. When both are 10, one is cut to 5 at random, which keeps the far
    // corners empty.
    if (dx == 10 && dz == 10) (c.ops->Rand() % 2 ? dx : dz) = 5;
    // One draw sets both signs: 0 is (-x, +z), 1 is (+x, -z), 2 is (-x, -z) and 3 is (+x, +z).
    const int signs = c.ops->Rand() % 4;
    const float x = static_cast<float>(signs == 1 || signs == 3 ? dx : -dx);
    const float z = static_cast<float>(signs == 0 || signs == 3 ? dz : -dz);
    const C3dVector at = t + C3dVector(x, 0.0f, z);
    StartAt(c, c.minimum ? 1490 : 1355, 0, at, delay);
    StartAt(c, c.minimum ? 1491 : 1356, 0, at, delay);
  }
}

// Ground skill 47: an arrow to the user itself, then to each cell around the target cell.
void Arrows(SkillRowContext& c) {
  const C3dVector from = c.ops->Position(c[Obj::S]);
  c.ops->LaunchArrow(from, from, 18.0f);
  // The offset 0, 0 is left out, so the target cell itself gets no arrow; with the one above, nine
  // are launched.
  static constexpr int kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
  for (const auto& d : kAround) c.ops->LaunchArrow(from, c.ops->CellPosition(c.cellX + d[0], c.cellY + d[1]), 18.0f);
}

// Effects through a launcher at the cell.
void EffectsAtCell(SkillRowContext& c) {
  switch (c.skillId) {
    case 541: c.ops->LaunchEffectAt(622, c.cell, 200); break;
    // This duration is derived from the effect itself and made 10 longer, where the other cases
    // pass fixed numbers.
    case 2203: c.ops->LaunchEffectAt(726, c.cell, c.ops->EffectDuration(726) + 10); break;
    case 2483: c.ops->LaunchEffectAt(915, c.cell, 150); break;
    case 2518:
      c.ops->LaunchEffectAt(886, c.cell, 300);
      c.ops->LaunchEffectAt(885, c.cell, 200);
      c.ops->LaunchEffectAt(899, c.cell, 999);
      break;
    default: break;
  }
}

// The psychic wave: level + 2 rounds of two effects on the cell, 500 ms apart
// (at most kWaveRounds: the level is the server's 16-bit number).
void WaveColumn(SkillRowContext& c) {
  // Level 5 gives 7 rounds, the last at 3000 ms; from level 10 on it stays at 12 rounds, the last
  // at 5500 ms. A level of -2 or less gives none.
  const int rounds = std::min(c.level + 2, kWaveRounds);
  for (int i = 0; i < rounds; ++i) {
    StartAt(c, c.minimum ? 1454 : 1288, 0, c.cell, i * 500);
    StartAt(c, c.minimum ? 1455 : 1289, 0, c.cell, i * 500);
  }
}

void Sector(SkillRowContext& c) {
  // Nine entries for eight directions: 1682 stands at both ends because its sector spans the wrap
  // from 337 through 360 to 23.
  static constexpr int kSectors[] = {1682, 1681, 1680, 1679, 1686, 1685, 1684, 1683, 1682};
  static constexpr float kFrom[] = {0, 23, 67, 112, 157, 202, 247, 292, 337};
  const float w = ScreenFacing(c);
  int effect = kSectors[0];
  // The last start not above w wins, so kFrom must stay in rising order. A facing of 100 passes 0,
  // 23 and 67 and gives 1680.
  for (size_t i = 0; i < std::size(kFrom); ++i)
    if (w >= kFrom[i]) effect = kSectors[i];
  StartAt(c, effect, c[Obj::S].id, {});
}

void Veil(SkillRowContext& c) {
  // The shake and the sound depend on the attach having succeeded.
  if (!c.ops->Attach(c[Obj::S], 863, c.cell)) return;
  c.ops->Shake();
  c.ops->Sound("effect\\invisibility.wav", {});
}

void Thorns(SkillRowContext& c) {
  for (int k = 0; k < 15; ++k) {
    // Steps of 72 degrees make five directions, gone round three times; the random radius of 5 to
    // 24 keeps the rounds from coinciding exactly.
    const C3dVector at = Around(c.cell, static_cast<float>(c.ops->Rand() % 20 + 5), 72.0f * static_cast<float>(k));
    for (int effect : {1465, 1622}) {
      // Built by hand because StartAt has no scale. Both effects of a thorn share its place and
      // its delay, which grows from 0 to 980 ms.
      RowStart start;
      start.effect = effect;
      start.position = at;
      start.scale = 0.5f;
      start.delayMs = 70 * k;
      c.ops->Start(start);
    }
  }
}

// The names must match the "call" steps of the three texts above; all three tables are given this
// same list.
const SkillRowCall kUseCalls[] = {
    {"u662_other", &OtherTarget},     {"u749_target", &TargetIsPlayer},     {"u5205_pick", &PickByParity},
    {"u8056_angle", &AngleToTarget},  {"u141_level", &BlockedHit},          {"u731_quadrant", &DragonQuadrant},
    {"u5004_quadrant", &FlameQuadrant}, {"u2005_other", &OtherTargetStart}, {"u2204_around", &ThreeAround},
    {"u2261_scatter", &Scatter},      {"g47_arrows", &Arrows},              {"g_effects_at", &EffectsAtCell},
    {"g736_column", &WaveColumn},     {"g2317_sector", &Sector},            {"g2417_veil", &Veil},
    {"g2446_thorns", &Thorns},
};

SkillRowTable MakeTable(std::string_view text, int number) {
  // The slice is a local, so the table has to be done with the span by the time its constructor
  // returns.
  const SkillRowSlice slice{number, text, kUseCalls};
  return SkillRowTable(std::span(&slice, 1));
}

}  // namespace

// Each table is parsed once; its rows' custom steps are the ones above.
const SkillRowTable& SkillHitRows() {
  // A function-local static is built on the first call, once even if several threads arrive
  // together, and the returned reference stays valid until the program shuts down.
  static const SkillRowTable table = MakeTable(kHitRows, 101);
  return table;
}
const SkillRowTable& SkillHitTargetRows() {
  static const SkillRowTable table = MakeTable(kHitTargetRows, 102);
  return table;
}
const SkillRowTable& GroundSkillRows() {
  static const SkillRowTable table = MakeTable(kGroundRows, 103);
  return table;
}

}  // namespace skillrows
