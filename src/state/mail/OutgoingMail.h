#pragma once
// A written mail handed from the compose window to the game mode, which
// checks it and sends it.
#include <cstdint>
#include <string>

namespace state {

struct OutgoingMail {
  uint32_t receiverId = 0;
  std::string receiverName;
  std::string title;
  std::string body;  // with its item-link codes
  int32_t zeny = 0;
};

}  // namespace state
