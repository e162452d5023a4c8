#pragma once
// The party-recruitment board's manager: it keeps the page of entries last
// fetched and whether the player's party is on the board, turns the board
// windows' wishes into posts to the web service (queued with the background
// work manager), and, when an answer comes back in the frame pump, reads it,
// updates its record and the board windows and reports the outcome in the
// chat window. A failed, slow or unreadable answer changes nothing.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "contents/agency/AgencyRequests.h"
#include "contents/web/WebUserData.h"
#include "platform/Wiring.h"
#include "state/agency/AdvenPartyInfo.h"

namespace agency {

// What the answers change besides the manager's record: the board (324) and
// apply (345) windows, the chat window and the game mode, and what the
// requests read of the player.
class AgencyOutlet {
 public:
  virtual ~AgencyOutlet() = default;
  virtual uint32_t CharacterId() = 0;
  virtual std::string CharName() = 0;
  virtual int32_t BaseLevel() = 0;
  virtual int PartyMemberCount() = 0;
  // A chat line of a message number in a colour.
  virtual void ChatLine(int message, uint32_t colour) = 0;
  // The board window made (opened again when it was closed); false when none came.
  virtual bool MakeBoard() = 0;
  virtual bool BoardOpen() = 0;
  virtual void SetBoardTotalPages(int32_t pages) = 0;
  // The board redraws its rows from the party list (its message 60).
  virtual void BoardListLoaded() = 0;
  virtual void SetBoardMyParty(const CAdvenPartyInfo& entry) = 0;
  virtual void SetBoardMyPartyState(bool registered) = 0;
  // The board's refresh command (its message 6 with 410).
  virtual void RefreshBoard() = 0;
  virtual void DisableBoardStop() = 0;
  virtual bool ApplyOpen() = 0;
  // The apply window shows the entry and comes to the top.
  virtual void ShowApplyEntry(const CAdvenPartyInfo& entry) = 0;
  virtual void CloseApply() = 0;
  // The game mode asks the master to take the player in (mode message 265).
  virtual void RequestJoin(uint32_t aid, uint32_t gid) = 0;
};

// The message numbers and colours of the chat lines.
inline constexpr int kMsgInParty = 79, kMsgLevelOutside = 3416, kMsgRegisterFailed = 3417, kMsgRegistered = 3418,
                     kMsgNoParty = 3443, kMsgStopped = 3459, kMsgStopFailed = 3507;
inline constexpr uint32_t kRed = 0x0000FF, kNotice = 0xFFFF64;

// An entry object of an answer; absent keys take the board's defaults (every
// role wanted, levels 0 to 999, purpose 1). Values of a wrong type count as absent.
CAdvenPartyInfo ReadEntry(const nlohmann::json& object);

}  // namespace agency

class CAdventurerAgencyMgr {
 public:
  CAdventurerAgencyMgr(web::WebWorkMgr& work, web::WebIdentity& identity, agency::AgencyOutlet* outlet = nullptr);
  virtual ~CAdventurerAgencyMgr() = default;
  void SetOutlet(agency::AgencyOutlet* outlet) { outlet_ = outlet; }

  const std::vector<CAdvenPartyInfo>& GetPartyList() const { return record_.partyList; }
  bool Registered() const { return record_.registered; }
  int32_t Pending() const { return record_.pending; }
  std::string GetRequestURL(agency::RequestKind kind);

  void LoadPartyList(int32_t page);
  void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page);
  void LoadMyParty();
  void LoadPartyInfo(uint32_t masterAid);
  void RegisterParty(const CAdvenPartyInfo& entry);
  // Withdraws the player's own entry; nothing while it is not on the board.
  void StopRecruiting();
  void StopRecruitingOf(uint32_t masterAid);
  void ChangePartyMaster(uint32_t aid, uint32_t gid, const std::string& name);

  // The answers (the body as received, UTF-8).
  void OnLoadPartyList(bool ok, const std::string& body);
  void OnLoadMyParty(bool ok, const std::string& body);
  void OnLoadPartyInfo(bool ok, const std::string& body);
  void OnRegisterParty(bool ok, const std::string& body);
  // `target`: the master whose entry this delete named.
  void OnStopRecruiting(bool ok, const std::string& body, uint32_t target);
  void OnChangePartyMaster(bool ok, const std::string& body);
  void ParsePartyList(const nlohmann::json& data);

 private:
  agency::Asker Who();
  // Queues the post; pending grows only when it was queued.
  void Post(agency::RequestKind kind, const char* pool, std::vector<net::FormPart> parts,
            std::function<void(bool ok, const std::string& body)> handler);
  // The common first steps: one answer fewer pending; the document when the
  // post went through and the body is JSON.
  std::optional<web::ServiceAnswer> Read(bool ok, const std::string& body);

  web::WebWorkMgr& work_;
  web::WebIdentity& identity_;
  agency::AgencyOutlet& Outlet() const { return platform::Wired(outlet_, "the agency's outlet"); }
  agency::AgencyOutlet* outlet_;
  state::AgencyBoardRecord record_;
};
