#include "mode/handlers/skills/SkillUseHandlers.h"

#include <algorithm>
#include <initializer_list>

#include "mode/handlers/skills/SkillUsePort.h"
#include "mode/skillrows/SkillRowTable.h"
#include "network/PacketReader.h"

using skillrows::Obj;
using skillrows::RowObject;

namespace {

struct SkillUseContext {
  SkillUsePort& use;
  skillrows::SkillRowOps& ops;
};
using Ctx = SkillUseContext;

bool IsOneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool IsMonsterJob(int job) { return (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999); }

// Skills used on a packed cell, on a ground unit, and skills that show nothing more.
constexpr std::initializer_list<int> kCellSkills = {12, 18, 21, 70, 79, 83, 85, 89, 110, 478, 723, 733, 769,
                                                    5006, 5028, 5042};
constexpr std::initializer_list<int> kSilentSkills = {12, 15, 18, 24, 264, 601, 2222, 2223, 2224, 2229, 2304};
// Skills whose user keeps its state.
constexpr std::initializer_list<int> kNoMotionState = {263, 272, 273, 371, 2327, 2328, 2329, 2579, 5203, 5316,
                                                       5322, 5327};

// The actor of an id: the player's own for the player's account id.
RowObject FindActor(SkillUsePort& use, Obj who, uint32_t id, uint32_t player) {
  const bool present = id == player ? use.HasPlayer() : use.HasActor(id);
  return {who, present, id};
}

// 0x011A: amount i16.
void OnSkillNoDamage011A(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const int16_t amount = in.I16();
  const uint32_t target = in.U32(), source = in.U32();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  OnSkillNoDamage(c.use, c.ops, skillrows::BuiltInSkillRows(), skill, amount, source, target, result);
}

// 0x09CB: amount i32.
void OnSkillNoDamage09CB(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const int32_t amount = in.I32();
  const uint32_t target = in.U32(), source = in.U32();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  OnSkillNoDamage(c.use, c.ops, skillrows::BuiltInSkillRows(), skill, amount, source, target, result);
}

}  // namespace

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
    const int job = use.DisplayJob(sourceId);
    const bool monster = sourceId != player && IsMonsterJob(job);
    if (!monster && skill != 9) use.Shout(skill, sourceId, skill == 334 || skill == 335 ? int64_t{targetId} : amount);
    bool motion = false;
    if (monster || skill == 9) {
      if (const auto info = use.MonsterSkillMotion(job, skill); info && info->first != -1) {
        use.SetAction(sourceId, (info->first - 1) * 8, info->second == 0);
        motion = true;
      }
    }
    if (monster) use.Shout(skill, sourceId, amount);
    if (!motion && !IsOneOf(skill, kNoMotionState)) {
      int state = use.SkillMotionState(skill);
      if (state == 1 && use.ActorState(sourceId) != 1) state = 7;
      use.ChangeState(sourceId, state);
    }
  }
  const RowObject t = FindActor(use, Obj::T, targetId, player);
  if (IsOneOf(skill, kCellSkills)) {
    if (s.present) use.FaceCell(sourceId, static_cast<int>(targetId >> 16), static_cast<int>(targetId & 0xFFFF));
  } else if (skill == 124 || skill == 131) {
    if (s.present && use.HasGroundUnit(targetId)) use.FaceUnit(sourceId, targetId);
  } else {
    if (skill == 244 && sourceId == player) use.HomunculusDismissed();
    if (s.present && t.present && sourceId != targetId) use.FaceActor(sourceId, targetId);
  }
  if (result == 0 || IsOneOf(skill, kSilentSkills)) return;

  if (const skillrows::SkillRow* row = rows.Find(skill)) {
    SkillRowContext context;
    context.skillId = skill;
    context.amount = amount;
    context.level = SkillRowLevel(skill, amount);
    context.minimum = use.MinimumEffects();
    context.serviceType = use.ServiceType();
    context.sourceId = sourceId;
    context.targetId = targetId;
    context.playerId = player;
    context[Obj::S] = s;
    context[Obj::T] = t;
    context[Obj::U] = {Obj::U, use.HasGroundUnit(targetId), targetId};
    context[Obj::P] = {Obj::P, use.HasPlayer(), player};
    if (t.present)
      if (const auto owner = use.OwnerOf(targetId))
        context[Obj::O] = FindActor(use, Obj::O, *owner, player);
    context.ops = &ops;
    skillrows::RunSkillRow(*row, context);
    return;
  }
  const uint32_t user = s.present ? sourceId : 0, target = t.present ? targetId : 0;
  use.ScriptedSkillEffect(skill, amount, user, target);
  use.NoDamageAction(skill, amount, user, target);
}

void RegisterSkillUse(MapGroupKit& kit) {
  auto& c = kit.store.Make(SkillUseContext{kit.ports.Get<SkillUsePort>(), kit.ports.Get<skillrows::SkillRowOps>()});
  kit.router.Group("skill use", c).On<&OnSkillNoDamage011A>(0x011A).On<&OnSkillNoDamage09CB>(0x09CB);
}
