#pragma once
// The requests the window manager sends itself when a window closes.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x084A: the cash shop window closed.
Packet RequestCashShopClose();

std::span<const RequestEntry> ManagerRequestList();

}  // namespace requests
