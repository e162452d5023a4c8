#pragma once
// The actors' ports over the running game mode: its messages, the marks,
// corpses and effect launchers it puts into its world, the windows over
// actors, and the display options. The message sprites, the effect launcher
// and the corpses of sprite actors are made by the world-object classes,
// which hand their makers in; until then those requests make nothing.
#include <functional>
#include <memory>
#include <string>

#include "mode/GameModeObjects.h"
#include "world/ActorPorts.h"
#include "world/ActorVisualPorts.h"

class CGameMode;

// The makers of the world objects the game mode puts in for actors.
struct GameModeObjectMakers {
  // A new message sprite (not started).
  std::function<std::unique_ptr<CRenderObject>(const ObjectContext&)> msgEffect;
  // The invisible effect launcher: started with message 14 (position, effect,
  // duration, value), it removes itself when the duration has run out.
  std::function<std::unique_ptr<CRenderObject>(const ObjectContext&)> effectLauncher;
};

class GameModeActorPorts : public ActorMode, public ActorVisuals {
 public:
  // The running game mode (null while none runs), the damage skin, and the
  // world to fill when it is not the game mode's.
  GameModeActorPorts(std::function<CGameMode*()> mode, std::function<DamageSkin()> skin = {},
                     std::function<CWorld*()> world = {})
      : mode_(std::move(mode)), skin_(std::move(skin)), world_(std::move(world)) {}

  GameModeObjectMakers& Makers() { return makers_; }

  // --- ActorMode
  void SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) override;
  void MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) override;
  // The fading corpse of a sprite actor.
  bool MakeCorpse(const CorpseRequest& request) override;
  // A shooter's arrow or bullet, and a monster's attack sprite at its target.
  void LaunchArrowEffect(const C3dVector& from, uint32_t targetId, int speed, int32_t job) override;
  void LaunchGroundAttackEffect(uint32_t targetId, int32_t job) override;
  int LogicFramesThisFrame() const override;
  void SendPacket(const std::vector<uint8_t>& bytes) override;
  // The pick boxes of the frame go to the game mode's input; the Shift key,
  // the waiting player-target skill and the siege flag are the input's.
  void AddPickBox(const PickBox& box) override;
  bool ShiftHeld() const override;
  bool AimingPlayerSkill() const override;
  bool WorldProperty9() const override;

  // --- ActorVisuals
  CRenderObject* MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) override;
  CRenderObject* MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) override;
  CRenderObject* MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) override;
  std::unique_ptr<CRenderObject> NewMsgEffect(const ObjectContext& context) override;
  uint64_t LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration, int32_t value) override;
  // The skill-object actions of ground units are not built: a log line once.
  void ApplyObjectAppear(int32_t kind, int32_t level, CGameActor* unit, CGameActor* creator) override;
  void ApplyObjectDisappear(int32_t kind, CGameActor* unit) override;

  // The packets an actor sends (message 83) go here (null: dropped).
  std::function<void(const std::vector<uint8_t>&)> packetSink;
  // The script's emotion action ("GetEmotionAction"; null: the emotion number).
  std::function<int(int)> emotionAction;

 private:
  CWorld* World() const;
  // Appends a sprite started with messages 22 (owner, type) and 14 (position,
  // names, action).
  CRenderObject* AddSprite(const MsgEffectLook& look, C3dVector* position, uint32_t ownerId, uint8_t flag);

  std::function<CGameMode*()> mode_;
  std::function<DamageSkin()> skin_;
  std::function<CWorld*()> world_;
  GameModeObjectMakers makers_;
  bool objectActionsSaid_ = false;
};
