#pragma once
// The requests of the item exchange between two players: asking, answering,
// offering items and the three buttons.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x00E4: asks the player with the account id to trade.
Packet RequestTrade(uint32_t accountId);
// 0x00E6: answers a trade request.
Packet RequestAnswerTrade(uint8_t answer);
// 0x00E8: offers count of the inventory item at index (index 0: zeny).
Packet RequestAddExchangeItem(uint16_t index, uint32_t count);
// 0x00EB: locks the own offer.
Packet RequestLockExchange();
// 0x00ED: cancels the exchange.
Packet RequestCancelExchange();
// 0x00EF: confirms the exchange.
Packet RequestConfirmExchange();

std::span<const RequestEntry> ExchangeRequestList();

}  // namespace requests
