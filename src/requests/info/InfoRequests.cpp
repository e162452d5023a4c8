/*
 * Builds the bank's deposit and withdrawal requests, which share one layout, the account id and
 * then the amount, and differ only in the packet id.
 */
#include "requests/info/InfoRequests.h"

namespace requests {

Packet RequestBankDeposit(uint32_t accountId, uint32_t amount) {
  return PacketBuilder(0x09A7).U32(accountId).U32(amount).Fixed();
}

Packet RequestBankWithdraw(uint32_t accountId, uint32_t amount) {
  return PacketBuilder(0x09A9).U32(accountId).U32(amount).Fixed();
}

std::span<const RequestEntry> InfoRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestBankDeposit>(0x09A7, "RequestBankDeposit"),
      Entry<&RequestBankWithdraw>(0x09A9, "RequestBankWithdraw"),
  };
  return kList;
}

}  // namespace requests
