/*
 * Builds the requests of the macro checks. A captcha picture goes up in two steps, 0x0A52 with the
 * answer and the compressed size, then 0x0A54 for each piece, the one variable packet here. The
 * others have a fixed size and are made from their arguments alone.
 */
#include "requests/macro/MacroRequests.h"

namespace requests {

namespace {

// The answers travel in a 16-byte field, cut or padded with 0 bytes.
constexpr size_t kAnswerField = 16;

}  // namespace

// The size travels in 16 bits, so the largest compressed file that can be announced is 65535
// bytes.
Packet RequestCaptchaRegister(std::string_view answer, uint16_t compressedSize) {
  return PacketBuilder(0x0A52).PaddedText(answer, kAnswerField).U16(compressedSize).Fixed();
}

Packet RequestCaptchaUploadPiece(std::span<const uint8_t> key, std::span<const uint8_t> piece) {
  PacketBuilder packet = VariablePacket(0x0A54);
  // The field starts as zeros and the loop stops at 4 bytes, so a shorter key is filled up with 0
  // and a longer one is cut. A 2-byte key gives its two bytes and two zeros, and the piece still
  // starts at the same offset.
  uint8_t keyField[4] = {};
  for (size_t i = 0; i < key.size() && i < sizeof keyField; ++i) keyField[i] = key[i];
  return packet.Bytes(keyField, sizeof keyField).Bytes(piece).Variable();
}

Packet RequestMacroReportAccount(uint32_t accountId) { return PacketBuilder(0x0A56).U32(accountId).Fixed(); }

Packet RequestMacroAnswer(std::string_view answer) {
  return PacketBuilder(0x0A5C).PaddedText(answer, kAnswerField).Fixed();
}

Packet RequestMacroRangeReport(uint16_t cellX, uint16_t cellY, uint8_t range) {
  return PacketBuilder(0x0A6C).U16(cellX).U16(cellY).U8(range).Fixed();
}

Packet RequestMacroPictureReceived() { return PacketBuilder(0x0A5A).Fixed(); }

// The value is signed, so a negative number can be sent as it is.
Packet RequestMacroPreview(int32_t value) { return PacketBuilder(0x0A69).I32(value).Fixed(); }

Packet RequestMacroReport(std::string_view name) { return PacketBuilder(0x0A5E).PaddedText(name, 24).Fixed(); }

std::span<const RequestEntry> MacroRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestCaptchaRegister>(0x0A52, "RequestCaptchaRegister"),
      Entry<&RequestCaptchaUploadPiece>(0x0A54, "RequestCaptchaUploadPiece"),
      Entry<&RequestMacroReportAccount>(0x0A56, "RequestMacroReportAccount"),
      Entry<&RequestMacroAnswer>(0x0A5C, "RequestMacroAnswer"),
      Entry<&RequestMacroRangeReport>(0x0A6C, "RequestMacroRangeReport"),
      Entry<&RequestMacroPictureReceived>(0x0A5A, "RequestMacroPictureReceived"),
      Entry<&RequestMacroPreview>(0x0A69, "RequestMacroPreview"),
      Entry<&RequestMacroReport>(0x0A5E, "RequestMacroReport"),
  };
  return kList;
}

}  // namespace requests
