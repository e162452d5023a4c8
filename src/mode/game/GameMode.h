#pragma once
// The game mode: the mode that runs while the player is on a map. It owns the
// world and the view of the map, runs the frame (window messages, map-server
// packets, schedules, fixed 16 ms logic steps, drawing, queued status raises),
// keeps the map-server connection alive, moves to another map server when the
// server says so, and takes the numbered messages that windows, actors and
// packet handlers send it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "mode/game/ActorNameCards.h"
#include "mode/game/GameModeInput.h"
#include "mode/game/GameModeOps.h"
#include "mode/game/GameModePorts.h"
#include "mode/game/overlay/PlayOverlaysGame.h"
#include "mode/game/commands/SlashCommands.h"
#include "mode/game/messages/GameMsgRouter.h"
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/game/GameRequestPorts.h"
#include "platform/Wiring.h"
#include "shell/Mode.h"
#include "shell/TimeScheduler.h"
#include "state/options/CameraMemory.h"
#include "world/view/World.h"

namespace replay_events {
struct WindowEvent;
}
class CGameActor;
class CMousePointer;
class CPlayer;
class ITEM_INSTANCE;
struct ActorMenuLine;
struct BarterDragEntry;
class CTimeScheduler;
class TextsPort;
class WindowsPort;
class UIWindow;
class CView;
class WorldRenderer;
namespace replay_events {
struct HeldObject;
}

// What a game mode is made with besides the shell's mode context.
struct GameModeContext {
  WorldContext world;
  MapServerLink& link;
  GameSession& session;
  GameWindows& windows;
  MapPacketHandlers& packets;
  // The time scheduler of the run (null: no keep-alive).
  CTimeScheduler* scheduler = nullptr;
  // The window manager and the message table as the message cases use them
  // (null: chat lines, boxes and window calls of the cases are dropped).
  WindowsPort* ui = nullptr;
  TextsPort* texts = nullptr;
  // What the play input, the map entry and the menus read of the client.
  GameInputPorts* inputFacts = nullptr;
  // The minimap, overlays, balloons and tips (null: none are shown).
  GameOverlayPorts* overlays = nullptr;
  // What the chat commands reach outside the mode.
  SlashCommandServices* slash = nullptr;
  // The client state, actors, windows, replay and sound as the skill, social
  // and remaining messages use them.
  GamePlay* play = nullptr;
  // What the chat, item, shop and replay-record messages read of the client.
  PlayerRequestFacts* requests = nullptr;
  // Name requests, sound, the map-name banner and ambience, background work.
  // The client hands in each of these five; a mode made without one stops the
  // program when it first asks it.
  GameFrameServices* frame = nullptr;
};

// A sound the server asked to repeat: the wave, the actor it comes from (0:
// none, heard at the player), its period and when it plays next.
struct AmbientSound {
  std::string wave;
  uint32_t actorId = 0;
  uint32_t periodMs = 0;
  uint32_t nextPlayMs = 0;
};

// The object the mouse carries while the player drags an item or a skill,
// with the fields in the order replays record them.
struct GameHeldObject {
  int32_t kind = 0;  // the window kind that started the drag; 0: nothing held
  int32_t id = 0;    // inventory index, or the skill id
  int32_t count = 0;
  int32_t secondCount = 0;
  int32_t dragValue1 = 0;
  int32_t dragValue2 = -1;
  int32_t itemType = 0;
  int32_t extra = 0;
  int32_t identified = 0;
  std::string spriteName;
  std::string itemIdText;  // the item id as decimal text, or the skill name
  std::string skillName;
  int32_t skillLevel = 0;
  std::array<uint8_t, 16> cards{};
  int32_t isSkill = 0;
  int32_t optionCount = 0;
  std::array<std::pair<int32_t, uint8_t>, 5> options{};
  int32_t listValue = -1;
  int16_t itemShort = 0;
  uint8_t present = 0;
  int32_t itemValue8 = 0;
  int64_t itemValue64 = 0;
  // The use-count flag of the item messages.
  int32_t useCountFlag = 0;
};

// The held object of a recorded drop (the replay's item event, in the order
// of the record: the eight values, the identified byte, the three texts, the
// skill level and the four card words, the is-skill byte and the options).
GameHeldObject HeldObjectOfReplay(const replay_events::HeldObject& recorded);


// The argument record of a map-server change.
struct MapServerChange {
  std::string mapName;
  int32_t value1 = 0;
  int32_t value2 = 0;
  uint32_t address = 0;  // IPv4, network order
  int32_t port = 0;
  std::string host;
};

class CGameMode : public CMode {
 public:
  // Logic steps run at most this many in one frame: after a long stall the
  // rest is dropped instead of being caught up (the world would otherwise
  // freeze for as long again).
  static constexpr uint32_t kMaxLogicStepsPerFrame = 60;
  // The time logic steps may take in one frame, on average: each frame earns
  // what the frame's goal leaves beside the rest of the last frame's work
  // (input, network, drawing), at least the clock's period and at most
  // kLogicStepBudgetMs (unspent time is not saved up); each step spends what
  // it took, and no step runs while nothing is left. When steps cost more
  // than that the world steps slower than the clock and the frames keep
  // being drawn, some kFrameGoalMs apart; the steps that did not fit are
  // dropped, as a stall's are. Walks and server-timed states follow the
  // server's clock, not the step count, so only animation and effect steps
  // slow down.
  static constexpr int32_t kLogicStepBudgetMs = 40;
  static constexpr int32_t kLogicStepBudgetMinMs = 16;
  static constexpr int32_t kFrameGoalMs = 50;
  static constexpr uint32_t kTimeSyncInterval = 12000;
  static constexpr uint32_t kKeepAliveAfterMs = 10000;
  static constexpr uint32_t kSilenceLimitMs = 60000;

  CGameMode(ModeContext& context, const GameModeContext& game, CameraMemory& camera);
  ~CGameMode() override;

  int OnRun() override;
  void OnInit(const char* mapName) override;
  void OnExit() override;
  void OnUpdate() override;
  intptr_t SendMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override;
  using CMode::SendMsg;
  void OnChangeSubMode(int) override {}
  // The router of the numbered messages (its groups register when the mode is made).
  const GameMsgRouter& Messages() const { return messages_; }
  // The cell when the player can reach it free, else the first such cell on the way toward the player.
  bool ReachableWalkCell(int& x, int& y);

  // What the message cases share: a packet to the map server (false when it
  // was dropped), a chat line, a message box's answer, a line of the message
  // table, and the checks the cases name.
  bool SendPacket(const std::vector<uint8_t>& packet);
  void ChatLine(const std::string& text, uint32_t colour, int kind = 0);
  int MessageBox(const std::string& text);
  std::string MsgText(int number) const;
  bool HasWindow(int id) const;
  // An item box, item upgrade, item reform or enchant window is open: item
  // and equipment requests are dropped.
  bool IsItemWorkWndOpen() const;
  // Empties the held object (see GameHeldObject for what a clear keeps).
  void ClearHeldObject();

  // Carries out one chat command (SlashCommands.cpp) with its three argument
  // strings (null: three empty ones).
  void RunSlashCommand(int id, const std::string* args);
  SlashCommandState slash;
  // Small operations of the skill, social and remaining messages (GameModeOps.cpp).
  GamePlay& Play();
  void CancelSkillRequest(int skillId);
  bool SendNpcInputText(uint32_t id, const char* text, const char* alternative);
  int AddEmblemWindow(UIWindow* window);
  void RemoveEmblemWindow(UIWindow* window);
  void BroadcastToEmblemWindows(intptr_t value);
  // An item window refuses the equipped ammunition dropped on it (message 657).
  bool RefuseAmmunitionDrop();
  float GetCameraAngle() const;
  std::optional<int32_t> FindIdEntry(int32_t key) const;
  uint32_t StopReplayRecording();
  void ConfirmPetFeeding();
  void ConfirmHomunFeeding();
  // The effect 164 that the player's actor keeps is told (effect message 44)
  // that the player's own account id was named, unless the interface value is 2.
  void NotifyPlayerStatusAura(uint32_t accountId);
  // Small services of the game mode (GameModeServices.cpp): the world's
  // objects made again on a move within the same map, the pick-up requests,
  // the follow times, the held object's source, the replay speed of the
  // actors and the ground cursor.
  void ResetWorldObjects();
  void AddPickupRequest(uint32_t itemId);
  bool PickupRequested(uint32_t itemId) const;
  void RemovePickupRequest(uint32_t itemId);
  // -1 leaves a time unchanged.
  void SetFollowTimes(int64_t lastMoveTime, int64_t lostTime);
  // Nothing for a source of -1.
  void SetHeldObjectSource(int32_t kind, int32_t source);
  void ApplyReplaySpeed(float factor);
  void ShowGroundCursor(float x, float z, int64_t value);
  // A replay pauses (true: the time is stamped) or goes on (false: the
  // replay's start moves forward by the pause, so that its clock stood still).
  void OnReplayPause(bool pausing);
  // Chat auto-save: whether it is switched on, and a chat line appended to
  // its file while the account may keep one (special access 7), counted in
  // the saved-line count. False when nothing was written.
  bool ChatAutoSaveOn();
  bool AppendChatSaveLine(std::string_view text);
  uint32_t replayPauseStart = 0;  // 0: no pause
  std::vector<uint32_t> pickupRequests;
  int64_t followMoveTime = 0, followLostTime = 0;
  bool ReplayPlaying();
  GameModeOpsState ops;

  // One frame's logic part: the due steps (capped), each the world, the water
  // and the camera; none due still steps the world and the camera once.
  // Returns the number of steps run.
  uint32_t RunLogicSteps(uint32_t due);
  void PollNetwork();
  void SendTimeSync(bool force);
  void SendStatusRaises();
  void SetupCamera();
  void ConnectMapServer(const MapServerChange& change);
  std::string GetMapName() const { return mapName; }
  // Where the player stands, as the replay's playback bar shows it: "Location: <map> ( x , y )",
  // the running map's name less its ".rsw" and the player's cell; empty without a player.
  std::string GetLocationText() const;
  // Queues one raise of a status (0..5 -> status ids 13, 14, 18, 16, 15, 17).
  void QueueStatusRaise(int index);
  // Whether the frame draws (false while inactive in full screen).
  void SetActive(bool active) { active_ = active; }
  int32_t KeepAliveScheduleId() const { return keepAliveId_; }
  uint32_t PreviousLogicFrames() const { return previousLogicFrames_; }

  // --- play input (GameModeInput.cpp), map entry (MapEntry.cpp), play
  // helpers (PlayHelpers.cpp), the held object (HeldObject.cpp) and the actor
  // menu (ActorMenu.cpp)
  void ProcessInput();
  void UpdateBalloons();
  void ProcessRightButton();
  void ProcessWheel(int overWindow);
  // With its option on, a slot of the shortcut window's first row used from
  // the mouse; false when the option is off.
  bool UseShortcutFromMouse(InputOption option, int position);
  int ProcessPick(const PickBox* pick, int overWindow);
  int ClickPick(const PickBox& pick, bool hoverOnly);
  int ProcessGroundClick(int pickResult);
  int OrderAttack(uint32_t actorId, int once);
  void TrackTarget();
  void ClickActorInWindow(uint32_t actorId);
  bool PickCellUnderCursor(int& cellX, int& cellY) const;
  static constexpr uint32_t kShopCellColour = 0x66FF0000u;
  bool ShopCellStep(int x, int y, bool click);
  int MacroReportCellStep();
  // The models (and, with the ground-cover flag, the ground faces) between
  // the camera and the player are marked as covering it.
  void MarkObjectsCoveringPlayer();
  bool IsCellBlocked(int x, int y) const;
  void InitMapState();
  void SetupFog(int32_t option);
  bool IsOverweightForAction();
  bool CanDropHeldOn(int windowId) const;
  bool HasInventoryItem(int32_t itemId) const;
  bool CanUseEscMenuItem() const;
  std::optional<std::string> GetHeldItemIdText() const;
  void UpdateIllustration();
  void RefreshPlayerStatusWindows();
  void RefreshJobEffects(bool playerOnly);
  void HideMousePointer(int32_t frames);
  void BeginDragItem(int32_t kind, const ITEM_INSTANCE& item, int32_t dragValue1, int32_t dragValue2);
  void BeginDragBarterItem(int32_t kind, const BarterDragEntry& entry, int32_t dragValue1, int32_t dragValue2,
                           bool expanded);
  void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& name, int32_t skillLevel, int32_t dragValue2);
  void DrawHeldObject();
  void OpenActorMenu(const PickBox* pick, int flag);
  GameInputPorts& InputFacts() const;
  GameInputState input;

  CWorld* World() const { return world_.get(); }
  CView* View() const { return view_.get(); }
  CameraMemory& Camera() const { return camera_; }
  const GameModeContext& Game() const { return game_; }

  std::string mapName;
  std::string minimapBitmapName;
  CMousePointer* mousePointer = nullptr;
  int32_t leavingMap = 0;
  uint32_t leavingMapTime = 0;
  int32_t requestsBlocked = 0;
  // The ground faces between the camera and the player are tested too (cleared on map entry).
  int32_t groundCoverFlag = 0;
  int32_t outdoorCamera = 1;
  int32_t hasCameraRow = 0;
  int16_t cameraRow[9] = {};
  int32_t timeSyncPending = 0;
  uint32_t lastTimeSyncTime = 0;
  float indoorRotation = 0.0f;
  uint8_t statusRaiseQueue[6] = {};
  int32_t connectResult = 0;
  // What the map-server handlers set: the server-time answers since the
  // mode started, the last whisper the player sent.
  int32_t serverTimeAnswers = 0;
  int32_t serverTimeAnswered = 0;
  std::string lastWhisperName;
  std::string lastWhisperText;

  // What the message cases read and write (they start empty on every map).
  GameHeldObject heldObject;
  int32_t npcDialogOpen = 0;
  uint32_t equipRequestTime = 0, unequipRequestTime = 0;
  int32_t itemUseRequestPending = 0, itemDropPending = 0;
  // The field item 607 arms (its use result clears it) and the input flag
  // that map types 5 and 6 set.
  int32_t armedItemFlag = 0;
  int32_t battleInput = 0;
  int32_t chatRoomJoinPending = 0;
  uint32_t chatRoomJoinTime = 0;
  int32_t exchangeAddPending = 0, exchangeAddCount = 0;
  int32_t skillLevelUpPending = 0;
  int32_t statusRequestPending = 0;
  int32_t emotionPending = 0;
  uint32_t lastEmotionTime = 0;
  uint32_t lastShopOpenTime = 0;
  std::string tradeTargetName;
  std::vector<int32_t> menuCodes;
  uint32_t menuTargetId = 0;
  std::string menuTargetName;
  std::string partnerName;
  // The name cards of the actors in sight.
  CActorNameCardHolder nameCards;
  UIWindow* hpSpGaugeWnd = nullptr;
  std::string chatRoomTitle, chatRoomPassword;
  std::array<int32_t, 4> chatRoomSettings{};
  int32_t inputMode = 0;
  int32_t pendingSkillId = 0, pendingSkillRecordValue = 0, pendingSkillLevel = 0;
  uint8_t ignoreSkillUseCheck = 0;
  int32_t illustrationValue = 0;
  std::string illustrationName;
  int32_t selectedMakeItem = 0;
  std::string lastChatLine;
  int32_t chatRepeatCount = 0;
  std::array<std::string, 11> chatHistory;
  std::array<uint32_t, 11> chatHistoryTimes{};
  int32_t chatHistoryCount = 0;
  int32_t floodStrikeCount = 0;
  std::array<uint32_t, 3> floodStrikeTimes{};
  // Actor id -> its cell, for the cell queries.
  std::map<uint32_t, std::pair<int32_t, int32_t>> actorCellTable;

  // The screen furniture (PlayOverlaysGame.cpp): the minimap box, the
  // ranking, timer and cursor-number overlays, the name balloons, the emblem
  // and word windows over actors, the state-icon and quest balloons.
  void DrawMinimapMarkers();
  void DrawPlayOverlays();
  void DrawNumberOverlay();
  uint32_t GetNameColor(int32_t job, uint32_t id);
  void ShowHoverBalloon(uint32_t id);
  void FillTargetBalloon(const CGameActor& actor);
  BalloonActor BalloonFactsOf(const CGameActor& actor);
  void UpdateStateIconTooltip(int mouseX, int mouseY);
  // The waiting skill's name and the target prompt while a skill waits.
  void UpdateSkillBalloons();
  std::string GetStateRemainingTimeText(int state, int* foundState);
  void ShowQuestBalloon(const std::vector<std::string>& lines);
  void ShowEmblemWnd(const CGameActor* actor, int32_t guildId, int32_t emblemVersion);
  void ShowWordDisplayWnd(const CGameActor* actor);
  GameOverlays overlays;
  // The chat, item, shop and replay-record messages: their own state, the
  // facts they read, and the records of a replay.
  GameRequestState requestState;
  PlayerRequestFacts& Requests() { return platform::Wired(game_.requests, "the game mode's request facts"); }
  std::vector<uint8_t> WriteReplayCooldowns();
  std::vector<uint8_t> WriteReplayCaches();
  std::vector<uint8_t> WriteReplayActors();
  std::vector<uint8_t> WriteReplayGroundItems();
  std::vector<uint8_t> WriteReplaySkillUnits();
  std::vector<uint8_t> WriteReplayDialogFlag();
  void RecordWhisperEvent(const std::array<uint8_t, 25>& name, const std::array<uint8_t, 223>& text);
  bool RecordMessageEvent(int message, int32_t value, int32_t a, int32_t b);
  void RecordChatRoomEvent();
  // A client event of the replay being played (pseudo-packet 0x08AE, whole).
  // True when it was one of the game mode's own (done, or refused); the
  // window events are left to the window manager.
  bool PlayReplayEvent(std::span<const uint8_t> record);
  // A recorded drop of a held object (event kind 901) done again.
  void ReplayDropEvent(const replay_events::WindowEvent& event);
  // Reads a chunk of a replay being played; false when it was refused.
  bool ReadReplayChunk(int chunk, std::span<const uint8_t> bytes);
  // The cool-down and cache chunks (18 and 22) of ReadReplayChunk.
  bool ReadReplayCooldowns(std::span<const uint8_t> bytes);
  bool ReadReplayCaches(std::span<const uint8_t> bytes);

  // The repeating sounds the server asked for: added (the wave plays once at
  // once) and stopped by wave name (the first of the name); the frame plays the due ones.
  void AddAmbientSound(const std::string& wave, uint32_t actorId, uint32_t periodMs);
  void PlayAmbientSounds();
  std::vector<AmbientSound> ambientSounds;

 private:
  // The crash report's notes: the map, the player's cell and job while the
  // mode runs; no place once it ends.
  void NoteCrashPlace(bool inPlay);

  GameFrameServices& Frame() const;
  // The chat notices and server requests at the end of the map entry.
  void EnterMapNotices();
  // The map's resources, textures, draw lists and atlas sheets go with the map.
  void ReleaseMapResources();

  GameModeContext game_;
  // The message groups' router and their contexts.
  GameMsgRouter messages_;
  MapGroupStore messageContexts_;
  CameraMemory& camera_;
  uint32_t nextAtlasPurgeMs_ = 0;
  std::unique_ptr<CWorld> world_;
  std::unique_ptr<CView> view_;
  uint32_t previousLogicFrames_ = 0;
  int32_t logicStepCredit_ = 0;
  // The last frame's work beside its logic steps, and this frame's so far.
  int32_t frameRestMs_ = 0;
  uint32_t frameStartMs_ = 0;
  int32_t frameStepMs_ = 0;
  int32_t keepAliveId_ = 0;
  bool active_ = true;
  bool dispatching_ = false;
  std::vector<uint8_t> packet_;

  // The steps of the map entry (MapEntry.cpp): the windows of a map, the
  // input values and request gates of a fresh map, the first map's greeting.
  void MakeMapWindows(WindowsPort& ui);
  void ResetInputForMap(uint32_t now);
  void GreetFirstMap();
  // The steps of the input (GameModeInput.cpp): the windows and the wheel
  // (the windows' answer comes back), the cursor's snap to a pick, the world's
  // click, the ground cursor, and a pick of each kind clicked or pointed at.
  int ProcessWindowsAndWheel(uint32_t now);
  void SnapCursorToPick(const PickBox* pick, int overWindow);
  void WorldTakesClick(const PickBox* pick, int overWindow, const CPlayer* player);
  void SetGroundCursor();
  int ClickSpecialPick(const PickBox& pick, bool pressed);
  int ClickCompanionPick(const PickBox& pick, bool pressed);
  int ClickNpcPick(const PickBox& pick, const CGameActor* actor, bool pressed);
  int ClickFightablePick(const PickBox& pick, const CGameActor& actor, bool attackPress);
  bool KeyHeld(InputKey key) const;
  bool SkillWaitsForActor() const;
  AttackFacts AttackFactsFor(const CGameActor* actor, const PickBox* pick) const;
  void CloseActorMenu();
  float ClampLatitude(float latitude) const;
  // The camera's farthest distance on this map (its row's, else indoor or outdoor).
  float MaxDistance() const;
  // Within the map's distances; reach widens the farthest one.
  float ClampDistance(float distance, float reach = 1.0f) const;
  bool PlayerMayZoomFar();
  void BeginHeldObject();
  void ShowActorMenu(uint32_t targetId, const std::vector<ActorMenuLine>& lines);
};

// The keep-alive of the map-server connection: ticks about every 6 seconds,
// sends 0x0B1C after 10 s without a send, drops the connection (and opens the
// disconnected notice, window 332) after 60 s without a receive.
class CPingLiveSchedule : public CSchedule {
 public:
  CPingLiveSchedule(int32_t lastRun, int32_t id, MapServerLink& link, GameWindows& windows);
  void Tick(int32_t now) override;

 private:
  MapServerLink& link_;
  GameWindows& windows_;
};

