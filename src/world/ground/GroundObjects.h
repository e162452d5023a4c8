#pragma once
// Small world objects that carry visuals of no actor: the turning marker of a
// ground skill being cast, a flying arrow or bullet, a monster's attack
// sprite played once at a target, a map's effect source that re-launches its
// effect while the player is near, and the launcher that holds an effect at
// a world point for a time. Each is set up by one or two messages, lives in
// the world's object list and is removed when OnProcess answers false.
#include <cstdint>
#include <string>

#include "world/view/EffectOwner.h"

class CWorld;
struct RSW_EFFECT;

// The area side of a ground skill's marker: the fixed table, else the
// registered skill action's side (0 when none); -2 draws no marker.
int32_t GroundScopeSide(int32_t skillId, int32_t registeredSide);

class CGroundScope : public CAbleToMakeEffect {
 public:
  explicit CGroundScope(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  // The texture and the alpha factor of the skill's marker.
  const char* TextureName(bool minimalEffects) const;
  // The texture coordinates of a corner (dx, dy) cells from the square's corner.
  void CornerUv(int dx, int dy, float& u, float& v) const;

  int32_t casterId = 0;
  int32_t cellX = 0, cellY = 0;
  uint32_t endTime = 0;
  int32_t size = 1;
  float angle = 0.0f;
  float angleStep = 0.0f;
  int32_t skillId = -1;
};

// The skill-cast handler's marker: made with messages 22, 14, 115 and 117
// and listed in the world.
CGroundScope* MakeGroundScope(CWorld& world, int32_t casterId, int32_t cellX, int32_t cellY, uint32_t endTime,
                              int32_t skillId);

// The sprite pair of a shooter's bullet ("몬스터\X.spr" / ".act").
std::string ArrowSpriteOf(int32_t shooterJob);
// The sprite pair of a monster's attack sprite.
std::string AttackSpriteOf(int32_t monsterJob);

class CArrowEffect : public CRenderObject {
 public:
  explicit CArrowEffect(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;

  C3dVector startPos;
  C3dVector velocity;
  C3dVector targetPos;
  float speedFactor = 0.0f;
  float delay = 0.0f;
  int32_t targetId = 0;
  int32_t flightCount = 0;
  bool launched = false;

 private:
  void LoadPair(const std::string& stem);
};

class CMandraAttackEffect : public CRenderObject {
 public:
  explicit CMandraAttackEffect(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;

  float delay = 0.0f;
};

class CEffectMaker : public CAbleToMakeEffect {
 public:
  explicit CEffectMaker(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix&) override {}
  // Message 14 with the map's record.
  void SetUp(const RSW_EFFECT& record);

  uint32_t counter = 360;
  uint32_t period = 360;
  int32_t effectId = -1;
  EffectParamBlock params;
};

// Holds an effect at a world point. Message 14: par1 the point, par2 the
// effect, par3 the life in ticks of 24 ms, par4 the angle (life 333 hands it
// to the effect). The launcher always keeps its life, also when the effect
// manager took the effect over.
class CDummyEffectLauncher : public CAbleToMakeEffect {
 public:
  explicit CDummyEffectLauncher(const ObjectContext& context);
  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix&) override {}

  int32_t lifeTicks = 0;
};
