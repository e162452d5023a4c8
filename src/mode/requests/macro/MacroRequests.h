#pragma once
// The requests of the macro check: its picture, its preview and reports.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0A5A: the whole picture of a macro check arrived.
Packet RequestMacroPictureReceived();
// 0x0A69: asks for the preview of a macro check.
Packet RequestMacroPreview(int32_t value);
// 0x0A5E: reports the player name (24 bytes) as using a macro.
Packet RequestMacroReport(std::string_view name);

std::span<const RequestEntry> MacroRequestList();

}  // namespace requests
