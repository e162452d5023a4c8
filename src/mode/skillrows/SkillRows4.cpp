// The built-in rows of skill ids 3000 to 5399.
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "mode/skillrows/SkillRowStarts.h"

namespace {

using skillrows::Obj;
using skillrows::StartOf;

// The most orbs one use spends: the count comes from the orb effect, which
// the server's counts fill.
constexpr int kOrbRounds = 64;

// Nine unowned effects 1059 in a square around S, the amount + 2 cells apart
// (only where that effect type exists).
void GridAroundSource(SkillRowContext& c) {
  // The test for S comes first because the code below reads S's position. Without S, or without
  // the effect type, the whole grid is dropped rather than drawn in part.
  if (!c.Has(Obj::S) || !c.ops->EffectTypeRegistered(1059)) return;
  // The amount is the packet's: widened so that a large one cannot overflow.
  const float d = c.ops->CellSize() * static_cast<float>(static_cast<int64_t>(c.amount) + 2);
  // S's position is read once, so all nine effects share one centre even if S moves later. With an
  // amount of 3 the spacing is five cells, and the effects land at -5, 0 and +5 cells on both
  // horizontal axes.
  const C3dVector centre = c.ops->Position(c[Obj::S]);
  // The rows run from +d to -d in z, and inside each row x runs from -d to +d. The pair 0, 0 puts
  // one effect exactly on S. Height stays that of S, since the y offset is zero.
  for (const int j : {1, 0, -1})
    for (const int i : {-1, 0, 1})
      c.ops->Start(StartOf(1059, 0, centre + C3dVector(static_cast<float>(i) * d, 0.0f, static_cast<float>(j) * d)));
}

// Effect 1081 once on S, told its colour, its look and where S stands.
void MarkOnSource(SkillRowContext& c) {
  // The Carries test makes a repeated use harmless: while S still carries 1081, nothing new is
  // attached and the running one keeps the values it was given.
  if (!c.Has(Obj::S) || c.ops->Carries(c[Obj::S], 1081)) return;
  // The position handed over is the one S has at this moment; nothing here updates it afterwards.
  c.ops->AttachWithMsg(c[Obj::S], 1081, EffectMsg::Level, kEffectPreset, 1058, c.ops->Position(c[Obj::S]));
}

// Spends every orb of the effect 1694 that S runs.
template <int kSkill>
void SpendOrbs(SkillRowContext& c) {
  // An empty S would leave nothing to ask for an orb count, so the step ends here.
  if (!c.Has(Obj::S)) return;
  // The count is taken once, before the loop. If it were read again on each pass while orbs are
  // being consumed, the falling count would meet the rising index and stop the loop about halfway.
  const int count = c.ops->OrbCount(c[Obj::S], 1694);
  // The second bound caps the work: a count of 5 gives five calls, a count of 100 gives 64, and
  // zero or a negative count gives none. The template argument is passed on as the skill id, which
  // is the sole difference between the steps of rows 5204 and 5205.
  for (int i = 0; i < count && i < kOrbRounds; ++i) c.ops->ConsumeOrb(c[Obj::S], 1694, kSkill);
}

// One of a row of effects picked by the amount, delayed after S's frame pace.
void PacedBySource(SkillRowContext& c) {
  // S is needed twice below, as the owner of the effect and as the source of the frame pace.
  if (!c.Has(Obj::S)) return;
  // The amount is the packet's: an id beyond the int range names no effect.
  const int64_t effect = 1669 + static_cast<int64_t>(c.amount);
  // The sum is made in 64 bits, so an amount near the int limit still gives a true value here. An
  // amount of 3 gives effect 1672. The test has to stay ahead of the cast back to int on the next
  // line, which could not hold a larger id.
  if (effect > INT32_MAX) return;
  skillrows::RowStart start = StartOf(static_cast<int>(effect), c[Obj::S].id);
  // A frame delay of 4 gives 4 * 50 + 30 = 230 ms, and a frame delay of 0 still waits 30 ms. The
  // product is a float, so it goes through ClampToInt before it is stored as a whole number of
  // milliseconds.
  start.delayMs = skillrows::ClampToInt(static_cast<double>(c.ops->FrameDelay(c[Obj::S]) * 50.0f + 30.0f));
  // The start is sent last, once the delay has been filled in.
  c.ops->Start(start);
}

// The heal lands on another target; used on oneself, the source's effect
// sounds instead.
void DilectioOnTarget(SkillRowContext& c) {
  // The target is optional in this step but S is not: without S, not even the target's effects are
  // started.
  if (!c.Has(Obj::S)) return;
  // S gets this effect in every case that passes the check above, whether the heal goes to itself,
  // to another object or to no target at all.
  skillrows::RowStart start = StartOf(1924, c[Obj::S].id);
  start.delayMs = 400;
  // The two objects are compared by id. A missing target counts as not being oneself, so the sound
  // below is left out then.
  const bool onSelf = c.Has(Obj::T) && c[Obj::T].id == c[Obj::S].id;
  // The cue belongs to the start record, so it has to be set before Start is called.
  if (onSelf) start.cue = std::make_pair(std::string("effect\\CD_DILECTIO_HEAL.wav"), 25);
  c.ops->Start(start);
  // This ends the step for a self heal and for a missing target, so 1927 and 1928 appear on a
  // target other than S.
  if (!c.Has(Obj::T) || onSelf) return;
  // Each effect is tested by itself: a target that already runs 1927 but not 1928 gets just 1928.
  // Repeated heals therefore do not pile up copies.
  for (const int effect : {1927, 1928})
  if (!c.ops->Runs(c[Obj::T], effect)) c.ops->Start(StartOf(effect, c[Obj::T].id));
}

// Two effects sized by the amount, then the one of S's direction.
void TurnOfSource(SkillRowContext& c) {
  // Both the owner id and the direction below come from S.
  if (!c.Has(Obj::S)) return;
  // Amounts 1 and 2 give 0.7, amount 5 gives 1.2, and any other value, such as 3, 4 or one out of
  // range, falls back to normal size.
  const float scale = c.amount == 1 || c.amount == 2 ? 0.7f : c.amount == 5 ? 1.2f : 1.0f;
  // The scale goes to this pair alone; the direction effect further down is started without one.
  skillrows::StartScaled(*c.ops, {1940, 1941}, c[Obj::S].id, {}, scale);
  // Eight directions have an effect each; a broken action index names none.
  const int direction = c.ops->Direction(c[Obj::S]);
  // The directions map onto the consecutive ids 1942 to 1949, so direction 3 starts 1945. The
  // range test keeps a bad index from reaching an unrelated effect id.
  if (direction >= 0 && direction <= 7) c.ops->Start(StartOf(1942 + direction, c[Obj::S].id));
}

}  // namespace

// Each line gives the skill ids, an object column and the steps, parted by semicolons; ids that
// share a row are joined by commas, as in 5014,5071. A name after "call" has to match an entry of
// kSkillRowCalls4 letter for letter. The literal is raw, so a backslash in a sound path is written
// once; doubling it would put two into the text. The extern is needed because a const at namespace
// scope is otherwise private to its own source file.
extern const std::string_view kSkillRows4 = R"rows(
3009 | T | start 984 on T; start 1000 on T; start 1002 on T
5002 | S | sound "effect\ra_unlimit.wav" at S-P; start 1652 on S; start 1653 on S
5005 | S | attach 1044 to S
5007 | S | call s5007_grid
5008 | S | attach 1046 to S
5009 | T | attach 1043 to T
5010 | S | call s5010_mark
5011 | S | attach 1047 to S
5012 | S | sound "effect\Wl_Telekinesis_Intense.wav" at P-S
5014,5071 | S | attach 1042 to S
5019 | T | start 1105 on T at T.pos
5021 | T | start 1103 on T at T.pos
5023 | S | attach 446 to S; clear 445 from S; attach 411 to S
5032 | T | start 1107 on T at T.pos
5033 | T | start 1109 on T at T.pos
5035 | T | start 1108 on T at T.pos
5036 | T | start 1099 unowned at T.pos extra=amount
5038 | T | start 1102 on T at T.pos
5040 | S | start 1116 on S at S.pos
5041 | T | start 1098 on T at T.pos
5043 | T | start 1111 unowned at T.pos extra=amount
5045 | T | start 1127 on T at T.pos
5047 | T | start 1126 on T at T.pos
5049,5050 | T | start 1123 on T at T.pos
5055 | T | start 1124 on T at T.pos
5064 | - | start 1141 on T at T.pos; start 1141 on S at S.pos
5065 | - | attach 408 to T; start 1142 on S at S.pos
5068 | S | attach 848 to S
5072 | T | attach 85 to T
5074 | - | sound "effect\ef_thunderstorm.wav"; start 1256 unowned at T.pos+(0,22,0); start 1257 unowned at T.pos+(0,22,0)
5076 | S | sound "effect\priest_sanctuary.wav"; start 1367 on S; start 1368 on S
5204 | S | call s5204_spend
5205 | S | call s5205_spend
5206 | S | start 1765 on S at S.pos; start 1766 on S at S.pos; sound "effect\DK_CHARGINGPIERCE2.wav" at S-P
5208 | S | start 1661 on S; start 1662 on S
5210 | S,T | start 1722 on S; start 1723 on S; start 1724 on T d=100; start 1725 on T d=100
5212 | S | start 1750 on S
5213 | S | call s5213_paced
5214,5220 | S | play 96,1,1,96,1,1,500,0 on S
5215 | - | start 1732 on S; start 1733 on S
5216,5230,5350 | S | play 96,1,3,96,3,1,500,0 on S
5225 | T | start 1854 on T; start 1855 on T
5232 | S | start 1801 on S
5233 | T | start 1745 on T; start 1746 on T
5234 | S,T | start 1755 unowned at S.pos toward T
5235 | S,T | start 1756 on S at S.pos toward T
5237 | S | play 96,1,3,96,3,1,500,0 on S; start 1781 on S at S.pos; start 1785 on S at S.pos; start 1786 on S at S.pos; start 1787 on S at S.pos; start 1788 on S at S.pos; start 1789 on S at S.pos; start 1790 on S at S.pos; start 1791 on S at S.pos; start 1792 on S at S.pos
5238 | S | play 96,1,1,96,1,1,500,0 on S; start 1987 on S
5239 | S | play 96,1,1,96,1,1,500,0 on S; start 1999 on S
5241 | S | start 1989 on S
5242 | S | play 96,1,1,96,1,1,500,0 on S; start 1964 on S; start 1965 on S
5243 | S | start 2094 unowned at S.pos; interval 5 on S; play 96,1,2,96,2,1,1100,0 on S
5244 | S | start 1995 on S; start 1996 on S; interval 5 on S; play 96,1,2,96,2,1,1100,0 on S
5246 | S | start 1977 on S; start 1975 on S d=1000
5247 | S | play 96,5,5,96,5,1,500,0 on S; start 1980 on S; start 1978 on S d=1000; start 1981 on S d=1000
5248 | T | start 2083 on T d=500; start 2084 on T d=500
5250 | T | sound "effect\IQ_SECOND_JUDGEMENT.wav" at P-T
5251 | T | start 2112 on T; start 2113 on T
5252 | T | start 2085 on T; start 2086 on T
5253 | T | start 2097 on T; start 2279 on T
5254 | S | play 96,2,2,96,2,1,500,0 on S; start 1984 on S; start 1982 on S d=1000; start 1985 on S d=1000
5255 | S | start 2169 on S
5256 | S | start 2189 on S; start 2188 on S
5257 | S | start 2196 on S; start 2197 on S
5260 | S | start 2172 on S
5261 | S | start 2200 on S; start 2201 on S
5263 | T | start 2175 on T; start 2176 on T
5264 | T | start 2195 on S at S.pos toward T; sound "effect\IG_JUDGEMENT_CROSS.wav" at P-T
5266 | S | start 2157 on S; start 2158 on S
5268 | - | normal: start 1831 on S; start 1832 on S; start 1833 on S d=500; start 1834 on S d=500 cue="effect\CD_REPARATIO1.wav"@31; start 1835 on T d=800 cue="effect\CD_REPARATIO2.wav"@50
5269 | T | start 1808 on T
5271 | T | start 1811 on T
5272 | T | start 1813 on T
5275 | T | start 1815 on T
5277 | T | start 1846 on T; start 1847 on T
5278 | T | start 1849 on T; normal: start 1850 on T
5280 | S | call s5280_dilectio
5281 | T | start 1860 on T
5282 | T | start 1887 on T
5283 | T | start 1911 on T
5284 | T | start 1929 on T; start 1931 on T
5287 | S,T | start 1837 on S at S.pos toward T
5289 | S | rolling; start 1912 on S
5290 | S | start 1933 on S
5291 | S,T | start 1953 on S at S.pos toward T
5292 | S | start 1895 on S; start 1896 on S
5295 | S | call s5295_turn
5296 | - | start 1884 bytarget; start 1885 bytarget
5297 | T | attach 101 to T
5298 | S | start 1840 on S
5299 | - | start 1818 bytarget; start 1819 bytarget; start 1820 bytarget d=500; start 1817 bytarget d=1430
5302 | S | start 1934 on S
5303 | S | start 1915 on S
5304 | S | start 1903 on S; start 1904 on S
5305 | S | start 1906 on S
5306 | - | start 1736 on S
5313 | T | attach 495 to T aimed T.pos
5314 | S | start 1966 on S; state 2 on S
5315 | T | sound "effect\ABC_UNLUCKY_RUSH.wav" at P-T
5316 | T | start 2018 on S at S.pos toward T; sound "effect\ABC_CHAIN_REACTION_SHOT.wav" at P-T
5317 | S | start 2110 on S; play 96,0,0,96,0,1,700,0 on S
5318 | S | sound "effect\ABC_ABYSS_SLAYER.wav" at P-S
5320 | T | start 2132 on T
5322 | S,T | start 2114 on S at S.pos toward T
5324 | T | start 1899 on T
5326 | T | start 1905 on T
5328 | S | start 1960 on S
5329 | S,T | start 1971 unowned at S.pos toward T
5334 | S,T | start 1951 on S at S.pos toward T
5336 | S | attach 58 to S
5338 | T | start 2186 on T
5339 | T | start 2161 on T; start 2162 on T
5340 | S,T | start 2214 on S at S.pos toward T
5341 | S,T | start 2230 on S at S.pos toward T
5342 | S,T | start 2222 on S at S.pos toward T
5343 | S,T | start 2206 on S at S.pos toward T
5347 | S | start 2241 on S
5351 | S | play 96,1,3,96,3,1,500,0 on S; start 2000 on S
5352 | S | play 96,1,3,96,3,1,500,0 on S; start 2006 on S
5353 | S,T | start 2050 on S at S.pos toward T
5358 | S | play 96,1,3,96,3,1,500,0 on S; start 2116 on S
5359 | S | play 96,1,3,96,3,1,500,0 on S; start 2119 on S
5360 | S | play 96,1,3,96,3,1,500,0 on S; start 2124 on S
5361 | S | play 96,1,3,96,3,1,500,0 on S; start 2122 on S
5362 | S | play 96,1,3,96,3,1,500,0 on S; start 2065 on S
5363 | S | play 96,1,3,96,3,1,500,0 on S; start 2075 on S
5364 | S | play 96,1,3,96,3,1,500,0 on S; start 2068 on S
5366 | T | start 2025 on T
5367 | T | start 2003 on T
5368 | T | start 1992 on T
5384 | S,T | start 2252 on S at S.pos toward T
5385 | S,T | start 2250 on S at S.pos toward T
5386 | S | start 2239 on S
5388 | S | start 2257 on S
5389 | S | start 2139 on S; start 2140 on S
5390 | S | start 2148 on S; start 2149 on S
5391 | S | start 2151 on S; start 2152 on S
5392 | S | start 2142 on S; start 2143 on S
5393 | S | start 2145 on S; start 2146 on S
)rows";

// Ties the "call" names in the text above to functions that are local to this file, so these
// pointers are the way to reach them from outside. Renaming a step means changing the row and the
// entry together. SpendOrbs appears twice because each skill id needs its own instance.
extern const SkillRowCall kSkillRowCalls4[] = {
    {"s5007_grid", &GridAroundSource},
    {"s5010_mark", &MarkOnSource},
    {"s5204_spend", &SpendOrbs<5204>},
    {"s5205_spend", &SpendOrbs<5205>},
    {"s5213_paced", &PacedBySource},
    {"s5280_dilectio", &DilectioOnTarget},
    {"s5295_turn", &TurnOfSource},
};
// Taken from the array itself, so it follows when an entry is added. It has to be exported
// separately, since a declaration of the array without a bound does not tell other source files
// its length.
extern const std::size_t kSkillRowCallCount4 = std::size(kSkillRowCalls4);
