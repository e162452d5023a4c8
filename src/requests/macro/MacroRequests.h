#pragma once
// The requests of the macro checks: the answer to a picture, its preview,
// reports of suspected players, and a captcha picture registered by a game master.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A5A: the whole picture of a macro check arrived.
Packet RequestMacroPictureReceived();
// 0x0A69: asks for the preview of a macro check.
Packet RequestMacroPreview(int32_t value);
// 0x0A5E: reports the player name (24 bytes) as using a macro.
Packet RequestMacroReport(std::string_view name);

// 0x0A52: registers a captcha picture with its answer (at most 16 bytes) and
// the size of its compressed file, which follows in pieces (0x0A54).
Packet RequestCaptchaRegister(std::string_view answer, uint16_t compressedSize);
// 0x0A54: one piece of the compressed captcha picture, behind the 4-byte key
// the server gave for the upload.
Packet RequestCaptchaUploadPiece(std::span<const uint8_t> key, std::span<const uint8_t> piece);
// 0x0A56: reports the player of the account as using a macro.
Packet RequestMacroReportAccount(uint32_t accountId);
// 0x0A5C: the answer typed for the macro check's picture (at most 16 bytes).
Packet RequestMacroAnswer(std::string_view answer);
// 0x0A6C: asks for the players within range cells around a map cell, to
// choose whom to report.
Packet RequestMacroRangeReport(uint16_t cellX, uint16_t cellY, uint8_t range);

std::span<const RequestEntry> MacroRequestList();

}  // namespace requests
