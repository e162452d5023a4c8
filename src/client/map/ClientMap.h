#pragma once
// The map-server handlers' ports in the composed client: the window manager,
// the running game mode and its world, the client state and the message
// table, the chat commands' switches. What the client has not built yet (the
// navigation guide, pets, shops, quests, the guild record) is a stand-in that
// says so once in a log line when a handler first asks for it.
#include <functional>
#include <set>
#include <string>

#include "mode/game/GameModePorts.h"
#include "mode/router/MapDispatcher.h"
#include "mode/router/MapHandlerPorts.h"
#include "world/ground/MapProperty.h"

class CClanInfoMgr;
class CClientState;
class CommandToggles;
class UITransBalloonText;
struct C3dVector;
class CEffectMgr;
struct OverlayTimer;
class CPlayerNameDictionary;
class CGameActor;
class CGameMode;
class CWorld;
class CModeRunner;
class UIWindowMgr;
struct LoginRunState;

// Log lines of the handlers go to standard error; each stand-in speaks once.
class StderrMapLog : public MapLog {
 public:
  void Line(std::string_view text) override;
  void StandIn(const std::string& what);

 private:
  std::set<std::string> said_;
};

class ClientMapPorts : public MapWindows, public MapGame, public MapWorld, public MapSession, public MapTexts {
 public:
  ClientMapPorts(UIWindowMgr& windows, CModeRunner& modes, CClientState& state, LoginRunState& login,
                 StderrMapLog& log);
  // The client state stops reading the map properties kept here.
  ~ClientMapPorts() override;

  // MapWindows
  void Chat(int type, std::string_view text, uint32_t colour, int kind, std::string_view extra) override;
  int MessageBox(std::string_view text) override;
  void ErrorBox(std::string_view text) override;
  bool HasWindow(int id) override;
  bool MakeWindow(int id) override;
  bool DeleteWindow(int id) override;
  void ShowWindow(int id, bool show) override;
  void WindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) override;
  void ShowWaitWindow(std::string_view text, int waitCount) override;
  bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) override;
  bool IsFriend(std::string_view name) override;
  void AddWhisperPartner(std::string_view name) override;
  void SetPendingWhisper(std::string_view text) override;
  void ShowBalloon(BalloonSlot slot, const std::vector<std::string>& lines, uint32_t colour, int fontSize) override;
  bool ChatSuppressed() override;
  void UpdateMiniPartyWnd(uint32_t accountId) override;
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override;
  bool PlayWindowEvent(std::span<const uint8_t> event) override;

  // MapGame
  void ChangeMode(int type, std::string_view name) override;
  void ConnectMapServer(const MapServerChange& change) override;
  void ModeMsg(int message, intptr_t a, std::string_view text) override;
  void RemovePickupRequest(uint32_t itemId) override;
  void SetProgressBarFlag() override;
  void SetInputLock(bool on) override;
  void SetDead(bool on) override;
  int ServerTimeAnswers() override;
  void CountServerTimeAnswer() override;
  uint32_t TimeRequestSent() override;
  void ResetWorldForTeleport() override;
  // The running game mode's map entry (the same map again).
  void ClearMapState() override;
  void FadeOut() override;
  void AppendChatLog(std::string_view text) override;
  std::string LastWhisperTarget() override;
  std::string LastWhisperText() override;
  void RemoveFirstStatusIcon(int a, int b, int c) override;
  void SetCameraDestination(float range, float rotation, float latitude) override;
  void LaunchEffectAt(uint32_t actorId, int effect, int parameter) override;
  void ClearPendingUse() override { log_.StandIn("the pending item use"); }
  void ResetGuideAndClan() override;
  bool BrowsingShopOf(uint32_t) override { return log_.StandIn("other players' shops"), false; }
  bool PetDeathReaction(int&, int&) override { return log_.StandIn("pet reactions"), false; }
  bool PlayReplayEvent(std::span<const uint8_t> event) override;
  void ReplayHandOver() override { log_.StandIn("the replay's hand-over at a map change (no replay manager)"); }
  // The status icons are kept here until their display exists.
  StatusIconList& StatusIcons() override {
    log_.StandIn("the status-icon display and its countdowns");
    return statusIcons_;
  }
  // The status-icon list and the map-property table as the client state's
  // queries read them.
  const StatusIconList& KeptStatusIcons() const { return statusIcons_; }
  const CMapPropertyMgr& MapProperties() const { return properties_; }
  // Map flag 1 to 4 of the client state as the map-property packet last set
  // them (flag 2 is the property-16 flag of the game mode's input); 0 for
  // another number.
  int32_t MapFlag(int which) const { return which >= 1 && which <= 4 ? mapFlags_[which - 1] : 0; }
  void RefreshPlayerAura() override;
  void ShowPendingOnlineNotice(uint32_t, std::string_view) override { log_.StandIn("guild log-in notices"); }
  bool SkillScale(int skillId, int level, int& width, int& height) override;
  void SetEmblemVersion(int32_t, int32_t) override { log_.StandIn("guild emblem versions (no guild manager)"); }
  void SetPartnerName(std::string_view name) override;
  void ClearEmotionPending() override;
  void ShowQuestMark(int kind, int colour, int x, int y) override;

  // MapWorld
  bool HasActor(uint32_t id) override;
  void Speak(uint32_t id, std::string_view text) override;
  void ActorMsg(uint32_t id, int message) override;
  bool RemoveActor(uint32_t id) override;
  uint32_t PendingTarget() override;
  void ClearPendingTarget() override;
  int DisplayJob(uint32_t id) override;
  int KindByte(uint32_t id) override;
  uint32_t Option(uint32_t id) override;
  bool PlayerInState3() override;
  void SetWorldFlag(int property) override;
  ActorFacts FactsOf(uint32_t id) override;
  bool MakeActor(uint32_t id, bool character, int job, int objectType) override;
  void ActorLook(uint32_t id, int message, const PcLookRecord& look, int argument) override;
  void SetActorName(uint32_t id, std::string_view name) override;
  void SetActorValue(uint32_t id, ActorValue which, int32_t value) override;
  void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) override;
  void ActorValueMsg(uint32_t id, int message, int64_t a, int64_t b, int64_t c, int64_t d) override;
  void ActorWalk(uint32_t id, const MoveRecord& walk) override;
  bool ActorAction(uint32_t id, const ACTSTRUCT& action) override;
  void ActorBodyState(uint32_t id, const int32_t (&values)[4]) override;
  void ActorText(uint32_t id, int message, std::string_view text) override;
  void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count) override;
  void ActorAura(uint32_t id, int kind, int amount) override;
  bool CarriesEffect(uint32_t id, int effect) override;
  void PlaceActor(uint32_t id, int x, int y) override;
  void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) override;
  void ShowGroundItem(const ItemAppearInfo& item) override;
  void ShowGroundUnit(const GroundUnitInfo& unit, bool make, bool setOwner) override;
  void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) override;
  bool RemoveItem(uint32_t objectId) override;
  bool RemoveSkill(uint32_t unitId) override;
  void ActorLookOp(uint32_t id, LookOp op, int64_t value, int flag) override;
  std::optional<int> GroundUnitJob(uint32_t unitId) override;
  void GroundUnitMsg(uint32_t unitId, int message, int64_t value) override;
  void LockActor(uint32_t id, bool source, bool on) override;
  bool StopManagedEffect(uint32_t id, int effect) override;
  bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) override;
  bool MakePlayerClone(uint32_t id, int x, int y) override;
  void LaunchActorEffect(uint32_t id, int effect) override;
  void ClearPlayerStateRefresh() override { log_.StandIn("the player actor's state-refresh byte (skill failures)"); }

  // MapSession
  uint32_t AccountId() override;
  uint32_t LoginTime() override;
  std::string CharName() override;
  std::string MapName() override;
  void SetMapName(std::string_view name) override;
  void SetArrivalCell(int x, int y) override;
  void SetStartPos(int x, int y, int direction) override;
  void SetServerTimeBase(uint32_t tick) override;
  void SyncServerTime(uint32_t tick) override;
  void AddPingSample(int32_t ms) override;
  void SetBalloonFont(int font) override;
  void SetInstantVar(int number, int64_t value) override;
  void SetLoginStartState(int state) override;
  int LanguageType() override;
  int ServiceType() override;
  bool IsAdmin(uint32_t accountId) override;
  bool IsHighlighted(uint32_t accountId) override;
  bool ChatLogOn() override;
  bool ChatHidden(int which) override;
  bool AutoReply(std::string& text) override;
  bool IsGuildMemberName(std::string_view name) override;
  bool ResemblesFriendName(std::string_view name) override;
  bool ResemblesGuildMemberName(std::string_view name) override;
  bool IsWhisperBlocked(std::string_view name) override;
  std::string CCode(uint32_t number) override;
  std::string JobName(int job) override;
  int DisplayJob() override;
  void SetMapProperty(int mapKey, int property, bool on) override;
  bool MapProperty(int mapKey, int property) override;
  int MapKey() override;
  void SetMapKey(int key) override;
  int MapFlag1Default() override { return 0; }
  void SetMapFlag(int which, int value) override;
  void SetRaiseCost(int index, int cost) override;
  void RefreshWindows() override;
  void SetSearchedShop(int x, int y) override;
  void SetPartyExpSetting(uint32_t setting) override;
  int SilentWhispers() override { return silentWhispers; }
  void SetSilentWhispers(int count) override { silentWhispers = count; }
  void ResetStoreSearch() override;
  void ReturnMailAttachments() override;
  void ForgetActor(uint32_t id) override;
  void ClearOtherShop() override;
  void RefreshPartyWindow() override;
  bool OnlinePartyMember(uint32_t accountId, std::string& name) override;
  void SetQuestActive(uint32_t, int) override { log_.StandIn("quests"); }
  void SetPlayerName(uint32_t charId, std::string_view name) override;
  void SetGuildMemberName(uint32_t, std::string_view, std::string_view) override { log_.StandIn("the guild record"); }
  void DeliverRequestedName(uint32_t charId, std::string_view name) override;
  void SetFriendName(uint32_t charId, std::string_view name) override;
  PlayerLook OwnLook() override;
  void SetOwnLook(const PlayerLook& look) override;
  int32_t ItemViewId(int32_t itemId) override;
  void ShowDigits(std::optional<std::pair<int, int32_t>> modeAndValue) override;
  int64_t SummonValues(uint32_t id) override;
  void SetSummonValue(uint32_t id, int which, int64_t value) override;
  bool IsMyCompanion(uint32_t id) override;
  bool EffectDisplayOn() override;
  bool RaisePlayerPoints(bool sp, int32_t amount) override;
  bool SkillFailureNotices() override;
  int32_t LastBodyState() override { return lastBodyState_; }
  void SetLastBodyState(int32_t state) override { lastBodyState_ = state; }
  // The effect manager and the digit display of the run.
  std::function<CEffectMgr*()> effectManager;
  std::function<OverlayTimer*()> overlayTimer;
  // The chat commands' switches (chat hiding, chat auto-save, automatic
  // reply, skill-failure notices) and their whisper-block list.
  const CommandToggles* toggles = nullptr;
  const std::set<std::string>* whisperBlocks = nullptr;
  // Launches an effect at a world position through a launcher object
  // (effect, position, parameter).
  std::function<void(int, const C3dVector&, int)> launchEffectAt;
  // Takes the announcement balloons down 20 s after they were last filled
  // (every frame, before the packets).
  void ExpireBalloons(uint32_t now);
  // The player-name dictionary and the clan record of the run (made by the
  // manager chain).
  std::function<CPlayerNameDictionary*()> nameDictionary;
  std::function<CClanInfoMgr*()> clanInfo;

  // MapTexts
  std::string Msg(int number) override;
  bool FilterBadWords(std::string& text) override;
  std::string ItemName(uint32_t itemId, bool identified) override;
  std::string SkillName(int skillId) override;
  std::string DecodeLinkText(std::string_view text) override;
  std::string ShowNaviLink(std::string_view text) override;

  // Gives a companion actor (homunculus slot 0, mercenary slot 1) an AI
  // command of a kind; nothing when the world has no such actor.
  void SetCompanionCommand(uint32_t id, int kind, int slot);

  // The silent whisper count; nothing raises it until the list whisper exists.
  int silentWhispers = 0;

 private:
  StatusIconList statusIcons_;
  int32_t lastBodyState_ = 0;
  // The player's weapon pair, shield and body style until the client state
  // keeps them.
  int64_t ownWeapon_ = 0;
  int32_t ownShield_ = 0, ownBodyStyle_ = 0;
  CGameMode* Game() const;
  CWorld* World() const;
  // The actor of an id: the player's for the player's own account id.
  CGameActor* Actor(uint32_t id) const;

  UIWindowMgr& windows_;
  CModeRunner& modes_;
  CClientState& state_;
  LoginRunState& login_;
  StderrMapLog& log_;
  CMapPropertyMgr properties_;
  // The client state's four map flags (not the world's map-mode flags, which
  // the input reads as the PvP, property-9 and property-19 flags).
  int32_t mapFlags_[4] = {};
  // The upper and lower announcement balloons and when each was last filled.
  UITransBalloonText* balloons_[2] = {};
  uint32_t balloonStamps_[2] = {};
  UITransBalloonText* LiveBalloon(int which) const;
  void PlaceBalloons();
};

// The dispatcher of the composed client with its ports.
class ClientMapHandlers : public MapPacketHandlers {
 public:
  ClientMapHandlers(MapServerLink& link, UIWindowMgr& windows, CModeRunner& modes, CClientState& state,
                    LoginRunState& login);
  std::vector<std::string> StandIns() const override { return {}; }
  bool Handle(const uint8_t* packet, size_t length) override { return dispatcher_.Handle(packet, length); }
  void BeforePackets() override;
  MapPacketDispatcher& Dispatcher() { return dispatcher_; }
  ClientMapPorts& Ports() { return ports_; }
  StderrMapLog& Log() { return log_; }

 private:
  StderrMapLog log_;
  ClientMapPorts ports_;
  MapPacketDispatcher dispatcher_;
};
