/*
 * Builds the bank-opening packet, an id followed by a 32-bit account number, and lists it for the
 * check.
 */
#include "requests/bank/BankRequests.h"

namespace requests {

Packet RequestOpenBank(uint32_t accountId) { return PacketBuilder(0x09AB).U32(accountId).Fixed(); }

std::span<const RequestEntry> BankRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestOpenBank>(0x09AB, "RequestOpenBank"),
  };
  return kList;
}

}  // namespace requests
