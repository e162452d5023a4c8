#pragma once
// A skill effect (an id without an effect class of its own) in a world of its
// own, as the game makes one: carried by owner 7, a player character at the
// origin, with target 8 standing at (30, 0, 10) and the launch vector
// pointing there; every pass of the world is one logic frame. The effect is
// made through the owners' effect port over the run's effect manager, so it
// reaches the same ports (the synthetic textures, sprites and clips).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "effect/core/ActorEffectPort.h"
#include "world/actors/ActorPorts.h"
#include "world/view/GameObject.h"
#include "fakes/world/actors/ActorPortsFakes.h"

class CEffectMgr;
class CEffectPrim;
class CRenderer;
class CTovEffect;
class CWorld;
struct C3dMatrix;

class SkillRun {
 public:
  static constexpr int32_t kOwner = 7;
  static constexpr int32_t kTarget = 8;

  explicit SkillRun(std::function<CEffectMgr*()> manager);
  ~SkillRun();

  // The effect of the type on the owner at level 3; false when none is made.
  bool Launch(int32_t type);
  // Gives the player count statuses for the status-icon row (effect 164),
  // laid out as the interface style layout (0 a column, 1 a row): ids 10,
  // 11, ..., images "status\\<id>.bmp"; the last one has no end, the others
  // end 15, 30, 45 ... s after nowMs under the countdown wipe of a 60 s status
  // (an end past 60 s has its wipe at the start). Call before Launch.
  void ShowStatuses(int count, int layout, uint32_t nowMs);
  // One primitive of the kind on a bare carrier effect (type 105, which does
  // nothing of its own) at the origin, its record fields then set from
  // "field = value" lines (SetPrimFields); false with the reason in *error.
  bool LaunchPrim(int32_t kind, const std::string& fields, std::string* error);
  // Sets record fields of a primitive from "field = value" lines ('#' starts a
  // comment): life, alpha, radius, size, offset.x ... and ringN.active,
  // ringN.alpha, ringN.radius, ringN.pointFlag[K], ringN.pointHeight[K], ringN.pointK.x ... (see
  // SkillRun.cpp). An unknown name or a bad value is an error naming its line.
  static bool SetPrimFields(CEffectPrim& prim, const std::string& fields, std::string* error);
  // Whether every vertex of the primitive's triangle records is finite.
  bool PrimsFinite() const;
  // One logic frame of the world.
  void Process();
  // Every object of the world drawn once.
  void Render(const C3dMatrix& view);
  // Whether the effect still runs, and how many primitives live.
  bool Alive() const;
  size_t PrimCount() const;
  // One line per primitive: its kind, age, alpha and the triangles it queued
  // with the renderer this frame.
  std::string DumpPrims(const CRenderer& renderer) const;

 private:
  class Mode : public FakeActorMode {
   public:
    void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
  };

  class Statuses;
  EffectMgrActorEffects port_;
  std::unique_ptr<Statuses> statuses_;
  Mode mode_;
  ActorServices services_;
  ObjectSerials serials_;
  std::unique_ptr<CWorld> world_;
  CTovEffect* effect_ = nullptr;
};
