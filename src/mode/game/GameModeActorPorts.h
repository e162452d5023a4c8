#pragma once
// The actors' ports over the running game mode: its messages, the marks,
// corpses and effect launchers it puts into its world, the windows over
// actors, and the display options. The message sprites, the effect launcher
// and the corpses of sprite actors are made by the world-object classes,
// which hand their makers in; until then those requests make nothing.
#include <functional>
#include <memory>
#include <string>

#include "mode/game/GameModeObjects.h"
#include "mode/game/GameSkillEffects.h"
#include "mode/game/SkillViewLookup.h"
#include "shell/WindowMsg.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/sprites/ClientCharacterLooks.h"

class CSoundMgr;

class CClientState;
class CGameMode;
struct SkillActions;
class CommandToggles;

// Where the display options and the companions' state are read: the client
// state, the chat commands' switches and the window manager's closing of a
// window by id. Each may be missing; the options then keep their defaults.
struct ActorDisplaySources {
  CClientState* state = nullptr;
  const CommandToggles* toggles = nullptr;
  std::function<void(int)> closeWindow;
  std::function<int()> screenHeight;
  std::function<int()> playerNameFont;
  // The map's effect-variant flag (map flag 1) that the map packets keep.
  std::function<int32_t()> effectVariant;
  // The replay being played back: its speed factor (0 while none plays) and
  // its move factor (1 while none plays).
  std::function<float()> replaySpeedFactor;
  std::function<float()> replayMoveFactor;
};

// The makers of the world objects the game mode puts in for actors.
struct GameModeObjectMakers {
  // A new message sprite (not started).
  std::function<std::unique_ptr<CRenderObject>(const ObjectContext&)> msgEffect;
  // The invisible effect launcher: started with message 14 (position, effect,
  // duration, value), it removes itself when the duration has run out.
  std::function<std::unique_ptr<CRenderObject>(const ObjectContext&)> effectLauncher;
  // The windows over actors: made beneath all windows, and given back.
  std::function<ActorWindow*(ActorWindowKind)> actorWindow;
  std::function<void(ActorWindow*)> deleteActorWindow;
  // Takes an actor's emblem window away (unset: there are none).
  std::function<void(uint32_t actorId)> removeEmblemWnd;
};

class GameModeActorPorts : public ActorMode, public ActorVisuals {
 public:
  // The running game mode (null while none runs), the damage skin (without
  // one, the client state's of the display sources), the world to fill when
  // it is not the game mode's, and the skill-action registry (see
  // SetSkillActions).
  GameModeActorPorts(std::function<CGameMode*()> mode, std::function<DamageSkin()> skin = {},
                     std::function<CWorld*()> world = {}, SkillActions* actions = nullptr)
      : mode_(std::move(mode)), skin_(std::move(skin)), world_(std::move(world)) {
    SetSkillActions(actions);
  }

  GameModeObjectMakers& Makers() { return makers_; }
  // The skill-action registry and its effects (null: every id answers
  // "none").
  // Also hands the actions the game mode's effects at a point and the cell
  // positions of the current world.
  void SetSkillActions(SkillActions* actions);
  // The world position of a cell as the skill actions take it ((0, 0, 0)
  // without a world or its attribute grid).
  C3dVector SkillCellPosition(int32_t cellX, int32_t cellY) const;
  void SetDisplaySources(ActorDisplaySources sources) { display_ = std::move(sources); }
  // A new aura setting: every actor launches its job aura again on its next
  // aura message.
  void BumpAuraSetting() { auraSetting_ = static_cast<uint8_t>(auraSetting_ == 255 ? 1 : auraSetting_ + 1); }

  // --- ActorMode
  void SendModeMsg(int32_t msg, intptr_t par1, intptr_t par2, intptr_t par3) override;
  void ResetFollowTimers() override;
  void ClearRequestsBlocked() override;
  void ClearAttackFlag() override;
  bool TakeProgressBarFlag() override;
  // The replay manager's state through the game mode (1 without one).
  int ReplayState() const override;
  // The status, hit and ground-unit actions of the skill-action registry.
  bool RunStatusAction(int32_t status, bool on, int64_t value, CGameActor* actor) override;
  bool RestoreStatusAction(int32_t status, int64_t value, CGameActor* actor) override;
  bool RunHitAction(int32_t skill, CGameActor* attacker, CGameActor* target) override;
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
  void PostDeleteWindow(ActorWindow* window) override;
  // The view's camera distance (400 without a running mode).
  float CameraDistance() const override;
  float NearestCameraDistance() const override;
  // The view's distance and the distance it moves toward, held at the
  // outdoor maximum ("/zoom" widens it).
  void LimitCameraDistance() override;
  // Names, message texts and chat lines of the delayed hits' lines.
  std::string ActorName(uint32_t actorId) const override;
  std::string MsgString(int id) const override;
  void AddChatLine(const std::string& text, uint32_t colour, int lineType) override;
  // The idle pet's talk entry and reaction for its bands (situation 4), as two
  // game-mode messages 148.
  void PetReaction(int32_t petClass) override;
  int32_t PetTalkEntry(int32_t petClass, int situation) override;
  // The guild emblems' versions (the client state's emblem cache) and the
  // emblem windows over actors.
  void SetEmblemVersion(int32_t guildId, int32_t version) override;
  void ShowEmblem(uint32_t actorId, int32_t guildId) override;
  void HideEmblem(uint32_t actorId) override;

  // --- ActorVisuals
  CRenderObject* MakeMsgEffect(int kind, C3dVector* position, uint32_t ownerId, uint8_t flag) override;
  CRenderObject* MakeEmotionEffect(C3dVector* position, int emotion, uint32_t ownerId) override;
  CRenderObject* MakeDamageSkinMark(C3dVector* position, uint32_t colour, uint32_t ownerId) override;
  std::unique_ptr<CRenderObject> NewMsgEffect(const ObjectContext& context) override;
  uint64_t LaunchEffectAt(const C3dVector& position, int32_t effect, int32_t duration, int32_t value) override;
  ActorWindow* MakeActorWindow(ActorWindowKind kind) override;
  // The main window's height (the display sources'; 480 without them).
  int ScreenHeight() const override;
  // The player's speech-balloon font (the map server's).
  int PlayerNameFont() const override { return display_.playerNameFont ? display_.playerNameFont() : 0; }
  void ApplyObjectAppear(int32_t kind, int32_t level, CGameActor* unit, CGameActor* creator) override;
  void ApplyObjectDisappear(int32_t kind, CGameActor* unit) override;
  int32_t GroundScopeSize(int32_t skill) const override;
  // Display options: "bExtendDamage", the damage skin's million unit, "/miss",
  // "/showshop", "/aura", the aura setting and the external settings' aura
  // ids; numbers hidden on maps with property 9 or 19.
  bool NumberAbbreviation() const override;
  int DamageUnitMode() const override;
  bool MissShown() const override;
  bool ShopTitlesShown() const override;
  bool FullAuraShown() const override;
  uint8_t AuraSetting() const override { return auraSetting_; }
  int32_t ConfiguredAuraId(AuraGroup group, int which) const override;
  bool NumbersHidden() const override;
  bool IsPlayerInState3() const override;
  // The player's homunculus (1) and mercenary (2) by the client state's ids;
  // clearing one closes its two windows and clears its state.
  int CompanionKind(uint32_t actorId) const override;
  // Hit sounds from the client state's tables (none without one) and the
  // item's view id from the item tables.
  std::string JobHitSound(int32_t job) const override;
  std::string WeaponHitSound(int64_t weapon) const override;
  int32_t ItemViewId(int32_t item) const override;
  // Status 34 on the player: the screen distortion's frames and mode, and the
  // view turned upside down.
  void SetUpsideDown(bool on) override;
  // The skill-effect scripts' ground side, and a skill's use shown by the
  // scripts' target side or else the built-in table (GameSkillEffects.h).
  bool LaunchScriptedGroundEffect(int32_t skill, const C3dVector& position) override;
  void PlaySkillUseEffect(int32_t skill, int32_t level, CGameActor* caster, CGameActor* target) override;
  // The client state's other skill-visual queries (use motions, cast and hit
  // effects, hold times) are a later subsystem: their neutral answers after
  // one log line.
  void SkillUseMotion(int32_t skill, int32_t& effect, int32_t& state) const override;
  int32_t SkillCastEffect(int32_t skill) const override;
  int32_t SkillHitEffect(int32_t skill) const override;
  uint32_t ActorHoldTime(uint32_t actorId) const override;
  // The skill-action registry's answers for the skill-use message: the use
  // state, the kept pose, the kept attack motion; and the fixed skills
  // without a use effect.
  bool HandlesMotion(int32_t skill) const override;
  bool UsesCastPose(int32_t skill) const override;
  bool KeepsAttackSpeed(int32_t skill) const override;
  bool IsSkillWithUseEffect(int32_t skill) const override;
  // Whether the status stands in the client state's status records of the player.
  bool IsPlayerStatusActive(int32_t status) const override;
  void ClearCompanion(int kind) override;

  // The packets an actor sends (message 83) go here (null: dropped).
  std::function<void(const std::vector<uint8_t>&)> packetSink;

 private:
  CWorld* World() const;
  // The damage skin handed in, else the client state's.
  DamageSkin Skin() const;
  // Appends a sprite started with messages 22 (owner, type) and 14 (position,
  // names, action).
  CRenderObject* AddSprite(const MsgEffectLook& look, C3dVector* position, uint32_t ownerId, uint8_t flag);

  std::function<CGameMode*()> mode_;
  std::function<DamageSkin()> skin_;
  std::function<CWorld*()> world_;
  GameModeObjectMakers makers_;
  ActorDisplaySources display_;
  SkillActions* actions_ = nullptr;
  uint8_t auraSetting_ = 1;
  // The skill effects' launches on this game (made at first use).
  script::CLuaBridge* SkillEffectScripts() const;
  GameSkillEffects& SkillEffects();
  std::unique_ptr<GameSkillEffects> skillEffects_;
  SkillViewLookup skillViews_;
 public:
  // The window manager's interface value: only the hidden-interface edition
  // sets it to 2; this client keeps 0, so the HP gauges stay.
  int InterfaceValue() const override { return 0; }
  // The sixth text (the title) of the actor's name card in the running game.
  std::string NameCardText(uint32_t actorId) const override;
  // The replay's move factor and speed factor while one plays back.
  float ReplayMoveFactor() const override;
  float ReplaySpeedFactor() const override;
  // Map flag 1 (the minimal-effects option as the map packets and the chat
  // command last set it) picks the alternate effect set.
  bool AlternateEffects() const override;
  // The cells the player marked for the homunculus and the mercenary (the
  // first Alt + right press of a move order) are dropped.
  void ClearCompanionWalks() override;
  std::string DecodeChatText(const std::string& text) override { return text; }
};

// The player's rules over the client state and the running game mode: its
// click-action kind (mode message 95), the pick-up requests already sent and
// effects at a point through the actors' effect launcher. Music at death has
// no player here yet and says so once.
class GameModePlayerRules : public ClientStatePlayerRules {
 public:
  // What the rules read and tell of the other features (each unset: the
  // default below).
  struct Hooks {
    // The player's attack range in cells (unset: one cell).
    std::function<int32_t()> attackRange;
    // The sound manager that plays the music at death (null: said once, not played).
    std::function<CSoundMgr*()> sound;
    // Makes a window and sends it a window message with one value.
    std::function<void(int windowId, WindowMsg message, intptr_t value)> windowMessage;
    // The navigation guide, told of the cell the player starts walking to.
    std::function<void(int x, int y)> walkTarget;
    // Draws the camera information window again while it is switched on.
    std::function<void()> refreshCameraInfo;
  };
  GameModePlayerRules(CClientState& state, std::function<CGameMode*()> mode, GameModeActorPorts& ports,
                      Hooks hooks = {})
      : ClientStatePlayerRules(state), state_(state), mode_(std::move(mode)), ports_(ports), h_(std::move(hooks)) {}
  int32_t ClickActionKind() const override;
  // The attack range the map server gave (one cell without a source) and the
  // client state's move speed (ms a cell).
  int32_t AttackRange() const override;
  int32_t MoveSpeed() const override;
  bool PickRequested(uint32_t itemId) const override;
  void AddPickRequest(uint32_t itemId) override;
  void PlayBgm(const char* name) override;
  void LaunchEffectAt(int32_t effect, const C3dVector& position, int32_t value) override;

  void SkillCellWindow(int32_t windowId, const int32_t* words) override;
  // Each walk target goes to the navigation guide.
  void PlayerDestination(int x, int y) override;
  void RefreshCameraInfo() override;

 private:
  CClientState& state_;
  std::function<CGameMode*()> mode_;
  GameModeActorPorts& ports_;
  const Hooks h_;
  std::vector<uint32_t> picks_;
  bool musicSaid_ = false;
};
