#pragma once
// The requests of the menu icon bar.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0A68: asks the server to open a window of the kind (5 the attendance).
Packet RequestOpenUiWindow(uint8_t kind);

std::span<const RequestEntry> StatusRequestList();

}  // namespace requests
