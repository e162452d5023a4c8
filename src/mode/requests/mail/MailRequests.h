#pragma once
// The requests of the mail: sending a letter, its attachments and the mail
// window's request 0x0246, and the mail to a named recipient.
#include <cstdint>
#include <span>
#include <string_view>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x0A6E: sends a letter with the zeny and the attachments already put in.
// The title and the body travel with their 0 bytes, each cut to 0xFFFE bytes;
// a letter whose whole would not fit its 16-bit length gives an empty packet.
Packet RequestSendMail(std::string_view receiverName, std::string_view senderName, int64_t zeny,
                       std::string_view title, std::string_view body, uint32_t receiverId);
// 0x0246: the mail window's request with its 16-bit value.
Packet RequestMail0246(uint16_t value);
// 0x0A03: takes back the items and zeny put into the letter being written.
Packet RequestReturnMailAttachments();
// 0x0A06: puts count of the inventory item at index into the letter.
Packet RequestAttachMailItem(uint16_t index, uint16_t count);
// 0x0A08: opens a mail to the named recipient (24 bytes, all 0 for none).
Packet RequestWriteMailTo(std::string_view name);

std::span<const RequestEntry> MailRequestList();

}  // namespace requests
