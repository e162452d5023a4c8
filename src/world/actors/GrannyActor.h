#pragma once
// Actors and corpses of jobs shown as skinned ".gr2" models. The model
// library of that format does not exist on this platform (the model resource
// never loads), so these actors keep everything of an actor that does not
// need the model: position, job, state machine, messages, effects, picking
// and the turning of the model's yaw toward the facing angle; their motions
// play nothing and they draw nothing. Their pick box, which would be the
// model's projected bounds, is the actors' minimum pick box around their
// screen point. The corpse keeps its frame count and its fade, and removes
// itself after 601 frames.
#include <cstdint>
#include <string>

#include "world/actors/Actor.h"

class C3dGrannyModelRes;

class C3dGrannyGameActor : public CGameActor {
 public:
  C3dGrannyGameActor(const ObjectContext& context, std::string modelName);

  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
  void SetAction(int action, int ignored, int type) override;
  void UpdateMotion() override;
  void InitJob(int32_t jobId, int32_t sexValue, int flag) override;
  void UpdateWalkMotion() override {}
  int GetAttackMotion() const override { return 0; }
  void MakeCorpse() override;

  // The motion slot an action number plays (0 stand, 1 move, 2 attack, 3
  // dead, 4 damage; 5, 11 and 12 play nothing); the state takes the same value.
  static int MotionSlotOfAction(int action);
  // One step of the yaw toward the facing angle (6 degrees while more than 12 apart).
  static float TurnYaw(float yaw, float angle);

  float modelYaw = 0.0f;
  int32_t motionSlot = 0;
  int32_t modelStyle = 0;
  float animationClock = 0.0f;
  // The motion type the current slot plays with: 1 once, otherwise endless.
  int32_t loopCount = 0;
  uint8_t firstFrame = 1;
  C3dGrannyModelRes* model = nullptr;

 private:
  std::string modelName_;
};

class CGrannyCorpse3d : public CGameObject {
 public:
  CGrannyCorpse3d(const ObjectContext& context, std::string modelName);
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override { (void)view; }

  C3dVector pos;
  float yaw = 0.0f;
  uint8_t alpha = 255;
  int32_t frameCounter = 0;
  C3dGrannyModelRes* model = nullptr;

 private:
  std::string modelName_;
};
