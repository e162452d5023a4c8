// Attack actions and their hits: the attacker's action and hit schedule, the
// target's hit (sound, effects, number, flinch), the numbers over an actor
// and the miss mark.
#include <algorithm>

#include "platform/Clock.h"
#include "platform/Rand.h"
#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorMessages.h"
#include "world/ground/CellSpace.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

bool In(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool MonsterJob(int job) { return In(job, 45, 999) || IsMonsterJobId(job); }

}  // namespace

// Builds the sprite list from the last digit backwards, with the unit suffix in front, and spaces
// it around zero in steps of 8. Abbreviated, 1234567 becomes 1234 with suffix 10: sprites 10, 4,
// 3, 2, 1 at offsets 16, 8, 0, -8, -16.
std::vector<NumberEntry> LayOutNumber(int64_t value, bool abbreviate, int damageUnitMode) {
  if (value < 0) value = 0;
  int suffix = -1;
  // Noted before the division below, because the layout loop still needs it once value has shrunk.
  const bool huge = value >= 100000000;
  if (!abbreviate) {
    // Without abbreviation the number stops at six digits.
    value = std::min<int64_t>(value, 999999);
  } else if (huge) {
    value /= 1000000;
    suffix = 11;
  } else if (value >= 1000000) {
    value /= 1000;
    suffix = 10;
  }
  std::vector<int> sprites;
  if (suffix >= 0) sprites.push_back(suffix);
  // The body runs at least once, so a value of 0 still yields one digit.
  do {
    sprites.push_back(static_cast<int>(value % 10));
    value /= 10;
  } while (value > 0);
  const int n = static_cast<int>(sprites.size());
  std::vector<NumberEntry> out;
  for (int i = 0; i < n; ++i) {
    int offset = 4 * n - 8 * i - 4;
    // This mode sets the suffix further from the digits: 250000000 gives four sprites at 13, 1,
    // -7, -15 instead of 12, 4, -4, -12.
    if (abbreviate && huge && damageUnitMode == 2) offset = i == 0 ? 3 * n + 1 : 3 * n - 3 - 8 * i;
    out.push_back({sprites[static_cast<size_t>(i)], offset});
  }
  return out;
}

// Faces the target, starts the attack and queues the resulting hits on the target as QueueAction
// messages with due times. OnHit later reads the same record fields.
void ActorMessageHandler::OnAction(const ACTSTRUCT& action) {
  a_.targetGid = action.targetGid;
  CWorld* world = World();
  const uint32_t targetId = static_cast<uint32_t>(action.targetGid);
  CRenderObject* target = FindActor(targetId);
  if (!target && world) target = world->GetSkill(targetId);
  C3dVector face;
  if (target) {
    face = target->pos;
  } else {
    const C3dVector player = world && world->player ? world->player->pos : a_.pos;
    // With no target the actor turns its back to the player, by mirroring the player's position
    // through its own: actor x 10 and player x 4 give 16.
    face = {2 * a_.pos.x - player.x, a_.pos.y, 2 * a_.pos.z - player.z};
  }
  const int type = action.actionType;
  // A count outside 1 to 36 becomes 1, which also keeps the division below from dividing by zero.
  int count = action.count >= 1 && action.count <= 36 ? action.count : 1;
  if (type != 8 && type != 9 && type != 13) count = 1;
  // The remainder is dropped: 100 over 3 hits is 33 each, and the running total ends at 99.
  const int32_t perHit = action.damage / count;
  switch (type) {
    case 1: a_.ChangeState(actor::kPickUp, 1); return;
    case 2: a_.ChangeState(actor::kSit, 1); return;
    case 3: a_.ChangeState(actor::kStand, 1); return;
    case 0: case 4: case 8: case 9: case 10: case 11: case 13: break;
    default: return;
  }
  // Clearing the flag limits effect 131 to one launch until the flag is set again.
  if (a_.stateStarted) {
    if (AttachedEffect* effect = a_.LaunchEffect(131, 0, 0, 0, 0))
      effect->SendEffectMsg(&a_, EffectMsg::AttachToOwner, 0, 0);
    a_.stateStarted = 0;
  }
  a_.SetAttackSpeed(action.attackMotion);
  // An action aimed at the actor itself queues its hit without an attack motion.
  if (target != &a_) a_.ChangeState(actor::kAttack, 1);
  a_.FacePoint(face.x, face.z);
  const int d = a_.GetDisplayJob();
  // Asked for after the attack speed and state are set. Some display jobs add a fixed extra delay.
  uint32_t delay = a_.AttackHitDelayMs();
  if (d == 1016 || d == 1420) delay += 192;
  else if (d == 1285 || d == 1830) delay += 912;
  else if (d == 1286 || d == 1287 || d == 1829) delay += 408;
  // One local record is altered and sent again for each hit, so a receiver must take what it needs
  // before SendMsg returns.
  DelayedMsg hit;
  hit.critEffect = -1;
  switch (type) {
    case 4:
    case 9: hit.msg = ActorMsg::HitNoFlinch; break;
    case 10: hit.msg = ActorMsg::CriticalHit, hit.critEffect = 1; break;
    case 13: hit.msg = ActorMsg::CriticalMultiHit, hit.critEffect = 1; break;
    case 11: hit.msg = ActorMsg::LuckyDodge; break;
    default: hit.msg = ActorMsg::Hit; break;
  }
  // The attack motion has already started by now; without a target only the hit is dropped.
  if (!target) return;
  static constexpr int kArrowJobs[] = {4046, 4047, 4048, 4225, 4226, 4238, 4239, 4240, 4241,
                                       4242, 4243, 4302, 4303, 4316};
  // -2 marks a hit on oneself, for which OnHit skips the forced colour and the hit sound.
  hit.hitEffect = target == &a_ ? -2 : std::find(std::begin(kArrowJobs), std::end(kArrowJobs), d) != std::end(kArrowJobs) ? 434 : 0;
  hit.targetGid = static_cast<uint32_t>(a_.targetGid);
  hit.damage = perHit;
  hit.dueTime = platform::GetTickMs() + delay;
  hit.sourceGid = static_cast<uint32_t>(a_.gid);
  hit.cellX = action.cellX, hit.cellY = action.cellY;
  hit.total = 1;
  // A damage motion of 288 gives 1.0, and 144 gives 0.5. OnHit uses this to time the flinch.
  hit.damageSpeed = static_cast<float>(action.damageMotion) / 288.0f;
  hit.blueNumbers = action.blueNumbers;
  hit.skillId = 0;
  const uint32_t first = hit.dueTime;
  // The first number is the running total, sent as 0 when there is a single hit.
  target->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit), count == 1 ? 0 : perHit, 0, 0);
  const bool second = action.damage2 != 0 && (IsNpcJob(d) || d > 4000 || d == 12);
  for (int i = 2; i <= count; ++i) {
    // With the first hit due at 1000, later hits come at 1200, 1400 and so on. If a second damage
    // follows, they share 1100 so that they land before it at 1350.
    hit.dueTime = second ? first + 100 : first + 200 * static_cast<uint32_t>(i - 1);
    target->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit), static_cast<int64_t>(perHit) * i, 0, 0);
  }
  if (second) {
    hit.damage = action.damage2;
    hit.dueTime = first + 350;
    // Three hits of 33 and a second damage of 40 give a final total of 139.
    target->SendMsg(&a_, ActorMsg::QueueAction, RecordParam(&hit),
                    count == 1 ? 0 : static_cast<int64_t>(perHit) * count + action.damage2, 0, 0);
  }
}

// Plays one due hit on the target. Nonzero damage brings sound, two effects, numbers and perhaps a
// flinch; zero damage ends in a dodge mark, a guard effect or a miss.
void ActorMessageHandler::OnHit(ActorMsg msg, const DelayedMsg& r) {
  ActorVisuals* visuals = Visuals();
  ActorEffects* effects = Effects();
  CWorld* world = World();
  // A cell of -1 means no slide, so the slide target becomes the actor's own position.
  if (r.cellX != -1 && r.cellY != -1) {
    const C3dVector c = CellCentre(r.cellX, r.cellY);
    a_.slideTo[0] = c.x, a_.slideTo[1] = c.z;
  } else {
    a_.slideTo[0] = a_.pos.x, a_.slideTo[1] = a_.pos.z;
  }
  const uint32_t player = PlayerId();
  CGameActor* attacker = FindActor(r.sourceGid);
  const int attackerJob = attacker ? attacker->GetDisplayJob() : a_.GetDisplayJob();
  const int64_t weapon = attacker ? attacker->GetWeapon() : -1;
  int32_t damage = msg == ActorMsg::LuckyDodge ? 0 : r.damage;
  bool inverted = false;
  // A negative amount is shown as positive and causes no flinch, so -50 reads 50. The value -29999
  // stays negative as a marker: it still counts as a hit, but ShowNumber refuses to draw it.
  if (damage < 0 && damage != -29999) {
    damage = -damage;
    inverted = true;
  }
  const int targetJob = a_.GetDisplayJob();
  if (damage != 0) {
    if (r.sourceGid != player) a_.missCount = 0;
    else a_.lastPlayerDamage = damage;
    a_.createTime = platform::GetTickMs();
    if (r.hitEffect == -2) {
      a_.useForcedColor = 0;
    } else {
      a_.useForcedColor = 1;
      std::string sound;
      if (visuals) {
        static constexpr int kWeaponJobs[] = {12, 4013, 4035, 4059, 4065, 4101, 4254, 4260};
        if (msg == ActorMsg::ColouredHit || msg == ActorMsg::ColouredHitNoFlinch) {
          sound = visuals->WeaponHitSound(-1);
        } else if (IsPcJob(targetJob)) {
          sound = visuals->JobHitSound(targetJob);
        } else if (attacker &&
                   std::find(std::begin(kWeaponJobs), std::end(kWeaponJobs), attackerJob) != std::end(kWeaponJobs)) {
          // Only the low 32 bits of the weapon value are used for these jobs. Values above 1000
          // are item ids that must be turned into view ids first.
          int32_t low = static_cast<int32_t>(weapon & 0xFFFFFFFF);
          if (low > 1000) low = visuals->ItemViewId(low);
          sound = visuals->WeaponHitSound(low);
        } else {
          sound = visuals->WeaponHitSound(weapon > 1000 ? visuals->ItemViewId(static_cast<int32_t>(weapon)) : weapon);
        }
      }
      if (!sound.empty()) {
        // The sound position is an offset from the player; without a player it is zero.
        const C3dVector p = world && world->player ? world->player->pos : a_.pos;
        PlaySoundAt(sound.c_str(), {a_.pos.x - p.x, 0.0f, a_.pos.z - p.z});
      }
    }
    // The first effect.
    auto launch = [&](int32_t id) -> AttachedEffect* {
      // The effect manager is tried first. Null here can mean it took the launch, so callers send
      // follow-up messages only to an effect attached to the actor itself.
      if (effects && effects->LaunchEffect(static_cast<uint32_t>(a_.gid), id, a_.pos, 0, -1)) return nullptr;
      AttachedEffect* e = a_.LaunchEffect(id, 0, 0, 0, 0);
      return e;
    };
    if (r.critEffect == 1567) {
      const int x = platform::Rand() % 10, y = platform::Rand() % 10;
      // The four values cover the sign pairs: 0 and 1 keep x positive, 0 and 2 keep y positive.
      // The shift is at most 9 on either axis.
      const int signs = platform::Rand() % 4;
      const C3dVector at{a_.pos.x + static_cast<float>(signs < 2 ? x : -x),
                         a_.pos.y + static_cast<float>(signs % 2 == 0 ? y : -y), a_.pos.z};
      if (effects) {
        if (ManagedEffect* e = effects->LaunchEffect(0, 1567, at, 0, -1))
          effects->SetRotation(e, static_cast<float>(platform::Rand() % 360));
      }
    } else if (r.critEffect == 2132) {
      const C3dVector p = world && world->player ? world->player->pos : a_.pos;
      PlaySoundAt("effect\\ABC_DEFT_STAB2.wav", {p.x - a_.pos.x, 0.0f, p.z - a_.pos.z});
    } else if (r.critEffect >= 0) {
      if (AttachedEffect* e = launch(r.critEffect)) e->SendEffectMsg(&a_, EffectMsg::Level, 1, 0);
    }
    // The second effect.
    if (r.hitEffect == 122) {
      // This value turns the target instead of launching an effect: 350 becomes 440 and wraps to
      // 80.
      a_.angle += 90.0f;
      if (a_.angle > 360.0f) a_.angle -= 360.0f;
    } else if (!(visuals && visuals->RunHitAction(r.skillId, attacker, &a_)) && r.hitEffect >= 0) {
      // Reached when no skill hit action ran. A negative hitEffect, such as the -2 of a self hit,
      // launches nothing.
      AttachedEffect* e = launch(r.hitEffect);
      if (e && (r.hitEffect == 216 || r.hitEffect == 217) && attacker)
        e->SendEffectMsg(&a_, EffectMsg::TargetVectors, RecordParam(&attacker->pos), 0);
    }
    // The numbers.
    const uint32_t blue = 0xFF1E90FFu;
    auto number = [&](int64_t value, uint32_t colour, int kind) { ShowNumber(value, colour, kind); };
    uint32_t lastColour = 0;
    int64_t lastValue = damage;
    int lastKind = 14;
    if (inverted) {
      lastValue = damage, lastColour = 0x00000072u, lastKind = 0;
    } else if (msg == ActorMsg::CriticalHit) {
      OneShotMark(12);
      lastValue = damage, lastColour = 0xFFFFFF00u, lastKind = 16;
    } else if (MonsterJob(targetJob)) {
      // On monster targets the multi-hit messages end with the running total as kind 22; MultiHit
      // and CriticalMultiHit draw their own damage before it. Other targets get a plain red number
      // per hit.
      switch (msg) {
        case ActorMsg::SkillHit:
          OneShotMark(22);
          lastValue = r.total, lastColour = 0xFFFFFFFFu, lastKind = 22;
          break;
        case ActorMsg::SkillMultiHit: lastValue = r.total, lastColour = 0xFFFFFFFFu, lastKind = 22; break;
        case ActorMsg::MultiHit:
          number(damage, r.blueNumbers ? blue : 0xFFFFFFFFu, 21);
          lastValue = r.total, lastColour = 0xFFFFFF00u, lastKind = 22;
          break;
        case ActorMsg::CriticalMultiHit:
          OneShotMark(12);
          number(damage, 0xFFFFFF00u, 16);
          lastValue = r.total, lastColour = 0xFFFFFF00u, lastKind = 22;
          break;
        default: lastValue = damage, lastColour = 0xFFFFFFFFu, lastKind = 14; break;
      }
    } else {
      lastValue = damage, lastColour = 0xFFFF0000u, lastKind = 14;
    }
    // Overrides the final number alone: in a CriticalMultiHit the hit's own number stays yellow
    // and the total turns blue.
    if (r.blueNumbers) lastColour = blue;
    number(lastValue, lastColour, lastKind);
    // The flinch.
    const bool skip = inverted || (IsPcJob(targetJob) && (a_.state == actor::kDead || a_.state == actor::kAttack)) ||
                      a_.state == actor::kDead || msg == ActorMsg::HitNoFlinch || msg == ActorMsg::ColouredHitNoFlinch;
    // A dead actor does not flinch, and a player job in its attack state keeps attacking.
    if (!skip) {
      a_.ChangeState(actor::kHit, 1);
      // Slow flinches above 1.0 go into loopLimit, while 0.5 halves the motion delay.
      if (r.damageSpeed > 1.0f) a_.loopLimit = r.damageSpeed;
      else a_.SetMotionDelay(a_.motionDelay * r.damageSpeed);
    }
  } else if (msg == ActorMsg::LuckyDodge) {
    OneShotMark(13);
  } else if (attacker) {
    if (MonsterJob(attackerJob)) {
      // Statuses 19 and 104 on the player's own actor turn a monster's miss into the guard effect.
      if (static_cast<uint32_t>(a_.gid) == player && visuals &&
          (visuals->IsPlayerStatusActive(19) || visuals->IsPlayerStatusActive(104)))
        a_.Send(ActorMsg::GuardEffect);
      else
        attacker->SendMsg(&a_, ActorMsg::ShowMiss, 0xFFFFFFFF, 0, 0, 0);
    } else {
      attacker->SendMsg(&a_, ActorMsg::ShowMiss, 0xFFFF0000, 0, 0, 0);
    }
  }
  // A pending death waits until at most one queued action remains, so the hits of a series can
  // play out first.
  if (a_.deathPending && a_.delayedActions.size() <= 1) a_.Send(ActorMsg::Die);
}

void ActorMessageHandler::ShowNumber(int64_t value, uint32_t colour, int kind) {
  ActorVisuals* visuals = Visuals();
  if (visuals && visuals->NumbersHidden()) return;
  if (value == -29999) return;
  // Under either status the real amount is replaced by a random one from 10000 to 32000.
  if (a_.IsPlayer() && visuals && (visuals->IsPlayerStatusActive(34) || visuals->IsPlayerStatusActive(347)))
    value = 10000 + platform::Rand() % 22001;
  const std::vector<NumberEntry> entries =
      LayOutNumber(value, visuals && visuals->NumberAbbreviation(), visuals ? visuals->DamageUnitMode() : 0);
  CWorld* world = World();
  if (kind == 22) {
    // An earlier running total gives way to the new one.
    std::vector<CRenderObject*> old;
    // Matches are gathered in a separate list first, because the loop that follows calls Forget on
    // these same marks.
    for (CRenderObject* object : a_.marks.msgObjects)
      if (object && object->classId == 22) old.push_back(object);
    for (CRenderObject* object : old) {
      // Forgotten before deletion, so that marks keeps no pointer to a deleted object.
      a_.marks.Forget(object);
      object->SendMsg(&a_, ActorMsg::EndAllEffects, 0, 0, 0, 0);
      if (world) world->DeleteObject(object);
    }
  }
  if (!visuals || !world) return;
  for (const NumberEntry& entry : entries) {
    std::unique_ptr<CRenderObject> mark = visuals->NewMsgEffect(a_.context_);
    if (!mark) return;
    // The colour is packed as alpha, red, green, blue: 0xFF1E90FF gives 255, 30, 144, 255.
    mark->colorA = static_cast<uint8_t>(colour >> 24);
    mark->colorR = static_cast<uint8_t>(colour >> 16);
    mark->colorG = static_cast<uint8_t>(colour >> 8);
    mark->colorB = static_cast<uint8_t>(colour);
    // The search for an earlier total finds its digits by this value.
    mark->classId = kind;
    mark->SendMsg(&a_, ActorMsg::SetOwner, a_.gid, kind, 0, 0);
    mark->SendMsg(&a_, ActorMsg::SetUpDigit, RecordParam(&a_.pos), entry.sprite, entry.offset, 0);
    mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
    mark->useGroundLight = 0;
    if (kind == 22) mark->zoom = 0.5f;
    // Taken before the move empties the pointer. The world receives ownership, and marks holds a
    // plain pointer that must be forgotten before the object goes.
    CRenderObject* raw = mark.get();
    world->AddObject(std::move(mark));
    a_.marks.msgObjects.push_back(raw);
  }
}

void ActorMessageHandler::ShowMiss(uint32_t colour) {
  ActorVisuals* visuals = Visuals();
  if (!visuals || !visuals->MissShown()) return;
  CRenderObject* mark = visuals->MakeDamageSkinMark(&a_.pos, colour, static_cast<uint32_t>(a_.gid));
  if (!mark) return;
  a_.marks.msgObjects.push_back(mark);
  mark->SendMsg(&a_, ActorMsg::Attach, 0, 0, 0, 0);
  // Counts only misses whose mark was made; OnHit sets the count back to zero when damage comes
  // from someone other than the player.
  ++a_.missCount;
}
