#pragma once
// The world objects the map server names by id: actors (other characters,
// monsters, NPCs), the local player, items on the ground and ground skill
// units.
//
// CGameActor is the base of every actor: its identity (id, job, sex, object
// type), its state machine and path walking, the job it shows for its option
// word and overrides, its level aura and hat effects, and the looks and
// sounds of its status words. The actor classes (player characters, NPCs)
// fill in the virtual operations; the base answers them as an actor without
// appearance would.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "world/actors/ActorMarks.h"
#include "world/view/EffectOwner.h"
#include "world/view/GameObject.h"
#include "world/ground/PathFinder.h"

// A hit or other message queued on an actor until it is due.
struct DelayedMsg {
  uint32_t targetGid = 0;
  ActorMsg msg{};  // the message delivered when due
  int32_t damage = 0;
  uint32_t dueTime = 0;
  uint32_t sourceGid = 0;
  int32_t cellX = -1, cellY = -1;
  // The two effect ids of the hit (-1 none; hitEffect -2: the actor hit itself).
  int32_t critEffect = -1;
  int32_t hitEffect = 0;
  int32_t total = 1;
  float damageSpeed = 0.0f;
  uint8_t blueNumbers = 0;
  int32_t skillId = 0;
};

// The look of a translucent character copy (CGameActor::SpawnCharacterCopy);
// an alpha of -1 keeps the copy's own.
struct CharacterCopyLook {
  int32_t job = 0;
  int32_t sex = 0;
  int32_t head = 0;
  C3dVector position;
  int32_t alpha = -1;
  int32_t bodyPalette = 0;
  int32_t headPalette = 0;
  int32_t bodyStyle = 0;
};

// A pending command of an AI: its kind and up to five arguments.
struct AiCommand {
  int32_t values[6] = {};
};

// A message text filled in order with texts for its "%s" and numbers for its
// "%d" ("%%" is a percent sign). A conversion whose kind does not match the
// next value, or that has no value left, is kept as written; no other
// conversion is read.
struct FormatValue {
  bool isText = false;
  std::string text;
  int64_t number = 0;
};
std::string FormatMessageText(const std::string& format, const std::vector<FormatValue>& values);

// The job-id classes that actors and their callers test.
bool IsMonsterJobId(int32_t job);
bool IsBaseLevel2ndJob(int32_t job);
bool IsExtend2Job(int32_t job);
bool IsUpperClassJob(int32_t job);
bool IsHomunculusJobId(int32_t job);
bool IsBabyJobId(int32_t job);
bool IsDoramJobId(int32_t job);
bool IsMercenaryOrHomunculusJob(int32_t job);

class CGameActor : public CAbleToMakeEffect {
 public:
  // The cap of SetAttackSpeed's motion time.
  static constexpr int32_t kAttackMotionCap = 432;

  explicit CGameActor(const ObjectContext& context);
  ~CGameActor() override;

  // An actor stays until the world removes it; the actor classes run their
  // state, animation and sounds here.
  bool OnProcess() override { return true; }
  int GetDirection(float angle) const override;
  void AddPickBox(const ScreenBox& box, float screenX, float screenY) override;
  void SetAction(int action, int ignored, int type) override;
  uint32_t GetOptionWord() const override { return option; }
  // The actor's messages (ActorMessages.cpp); what it does not handle goes to
  // the effect owner's handler.
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  // Sets the actor's id: the world's lookups find it under the new one.
  void SetId(int32_t id);
  // The world's lookups follow a change of the id or of the character id
  // made in place.
  void IdsChanged();

  // --- state machine and movement
  virtual bool ProcessState();
  virtual void ChangeState(int newState, int flag);
  virtual void RegisterStandCell();
  virtual void UnregisterStandCell();
  static int GetStateAction(int state, int displayJob, bool attackKind);
  static int GetOverrideStateAction(int state);
  bool SetPath(int x, int y, int subX, int subY, int destX, int destY, int msPerCell);
  bool UpdateFadeOut();
  // A frame's option effects: a drawn frame's special render passes end with
  // the logic frame, and the sight orbs (option bits 0x1 and 0x2000) start
  // again once the frame counter has passed their duration.
  void UpdateOptionEffects();
  void ProcessDelayedActions();
  bool HasDelayedActions() const { return !delayedActions.empty(); }
  // Stone and ice (body states 1 and 2) hold the motion; the body state - 1.
  int CheckStoneHold();
  void LaunchAttackProjectile(uint32_t target, int speed);
  void NotifyGuildPosition(float x, float z);
  // The windows that follow the actor, and its HP gauge.
  void UpdateBalloons();
  void UpdateHpGauge();

  // --- animation of actors
  void SetActionPlay(int action, int first, int last, int finalAction, int finalMotion, bool timed, uint32_t durationMs,
                     bool repeat);
  void SetActionSequence(const int steps[10], bool timed, uint32_t durationMs, bool repeat);
  void SetPlayHold(int n) { play.holdCount = static_cast<uint8_t>(n); }
  virtual void UpdateWalkMotion();
  virtual int GetAttackMotion() const;
  // The time to the attack motion's hit frame in ms (attack motion x motion
  // delay x 24): 0 while the motion is unknown (-1) or for any time that is
  // not positive, at most a minute.
  uint32_t AttackHitDelayMs() const;
  virtual void MakeCorpse();
  virtual void SetAttackSpeed(int motionTime);

  // --- identity, job and appearance
  virtual void InitJob(int32_t jobId, int32_t sexValue, int flag) { (void)jobId, (void)sexValue, (void)flag; }
  virtual void LoadJobSprites(int32_t jobId) { (void)jobId; }
  virtual int64_t GetWeapon() const { return -1; }
  virtual void SetMark(int32_t value) { (void)value; }
  virtual void SetMarkEx(int32_t value, int32_t extra) { (void)value, (void)extra; }
  // The character id of a player character (0 for every other actor).
  virtual uint32_t GetCharId() const { return 0; }
  virtual double GetNpcLocationRadius() const;
  virtual void SetFormFlag(int32_t value) { formFlag = value; }
  // The Doram throw flag of a player character (others keep nothing).
  virtual void SetDoramFlag(uint8_t value) { (void)value; }
  virtual void SetGuildId(int32_t id) { guildId = id; }
  virtual void SetGuildInfo(int32_t id, int32_t emblemVersion);
  virtual int32_t GetGuildId() const { return guildId; }
  AiCommand* GetAiCommand(int which);
  void SetAiCommand(const AiCommand& record, int which);
  AiCommand* GetAiReserveCommand(int which);
  void SetAiReserveCommand(const AiCommand& record, int which);
  virtual void SetSeatFlag(int32_t value) { (void)value; }
  virtual int32_t GetMountFlag() const { return 0; }
  virtual void SetMountFlag(int32_t value) { (void)value; }
  // The hat switch word of a player character (null for other actors), the
  // mark value of SetMark and the extra mark value of SetMarkEx.
  virtual uint32_t* HatSwitchWord() { return nullptr; }
  virtual int32_t MarkValue() const { return 0; }
  virtual int32_t MarkExValue() const { return 0; }
  // The head offset the effects at the head add (slot 59): (0, 0) but for
  // player characters.
  virtual void GetHeadOffset(float& x, float& y) const { x = y = 0.0f; }
  // The player's own actor brings back the looks of its active statuses
  // once on each map; other actors have none.
  virtual void ApplyOwnStatusVisualsOnce() {}

  // --- look changes of an actor in sight; an actor without the part keeps
  // nothing (the characters and NPCs override what they draw).
  virtual void ChangeClass(int32_t jobId, int a, int b) { (void)jobId, (void)a, (void)b; }
  virtual void SetHead(int32_t value) { (void)value; }
  virtual void SetWeapon(int64_t value) { (void)value; }
  virtual void SetWeaponPair(int64_t value) { (void)value; }
  virtual void SetAccessory1(int32_t value) { (void)value; }
  virtual void SetAccessory2(int32_t value) { (void)value; }
  virtual void SetAccessory3(int32_t value) { (void)value; }
  virtual void SetShield(int32_t value) { (void)value; }
  virtual void SetLookType9(int32_t value) { lookType9 = value; }
  virtual void UpdateImfPath() {}
  virtual void UpdateHeadPalette() {}
  virtual void UpdateBodyPalette() {}
  virtual void SetBodyPalette(int32_t value) { (void)value; }
  virtual int32_t GetBodyPalette() const { return 0; }
  virtual void SetHeadPalette(int32_t value) { (void)value; }
  virtual void SetMannerValue(int32_t value) { (void)value; }
  virtual void SetRobe(int32_t value, bool flag) { (void)value, (void)flag; }
  virtual void SetBodyStyle(int32_t value, bool reload) { (void)value, (void)reload; }
  virtual void RefreshAccessory3() {}

  void SetSex(int32_t value) { sex = value & 1; }
  void SetPickPriority(int32_t value) { pickPriority = value; }
  void SetClan(uint8_t flag, int32_t id) {
    hasClan = flag;
    clanId = id;
  }
  void SetOverrideCap(int32_t value) {
    if (value <= 0 || value > overrideCap) overrideCap = value;
  }
  // True when (high, low) is strictly newer than the last stamp; the pair is
  // kept in every case.
  bool AcceptStamp(uint32_t low, int32_t high);
  void ShowEmblem();
  void HideEmblem();
  static bool SkipsSkillHit(int32_t skillId);
  // The current and maximum HP of the HP gauge, -1 without one.
  int32_t GetGaugeHp() const { return hpGauge ? hpGauge->Hp() : -1; }
  int32_t GetGaugeMaxHp() const { return hpGauge ? hpGauge->MaxHp() : -1; }
  // Whether the first (homunculus) and second (mercenary) AI run their
  // script; only the player's companions have them.
  virtual bool IsAIRunning() const { return false; }
  virtual bool IsSecondAIRunning() const { return false; }
  // Empties every mark slot that holds the object (the list keeps it).
  void ClearMsgObjectSlot(const CRenderObject* object) { marks.ClearSlots(object); }
  // A translucent copy of a player character with this look, put into the
  // world's object list; null without a world.
  CGameObject* SpawnCharacterCopy(const CharacterCopyLook& look);

  int GetDisplayJob(int32_t jobId = -1) const;
  static int GetMountedJob(int32_t jobId, uint32_t optionWord);
  void SetJob(int32_t jobId);
  int GetMountKind() const;
  int GetSpriteOverrideJob() const;
  void SetOverrideJob(int32_t jobId, int priority);
  void SetForcedOverrideJob(int32_t jobId);
  void RefreshJobEffect();
  void ClearJobEffects();
  void SetHatEffect(uint32_t actorId, int32_t hatEffect, int on);
  void ApplyHatEffect(int32_t hatEffect, int on);
  void MarkPartyMember(uint32_t accountId);
  float GetEffectLift() const;
  int GetEffectLiftAdjust() const;
  // Launches effect 164 (the player's row of status icons) on this actor and
  // keeps it by its object serial, replacing the kept one (which runs on).
  void LaunchStatusAura();
  // Keeps an effect 164 launched by other means (null: none).
  void KeepStatusAura(const AttachedEffect* effect) { statusAuraSerial = effect ? effect->serial : 0; }
  // The kept effect 164 while this actor still carries it, else null (an
  // effect that ended is never reached through the handle).
  AttachedEffect* StatusAura() const;
  uint64_t statusAuraSerial = 0;
  static bool IsPlayerJob(int32_t jobId);
  void SetAura(int kind, int value);
  void SetElementalBall(int index, int mode, int kind);

  // The three status words and their looks and sounds.
  void SetOptions(int32_t newBodyState, uint32_t newOption, uint32_t newHealthState, int announce);

  // The actor is the local player's (its id is the player's account id).
  bool IsPlayer() const;

  int32_t elementalBalls[5] = {};
  int32_t cellX = 0, cellY = 0;
  int32_t moveSpeed = 150;
  int32_t stateStarted = 0;
  int32_t stateLocked = 0;
  int32_t afterMoveAction = 0;
  int16_t level = 0;
  // The integer vertical offset of the actor: the costume mark stands that
  // much higher over it.
  int32_t verticalOffset = 0;
  // The speech-balloon font number and the monster-gauge flag the appear
  // packets bring.
  uint16_t fontNumber = 0;
  uint8_t gaugeFlag = 0;
  CPathInfo path;
  uint8_t keepFacing = 0;
  int32_t pathStep = -1;
  float walkDistance = 0.0f;
  uint32_t lastProcessTime = 0;
  uint32_t chatTime = 0;
  int32_t targetGid = 0;
  uint32_t pathTime = 0;
  uint32_t lastServerTime = 0;
  int32_t job = 0;
  int32_t sex = 0;
  uint32_t holdUntil = 0;
  uint32_t petTalkTime = 0;
  uint32_t castEndTime = 0;
  uint32_t castStartTime = 0;
  std::list<DelayedMsg> delayedActions;
  int32_t deathPending = 0;
  int32_t jobEffectOn = 0;
  uint8_t auraSerial = 0;
  int32_t bodyState = 0;
  uint32_t option = 0;
  uint32_t healthState = 0;
  int32_t pickPriority = 0;
  int32_t formFlag = 0;
  float slideTo[2] = {0.0f, 0.0f};
  uint32_t blinkCounter = 3600;
  uint32_t fadeOutEnd = 0;
  int32_t groupFlag = 0;
  int32_t guildId = 0;
  int32_t ownerGid = 0;
  int32_t missCount = 0;
  int32_t lastPlayerDamage = 0;
  int32_t nameHidden = 0;
  int32_t cartGrade = 0;
  uint8_t bossKind = 0;
  uint8_t hasClan = 0;
  int32_t clanId = 0;
  AiCommand aiCommands[4];
  float attackMotion = -1.0f;
  int32_t overrideJob[3] = {-1, -1, -1};
  int32_t forcedOverrideJob = -1;
  int32_t overrideCap = 0;
  int32_t auraKind = 0, auraValue = 0;
  // Values effects keep on the actor under small keys (the rolling cutter:
  // 0 the facing angle x 1000 before the first cutter, 1 the cutters running).
  std::map<int32_t, int64_t> vars;
  // The low 32 bits of a key's value; 0 when the key is absent.
  int32_t GetVar(int32_t key) const {
    auto found = vars.find(key);
    return found == vars.end() ? 0 : static_cast<int32_t>(found->second);
  }
  void SetVar(int32_t key, int64_t value) { vars[key] = value; }
  int32_t specialForm = 0;
  uint8_t noPick = 0;
  // A player-looking figure the map server placed (the mouse handling tells
  // it from a player).
  uint8_t figureFlag = 0;
  // The last value of the counter-effect packet for this actor (0 for an
  // actor just made): a larger one shows the counter's effect.
  int64_t counter = 0;
  // The object type of the appear packets: 0 player characters, 1, 6 and 12
  // NPC-like actors, 7 pets, 9 to 14 other object kinds.
  int32_t objectType = 4;
  // The value of look type 9 of the sprite-change packet.
  int32_t lookType9 = 0;
  // The motion value the map server gives a pet for its next state change
  // (its pending performance: 1 to 4 the four kinds; the stand state plays it).
  int32_t motionValue = 0;
  uint32_t lastStampLow = 0;
  int32_t lastStampHigh = 0;
  int32_t attackMotionCap = kAttackMotionCap;
  ActorWindow* chatBalloon = nullptr;
  ActorWindow* titleBalloon = nullptr;
  ActorWindow* subTitleBalloon = nullptr;
  ActorWindow* castGauge = nullptr;
  ActorWindow* extraBalloon = nullptr;
  ActorWindow* hpGauge = nullptr;
  ActorWindow* extraWnd = nullptr;
  int32_t balloonWidth = 0, balloonLift = 0;
  // The marks, titles and look values of the message handler.
  ActorMarks marks;

  // The server's clock, which the walk paths' step times count in.
  uint32_t ServerNow() const;

 protected:
  friend class ActorMessageHandler;
  ActorClient* Client() const { return context_.actors ? context_.actors->client : nullptr; }
  ActorMode* Mode() const { return context_.actors ? context_.actors->mode : nullptr; }
  ActorSounds* Sounds() const { return context_.actors ? context_.actors->sounds : nullptr; }
  ActorScripts* Scripts() const { return context_.actors ? context_.actors->scripts : nullptr; }
  // The actor sends itself a message with no sender (or itself) and no values.
  void Send(ActorMsg msg, int64_t par1 = 0, bool fromSelf = false) {
    SendMsg(fromSelf ? this : nullptr, msg, par1, 0, 0, 0);
  }
  // A wave at the actor's offset from the world's player.
  void PlayStatusSound(const char* name);
  float GroundHeight(float x, float z) const;

 private:
  void SetupState(int newState, int r);
  void TurnTowardTarget();
  void WalkStep(uint32_t serverTime);
  void SlideStep();
  void CastStep();
  void PetReaction();
  // The chat line of a delayed hit with damage.
  void DamageLine(const DelayedMsg& record);
  void HideTail();
  void ShowTail();
  void Tint(uint8_t r, uint8_t g, uint8_t b);
  // The marking effects of the champion table for the displayed job.
  class ChampionView;
  void ApplyChampionLook();
  void EndEffectId(int32_t id, bool fromSelf) { Send(ActorMsg::EndEffect, id, fromSelf); }
};

// The local player's actor (Player.h) and an item lying on the ground
// (GroundItem.h).
class CPlayer;
class CItem;

// A ground skill unit (GroundSkill.h).
class CSkill;
