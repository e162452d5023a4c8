#pragma once
// The journal of the map-server handlers: every call a feature port's own
// body records becomes one line (packets sent, chat lines, windows, balloons,
// mode changes, game-mode messages), and the facts the handlers read
// (account, map, friends, open windows, actors in sight, message texts) are
// set up front and answer the ports' questions. The mapscript tool and the
// tests drive the real dispatcher with it; received bytes are framed by the
// connection's own rules. A port method added later needs nothing here: its
// recording port journals its line, and its answer is the recording's
// fallback unless a test registers one (Answer, OnCall).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "journal/PortCalls.h"
#include "mode/game/GameModePorts.h"
#include "mode/game/overlay/StatusIcons.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/handlers/looks/LooksPort.h"
#include "mode/router/MapDispatcher.h"
#include "mode/router/PortSet.h"
#include "network/PacketLengthTable.h"
#include "state/companions/CompanionsRecord.h"

class MapJournal : public PortCalls, public MapServerLink, public MapLog {
 public:
  // The facts the handlers read.
  struct Facts {
    uint32_t accountId = 2000001;
    uint32_t loginTime = 0;
    std::string charName = "Hero";
    uint32_t charId = 150001;
    std::string mapName = "prontera";
    int languageType = 0;
    int serviceType = 0;
    bool chatLog = false;
    bool chatHidden[2] = {false, false};
    bool chatSuppressed = false;
    bool autoReply = false;
    std::string autoReplyText;
    std::set<std::string> friends, guildMembers, lookAlikeFriends, lookAlikeGuild, blocked, whisperWindows;
    std::set<uint32_t> admins, highlighted;
    std::set<int> openWindows;
    std::map<uint32_t, int> actors;  // account id -> display job
    std::map<uint32_t, int> ownJobs;  // account id -> own job, where it differs from the display job
    std::map<uint32_t, uint32_t> actorOptions;
    std::set<uint32_t> items, skills;  // ground items and units by id
    std::set<int64_t> mails;  // the mail ids the list packets kept
    std::set<int32_t> completedAchievements;       // kept as completed
    std::map<int32_t, int32_t> achievementTitles;  // achievement id -> the title it grants
    std::set<int32_t> ownedTitles;
    std::map<uint32_t, std::string> partyMembers;  // online members: account id -> name
    uint32_t pendingTarget = 0;
    bool playerInState3 = false;
    int displayJob = 0;
    uint32_t shopOwner = 0;
    bool pet = false;
    std::string lastWhisperTarget, lastWhisperText;
    int silentWhispers = 0;
    std::map<int, std::string> messages;  // message table lines set by the script
    std::map<uint32_t, std::string> knownNames;  // the name dictionary: character id -> name
    bool guildInfo = false;                       // the guild's information has arrived
    int32_t guildId = 0;                          // the player's guild (0: none)
    std::map<uint32_t, int> unitJobs;      // ground unit id -> display job (units of facts.skills)
    std::map<uint32_t, int> managedEffects;  // actor id -> copies of one effect the effect manager holds
    LooksPort::PlayerLook ownLook;
    std::map<uint32_t, std::pair<int64_t, int64_t>> summons;
    std::set<uint32_t> companions;
    bool effectDisplay = true;
    bool skillFailureNotices = false;
    int32_t lastBodyState = 0;
    int32_t hp = 100, sp = 50;
    std::map<int, int64_t> status;  // status values by kind
    int overweightThreshold = 50;
    // A box is up already: a new message box answers 180 and is not shown.
    bool boxBusy = false;
    bool replayPlaying = false;
    std::map<std::pair<int, int>, std::pair<int, int>> skillScales;  // (skill, level) -> width, height
    // The player's companions: their records as the packets leave them, and
    // the pet talk table's line by pet monster id.
    PetInfo petRecord;
    HomunInfo homun;
    MercInfo merc;
    uint32_t petId = 0, homunId = 0;
    std::map<int32_t, std::string> petTalk;
    std::map<int, std::string> monsterTalk;  // a monster job's attack line, as said
  };

  // Received bytes are framed by these lengths.
  explicit MapJournal(const PacketLengthTable& lengths);
  // The link, the log and the feature ports (the recording ports over this
  // journal, or a test's own port installed before the handlers are made).
  MapHandlerContext Context() { return {*this, *this, ports_}; }
  PortSet& Ports() { return ports_; }
  template <class P>
  P& Port() {
    return ports_.Get<P>();
  }

  // Received bytes, behind what is queued.
  void Receive(const uint8_t* bytes, size_t count) { incoming_.insert(incoming_.end(), bytes, bytes + count); }
  size_t Queued() const { return incoming_.size(); }
  std::string Text() const;
  void Note(std::string line) { lines.push_back(std::move(line)); }

  Facts facts;
  StatusIconList icons;
  std::vector<std::string> lines;

  // PortCalls: a call's line goes into the journal.
  void Called(std::string_view key, std::string_view line) override;

  // MapServerLink
  bool Send(const uint8_t* packet, size_t length) override;
  bool Poll() override { return true; }
  bool ReceivePacket(std::vector<uint8_t>& packet) override;
  // The packets come one at a time from ReceivePacket.
  size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) override {
    return DispatchEach(handlers, buffer, PacketTap{});
  }
  size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) override {
    return DispatchEach(handlers, buffer, tap);
  }
  bool IsOpen() const override { return open_; }
  void Disconnect() override;
  bool Connect(const ServerAddress&) override { return open_ = true; }
  void ResetPacketKeys() override {}
  void SetHoldSend(bool hold) override;
  void ClearHeldSends() override { Note("held sends dropped"); }
  void SetSendNotBefore(uint32_t) override {}
  const PacketLengthTable& Lengths() const override { return lengths_; }
  uint32_t LastSendTime() const override { return 0; }
  uint32_t LastReceiveTime() const override { return 0; }
  void ResetQueues() override;
  // The journal's bytes are framed from the first one: a script starts after
  // the account id a character server sends unframed, so none is taken.
  bool TakeBytes(size_t) override { return false; }

  // MapLog
  void Line(std::string_view text) override { Note("log: " + JournalQuote(text)); }

 private:
  // The answerers and effects of the facts.
  void RegisterFacts();
  void CompanionFacts();
  ActorsPort::ActorFacts FactsOf(uint32_t id);

  const PacketLengthTable& lengths_;
  PortSet ports_;
  std::vector<std::unique_ptr<RecordedPort>> recorders_;  // a recording port of every port type
  std::vector<uint8_t> incoming_;
  bool open_ = true;
  int timeAnswers_ = 0;
  int mapKey_ = 0;
  std::set<std::pair<int, int>> properties_;
  std::map<uint32_t, ActorsPort::ActorFacts> actorFacts_;  // what the handlers stored on actors
};
