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
  virtual void LoadPartyList(int32_t page) = 0;
  virtual void SearchPartyList(const CAdvenPartyInfo& filter, int32_t page) = 0;
  virtual void LoadMyParty() = 0;
  virtual void LoadPartyInfo(uint32_t masterAid) = 0;
  virtual void RegisterParty(const CAdvenPartyInfo& entry) = 0;
  virtual void StopRecruiting() = 0;
  virtual bool Registered() = 0;
  virtual std::vector<CAdvenPartyInfo> PartyList() = 0;
};

}  // namespace ui
