#pragma once
// The neutral answers of the ports of contents/agency/AdventurerAgencyMgr.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "contents/agency/AdventurerAgencyMgr.h"

namespace agency {

class FakeAgencyOutlet : public AgencyOutlet {
 public:
  uint32_t CharacterId() override { return 0; }
  std::string CharName() override { return {}; }
  int32_t BaseLevel() override { return 0; }
  int PartyMemberCount() override { return 0; }
  void ChatLine(int message, uint32_t colour) override { (void)message, (void)colour; }
  bool MakeBoard() override { return false; }
  bool BoardOpen() override { return false; }
  void SetBoardTotalPages(int32_t pages) override { (void)pages; }
  void BoardListLoaded() override {}
  void SetBoardMyParty(const CAdvenPartyInfo& entry) override { (void)entry; }
  void SetBoardMyPartyState(bool registered) override { (void)registered; }
  void RefreshBoard() override {}
  void DisableBoardStop() override {}
  bool ApplyOpen() override { return false; }
  void ShowApplyEntry(const CAdvenPartyInfo& entry) override { (void)entry; }
  void CloseApply() override {}
  void RequestJoin(uint32_t aid, uint32_t gid) override { (void)aid, (void)gid; }
};

}  // namespace agency
