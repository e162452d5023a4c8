/*
 * Turns a run of the map handlers into a list of text lines that can be read or compared. One
 * object implements the seven port interfaces: queries are answered from the facts or from small
 * private state, and commands append lines through Note in the order they are called. Bytes put in
 * with Receive wait in one queue until they are taken out as packets. Facts may be changed between
 * packets, since the inline queries read them afresh at each call. Some calls leave no line, such
 * as the packet key reset and the ping samples, so their absence from the journal proves nothing.
 */
#pragma once
// Recording stand-ins for every port of the map-server handlers: each call
// the handlers make becomes one line of a journal (packets sent, chat lines,
// windows, balloons, mode changes, game-mode messages), and the facts the
// handlers read (account, map, friends, open windows, actors in sight, message
// texts) are set up front. The mapscript tool and the tests drive the real
// dispatcher with it; received bytes are framed by the connection's own rules.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/router/MapHandlerPorts.h"
#include "mode/router/PortCalls.h"
#include "network/PacketLengthTable.h"


// Because one object stands behind the seven ports, what a handler stores through one port can be
// seen through another.
class MapJournal : public MapServerLink,
                   public MapWindows,
                   public MapGame,
                   public MapWorld,
                   public MapSession,
                   public MapTexts,
                   public MapLog {
 public:
  // The facts the handlers read.
  struct Facts {
    // A packet field left at 0 does not match this default, so a script has to name the player's
    // account on purpose.
    uint32_t accountId = 2000001;
    uint32_t loginTime = 0;
    std::string charName = "Hero";
    std::string mapName = "prontera";
    int languageType = 0;
    int serviceType = 0;
    bool chatLog = false;
    // Indexed by the argument of ChatHidden, which answers false for an index other than 0 or 1.
    bool chatHidden[2] = {false, false};
    bool chatSuppressed = false;
    bool autoReply = false;
    std::string autoReplyText;
    // Names are matched byte for byte: "Bob" in friends does not make "bob" a friend. The
    // look-alike sets are lists of their own filled by the script; no likeness is worked out from
    // the other names.
    std::set<std::string> friends, guildMembers, lookAlikeFriends, lookAlikeGuild, blocked, whisperWindows;
    std::set<uint32_t> admins, highlighted;
    std::set<int> openWindows;
    // The key alone decides whether HasActor says yes, so an entry with job 0 still counts as an
    // actor in sight.
    std::map<uint32_t, int> actors;  // account id -> display job
    std::map<uint32_t, uint32_t> actorOptions;
    std::set<uint32_t> items, skills;  // ground items and units by id
    std::map<uint32_t, std::string> partyMembers;  // online members: account id -> name
    uint32_t pendingTarget = 0;
    bool playerInState3 = false;
    // The player's own job, returned by the DisplayJob without an argument; it is independent of
    // the entries in actors.
    int displayJob = 0;
    // BrowsingShopOf compares an account id with this one, so at the default 0 a shop with a
    // non-zero owner does not count as open.
    uint32_t shopOwner = 0;
    bool pet = false;
    std::string lastWhisperTarget, lastWhisperText;
    int silentWhispers = 0;
    std::map<int, std::string> messages;  // message table lines set by the script
    std::map<uint32_t, int> unitJobs;      // ground unit id -> display job (units of facts.skills)
    std::map<uint32_t, int> managedEffects;  // actor id -> copies of one effect the effect manager holds
    MapSession::PlayerLook ownLook;
    std::map<uint32_t, std::pair<int64_t, int64_t>> summons;
    std::set<uint32_t> companions;
    bool effectDisplay = true;
    bool skillFailureNotices = false;
    int32_t lastBodyState = 0;
    int32_t hp = 100, sp = 50;
    // The level is part of the key, so a scale entered for level 1 says nothing about level 2 of
    // the same skill.
    std::map<std::pair<int, int>, std::pair<int, int>> skillScales;  // (skill, level) -> width, height
  };

  // Received bytes are framed by these lengths.
  explicit MapJournal(const PacketLengthTable& lengths) : lengths_(lengths) {}
  // The same object is passed seven times, and each argument converts to the port type its place
  // in the context asks for. The context refers to this journal, so the journal has to outlive it.
  MapHandlerContext Context() { return {*this, *this, *this, *this, *this, *this, *this}; }

  // Received bytes, behind what is queued.
  void Receive(const uint8_t* bytes, size_t count) { incoming_.insert(incoming_.end(), bytes, bytes + count); }
  // Counts bytes, not packets: after Receive with 10 bytes and again with 5, and nothing taken
  // out, it gives 15.
  size_t Queued() const { return incoming_.size(); }
  std::string Text() const;
  // The inline commands below go through here, which keeps their lines in call order. The line is
  // taken by value and moved, so a temporary string is not copied.
  void Note(std::string line) { lines.push_back(std::move(line)); }

  // Public on purpose of use: a script fills it before a packet and may change it before the next.
  // The inline queries hold no copy, so a change shows at the next call.
  Facts facts;
  // StatusIcons hands out a reference to this list. Changes a handler makes through that reference
  // add no journal line, so a test has to look at the list itself.
  StatusIconList icons;
  // Oldest line first. A test may clear it between packets to look at the effect of one packet
  // alone; the facts and the private state are not touched by that.
  std::vector<std::string> lines;

  // MapServerLink
  bool Send(const uint8_t* packet, size_t length) override;
  // There is no socket to serve, as bytes arrive through Receive, so polling has nothing to do and
  // reports success.
  bool Poll() override { return true; }
  bool ReceivePacket(std::vector<uint8_t>& packet) override;
  bool IsOpen() const override { return open_; }
  void Disconnect() override;
  // The assignment is also the result: the link is marked open, whatever the address, and true is
  // returned. A refused connection therefore cannot be played through this call.
  bool Connect(const ServerAddress&) override { return open_ = true; }
  // There is no key state here, and the call is not journaled.
  void ResetPacketKeys() override {}
  void SetHoldSend(bool hold) override;
  void SetSendNotBefore(uint32_t) override {}
  const PacketLengthTable& Lengths() const override { return lengths_; }
  // A fixed 0 instead of a clock keeps two runs of the same script equal, also where a handler
  // calculates with these times.
  uint32_t LastSendTime() const override { return 0; }
  uint32_t LastReceiveTime() const override { return 0; }
  void ResetQueues() override;

  // MapWindows
  void Chat(int type, std::string_view text, uint32_t colour, int kind, std::string_view extra) override;
  int MessageBox(std::string_view text) override;
  void ErrorBox(std::string_view text) override;
  bool HasWindow(int id) override { return facts.openWindows.count(id) != 0; }
  bool MakeWindow(int id) override;
  bool DeleteWindow(int id) override;
  void ShowWindow(int id, bool show) override;
  void WindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) override;
  void ShowWaitWindow(std::string_view text, int waitCount) override;
  bool DeliverWhisper(std::string_view name, std::string_view line, uint32_t colour, uint32_t number) override;
  // The set compares std::string keys and cannot be searched with a string_view, hence the
  // temporary string; the other name lookups do the same.
  bool IsFriend(std::string_view name) override { return facts.friends.count(std::string(name)) != 0; }
  void AddWhisperPartner(std::string_view name) override;
  void SetPendingWhisper(std::string_view text) override;
  void ShowBalloon(BalloonSlot slot, const std::vector<std::string>& lines, uint32_t colour, int fontSize) override;
  bool ChatSuppressed() override { return facts.chatSuppressed; }
  void UpdateMiniPartyWnd(uint32_t accountId) override;
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override;
  bool PlayWindowEvent(std::span<const uint8_t> event) override;

  // MapGame
  void ChangeMode(int type, std::string_view name) override;
  void ConnectMapServer(const MapServerChange& change) override;
  void ModeMsg(int message, intptr_t a, std::string_view text) override;
  void SetInputLock(bool on) override;
  void SetDead(bool on) override;
  int ServerTimeAnswers() override { return timeAnswers_; }
  // Kept as real state and not just noted, because a handler can read the count back through
  // ServerTimeAnswers and act on it.
  void CountServerTimeAnswer() override { ++timeAnswers_; }
  uint32_t TimeRequestSent() override;
  void ResetWorldForTeleport() override { Note("world rebuilt for a teleport"); }
  void ClearMapState() override { Note("map state cleared"); }
  void FadeOut() override { Note("fade out"); }
  void ReplayHandOver() override { Note("replay hand-over"); }
  void AppendChatLog(std::string_view text) override;
  std::string LastWhisperTarget() override { return facts.lastWhisperTarget; }
  std::string LastWhisperText() override { return facts.lastWhisperText; }
  void RemoveFirstStatusIcon(int a, int b, int c) override;
  void SetCameraDestination(float range, float rotation, float latitude) override;
  void LaunchEffectAt(uint32_t actorId, int effect, int parameter) override;
  void ClearPendingUse() override { Note("pending use cleared"); }
  void ResetGuideAndClan() override { Note("navigation guide and clan reset"); }
  bool BrowsingShopOf(uint32_t accountId) override { return facts.shopOwner == accountId; }
  bool PetDeathReaction(int& talk, int& reaction) override;
  void ShowPendingOnlineNotice(uint32_t charId, std::string_view name) override;
  // Gives the live list and not a copy, so the reference stays valid as long as the journal does.
  StatusIconList& StatusIcons() override { return icons; }
  void RefreshPlayerAura() override { Note("player aura refreshed"); }
  bool SkillScale(int skillId, int level, int& width, int& height) override;
  void SetEmblemVersion(int32_t guildId, int32_t version) override;
  void SetPartnerName(std::string_view name) override { Note("partner name " + JournalQuote(name)); }
  void ClearEmotionPending() override { Note("emotion request no longer pending"); }
  void ShowQuestMark(int kind, int colour, int x, int y) override;

  // MapWorld
  bool HasActor(uint32_t id) override { return facts.actors.count(id) != 0; }
  void Speak(uint32_t id, std::string_view text) override;
  void ActorMsg(uint32_t id, int message) override;
  bool RemoveActor(uint32_t id) override;
  uint32_t PendingTarget() override { return facts.pendingTarget; }
  void ClearPendingTarget() override;
  int DisplayJob(uint32_t id) override;
  // No fact stands behind this answer, so a branch that needs another kind byte is not reached
  // with this journal.
  int KindByte(uint32_t) override { return 0; }
  uint32_t Option(uint32_t id) override;
  bool PlayerInState3() override { return facts.playerInState3; }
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
  // The answer stays no even after AttachEffect was called for the same actor and effect, so a
  // handler that asks first finds the effect missing each time.
  bool CarriesEffect(uint32_t, int) override { return false; }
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
  void ClearPlayerStateRefresh() override { Note("player state refresh cleared"); }

  // MapSession
  uint32_t AccountId() override { return facts.accountId; }
  void SetProgressBarFlag() override { Note("progress bar flag set"); }
  void RemovePickupRequest(uint32_t itemId) override { Note("pick-up request " + std::to_string(itemId) + " dropped"); }
  uint32_t LoginTime() override { return facts.loginTime; }
  std::string CharName() override { return facts.charName; }
  std::string MapName() override { return facts.mapName; }
  void SetMapName(std::string_view name) override;
  void SetArrivalCell(int x, int y) override;
  void SetStartPos(int x, int y, int direction) override;
  void SetServerTimeBase(uint32_t tick) override;
  void SyncServerTime(uint32_t tick) override;
  // Ping samples are dropped without a line, since they would say nothing about what a handler
  // decided.
  void AddPingSample(int32_t) override {}
  void SetBalloonFont(int font) override;
  void SetInstantVar(int number, int64_t value) override;
  void SetLoginStartState(int state) override;
  int LanguageType() override { return facts.languageType; }
  int ServiceType() override { return facts.serviceType; }
  bool IsAdmin(uint32_t id) override { return facts.admins.count(id) != 0; }
  bool IsHighlighted(uint32_t id) override { return facts.highlighted.count(id) != 0; }
  bool ChatLogOn() override { return facts.chatLog; }
  // The index is checked before the array of two is read: ChatHidden(2) and ChatHidden(-1) give
  // false instead of reading outside it.
  bool ChatHidden(int which) override { return which == 0 || which == 1 ? facts.chatHidden[which] : false; }
  bool AutoReply(std::string& text) override;
  bool IsGuildMemberName(std::string_view name) override { return facts.guildMembers.count(std::string(name)) != 0; }
  bool ResemblesFriendName(std::string_view n) override { return facts.lookAlikeFriends.count(std::string(n)) != 0; }
  bool ResemblesGuildMemberName(std::string_view n) override { return facts.lookAlikeGuild.count(std::string(n)) != 0; }
  bool IsWhisperBlocked(std::string_view name) override { return facts.blocked.count(std::string(name)) != 0; }
  std::string CCode(uint32_t number) override;
  // Made from the number alone, so job 7 reads "job7" and the journal does not depend on a name
  // table or a language. SkillName works the same way.
  std::string JobName(int job) override { return "job" + std::to_string(job); }
  // The session port's version, for the player; the world port's version takes an actor id. Both
  // have to be overridden, since a declaration of one name in this class hides the inherited ones.
  int DisplayJob() override { return facts.displayJob; }
  void SetMapProperty(int mapKey, int property, bool on) override;
  // Presence of the pair is the "on" state. A property held under map key 1 is not seen under map
  // key 2.
  bool MapProperty(int mapKey, int property) override { return properties_.count({mapKey, property}) != 0; }
  // Starts at 0 for a new journal, so properties are looked up under key 0 until another key is
  // set.
  int MapKey() override { return mapKey_; }
  void SetMapKey(int key) override;
  int MapFlag1Default() override { return 0; }
  void SetMapFlag(int which, int value) override;
  void SetRaiseCost(int index, int cost) override;
  void RefreshWindows() override { Note("windows refreshed"); }
  void SetSearchedShop(int x, int y) override;
  void SetPartyExpSetting(uint32_t setting) override;
  int SilentWhispers() override { return facts.silentWhispers; }
  void SetSilentWhispers(int count) override;
  void ResetStoreSearch() override { Note("store search reset"); }
  void ReturnMailAttachments() override { Note("mail attachments returned"); }
  void ForgetActor(uint32_t id) override;
  void ClearOtherShop() override { Note("other shop cleared"); }
  void RefreshPartyWindow() override { Note("party window refreshed"); }
  bool OnlinePartyMember(uint32_t accountId, std::string& name) override;
  void SetQuestActive(uint32_t quest, int active) override;
  void SetPlayerName(uint32_t charId, std::string_view name) override;
  void SetGuildMemberName(uint32_t charId, std::string_view name, std::string_view placeholder) override;
  void DeliverRequestedName(uint32_t charId, std::string_view name) override;
  void SetFriendName(uint32_t charId, std::string_view name) override;
  // Returns a copy: changing the result leaves the facts as they are, and a handler has to hand
  // the new look to SetOwnLook.
  PlayerLook OwnLook() override { return facts.ownLook; }
  void SetOwnLook(const PlayerLook& look) override;
  // A simple rule that lets a script reach both outcomes without an item table: ids 2101 to 2199,
  // both ends included, have no view and give -1, and other ids stand for themselves. So 2199
  // gives -1 and 2200 gives 2200.
  int32_t ItemViewId(int32_t itemId) override { return itemId >= 2101 && itemId <= 2199 ? -1 : itemId; }
  void ShowDigits(std::optional<std::pair<int, int32_t>> modeAndValue) override;
  int64_t SummonValues(uint32_t id) override;
  void SetSummonValue(uint32_t id, int which, int64_t value) override;
  bool IsMyCompanion(uint32_t id) override { return facts.companions.count(id) != 0; }
  bool EffectDisplayOn() override { return facts.effectDisplay; }
  bool RaisePlayerPoints(bool sp, int32_t amount) override;
  bool SkillFailureNotices() override { return facts.skillFailureNotices; }
  int32_t LastBodyState() override { return facts.lastBodyState; }
  void SetLastBodyState(int32_t state) override;

  // MapTexts: message n is "#n" unless the facts give its text.
  std::string Msg(int number) override;
  bool FilterBadWords(std::string& text) override;
  std::string ItemName(uint32_t itemId, bool identified) override;
  std::string SkillName(int skillId) override { return "skill" + std::to_string(skillId); }
  // Links are passed through undecoded, so the journal shows the text as the handler received it.
  // ShowNaviLink does the same.
  std::string DecodeLinkText(std::string_view text) override { return std::string(text); }
  std::string ShowNaviLink(std::string_view text) override { return std::string(text); }

  // MapLog
  void Line(std::string_view text) override { Note("log: " + JournalQuote(text)); }

 private:
  // A reference to the caller's table, not a copy: the table has to live as long as the journal,
  // and a later change to it affects how queued bytes are framed.
  const PacketLengthTable& lengths_;
  // Bytes in arrival order. A packet may be spread over several Receive calls, so the end of the
  // queue need not be the end of a packet.
  std::vector<uint8_t> incoming_;
  // Open from the start, so a script can feed packets without calling Connect first.
  bool open_ = true;
  int timeAnswers_ = 0;
  int mapKey_ = 0;
  // Pairs of map key and property number; see MapProperty.
  std::set<std::pair<int, int>> properties_;
  // Separate from facts.actors: HasActor looks there, so an entry here does not put an actor in
  // sight.
  std::map<uint32_t, ActorFacts> actorFacts_;  // what the handlers stored on actors
};

