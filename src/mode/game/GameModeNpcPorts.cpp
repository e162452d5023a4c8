/*
 * Answers the NPC actors and the companion AI from the client state, read anew on each call, and
 * from the current game mode, which each method that needs it fetches through Mode(). No answer is
 * cached, so each holds only for the moment it is given. Without a game mode, the cell,
 * target-skill and quest-mark queries answer false. For a companion kind, 0 is the homunculus, and
 * several methods treat any other value as the mercenary.
 */
#include "mode/game/GameModeNpcPorts.h"

#include "state/skills/SkillAttackRange.h"

#include <cstdio>

#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeActorPorts.h"
#include "state/ClientState.h"
#include "state/skills/SkillAttackRange.h"
#include "world/sprites/MsgEffect.h"

namespace {

// Id 0 never matches, or a stored id of 0 would claim actor 0 as the player's own. The cast
// compares the 32 bits alone, so an id above 0x7FFFFFFF still matches when it is stored as a
// negative number.
bool SameId(int32_t mine, uint32_t id) { return id != 0 && static_cast<uint32_t>(mine) == id; }

}  // namespace

bool GameModeNpcPorts::IsMyHomunculusId(uint32_t id) const { return SameId(state_.Companions().homunId, id); }
bool GameModeNpcPorts::IsMyMercenaryId(uint32_t id) const { return SameId(state_.Companions().mercId, id); }

bool GameModeNpcPorts::UserScript(int kind) const {
  return kind == 0 ? state_.Companions().homun.onHoUserAI != 0 : state_.Companions().merc.onMerUserAI != 0;
}

bool GameModeNpcPorts::CompanionTarget(int kind, uint32_t& target) const {
  // The kind indexes the orders array below, so other values must be turned away first; target is
  // then left unwritten.
  if (kind != 0 && kind != 1) return false;
  const CompanionOrder& order = state_.Companions().orders[kind];
  // The id is written even when the order is not marked, so the caller must go by the return
  // value.
  target = order.targetId;
  return order.targetMarked;
}

uint32_t GameModeNpcPorts::HomunculusId() const {
  return state_.Companions().homunId > 0 ? static_cast<uint32_t>(state_.Companions().homunId) : 0;
}

uint32_t GameModeNpcPorts::MercenaryId() const {
  return state_.Companions().mercId > 0 ? static_cast<uint32_t>(state_.Companions().mercId) : 0;
}

int32_t GameModeNpcPorts::GaugeWord(int kind, int index) const {
  if (kind != -1) return 0;
  switch (index) {
    case 0: return state_.Status().hp;
    case 1: return state_.Status().hpMax;
    case 2: return state_.Status().sp;
    case 3: return state_.Status().spMax;
    default: return 0;
  }
}

bool GameModeNpcPorts::TraceOn() const { return toggles_ && toggles_->On(CmdSwitch::kTraceAi); }

bool GameModeNpcPorts::IsReachableCell(int x, int y) const {
  CGameMode* mode = Mode();
  int cx = x, cy = y;
  // ReachableWalkCell takes the cell by reference and may change it. The copies show whether it
  // did: the asked cell counts as reachable only when it comes back unchanged.
  return mode && mode->ReachableWalkCell(cx, cy) && cx == x && cy == y;
}

bool GameModeNpcPorts::FindReachableCell(int& x, int& y) const {
  CGameMode* mode = Mode();
  // Here a changed cell is welcome, as x and y carry the answer back to the caller.
  return mode && mode->ReachableWalkCell(x, y);
}

bool GameModeNpcPorts::CompanionSkillRange(int kind, int32_t skill, int32_t& range) const {
  const state::SkillOwner owner = kind == 0 ? state::SkillOwner::Homunculus : state::SkillOwner::Mercenary;
  // The first entry with the skill's id decides; without one, range keeps the caller's value.
  for (const state::SkillEntry& entry : state_.Skills().lists.Companion(owner))
    if (entry.skillId == skill) {
      range = entry.range;
      return true;
    }
  return false;
}

int32_t GameModeNpcPorts::SkillRange(int32_t skill, int32_t level) const {
  return state::SkillAttackRange(state_.Skills().lists, state_.m_luaBridge.get(), skill, level);
}

bool GameModeNpcPorts::IsPlayerTargetSkill(int32_t skill) const {
  CGameMode* mode = Mode();
  return mode && mode->InputFacts().IsPlayerTargetSkill(skill);
}

bool GameModeNpcPorts::FindQuestMark(uint32_t npcId, int16_t& kind, uint16_t& icon) const {
  CGameMode* mode = Mode();
  if (!mode) return false;
  for (const QuestNpcMark& mark : mode->overlays.minimap.questNpcs) {
    if (mark.npcId != npcId) continue;
    kind = mark.effect;
    icon = static_cast<uint16_t>(mark.icon);
    return true;
  }
  return false;
}

CMsgEffect* GameModeNpcPorts::MakeMsgEffect(int kind, const C3dVector& at, uint32_t ownerId, bool displayed) {
  // The mark follows the point it is given (the owner's position).
  C3dVector* point = const_cast<C3dVector*>(&at);
  // The cast gives null when the port returns null or an object that is not a CMsgEffect.
  return dynamic_cast<CMsgEffect*>(ports_.MakeMsgEffect(kind, point, ownerId, displayed ? 1 : 0));
}

void GameModeNpcPorts::ClearSpecialAction(int kind) {
  if (kind == 0) state_.Companions().homun.aiEvent = 0;
}

int32_t GameModeNpcPorts::SpecialAction(int kind) const { return kind == 0 ? state_.Companions().homun.aiEvent : 0; }

uint32_t GameModeNpcPorts::AttackInterval(int kind) const {
  const state::CompanionsRecord& companions = state_.Companions();
  const int32_t delay = kind == 0 ? companions.homun.combat[7] : companions.merc.shorts[7];
  // A negative delay becomes 0, since a plain cast would turn -1 into an interval of 4294967295.
  return delay > 0 ? static_cast<uint32_t>(delay) : 0;
}

int32_t GameModeNpcPorts::AttackRange(int kind) const {
  const state::CompanionsRecord& companions = state_.Companions();
  return kind == 0 ? companions.homun.range : companions.merc.value78;
}
