#pragma once
// CMsgEffect: a sprite tied to an actor: marks over the head, emotion
// balloons, the cart behind a character, a falcon or wolf beside its master,
// and the damage and heal digits that bounce or rise and fade. The mode set
// by message 22 chooses the placement of each frame (FollowOwner), the
// animation and the end (OnProcess); message 14 or 64 places it and message
// 50 attaches its owner, which tells it of its end with message 49. The
// digits take their sprite and their bounce direction from the damage display
// settings the client keeps (ActorClient).
#include <cstdint>

#include "world/view/EffectOwner.h"

class CGameActor;

// Message 14's second parameter: the sprite and act names to load (either
// may be null). Senders pass RecordParam(&names) of one of these.
struct MsgEffectNames {
  const char* spr = nullptr;
  const char* act = nullptr;
};

class CMsgEffect : public CAbleToMakeEffect {
 public:
  explicit CMsgEffect(const ObjectContext& context);
  ~CMsgEffect() override;

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void FollowOwner();
  // Whether the owner is still the world's actor of its id; an owner that is
  // gone is dropped as message 49 drops it.
  bool OwnerAlive();

  // The bounce velocity chosen for an owner's angle and a direction setting
  // (view turn in degrees for the fixed settings); false when none is chosen.
  static bool BounceDirection(float ownerAngle, int setting, float viewTurn, float& vx, float& vz);

  uint8_t isDisplayed = 1;
  CGameActor* owner = nullptr;
  C3dVector bounceVel;
  C3dVector moveVector;
  uint32_t ownerId = 0;
  int32_t removeRequested = 0;
  float travelled = 0.0f;
  float baseY = 1.0f;
  float baseZoom = 1.0f;
  int32_t stepCount = 0;
  int32_t mode = 0;
  int32_t isSettled = 1;
  int32_t isFlying = 0;

 private:
  bool IsNumberPlaced() const;
  bool Animate();
  bool Bounce(float t);
  bool Rise(float t);
  bool Loop(float t, bool once, float speed = 1.0f);
  void Cart();
  void Wolf();
  bool WolfStep();
  void Falcon();
  bool FalconStep();
  int Rounded(float a) const;
  float Ground(float x, float z) const;
  int Motions() const { return MotionCount(curAction); }

  uint32_t ownerGid_ = 0;
};
