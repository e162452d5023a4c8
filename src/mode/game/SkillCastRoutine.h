#pragma once
// The game mode's showing of a skill cast: the chat line of the player's and
// the party members' casts, the announcement, the skill action's reaction,
// the casting motion, the cast effects around the caster for the cast time,
// and the mark on the target (a ground scope on a cell, a marker effect on an
// actor). Everything goes through a stage of small operations on actors by
// account id, so that the routine runs the same over the world and in tests.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "mode/handlers/skills/SkillCastPort.h"
#include "shell/ActorMsg.h"

// What the routine reads of an actor.
struct CastActorFacts {
  bool isPlayer = false;
  bool partyMember = false;  // a party member whose offline mark is clear
  bool monster = false;
  int32_t displayJob = 0;
  uint8_t kind = 0;      // the actor's kind byte
  float angle = 0.0f;    // its rotation in degrees
  float frameDelay = 0.0f;
};

// One effect the cast launches. Managed: through the effect manager with the
// owner at its position; Attached: made by the owner itself; Ground: at the
// world centre of cell (cellX, cellY) without an owner.
struct CastLaunch {
  enum class How : uint8_t { Managed, Attached, Ground };
  int32_t effect = 0;
  uint32_t owner = 0;
  How how = How::Managed;
  std::optional<int32_t> playTime{};  // ms
  int32_t startDelay = 0;            // ms
  std::optional<int32_t> lifetime{};  // the effect's lifetime field
  const char* soundCue = nullptr;    // a sound cue at frame 0
  uint32_t positionOf = 0;           // effect message 14 with this actor's position
  int32_t cellX = 0, cellY = 0;
};

class SkillCastStage {
 public:
  virtual ~SkillCastStage() = default;
  // --- actors and texts
  virtual std::optional<CastActorFacts> Actor(uint32_t id) = 0;
  virtual std::string ActorName(uint32_t id) = 0;
  virtual std::optional<std::string> NameCard(uint32_t id) = 0;
  virtual std::string Msg(int id) = 0;
  virtual std::string SkillName(int32_t skill) = 0;
  virtual void ChatLine(const std::string& text, uint32_t colour, int kind) = 0;
  // Game-mode message 86: the skill's name announced over the caster.
  virtual void AnnounceSkill(int32_t skill, uint32_t caster, uint32_t target) = 0;
  // --- effects
  virtual bool IsEffectRegistered(int32_t effect) = 0;
  virtual void Launch(const CastLaunch& launch) = 0;
  // The game mode's launch of an effect from one actor toward another.
  virtual void LaunchToward(int32_t effect, uint32_t from, uint32_t to) = 0;
  // Starts the owner's running effect again; false when none runs.
  virtual bool RestartEffect(uint32_t owner, int32_t effect) = 0;
  // The orb effect running on the owner gives up one orb for the skill.
  virtual void ConsumeOrb(uint32_t owner, int32_t effect, int32_t skill) = 0;
  virtual void PlayWave(const char* wave) = 0;
  virtual bool MinimumEffects() = 0;
  virtual float CameraAngle() = 0;
  // --- actor changes
  virtual void MessageActor(uint32_t id, ActorMsg msg, int64_t par1 = 0, int64_t par2 = 0) = 0;
  virtual void ChangeState(uint32_t id, int32_t state) = 0;
  virtual void FaceActor(uint32_t id, uint32_t toward) = 0;
  virtual void FaceCell(uint32_t id, int32_t x, int32_t y) = 0;
  virtual void FreezeMotion(uint32_t id, uint32_t ms) = 0;
  // Plays one action without repeating its motions (loop: held until
  // durationMs has passed; no loop: without an end time).
  virtual void PlayAction(uint32_t id, int action, bool loop, uint32_t durationMs) = 0;
  // The actor's attack speed from a motion time (the delay of its next action).
  virtual void SetMotionSpeed(uint32_t id, uint32_t value) = 0;
  virtual void SetFrameDelay(uint32_t id, float delay) = 0;
  // The monster skill table's action and loop type (nothing: no entry).
  virtual std::optional<std::pair<int, int>> MonsterSkillAction(uint32_t caster, int32_t skill) = 0;
  virtual void StartAction(uint32_t id, int action, bool loop) = 0;
  virtual void GroundScope(uint32_t caster, int32_t x, int32_t y, uint32_t castTime, int32_t skill) = 0;
  // The caster's cell (ground scopes under the caster).
  virtual std::pair<int32_t, int32_t> CellOf(uint32_t id) = 0;
  // --- the skill tables and the registered skill actions
  // The caster's cast effect and cast state for the skill and its element.
  virtual std::pair<int32_t, int32_t> CastInfo(int32_t skill, uint32_t property, uint32_t caster) = 0;
  // Each answers whether an action is registered for the skill.
  virtual bool RunCastAction(int32_t skill, uint32_t caster, uint32_t target) = 0;
  virtual bool RunCastEffect(int32_t skill, uint32_t castTime, uint32_t caster) = 0;
  virtual void RunCastAtPosition(int32_t skill, uint32_t castTime, uint32_t target, int32_t x, int32_t y) = 0;
  // Message 81 goes to the caster unless both lock flags are off and the
  // skill targets players.
  virtual bool TargetLocksOff() = 0;
  virtual bool IsPlayerTargetSkill(int32_t skill) = 0;
};

// Shows one cast (nothing when the caster is not in the world).
void StartSkillCast(SkillCastStage& stage, const SkillCast& cast);

// The cast effect ids of tables A and B for a skill that neither the cast
// switch nor a skill action handles (-1: none).
std::pair<int32_t, int32_t> CastTableEffects(int32_t skill);

// The rolling cutter: effect 837 attached to the actor; its instant variables
// count the spins (1) and keep the starting angle x 1000 (0).
class CGameActor;
void LaunchRollingCutterEffect(CGameActor* actor);
