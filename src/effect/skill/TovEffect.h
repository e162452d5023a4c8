#pragma once
// CTovEffect: one running skill or status effect on an owner (an actor, a
// ground object). Its type id chooses what it does each logic frame: play
// sounds at fixed frames, tint or mark its owner, run an optional ".str"
// key-frame animation, and launch the primitives (CEffectPrim) its look is
// made of. The world owns it in its object list beside its owner and its
// primitives; it ends at its duration, when its step says so, or one frame
// after its owner is gone.
//
// The per-frame step is a row of the dispatch table (TovDispatch.h): routines
// named there are looked up in the routine registry of the skill
// environment, so that the table stays data and tests can record the calls.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "effect/skill/SkillEnv.h"
#include "math/Math3d.h"
#include "world/actors/ActorPorts.h"

class CEffectPrim;
class CTovClip;
class EffectRandom;

// Message 14's parameters: pointers to these (either may be null).
using TovVectorParam = C3dVector;
// Message 46's parameter: a pointer to four values.
using TovParamBlock = EffectParamBlock;
// Message 44's third parameter for the presets that take a point (par1
// 0xFFFF, effect 1058): a record, passed with RecordParam.
struct TovPresetPoint {
  C3dVector point;
};

class CTovEffect : public AttachedEffect {
 public:
  static constexpr int32_t kMaxType = 60000;
  // The animation's default offset: 80 units above the owner.
  static constexpr float kStrOffsetY = -80.0f;

  // env may be null: the effect then only counts its frames.
  CTovEffect(const ObjectContext& context, const SkillEnv* env);
  ~CTovEffect() override;

  // The start: the owner, the type, the launch vector (the target position);
  // the type's duration and ".str" animation.
  void Init(CRenderObject* owner, int32_t type, const C3dVector& target) override;
  bool OnProcess() override;
  void Render(const C3dMatrix& view) override;
  void SendEffectMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3 = 0) override;
  // The colour the effect's primitives draw with instead of their own.
  void SetColourOverride(int red, int green, int blue) override;
  // The frame at which the effect ends is its duration: a kept effect is
  // lengthened by raising it.
  int32_t GetEndFrame() const override { return duration; }
  void SetEndFrame(int32_t frame) override { duration = frame; }

  // The step of types 300 to 373 and of types from 491 (true: go on).
  virtual bool ProcessType300();
  virtual bool ProcessType491();
  // The messages of the owner, the game and the primitives.
  virtual void ReceiveMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3 = 0);
  virtual int32_t GetDuration() const { return duration; }
  virtual void SetDuration(int32_t frames) { duration = frames; }

  // Creates a primitive of a kind with an offset, appends it to the
  // primitive list and to the world's object list; null without a world.
  CEffectPrim* LaunchPrim(int32_t primId, float x, float y, float z);
  // Loads and holds a ".str" animation (nothing happens without the file).
  void LoadStr(const std::string& name);
  // Rewinds the animation and the frame counter.
  void RestartStr();
  // One frame of the animation at the owner's projected point plus the
  // offset; false once it has played out (and its restarts are used up),
  // and at once without an animation.
  bool RunStrAnimation(float x, float y, float z);
  bool RunStrUntilDone() { return RunStrAnimation(0.0f, kStrOffsetY, 0.0f); }
  // The same, and the effect ends with the animation.
  bool RunStrOrFinish();
  // The ".str" file name of a type (the minimal-effects choice, the random
  // pattern drawn with rand(), the restart limit); empty for a type without.
  static std::string StrNameOf(int32_t type, int minEffectOption, EffectRandom* random, int32_t* loopMax);

  int32_t Type() const { return effectId; }
  CRenderObject* Carrier() const { return Owner(); }
  const SkillEnv* Env() const { return env_; }
  bool HasStr() const { return strRes_ != nullptr; }
  // The clip player (null before a clip was asked for).
  const CTovClip* Clip() const { return str_.get(); }
  const std::string& StrName() const { return strName_; }
  // The primitives still alive (not owned).
  const std::list<CEffectPrim*>& Prims() const { return primList; }

  float param[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  C3dVector strAnchor;
  int32_t strOffsetSet = 0;
  int32_t stepState = 0;
  int32_t level = 0;
  int32_t frameCount = 0;
  int32_t duration = 0;
  C3dVector targetPos;
  C3dVector stepVec;
  C3dVector workPos;
  std::list<CEffectPrim*> primList;
  int32_t strLoops = 0;
  int32_t strLoopMax = 0;
  CEffectPrim* lastPrim = nullptr;
  int32_t colorOverride[4] = {-1, -1, -1, -1};
  // The heading and pitch of the last falling bolt, for the sparks after it.
  float boltHeading = 0.0f;
  float boltPitch = 0.0f;

 protected:
  // The ".str" layers drawn this frame.
  void RenderStr(const C3dMatrix& view);
  const SkillEnv* env_ = nullptr;

 private:
  void ForgetPrims();
  // Message 44's presets (par1 0xFFFF), chosen by an effect id.
  void ApplyPreset(int64_t preset, int64_t par3);
  // Where the effect is counted among the living ones (null: nowhere).
  SkillShared* const counted_;
  class CEZeffectRes* strRes_ = nullptr;
  std::unique_ptr<CTovClip> str_;
  std::string strName_;
};
