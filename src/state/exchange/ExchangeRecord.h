#pragma once
// A trade with another player as the game keeps it besides the two offers
// (which the shops record holds): whether a trade runs, and who the partner
// is (the name from the request made or received, the character number and
// level when the server gave them).
#include <cstdint>
#include <string>

namespace state {

struct ExchangeRecord {
  // Set when the partner accepted (the trade window opened); cleared when the
  // trade is cancelled, fails or its offers are reset.
  bool open = false;
  std::string partnerName;
  int32_t partnerCharId = 0;
  int16_t partnerLevel = 0;
};

}  // namespace state
