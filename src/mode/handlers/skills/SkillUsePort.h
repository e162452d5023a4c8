#pragma once
// Skill uses as the map-server handlers reach them: who the user and target
// are, the user's shout, motion and facing, and what the skill scripts and
// visual actions do with a use. The effects of the built-in rows go through
// SkillRowOps.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "world/actors/ActorRecords.h"

class SkillUsePort {
 public:
  virtual ~SkillUsePort() = default;
  virtual uint32_t AccountId() = 0;
  // Whether the player's own actor exists.
  virtual bool HasPlayer() = 0;
  virtual bool HasActor(uint32_t id) = 0;
  virtual bool HasGroundUnit(uint32_t id) = 0;
  // The job the actor shows (its costume or mount form, say): it names the
  // actor in the monster skill table.
  virtual int DisplayJob(uint32_t id) = 0;
  // The actor's own job, whatever form it shows: it tells a monster.
  virtual int Job(uint32_t id) = 0;
  // The actor's kind byte (10, 13 and 14 are monsters that shout).
  virtual int ActorKind(uint32_t id) = 0;
  // The account id kept in the actor's owner field; nothing without one.
  virtual std::optional<uint32_t> OwnerOf(uint32_t id) = 0;
  virtual bool MinimumEffects() = 0;
  virtual int ServiceType() = 0;

  // The game mode's skill-name shout (message 86) for the user (0: none).
  virtual void Shout(int skill, uint32_t user, int64_t value) = 0;
  // The monster action table's motion of a skill for a job: action number
  // and loop type; nothing without an entry.
  virtual std::optional<std::pair<int, int>> MonsterSkillMotion(int job, int skill) = 0;
  virtual void SetAction(uint32_t id, int action, bool once) = 0;
  virtual int ActorState(uint32_t id) = 0;
  virtual void ChangeState(uint32_t id, int state) = 0;
  // The skill's motion state of the client state's skill action table.
  virtual int SkillMotionState(int skill) = 0;
  virtual void FaceCell(uint32_t id, int x, int y) = 0;
  // Faces a ground unit (one that exists).
  virtual void FaceUnit(uint32_t id, uint32_t unit) = 0;
  virtual void FaceActor(uint32_t id, uint32_t target) = 0;
  // The player's homunculus is gone: its windows close and its data clear.
  virtual void HomunculusDismissed() = 0;
  // The skill-effect script's effect of a use (a user or target of 0 is
  // absent); false when the script has none.
  virtual bool ScriptedSkillEffect(int skill, int32_t amount, uint32_t user, uint32_t target) = 0;
  // Message 37 to the user (an actor, or a ground unit when `unit`).
  virtual void SkillUsed(uint32_t id, bool unit, const SkillUseRecord& r) = 0;
  // The skill's visual action for a hit (0: absent).
  virtual void SkillHitAction(int skill, uint32_t user, uint32_t target, uint32_t unit) = 0;
  // Message 38 to the user.
  virtual void GroundSkillUsed(uint32_t id, const GroundSkillRecord& r) = 0;
  // The skill's visual action on a cell (user 0: absent).
  virtual void GroundSkillAction(int skill, int x, int y, int level, uint32_t user) = 0;
  // The skill's visual action for a use without damage.
  virtual void NoDamageAction(int skill, int32_t amount, uint32_t user, uint32_t target) = 0;
};
