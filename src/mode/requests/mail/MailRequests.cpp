/*
 * Builds the mail packets and lists them by id. Only the letter itself varies in length: its texts
 * are cut first, then their lengths are written ahead of them, and the whole is measured before it
 * is closed.
 */
#include "mode/requests/mail/MailRequests.h"

#include <algorithm>

namespace requests {

namespace {

constexpr size_t kNameField = 24;
// Title and body lengths travel in 16 bits with their 0 byte.
constexpr size_t kTextLimit = 0xFFFE;

// Returns a view into the caller's text, not a copy. The limit leaves room for the 0 byte: 0xFFFE
// + 1 is 0xFFFF, the largest value a 16-bit length holds.
std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), kTextLimit)); }

}  // namespace

Packet RequestSendMail(std::string_view receiverName, std::string_view senderName, int64_t zeny,
                       std::string_view title, std::string_view body, uint32_t receiverId) {
  const std::string_view titleText = Cut(title), bodyText = Cut(body);
  PacketBuilder packet = VariablePacket(0x0A6E);
  packet.FixedText(receiverName, kNameField).FixedText(senderName, kNameField).I64(zeny);
  // Both lengths count the 0 byte written after each text below, so an empty title has length 1.
  packet.U16(static_cast<uint16_t>(titleText.size() + 1)).U16(static_cast<uint16_t>(bodyText.size() + 1));
  packet.U32(receiverId).Text(titleText).U8(0).Text(bodyText).U8(0);
  // Each text may fit its own length while the two together do not: two of 40000 bytes pass the
  // cut but exceed 0xFFFF here. Callers must expect the empty packet.
  if (packet.Size() > 0xFFFF) return {};
  return packet.Variable();
}

Packet RequestMail0246(uint16_t value) { return PacketBuilder(0x0246).U16(value).Fixed(); }

Packet RequestReturnMailAttachments() { return PacketBuilder(0x0A03).Fixed(); }

Packet RequestAttachMailItem(uint16_t index, uint16_t count) {
  return PacketBuilder(0x0A06).U16(index).U16(count).Fixed();
}

Packet RequestWriteMailTo(std::string_view name) { return PacketBuilder(0x0A08).FixedText(name, 24).Fixed(); }

std::span<const RequestEntry> MailRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestSendMail>(0x0A6E, "RequestSendMail"),
      Entry<&RequestMail0246>(0x0246, "RequestMail0246"),
      Entry<&RequestReturnMailAttachments>(0x0A03, "RequestReturnMailAttachments"),
      Entry<&RequestAttachMailItem>(0x0A06, "RequestAttachMailItem"),
      Entry<&RequestWriteMailTo>(0x0A08, "RequestWriteMailTo"),
  };
  return kList;
}

}  // namespace requests
