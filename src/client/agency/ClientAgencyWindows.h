/*
 * Declares one object that serves the recruitment windows from two sides and is owned as a window
 * family's facts. As AgencyBoardServices it takes the windows' requests to the board manager, and
 * as AgencyOutlet it gives the manager the player's data and carries its results to the windows.
 * It is registered as the outlet for its whole lifetime.
 */
#pragma once
// The party-recruitment board in the running client: its three windows (the
// board 324, the register window 323 and the apply window 345) over the
// web services' board manager, and what the manager's answers change in the
// windows, the chat window and the game mode.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "contents/agency/AdventurerAgencyMgr.h"
#include "ui/agency/AgencyWindowPorts.h"

class CClientState;
class ClientWebServices;
class UIAdvenPartyBoardWnd;
class UIWindowMgr;
class WindowRegistry;
struct RunRecord;
struct ServicesRecord;
struct WindowsRecord;

class ClientAgencyWindows : public ClientWindowFamilyFacts,
                            public ui::AgencyBoardServices,
                            public agency::AgencyOutlet {
 public:
  ClientAgencyWindows(CClientState& state, UIWindowMgr& windows, ClientWebServices& web);
  // Withdraws the object as the web services' outlet, so it has to run while they still exist.
  ~ClientAgencyWindows() override;

  // AgencyBoardServices
  void LoadPartyList(int32_t page) override;
  void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) override;
  void LoadMyParty() override;
  void LoadPartyInfo(uint32_t masterAid) override;
  void RegisterParty(const CAdvenPartyInfo& entry) override;
  void StopRecruiting() override;
  bool Registered() override;
  std::vector<CAdvenPartyInfo> PartyList() override;

  // AgencyOutlet
  uint32_t CharacterId() override;
  std::string CharName() override;
  int32_t BaseLevel() override;
  int PartyMemberCount() override;
  void ChatLine(int message, uint32_t colour) override;
  bool MakeBoard() override;
  bool BoardOpen() override;
  void SetBoardTotalPages(int32_t pages) override;
  void BoardListLoaded() override;
  void SetBoardMyParty(const CAdvenPartyInfo& entry) override;
  void SetBoardMyPartyState(bool registered) override;
  void RefreshBoard() override;
  void DisableBoardStop() override;
  bool ApplyOpen() override;
  void ShowApplyEntry(const CAdvenPartyInfo& entry) override;
  void CloseApply() override;
  void RequestJoin(uint32_t aid, uint32_t gid) override;

 private:
  // Asks the web services at each call and may return null, so every use has to allow for a
  // missing manager.
  CAdventurerAgencyMgr* Manager() const;
  // Looks the board up by its window id; the pointer is meant for immediate use, as the window may
  // be closed later.
  UIAdvenPartyBoardWnd* Board();
  // The three references are borrowed: the state, the window manager and the web services must all
  // outlive this object.
  CClientState& state_;
  UIWindowMgr& windows_;
  ClientWebServices& web_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterAgencyWindowFamily(RunRecord& run, ServicesRecord& services,
                                                                    WindowsRecord& windows, WindowRegistry& registry);
