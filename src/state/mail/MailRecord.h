#pragma once
// The mail: the attachments and money of the mail being written, and the
// mailboxes the map server has listed.
#include <array>
#include <cstddef>
#include <cstdint>

#include "script/ItemInstance.h"
#include "state/mail/MailBoxes.h"

constexpr size_t kMailAttachmentCount = 5;

namespace state {

struct MailRecord {
  std::array<ITEM_INSTANCE, kMailAttachmentCount> attachments;
  int32_t money = 0;
  // The weight of what is attached, as the server counts it.
  uint16_t attachmentWeight = 0;
  // The slots hold the items of the mail being read, not the player's own:
  // they are never given back to the inventory.
  bool openedMailItems = false;
  // The mailboxes the map server has listed.
  MailBoxes boxes;
};

}  // namespace state
