// Skill uses: a skill on a ground cell (the caster's pose and the built-in
// ground visuals) and a skill on a target (the caster's motion, its effects
// and the hits it schedules on the target).
#include <algorithm>
#include <initializer_list>

#include "platform/Clock.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorMessages.h"
#include "world/ground/GroundSkill.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }
bool OneOf(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

}  // namespace

// Poses the caster first, then looks for a visual: a scripted ground effect ends the work early,
// otherwise the switch picks the built-in one by skill id. An id without a row gives the pose
// alone.
void ActorMessageHandler::OnGroundSkill(const GroundSkillRecord& r) {
  ActorVisuals* visuals = Visuals();
  ActorEffects* effects = Effects();
  int32_t useEffect = 16, state = actor::kSkillAttack;
  if (visuals) visuals->SkillUseMotion(r.skillId, useEffect, state);
  const C3dVector at = CellCentre(r.cellX, r.cellY);
  // Cleared before ChangeState, because entering an attack state can run TurnTowardTarget; an old
  // id left here could turn the caster away from the cell it has just faced.
  a_.targetGid = 0;
  const int s = r.skillId;
  // These skills go round ChangeState: the actor keeps its state and only the drawn action and
  // motion change, frozen on the last frame of action 88. With 6 motions that is motion 5; the max
  // keeps it at 0 when the count is 0.
  if (OneOf(s, {83, 769, 774, 5028, 5042, 5219, 5223, 5224, 5231, 5236}) || (visuals && visuals->UsesCastPose(s))) {
    a_.curAction = 88;
    a_.curMotion = std::max(0, a_.MotionCount(88) - 1);
  } else {
    a_.FacePoint(at.x, at.z);
    a_.ChangeState(state, 1);
  }
  // Stands after the pose so that a skill with a scripted effect still moves its caster; only the
  // table below is skipped.
  if (visuals && visuals->LaunchScriptedGroundEffect(s, at)) return;
  const bool alt = visuals && visuals->AlternateEffects();
  // Launches through the visuals for the effect's own length plus 10, or for just 10 without an
  // effects object. The second argument borrows another effect's length: skill 89 in the alternate
  // set shows 708 for as long as 89 would last.
  auto launchAt = [&](int effect, int durationOf = -1) {
    const int32_t duration = effects ? effects->EffectDuration(durationOf < 0 ? effect : durationOf) + 10 : 10;
    if (visuals) visuals->LaunchEffectAt(at, effect, duration, 0);
  };
  // Gives null when there is no effects object, so a caller that uses the result has to test it
  // first.
  auto mgr = [&](int effect, C3dVector p, int32_t extra = -1) -> ManagedEffect* {
    return effects ? effects->LaunchEffect(0, effect, p, 0, extra) : nullptr;
  };
  auto sound = [&](const char* name, C3dVector offset = {}) { PlaySoundAt(name, offset); };
  switch (s) {
    case 21: launchAt(30); break;
    case 69: case 694: launchAt(91); break;
    case 70: launchAt(83); break;
    case 79: launchAt(113); break;
    // The cast to void lets both arms of the conditional have the same type, since mgr returns a
    // pointer and launchAt returns nothing.
    case 83: alt ? (void)mgr(1163, at) : launchAt(92); break;
    case 85: alt ? (void)mgr(1162, at) : launchAt(90); break;
    case 87: launchAt(74); break;
    case 89: case 723: alt ? launchAt(708, 89) : launchAt(89); break;
    case 91: launchAt(142); break;
    case 92: alt ? (void)mgr(1161, at) : launchAt(95); break;
    case 110: case 733: case 5006: launchAt(102); break;
    case 111: case 459: launchAt(98); break;
    case 115: launchAt(69); break;
    case 130:
      launchAt(119);
      // The slot can be empty. The point sent lives on this function's stack, so the pointer is
      // good only during the call.
      if (CRenderObject* falcon = a_.marks.slots[ActorMarks::Falcon])
        falcon->SendMsg(&a_, ActorMsg::FlyTo, RecordParam(&at), 0, 0, 0);
      break;
    case 140: launchAt(124); break;
    case 285: launchAt(225); break;
    // The three ids map onto consecutive effects: 286 gives 236, 287 gives 237 and 288 gives 238.
    case 286: case 287: case 288: launchAt(236 + (s - 286)); break;
    case 478:
      sound("assulter_attack.wav", {0.0f, -150.0f, 0.0f});
      // Levels up to 5 show 497, levels 6 to 9 show 498, and 10 or more show 499.
      launchAt(r.level <= 5 ? 497 : r.level > 9 ? 499 : 498);
      break;
    case 483: sound("effect\\EF_FireWall.wav"); launchAt(223); break;
    case 484:
      sound("effect\\wizard_earthspike.wav");
      if (visuals) visuals->LaunchEffectAt(at, 522, 260, 0);
      break;
    case 491: a_.LaunchEffect(58, 0, 0, 0, 0); break;
    case 521: sound("effect\\그라운드.wav"); break;
    case 538: sound("effect\\수둔.wav"); break;
    case 710: a_.LaunchEffect(135, 0, 0, 0, 0); sound("effect\\ef_frostdiver.wav"); break;
    case 717: a_.LaunchEffect(1032, 0, 0, 0, 0); break;
    case 737: case 2321: mgr(1424, at); sound("effect\\LG_RAYOFGENESIS.wav"); break;
    case 769: {
      // The cell centre is const and shared with the helpers above, so the shift goes into a copy.
      C3dVector up = at;
      up.y += 25.0f;
      mgr(1255, up);
      mgr(1254, up);
      sound("effect\\wizard_meteor.wav");
      break;
    }
    case 770: launchAt(1399); break;
    case 774: case 2571: mgr(1062, at); break;
    case 2260:
      if (AttachedEffect* e = a_.LaunchEffect(791, 0, 0, 0, 0))
        e->SendEffectMsg(&a_, EffectMsg::TargetVectors, RecordParam(&at), 0);
      break;
    case 2447:
      sound("effect\\wl_jackfrost.wav");
      // The level goes in as the extra value, which is -1 for the other managed effects of this
      // switch.
      mgr(alt ? 1450 : 1282, at, r.level);
      mgr(alt ? 1451 : 1283, at, r.level);
      break;
    case 5028: mgr(1106, at); break;
    case 5042: mgr(1112, at); break;
    case 5219: mgr(1760, at); break;
    case 5223: mgr(1798, at); break;
    case 5319:
      mgr(2087, at);
      mgr(2088, at);
      // A launched effect proves that effects is not null, because mgr returns null without it;
      // that is why SetParam needs no test of its own.
      for (int e : {2091, 2092})
        if (ManagedEffect* m = mgr(e, at)) effects->SetParam(m, 880);
      break;
    case 5221: case 5227: case 5229: a_.SetActionPlay(96, 1, 3, 96, 3, true, 500, false); break;
    case 5321: a_.SetActionPlay(96, 0, 0, 96, 0, true, 500, false); break;
    case 5331: case 5332: case 5333: case 5335: a_.SetActionPlay(24, 0, 2, 96, 2, true, 500, false); break;
    default: break;
  }
}

namespace {

// The first and second effect of a skill's hits (step 13's table).
void SkillHitEffects(int s, int32_t damage, bool targetIsPlayer, int32_t& crit, int32_t& hit, int& type) {
  // Writes crit on each call but hit and type only in some branches, so the caller must set those
  // two beforehand. The default is 0 for ids up to 492 outside 411 to 472, and -1 for the rest: 46
  // starts at 0, 415 and 493 at -1. The chain below then overrides it, and the first matching row
  // wins.
  crit = (s <= 492 && !In(s, 411, 472)) ? 0 : -1;
  if (OneOf(s, {7, 17, 19})) crit = 49;
  else if (OneOf(s, {14, 15})) crit = 51;
  else if (OneOf(s, {20, 5074})) crit = 52;
  else if (s == 54) {
    // With no damage the default of 0 and the caller's hit effect both stay. The braces around
    // this inner test also stop the next else from pairing with it.
    if (damage != 0) crit = 152, hit = -1;
  } else if (In(s, 56, 59) || In(s, 184, 189) || OneOf(s, {129, 347, 397, 654})) crit = -1;
  else if (OneOf(s, {90, 91, 770})) crit = 147;
  else if (s == 136) crit = 0;
  else if (s == 170) type = 10;
  else if (OneOf(s, {190, 2600, 2602})) crit = 180;
  else if (OneOf(s, {467, 468})) crit = 549;
  else if (s == 2022) crit = 1567;
  else if (s == 2202) crit = 1591, hit = 1592;
  else if (s == 2307) hit = 1411;
  else if (OneOf(s, {2317, 2519})) crit = 1689;
  else if (s == 2323) {
    // A player as target keeps the default, which is -1 for this id.
    if (!targetIsPlayer) crit = 1708;
  } else if (s == 2414) crit = 1593;
  else if (s == 2446) crit = 1623;
  else if (s == 5202) crit = 1695, hit = 1696;
  else if (OneOf(s, {5208, 5209})) crit = 1663;
  else if (s == 5243) crit = 2095, hit = 2096;
  else if (s == 5264) crit = 2191, hit = 2192;
  else if (s == 5274) crit = 1826;
  else if (s == 5291) crit = 1954;
  else if (s == 5320) crit = 2132;
  else if (s == 5322) crit = 2115;
  else if (s == 5334) crit = 1952;
}

}  // namespace

// Resolves the target, splits the damage into hits and drops the types that show nothing more.
// Types 5 and 14 with a target whose hit is not skipped queue one record and leave; the others
// take the common path: caster motion, first hit, a pose by skill, then the further hits. Hits are
// queued with a due time instead of being shown here, and ProcessDelayedActions delivers them
// later.
void ActorMessageHandler::OnSkillUse(const SkillUseRecord& r) {
  ActorVisuals* visuals = Visuals();
  ActorEffects* effects = Effects();
  CWorld* world = World();
  const int s = r.skillId;
  // Stored before anything else, since the hit records below copy it and TurnTowardTarget reads it
  // when ChangeState enters an attack state.
  a_.targetGid = r.targetGid;
  const uint32_t targetId = static_cast<uint32_t>(r.targetGid);
  // A ground skill unit of that id is a target like an actor: it takes the
  // cast effect and the hit records.
  CGameActor* targetActor = FindActor(targetId);
  if (!targetActor && world) targetActor = world->GetSkill(targetId);
  CRenderObject* target = targetActor;
  C3dVector tpos;
  if (target) {
    tpos = target->pos;
  } else {
    const C3dVector player = world && world->player ? world->player->pos : a_.pos;
    tpos = {2 * a_.pos.x - player.x, a_.pos.y, 2 * a_.pos.z - player.z};
  }
  int type = r.actionType;
  // A count outside 1 to 36 becomes 1, which also keeps the division below away from zero. The
  // next line then lets only types 8, 9 and 13 have more than one hit.
  int count = r.count >= 1 && r.count <= 36 ? r.count : 1;
  if (type != 8 && type != 9 && type != 13) count = 1;
  // Whole-number division: 1000 over 3 hits gives 333 a hit, and the running totals built from it
  // end at 999.
  const int32_t perHit = r.damage / count;
  if (targetActor) {
    CRenderObject* falcon = a_.marks.slots[ActorMarks::Falcon];
    CRenderObject* cart = a_.marks.slots[ActorMarks::Cart];
    // The chosen slot may hold nothing even for a listed skill, hence the test before sending.
    CRenderObject* mark = OneOf(s, {129, 381, 5326, 5329}) ? falcon : OneOf(s, {2243, 2244}) ? cart : nullptr;
    if (mark) mark->SendMsg(&a_, ActorMsg::FlyTo, RecordParam(&targetActor->pos), 0, 0, 0);
  }
  // Done ahead of the type filter, so these skills set the flag even when the next line returns.
  if (OneOf(s, {2288, 5316, 5322})) a_.SetSeatFlag(1);
  // Types 4, 5, 6, 8, 9, 13 and 14 go on. Type 10 stops here, yet it can still turn up further
  // down, because SkillHitEffects sets it for skill 170.
  if (type <= 3 || type == 7 || type == 10 || type == 11 || type == 12 || type > 14) return;
  const uint32_t now = platform::GetTickMs();
  const bool skips = targetActor && CGameActor::SkipsSkillHit(s);
  if (type == 5 || type == 14) {
    // Scaled so that an attack motion of 432 ms gives 4.0 and one of 864 ms gives 8.0.
    if (type == 5 && OneOf(s, {2284, 732})) a_.SetMotionDelay(static_cast<float>(r.attackMotion) / 432.0f * 4.0f);
    if (visuals) visuals->PlaySkillUseEffect(s, count, &a_, targetActor);
    // With no target, or with a skill whose hit is skipped, control drops out of this block
    // towards the common path.
    if (targetActor && !skips) {
      DelayedMsg hit;
      hit.msg = type == 5 ? ActorMsg::ColouredHit : ActorMsg::ColouredHitNoFlinch;
      hit.targetGid = static_cast<uint32_t>(a_.targetGid);
      hit.damage = perHit;
      hit.dueTime = now + a_.AttackHitDelayMs();
      hit.sourceGid = static_cast<uint32_t>(a_.gid);
      hit.cellX = r.cellX, hit.cellY = r.cellY;
      const bool tabled = type == 5 && (OneOf(s, {5215, 5225, 5226, 5241, 5244, 5245, 5286, 5298, 5314, 5319, 5329,
                                                  5354}) ||
                                        In(s, 5234, 5237) || In(s, 5294, 5296) || In(s, 5383, 5385));
      // Only listed skills of type 5 take their effects from the visuals; the others carry -1 in
      // both fields.
      hit.critEffect = tabled && visuals ? visuals->SkillCastEffect(s) : -1;
      hit.hitEffect = tabled && visuals ? visuals->SkillHitEffect(s) : -1;
      // The total field carries the skill level here, not a sum of damage.
      hit.total = r.level;
      // A flinch of 288 ms is speed 1.0, so 576 ms gives 2.0.
      hit.damageSpeed = static_cast<float>(r.damageMotion) / 288.0f;
      hit.skillId = s;
      // The record is local and the function returns right after, so the receiver has to copy it
      // during the call.
      targetActor->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit), 0, 0, 0);
      return;
    }
    if (!target) {
      // Without a target these skills stop here; others go on so that the caster still plays its
      // motion.
      const bool ends = type == 5 ? OneOf(s, {739, 2450, 2477, 5030}) : OneOf(s, {2450, 739});
      if (ends) return;
    }
  }
  // The common path.
  int32_t useEffect = 16, state = actor::kSkillAttack;
  if (visuals) visuals->SkillUseMotion(s, useEffect, state);
  const bool handles = visuals && visuals->HandlesMotion(s);
  if (!OneOf(s, {490, 2256, 2257, 3009}) && !(visuals && visuals->KeepsAttackSpeed(s)))
    a_.SetAttackSpeed(r.attackMotion);
  // Skills that must not enter the attack state. Several of them, such as 263, 272 and 2328, set
  // their own play in the switch further down.
  const bool keepsState = OneOf(s, {143, 263, 271, 272, 273, 371, 2317, 2326, 2328, 2329, 2519, 2579, 5382}) ||
                          (s == 2261 && type == 8) || handles;
  if (!keepsState) a_.ChangeState(state, 1);
  // A level of -2 suppresses the use effect, whatever the skill.
  if (visuals && visuals->IsSkillWithUseEffect(s) && r.level != -2)
    if (AttachedEffect* e = a_.LaunchEffect(useEffect, 0, 0, 0, 0)) e->SendEffectMsg(&a_, EffectMsg::Level, count, 0);
  // Type 5 has already played this effect in its own block above.
  if (type != 5 && visuals) visuals->PlaySkillUseEffect(s, count, &a_, targetActor);
  // A caster that targets itself has no direction to turn to.
  if (target && target != &a_ && !handles) a_.FacePoint(tpos.x, tpos.z);
  if (s == 8601 || s == 8602 || s == 8605) {
    // Indexed by distance from 8601, so 8605 reads slot 4. The two null slots stand for 8603 and
    // 8604, which the test above keeps out.
    static const char* const kWaves[] = {"effect\\MT_SUMMON_ABR_BATTLE_WARIOR.wav",
                                         "effect\\MT_SUMMON_ABR_DUAL_CANNON.wav", nullptr, nullptr,
                                         "effect\\MT_SUMMON_ABR_INFINITY.wav"};
    a_.PlayStatusSound(kWaves[s - 8601]);
  }
  uint32_t delay = a_.AttackHitDelayMs();
  const int d = a_.GetDisplayJob();
  if (d == 1016 || d == 1420) delay += 192;
  // The caster's part is complete without a target. From here on targetActor is used without
  // further tests, so code that needs it must stay below this line.
  if (!targetActor) return;
  if (visuals) {
    if (AttachedEffect* e = a_.LaunchEffect(visuals->SkillCastEffect(s), 0, 0, 0, 0)) {
      e->SendEffectMsg(&a_, EffectMsg::Level, count, 0);
      e->SendEffectMsg(&a_, EffectMsg::TargetVectors, RecordParam(&targetActor->pos), 0);
    }
  }
  int32_t hitEffect = visuals ? visuals->SkillHitEffect(s) : -1;
  // Levels 2 to 5 pick 187 to 190, so level 3 shows 188; other levels keep 186.
  if (hitEffect == 186 && r.level >= 2 && r.level <= 5) hitEffect = 185 + r.level;
  DelayedMsg hit;
  hit.targetGid = static_cast<uint32_t>(a_.targetGid);
  hit.damage = perHit;
  hit.sourceGid = static_cast<uint32_t>(a_.gid);
  hit.cellX = r.cellX, hit.cellY = r.cellY;
  hit.hitEffect = hitEffect;
  // Called after hitEffect is set, as its rows may replace it, and before the switch, as it may
  // change the type. It gets the whole damage, not the share of one hit.
  SkillHitEffects(s, r.damage, targetId == PlayerId(), hit.critEffect, hit.hitEffect, type);
  switch (type) {
    case 4:
    case 9: hit.msg = ActorMsg::HitNoFlinch; break;
    case 6: hit.msg = ActorMsg::ColouredHitNoFlinch; break;
    case 10: hit.msg = ActorMsg::CriticalHit; break;
    case 13: hit.msg = ActorMsg::CriticalMultiHit; break;
    default: hit.msg = ActorMsg::ColouredHit; break;
  }
  hit.dueTime = now + delay;
  // Skill 56 passes its number of hits in this field, the other skills their level.
  hit.total = s == 56 ? count : r.level;
  hit.damageSpeed = static_cast<float>(r.damageMotion) / 288.0f;
  hit.blueNumbers = 0;
  hit.skillId = s;
  // Skills 2219, 2220 and 2221 land 500, 1000 and 1500 ms later than the normal delay. The further
  // hits start from this moved time too.
  if (OneOf(s, {77, 2219})) hit.dueTime += 500;
  else if (s == 2220) hit.dueTime += 1000;
  else if (s == 2221) hit.dueTime += 1500;
  else if (OneOf(s, {415, 417, 2592, 2593})) hit.dueTime += 300;
  const bool queuedAsSkillHit = OneOf(s, {413, 415, 417, 419, 421, 2332, 2336, 2342, 2576, 2580, 2592, 2593});
  // The value beside the record is the damage so far. With 3 hits of 333 it is 333 here, then 666
  // and 999 from the loop below. A single hit sends 0, except for the skills listed in the first
  // two branches.
  if (queuedAsSkillHit)
    targetActor->SendMsg(&a_, ActorMsg::QueueSkillHit, RecordParam(&hit), perHit, 0, 0);
  else if (OneOf(s, {273, 371, 2218, 2219, 2220, 2221, 2328, 2329, 2330}))
    targetActor->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit), perHit, 0, 0);
  else
    targetActor->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit), count == 1 ? 0 : perHit, 0, 0);

  // Caster poses and the visuals of a few skills.
  const uint32_t hold = visuals ? visuals->ActorHoldTime(static_cast<uint32_t>(a_.gid)) : 0;
  auto playAct = [&](int act, int f, int l, int fa, int fm, uint32_t ms) { a_.SetActionPlay(act, f, l, fa, fm, true, ms, false); };
  auto modeMsg = [&] {
    if (ActorMode* mode = Mode()) mode->SendModeMsg(GameModeMsg::ShakeCamera, 0, 0, 0);
  };
  auto onTarget = [&](int effect) { return targetActor->LaunchEffect(effect, 0, 0, 0, 0); };
  auto onCaster = [&](int effect) { return a_.LaunchEffect(effect, 0, 0, 0, 0); };
  switch (s) {
    case 263: a_.SetPlayHold(4); playAct(88, 0, 7, 88, 7, hold); break;
    case 266: case 267: case 2518:
      a_.SetPlayHold(10);
      // The two job families use different actions for the same pose, both for 1100 ms.
      if (IsDoramJobId(d)) playAct(88, 4, 5, 88, 5, 1100);
      else playAct(96, 3, 4, 96, 4, 1100);
      break;
    case 271: case 2564:
      a_.SetPlayHold(4);
      playAct(88, 0, 7, 88, 7, 3500);
      // Read by the walk code: SetupState leaves the current play alone when the walk starts, and
      // WalkStep clears the mark on arrival and plays a closing pose. Skill 2564 shares the play
      // but not the mark.
      if (s == 271) a_.afterMoveAction = 1;
      break;
    case 272: playAct(96, 5, 5, 96, 5, hold); onTarget(262); onCaster(263); onTarget(273); break;
    case 273:
      a_.SetPlayHold(6);
      playAct(96, 1, 2, 96, 2, hold);
      modeMsg();
      PlaySoundAtPlayer("effect\\mon_맹룡과강.wav");
      onCaster(263);
      onCaster(330);
      break;
    case 370:
      playAct(96, 3, 4, 96, 4, 1);
      modeMsg();
      PlaySoundAtPlayer("effect\\맹호경파산.wav");
      onTarget(376);
      break;
    case 371: a_.SetPlayHold(6); playAct(96, 4, 4, 96, 4, hold); modeMsg(); onCaster(377); onCaster(263); break;
    case 372:
      onCaster(263);
      if (AttachedEffect* e = onCaster(512))
        e->SendEffectMsg(&a_, EffectMsg::TargetVectors, RecordParam(&targetActor->pos), 0);
      break;
    case 2326: a_.SetPlayHold(6); playAct(96, 4, 4, 96, 4, hold); break;
    case 2327: case 2330: a_.SetPlayHold(6); playAct(96, 5, 5, 96, 5, hold); break;
    case 2328:
      a_.SetPlayHold(6);
      playAct(96, 1, 2, 96, 2, hold);
      // While the caster still has effect 888, a repeated use renews the pose only, so the shake,
      // the sound and the effects do not pile up.
      if (!a_.HasEffect(888)) {
        modeMsg();
        PlaySoundAtPlayer("effect\\SR_EARTHSHAKER.wav");
        onCaster(886);
        onCaster(888);
      }
      break;
    case 2329:
      a_.SetPlayHold(6);
      playAct(96, 3, 3, 96, 3, hold);
      modeMsg();
      PlaySoundAtPlayer("effect\\SR_FALLENEMPIRE.wav");
      if (effects) {
        effects->LaunchEffect(targetId, 1570, targetActor->pos, 0, -1);
        effects->LaunchEffect(targetId, 1571, targetActor->pos, 0, -1);
      }
      break;
    case 2332:
      // Used on the caster itself, the skill shows none of these effects.
      if (targetActor != &a_) {
        onTarget(549);
        onTarget(550);
        if (AttachedEffect* e = onCaster(891))
          e->SendEffectMsg(&a_, EffectMsg::TargetVectors, RecordParam(&targetActor->pos), 0);
      }
      break;
    case 2559: onTarget(262); onTarget(273); break;
    case 5214: case 5220: case 5230: case 5350: case 5353: case 5357: playAct(96, 1, 3, 96, 3, 500); break;
    case 5251: case 5252: case 5253: a_.SetPlayHold(4); playAct(96, 2, 2, 96, 2, 500); break;
    default: break;
  }

  // The further hits of a multi-hit.
  if (type != 6 && type != 8 && type != 9 && type != 13) return;
  const ActorMsg firstMsg = hit.msg;
  const bool alt = visuals && visuals->AlternateEffects();
  const int32_t skillHit = visuals ? visuals->SkillHitEffect(s) : -1;
  // The first hit is already queued, so the loop runs count - 1 times: a count of 3 gives passes 0
  // and 1, a count of 1 gives none.
  for (int i = 0; i + 2 <= count; ++i) {
    // Added to the same record on each pass, so the hits follow one another: 200 ms and 400 ms
    // after the first, or 280 and 560 for skill 56.
    hit.dueTime += s == 56 ? 280 : 200;
    hit.damage = perHit;
    hit.msg = firstMsg;
    // Reset on each pass, unlike critEffect, which keeps its value from the pass before. A skill
    // that wants another first effect must therefore write it itself.
    hit.hitEffect = -1;
    switch (s) {
      case 272: hit.hitEffect = 122; break;
      case 2211: hit.hitEffect = alt ? -1 : 1298; break;
      case 2213:
        // Even passes show both effects. Odd ones clear the first, and the second is already -1
        // from the reset above.
        if (i % 2 == 0) hit.critEffect = alt ? 1537 : 1416, hit.hitEffect = alt ? 1538 : 1417;
        else hit.critEffect = -1;
        break;
      case 737: case 2321: hit.hitEffect = 1427; break;
      case 5291: hit.hitEffect = i % 2 == 0 ? 1954 : 1955; break;
      case 5264: hit.critEffect = -1; break;
      case 5320: hit.critEffect = -1, hit.hitEffect = skillHit; break;
      default:
        if (OneOf(s, {5220, 5249, 5250, 5265, 5266, 5277, 5287, 5289, 5292, 5330, 5369, 5373, 5382, 8047, 8048,
                      8050}) ||
            In(s, 5340, 5343) || In(s, 5389, 5393))
          hit.hitEffect = skillHit;
        break;
    }
    // The caster queues a copy for itself with the same due time, so that its attack motion goes
    // with each further hit.
    if (s == 372) {
      DelayedMsg caster = hit;
      caster.msg = ActorMsg::AttackMotion;
      a_.SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&caster), 0, 0, 0);
    }
    // Widened before the multiplication, because 36 hits of 100000000 make 3600000000, more than
    // 32 signed bits hold.
    const int64_t running = static_cast<int64_t>(perHit) * (i + 2);
    targetActor->SendMsg(&a_, queuedAsSkillHit ? ActorMsg::QueueSkillMultiHit : ActorMsg::QueueAction,
                         RecordParam(&hit), running, 0, 0);
  }
}
