/*
 * Builds the fixed packets of a trade between two players. The lock, cancel and confirm requests
 * are a bare id, so they name neither the trade nor the partner. No state is kept here, and the
 * order of the steps is up to the caller.
 */
#include "requests/exchange/ExchangeRequests.h"

namespace requests {

Packet RequestTrade(uint32_t accountId) { return PacketBuilder(0x00E4).U32(accountId).Fixed(); }

Packet RequestAnswerTrade(uint8_t answer) { return PacketBuilder(0x00E6).U8(answer).Fixed(); }

Packet RequestAddExchangeItem(uint16_t index, uint32_t count) {
  // The count is 32 bits wide because index 0 turns it into an amount of zeny.
  return PacketBuilder(0x00E8).U16(index).U32(count).Fixed();
}

Packet RequestLockExchange() { return PacketBuilder(0x00EB).Fixed(); }

Packet RequestCancelExchange() { return PacketBuilder(0x00ED).Fixed(); }

Packet RequestConfirmExchange() { return PacketBuilder(0x00EF).Fixed(); }

std::span<const RequestEntry> ExchangeRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestTrade>(0x00E4, "RequestTrade"),
      Entry<&RequestAnswerTrade>(0x00E6, "RequestAnswerTrade"),
      Entry<&RequestAddExchangeItem>(0x00E8, "RequestAddExchangeItem"),
      Entry<&RequestLockExchange>(0x00EB, "RequestLockExchange"),
      Entry<&RequestCancelExchange>(0x00ED, "RequestCancelExchange"),
      Entry<&RequestConfirmExchange>(0x00EF, "RequestConfirmExchange"),
  };
  return kList;
}

}  // namespace requests
