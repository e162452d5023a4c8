/*
 * Turns the skill-use packets into port calls: messages, motions, states and facing for the
 * actors, shouts, and the effects of the skill row tables. A packet handler reads its fields in
 * wire order and checks the reader once at the end, so a short packet touches no actor. Ids then
 * become row objects through FindActor, RowContext gathers them with the amount and level, and the
 * row found for the skill runs on that context. An absent user or target keeps its id in the row
 * object but reaches the visual calls as 0. No use is remembered here; actor state is asked of the
 * port for each packet.
 */
#include "mode/handlers/skills/SkillUseHandlers.h"

#include <algorithm>
#include <initializer_list>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/skills/SkillUsePort.h"
#include "mode/skillrows/SkillRowTable.h"
#include "mode/skillrows/SkillUseRows.h"
#include "network/PacketReader.h"

using skillrows::Obj;
using skillrows::RowObject;

namespace {

// Holds references only, so the ports and the log must outlive the routed handlers.
struct SkillUseContext {
  SkillUsePort& use;
  skillrows::SkillRowOps& ops;
  SessionPort& session;
  HandlerLog& log;
};
using Ctx = SkillUseContext;

bool IsOneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Both ranges include their ends: 1001 and 3998 are monsters, 1000 and 3999 are not.
bool IsMonsterJob(int job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }

// Whether a user found in the world is a monster: by its own job, whatever
// form it shows (the player never is one).
bool IsMonsterUser(SkillUsePort& use, uint32_t id, uint32_t player) {
  // Callers first make sure the actor is present, since its job is asked for here.
  return id != player && IsMonsterJob(use.Job(id));
}

// Skills used on a packed cell, on a ground unit, and skills that show nothing more.
constexpr std::initializer_list<int> kCellSkills = {12, 18, 21, 70, 79, 83, 85, 89, 110, 478, 723, 733, 769,
                                                    5006, 5028, 5042};
// These uses still get their shout, motion and facing; only the row or the scripted effect is left
// out. Skills 12, 15 and 18 show that the lists are independent: 12 and 18 also face a cell, 15
// does not.
constexpr std::initializer_list<int> kSilentSkills = {12, 15, 18, 24, 264, 601, 2222, 2223, 2224, 2229, 2304};
// Skills whose user keeps its state.
constexpr std::initializer_list<int> kNoMotionState = {263, 272, 273, 371, 2327, 2328, 2329, 2579, 5203, 5316,
                                                       5322, 5327};

// The actor of an id: the player's own for the player's account id.
RowObject FindActor(SkillUsePort& use, Obj who, uint32_t id, uint32_t player) {
  // The id is kept even when nothing was found, so test `present` before using it on the port.
  const bool present = id == player ? use.HasPlayer() : use.HasActor(id);
  return {who, present, id};
}

// A row's context of a use: the objects found, the amount and level.
SkillRowContext RowContext(SkillUsePort& use, skillrows::SkillRowOps& ops, int skill, int32_t amount, int level,
                           const RowObject& s, const RowObject& t, uint32_t player) {
  // The cell and the objects U and O are not filled in here; a caller whose rows need them sets
  // them before running the row.
  SkillRowContext context;
  context.skillId = skill;
  context.amount = amount;
  context.level = level;
  context.minimum = use.MinimumEffects();
  context.serviceType = use.ServiceType();
  context.sourceId = s.id;
  context.targetId = t.id;
  context.playerId = player;
  context[Obj::S] = s;
  context[Obj::T] = t;
  context[Obj::P] = {Obj::P, use.HasPlayer(), player};
  context.ops = &ops;
  return context;
}

// A skill without a row in the table is no error: nothing runs.
void RunRowOf(const skillrows::SkillRowTable& table, SkillRowContext& context) {
  if (const skillrows::SkillRow* row = table.Find(context.skillId)) skillrows::RunSkillRow(*row, context);
}

// The common steps of 0x0114, 0x0115 and 0x01DE: message 37 to the user, for
// 0x01DE (`withEffects`) the hit action and the built-in effects, then the
// shout or the monster's motion.
void SkillUse(Ctx& c, const SkillUseRecord& record, uint32_t sourceId, bool withEffects) {
  SkillUsePort& use = c.use;
  const uint32_t player = use.AccountId();
  const uint32_t targetId = static_cast<uint32_t>(record.targetGid);
  // This return comes before message 37, so such a use leaves no trace at all.
  if (withEffects && record.skillId == 2242 && targetId == player) return;
  const RowObject s = FindActor(use, Obj::S, sourceId, player);
  if (s.present) {
    use.SkillUsed(sourceId, false, record);
  } else if (use.HasGroundUnit(sourceId)) {
    // A ground unit as source gets the message, but it is no actor: from here on the user counts
    // as absent and is passed as 0.
    use.SkillUsed(sourceId, true, record);
  }
  if (withEffects) {
    const RowObject t = FindActor(use, Obj::T, targetId, player);
    const bool unit = !t.present && use.HasGroundUnit(targetId);
    // The target goes in as an actor or as a ground unit, never both, because the unit is looked
    // up only when no actor has the id.
    use.SkillHitAction(record.skillId, s.present ? sourceId : 0, t.present ? targetId : 0, unit ? targetId : 0);
    SkillRowContext context = RowContext(use, c.ops, record.skillId, record.damage, record.level, s, t, player);
    // Hit rows need both sides, while the target rows below run even when the user is out of
    // sight. Both share one context, so what a hit row changes in it is seen by the target row.
    if (s.present && t.present) RunRowOf(skillrows::SkillHitRows(), context);
    if (s.present && record.skillId == 2203) use.ChangeState(sourceId, 7);
    if (t.present) RunRowOf(skillrows::SkillHitTargetRows(), context);
  }
  const bool monster = s.present && IsMonsterUser(use, sourceId, player);
  // An absent user also takes this branch and shouts as user 0.
  if (!monster) {
    use.Shout(record.skillId, s.present ? sourceId : 0, record.level);
    return;
  }
  if (withEffects && IsOneOf(use.ActorKind(sourceId), {10, 13, 14})) use.Shout(record.skillId, sourceId, record.level);
  // Motion numbers count from 1 and each spans eight actions: number 3 gives action (3 - 1) * 8 =
  // 16. A first value of -1 means no motion, and loop type 0 plays it once.
  if (const auto info = use.MonsterSkillMotion(use.DisplayJob(sourceId), record.skillId); info && info->first != -1)
    use.SetAction(sourceId, (info->first - 1) * 8, info->second == 0);
}

// The fields the three packets share up to the damage.
SkillUseRecord UseHead(PacketReader& in, uint32_t& source) {
  SkillUseRecord r;
  r.skillId = in.U16();
  source = in.U32();
  r.targetGid = static_cast<int32_t>(in.U32());
  r.unused = static_cast<int32_t>(in.U32());
  r.attackMotion = static_cast<int32_t>(in.U32());
  r.damageMotion = static_cast<int32_t>(in.U32());
  return r;
}

// The fields after the damage.
void UseTail(PacketReader& in, SkillUseRecord& r) {
  r.level = in.I16();
  r.count = in.I16();
  r.actionType = in.U8();
}

// 0x0114 (damage i16), 0x0115 (the cell, then damage i16) and 0x01DE
// (damage i32, with the built-in effects).
void OnSkillUsed(PacketReader& in, Ctx& c) {
  uint32_t source = 0;
  SkillUseRecord r = UseHead(in, source);
  const bool knockBack = in.Id() == 0x0115;
  if (knockBack) {
    r.cellX = in.I16();
    r.cellY = in.I16();
  }
  const bool wide = in.Id() == 0x01DE;
  // The narrow forms are sign-extended, so a negative 16-bit damage stays negative in the record.
  r.damage = wide ? in.I32() : int32_t{in.I16()};
  UseTail(in, r);
  // Only 0x0115 carries a cell; for the other two the record's cell was never read and must not be
  // checked.
  if (!in.Ok() || (knockBack && !CellsOnMap(c.session, c.log, in.Id(), {{r.cellX, r.cellY}}))) return;
  SkillUse(c, r, source, wide);
}

// 0x0117: a skill used on a cell.
void OnGroundSkillUse(PacketReader& in, Ctx& c) {
  GroundSkillRecord r;
  r.skillId = in.U16();
  const uint32_t sourceId = in.U32();
  r.level = in.I16();
  r.cellX = in.I16();
  r.cellY = in.I16();
  r.unused = static_cast<int32_t>(in.U32());
  if (!in.Ok() || !CellsOnMap(c.session, c.log, in.Id(), {{r.cellX, r.cellY}})) return;
  SkillUsePort& use = c.use;
  const uint32_t player = use.AccountId();
  const RowObject s = FindActor(use, Obj::S, sourceId, player);
  if (s.present) use.GroundSkillUsed(sourceId, r);
  // The packet has no amount and no target actor, so the level serves as both amount and level and
  // T is marked absent.
  SkillRowContext context = RowContext(use, c.ops, r.skillId, r.level, r.level, s, {Obj::T, false, 0}, player);
  context.cellX = r.cellX;
  context.cellY = r.cellY;
  context.cell = c.ops.CellPosition(r.cellX, r.cellY);
  // A monster's use ends in this branch, without the shout or the visual action on the cell.
  if (s.present && IsMonsterUser(use, sourceId, player)) {
    // Monsters get two of the built-in effects only.
    if (r.skillId == 712) c.ops.Attach(s, 409, std::nullopt);
    if (r.skillId == 736) RunRowOf(skillrows::GroundSkillRows(), context);
    return;
  }
  use.Shout(r.skillId, s.present ? sourceId : 0, r.level);
  // The row replaces the generic visual action; a skill gets one or the other.
  if (skillrows::GroundSkillRows().Find(r.skillId))
    RunRowOf(skillrows::GroundSkillRows(), context);
  else
    use.GroundSkillAction(r.skillId, r.cellX, r.cellY, r.level, s.present ? sourceId : 0);
}

// 0x011A (amount i16) and 0x09CB (amount i32).
void OnNoDamageNotice(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const int32_t amount = in.Id() == 0x09CB ? in.I32() : int32_t{in.I16()};
  // The target comes first on the wire, and declarators are evaluated left to right, so their
  // order matters. The call below takes the source first.
  const uint32_t target = in.U32(), source = in.U32();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  OnSkillNoDamage(c.use, c.ops, skillrows::BuiltInSkillRows(), skill, amount, source, target, result);
}

}  // namespace

// For example, amount 0 gives 1 and amount 25 gives 10, but 25 for skill 9 stays 25.
int SkillRowLevel(int skill, int32_t amount) {
  if (amount < 1) return 1;
  if (skill == 9) return amount;
  return std::min(amount, 10);
}

void OnSkillNoDamage(SkillUsePort& use, skillrows::SkillRowOps& ops, const skillrows::SkillRowTable& rows,
                     uint16_t skill, int32_t amount, uint32_t sourceId, uint32_t targetId, uint8_t result) {
  const uint32_t player = use.AccountId();
  const RowObject s = FindActor(use, Obj::S, sourceId, player);
  if (s.present) {
    if (skill == 249 || skill == 8220) use.ChangeState(sourceId, 2);
    const bool monster = IsMonsterUser(use, sourceId, player);
    // Skills 334 and 335 shout with the target's id in place of the amount; widening to 64 bits
    // keeps a large unsigned id from turning negative.
    if (!monster && skill != 9) use.Shout(skill, sourceId, skill == 334 || skill == 335 ? int64_t{targetId} : amount);
    // Only a monster's motion takes the place of the skill's motion state.
    bool motion = false;
    // Skill 9 plays a table motion for other users too, but `motion` stays false for them, so
    // their state change below still happens.
    if (monster || skill == 9) {
      if (const auto info = use.MonsterSkillMotion(use.DisplayJob(sourceId), skill); info && info->first != -1) {
        use.SetAction(sourceId, (info->first - 1) * 8, info->second == 0);
        motion = monster;
      }
    }
    if (monster) use.Shout(skill, sourceId, amount);
    if (!motion && !IsOneOf(skill, kNoMotionState)) {
      int state = use.SkillMotionState(skill);
      // State 1 is kept only for an actor already in it; from any other state the user goes to 7.
      if (state == 1 && use.ActorState(sourceId) != 1) state = 7;
      use.ChangeState(sourceId, state);
    }
  }
  const RowObject t = FindActor(use, Obj::T, targetId, player);
  if (IsOneOf(skill, kCellSkills)) {
    // For these skills the target field is a packed cell, x in the high half and y in the low:
    // 0x00640032 is cell (100, 50).
    if (s.present) use.FaceCell(sourceId, static_cast<int>(targetId >> 16), static_cast<int>(targetId & 0xFFFF));
  } else if (skill == 124 || skill == 131) {
    if (s.present && use.HasGroundUnit(targetId)) use.FaceUnit(sourceId, targetId);
  } else {
    if (skill == 244 && sourceId == player) use.HomunculusDismissed();
    if (s.present && t.present && sourceId != targetId) use.FaceActor(sourceId, targetId);
  }
  // Facing and the homunculus dismissal above happen even when the result is 0.
  if (result == 0 || IsOneOf(skill, kSilentSkills)) return;

  if (const skillrows::SkillRow* row = rows.Find(skill)) {
    SkillRowContext context = RowContext(use, ops, skill, amount, SkillRowLevel(skill, amount), s, t, player);
    context[Obj::U] = {Obj::U, use.HasGroundUnit(targetId), targetId};
    // O is set only when a present target has an owner id, and that owner may itself be absent.
    if (t.present)
      if (const auto owner = use.OwnerOf(targetId)) context[Obj::O] = FindActor(use, Obj::O, *owner, player);
    skillrows::RunSkillRow(*row, context);
    return;
  }
  const uint32_t user = s.present ? sourceId : 0, target = t.present ? targetId : 0;
  // Without a row both calls are made; the visual action does not depend on what the script
  // returned.
  use.ScriptedSkillEffect(skill, amount, user, target);
  use.NoDamageAction(skill, amount, user, target);
}

// The context is made in the kit's store, not as a local, because the handlers use it long after
// this function returns.
void RegisterSkillUse(MapGroupKit& kit) {
  auto& c = kit.store.Make(SkillUseContext{kit.ports.Get<SkillUsePort>(), kit.ports.Get<skillrows::SkillRowOps>(),
                                           kit.ports.Get<SessionPort>(), kit.log});
  kit.router.Group("skill use", c)
      .On<&OnSkillUsed>(0x0114, 0x0115, 0x01DE)
      .On<&OnGroundSkillUse>(0x0117)
      .On<&OnNoDamageNotice>(0x011A, 0x09CB);
}
