#pragma once
// The content tables of the run (achievements, attendance rewards, airship
// routes) and the player's achievement progress, kept beside the client
// state: the client state makes, loads and destroys the tables through its
// manager service, in its own order, and the features reach them through it.
#include <functional>
#include <memory>
#include <vector>

#include "contents/entryqueue/EntryQueueMgr.h"
#include "state/StateNotify.h"
#include "state/chatban/ChatBanLog.h"
#include "state/achievements/AchievementsRecord.h"

class CAchievementMgr;
class CCheckAttendanceMgr;
class CPetEvolutionMgr;
class CClientState;
class CPrivateAirplaneMgr;
class CReputeMgr;
class CTipBoxMgr;
class CUserHotkeyMgr;

class CMapInfoMgr;
class MsgStringTable;
class ClientContents {
 public:
  ClientContents();
  ~ClientContents();

  // Whether the manager is one of these tables.
  static bool Holds(state::StateManager manager);
  // Makes and loads a table; false (after the loader's box) when it does not
  // load, or when it exists already (the first stays).
  bool Create(state::StateManager manager);
  void Destroy(state::StateManager manager);
  // Loads the tables whose files the folder lacked when they were to be made,
  // in the order they were asked for: the loader's box tells why one does not
  // load, then the client state's box (through errorBox) for the achievements
  // and the pet evolution. Run once the options are read and the game folder
  // is entered.
  void LoadSkippedTables(const std::function<void(const char*)>& errorBox);
  // The load step of the tables made empty first (the tips).
  bool Load(state::StateManager manager);
  CTipBoxMgr* Tips() const { return tips_.get(); }

  CAchievementMgr* Achievements() const { return achievements_.get(); }
  CCheckAttendanceMgr* Attendance() const { return attendance_.get(); }
  CPrivateAirplaneMgr* Airship() const { return airship_.get(); }
  CPetEvolutionMgr* PetEvolution() const { return evolution_.get(); }
  CUserHotkeyMgr* Hotkeys() const { return hotkeys_.get(); }
  state::AchievementsRecord& Progress() { return progress_; }
  // The message table the map information's default answer comes from
  // (message 187; none: an empty answer).
  void SetMessages(const MsgStringTable* messages) { messages_ = messages; }
  // The code page of the language chosen at start-up, which the documents'
  // UTF-8 names are converted to (949 while none is given).
  void SetCodePage(const int32_t* codePage) { codePage_ = codePage; }
  // The map information (display names, title cards); null before it is made.
  CMapInfoMgr* MapInfo() { return mapInfo_.get(); }
  // The reputations, loaded from their documents on first use (a game folder
  // without them gives an empty table and a line on standard error).
  CReputeMgr& Reputations();
  // The player's battleground queue.
  CEntryQueueMgr& EntryQueue() { return entryQueue_; }
  // The chat bans this player gave, read from the game folder on first use
  // and again at each reset of the play state (a broken file keeps its whole
  // bans and says why on standard error).
  state::ChatBanLog& ChatBans();
  void ReadChatBans();

  // The achievement description the tracked lines need.
  state::AchievementDescription Describe(int32_t id) const;

  // Tests and tools hand in tables made elsewhere.
  void SetAchievements(std::unique_ptr<CAchievementMgr> table);

 private:
  std::unique_ptr<CMapInfoMgr> mapInfo_;
  const int32_t* codePage_ = nullptr;
  const MsgStringTable* messages_ = nullptr;
  std::unique_ptr<CAchievementMgr> achievements_;
  std::unique_ptr<CCheckAttendanceMgr> attendance_;
  std::unique_ptr<CPrivateAirplaneMgr> airship_;
  std::unique_ptr<CPetEvolutionMgr> evolution_;
  std::unique_ptr<CUserHotkeyMgr> hotkeys_;
  std::unique_ptr<CReputeMgr> repute_;
  std::unique_ptr<CTipBoxMgr> tips_;
  std::vector<state::StateManager> skipped_;
  CEntryQueueMgr entryQueue_;
  state::ChatBanLog chatBans_;
  bool chatBansRead_ = false;
  state::AchievementsRecord progress_;
};

// The tables of the client state's manager service; null when the service is
// not the client's own (tests with plain services).
ClientContents* ContentsOf(const CClientState& state);
