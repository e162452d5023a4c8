#pragma once
// What the map-server packet handlers reach of the rest of the client, one
// small port per thing offered, gathered in MapHandlerContext by whoever makes
// the dispatcher (the program's root, the mapscript tool, a test):
//
// - MapWindows: the window manager: chat lines, message boxes, windows by id,
//   whisper windows, the announcement balloons.
// - MapGame: the running game mode: mode changes, server changes, its
//   numbered messages and the flags and lists the handlers set.
// - MapWorld: the actors of the world and the player's own actor.
// - MapSession: the client state's values the handlers read and write.
// - MapTexts: the message table, item, skill and job names, the manner filter
//   and the link mark-up.
// - MapServerLink (GameModePorts.h): the connection, for answers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mode/game/GameModePorts.h"
#include "mode/game/overlay/StatusIcons.h"
#include "world/actors/ActorRecords.h"
#include "world/ground/GroundItem.h"
#include "world/actors/Pc.h"

struct MapServerChange;

// The two announcement balloons at the top of the screen.
enum class BalloonSlot { Upper, Lower };

class MapWindows {
 public:
  virtual ~MapWindows() = default;
  // UIWindowMgr::SendMsg with a chat line: type 1 main list, 19 second list,
  // 3 open and raise the chat window (no text), 5 the chat-room window.
  virtual void Chat(int type, std::string_view text = {}, uint32_t colour = 0, int kind = 0,
                    std::string_view extra = {}) = 0;
  // A message box captioned "메시지", 280 x 120; waits until it is closed and
  // gives its answer.
  virtual int MessageBox(std::string_view text) = 0;
  // The shell's error box (captioned "Error").
  virtual void ErrorBox(std::string_view text) = 0;
  virtual bool HasWindow(int id) = 0;
  virtual bool MakeWindow(int id) = 0;
  virtual bool DeleteWindow(int id) = 0;
  virtual void ShowWindow(int id, bool show) = 0;
  // A window message to an open window (nothing when it is not open).
  virtual void WindowMsg(int id, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) = 0;
  // The waiting window (6) with a text, and the manager's wait count.
  virtual void ShowWaitWindow(std::string_view text, int waitCount) = 0;
  // Offers a whisper line to the whisper window of the name: true when one took it.
  virtual bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) = 0;
  virtual bool IsFriend(std::string_view name) = 0;
  virtual void AddWhisperPartner(std::string_view name) = 0;
  virtual void SetPendingWhisper(std::string_view text) = 0;
  // Fills a balloon (made when missing, stamped now, placed by the rules of
  // the two balloons) with lines in one colour; fontSize 0 keeps the size.
  virtual void ShowBalloon(BalloonSlot slot, const std::vector<std::string>& lines, uint32_t colour,
                           int fontSize = 0) = 0;
  // The window system's two chat-suppression flags: either set.
  virtual bool ChatSuppressed() = 0;
  virtual void UpdateMiniPartyWnd(uint32_t accountId) = 0;
  // A party member's hit and spell points in the party and mini party windows.
  virtual void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) = 0;
  // A window event of the replay being played (pseudo-packet 0x08AE, whole):
  // done again on the windows; false when nothing took it.
  virtual bool PlayWindowEvent(std::span<const uint8_t> event) = 0;
};

class MapGame {
 public:
  virtual ~MapGame() = default;
  // CModeRunner::ChangeMode: 0 login, 1 game, with the map or screen name.
  virtual void ChangeMode(int type, std::string_view name) = 0;
  virtual void ConnectMapServer(const MapServerChange& change) = 0;
  // A numbered message to the running game mode (2 ends the program, 11
  // whispers the pending text, 13 forgets an actor, 148 pet reaction, 245
  // closes the shop windows, 307 plays the map's music, ...).
  virtual void ModeMsg(int message, intptr_t a = 0, std::string_view text = {}) = 0;
  // An item left the ground: its pick-up request goes.
  virtual void RemovePickupRequest(uint32_t itemId) { (void)itemId; }
  virtual void SetInputLock(bool on) = 0;
  virtual void SetDead(bool on) = 0;
  // Server-time answers since the mode started, and the last request's time.
  virtual int ServerTimeAnswers() = 0;
  virtual void CountServerTimeAnswer() = 0;
  virtual uint32_t TimeRequestSent() = 0;
  virtual void ResetWorldForTeleport() = 0;
  virtual void ClearMapState() = 0;
  virtual void FadeOut() = 0;
  virtual void AppendChatLog(std::string_view text) = 0;
  virtual std::string LastWhisperTarget() = 0;
  virtual std::string LastWhisperText() = 0;
  // Removes the first status icon whose id is one of the three.
  virtual void RemoveFirstStatusIcon(int a, int b, int c) = 0;
  virtual void SetCameraDestination(float range, float rotation, float latitude) = 0;
  virtual void LaunchEffectAt(uint32_t actorId, int effect, int parameter) = 0;
  virtual void ClearPendingUse() = 0;
  // Resets the navigation guide and empties the clan record.
  virtual void ResetGuideAndClan() = 0;
  // The other-player shop window (43) shows the shop of that account.
  virtual bool BrowsingShopOf(uint32_t accountId) = 0;
  // Shows a guild member's log-in or log-out notice that waited for this name.
  virtual void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) = 0;
  // The player's status icons and their countdowns.
  virtual StatusIconList& StatusIcons() = 0;
  // Tells the player's status aura to refresh.
  virtual void RefreshPlayerAura() = 0;
  // The pet reaction to the player's death (talk entry, reaction); false
  // without a pet in sight.
  virtual bool PetDeathReaction(int& talk, int& reaction) = 0;
  // The replay at a map change: a recording ends (its control window gets
  // message 87 and closes), a playback moves on to its next state.
  virtual void ReplayHandOver() = 0;
  // A client event of the replay being played (0x08AE, whole) that the game
  // mode keeps for itself: true when it took it (the window events are not).
  virtual bool PlayReplayEvent(std::span<const uint8_t>) { return false; }
  // The width and height in cells of a skill's area (script "GetSkillScale");
  // false when the script has no entry.
  virtual bool SkillScale(int skillId, int level, int& width, int& height) = 0;
  virtual void SetEmblemVersion(int32_t guildId, int32_t version) = 0;
  // The name of the partner that skill 336 uses.
  virtual void SetPartnerName(std::string_view name) = 0;
  virtual void ClearEmotionPending() = 0;
  // The minimap's NPC quest marks (message 480 per mark with a colour).
  virtual void ShowQuestMark(int kind, int colour, int x, int y) = 0;
};

class MapWorld {
 public:
  virtual ~MapWorld() = default;
  // Whether an actor of the id (not the player) is in the world.
  virtual bool HasActor(uint32_t id) = 0;
  // Actor message 7: a speech balloon; the player's own id speaks through the
  // player's actor.
  virtual void Speak(uint32_t id, std::string_view text) = 0;
  // A numbered actor message without values (13 stop, 28 death, 99 vanish, ...).
  virtual void ActorMsg(uint32_t id, int message) = 0;
  virtual bool RemoveActor(uint32_t id) = 0;
  virtual uint32_t PendingTarget() = 0;
  virtual void ClearPendingTarget() = 0;
  virtual int DisplayJob(uint32_t id) = 0;
  virtual int KindByte(uint32_t id) = 0;
  virtual uint32_t Option(uint32_t id) = 0;
  // The player actor is in state 3.
  virtual bool PlayerInState3() = 0;
  virtual void SetWorldFlag(int property) = 0;

  // --- actors coming into sight, and their moves, actions and updates. The
  // calls that take an id address the player's actor for the player's own
  // account id unless they say otherwise.
  // What the handlers read of an actor (exists false: not in the world).
  struct ActorFacts {
    bool exists = false;
    int state = 0;
    int32_t target = 0;
    int32_t guildId = 0;
    uint8_t gaugeFlag = 0;
    int objectType = 4;
    int displayJob = 0;
    int32_t groupFlag = 0;
  };
  virtual ActorFacts FactsOf(uint32_t id) = 0;
  // Builds an actor (a character, or the non-player class the job shows),
  // stores its object type and adds it to the world (object list, then actor
  // list); false when none could be made.
  virtual bool MakeActor(uint32_t id, bool character, int job, int objectType) = 0;
  // A look or walk message (3, 4, 5, 6, 121 ... 124) with the look record.
  virtual void ActorLook(uint32_t id, int message, const PcLookRecord& look, int argument) = 0;
  // The name card of an actor.
  virtual void SetActorName(uint32_t id, std::string_view name) = 0;
  enum class ActorValue { Level, Font, GaugeFlag, Angle, Group, Figure };
  virtual void SetActorValue(uint32_t id, ActorValue which, int32_t value) = 0;
  virtual void SetActorGuild(uint32_t id, int32_t guildId, int32_t emblemVersion) = 0;
  // A numbered actor message with number values.
  virtual void ActorValueMsg(uint32_t id, int message, int64_t a, int64_t b = 0, int64_t c = 0, int64_t d = 0) = 0;
  // Message 0 (a walk), 11 (an action, also handed to a ground unit of the
  // id when no actor has it) and 43 (body state: body, effect, health, fourth).
  virtual void ActorWalk(uint32_t id, const MoveRecord& walk) = 0;
  virtual bool ActorAction(uint32_t id, const ACTSTRUCT& action) = 0;
  virtual void ActorBodyState(uint32_t id, const int32_t (&values)[4]) = 0;
  // A message carrying a text (55 a vending sign's title, 141 a talk balloon).
  virtual void ActorText(uint32_t id, int message, std::string_view text) = 0;
  // Attaches an effect to the actor; with a count, the effect is told it
  // (effect message 14).
  virtual void AttachEffect(uint32_t id, int effect, std::optional<int32_t> count = std::nullopt) = 0;
  // Whether the actor carries an attached effect of the id.
  virtual bool CarriesEffect(uint32_t id, int effect) = 0;
  // The actor's aura of a kind and amount (0 removes the aura effects).
  virtual void ActorAura(uint32_t id, int kind, int amount) = 0;
  // Stands the actor on the cell at once (position and stored target).
  virtual void PlaceActor(uint32_t id, int x, int y) = 0;
  // The effect-state bit word of an actor other than the player, with its
  // level and option word.
  virtual void ApplyEffectState(uint32_t id, uint32_t option, int32_t level, uint32_t bits) = 0;
  // A ground item coming into sight or dropped: the item of the object id
  // (made and added to the world when missing) gets the record (message 4).
  virtual void ShowGroundItem(const ItemAppearInfo& item) = 0;
  // A ground unit's record (message 45): a missing unit is made only when
  // make is set; setOwner stores the owner on the unit.
  struct GroundUnitInfo {
    int32_t unitId = 0, owner = 0, kind = 0, x = 0, y = 0, visible = 0, range = 0, level = 0;
  };
  virtual void ShowGroundUnit(const GroundUnitInfo& unit, bool make, bool setOwner) = 0;
  // A graffiti unit with its text (messages 22 and 117).
  virtual void ShowGraffiti(uint32_t unitId, std::string_view text, int x, int y) = 0;
  // Ground items and units leaving the world.
  virtual bool RemoveItem(uint32_t objectId) = 0;
  virtual bool RemoveSkill(uint32_t unitId) = 0;

  // --- looks and marks of actors in sight (the player's actor for the
  // player's own account id).
  enum class LookOp {
    Job, ChangeClass, Head, Weapon, WeaponPair, Accessory1, Accessory2, Accessory3, Shield, LookType9,
    UpdateImfPath, UpdateHeadPalette, UpdateBodyPalette, BodyPalette, HeadPalette, Manner, Robe, BodyStyle,
    RefreshAccessory3
  };
  virtual void ActorLookOp(uint32_t id, LookOp op, int64_t value = 0, int flag = 0) = 0;
  // The display job of the ground skill unit of the id; nothing when none.
  virtual std::optional<int> GroundUnitJob(uint32_t unitId) = 0;
  virtual void GroundUnitMsg(uint32_t unitId, int message, int64_t value) = 0;
  // One side of the lock between two actors: the source plays its held
  // pose, both are greyed and hold their colour (instant variable 3), the
  // target also stops its motion; off undoes it.
  virtual void LockActor(uint32_t id, bool source, bool on) = 0;
  // Stops one effect of the id that the effect manager holds for the actor;
  // false when it holds none.
  virtual bool StopManagedEffect(uint32_t id, int effect) = 0;
  // Effect 1114 on the actor with one warning plane per cell, ending after
  // the duration; false when no effect was made.
  virtual bool WarningArea(uint32_t id, const std::vector<std::pair<int, int>>& cells, int32_t durationMs) = 0;
  // A copy of the player's own look standing on a cell (kind byte 7, effect
  // 963 on it); false when none could be made.
  virtual bool MakePlayerClone(uint32_t id, int x, int y) = 0;
  // An effect through the effect manager at the actor; attached to the actor
  // as a scripted effect when no effect class makes the id.
  virtual void LaunchActorEffect(uint32_t id, int effect) = 0;
  // Clears the player actor's state-refresh byte.
  virtual void ClearPlayerStateRefresh() = 0;
};

class MapSession {
 public:
  virtual ~MapSession() = default;
  virtual uint32_t AccountId() = 0;
  // The player's progress bar runs: its end is told to the server.
  virtual void SetProgressBarFlag() {}
  // When the account server accepted the login (the timer's ms; 0: not known).
  virtual uint32_t LoginTime() = 0;
  virtual std::string CharName() = 0;
  virtual std::string MapName() = 0;
  virtual void SetMapName(std::string_view name) = 0;
  virtual void SetArrivalCell(int x, int y) = 0;
  virtual void SetStartPos(int x, int y, int direction) = 0;
  virtual void SetServerTimeBase(uint32_t tick) = 0;
  virtual void SyncServerTime(uint32_t tick) = 0;
  virtual void AddPingSample(int32_t ms) = 0;
  virtual void SetBalloonFont(int font) = 0;
  virtual void SetInstantVar(int number, int64_t value) = 0;
  virtual void SetLoginStartState(int state) = 0;
  virtual int LanguageType() = 0;
  virtual int ServiceType() = 0;
  virtual bool IsAdmin(uint32_t accountId) = 0;
  virtual bool IsHighlighted(uint32_t accountId) = 0;
  virtual bool ChatLogOn() = 0;
  // The first (0) and second (1) chat-hiding switch.
  virtual bool ChatHidden(int which) = 0;
  // The auto-reply switch and its text.
  virtual bool AutoReply(std::string& text) = 0;
  virtual bool IsGuildMemberName(std::string_view name) = 0;
  virtual bool ResemblesFriendName(std::string_view name) = 0;
  virtual bool ResemblesGuildMemberName(std::string_view name) = 0;
  // The name is on the whisper-block list.
  virtual bool IsWhisperBlocked(std::string_view name) = 0;
  virtual std::string CCode(uint32_t number) = 0;
  virtual std::string JobName(int job) = 0;
  virtual int DisplayJob() = 0;
  virtual void SetMapProperty(int mapKey, int property, bool on) = 0;
  virtual bool MapProperty(int mapKey, int property) = 0;
  virtual int MapKey() = 0;
  virtual void SetMapKey(int key) = 0;
  virtual int MapFlag1Default() = 0;
  virtual void SetMapFlag(int which, int value) = 0;
  // Stat raise costs: 0..5 the basic stats, 6..11 the extended ones.
  virtual void SetRaiseCost(int index, int cost) = 0;
  virtual void RefreshWindows() = 0;
  virtual void SetSearchedShop(int x, int y) = 0;
  virtual void SetPartyExpSetting(uint32_t setting) = 0;
  // The silent whisper count (0..40).
  virtual int SilentWhispers() = 0;
  virtual void SetSilentWhispers(int count) = 0;
  virtual void ResetStoreSearch() = 0;
  virtual void ReturnMailAttachments() = 0;
  // Drops the actor's name card and forgets the id.
  virtual void ForgetActor(uint32_t id) = 0;
  virtual void ClearOtherShop() = 0;
  virtual void RefreshPartyWindow() = 0;
  // An online party member of the account id (false: none, or offline); its
  // character name.
  virtual bool OnlinePartyMember(uint32_t accountId, std::string& name) = 0;
  virtual void SetQuestActive(uint32_t quest, int active) = 0;
  // Where a character name the server sent goes: the name dictionary, the
  // guild record (a member keeps a name other than empty or the placeholder
  // text), the chat window that asked for it, the friend list (an empty name
  // removes the friend).
  virtual void SetPlayerName(uint32_t charId, std::string_view name) = 0;
  virtual void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) = 0;
  virtual void DeliverRequestedName(uint32_t charId, std::string_view name) = 0;
  virtual void SetFriendName(uint32_t charId, std::string_view name) = 0;

  // The player's own look as the client state keeps it (for the windows that
  // draw the player).
  struct PlayerLook {
    int32_t job = 0, head = 0;
    int64_t weapon = 0;  // low half the weapon, high half the second weapon
    int32_t shield = 0, accessory1 = 0, accessory2 = 0, accessory3 = 0;
    int32_t headPalette = 0, bodyPalette = 0, robe = 0, bodyStyle = 0;
  };
  virtual PlayerLook OwnLook() = 0;
  virtual void SetOwnLook(const PlayerLook& look) = 0;
  // The view number of an item, -1 for items drawn without one.
  virtual int32_t ItemViewId(int32_t itemId) = 0;
  // The digit display at the top of the screen: mode and value are set only
  // when given; the shown flag is set in every case.
  virtual void ShowDigits(std::optional<std::pair<int, int32_t>> modeAndValue) = 0;
  // The summoned units' two gauge values (-1: not a known summoned unit) and
  // their update; which 0 the first value, 1 the second.
  virtual int64_t SummonValues(uint32_t id) = 0;
  virtual void SetSummonValue(uint32_t id, int which, int64_t value) = 0;
  virtual bool IsMyCompanion(uint32_t id) = 0;
  virtual bool EffectDisplayOn() = 0;
  // Raises the player's hit points (sp false) or spell points; true when the
  // value changed (the status windows are refreshed then).
  virtual bool RaisePlayerPoints(bool sp, int32_t amount) = 0;
  // The skill-failure notice switch of the chat command.
  virtual bool SkillFailureNotices() = 0;
  // The player's last body state.
  virtual int32_t LastBodyState() = 0;
  virtual void SetLastBodyState(int32_t state) = 0;
};

class MapTexts {
 public:
  virtual ~MapTexts() = default;
  // Line n of the message table; empty for a number the table does not hold.
  virtual std::string Msg(int number) = 0;
  // Rewrites forbidden words; true when the text held one.
  virtual bool FilterBadWords(std::string& text) = 0;
  virtual std::string ItemName(uint32_t itemId, bool identified) = 0;
  virtual std::string SkillName(int skillId) = 0;
  virtual std::string DecodeLinkText(std::string_view text) = 0;
  virtual std::string ShowNaviLink(std::string_view text) = 0;
};

// Where every log line of the handlers goes (stand-ins, read faults, server
// redirections); the default writes to stderr.
class MapLog {
 public:
  virtual ~MapLog() = default;
  virtual void Line(std::string_view text) = 0;
};

struct MapHandlerContext {
  MapServerLink& link;
  MapWindows& windows;
  MapGame& game;
  MapWorld& world;
  MapSession& session;
  MapTexts& texts;
  MapLog& log;
};
