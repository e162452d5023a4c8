#pragma once
// The requests of the bank.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

namespace requests {

// 0x09AB: opens the bank of the account.
Packet RequestOpenBank(uint32_t accountId);

std::span<const RequestEntry> BankRequestList();

}  // namespace requests
