#pragma once
// The skill actions' effects on the effect manager of the run: keyed ids from
// its keyed ".str" table, launches, stops and setters on its effects, script
// effects on the actors' own objects, screen angles through its scene. What
// lies with the game mode (effects at a point, cell positions) is handed in.
#include <functional>

#include "effect/actions/SkillActions.h"

class CEffectMgr;

class EffectMgrActionEnv : public SkillActionEnv {
 public:
  explicit EffectMgrActionEnv(std::function<CEffectMgr*()> manager) : manager_(std::move(manager)) {}

  // The game mode's effect at a point, and the world position of a cell
  // (both missing: nothing is launched, cells lie at (0, 0, 0)).
  std::function<void(const C3dVector&, int32_t type, int32_t param)> launchAtPoint;
  std::function<C3dVector(int32_t cellX, int32_t cellY)> cellToWorld;

  int32_t KeyedEffectId(std::string_view key) const override;
  ManagedEffect* Launch(uint32_t ownerId, int32_t type, const C3dVector& position, uint32_t targetId,
                        int32_t extra) override;
  void Stop(uint32_t ownerId, int32_t type) override;
  ManagedEffect* Find(uint32_t ownerId, int32_t type) override;
  void SetPosition(ManagedEffect* effect, const C3dVector& position) override;
  void SetStartDelay(ManagedEffect* effect, int32_t milliseconds) override;
  void SetAngle(ManagedEffect* effect, float degrees) override;
  void SetScale(ManagedEffect* effect, float scale) override;
  void SetEndFrame(ManagedEffect* effect, int32_t frame) override;
  void FadeOut(ManagedEffect* effect) override;
  // The guardian marks' end clips, and the book of effects shown under a
  // status key.
  void PlayEnd(ManagedEffect* effect) override;
  void SetSizeBonus(ManagedEffect* effect, float bonus) override;
  void AddShownEffect(ManagedEffect* effect, int32_t statusId, int32_t effectId) override;
  void RemoveShownEffect(ManagedEffect* effect, int32_t statusId) override;
  int ShownEffectCount(ManagedEffect* effect) override;
  void ScriptEffect(const ActionActor& actor, int32_t type) override;
  void ScriptEffectParam(const ActionActor& actor, int32_t type, int64_t param) override;
  bool HasScriptEffect(const ActionActor& actor, int32_t type) override;
  void MessageActor(const ActionActor& actor, ActorMsg msg, int64_t par1, int64_t par2, int64_t par3) override;
  float ScreenAngle(const C3dVector& from, const C3dVector& to) override;
  float ScreenQuadrantAngle(const C3dVector& from, const C3dVector& to) override;
  bool Simplified() const override;
  int Rand() override;
  void LaunchAtPoint(const C3dVector& position, int32_t type, int32_t param) override;
  C3dVector CellToWorld(int32_t cellX, int32_t cellY) override;

 private:
  CEffectMgr* Manager() const { return manager_ ? manager_() : nullptr; }

  std::function<CEffectMgr*()> manager_;
};

// The registry and the effects it acts on, as the actors' ports hold them.
struct SkillActions {
  explicit SkillActions(std::function<CEffectMgr*()> manager)
      : registry(CSkillActionMgr::MakeWithAllActions()), env(std::move(manager)) {}
  std::unique_ptr<CSkillActionMgr> registry;
  EffectMgrActionEnv env;
};
