// The built-in rows of skill ids 2000 to 2699.
#include <iterator>
#include <string_view>

#include "mode/skillrows/SkillRowStarts.h"

namespace {

using skillrows::Obj;
using skillrows::StartOf;

// The second slash effect follows the screen direction S swings in: S's
// rotation plus the camera angle.
void SlashBySide(SkillRowContext& c) {
  // The direction comes from S's rotation, so without S neither 1691 nor 1692 is started.
  if (!c.Has(Obj::S)) return;
  // Both angles are in degrees. One subtraction is enough to wrap the sum as long as each angle is
  // below 360: 300 plus 100 gives 400, which becomes 40.
  float w = c.ops->Rotation(c[Obj::S]) + c.ops->CameraAngle();
  if (w >= 360.0f) w -= 360.0f;
  // Picks two opposite quarters of the circle. The bounds differ: 0 and 90 are both left out of
  // the first quarter, while 180 belongs to the second and 270 does not. So 40 and 180 choose
  // 1692, and 0, 90, 135 and 270 choose 1691.
  const bool second = (w > 0.0f && w < 90.0f) || (w >= 180.0f && w < 270.0f);
  // S's id makes S the owner of the effect, unlike the scattered effects below, which pass 0. The
  // row starts 1690 on S as well, so this one is the second of the pair.
  c.ops->Start(StartOf(second ? 1692 : 1691, c[Obj::S].id));
}

// The blow lands only when there is a target to take it.
void BlowOnTarget(SkillRowContext& c) {
  // Leaving here drops the shake and the sound as well as the two effects. The row's own attach of
  // 17 to S is a separate step and does not depend on this test.
  if (!c.Has(Obj::T)) return;
  c.ops->Shake();
  // This is an ordinary literal, so the backslash is doubled; the same path in a row's raw text
  // has a single one.
  c.ops->Sound("effect\\mon_맹룡과강.wav", {});
  c.ops->Attach(c[Obj::T], 263, std::nullopt);
  c.ops->Attach(c[Obj::T], 330, std::nullopt);
}

// Four unowned effects around T, one in each quarter, 10 to 34 units out on
// each axis (z drawn five units nearer).
template <int kEffect>
void ScatterAroundTarget(SkillRowContext& c) {
  // T's position is the centre of the scatter, so without T nothing is started. The effect number
  // is a template argument, which lets the rows of 2218 to 2221 share this code with effects 1278
  // to 1281.
  if (!c.Has(Obj::T)) return;
  // Signs for the x and z offsets. The four pairs are the four sign combinations, so each pass of
  // the loop fills a different quarter.
  static constexpr float kSides[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  const C3dVector t = c.ops->Position(c[Obj::T]);
  for (const auto& side : kSides) {
    // The remainder runs up to 34, and the lines below lift anything under 10 to 10 so that no
    // effect sits on top of T. Of the 35 possible remainders, the eleven from 0 to 10 therefore
    // end up as exactly 10. Each quarter draws its own pair, so the pattern is not symmetric.
    int a = c.ops->Rand() % 35;
    int b = c.ops->Rand() % 35;
  if (a < 10) a = 10;
  if (b < 10) b = 10;
    // The shift of five applies before the side's sign, so it moves the whole pattern along z.
    // With T at (100, 0, 100), side {1, -1}, a = 20 and b raised from 4 to 10, the point is (120,
    // 0, 85). Measured from T, z offsets run from 5 to 29 on the positive side and from -15 to -39
    // on the negative one.
    const C3dVector at(t.x + side[0] * static_cast<float>(a), t.y, t.z - 5.0f + side[1] * static_cast<float>(b));
    // Owner 0 ties the effect to no actor, so the point computed above is what places it.
    c.ops->Start(StartOf(kEffect, 0, at));
  }
}

// The shadow form binds the user to the target: effect 819 carries both ids.
void ShadowForm(SkillRowContext& c) {
  // Both effects hang on S, so without S not even the sound is played.
  if (!c.Has(Obj::S)) return;
  c.ops->Sound("effect\\shadowform.wav", {});
  c.ops->Attach(c[Obj::S], 826, std::nullopt);
  // Effect 819 needs both ends of the bond. If either id is 0, the user still gets the sound and
  // 826, but not 819.
  if (c.sourceId != 0 && c.targetId != 0)
    c.ops->Attach(c[Obj::S], 819, C3dVector(static_cast<float>(c.sourceId), static_cast<float>(c.targetId), 0.0f));
}

// Two unowned effects at S, grown with the level.
void ScaledByLevel(SkillRowContext& c) {
  // The position is read from S, so the effects need S even though they are not owned by it.
  if (!c.Has(Obj::S)) return;
  // Levels 2 and below give 0.5, 3 and 4 give 0.7, 5 gives 0.9, and 6 and above give 1.0. The
  // order of the tests matters, because each one relies on the lower levels being taken already.
  const float scale = c.level <= 2 ? 0.5f : c.level <= 4 ? 0.7f : c.level == 5 ? 0.9f : 1.0f;
  // Both effects get the same point and scale, so they grow together.
  skillrows::StartScaled(*c.ops, {1706, 1707}, 0, c.ops->Position(c[Obj::S]), scale);
}

}  // namespace

// Rows may call steps of other slices: 2043 and 2051 use s28_heal from slice 1, and 2204 uses
// s720_ring from slice 2. The rows of 2218 to 2221 have the same sounds and step order; their
// effect numbers rise by one from row to row, and each calls its own scatter step, so a change to
// one of them usually belongs in all four.
extern const std::string_view kSkillRows3 = R"rows(
2001,2014 | S | attach 756 to S; sound "effect\닌자_던지기.wav"
2003 | S | attach 441 to S
2005 | S | start 1690 on S; call s2005_slash
2006 | - | sound "effect\wl_jackfrost.wav"; start 1624 on S; start 1625 on S
2009 | S | shake; attach 731 to S; sound "dragon_h.wav"
2011 | S | attach 441 to S; attach 749 to S; sound "effect\ef_soulstrike.wav"
2013 | S | attach 538 to S; sound "_heal_effect.wav"
2015,2018 | S | attach 756 to S; attach 441 to S
2016 | S | attach 309 to S
2017 | - | attach 17 to S; call s2017_blow
2019 | S | attach 538 to S; sound "effect\흡기.wav"
2020 | S,T | attach 538 to S; attach 441 to S; attach 538 to T; attach 441 to T
2021 | T | attach 768 to T; sound "effect\수둔.wav"
2026 | T | attach 21 to T; attach 768 to T
2027 | S | attach 771 to S
2028 | S | attach 768 to S; sound "effect\t_낙법.wav"
2029 | S | shake; sound "effect\mon_맹룡과강.wav"; start 1392 on S; normal: start 1393 on S
2035 | S | sound "effect\HALLUCINATIONWALK.wav"
2036 | S | start 1299/1466 on S; rolling
2039 | T | sound "effect\AB_ancilla.wav"; attach 441 to T
2041 | T | attach 42 to T
2042 | T | attach 37 to T
2043,2051 | T | call s28_heal; number amount colour 0xFF00FF00 on T
2045 | T | attach 112 to T
2046 | S | attach 725 to S
2047,2048 | T | attach 66 to T; sound "lauagnus.wav"
2050 | T | sound "effect\AB_renovatio.wav"; attach 719 to T
2052 | T | start 1557 on T; start 1558 on T
2053 | S | sound "effect\바실리카.wav"
2054 | T | sound "effect\AB_duplelight.wav"; not T carries 833: attach 833 to T aimed (2,0,0)
2057 | T | attach 87 to T
2204 | S,T | call s720_ring; sound "jack_frost.wav"
2205 | T | attach 729 to T; attach 466 to T
2206 | S | sound "effect\wl_recognizedspell.wav"
2207 | T | attach 797 to T
2209 | S | attach 799 to S
2218 | T | sound "effect\wizard_meteo.wav" at T-S; sound "effect\hunter_blastmine.wav" at T-S; sound "effect\wl_tetravortex.wav" at T-S; start 1270/1436 on T; start 1266/1432 on T; call s2218_scatter
2219 | T | sound "effect\wizard_meteo.wav" at T-S; sound "effect\hunter_blastmine.wav" at T-S; sound "effect\wl_tetravortex.wav" at T-S; start 1271/1437 on T; start 1267/1433 on T; call s2219_scatter
2220 | T | sound "effect\wizard_meteo.wav" at T-S; sound "effect\hunter_blastmine.wav" at T-S; sound "effect\wl_tetravortex.wav" at T-S; start 1272/1438 on T; start 1268/1434 on T; call s2220_scatter
2221 | T | sound "effect\wizard_meteo.wav" at T-S; sound "effect\hunter_blastmine.wav" at T-S; sound "effect\wl_tetravortex.wav" at T-S; start 1273/1439 on T; start 1269/1435 on T; call s2221_scatter
2230 | S,T | attach 751 to S aimed T.pos
2234 | S | start 1549 on S
2240 | - | sound "wolf_attack.wav"
2241 | - | sound "wolf_stand.wav"
2262 | S | attach 777 to S
2263 | S | sound "effect\HOVERING.wav"; attach 543 to S; attach 778 to S
2264 | S | sound "effect\F_SIDESLIDE.wav"; attach 778 to S
2265 | S | sound "effect\B_SIDESLIDE.wav"; attach 778 to S
2267 | S | attach 183 to S
2268 | S | attach 779 to S
2269 | S | sound "effect\ef_decagility.wav"; attach 543 to S
2273 | S | sound "effect\mon_금강불괴.wav"; attach 782 to S
2274 | S | sound "effect\t_등록.wav"; attach 500 to S
2275 | T | attach 785 to T
2285 | - | start 1585 on S; start 1586 on S; sound "effect\reproduce.wav"
2286 | - | start 1730 on S; start 1731 on S; sound "effect\autoshadow.wav"
2287 | - | call s2287_shadow
2289 | S | sound "effect\bodypaint.wav"; attach 811 to S
2290 | - | sound "effect\invisibility.wav"
2291 | S | sound "effect\deadlyinfect.wav"; attach 812 to S
2292 | T | sound "effect\enervation.wav"; attach 813 to T
2293 | T | sound "effect\groomy.wav"; attach 814 to T
2294 | T | sound "effect\ignorance.wav"; attach 815 to T
2295 | T | sound "effect\laziness.wav"; attach 816 to T
2296 | T | sound "effect\unlucky.wav"; attach 817 to T
2297 | T | sound "effect\weakness.wav"; attach 818 to T
2298 | T | attach 820 to T aimed T.pos
2311,2313 | S | attach 886 to S; sound "effect\LG_REFLECTDAMAGE.wav"
2315 | S | attach 886 to S; sound "effect\LG_SHIELDSPELL.wav"
2318 | S | attach 908 to S; sound "effect\LG_PRESTIGE.wav"
2323 | S | call s2323_scaled
2325 | S | attach 910 to S
2333 | S | attach 886 to S; sound "effect\SR_CRESCENTELBOW.wav"
2334 | S | attach 886 to S; play 96,3,3,96,3,1,3000,0 on S; sound "effect\SR_CURSEDCIRCLE.wav"
2335 | S | attach 886 to S; sound "effect\SR_LIGHTNINGWALK.wav"
2337 | S | attach 435 to S; attach 886 to S; sound "effect\SR_WINDMILL.wav"
2338 | S | attach 886 to S; sound "effect\SR_RAISINGDRAGON.wav"
2341 | S,T | attach 886 to S; attach 886 to T; sound "effect\SR_POWERVELOCITY.wav"
2342 | S,T | attach 886 to S; attach 892 to S aimed T.pos; sound "effect\SR_CRESCENTELBOW.wav"
2345 | S,T | attach 886 to S; attach 886 to T; sound "_heal_effect.wav"
2346 | S,T | attach 886 to S; attach 886 to T; sound "effect\세크리파이스.wav"
2347 | S | attach 886 to S; sound "effect\샤프슈팅.wav"
2348 | S | attach 886 to S; sound "effect\mon_탄지신통.wav"
2350 | T | attach 847 to T; sound "effect\스윙댄스.wav"
2351 | T | attach 847 to T; sound "effect\연인들을위한심포니.wav"
2352 | T | attach 847 to T; sound "effect\AB_judex.wav"
2381 | T | attach 848 to T; sound "effect\풍차를향해돌격.wav"
2382 | T | attach 848 to T; sound "effect\메아리의노래.wav"
2383 | S,T | attach 849 to T aimed id(T); attach 849 to S aimed id(S); sound "effect\하모나이즈.wav"
2420 | T | sound "effect\세이렌의목소리.wav"
2421 | T | attach 861 to T; attach 853 to T; sound "effect\사망의골짜기에서.wav"
2422 | - | attach 969 to T; sound "effect\안식의자장가.wav"
2423 | T | attach 861 to T; sound "effect\순환하는자연의소리.wav"
2424 | T | attach 862 to T; sound "effect\AB_ancilla.wav"
2425 | T | attach 864 to T; sound "effect\AB_renovatio.wav"
2427 | T | attach 868 to T; sound "effect\마나의노래.wav"
2428 | T | attach 866 to T; sound "effect\워그와함께춤을.wav"
2429 | S | attach 842 to S
2430 | T | attach 870 to T; sound "effect\새터데이나이트피버.wav"
2431 | T | attach 872 to T; sound "effect\SR_LIGHTNINGWALK.wav"
2432 | T | attach 874 to T; sound "effect\멜로디오브싱크.wav"
2433 | T | attach 876 to T; sound "effect\비욘드오브워크라이.wav"
2434 | T | attach 878 to T; sound "effect\언리미티드허밍보이스.wav"
2445 | S | sound "effect\S스펠피스트.wav"; sound "effect\S파이어워크.wav"; sound "effect\S일렉트릭워크.wav"
2451 | S | sound "effect\S스트라이킹.wav"; attach 886 to S; attach 441 to S
2455 | T | attach 886 to T; attach 441 to T; sound "effect\S포이즌버스터.wav"; attach 931 to T aimed id(T)
2461 | S | attach 934 to S
2476 | S | attach 1365 to S; start 1365/1501 on S; start 1366/1502 on S
2477 | S,T | start 1357 on T at S.pos toward T d=200; sound "effect\mon_침투경.wav"
2478 | S | sound "effect\G카트부스트.wav"; start 1675 on S; start 1676 on S
2480 | S,T | sound "effect\S바큠익스트림.wav"; attach 216 to T aimed S.pos
2481 | - | toward 914 level=4
2482 | - | sound "effect\G가시나무덫.wav"
2492 | S | start 1639 on S; start 1640 on S; shake; sound "effect\G하울링오브만드라고라.wav"
2493 | S,T | attach 886 to S; attach 439 to S aimed T.pos; sound "effect\G스포어익스플로젼.wav"
2494-2497 | S | attach 911 to S
2515 | T | sound "effect\priest_suffragium.wav" at S-T; start 1287/1453 on T at T.pos toward T extra=level
2517 | S | start 1576 on S; start 1577 on S; sound "effect\SR_HOWLINGOFLION.wav"
2553 | T | start 1063 unowned at T.pos
2559 | T | start 1076 unowned at T.pos
2563 | S | start 1077 on S
2564 | S | attach 446 to S; clear 1072 from S
2565 | S | attach 637 to S; start 435 unowned at S.pos
2573 | U | start 1074 unowned at U.pos
2581 | S | attach 446 to S; start 1203 on S; clear 445 from S
2593 | T | start 1239 on T
2596 | T | attach 503 to T aimed id(T); restart 424 on T; start 1228 on T
2597 | T | attach 503 to T aimed id(T); restart 424 on T; start 1235 on T
2598 | T | attach 503 to T aimed id(T); restart 424 on T; start 1237 on T
2599 | T | attach 503 to T aimed id(T); restart 424 on T; start 1236 on T
2601 | T | start 1238 on T
2605 | T | attach 1210 to T aimed id(S); attach 407 to T
2608 | T | start 1243 on T; sound "effect\t_방어형.wav" at T-P
2612 | - | attach 1208 to S; sound "effect\흡기.wav" at T-P; attach 1207 to T
)rows";

// An entry holds a name and a function and has no room for an argument, so each scatter effect
// needs its own instance of the template and its own name. A row that calls a name found in no
// slice's list has nothing to run, so rename an entry and its row together.
extern const SkillRowCall kSkillRowCalls3[] = {
    {"s2005_slash", &SlashBySide},
    {"s2017_blow", &BlowOnTarget},
    {"s2218_scatter", &ScatterAroundTarget<1278>},
    {"s2219_scatter", &ScatterAroundTarget<1279>},
    {"s2220_scatter", &ScatterAroundTarget<1280>},
    {"s2221_scatter", &ScatterAroundTarget<1281>},
    {"s2287_shadow", &ShadowForm},
    {"s2323_scaled", &ScaledByLevel},
};
// Taken from the array, so the table's span covers exactly the entries listed above.
extern const std::size_t kSkillRowCallCount3 = std::size(kSkillRowCalls3);
