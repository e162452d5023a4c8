#pragma once
// Skill uses in the client: the users and targets of the world, their shouts,
// motions and facing, and the effects of the built-in rows on the actors, the
// effect manager and the sound manager.
#include <memory>

#include "client/map/ClientMapAccess.h"
#include "mode/game/SkillViewLookup.h"
#include "mode/handlers/skills/SkillUsePort.h"
#include "mode/skillrows/SkillRowSteps.h"

class ClientMapHandlers;
class CGameActor;
class GameSkillEffects;
class CServantWeaponEffect;

// A monster's skill motion (action, loop type) from the monster skill table by
// its job's name; an entry lacking a value is told to the accounts of special
// access 1 (ClientMonsterTalk.cpp).
std::optional<std::pair<int, int>> MonsterSkillMotionOf(ClientMapAccess& access, int job, int skill);

class ClientSkillUse : public SkillUsePort {
 public:
  explicit ClientSkillUse(ClientMapAccess& access);
  ~ClientSkillUse() override;
  uint32_t AccountId() override;
  bool HasPlayer() override;
  bool HasActor(uint32_t id) override;
  bool HasGroundUnit(uint32_t id) override;
  int DisplayJob(uint32_t id) override;
  int Job(uint32_t id) override;
  int ActorKind(uint32_t id) override;
  std::optional<uint32_t> OwnerOf(uint32_t id) override;
  bool MinimumEffects() override;
  int ServiceType() override;
  void Shout(int skill, uint32_t user, int64_t value) override;
  void SetAction(uint32_t id, int action, bool once) override;
  int ActorState(uint32_t id) override;
  int SkillMotionState(int skill) override;
  void ChangeState(uint32_t id, int state) override;
  void FaceCell(uint32_t id, int x, int y) override;
  void FaceUnit(uint32_t id, uint32_t unit) override;
  void FaceActor(uint32_t id, uint32_t target) override;
  void HomunculusDismissed() override;
  void SkillUsed(uint32_t id, bool unit, const SkillUseRecord& r) override;
  void GroundSkillUsed(uint32_t id, const GroundSkillRecord& r) override;
  void SkillHitAction(int skill, uint32_t user, uint32_t target, uint32_t unit) override;
  void GroundSkillAction(int skill, int x, int y, int level, uint32_t user) override;
  void NoDamageAction(int skill, int32_t amount, uint32_t user, uint32_t target) override;
  bool ScriptedSkillEffect(int skill, int32_t amount, uint32_t user, uint32_t target) override;

  // From the monster skill table (ClientMonsterTalk.cpp).
  std::optional<std::pair<int, int>> MonsterSkillMotion(int job, int skill) override;

 private:
  ClientMapAccess& a_;
  // What the skill-effect scripts launch on: the running game's world.
  std::unique_ptr<GameSkillEffects> scripted_;
  // The skills' use motions (the skill tables, then the registered actions).
  SkillViewLookup views_;
};

class ClientSkillRowOps : public skillrows::SkillRowOps {
 public:
  explicit ClientSkillRowOps(ClientMapAccess& access);
  ~ClientSkillRowOps() override;
  bool Attach(const skillrows::RowObject& x, int effect, const std::optional<C3dVector>& aim) override;
  bool Carries(const skillrows::RowObject& x, int effect) override;
  bool Runs(const skillrows::RowObject& x, int effect) override;
  void MessageActor(const skillrows::RowObject& x, ActorMsg msg, int64_t a, int64_t b, int64_t c) override;
  void Start(const skillrows::RowStart& start) override;
  void Sound(std::string_view file, const C3dVector& position) override;
  void Shake() override;
  void ChangeState(const skillrows::RowObject& x, int state) override;
  void ActionPlay(const skillrows::RowObject& x, const std::array<int, 8>& values) override;
  void ActionInterval(const skillrows::RowObject& x, int interval) override;
  void Toward(int effect, const skillrows::RowObject& s, const skillrows::RowObject& t, int64_t level) override;
  void CompanionFly(const skillrows::RowObject& s, const C3dVector& to) override;
  C3dVector Position(const skillrows::RowObject& x) override;
  int Rand() override;
  bool IsPlayerJob(const skillrows::RowObject& x) override;
  std::string ActorName(const skillrows::RowObject& x) override;
  std::string MsgText(int number) override;
  void ChatLine(std::string_view text, uint32_t colour, int kind) override;
  float FrameDelay(const skillrows::RowObject& x) override;
  float Rotation(const skillrows::RowObject& x) override;
  float CameraAngle() override;
  void LaunchEffectAt(int effect, const C3dVector& at, int parameter) override;
  C3dVector CellPosition(int x, int y) override;
  void LaunchArrow(const C3dVector& from, const C3dVector& to, float speed) override;
  int EffectDuration(int effect) override;
  bool EffectTypeRegistered(int type) override;
  void RollingCutter(const skillrows::RowObject& s) override;
  float CellSize() override;
  void AttachWithMsg(const skillrows::RowObject& x, int effect, EffectMsg msg, int a, int b,
                     const C3dVector& point) override;
  int OrbCount(const skillrows::RowObject& x, int effect) override;
  void ConsumeOrb(const skillrows::RowObject& x, int effect, int skill) override;
  int Direction(const skillrows::RowObject& x) override;

 private:
  // The actor (or, for U, the ground unit) of a row's object.
  CGameActor* ObjectOf(const skillrows::RowObject& x) const;
  ClientMapAccess& a_;
  // The running game's arrows and effect durations.
  std::unique_ptr<GameSkillEffects> game_;
};

// The skill-effect launches on the running game of the access.
std::unique_ptr<GameSkillEffects> MakeGameSkillEffects(ClientMapAccess& access);

// The servant weapons (effect 1694) the owner runs in the effect manager;
// null when it runs none.
CServantWeaponEffect* RunningServantWeapons(ClientMapAccess& access, uint32_t owner);

// Makes the feature's adapters (its row in ClientFeatures).
void RegisterSkillUse(ClientMapHandlers& map);
