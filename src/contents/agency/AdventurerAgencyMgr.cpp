/*
 * Sends the party board's requests to a web service and applies the answers to a small record and
 * to the board and apply windows. Each public request builds its form, and Post queues it with a
 * handler that later receives the success flag and the body. Handlers pass through Read first,
 * which settles the count of open requests, and then change the record and call the outlet. The
 * handlers hold a plain pointer to the manager, so it must outlive the work it has queued.
 */
#include "contents/agency/AdventurerAgencyMgr.h"

#include <cmath>

namespace agency {

using nlohmann::json;

namespace {

// Returns null both for a missing name and for a value that is not an object, so callers need no
// type check of their own.
const json* Find(const json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

// Account and character ids: numbers of the full unsigned 32-bit range.
uint32_t IdOf(const json& object, const char* name) {
  // Goes through double, which holds every 32-bit value exactly. Missing or non-numeric values and
  // negatives become 0, larger ones are capped: -1 gives 0 and 4294967296 gives 0xFFFFFFFF.
  const json* value = Find(object, name);
  if (!value || !value->is_number()) return 0;
  const double v = value->get<double>();
  if (!(v >= 0)) return 0;
  return v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}

// The service's text is UTF-8 and is converted to the ANSI form here; anything but a string gives
// an empty text.
std::string LocalText(const json& object, const char* name) {
  const json* value = Find(object, name);
  return value && value->is_string() ? net::Utf8ToAnsi(value->get<std::string>()) : std::string();
}

}  // namespace

// Fields the service leaves out get open defaults: all four roles wanted, levels 0 to 999 and type
// 1. An id that is absent reads as 0.
CAdvenPartyInfo ReadEntry(const json& object) {
  CAdvenPartyInfo entry;
  entry.CharName = LocalText(object, "CharName");
  entry.AID = IdOf(object, "AID");
  entry.GID = IdOf(object, "GID");
  entry.Assist = web::IntOf(object, "Assist", 1) != 0;
  entry.Healer = web::IntOf(object, "Healer", 1) != 0;
  entry.Dealer = web::IntOf(object, "Dealer", 1) != 0;
  entry.Tanker = web::IntOf(object, "Tanker", 1) != 0;
  entry.MinLV = static_cast<uint32_t>(web::IntOf(object, "MinLV", 0));
  entry.MaxLV = static_cast<uint32_t>(web::IntOf(object, "MaxLV", 999));
  entry.Type = static_cast<uint32_t>(web::IntOf(object, "Type", 1));
  entry.Memo = LocalText(object, "Memo");
  return entry;
}

}  // namespace agency

using agency::RequestKind;
using nlohmann::json;

CAdventurerAgencyMgr::CAdventurerAgencyMgr(web::WebWorkMgr& work, web::WebIdentity& identity,
                                           agency::AgencyOutlet* outlet)
    : work_(work), identity_(identity), outlet_(outlet) {}

std::string CAdventurerAgencyMgr::GetRequestURL(RequestKind kind) {
  return agency::RequestURL(identity_.ServiceAddress(), kind);
}

// Called while a request's form is being built, so each request carries the account, character,
// world and token of that moment, not those of the time it is sent.
agency::Asker CAdventurerAgencyMgr::Who() {
  return {identity_.AccountId(), Outlet().CharacterId(), identity_.WorldName(), identity_.Token()};
}

void CAdventurerAgencyMgr::Post(RequestKind kind, const char* pool, std::vector<net::FormPart> parts,
                                std::function<void(bool, const std::string&)> handler) {
  std::string url = GetRequestURL(kind);
  // No service: nothing goes out and nothing waits for an answer.
  if (url.empty()) return;
  // The pending count rises only if the work was accepted; Read lowers it again when the handler
  // runs.
  const bool queued = work_.RequestPost(
      pool, std::move(url), std::move(parts), web::WebWorkMgr::kMaxAnswer, "fail",
      [handler = std::move(handler)](const web::WorkResult& result, const net::WebAnswer& answer) {
        handler(result.success, answer.body);
      });
  if (queued) ++record_.pending;
}

// Each handler must call this exactly once and before any early return, because failed requests
// have to leave the pending count too. The count never drops below zero.
std::optional<web::ServiceAnswer> CAdventurerAgencyMgr::Read(bool ok, const std::string& body) {
  if (record_.pending > 0) --record_.pending;
  if (!ok) return std::nullopt;
  return web::ReadServiceAnswer(body);
}

namespace {

bool Refused(const web::ServiceAnswer& answer) { return answer.type == 2 || answer.type == 3; }

// A missing member yields a shared null value, which is static so that the reference stays valid.
// A found member is a reference into the object, so the answer must live as long as the result is
// used.
const json& Member(const json& object, const char* name) {
  static const json none;
  if (!object.is_object()) return none;
  auto it = object.find(name);
  return it == object.end() ? none : *it;
}

}  // namespace

void CAdventurerAgencyMgr::LoadPartyList(int32_t page) {
  Post(RequestKind::List, "PartyList_Load", agency::ListForm(Who(), 0, CAdvenPartyInfo(), page),
       [this](bool ok, const std::string& body) { OnLoadPartyList(ok, body); });
}

// Shares its pool name and its answer handler with LoadPartyList; the forms differ in the second
// argument and the filter.
void CAdventurerAgencyMgr::SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) {
  Post(RequestKind::Search, "PartyList_Load", agency::ListForm(Who(), 1, filter, page),
       [this](bool ok, const std::string& body) { OnLoadPartyList(ok, body); });
}

void CAdventurerAgencyMgr::LoadMyParty() {
  Post(RequestKind::Get, "MyParty_Load", agency::MyPartyForm(Who()),
       [this](bool ok, const std::string& body) { OnLoadMyParty(ok, body); });
}

void CAdventurerAgencyMgr::LoadPartyInfo(uint32_t masterAid) {
  Post(RequestKind::Info, "PartyInfo_Load", agency::InfoForm(Who(), masterAid),
       [this](bool ok, const std::string& body) { OnLoadPartyInfo(ok, body); });
}

void CAdventurerAgencyMgr::RegisterParty(const CAdvenPartyInfo& entry) {
  // The name is read here, on the main thread, not by the worker.
  Post(RequestKind::Add, "Register_Party", agency::RegisterForm(Who(), Outlet().CharName(), entry),
       [this](bool ok, const std::string& body) { OnRegisterParty(ok, body); });
}

// Without a registered entry no request goes out. StopRecruitingOf makes no such check, as it may
// name another master.
void CAdventurerAgencyMgr::StopRecruiting() {
  if (!record_.registered) return;
  StopRecruitingOf(identity_.AccountId());
}

void CAdventurerAgencyMgr::StopRecruitingOf(uint32_t masterAid) {
  // Holds only the latest target. With stops for 7 and then 9 under way this is 9, which is why
  // the handler below keeps its own copy.
  record_.stopTarget = masterAid;
  // Each answer is judged by the master its own request named.
  Post(RequestKind::Delete, "Stop_Recruiting", agency::StopForm(Who(), masterAid),
       [this, masterAid](bool ok, const std::string& body) { OnStopRecruiting(ok, body, masterAid); });
}

void CAdventurerAgencyMgr::ChangePartyMaster(uint32_t aid, uint32_t gid, const std::string& name) {
  Post(RequestKind::Change, "Change_PartyMaster", agency::ChangeMasterForm(Who(), Outlet().CharName(), aid, gid, name),
       [this](bool ok, const std::string& body) { OnChangePartyMaster(ok, body); });
}

void CAdventurerAgencyMgr::ParsePartyList(const json& data) {
  // Cleared before the type check, so an answer whose data is not an array empties the list. A
  // failed or refused answer never gets here and leaves the old list standing.
  record_.partyList.clear();
  if (!data.is_array()) return;
  for (const json& element : data) record_.partyList.push_back(agency::ReadEntry(element));
}

void CAdventurerAgencyMgr::OnLoadPartyList(bool ok, const std::string& body) {
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!answer || Refused(*answer)) return;
  ParsePartyList(Member(answer->document, "data"));
  // The list is already stored at this point, so it is kept even if the board cannot be made.
  if (!Outlet().MakeBoard()) return;
  const int32_t pages = web::IntOf(answer->document, "totalPage", 0);
  // A missing or zero page total leaves the board's present total unchanged.
  if (pages != 0) Outlet().SetBoardTotalPages(pages);
  Outlet().BoardListLoaded();
}

void CAdventurerAgencyMgr::OnLoadMyParty(bool ok, const std::string& body) {
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!answer || Refused(*answer)) return;
  const json& data = Member(answer->document, "data");
  // Missing data and an explicit null both mean that the player has no entry. The registered flag
  // is updated whether or not the board can be made, since StopRecruiting depends on it.
  if (data.is_null()) {
    record_.registered = false;
    if (Outlet().MakeBoard()) Outlet().SetBoardMyPartyState(false);
    return;
  }
  const CAdvenPartyInfo entry = agency::ReadEntry(data);
  if (Outlet().MakeBoard()) Outlet().SetBoardMyParty(entry);
  record_.registered = true;
}

void CAdventurerAgencyMgr::OnLoadPartyInfo(bool ok, const std::string& body) {
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!answer || Refused(*answer)) return;
  const json& data = Member(answer->document, "data");
  if (!data.is_array() || data.empty()) {
    Outlet().ChatLine(agency::kMsgNoParty, agency::kRed);
    Outlet().CloseApply();
    return;
  }
  const CAdvenPartyInfo entry = agency::ReadEntry(data[0]);
  // With the board open, the fresh entry replaces the first listed one with the same AID. An entry
  // not in the list is not added.
  if (Outlet().BoardOpen()) {
    for (CAdvenPartyInfo& listed : record_.partyList)
      if (listed.AID == entry.AID) {
        listed = entry;
        break;
      }
    Outlet().BoardListLoaded();
  }
  if (Outlet().ApplyOpen()) Outlet().ShowApplyEntry(entry);
  const int32_t level = Outlet().BaseLevel();
  // Both limits are inclusive: for 50 to 99, levels 50 and 99 pass while 49 and 100 get the
  // message. Only a player within the range and without party members sends the join request; in
  // the other two cases the apply window is not closed here.
  if (static_cast<int32_t>(entry.MinLV) > level || level > static_cast<int32_t>(entry.MaxLV)) {
    Outlet().ChatLine(agency::kMsgLevelOutside, agency::kRed);
  } else if (Outlet().PartyMemberCount() > 0) {
    Outlet().ChatLine(agency::kMsgInParty, agency::kRed);
  } else {
    Outlet().RequestJoin(entry.AID, entry.GID);
    Outlet().CloseApply();
  }
}

// A refused answer is reported in the chat, while a failed request ends without a message and
// leaves the registered flag as it was.
void CAdventurerAgencyMgr::OnRegisterParty(bool ok, const std::string& body) {
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!answer) return;
  if (Refused(*answer)) {
    Outlet().ChatLine(agency::kMsgRegisterFailed, agency::kRed);
    return;
  }
  record_.registered = true;
  Outlet().ChatLine(agency::kMsgRegistered, agency::kNotice);
  if (Outlet().BoardOpen())
    Outlet().RefreshBoard();
  else
    Outlet().MakeBoard();
}

// Success has effects on the player's own state only if the target is the player's account. If
// account 7 stops the entry of 9, no chat line appears and the registered flag stays, but an open
// board is still refreshed. Failure and refusal are likewise reported only for the own entry.
void CAdventurerAgencyMgr::OnStopRecruiting(bool ok, const std::string& body, uint32_t target) {
  const bool own = target == identity_.AccountId();
  const bool wentThrough = ok;
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!wentThrough) {
    if (own) Outlet().ChatLine(agency::kMsgStopFailed, agency::kRed);
    return;
  }
  if (!answer) return;
  if (Refused(*answer)) {
    if (own) Outlet().ChatLine(agency::kMsgStopFailed, agency::kRed);
    return;
  }
  if (own) {
    // Only the player's own entry takes the player's party off the board.
    Outlet().ChatLine(agency::kMsgStopped, agency::kNotice);
    record_.registered = false;
    if (Outlet().BoardOpen()) Outlet().DisableBoardStop();
  }
  if (Outlet().BoardOpen()) Outlet().RefreshBoard();
}

// A failure or refusal passes without a message; success only refreshes a board that is already
// open.
void CAdventurerAgencyMgr::OnChangePartyMaster(bool ok, const std::string& body) {
  std::optional<web::ServiceAnswer> answer = Read(ok, body);
  if (!answer || Refused(*answer)) return;
  if (Outlet().BoardOpen()) Outlet().RefreshBoard();
}
