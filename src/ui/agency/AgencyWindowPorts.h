#pragma once
// What the recruitment board's windows ask of the board's manager: the
// requests it sends to the web service, the page it received last and whether
// the player's party is on the board. Without a manager nothing is asked.
#include <cstdint>
#include <vector>

#include "state/agency/AdvenPartyInfo.h"
#include "ui/core/WindowContext.h"

namespace ui {

class AgencyBoardServices : public WindowPort {
 public:
  virtual void LoadPartyList(int32_t page) { (void)page; }
  virtual void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) { (void)filter, (void)page; }
  virtual void LoadMyParty() {}
  virtual void LoadPartyInfo(uint32_t masterAid) { (void)masterAid; }
  virtual void RegisterParty(const CAdvenPartyInfo& entry) { (void)entry; }
  virtual void StopRecruiting() {}
  virtual bool Registered() { return false; }
  virtual std::vector<CAdvenPartyInfo> PartyList() { return {}; }
};

}  // namespace ui
