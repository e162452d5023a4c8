#pragma once
// The skill-effect scripts' and the skill-use table's launches on the running
// game: the actors of the world, the effect manager and the sounds of the
// world's actor services, the game mode's shake, camera angle and arrows, and
// the effects at a point that the actors' ports put into the world. Without a
// world or a game mode the launches that need them make nothing.
#include <functional>

#include "state/skills/SkillUseEffects.h"

class CGameMode;
class CWorld;
class ActorEffects;

class GameSkillEffects : public state::SkillUseEffectPort {
 public:
  using PointLauncher = std::function<void(const C3dVector& position, int32_t effectId, int32_t param)>;
  GameSkillEffects(std::function<CGameMode*()> mode, std::function<CWorld*()> world, PointLauncher launchAt)
      : mode_(std::move(mode)), world_(std::move(world)), launchAt_(std::move(launchAt)) {}

  uint32_t ActorId(const CGameActor& actor) const override;
  C3dVector ActorPosition(const CGameActor& actor) const override;
  void PlayWave(std::string_view waveName) override;
  bool IsEffectTypeRegistered(int32_t type) const override;
  ManagedEffect* LaunchManagerEffect(uint32_t ownerId, int32_t type, const C3dVector& position, uint32_t targetId,
                                     int32_t extra) override;
  AttachedEffect* LaunchActorEffect(CGameActor& actor, int32_t effectId) override;
  void AimEffectAt(AttachedEffect& effect, const C3dVector& position) override;
  void LaunchEffectAt(const C3dVector& position, int32_t effectId, int32_t param) override;
  int32_t EffectDuration(int32_t effectId) const override;

  float ActorFacing(const CGameActor& actor) const override;
  float ActorMotionFactor(const CGameActor& actor) const override;
  bool ActorHasEffect(const CGameActor& actor, int32_t effectId) const override;
  CGameActor* Player() override;
  void SendEffectValue(AttachedEffect& effect, EffectMsg msg, int32_t value) override;
  void PlayWaveAt(std::string_view waveName, const C3dVector& position) override;
  void SetEffectDelay(ManagedEffect& effect, int32_t delay) override;
  void SetEffectAngle(ManagedEffect& effect, float degrees) override;
  bool OwnsManagerEffect(uint32_t ownerId, int32_t type) const override;
  void FireMachine(uint32_t ownerId) override;
  // The game mode's effect between two actors (LaunchEffectToTarget).
  void LaunchEffectBetween(int32_t effectId, CGameActor& from, CGameActor& to) override;
  // The game mode's effect from one actor toward another with a level (the
  // effect's parameter; -1 none): nothing unless both are given.
  void LaunchEffectToward(int32_t effectId, CGameActor* from, CGameActor* to, int32_t level);
  void Shake() override;
  float CameraAngle() const override;
  void LaunchArrow(const C3dVector& from, const C3dVector& to, int32_t speed) override;
  bool WorldToCell(const C3dVector& position, int32_t& cellX, int32_t& cellY) const override;
  C3dVector CellCentre(int32_t cellX, int32_t cellY) const override;
  // The map's effect-variant flag as the map-type packets keep it (0 without
  // a source).
  int32_t EffectVariantFlag() const override;
  void SetEffectVariant(std::function<int32_t()> flag) { variant_ = std::move(flag); }
  int32_t Rand() override;

 private:
  CGameMode* Mode() const { return mode_ ? mode_() : nullptr; }
  CWorld* World() const { return world_ ? world_() : nullptr; }
  ActorEffects* Effects() const;

  std::function<CGameMode*()> mode_;
  std::function<CWorld*()> world_;
  PointLauncher launchAt_;
  std::function<int32_t()> variant_;
};
