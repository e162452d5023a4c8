#pragma once
// The requests of the information windows: the bank's opening, deposits and
// withdrawals.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x09A7: deposits an amount of zeny in the account's bank.
Packet RequestBankDeposit(uint32_t accountId, uint32_t amount);
// 0x09A9: withdraws an amount of zeny from the account's bank.
Packet RequestBankWithdraw(uint32_t accountId, uint32_t amount);

std::span<const RequestEntry> InfoRequestList();

}  // namespace requests
