// The built-in rows of skill ids 1 to 499 and their custom steps.
#include <iterator>
#include <string_view>

#include "mode/handlers/common/MapText.h"
#include "mode/skillrows/SkillRowSteps.h"

// Each row is ids, object letters and steps split by bars, with the steps split by semicolons. An
// id field mixes single ids and inclusive ranges: 445,447-458,460,461,494 names 16 skills and
// leaves out 446, which has a row of its own. An id should stand in one row across all slices; a
// later one is reported and ignored. The text is a raw string, so one backslash in a sound path is
// one backslash. Without extern, a const at namespace scope would be local to this file and the
// table could not link to it.
extern const std::string_view kSkillRows1 = R"rows(
6 | T | attach 67 to T
7 | S | attach 17 to S
8 | S | attach 11 to S
9 | T | number level colour 0xFF0000FF on T
16 | T | attach 23 to T; sound "_stonecurse.wav" at T-P
28,334 | T | call s28_heal; number amount colour 0xFF00FF00 on T
29 | T | attach 37 to T
30 | T | attach 38 to T
31 | S | attach 39 to S
32 | S | attach 40 to S
33 | S | attach 41 to S
34 | T | attach 42 to T
35 | T | attach 66 to T
45 | S | attach 153 to S
50 | T | attach 18 to T
53 | T | attach 21 to T
54 | T | attach 77 to T; call s54_player_job
60,495 | S | restart 130 on S
61 | S | call s61_gauge; state 13 on S; S is not P: msg 83 on S
66 | T | attach 84 to T
67 | T | attach 88 to T
68 | T | attach 86 to T
71 | T | service 0: attach 136 to T
72 | T | attach 78 to T
73 | S | attach 112 to S
74 | S | attach 76 to S
75 | S | attach 75 to S
76 | T | attach 87 to T
78 | T | attach 85 to T
81 | S | attach 62 to S
88 | T | attach 28 to T
108 | T | attach 101 to T
111,459 | S | attach 98 to S
112 | T | attach 103 to T
113,486 | S | restart 128 on S
114 | S | attach 104 to S
124 | U | attach 100 to U
131 | S,U | attach 111 to U; call s131_companion
138,141 | T | attach 125 to T
139 | T | attach 126 to T
142 | S | attach 309 to S
155 | S | attach 311 to S
157 | S | attach 169 to S
162 | S | attach 174 to S
163 | S | attach 177 to S
164 | S | attach 173 to S
165 | S | attach 175 to S
166 | S | attach 179 to S
167 | S | attach 178 to S
168 | S | attach 172 to S
169 | S | attach 176 to S
173 | S | attach 183 to S
175 | S | attach 185 to P aimed S.pos
196 | S | attach 215 to S
201 | S | attach 214 to S
205 | S | attach 213 to S
211 | T | S is P: call s211_chat; attach 274 to T aimed T.pos; attach 268 to T
214 | S | attach 276 to S
215,343 | T | attach 269 to T
216 | T | attach 270 to T
217 | T | attach 271 to T
218 | T | attach 272 to T
231 | - | toward 299
234-237 | T | attach 300 to T
249,356 | S | msg 126 on S
252 | S | attach 252 to S
255 | S | attach 251 to S
256 | T | attach 248 to T
257 | S | attach 222 to S
258 | S | restart 250 on S
262 | S | attach 253 to S
268 | S | sound "effect\mon_맹룡과강.wav"; shake; attach 261 to S; play 96,0,0,96,0,1,20,0 on S
269 | S | play 96,3,3,96,3,1,3000,0 on S
270 | S | shake; sound "effect\mon_폭기.wav"; restart 203 on S; attach 261 to S; interval 30 on S; play 96,1,2,96,2,1,1000,0 on S
276 | S | attach 244 to S
277 | T | attach 234 to T
280 | T | attach 255 to T
281 | T | attach 256 to T
282 | T | attach 257 to T
283 | T | attach 258 to T
289 | T | attach 235 to T
304 | S | attach 848 to S
306 | - | sound "effect\자장가.wav"; attach 845 to S
307 | - | sound "effect\김서방돈.wav"; attach 842 to S
308 | - | sound "effect\영원의 혼돈.wav"; attach 844 to S
309 | - | sound "effect\전장의.wav"; attach 842 to S
310 | - | sound "effect\니벨룽겐의 반지.wav"; attach 842 to S
311 | - | sound "effect\로키.wav"; attach 845 to S
312 | - | sound "effect\심연속으로.wav"; attach 842 to S
313 | - | sound "effect\불사신.wav"; attach 842 to S
317,325 | S | attach 843 to S
318 | S | interval 10 on S; play 96,4,5,96,4,1,1800,1 on S; S is P: attach 295 to S
319 | S | attach 844 to S
320 | - | sound "effect\석양의 어쌔신.wav"; attach 840 to S
321 | - | sound "effect\브라기의 시.wav"; attach 843 to S
322 | - | sound "effect\이둔의 사과.wav"; attach 841 to S
326 | S | play 96,0,0,96,0,1,1200,0 on S; S is P: attach 296 to S
327 | - | sound "effect\흥얼거림.wav"; attach 844 to S
328 | - | sound "effect\나를잊지말아요.wav"; attach 844 to S
329 | - | sound "effect\행운의.wav"; attach 840 to S
330 | - | sound "effect\당신을 위한 서비스.wav"; attach 840 to S
335 | T | attach 253 to T; number amount colour 0xFF0000FF on T
342 | T | attach 453 to T
349 | S | sound "effect\mon_폭기.wav"; attach 455 to S
350 | S | attach 456 to S
355 | S | restart 367 on S; restart 474 on S; play 32,0,5,32,5,1,1000,0 on S; sound "effect\오라 블레이드.wav"
357 | S | restart 369 on S
359,360 | S | restart 368 on S; shake; sound "effect\버서크.wav"
361 | T | attach 375 to T; attach 440 to T
364 | S,T | play 88,0,3,88,3,1,1000,0 on S; attach 378 to S aimed T.pos; attach 379 to T
366 | T | restart 382 on T; sound "effect\마법력 증폭.wav"
373 | S | attach 383 to S
374 | S,T | attach 384 to S aimed id(T); attach 385 to S; attach 385 to T; attach 407 to S; attach 407 to T
375 | T | attach 406 to T; attach 380 to T
378 | S | attach 493 to S
380 | S | attach 386 to S
383 | S | attach 389 to S
384 | S | attach 390 to S
387 | S | sound "effect\EF_IncAgility.wav"; attach 391 to S
389 | S | msg 63 on S
390 | S | attach 392 to S
395 | - | not S carries 394: attach 394 to S; sound "effect\달빛.wav"
396 | S,T | attach 395 to S aimed id(T); attach 396 to S; attach 396 to T
402 | T | attach 403 to T
403 | S | attach 505 to S
406 | S | attach 409 to S
408 | T | attach 408 to T
411 | S | call s411_stack
413 | S | attach 435 to S
420 | - | sound "effect\T_낙법.wav" at (0,-150,0)
425 | S | sound "effect\T_바람방출.wav"; clear 461 from S; attach 461 to S; call s425_level
426 | S | restart 446 on S; clear 445 from S
428-430 | S,T | restart 418 on S; restart 544 on S; attach 572 to S
431-433 | S | restart 488 on S; attach 543 to S
434 | T | sound "effect\T_등록.wav"; restart 543 on T
444 | S | sound "effect\T_변신.wav"; shake
445,447-458,460,461,494 | T | attach 503 to T aimed id(T); restart 424 on T
446 | S,T | toward 541 level=4; attach 220 to T
462 | T | sound "effect\priest_resurrection.wav"; attach 543 to T; attach 590 to T
463 | T | sound "effect\T_보조마법.wav"; attach 543 to T
464 | T | sound "effect\T_치잉.wav"; attach 542 to T
465 | T | sound "effect\T_마법반사.wav"; restart 419 on T; attach 542 to T
470 | T | sound "effect\T_슈웃.wav" at (0,-50,0); restart 420 on T; attach 589 to T
471 | T | sound "effect\T_공격력.wav"; restart 427 on T
472 | T | sound "effect\T_방어형.wav"; shake; stop 254 on T; stop 1132 on T; attach 254 to T; attach 1132 to T; attach 261 to T
475 | S | attach 496 to S
476 | T | attach 495 to T aimed T.pos
479 | T | attach 300 to T; attach 500 to T
482 | T | attach 521 to T; sound "effect\마법력 증폭.wav"
487 | - | sound "effect\ac_concentration.wav"; attach 843 to S
488 | - | sound "effect\헤르모드의 지팡이.wav"
489 | T | sound "effect\priest_slowpoison.wav"; attach 500 to T
493 | - | sound "effect\T_피링.wav" at (0,-100,0)
)rows";

namespace {

using skillrows::Obj;

// Skills 28 and 334: the heal's effect by its amount.
void HealByAmount(SkillRowContext& c) {
  // The tests run from the highest bound down, so the first match wins: 4000 gives 325, 3999 gives
  // 313, 1999 gives 312, and 199, zero or a negative amount gives 7. This step picks just the
  // effect; the number shown on the target comes from the row's own number step. The rows of 729,
  // 2043 and 2051 in other slices call it too.
  const int32_t a = c.amount;
  const int effect = a >= 4000 ? 325 : a >= 2000 ? 313 : a >= 200 ? 312 : 7;
  c.ops->Attach(c[Obj::T], effect, std::nullopt);
}

// Skill 54: a player job gets the second effect.
void PlayerJobEffect(SkillRowContext& c) {
  // The row itself attaches effect 77 to the target, so 140 comes on top of it; for any other job
  // this step adds nothing.
  if (c.ops->IsPlayerJob(c[Obj::T])) c.ops->Attach(c[Obj::T], 140, std::nullopt);
}

// Skill 61: the recharge gauge over the user for amount x 400 ms.
void RechargeGauge(SkillRowContext& c) {
  // The braces widen amount to 64 bits before the multiplication, so the product is not cut to a
  // 32-bit int: 5 gives 2000 ms, and 6000000 gives 2400000000, which is beyond the 32-bit limit.
  c.ops->MessageActor(c[Obj::S], ActorMsg::CastGauge, int64_t{c.amount} * 400, 0, 0);
}

// Skill 131: the user's companion sprite flies to the unit.
void CompanionToUnit(SkillRowContext& c) { c.ops->CompanionFly(c[Obj::S], c.ops->Position(c[Obj::U])); }

// Skill 211: the player reads what the target carries.
void ProbeChat(SkillRowContext& c) {
  // The line names the target, so without one there is nothing to print and the step ends.
  if (!c.Has(Obj::T)) return;
  // Message 1617 is the template and receives the name first and the amount second, so its
  // placeholders have to fit that order and those types. The view of the name needs to live just
  // until the end of this statement, because the result is kept in a std::string.
  const std::string text =
      FormatMessage(c.ops->MsgText(1617), {std::string_view(c.ops->ActorName(c[Obj::T])), int64_t{c.amount}});
  c.ops->ChatLine(text, 0xC8C8FF, 15);
}

// Skill 411: the third stage when the second is shown, else the second unless shown.
void StageStack(SkillRowContext& c) {
  const skillrows::RowObject& s = c[Obj::S];
  // The test for 443 comes first, so an actor with both 442 and 443 gets 444. With 442 alone
  // nothing is attached, and with neither 442 is.
  if (c.ops->Carries(s, 443))
    c.ops->Attach(s, 444, std::nullopt);
  else if (!c.ops->Carries(s, 442))
    c.ops->Attach(s, 442, std::nullopt);
}

// Skill 425: the level's own effect, shown once.
void LevelEffect(SkillRowContext& c) {
  const skillrows::RowObject& s = c[Obj::S];
  // Levels map to consecutive effect ids: level 1 gives 467 and level 5 gives 471.
  const int effect = c.level + 466;
  // Clearing before attaching keeps one copy when the skill repeats at the same level; in the
  // other order the new effect would be cleared as well. The effect of a different level has
  // another id and is not touched.
  skillrows::ClearEffect(*c.ops, s, effect);
  c.ops->Attach(s, effect, std::nullopt);
}

}  // namespace

// Names have to match the word after call in the rows and be unique over all slices, since the
// table pools them. Renaming s28_heal also means changing the rows that use it in slices 2 and 3.
// The functions sit in an unnamed namespace, so other files reach them through these pointers.
extern const SkillRowCall kSkillRowCalls1[] = {
    {"s28_heal", &HealByAmount},       {"s54_player_job", &PlayerJobEffect}, {"s61_gauge", &RechargeGauge},
    {"s131_companion", &CompanionToUnit}, {"s211_chat", &ProbeChat},        {"s411_stack", &StageStack},
    {"s425_level", &LevelEffect},
};
// Computed here because std::size needs the complete array; SkillRowTable.cpp sees it without a
// bound.
extern const std::size_t kSkillRowCallCount1 = std::size(kSkillRowCalls1);
