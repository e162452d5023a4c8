#pragma once
// The actors' effect port over the effect manager of the run: launches,
// stops, queries and the values actors hand to the effects it runs. The
// effects that an owner carries itself are skill effects (CTovEffect; the
// rolling cutter has a class of its own), made here with the skill
// environment this port keeps for the whole run.
#include <functional>
#include <memory>

#include "effect/skill/SkillEnv.h"
#include "world/actors/ActorPorts.h"

class CEffectMgr;

class EffectMgrActorEffects : public ActorEffects {
 public:
  // The manager while it exists (null: no effect is launched).
  explicit EffectMgrActorEffects(std::function<CEffectMgr*()> manager) : manager_(std::move(manager)) {}

  bool IsEffectTypeRegistered(int32_t type) const override;
  ManagedEffect* LaunchEffect(uint32_t ownerId, int32_t type, const C3dVector& position, uint32_t targetId,
                              int32_t extra) override;
  bool HasEffect(uint32_t ownerId, int32_t type) const override;
  void StopEffect(uint32_t ownerId, int32_t type) override;
  void StopEffectWithValue(uint32_t ownerId, int32_t value, int32_t type) override;
  void SetParam(ManagedEffect* effect, int32_t value) override;
  // The size factor of the owner's running size marker (2374).
  float EffectSize(uint32_t ownerId, int32_t type) const override;
  std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t id, const ObjectContext& context) override;
  void RemoveEffect(ManagedEffect* effect) override;
  ManagedEffect* FindEffect(uint32_t ownerId, int32_t type) const override;
  void SetTargetPos(ManagedEffect* effect, const C3dVector& position) override;
  void MoveFeather(ManagedEffect* effect, const C3dVector& position, float zoomPastNearest) override;
  void SetValues(ManagedEffect* effect, int32_t low, int32_t high) override;
  void SetStage(ManagedEffect* effect, int32_t stage) override;
  void Restart(ManagedEffect* effect) override;
  void SetRotation(ManagedEffect* effect, float degrees) override;
  void SetStartDelay(ManagedEffect* effect, int32_t delay) override;
  void SetFollowCameraTurn(ManagedEffect* effect, bool on) override;
  void RemoveIfDead(ManagedEffect* effect) override;
  // The effect's end clip (the cane of evil eye's closing beams).
  void PlayEndClip(ManagedEffect* effect) override;
  int32_t EffectDuration(int32_t type) const override;
  void LaunchStatusEffect(CGameActor& actor, bool on, int64_t value) override;
  // The owner's element balls (the first running of types 1262 to 1265)
  // and what the actor does with them.
  ManagedEffect* FindBallEffect(uint32_t ownerId) override;
  int BallCount(ManagedEffect* effect) const override;
  void RemoveBall(ManagedEffect* effect, int index) override;
  void AddBall(ManagedEffect* effect, int32_t type, int index) override;
  void SetBallIndex(ManagedEffect* effect, int index) override;

  // Where the skill effects ask a skill's id name (the icon rings' images).
  void SetSkillIdNames(std::function<std::string(int32_t)> names) { skillEnv_.skillIdName = std::move(names); }
  // Where the status-icon row reads the player's statuses and their images.
  void SetStatusIcons(const SkillStatusIcons* icons) { skillEnv_.statusIcons = icons; }
  // Where the skill effects show their error boxes (null: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route) { skillEnv_.errorBoxes = route; }

 private:
  SkillNotes notes_;
  SkillShared shared_;
  SkillEnv skillEnv_;
  CEffectMgr* Manager() const { return manager_ ? manager_() : nullptr; }
  std::function<CEffectMgr*()> manager_;
};
