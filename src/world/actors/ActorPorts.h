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
  virtual uint32_t PlayerCharId() const { return 0; }
  virtual uint32_t PlayerPetId() const { return 0; }
  virtual bool HasSpecialAccess(int kind) const { (void)kind; return false; }
  virtual bool IsGuildMemberAccount(uint32_t accountId) const { (void)accountId; return false; }
  // The account id is in the party list (with onlineOnly, and online).
  virtual bool IsPartyMember(uint32_t accountId, bool onlineOnly) const { (void)accountId, (void)onlineOnly; return false; }
  // The job's name for sprite file names.
  virtual std::string JobName(int32_t job) const { (void)job; return {}; }
  // The maximum levels by their script key ("BaseLevel", "BaseLevel2nd", ...,
  // "MaxLevelEffect4th", "MaxLevelEffect4th_sub"); 0 for an unknown key.
  virtual int32_t LevelSetting(const char* key) const { (void)key; return 0; }
  // The chat command that switches level auras off.
  virtual bool AuraOff() const { return false; }
  // The player's own sprite override job (-1: none) and its setter.
  virtual int32_t PlayerOverrideJob() const { return -1; }
  virtual void SetPlayerOverrideJob(int32_t job, int priority) { (void)job, (void)priority; }
  // The homunculus and mercenary AI event codes are set to 0.
  virtual void ClearAiEventCodes() {}
  // The attack-motion kind of a job, sex and weapon pair.
  virtual bool AttackMotionKind(int32_t job, int32_t sex, int64_t weapon) const { (void)job, (void)sex, (void)weapon; return false; }
  // The costume switch that shows NPCs as monsters (1 on).
  virtual int32_t CostumeFlag() const { return 0; }
  // The local day of the month (1 to 31) that picks the costume's monster.
  virtual int DayOfMonth() const {
    const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
    std::tm local{};
    return ::localtime_r(&now, &local) ? local.tm_mday : 0;
  }
  // The screen is mirrored: sprites are turned 180 degrees about their foot.
  virtual bool SpecialDisplayMode() const { return false; }
  // The player's own poison and darkness looks (the model objects and the
  // ground read the darkness); the item-use request gate of the game mode.
  virtual void SetPlayerPoisonShown(int32_t value) { (void)value; }
  virtual int32_t PlayerPoisonShown() const { return 0; }
  virtual void SetPlayerDarkness(int32_t value) { (void)value; }
  // The player's riding form (0, 1 or 2) that the displayed job reads.
  virtual void SetPlayerMountFlag(int32_t value) { (void)value; }
  // The player's special form (the value of status 856, 0: none) that the
  // player's actor takes again whenever it is made.
  virtual void SetPlayerSpecialForm(int32_t value) { (void)value; }
  virtual int32_t PlayerSpecialForm() const { return 0; }
  // The player's value of status 673 (the cart the equipment window shows)
  // and base level, as the client keeps them.
  virtual int32_t PlayerCartValue() const { return 0; }
  virtual int32_t PlayerBaseLevel() const { return 0; }
  // Whether an actor is in the client state's id set, which spares it the
  // marker effect of status 755.
  virtual bool InIdSet(uint32_t id) const { (void)id; return false; }
  virtual int32_t PlayerDarkness() const { return 0; }
  virtual void ClearItemUseRequest() {}
  // The player's active statuses (id, first value) in arrival order, whose
  // looks come back whenever the player's actor is made on a map.
  virtual std::vector<std::pair<int32_t, int32_t>> ActiveStatuses() const { return {}; }
  // The option that shows the characters' HP gauges.
  virtual bool ShowGauges() const { return true; }
  // The client's language type (the client-info file's).
  virtual int32_t LanguageType() const { return 0; }
  // The guild master's character id of the guild information.
  virtual uint32_t GuildMasterCharId() const { return 0; }
  // The minimal-effects option: lighter effects where there is a choice.
  virtual bool MinimalEffects() const { return false; }
  // The service type of the client-info file and its admin account list.
  virtual int ServiceType() const { return 0; }
  virtual bool IsAdminAccount(uint32_t accountId) const { (void)accountId; return false; }
  // Whether a character id takes the special drawing path (the message
  // table's special ids).
  virtual bool IsSpecialCharacterId(uint32_t characterId) const { (void)characterId; return false; }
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
  // Takes the owner's position plus the offset and the effect id.
  virtual void Init(CRenderObject* owner, int32_t id, const C3dVector& offset) {
    owner_ = owner;
    effectId = id;
    this->offset = offset;
    if (owner) pos = owner->pos + offset;
  }
  // The effect's own messages (shell/EffectMsg.h).
  virtual void SendEffectMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3 = 0) = 0;
  CRenderObject* Owner() const { return owner_; }
  // The frame at which the effect ends (ground units keep theirs alive).
  virtual int32_t GetEndFrame() const { return 0; }
  virtual void SetEndFrame(int32_t frame) { (void)frame; }
  // A colour the effect draws with instead of its own.
  virtual void SetColourOverride(int red, int green, int blue) { (void)red, (void)green, (void)blue; }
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
  virtual float EffectSize(uint32_t ownerId, int32_t type) const { (void)ownerId, (void)type; return 0.0f; }
  // CEffect::SetParam of a manager effect.
  virtual void SetParam(ManagedEffect* effect, int32_t value) { (void)effect, (void)value; }
  // The default duration of an effect type in frames.
  virtual int32_t EffectDuration(int32_t type) const { (void)type; return 0; }
  // A new effect of an id for an owner to carry (id 837 the rolling cutter);
  // null when none can be made.
  virtual std::unique_ptr<AttachedEffect> MakeAttachedEffect(int32_t id, const ObjectContext& context) = 0;

  // The elemental-ball effect of an owner (types 1262 to 1265).
  virtual ManagedEffect* FindBallEffect(uint32_t ownerId) { (void)ownerId; return nullptr; }
  virtual int BallCount(ManagedEffect* effect) const { (void)effect; return 0; }
  virtual void RemoveBall(ManagedEffect* effect, int index) { (void)effect, (void)index; }
  virtual void AddBall(ManagedEffect* effect, int32_t type, int index) { (void)effect, (void)type, (void)index; }
  virtual void RemoveEffect(ManagedEffect* effect) { (void)effect; }
  virtual void SetBallIndex(ManagedEffect* effect, int index) { (void)effect, (void)index; }

  // The running effect of an owner and type (null: none), and what the
  // message visuals hand to one.
  virtual ManagedEffect* FindEffect(uint32_t ownerId, int32_t type) const { (void)ownerId, (void)type; return nullptr; }
  virtual void SetTargetPos(ManagedEffect* effect, const C3dVector& position) { (void)effect, (void)position; }
  virtual void SetValues(ManagedEffect* effect, int32_t low, int32_t high) { (void)effect, (void)low, (void)high; }
  virtual void SetStage(ManagedEffect* effect, int32_t stage) { (void)effect, (void)stage; }
  virtual void Restart(ManagedEffect* effect) { (void)effect; }
  virtual void SetRotation(ManagedEffect* effect, float degrees) { (void)effect, (void)degrees; }
  // What the ground units hand their manager effects: a start delay in
  // frames, the camera-turn following of ".str" effects, the switch to an
  // ending clip, and the removal of an effect that has ended.
  virtual void SetStartDelay(ManagedEffect* effect, int32_t delay) { (void)effect, (void)delay; }
  virtual void SetFollowCameraTurn(ManagedEffect* effect, bool on) { (void)effect, (void)on; }
  virtual void PlayEndClip(ManagedEffect* effect) { (void)effect; }
  virtual void RemoveIfDead(ManagedEffect* effect) { (void)effect; }
  // The manager's lightning aura on an actor (status 571: shown while on,
  // the actor's job effects cleared first when the value is 0).
  virtual void LaunchStatusEffect(CGameActor& actor, bool on, int64_t value) { (void)actor, (void)on, (void)value; }
};

class ActorScripts {
 public:
  virtual ~ActorScripts() = default;
  // "IsForceRenderEffect" ("d>b").
  virtual bool IsForceRenderEffect(int32_t id) { (void)id; return false; }
  // "GetNpcLocationRadius" ("d>d").
  virtual double NpcLocationRadius(int32_t job) { (void)job; return 0.0; }
  // "GetHatEffectID" ("d>d", 0 when the call fails) and "GetIsEffectPair" ("d>b").
  virtual int32_t HatEffectId(int32_t index) { (void)index; return 0; }
  virtual bool IsEffectPair(int32_t index) { (void)index; return false; }
  // The champion-monster table (sizes and marking effects per monster
  // class); null while there is none.
  virtual const CChampionMonsterMgr* ChampionTable() const { return nullptr; }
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
  virtual void Show(bool shown) { (void)shown; }
  // The cast gauge's progress.
  virtual void SetProgress(uint32_t done, uint32_t total) { (void)done, (void)total; }
  // The HP gauge: enabled, whether it has HP values, its maximum, a new HP
  // and a refresh.
  virtual bool Enabled() const { return true; }
  virtual bool HasHp() const { return false; }
  virtual int32_t MaxHp() const { return 0; }
  virtual int32_t Hp() const { return 0; }
  virtual void SetHp(int32_t hp, int32_t maxHp) { (void)hp, (void)maxHp; }
  virtual void Refresh() {}
  // The balloons and titles: a text in a font (lines of at most 35 bytes for
  // the chat balloon), with its own colour when coloured.
  virtual void SetText(const std::string& text, int font, bool coloured, uint32_t colour) {
    (void)text, (void)font, (void)coloured, (void)colour;
  }
  // The shop titles: the shop owner's id.
  virtual void SetOwnerId(uint32_t actorId) { (void)actorId; }
  // The chat-room sign: the room it shows (title and counts) and enters.
  virtual void SetRoom(const state::ChatRoom& room, int font) { (void)room, (void)font; }
  // The monster gauge's display flag.
  virtual void SetFlag(int flag) { (void)flag; }
  // The companion gauge: its bars for the kind of the player's companion
  // (7 pet, 8 homunculus, 9 mercenary, ...) and its id.
  virtual void SetCompanion(int actorKind, uint32_t actorId) { (void)actorKind, (void)actorId; }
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
  virtual bool MakeCorpse(const CorpseRequest& request) { (void)request; return false; }
  // The corpse of a model actor (its model's dead motion, then a fade).
  virtual void MakeGrannyCorpse(const C3dVector& position, float yaw, const std::string& modelName) {
    (void)position, (void)yaw, (void)modelName;
  }
  // The replay's speed factor while one plays back (0 otherwise) and its move factor.
  virtual float ReplaySpeedFactor() const { return 0.0f; }
  virtual float ReplayMoveFactor() const { return 1.0f; }
  // The replay's state: 1 idle, 2 recording, 6 playing back, 7 paused.
  virtual int ReplayState() const { return 1; }
  // The input switches of the pick-box bias.
  virtual bool ShiftHeld() const { return false; }
  virtual bool AimingPlayerSkill() const { return false; }
  // The world property 9 (siege-style maps).
  virtual bool WorldProperty9() const { return false; }
  // Logic frames that ran in the frame being drawn.
  virtual int LogicFramesThisFrame() const { return 1; }
  // The two follow-target timers go to 0 (a walk ended).
  virtual void ResetFollowTimers() {}
  // The player came back to life: requests go out again.
  virtual void ClearRequestsBlocked() {}
  // An actor came back to life: the mode's attack flag (set by the attack
  // order of its message handler) goes to 0.
  virtual void ClearAttackFlag() {}
  // A pick record of the frame being drawn.
  virtual void AddPickBox(const PickBox& box) { (void)box; }
  // The camera distance of the view (the special passes scale with it).
  virtual float CameraDistance() const { return 400.0f; }
  // Brings the view's camera distance down to the maximum camera distance
  // setting when it is above it.
  virtual void LimitCameraDistance() {}
  // A request packet to the map server.
  virtual void SendPacket(const std::vector<uint8_t>& bytes) { (void)bytes; }
  // The pet's talk line and reaction (message 148 twice) for its class.
  virtual void PetReaction(int32_t petClass) { (void)petClass; }
  // A ranged monster's arrow toward a target, and the ground attack under it.
  virtual void LaunchArrowEffect(const C3dVector& from, uint32_t targetId, int speed, int32_t job) {
    (void)from, (void)targetId, (void)speed, (void)job;
  }
  virtual void LaunchGroundAttackEffect(uint32_t targetId, int32_t job) { (void)targetId, (void)job; }
  // The name the game mode shows for an actor id, the sixth text of its name
  // card, a message text, and a line for the chat window (COLORREF colour).
  virtual std::string ActorName(uint32_t actorId) const { (void)actorId; return {}; }
  virtual std::string NameCardText(uint32_t actorId) const { (void)actorId; return {}; }
  virtual std::string MsgString(int id) const { (void)id; return {}; }
  virtual void AddChatLine(const std::string& text, uint32_t colour, int lineType) { (void)text, (void)colour, (void)lineType; }
  // A window an actor is done with (UIWindowMgr::PostDeleteWindow).
  virtual void PostDeleteWindow(ActorWindow* window) { (void)window; }
  // The window manager's interface value (2 hides the HP gauges).
  virtual int InterfaceValue() const { return 0; }
  // The message objects that follow an actor are shown or hidden.
  virtual void SetMsgObjectsVisible(uint32_t actorId, bool visible) { (void)actorId, (void)visible; }
  // The guild manager's emblem version (record and read) and the emblem window.
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) { (void)guildId, (void)version; }
  virtual void ShowEmblem(uint32_t actorId, int32_t guildId) { (void)actorId, (void)guildId; }
  virtual void HideEmblem(uint32_t actorId) { (void)actorId; }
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
