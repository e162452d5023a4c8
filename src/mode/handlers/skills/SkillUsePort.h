#pragma once
// Skill uses as the map-server handlers reach them: who the user and target
// are, the user's shout, motion and facing, and what the skill scripts and
// visual actions do with a use. The effects of the built-in rows go through
// SkillRowOps.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "mode/router/PortCalls.h"
#include "world/actors/ActorRecords.h"

class SkillUsePort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  virtual uint32_t AccountId() { return Ask<uint32_t>("account id"); }
  // Whether the player's own actor exists.
  virtual bool HasPlayer() { return AskOr<bool>(true, "player actor"); }
  virtual bool HasActor(uint32_t id) { return Ask<bool>("actor", id); }
  virtual bool HasGroundUnit(uint32_t id) { return Ask<bool>("ground unit", id); }
  virtual int DisplayJob(uint32_t id) { return Ask<int>("display job", id); }
  // The actor's kind byte (10, 13 and 14 are monsters that shout).
  virtual int ActorKind(uint32_t id) { return Ask<int>("actor kind", id); }
  // The account id kept in the actor's owner field; nothing without one.
  virtual std::optional<uint32_t> OwnerOf(uint32_t id) { return Ask<std::optional<uint32_t>>("owner", id); }
  virtual bool MinimumEffects() { return Ask<bool>("minimum effects"); }
  virtual int ServiceType() { return Ask<int>("service type"); }

  // The game mode's skill-name shout (message 86) for the user (0: none).
  virtual void Shout(int skill, uint32_t user, int64_t value) {
    RecordLine("shout", "shout skill " + std::to_string(skill) + " by " + std::to_string(user) + " value " +
                            std::to_string(value));
  }
  // The monster action table's motion of a skill for a job: action number
  // and loop type; nothing without an entry.
  virtual std::optional<std::pair<int, int>> MonsterSkillMotion(int job, int skill) {
    return Ask<std::optional<std::pair<int, int>>>("monster skill motion", job, skill);
  }
  virtual void SetAction(uint32_t id, int action, bool once) {
    RecordLine("set action", "actor " + std::to_string(id) + " action " + std::to_string(action) +
                                 (once ? " once" : " looping"));
  }
  virtual int ActorState(uint32_t id) { return Ask<int>("actor state", id); }
  virtual void ChangeState(uint32_t id, int state) {
    RecordLine("change state", "actor " + std::to_string(id) + " state " + std::to_string(state));
  }
  // The skill's motion state of the client state's skill action table.
  virtual int SkillMotionState(int skill) { return AskOr<int>(7, "skill motion state", skill); }
  virtual void FaceCell(uint32_t id, int x, int y) {
    RecordLine("face", "actor " + std::to_string(id) + " faces cell " + std::to_string(x) + "," + std::to_string(y));
  }
  // Faces a ground unit (one that exists).
  virtual void FaceUnit(uint32_t id, uint32_t unit) {
    RecordLine("face", "actor " + std::to_string(id) + " faces unit " + std::to_string(unit));
  }
  virtual void FaceActor(uint32_t id, uint32_t target) {
    RecordLine("face", "actor " + std::to_string(id) + " faces actor " + std::to_string(target));
  }
  // The player's homunculus is gone: its windows close and its data clear.
  virtual void HomunculusDismissed() { RecordLine("homunculus dismissed", "homunculus windows closed, data cleared"); }
  // The skill-effect script's effect of a use (a user or target of 0 is
  // absent); false when the script has none.
  virtual bool ScriptedSkillEffect(int skill, int32_t amount, uint32_t user, uint32_t target) {
    RecordLine("scripted skill effect", "scripted effect of skill " + std::to_string(skill) + " amount " +
                                            std::to_string(amount) + " by " + std::to_string(user) + " on " +
                                            std::to_string(target));
    return false;
  }
  // Message 37 to the user (an actor, or a ground unit when `unit`).
  virtual void SkillUsed(uint32_t id, bool unit, const SkillUseRecord& r) {
    RecordLine("skill used", std::string(unit ? "unit " : "actor ") + std::to_string(id) + " uses skill " +
                                 std::to_string(r.skillId) + " on " + std::to_string(r.targetGid) + ": damage " +
                                 std::to_string(r.damage) + " level " + std::to_string(r.level) + " hits " +
                                 std::to_string(r.count) + " type " + std::to_string(r.actionType) + " cell " +
                                 std::to_string(r.cellX) + "," + std::to_string(r.cellY) + " delays " +
                                 std::to_string(r.attackMotion) + "/" + std::to_string(r.damageMotion));
  }
  // The skill's visual action for a hit (0: absent).
  virtual void SkillHitAction(int skill, uint32_t user, uint32_t target, uint32_t unit) {
    RecordLine("hit action", "visual hit action of skill " + std::to_string(skill) + " by " + std::to_string(user) +
                                 " on " + std::to_string(target) + " unit " + std::to_string(unit));
  }
  // Message 38 to the user.
  virtual void GroundSkillUsed(uint32_t id, const GroundSkillRecord& r) {
    RecordLine("ground skill used", "actor " + std::to_string(id) + " uses skill " + std::to_string(r.skillId) +
                                        " on cell " + std::to_string(r.cellX) + "," + std::to_string(r.cellY) +
                                        " level " + std::to_string(r.level));
  }
  // The skill's visual action on a cell (user 0: absent).
  virtual void GroundSkillAction(int skill, int x, int y, int level, uint32_t user) {
    RecordLine("ground action", "visual ground action of skill " + std::to_string(skill) + " at " +
                                    std::to_string(x) + "," + std::to_string(y) + " level " + std::to_string(level) +
                                    " by " + std::to_string(user));
  }
  // The skill's visual action for a use without damage.
  virtual void NoDamageAction(int skill, int32_t amount, uint32_t user, uint32_t target) {
    RecordLine("no damage action", "visual action of skill " + std::to_string(skill) + " amount " +
                                       std::to_string(amount) + " by " + std::to_string(user) + " on " +
                                       std::to_string(target));
  }
};
