/*
 * Builds the mail box requests: opening, refreshing and closing it, taking a mail's zeny or items,
 * returning a mail and writing one. They are fixed-size packets except for 0x0A6E, whose title and
 * body vary in length; its builder is also the one that can hand back a default Packet in place of
 * a request.
 */
#include "requests/mail/MailRequests.h"

#include <algorithm>

namespace requests {

namespace {

constexpr size_t kNameField = 24;
// Title and body lengths travel in 16 bits with their 0 byte.
constexpr size_t kTextLimit = 0xFFFE;

// The limit leaves room for the 0 byte: 65534 + 1 = 65535 is the largest length 16 bits hold, and
// one more byte of text would wrap it to 0.
std::string_view Cut(std::string_view text) { return text.substr(0, std::min(text.size(), kTextLimit)); }

// The mail id comes before the kind here, the reverse of 0x09EA and 0x09F5.
Packet Take(uint16_t id, int64_t mailId, uint8_t kind) { return PacketBuilder(id).I64(mailId).U8(kind).Fixed(); }

// The ids go out in the order of kinds 0, 2, 1. All three have the same type, so the compiler does
// not notice when two are swapped.
Packet LastIds(uint16_t id, int64_t lastOfKind0, int64_t lastOfKind2, int64_t lastOfKind1) {
  return PacketBuilder(id).I64(lastOfKind0).I64(lastOfKind2).I64(lastOfKind1).Fixed();
}

}  // namespace

Packet RequestMailInboxClose() { return PacketBuilder(0x09E9).Fixed(); }

Packet RequestMailTakeZeny(int64_t mailId, uint8_t kind) { return Take(0x09F1, mailId, kind); }

Packet RequestMailTakeItems(int64_t mailId, uint8_t kind) { return Take(0x09F3, mailId, kind); }

Packet RequestMailComposeClose() { return PacketBuilder(0x0A03).Fixed(); }

Packet RequestMailBoxOpen(int64_t lastOfKind0, int64_t lastOfKind2, int64_t lastOfKind1) {
  return LastIds(0x0AC0, lastOfKind0, lastOfKind2, lastOfKind1);
}

Packet RequestMailBoxRefresh(int64_t lastOfKind0, int64_t lastOfKind2, int64_t lastOfKind1) {
  return LastIds(0x0AC1, lastOfKind0, lastOfKind2, lastOfKind1);
}

Packet RequestMailNameCheck(std::string_view name, bool known) {
  return PacketBuilder(0x0B97).FixedText(name.substr(0, kNameField - 1), kNameField).U8(known ? 1 : 0).Fixed();
}

Packet RequestMailReturn(uint32_t mailId) { return PacketBuilder(0x0B98).U32(mailId).Fixed(); }

Packet RequestSendMail(std::string_view receiverName, std::string_view senderName, int64_t zeny,
                       std::string_view title, std::string_view body, uint32_t receiverId) {
  // The texts are cut before their lengths are taken, so the lengths sent agree with the bytes
  // appended.
  const std::string_view titleText = Cut(title), bodyText = Cut(body);
  PacketBuilder packet = VariablePacket(0x0A6E);
  packet.FixedText(receiverName, kNameField).FixedText(senderName, kNameField).I64(zeny);
  // Each length counts the 0 byte written after its text, so a title of 5 bytes is sent as 6. Both
  // lengths stand ahead of the receiver's id and the texts.
  packet.U16(static_cast<uint16_t>(titleText.size() + 1)).U16(static_cast<uint16_t>(bodyText.size() + 1));
  packet.U32(receiverId).Text(titleText).U8(0).Text(bodyText).U8(0);
  // Each text can keep to its own limit while the two together are too long: two of 40000 bytes
  // pass Cut but exceed 65535 here. The caller then gets a default Packet and must not take it for
  // a finished request.
  if (packet.Size() > 0xFFFF) return {};
  return packet.Variable();
}

Packet RequestMail0246(uint16_t value) { return PacketBuilder(0x0246).U16(value).Fixed(); }

Packet RequestAttachMailItem(uint16_t index, uint16_t count) {
  return PacketBuilder(0x0A06).U16(index).U16(count).Fixed();
}

Packet RequestWriteMailTo(std::string_view name) { return PacketBuilder(0x0A08).FixedText(name, 24).Fixed(); }

// The table is static, so the span outlives the call. Its ids repeat those in the builders and
// must stay equal to them.
std::span<const RequestEntry> MailRequestList() {
  static constexpr RequestEntry kList[] = {
      Entry<&RequestMailInboxClose>(0x09E9, "RequestMailInboxClose"),
      Entry<&RequestMailTakeZeny>(0x09F1, "RequestMailTakeZeny"),
      Entry<&RequestMailTakeItems>(0x09F3, "RequestMailTakeItems"),
      Entry<&RequestMailComposeClose>(0x0A03, "RequestMailComposeClose"),
      Entry<&RequestMailBoxOpen>(0x0AC0, "RequestMailBoxOpen"),
      Entry<&RequestMailBoxRefresh>(0x0AC1, "RequestMailBoxRefresh"),
      Entry<&RequestMailNameCheck>(0x0B97, "RequestMailNameCheck"),
      Entry<&RequestMailReturn>(0x0B98, "RequestMailReturn"),
      Entry<&RequestSendMail>(0x0A6E, "RequestSendMail"),
      Entry<&RequestMail0246>(0x0246, "RequestMail0246"),
      Entry<&RequestAttachMailItem>(0x0A06, "RequestAttachMailItem"),
      Entry<&RequestWriteMailTo>(0x0A08, "RequestWriteMailTo"),
  };
  return kList;
}

}  // namespace requests
