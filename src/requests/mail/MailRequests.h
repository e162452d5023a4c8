#pragma once
// The requests of the mail: sending a letter, its attachments, the mail
// window's request 0x0246, the mail to a named recipient, opening and
// refreshing the mailboxes, taking what a mail carries, returning a mail,
// checking a receiver's name, and the notices that a mail window closed.
#include <cstdint>
#include <span>
#include <string_view>

#include "requests/RequestChecks.h"

namespace requests {

// 0x0A6E: sends a letter with the zeny and the attachments already put in.
// The title and the body travel with their 0 bytes, each cut to 0xFFFE bytes;
// a letter whose whole would not fit its 16-bit length gives an empty packet.
Packet RequestSendMail(std::string_view receiverName, std::string_view senderName, int64_t zeny,
                       std::string_view title, std::string_view body, uint32_t receiverId);
// 0x0246: the mail window's request with its 16-bit value.
Packet RequestMail0246(uint16_t value);
// 0x0A06: puts count of the inventory item at index into the letter.
Packet RequestAttachMailItem(uint16_t index, uint16_t count);
// 0x0A08: opens a mail to the named recipient (24 bytes, all 0 for none).
Packet RequestWriteMailTo(std::string_view name);

// 0x09E9: the mail inbox closed.
Packet RequestMailInboxClose();
// 0x09F1: takes the zeny of a mail of the mailbox kind.
Packet RequestMailTakeZeny(int64_t mailId, uint8_t kind);
// 0x09F3: takes the items of a mail of the mailbox kind.
Packet RequestMailTakeItems(int64_t mailId, uint8_t kind);
// 0x0A03: the mail compose window closed: what was put into the letter goes back.
Packet RequestMailComposeClose();
// 0x0AC0: opens the mailboxes, giving the last mail id known of each (the
// boxes of kinds 0, 2 and 1, in that order).
Packet RequestMailBoxOpen(int64_t lastOfKind0, int64_t lastOfKind2, int64_t lastOfKind1);
// 0x0AC1: asks for the mails after the last ids known (as 0x0AC0).
Packet RequestMailBoxRefresh(int64_t lastOfKind0, int64_t lastOfKind2, int64_t lastOfKind1);
// 0x0B97: checks a receiver's name (at most 23 bytes); known tells whether
// the player already wrote to it.
Packet RequestMailNameCheck(std::string_view name, bool known);
// 0x0B98: returns a mail to its sender (the low 32 bits of its id).
Packet RequestMailReturn(uint32_t mailId);

std::span<const RequestEntry> MailRequestList();

}  // namespace requests
