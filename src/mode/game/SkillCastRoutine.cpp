/*
 * Plays the start of a skill cast: chat line, announcement, state change, gauge, effects, pose and
 * the reaction at the target. StartSkillCast drives the helpers in a fixed order, and they act
 * through the SkillCastStage they are given, keeping no state between casts. ApplySkillCastSpecial
 * can end the routine early when there is no cast time. For the effects, code for single skills is
 * tried first, then the row table, the stage's own cast effect and the pair table, and the first
 * that handles the skill ends the search.
 */
#include "mode/game/SkillCastRoutine.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "effect/classes/actors/RollingCutter.h"
#include "world/actors/Actor.h"

namespace {

using How = CastLaunch::How;

constexpr uint32_t kCastLineColour = 0x0000FFFF;
constexpr int kPlayerCastLine = 15, kPartyCastLine = 16;

// These two skills get no announcement, cast gauge, cast effects or monster action;
// SetSkillCastPose freezes the caster's motion instead.
bool Frozen(int32_t skill) { return skill == 57 || skill == 62; }

// --- the chat line

// An actor's name up to its first "#"; without one, its name card's, else
// the unknown-name text.
std::string CastName(SkillCastStage& s, uint32_t id) {
  std::string name = s.ActorName(id);
  // Without a "#", find gives npos and the whole name stays. "Guard#12" becomes "Guard", while
  // "#12" becomes empty and falls through to the name card.
  name = name.substr(0, name.find('#'));
  if (!name.empty()) return name;
  if (std::optional<std::string> card = s.NameCard(id)) return *card;
  return s.Msg(1604);
}

// A part of the line: a message with one name, at most 255 characters.
std::string Part(SkillCastStage& s, int msg, const std::string& name) {
  std::string text = s.Msg(msg);
  const size_t at = text.find("%s");
  // Only the first "%s" takes the name, and a message without one is used unchanged. Since this is
  // plain replacement, percent signs inside a name have no effect.
  if (at != std::string::npos) text.replace(at, 2, name);
  if (text.size() > 255) text.resize(255);
  return text;
}

void ShowSkillCastLine(SkillCastStage& s, uint32_t caster, const CastActorFacts& facts, uint32_t target,
                       bool hasTarget, int32_t skill, uint8_t silent) {
  // Only the value 1 hides the line, while the announcement in StartSkillCast needs silent to be
  // 0; any other value shows the line without announcing.
  if (silent == 1) return;
  if (!facts.isPlayer && !facts.partyMember) return;
  std::string line;
  // The player's own line leaves the caster out. A party member's cast on a target joins messages
  // 1612, 1624 and 1625; the player's own cast on the ground is 1625 alone.
  if (!facts.isPlayer) line += Part(s, 1612, CastName(s, caster));
  if (hasTarget) line += Part(s, 1624, CastName(s, target));
  line += Part(s, 1625, s.SkillName(skill));
  if (!line.empty()) s.ChatLine(line, kCastLineColour, facts.isPlayer ? kPlayerCastLine : kPartyCastLine);
}

// --- the special casts

bool ApplySkillCastSpecial(SkillCastStage& s, uint32_t caster, std::optional<uint32_t> target,
                           const SkillCast& c) {
  const int32_t skill = c.skillId;
  // A true result ends StartSkillCast. Skills 271 and 5203 return false before RunCastAction, so
  // they go on to the later steps even with a cast time of 0.
  switch (skill) {
    case 271: return false;
    case 5203:
      s.ConsumeOrb(caster, 1694, 5203);
      if (target)
        for (int32_t effect : {1711, 1712}) s.Launch({.effect = effect, .owner = *target, .startDelay = 600});
      s.SetMotionSpeed(caster, c.extra);
      return false;
    case 73:
      // A caster that targets itself has no direction to turn to, so it keeps its facing.
      if (target && *target != caster) s.FaceActor(caster, *target);
      s.AnnounceSkill(73, caster, 0);
      break;
    case 5241: s.Launch({.effect = 1988, .owner = caster}); break;
    default: break;
  }
  s.RunCastAction(skill, caster, target.value_or(0));
  // A cast without a cast time is finished here: no state change, gauge, cast effects, pose or
  // target reaction follows.
  return c.castTime == 0;
}

// --- the cast effects

// One effect of the cast switch: launched with the caster as owner and a
// play time of the cast time, unless flagged.
struct CastFx {
  int16_t effect = 0;
  uint8_t flags = 0;
};
constexpr uint8_t kOnce = 1;      // no play time
constexpr uint8_t kAttach = 2;    // made by the caster itself

// Up to two effects; effect 0 ends the list.
struct CastRow {
  int16_t skill;
  CastFx full[2];
  CastFx low[2];  // with the minimum effects (none: as full)
};

// A row reads skill, full list, reduced list. Skill 2317 launches 1687 and 1688 normally but only
// 1687 with minimum effects; skill 2006 has an empty reduced list and launches 1626 either way.
// The search stops at the first row of a skill, so a second row for it would not be reached.
constexpr CastRow kCastRows[] = {
    {737, {{1425}, {1426}}, {}},         {2321, {{1425}, {1426}}, {}},        {2006, {{1626}}, {}},
    {2052, {{1559}}, {}},                {2212, {{1552}}, {}},                {2236, {{1649}}, {}},
    {2343, {{1573}}, {}},                {2492, {{1641}}, {}},                {2032, {{768, kAttach}}, {}},
    {2206, {{803, kAttach}}, {}},        {2302, {{16, kAttach}}, {}},         {2038, {{1629}, {1630}}, {}},
    {2202, {{1587}, {1588}}, {}},        {2413, {{1581}, {1582}}, {}},        {2429, {{1642}, {1643}}, {}},
    {2517, {{1578}, {1579}}, {}},        {2204, {{1446}}, {{1543}}},          {2213, {{1415}, {1421}}, {{1536}, {1539}}},
    {2214, {{1635, kOnce}, {1636}}, {}}, {2217, {{1277}, {1261}}, {{1440}, {1431}}},
    {2317, {{1687}, {1688}}, {{1687}}},  {2454, {{1563}, {1564}}, {{1564}}},  {2477, {{1422}, {1423}}, {{1499}, {1500}}},
    {2482, {{1620}, {1621}}, {{1620}}},  {5214, {{1738}, {1739}}, {}},        {5216, {{1753}, {1754}}, {}},
    {5217, {{1773}, {1774}}, {}},        {5218, {{1761}, {1762}}, {}},        {5220, {{1742}, {1743}}, {}},
    {5215, {{1734}, {1735}}, {}},        {5221, {{1890}, {1891}}, {}},        {5222, {{1796}, {1797}}, {}},
    {5225, {{1856}, {1857}}, {}},        {5227, {{1778}, {1779}}, {}},        {5229, {{1805}, {1806}}, {}},
    {5230, {{1769}, {1770}}, {}},        {5233, {{1747}, {1748}}, {}},        {5235, {{1757}, {1758}}, {}},
    {5237, {{1782}, {1783}}, {}},        {5286, {{1827}, {1828}}, {}},        {5246, {{1976}}, {}},
    {5247, {{1979}}, {}},                {5254, {{1983}}, {}},                {5269, {{1809}}, {}},
    {5271, {{1812}}, {}},                {5272, {{1814}}, {}},                {5275, {{1816}}, {}},
    {5273, {{1823}, {1822}}, {{1823}}},  {5279, {{1958}}, {}},                {5281, {{1861}}, {}},
    {5285, {{1868}}, {}},                {5280, {{1925}, {1926}}, {{1926}}},  {5282, {{1888}, {1889}}, {{1889}}},
    {5293, {{1862, kOnce}, {1863, kOnce}}, {}},                               {5302, {{1935}}, {}},
    {5303, {{1916}}, {}},                {5304, {{1901}}, {}},                {5305, {{1908}}, {}},
    {5316, {{2014}, {2015}}, {}},        {5318, {{2127}, {2128}}, {}},        {5328, {{1961}}, {}},
    {5329, {{1969}}, {}},                {5330, {{1972}}, {}},                {5331, {{1873}}, {}},
    {5333, {{1877}}, {}},                {5334, {{1950}}, {}},                {5335, {{1921}}, {}},
    {5332, {{1880}, {1881}}, {}},        {5351, {{2001}}, {}},                {5361, {{2123}}, {}},
    {8057, {{2333}}, {}},                {5352, {{2007}, {2008}}, {}},        {5367, {{2004}, {2005}}, {}},
    {5368, {{1993}, {1994}}, {}},        {5376, {{2021}, {2022}}, {}},        {5379, {{2010}, {2011}}, {}},
};

// Tables A and B: (skill, A, B), -1 for none.
constexpr int16_t kCastTables[][3] = {
    {5255, 2170, 2171}, {5257, 2198, 2199}, {5260, 2173, 2174}, {5262, 2180, -1},   {5263, 2178, 2179},
    {5264, 2193, 2194}, {5266, 2159, -1},   {5267, 2167, 2168}, {5315, 2155, -1},   {5319, 2089, 2090},
    {5321, 2155, -1},   {5338, 2187, -1},   {5339, 2163, 2164}, {5340, 2212, 2213}, {5341, 2228, 2229},
    {5342, 2220, 2221}, {5343, 2204, 2205}, {5344, 2247, 2248}, {5345, 2254, 2256}, {5346, 2247, 2248},
    {5347, 2242, 2243}, {5348, 2236, 2237}, {5353, 2046, 2047}, {5355, 2071, 2072}, {5357, 2061, 2062},
    {5358, 2117, 2118}, {5359, 2120, 2121}, {5360, 2125, -1},   {5362, 2066, 2067}, {5364, 2069, 2070},
    {5369, 2028, 2029}, {5370, 2043, 2044}, {5371, 2032, 2033}, {5372, 2057, 2058}, {5373, 2135, 2136},
    {5375, 2037, 2038}, {5377, 2100, 2101}, {5378, 2105, 2106}, {5380, 2138, -1},
};

CastLaunch OnCaster(uint32_t caster, int32_t effect, uint32_t castTime, uint8_t flags = 0) {
  CastLaunch l{.effect = effect, .owner = caster};
  if (flags & kAttach) l.how = How::Attached;
  // Either flag leaves the play time at its default. With no flags, a cast time of 1500 gives a
  // play time of 1500.
  if (!(flags & (kOnce | kAttach))) l.playTime = static_cast<int32_t>(castTime);
  return l;
}

// The quadrant effect of skill 2261 by the caster's angle on screen.
int32_t QuadrantEffect(float angle) {
  // The lower bound is open, so an angle of exactly 0 falls through to 1351 together with 270 and
  // above.
  if (angle > 0.0f && angle < 90.0f) return 1349;
  if (angle >= 90.0f && angle < 180.0f) return 1347;
  if (angle >= 180.0f && angle < 270.0f) return 1353;
  return 1351;
}

// The skills the cast switch names with code of their own; true when the
// skill was one of them.
bool LaunchSpecialCastEffects(SkillCastStage& s, uint32_t caster, float casterAngle, const SkillCast& c, bool low) {
  const int32_t skill = c.skillId;
  const uint32_t t = c.castTime;
  switch (skill) {
    case 736: case 2449: case 2447: {
      const int32_t effect = skill == 2447 ? (low ? 1452 : 1284) : (low ? 1456 : 1290);
      // This effect is placed on the target cell and has no owner, unlike the launches tied to the
      // caster.
      s.Launch({.effect = effect, .how = How::Ground, .playTime = int32_t(t), .cellX = c.x, .cellY = c.y});
      return true;
    }
    case 2261: {
      float angle = casterAngle + s.CameraAngle();
      // One subtraction is enough as long as both angles are below 360: 300 plus 100 becomes 40,
      // which selects 1349.
      if (angle >= 360.0f) angle -= 360.0f;
      const int32_t q = QuadrantEffect(angle);
      if (low) {
        // The reduced set puts one lighter effect in place of the quadrant's pair: 1349 and 1350
        // become 1487 alone, and 1492 and 1493 stand in for 1384 and 1385.
        const int32_t lighter = q == 1349 ? 1487 : q == 1347 ? 1486 : q == 1353 ? 1489 : 1488;
        for (int32_t e : {lighter, 1492, 1493}) s.Launch(OnCaster(caster, e, t, kOnce));
      } else {
        for (int32_t e : {q, q + 1, 1384, 1385}) s.Launch(OnCaster(caster, e, t, kOnce));
      }
      return true;
    }
    case 2464: {
      s.PlayWave("_heal_effect.wav");
      // The attach flag means the cast time passed here sets no play time.
      CastLaunch heal = OnCaster(caster, 216, t, kAttach);
      heal.positionOf = caster;
      s.Launch(heal);
      return true;
    }
    case 5232: {
      s.Launch(OnCaster(caster, 1802, t, kOnce));
      CastLaunch later = OnCaster(caster, 1803, t);
      later.startDelay = 200;
      // The play time is shortened by the start delay so that the effect ends with the cast: for a
      // cast time of 1000 it starts at 200 and plays for 800.
      later.playTime = static_cast<int32_t>(t) - 200;
      s.Launch(later);
      return true;
    }
    case 5234:
      s.Launch(OnCaster(caster, 1734, t));
      {
        CastLaunch cued = OnCaster(caster, 1735, t);
        cued.soundCue = "effect\\EF_BeginSpell.wav";
        s.Launch(cued);
      }
      return true;
    case 5278: {
      // Minimum effects drop only this launch; the ground scope still appears, around the caster's
      // own cell.
      if (!low) s.Launch(OnCaster(caster, 1851, t));
      const auto [cx, cy] = s.CellOf(caster);
      s.GroundScope(caster, cx, cy, t, skill);
      return true;
    }
    case 5363: {
      s.Launch(OnCaster(caster, 2076, t));
      // The once flag keeps the play time unset, and the cast time goes into the lifetime instead.
      CastLaunch kept = OnCaster(caster, 2077, t, kOnce);
      kept.lifetime = static_cast<int32_t>(t);
      s.Launch(kept);
      return true;
    }
    default: return false;
  }
}

void CreateSkillCastEffects(SkillCastStage& s, uint32_t caster, float casterAngle, const SkillCast& c,
                            int32_t castEffect) {
  const int32_t skill = c.skillId;
  if (Frozen(skill)) return;
  // The general cast effect comes before the skill's own and does not replace them. An
  // unregistered one is started in the caster's first slot with a sixteenth of the cast time, so
  // 1600 gives 100.
  if (s.IsEffectRegistered(castEffect)) {
    s.Launch({.effect = castEffect, .owner = caster});
  } else {
    s.MessageActor(caster, ActorMsg::StartFirstSlotEffect, castEffect, static_cast<int64_t>(c.castTime / 16));
  }
  const bool low = s.MinimumEffects();
  if (LaunchSpecialCastEffects(s, caster, casterAngle, c, low)) return;
  for (const CastRow& row : kCastRows) {
    if (row.skill != skill) continue;
    // The first reduced entry decides for the whole list: if it is empty, the full list is used
    // even with minimum effects.
    const CastFx* list = low && row.low[0].effect != 0 ? row.low : row.full;
    for (const CastFx& fx : std::span(list, 2))
      if (fx.effect != 0) s.Launch(OnCaster(caster, fx.effect, c.castTime, fx.flags));
    return;
  }
  // The stage is asked only for skills found neither in the special cases nor in the rows; if it
  // handles the skill, the pair table is skipped.
  if (s.RunCastEffect(skill, c.castTime, caster)) return;
  const auto [a, b] = CastTableEffects(skill);
  for (int32_t effect : {a, b})
    if (effect != -1) s.Launch(OnCaster(caster, effect, c.castTime));
}

// --- the casting pose and the target

void SetSkillCastPose(SkillCastStage& s, uint32_t caster, int32_t skill, uint32_t castTime) {
  switch (skill) {
    // Skill 5451 freezes the motion as well but is not in Frozen, so it keeps its announcement,
    // gauge and cast effects.
    case 57: case 62: case 5451: s.FreezeMotion(caster, castTime); break;
    case 261: case 1015: s.PlayAction(caster, 96, false, 0); break;
    case 268: s.PlayAction(caster, 96, true, castTime + 1000); break;
    case 401:
      s.PlayAction(caster, 96, false, 0);
      s.Launch({.effect = 402, .owner = caster, .how = How::Attached});
      break;
    case 2217:
      for (int64_t part : {735, 737, 736, 738}) s.MessageActor(caster, ActorMsg::ForwardToEffects, part, 1);
      break;
    case 5316: s.PlayAction(caster, 88, false, 0); break;
    default: break;
  }
}

void ShowSkillCastTarget(SkillCastStage& s, uint32_t caster, std::optional<uint32_t> target, const SkillCast& c) {
  const int32_t skill = c.skillId;
  const uint32_t t = c.castTime;
  // This runs before the target is examined, so it also happens for ground casts, where the target
  // id is passed as 0, and for targets the stage does not know.
  s.RunCastAtPosition(skill, t, target.value_or(0), c.x, c.y);
  // A target id of 0 marks a cast on a cell: the caster turns to it and the area is shown there. A
  // nonzero id with no known actor gets past this test and stops at the next one.
  if (c.targetId == 0) {
    s.FaceCell(caster, c.x, c.y);
    s.GroundScope(caster, c.x, c.y, t, skill);
    return;
  }
  if (!target || *target == caster) return;
  const uint32_t on = *target;
  const std::optional<CastActorFacts> facts = s.Actor(on);
  const bool marked = facts && ((facts->displayJob >= 6018 && facts->displayJob <= 6052) || facts->kind == 9);
  // The target mark is left out only when locks are off and the skill is also one aimed at
  // players; either condition alone still sends it.
  if (marked && !(s.TargetLocksOff() && s.IsPlayerTargetSkill(skill))) s.MessageActor(caster, ActorMsg::SetTarget, on);
  s.FaceActor(caster, on);
  // This skill returns before the second slot is used, so its own effect takes the place of effect
  // 60.
  if (skill == 5284) {
    s.Launch({.effect = 1930, .owner = on, .playTime = int32_t(t)});
    return;
  }
  // Effect 60 is the default in the target's second slot. Skills 2214, 2204 and 2236 must end it
  // again before showing their own, while the other cases add to it.
  s.MessageActor(on, ActorMsg::StartSecondSlotEffect, 60, static_cast<int64_t>(t / 16));
  switch (skill) {
    case 2214:
      s.MessageActor(on, ActorMsg::EndSecondSlotEffect);
      s.Launch({.effect = 1637, .owner = on});
      break;
    case 490:
      s.LaunchToward(539, caster, on);
      break;
    case 2202: {
      const float delay = facts ? facts->frameDelay : 0.0f;
      // The frame delay lengthens the play time: a delay of 1.0 with a cast time of 1000 gives 350
      // + 1000 = 1350.
      const int32_t play = static_cast<int32_t>(delay * 150.0f + 200.0f) + static_cast<int32_t>(t);
      for (int32_t effect : {1589, 1590}) s.Launch({.effect = effect, .owner = on, .playTime = play});
      break;
    }
    case 2204:
      s.MessageActor(on, ActorMsg::EndSecondSlotEffect);
      s.MessageActor(on, ActorMsg::StartSecondSlotEffect, 1448, static_cast<int64_t>(t / 16));
      break;
    case 2236:
      s.MessageActor(on, ActorMsg::EndSecondSlotEffect);
      s.Launch({.effect = 1651, .owner = on, .playTime = int32_t(t)});
      break;
    // The caster owns this effect, but its position is taken from the target.
    case 2259: s.Launch({.effect = 787, .owner = caster, .how = How::Attached, .positionOf = on}); break;
    default: break;
  }
}

}  // namespace

// An unlisted skill gives -1 twice, which callers must test for before launching. A listed skill
// may have only the first effect: 5262 gives 2180 and -1.
std::pair<int32_t, int32_t> CastTableEffects(int32_t skill) {
  for (const auto& row : kCastTables)
    if (row[0] == skill) return {row[1], row[2]};
  return {-1, -1};
}

void StartSkillCast(SkillCastStage& s, const SkillCast& c) {
  const uint32_t caster = c.sourceId;
  const std::optional<CastActorFacts> facts = s.Actor(caster);
  // An unknown caster ends the cast before anything is shown, including the chat line.
  if (!facts) return;
  std::optional<uint32_t> target;
  // The target is set only for an actor the stage knows. The raw c.targetId is still needed later
  // to tell a ground cast from a missing target.
  if (s.Actor(c.targetId)) target = c.targetId;
  const int32_t skill = c.skillId;
  ShowSkillCastLine(s, caster, *facts, c.targetId, target.has_value(), skill, c.silent);
  // This has to come before the special casts, which end the routine for a cast time of 0. A
  // running effect is restarted, and a new one is launched only if that fails.
  if (c.castTime == 0 && skill == 2564 && !s.RestartEffect(caster, 1140)) s.Launch({.effect = 1140, .owner = caster});
  if (c.silent == 0 && !Frozen(skill) && !facts->monster)
    s.AnnounceSkill(skill, caster, skill == 334 || skill == 335 ? c.targetId : 0);
  if (ApplySkillCastSpecial(s, caster, target, c)) return;
  const auto [castEffect, castState] = s.CastInfo(skill, c.property, caster);
  s.ChangeState(caster, castState);
  if (!Frozen(skill) && c.castTime != 0) s.MessageActor(caster, ActorMsg::CastGauge, c.castTime);
  // The angle comes from the facts read at the start, so a turn made since then does not change
  // which quadrant effect is chosen.
  CreateSkillCastEffects(s, caster, facts->angle, c, castEffect);
  if (!Frozen(skill) && facts->monster) {
    if (const auto action = s.MonsterSkillAction(caster, skill); action && action->first != -1)
      s.StartAction(caster, (action->first - 1) * 8, action->second == 0);
    // The division is done on integers before the cast: a cast time of 1000 gives a delay of 3.0,
    // not 3.33.
    if (skill == 193) s.SetFrameDelay(caster, static_cast<float>(c.castTime / 300));
  }
  SetSkillCastPose(s, caster, skill, c.castTime);
  // The turn toward the target or cell comes last, after the effects and the pose have been
  // started.
  ShowSkillCastTarget(s, caster, target, c);
}

void LaunchRollingCutterEffect(CGameActor* actor) {
  // Counted in the actor's variables, where the spin's end looks for the
  // count and the facing to give back.
  if (actor) LaunchRollingCutter(*actor);
}
