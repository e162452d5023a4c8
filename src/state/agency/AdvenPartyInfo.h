#pragma once
// One entry of the party-recruitment board (a party looking for members),
// passed by value between the board's manager, its web requests and its
// windows, and the record the manager keeps of the board.
#include <cstdint>
#include <string>
#include <vector>

class CAdvenPartyInfo {
 public:
  CAdvenPartyInfo() = default;
  CAdvenPartyInfo(const CAdvenPartyInfo&) = default;
  CAdvenPartyInfo& operator=(const CAdvenPartyInfo&) = default;
  virtual ~CAdvenPartyInfo() = default;

  // The roles the party wants, in role order (tank, healer, dealer, support).
  bool Tanker = false;
  bool Healer = false;
  bool Dealer = false;
  bool Assist = false;
  uint32_t MinLV = 0;
  uint32_t MaxLV = 999;
  // The party's purpose; in a search filter 0 means any purpose.
  uint32_t Type = 0;
  // The advertisement; in a search filter the search text.
  std::string Memo;
  // The party master's account id, character id and name.
  uint32_t AID = 0;
  uint32_t GID = 0;
  std::string CharName;
};

namespace state {

struct AgencyBoardRecord {
  // The player's party is on the board.
  bool registered = false;
  // The master named by the last delete request.
  uint32_t stopTarget = 0;
  // The page of entries last received, in the answer's order.
  std::vector<CAdvenPartyInfo> partyList;
  // Requests queued and not yet answered.
  int32_t pending = 0;
};

}  // namespace state
