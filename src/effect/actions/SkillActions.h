#pragma once
// The skill-action registry: the newer skills, ground skill units and
// statuses are drawn by small action objects, one class per id. The registry
// maps an id to a factory; every dispatcher makes one action for the id, asks
// it one question or hands it one event, and frees it. An id without an
// action answers the defaults below and the caller does its built-in handling.
//
// Actions keep no state and reach the effects only through SkillActionEnv, so
// that the same classes run on the effect manager of the game and on a
// recording fake in tests.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/Math3d.h"
#include "shell/ActorMsg.h"

class CAbleToMakeEffect;
class ManagedEffect;

// An actor as the actions see it: its object id (the effect owner), its
// position, and the object that carries script effects (may be null).
struct ActionActor {
  uint32_t id = 0;
  C3dVector pos;
  CAbleToMakeEffect* object = nullptr;
};

// What the actions do to effects. Every launch may fail (null); the setters
// are only called with an effect that came back.
class SkillActionEnv {
 public:
  virtual ~SkillActionEnv() = default;
  // 10000 plus the key's row of the keyed ".str" table; -1 for an unknown key.
  virtual int32_t KeyedEffectId(std::string_view key) const = 0;
  // A manager effect (reuse flag 0, instance key 0); null when none is made.
  virtual ManagedEffect* Launch(uint32_t ownerId, int32_t type, const C3dVector& position, uint32_t targetId,
                                int32_t extra) = 0;
  virtual void Stop(uint32_t ownerId, int32_t type) = 0;
  virtual ManagedEffect* Find(uint32_t ownerId, int32_t type) = 0;
  virtual void SetPosition(ManagedEffect* effect, const C3dVector& position) = 0;
  virtual void SetStartDelay(ManagedEffect* effect, int32_t milliseconds) = 0;
  virtual void SetAngle(ManagedEffect* effect, float degrees) = 0;
  virtual void SetScale(ManagedEffect* effect, float scale) = 0;
  virtual void SetEndFrame(ManagedEffect* effect, int32_t frame) = 0;
  virtual void FadeOut(ManagedEffect* effect) = 0;
  // The talisman marks' switch to their ending clips.
  virtual void PlayEnd(ManagedEffect* effect) = 0;
  // The size-change marker's bonus (value / 100) and the server-chosen
  // effects of a status.
  virtual void SetSizeBonus(ManagedEffect* effect, float bonus) = 0;
  virtual void AddShownEffect(ManagedEffect* effect, int32_t statusId, int32_t effectId) = 0;
  virtual void RemoveShownEffect(ManagedEffect* effect, int32_t statusId) = 0;
  virtual int ShownEffectCount(ManagedEffect* effect) = 0;
  // Script effects carried by the actor.
  virtual void ScriptEffect(const ActionActor& actor, int32_t type) = 0;
  virtual void ScriptEffectParam(const ActionActor& actor, int32_t type, int64_t param) = 0;
  virtual bool HasScriptEffect(const ActionActor& actor, int32_t type) = 0;
  // The actor's message handler, no sender.
  virtual void MessageActor(const ActionActor& actor, ActorMsg msg, int64_t par1, int64_t par2, int64_t par3) = 0;
  // Screen directions from one point to another in degrees (0 right, 90
  // down); 0 without a game view. The quadrant form is snapped to 90 and
  // corrected by the camera's rotation.
  virtual float ScreenAngle(const C3dVector& from, const C3dVector& to) = 0;
  virtual float ScreenQuadrantAngle(const C3dVector& from, const C3dVector& to) = 0;
  // The client state's effect-simplification option.
  virtual bool Simplified() const = 0;
  // 0..32767, the program's rand() sequence.
  virtual int Rand() = 0;
  // The game mode's effect at a point (nothing for a parameter below 1).
  virtual void LaunchAtPoint(const C3dVector& position, int32_t type, int32_t param) = 0;
  // The world position of a cell for the two cell dispatchers.
  virtual C3dVector CellToWorld(int32_t cellX, int32_t cellY) = 0;
};

// The three action bases. The base bodies are the defaults a class keeps when
// it does not override a slot.
class CSkillAction {
 public:
  virtual ~CSkillAction() = default;
  virtual bool IsPlayerTarget() { return false; }
  virtual int GetCastState() { return 8; }
  virtual int GetUseState() { return 7; }
  virtual bool KeepsUserPose(int actionType) { (void)actionType; return false; }
  virtual bool KeepsAttackMotionTime() { return false; }
  virtual void OnCastStart(SkillActionEnv&, int castTimeMs, const ActionActor* caster) { (void)castTimeMs, (void)caster; }
  virtual void OnCastNotify(SkillActionEnv&, const ActionActor* caster, const ActionActor* target) {
    (void)caster, (void)target;
  }
  virtual void OnCastAtCell(SkillActionEnv&, int castTimeMs, const ActionActor* target, const C3dVector& position) {
    (void)castTimeMs, (void)target, (void)position;
  }
  virtual void OnSkillUsed(SkillActionEnv&, int amount, const ActionActor* user, const ActionActor* target) {
    (void)amount, (void)user, (void)target;
  }
  virtual void OnGroundSkillUsed(SkillActionEnv&, const C3dVector& position, int level, const ActionActor* user) {
    (void)position, (void)level, (void)user;
  }
  virtual bool UsesFrontMotion() { return false; }
  virtual int GetGroundScopeSize() { return 0; }
  virtual void OnSkillDamage(SkillActionEnv&, const ActionActor* user, const ActionActor* target,
                             const ActionActor* targetUnit) {
    (void)user, (void)target, (void)targetUnit;
  }
  virtual void OnHitEffect(SkillActionEnv&, const ActionActor* attacker, const ActionActor* hitActor) {
    (void)attacker, (void)hitActor;
  }
};

class CSkillObjectAction {
 public:
  virtual ~CSkillObjectAction() = default;
  virtual void OnAppear(SkillActionEnv&, int value, const ActionActor* unit, const ActionActor* owner) {
    (void)value, (void)unit, (void)owner;
  }
  virtual void OnRemove(SkillActionEnv&, const ActionActor* unit) { (void)unit; }
};

class CEfstAction {
 public:
  virtual ~CEfstAction() = default;
  virtual void OnStart(SkillActionEnv&, int statusId, int value, const ActionActor* actor) {
    (void)statusId, (void)value, (void)actor;
  }
  virtual void OnEnd(SkillActionEnv&, int statusId, int value, const ActionActor* actor) {
    (void)statusId, (void)value, (void)actor;
  }
  virtual void OnRestore(SkillActionEnv&, int statusId, int value, const ActionActor* actor) {
    (void)statusId, (void)value, (void)actor;
  }
};

template <class Base>
using ActionFactory = std::function<std::unique_ptr<Base>()>;

// A cast or use state and whether an action answered it.
struct ActionState {
  bool found = false;
  int value = 0;
};

class CSkillActionMgr {
 public:
  CSkillActionMgr() = default;
  virtual ~CSkillActionMgr() = default;

  // A registry holding every action of the client (made by explicit calls,
  // so that nothing depends on which objects the linker keeps).
  static std::unique_ptr<CSkillActionMgr> MakeWithAllActions();

  // An id already present keeps its first factory.
  void RegisterSkillAction(int32_t skillId, ActionFactory<CSkillAction> factory);
  void RegisterSkillObjectAction(int32_t unitKind, ActionFactory<CSkillObjectAction> factory);
  void RegisterEfstAction(int32_t statusId, ActionFactory<CEfstAction> factory);
  // The same with the class's name (kept for the first registration only).
  template <class T>
  void RegisterSkill(int32_t id, const char* name = nullptr) {
    if (!skillActions_.count(id)) Name(0, id, name);
    RegisterSkillAction(id, [] { return std::unique_ptr<CSkillAction>(new T); });
  }
  template <class T>
  void RegisterObject(int32_t id, const char* name = nullptr) {
    if (!skillObjectActions_.count(id)) Name(1, id, name);
    RegisterSkillObjectAction(id, [] { return std::unique_ptr<CSkillObjectAction>(new T); });
  }
  template <class T>
  void RegisterEfst(int32_t id, const char* name = nullptr) {
    if (!efstActions_.count(id)) Name(2, id, name);
    RegisterEfstAction(id, [] { return std::unique_ptr<CEfstAction>(new T); });
  }
  // The class names of the registered actions ("" for an id without one or
  // registered without a name).
  std::string SkillObjectActionName(int32_t unitKind) const { return NameOf(1, unitKind); }
  std::string EfstActionName(int32_t statusId) const { return NameOf(2, statusId); }

  std::unique_ptr<CSkillAction> CreateSkillAction(int32_t skillId) const;
  std::unique_ptr<CSkillObjectAction> CreateSkillObjectAction(int32_t unitKind) const;
  std::unique_ptr<CEfstAction> CreateEfstAction(int32_t statusId) const;
  bool HasEfstAction(int32_t statusId) const { return efstActions_.count(statusId) != 0; }

  std::vector<int32_t> SkillIds() const;
  std::vector<int32_t> SkillObjectKinds() const;
  std::vector<int32_t> EfstIds() const;

  // --- dispatchers: the answer of the id's action, or the default without one
  bool IsPlayerTarget(int32_t skillId) const;
  ActionState GetCastState(int32_t skillId) const;  // {false, 8} without an action
  ActionState GetUseState(int32_t skillId) const;   // {false, 7} without an action
  bool KeepsUserPose(int32_t skillId, int actionType) const;
  bool KeepsAttackMotionTime(int32_t skillId) const;
  bool UsesFrontMotion(int32_t skillId) const;
  int GetGroundScopeSize(int32_t skillId) const;
  // --- event dispatchers: true when an action existed
  bool OnCastStart(SkillActionEnv& env, int32_t skillId, int castTimeMs, const ActionActor* caster) const;
  bool OnCastNotify(SkillActionEnv& env, int32_t skillId, const ActionActor* caster, const ActionActor* target) const;
  bool OnCastAtCell(SkillActionEnv& env, int32_t skillId, int castTimeMs, const ActionActor* target, int16_t cellX,
                    int16_t cellY) const;
  bool OnSkillUsed(SkillActionEnv& env, int32_t skillId, int amount, const ActionActor* user,
                   const ActionActor* target) const;
  bool OnGroundSkillUsed(SkillActionEnv& env, int32_t skillId, int16_t cellX, int16_t cellY, int level,
                         const ActionActor* user) const;
  bool OnSkillDamage(SkillActionEnv& env, int32_t skillId, const ActionActor* user, const ActionActor* target,
                     const ActionActor* targetUnit) const;
  bool OnHitEffect(SkillActionEnv& env, int32_t skillId, const ActionActor* attacker,
                   const ActionActor* hitActor) const;
  bool OnSkillObjectAppear(SkillActionEnv& env, int32_t unitKind, int value, const ActionActor* unit,
                           const ActionActor* owner) const;
  bool OnSkillObjectRemove(SkillActionEnv& env, int32_t unitKind, const ActionActor* unit) const;
  bool OnEfstStart(SkillActionEnv& env, int32_t statusId, int value, const ActionActor* actor) const;
  bool OnEfstEnd(SkillActionEnv& env, int32_t statusId, int value, const ActionActor* actor) const;
  bool OnEfstRestore(SkillActionEnv& env, int32_t statusId, int value, const ActionActor* actor) const;

 private:
  void Name(int kind, int32_t id, const char* name) {
    if (name) names_[{kind, id}] = name;
  }
  std::string NameOf(int kind, int32_t id) const {
    const auto it = names_.find({kind, id});
    return it == names_.end() ? std::string() : it->second;
  }

  std::map<std::pair<int, int32_t>, std::string> names_;
  std::map<int32_t, ActionFactory<CSkillAction>> skillActions_;
  std::map<int32_t, ActionFactory<CEfstAction>> efstActions_;
  std::map<int32_t, ActionFactory<CSkillObjectAction>> skillObjectActions_;
};

// The world position of a cell on a map of width x height cells of cellSize
// units: the cell's corner (each half truncated toward 0), its ground height
// at that corner, plus 2.5 on x and z.
struct ActionCellGrid {
  int32_t width = 0;
  int32_t height = 0;
  int32_t cellSize = 0;
  std::function<float(float x, float z)> groundHeight;
};
C3dVector SkillCellToWorldPos(int32_t cellX, int32_t cellY, const ActionCellGrid* grid);

// 0 .. count - 1 in random order (unbiased draws from the 15-bit source).
std::vector<int> MakeShuffledIndices(int count, const std::function<int()>& rand15);

// The sonic claw's wave number for a screen direction; -1 when the
// direction is not a number.
int SonicClawWave(float screenAngle);

// The registrations of each family.
void RegisterCoreEfstActions(CSkillActionMgr& mgr);
void RegisterHnActions(CSkillActionMgr& mgr);
void RegisterNwActions(CSkillActionMgr& mgr);
void RegisterSsActions(CSkillActionMgr& mgr);
void RegisterSkeActions(CSkillActionMgr& mgr);
void RegisterSoaActions(CSkillActionMgr& mgr);
void RegisterShActions(CSkillActionMgr& mgr);
