/*
 * Joins the party-recruitment windows to the web services' board manager in both directions.
 * Requests from the windows go out through Manager(), and the manager's answers reach the board,
 * the apply window, the chat and the game mode through the outlet methods, because the constructor
 * makes this object the web services' outlet. The manager and the windows are looked up afresh on
 * each use and no pointer to them is kept, so a request without a manager, or a change for a
 * window that is not open, is dropped.
 */
#include "client/agency/ClientAgencyWindows.h"

#include "client/ClientObjects.h"
#include "client/work/ClientWebServices.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/agency/UIAdvenPartyBoardWnd.h"
#include "ui/agency/UIAgencyEntryWnds.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/UIWindowMgr.h"

ClientAgencyWindows::ClientAgencyWindows(CClientState& state, UIWindowMgr& windows, ClientWebServices& web)
    : state_(state), windows_(windows), web_(web) {
  // From here on the web services hold a pointer to this object, which the destructor has to take
  // back.
  web_.SetAgencyOutlet(this);
}

// Uses web_, so the web services must outlive this object. Without the null they would keep a
// pointer to a destroyed outlet.
ClientAgencyWindows::~ClientAgencyWindows() { web_.SetAgencyOutlet(nullptr); }

CAdventurerAgencyMgr* ClientAgencyWindows::Manager() const { return web_.Agency(); }

// Null when the window is not open and also when the window under that id is of another type, so
// callers test the result before they use it.
UIAdvenPartyBoardWnd* ClientAgencyWindows::Board() {
  return dynamic_cast<UIAdvenPartyBoardWnd*>(windows_.GetWindow(UIAdvenPartyBoardWnd::kWindowId));
}

void ClientAgencyWindows::LoadPartyList(int32_t page) {
  if (CAdventurerAgencyMgr* m = Manager()) m->LoadPartyList(page);
}

void ClientAgencyWindows::SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) {
  if (CAdventurerAgencyMgr* m = Manager()) m->SearchPartyList(filter, page);
}

void ClientAgencyWindows::LoadMyParty() {
  if (CAdventurerAgencyMgr* m = Manager()) m->LoadMyParty();
}

void ClientAgencyWindows::LoadPartyInfo(uint32_t masterAid) {
  if (CAdventurerAgencyMgr* m = Manager()) m->LoadPartyInfo(masterAid);
}

void ClientAgencyWindows::RegisterParty(const CAdvenPartyInfo& entry) {
  if (CAdventurerAgencyMgr* m = Manager()) m->RegisterParty(entry);
}

void ClientAgencyWindows::StopRecruiting() {
  if (CAdventurerAgencyMgr* m = Manager()) m->StopRecruiting();
}

bool ClientAgencyWindows::Registered() {
  CAdventurerAgencyMgr* m = Manager();
  return m && m->Registered();
}

// The list is returned by value. An empty one can mean that there are no parties or that there is
// no manager.
std::vector<CAdvenPartyInfo> ClientAgencyWindows::PartyList() {
  CAdventurerAgencyMgr* m = Manager();
  return m ? m->GetPartyList() : std::vector<CAdvenPartyInfo>();
}

uint32_t ClientAgencyWindows::CharacterId() { return state_.Character().charId; }
std::string ClientAgencyWindows::CharName() { return state_.GetCharName(); }
int32_t ClientAgencyWindows::BaseLevel() { return state_.Status().baseLevel; }
int ClientAgencyWindows::PartyMemberCount() { return state_.GetPartyMemberCount(); }

void ClientAgencyWindows::ChatLine(int message, uint32_t colour) {
  windows_.Context().chat.PrintChatLine(windows_.MsgText(message), colour);
}

bool ClientAgencyWindows::MakeBoard() { return windows_.MakeWindow(UIAdvenPartyBoardWnd::kWindowId) != nullptr; }

bool ClientAgencyWindows::BoardOpen() { return Board() != nullptr; }

void ClientAgencyWindows::SetBoardTotalPages(int32_t pages) {
  if (UIAdvenPartyBoardWnd* board = Board()) board->SetTotalPages(pages);
}

// Sends the general Refresh window message, while RefreshBoard sends the board a Command carrying
// its own kRefresh.
void ClientAgencyWindows::BoardListLoaded() {
  if (UIAdvenPartyBoardWnd* board = Board()) board->SendMsg(nullptr, WindowMsg::Refresh, 0, 0, 0, 0);
}

void ClientAgencyWindows::SetBoardMyParty(const CAdvenPartyInfo& entry) {
  if (UIAdvenPartyBoardWnd* board = Board()) board->SetMyParty(entry);
}

void ClientAgencyWindows::SetBoardMyPartyState(bool registered) {
  if (UIAdvenPartyBoardWnd* board = Board()) board->SetMyPartyState(registered);
}

void ClientAgencyWindows::RefreshBoard() {
  if (UIAdvenPartyBoardWnd* board = Board())
    board->SendMsg(nullptr, WindowMsg::Command, UIAdvenPartyBoardWnd::kRefresh, 0, 0, 0);
}

// The stop button is tested separately, since an open board may have none.
void ClientAgencyWindows::DisableBoardStop() {
  if (UIAdvenPartyBoardWnd* board = Board())
    if (board->StopButton()) board->StopButton()->SetEnable(false);
}

bool ClientAgencyWindows::ApplyOpen() { return windows_.GetWindow(UIApplyForPartyWnd::kWindowId) != nullptr; }

// Fills an apply window that is already open and never makes one; the entry is set before the
// window is raised.
void ClientAgencyWindows::ShowApplyEntry(const CAdvenPartyInfo& entry) {
  if (auto* apply = dynamic_cast<UIApplyForPartyWnd*>(windows_.GetWindow(UIApplyForPartyWnd::kWindowId))) {
    apply->SetPartyInfo(entry);
    windows_.BringToTop(apply);
  }
}

void ClientAgencyWindows::CloseApply() { windows_.DeleteWindow(UIApplyForPartyWnd::kWindowId); }

// The message carries the addresses of this call's own parameters, so they are valid only until
// SendModeMsg returns and must not be kept.
void ClientAgencyWindows::RequestJoin(uint32_t aid, uint32_t gid) {
  windows_.Context().mode.SendModeMsg(GameModeMsg::RequestPartyJoin, reinterpret_cast<intptr_t>(&aid),
                                      reinterpret_cast<intptr_t>(&gid));
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterAgencyWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, WindowRegistry& registry) {
  // The registration gets a raw pointer while ownership goes to the caller, who must keep the
  // object for as long as the windows use it.
  auto facts = std::make_unique<ClientAgencyWindows>(*services.state_, *windows.windowMgr_, run.web_);
  RegisterAgencyWindows(registry, facts.get());
  return facts;
}
