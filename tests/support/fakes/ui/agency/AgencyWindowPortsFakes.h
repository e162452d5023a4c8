#pragma once
// The neutral answers of the ports of ui/agency/AgencyWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/agency/AgencyWindowPorts.h"

namespace ui {

class FakeAgencyBoardServices : public AgencyBoardServices {
 public:
  void LoadPartyList(int32_t page) override { (void)page; }
  void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) override { (void)filter, (void)page; }
  void LoadMyParty() override {}
  void LoadPartyInfo(uint32_t masterAid) override { (void)masterAid; }
  void RegisterParty(const CAdvenPartyInfo& entry) override { (void)entry; }
  void StopRecruiting() override {}
  bool Registered() override { return false; }
  std::vector<CAdvenPartyInfo> PartyList() override { return {}; }
};

}  // namespace ui
