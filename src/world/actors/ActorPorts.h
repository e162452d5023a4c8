#pragma once
// What sprite objects and actors ask of the rest of the client, in small ports
// that whoever makes the world hands down with the object context
// (ObjectContext::actors). Every port may be missing (null): the objects then
// do without it (no sound, no effect of the effect manager, a client without
// a player).
//
// - ActorClient: the client state's values that actors read and the few they
//   write (server clock, the player's ids, access rights, level limits).
// - ActorEffects: the effect manager, and the maker of the effects that an
//   owner carries itself (AttachedEffect, the effect classes derive from it).
// - ActorScripts: the script functions and data tables actors call by name.
// - ActorSounds: wave playing at a position relative to the player.
// - ActorMode: the running game mode (its messages, corpses, replay factors,
//   input switches, the pick list, the connection).
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/Math3d.h"
#include "platform/WallClock.h"
#include "shell/EffectMsg.h"
#include "shell/GameModeMsg.h"
#include "state/chatroom/ChatRoomRecord.h"
#include "world/view/GameObject.h"

class ActorVisuals;
class CChampionMonsterMgr;
class CGameActor;
class CSpriteDataInfoMgr;
class CharacterLooks;
class PlayerRules;
class ItemLooks;
class CompanionInfo;
class CompanionState;
class NpcMarks;
class EffectLaunchHistory;
class WorldRenderer;
struct PickBox;

class ActorClient {
 public:
  virtual ~ActorClient() = default;
  virtual uint32_t ServerTime() const = 0;
  virtual uint32_t PlayerAccountId() const = 0;
  virtual uint32_t PlayerCharId() const = 0;
  virtual uint32_t PlayerPetId() const = 0;
  virtual bool HasSpecialAccess(int kind) const = 0;
  virtual bool IsGuildMemberAccount(uint32_t accountId) const = 0;
  // The account id is in the party list (with onlineOnly, and online).
  virtual bool IsPartyMember(uint32_t accountId, bool onlineOnly) const = 0;
  // The job's name for sprite file names.
  virtual std::string JobName(int32_t job) const = 0;
  // The maximum levels by their script key ("BaseLevel", "BaseLevel2nd", ...,
  // "MaxLevelEffect4th", "MaxLevelEffect4th_sub"); 0 for an unknown key.
  virtual int32_t LevelSetting(const char* key) const = 0;
  // The chat command that switches level auras off.
  virtual bool AuraOff() const = 0;
  // The player's own sprite override job (-1: none) and its setter.
  virtual int32_t PlayerOverrideJob() const = 0;
  virtual void SetPlayerOverrideJob(int32_t job, int priority) = 0;
  // The homunculus and mercenary AI event codes are set to 0.
  virtual void ClearAiEventCodes() = 0;
  // The attack-motion kind of a job, sex and weapon pair.
  virtual bool AttackMotionKind(int32_t job, int32_t sex, int64_t weapon) const = 0;
  // The costume switch that shows NPCs as monsters (1 on).
  virtual int32_t CostumeFlag() const = 0;
  // The local day of the month (1 to 31) that picks the costume's monster.
  virtual int DayOfMonth() const = 0;
  // The screen is mirrored: sprites are turned 180 degrees about their foot.
  virtual bool SpecialDisplayMode() const = 0;
  // The player's own poison and darkness looks (the model objects and the
  // ground read the darkness); the item-use request gate of the game mode.
  virtual void SetPlayerPoisonShown(int32_t value) = 0;
  virtual int32_t PlayerPoisonShown() const = 0;
  virtual void SetPlayerDarkness(int32_t value) = 0;
  // The player's riding form (0, 1 or 2) that the displayed job reads.
  virtual void SetPlayerMountFlag(int32_t value) = 0;
  // The player's special form (the value of status 856, 0: none) that the
  // player's actor takes again whenever it is made.
  virtual void SetPlayerSpecialForm(int32_t value) = 0;
  virtual int32_t PlayerSpecialForm() const = 0;
  // The player's value of status 673 (the cart the equipment window shows)
  // and base level, as the client keeps them.
  virtual int32_t PlayerCartValue() const = 0;
  virtual int32_t PlayerBaseLevel() const = 0;
  // Whether an actor is in the client state's id set, which spares it the
  // marker effect of status 755.
  virtual bool InIdSet(uint32_t id) const = 0;
  virtual int32_t PlayerDarkness() const = 0;
  virtual void ClearItemUseRequest() = 0;
  // The player's active statuses (id, first value) in arrival order, whose
  // looks come back whenever the player's actor is made on a map.
  virtual std::vector<std::pair<int32_t, int32_t>> ActiveStatuses() const = 0;
  // The option that shows the characters' HP gauges.
  virtual bool ShowGauges() const = 0;
  // The client's language type (the client-info file's).
  virtual int32_t LanguageType() const = 0;
  // The guild master's character id of the guild information.
  virtual uint32_t GuildMasterCharId() const = 0;
  // The minimal-effects option: lighter effects where there is a choice.
  virtual bool MinimalEffects() const = 0;
  // The service type of the client-info file and its admin account list.
  virtual int ServiceType() const = 0;
  virtual bool IsAdminAccount(uint32_t accountId) const = 0;
  // Whether a character id takes the special drawing path (the message
  // table's special ids).
  virtual bool IsSpecialCharacterId(uint32_t characterId) const = 0;
  // One of the player's own units: the pet, the homunculus, the mercenary,
  // the unit of the fourth slot or a summoned unit.
  virtual bool IsMyCompanionId(uint32_t id) const = 0;
  // The map ambience's darkness (the player's statuses 149, 160, 1056-1059):
  // while on, the map's diffuse light fades down.
  virtual void SetMapDimmed(bool on) = 0;
  // The damage display settings the bouncing and rising digits read: the
  // first damage sprite name of the applied skin ("%s" of the digits'
  // ".spr"/".act" pair) and the direction setting (0 follows the owner's
  // angle; 1, 2, 3 fixed directions turned by the view).
  virtual std::string DamageDigitSprite() const = 0;
  virtual int DamageDirection() const = 0;
};

// Effect message 46's parameter block: four values for the effect (the map's
// effect sources hand theirs).
struct EffectParamBlock {
  int32_t values[4] = {0, 0, 0, 0};
};

// An effect carried by an owner: the effect classes derive from it. The
// owner keeps a reference; the world's object list owns, processes, draws and
// deletes it, and the effect tells its owner of its end with message 23.
class AttachedEffect : public CRenderObject {
 public:
  explicit AttachedEffect(const ObjectContext& context) : CRenderObject(context) {}
  // An effect still attached tells its owner of its end (message 23).
  ~AttachedEffect() override {
    if (CRenderObject* owner = owner_) {
      owner_ = nullptr;
      owner->SendMsg(this, ActorMsg::EffectEnded, 0, 0, 0, 0);
    }
  }
  // The effect's start on its owner (each effect calls Attach first).
  virtual void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) = 0;
  // Takes the owner's position plus the offset and the effect id.
  void Attach(CRenderObject* owner, int32_t id, const C3dVector& offset) {
    owner_ = owner;
    effectId = id;
    this->offset = offset;
    if (owner) pos = owner->pos + offset;
  }
  // The effect's own messages (shell/EffectMsg.h).
  virtual void SendEffectMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3 = 0) = 0;
  CRenderObject* Owner() const { return owner_; }
  // The frame at which the effect ends (ground units keep theirs alive).
  virtual int32_t GetEndFrame() const = 0;
  virtual void SetEndFrame(int32_t frame) = 0;
  // A colour the effect draws with instead of its own.
  virtual void SetColourOverride(int red, int green, int blue) = 0;
  // The owner forgot the effect (or is gone): nothing is told to it any more.
  void Detach() { owner_ = nullptr; }

  int32_t effectId = 0;
  uint8_t forceRender = 0;
  int32_t launchValue = 0;
  C3dVector offset;

 protected:
  CRenderObject* owner_ = nullptr;
};

// An effect that the effect manager runs, as actors hold it (opaque).
class ManagedEffect {
 protected:
  ManagedEffect() = default;
  ~ManagedEffect() = default;
};

class ActorEffects {
 public:
  virtual ~ActorEffects() = default;
  virtual bool IsEffectTypeRegistered(int32_t type) const = 0;
  // Starts a manager effect for an owner at a position; null when none is made.
  virtual ManagedEffect* LaunchEffect(uint32_t ownerId, int32_t type, const C3dVector& position, uint32_t targetId,
                                      int32_t extra) = 0;
  virtual bool HasEffect(uint32_t ownerId, int32_t type) const = 0;
  virtual void StopEffect(uint32_t ownerId, int32_t type) = 0;
  virtual void StopEffectWithValue(uint32_t ownerId, int32_t value, int32_t type) = 0;
  // The size value of the owner's running effect of a type (2374 enlarges
  // sprites); 0 when it has none.
  virtual float EffectSize(uint32_t ownerId, int32_t type) const = 0;
  // CEffect::SetParam of a manager effect.
  virtual void SetParam(ManagedEffect* effect, int32_t value) = 0;
  // The default duration of an effect type in frames.
  virtual int32_t EffectDuration(int32_t type) const = 0;
  // A new effect of an id for an owner to carry (id 837 the rolling cutter);
  // null when none can be made.
  virtual std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t id, const ObjectContext& context) = 0;

  // The elemental-ball effect of an owner (types 1262 to 1265).
  virtual ManagedEffect* FindBallEffect(uint32_t ownerId) = 0;
  virtual int BallCount(ManagedEffect* effect) const = 0;
  virtual void RemoveBall(ManagedEffect* effect, int index) = 0;
  virtual void AddBall(ManagedEffect* effect, int32_t type, int index) = 0;
  virtual void RemoveEffect(ManagedEffect* effect) = 0;
  virtual void SetBallIndex(ManagedEffect* effect, int index) = 0;

  // The running effect of an owner and type (null: none), and what the
  // message visuals hand to one.
  virtual ManagedEffect* FindEffect(uint32_t ownerId, int32_t type) const = 0;
  virtual void SetTargetPos(ManagedEffect* effect, const C3dVector& position) = 0;
  // The fallen angel's feather (1140) goes to its owner's new place, lifted
  // by how far the camera is zoomed out past its nearest distance.
  virtual void MoveFeather(ManagedEffect* effect, const C3dVector& position, float zoomPastNearest) = 0;
  virtual void SetValues(ManagedEffect* effect, int32_t low, int32_t high) = 0;
  virtual void SetStage(ManagedEffect* effect, int32_t stage) = 0;
  virtual void Restart(ManagedEffect* effect) = 0;
  virtual void SetRotation(ManagedEffect* effect, float degrees) = 0;
  // What the ground units hand their manager effects: a start delay in
  // frames, the camera-turn following of ".str" effects, the switch to an
  // ending clip, and the removal of an effect that has ended.
  virtual void SetStartDelay(ManagedEffect* effect, int32_t delay) = 0;
  virtual void SetFollowCameraTurn(ManagedEffect* effect, bool on) = 0;
  virtual void PlayEndClip(ManagedEffect* effect) = 0;
  virtual void RemoveIfDead(ManagedEffect* effect) = 0;
  // The manager's lightning aura on an actor (status 571: shown while on,
  // the actor's job effects cleared first when the value is 0).
  virtual void LaunchStatusEffect(CGameActor& actor, bool on, int64_t value) = 0;
};

class ActorScripts {
 public:
  virtual ~ActorScripts() = default;
  // "IsForceRenderEffect" ("d>b").
  virtual bool IsForceRenderEffect(int32_t id) = 0;
  // "GetNpcLocationRadius" ("d>d").
  virtual double NpcLocationRadius(int32_t job) = 0;
  // "GetHatEffectID" ("d>d", 0 when the call fails) and "GetIsEffectPair" ("d>b").
  virtual int32_t HatEffectId(int32_t index) = 0;
  virtual bool IsEffectPair(int32_t index) = 0;
  // The champion-monster table (sizes and marking effects per monster
  // class); null while there is none.
  virtual const CChampionMonsterMgr* ChampionTable() const = 0;
};

class ActorSounds {
 public:
  virtual ~ActorSounds() = default;
  // A wave at an offset from the listener.
  virtual void PlayWave(const char* name, const C3dVector& offset, float maxDistance, float minDistance,
                        float volume) = 0;
};

// A window that follows an actor on screen: a chat or title balloon, the
// cast gauge, the HP gauge, the extra window. The window manager owns it; the
// actor keeps a reference and hands it to ActorMode::PostDeleteWindow when it
// is done with it.
class ActorWindow {
 public:
  virtual ~ActorWindow() = default;
  virtual void Move(int x, int y) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Show(bool shown) = 0;
  // The cast gauge's progress.
  virtual void SetProgress(uint32_t done, uint32_t total) = 0;
  // The HP gauge: enabled, whether it has HP values, its maximum, a new HP,
  // a new SP (a maximum of 0 hides the SP bar) and a refresh.
  virtual bool Enabled() const = 0;
  virtual bool HasHp() const = 0;
  virtual int32_t MaxHp() const = 0;
  virtual int32_t Hp() const = 0;
  virtual void SetHp(int32_t hp, int32_t maxHp) = 0;
  virtual void SetSp(int32_t sp, int32_t maxSp) = 0;
  virtual void Refresh() = 0;
  // The balloons and titles: a text in a font (lines of at most 35 bytes for
  // the chat balloon), with its own colour when coloured.
  virtual void SetText(const std::string& text, int font, bool coloured, uint32_t colour) = 0;
  // The shop titles: the shop owner's id.
  virtual void SetOwnerId(uint32_t actorId) = 0;
  // The chat-room sign: the room it shows (title and counts) and enters.
  virtual void SetRoom(const state::ChatRoom& room, int font) = 0;
  // The monster gauge's display flag.
  virtual void SetFlag(int flag) = 0;
  // The companion gauge: its bars for the kind of the player's companion
  // (7 pet, 8 homunculus, 9 mercenary, ...) and its id.
  virtual void SetCompanion(int actorKind, uint32_t actorId) = 0;
};

// The corpse an actor leaves (made by the game mode).
struct CorpseRequest {
  C3dVector position;
  std::string actName;
  std::string sprName;
  int32_t action = 0;
  int32_t motion = 0;
  float angle = 0.0f;
  int32_t classId = 0;
  float size = 0.0f;
};

class ActorMode {
 public:
  virtual ~ActorMode() = default;
  // CGameMode::SendMsg (12 and 13 file the actor's stand cell, 83 ..., 148 a pet line).
  virtual void SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) = 0;
  void SendModeMsg(GameModeMsg msg, intptr_t par1, intptr_t par2, intptr_t par3) {
    SendModeMsg(static_cast<int32_t>(msg), par1, par2, par3);
  }
  virtual bool MakeCorpse(const CorpseRequest& request) = 0;
  // The corpse of a model actor (its model's dead motion, then a fade).
  virtual void MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) = 0;
  // The replay's speed factor while one plays back (0 otherwise) and its move factor.
  virtual float ReplaySpeedFactor() const = 0;
  virtual float ReplayMoveFactor() const = 0;
  // The replay's state: 1 idle, 2 recording, 6 playing back, 7 paused.
  virtual int ReplayState() const = 0;
  // The input switches of the pick-box bias.
  virtual bool ShiftHeld() const = 0;
  virtual bool AimingPlayerSkill() const = 0;
  // The world property 9 (siege-style maps).
  virtual bool WorldProperty9() const = 0;
  // Logic frames that ran in the frame being drawn.
  virtual int LogicFramesThisFrame() const = 0;
  // The two follow-target timers go to 0 (a walk ended).
  virtual void ResetFollowTimers() = 0;
  // The player came back to life: requests go out again.
  virtual void ClearRequestsBlocked() = 0;
  // An actor came back to life: the mode's attack flag (set by the attack
  // order of its message handler) goes to 0.
  virtual void ClearAttackFlag() = 0;
  // A pick record of the frame being drawn.
  virtual void AddPickBox(const PickBox& box) = 0;
  // The camera distance of the view (the special passes scale with it).
  virtual float CameraDistance() const = 0;
  // The nearest the camera may come (the zoom's lower limit).
  virtual float NearestCameraDistance() const = 0;
  // Brings the view's camera distance down to the maximum camera distance
  // setting when it is above it.
  virtual void LimitCameraDistance() = 0;
  // A request packet to the map server.
  virtual void SendPacket(const std::vector<uint8_t>& bytes) = 0;
  // The pet's talk line and reaction (message 148 twice) for its class.
  virtual void PetReaction(int32_t petClass) = 0;
  // The talk entry of a pet class for a situation at the player's pet's
  // hunger level (its emotion for message 148).
  virtual int32_t PetTalkEntry(int32_t petClass, int situation) = 0;
  // A ranged monster's arrow toward a target, and the ground attack under it.
  virtual void LaunchArrowEffect(const C3dVector& from, uint32_t targetId, int speed, int32_t job) = 0;
  virtual void LaunchGroundAttackEffect(uint32_t targetId, int32_t job) = 0;
  // The name the game mode shows for an actor id, the sixth text of its name
  // card, a message text, and a line for the chat window (COLORREF colour).
  virtual std::string ActorName(uint32_t actorId) const = 0;
  virtual std::string NameCardText(uint32_t actorId) const = 0;
  virtual std::string MsgString(int id) const = 0;
  virtual void AddChatLine(const std::string& text, uint32_t colour, int lineType) = 0;
  // A window an actor is done with (UIWindowMgr::PostDeleteWindow).
  virtual void PostDeleteWindow(ActorWindow* window) = 0;
  // The window manager's interface value (2 hides the HP gauges).
  virtual int InterfaceValue() const = 0;
  // The guild manager's emblem version (record and read) and the emblem window.
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) = 0;
  virtual void ShowEmblem(uint32_t actorId, int32_t guildId) = 0;
  virtual void HideEmblem(uint32_t actorId) = 0;
};

// The ports of a run, filled by whoever makes the world.
struct ActorServices {
  WorldRenderer* renderer = nullptr;
  ActorClient* client = nullptr;
  ActorEffects* effects = nullptr;
  ActorScripts* scripts = nullptr;
  ActorSounds* sounds = nullptr;
  ActorMode* mode = nullptr;
  const CSpriteDataInfoMgr* motionTables = nullptr;
  EffectLaunchHistory* launchHistory = nullptr;
  // What the message handler shows through the game mode and the windows.
  ActorVisuals* visuals = nullptr;
  // The layer files and appearance tables of dressed characters (CharacterLooks.h).
  CharacterLooks* looks = nullptr;
  // The game mode's answers to the player's own rules (Player.h).
  PlayerRules* playerRules = nullptr;
  // The sprite, label and drop effect of ground items (GroundItem.h).
  ItemLooks* itemLooks = nullptr;
  // The player's companions and their AI scripts (Npc.h, MercenaryAI.h).
  CompanionInfo* companions = nullptr;
  CompanionState* companionState = nullptr;
  // The game mode's quest marks and message sprites (Npc.h).
  NpcMarks* marks = nullptr;
};
