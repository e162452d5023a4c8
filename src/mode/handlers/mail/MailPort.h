#pragma once
// The in-game mail as the map-server handlers reach it: the three mailboxes'
// lists, the contents of an opened mail, the attachments of the mail being
// written, and the answers to the compose window's requests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
#include "state/mail/MailBoxes.h"

// How a list packet meets the mails already kept.
enum class MailListForm : uint8_t {
  kAdd = 0,        // the next part of a list: known ids keep their mail
  kOverwrite = 1,  // known ids take the entry's header
  kReset = 2,      // the mailbox is emptied first
};

// The contents of one mail.
struct MailContents {
  int kind = 0;
  int64_t id = 0;
  std::string body;
  int64_t zeny = 0;
  std::vector<ITEM_INSTANCE> items;
};

class MailPort {
 public:
  virtual ~MailPort() = default;

  // A list packet starts: the mailbox on show and the list-end flag (a reset
  // empties the mailbox; a kind past the three mailboxes has none to empty).
  // kind is -1 for a list of mixed mailboxes.
  virtual void BeginMailList(MailListForm form, int kind, bool listEnd) = 0;
  virtual void ListMail(int kind, const state::MailListEntry& mail) = 0;
  // The contents of a mail, its items into the attachment slots; false when
  // no mailbox holds it.
  virtual bool OpenMail(const MailContents& mail) = 0;
  // The server deleted a mail (it stays, greyed, until the next purge).
  virtual void MarkMailDeleted(int kind, int64_t id) = 0;
  // A mail of the general list went back to its sender.
  virtual void RemoveReturnedMail(int64_t id) = 0;
  // The attached zeny or items of a mail were taken.
  virtual void ClearMailFlags(int kind, int64_t id, uint8_t flags) = 0;

  // The mail being written: an item attached from the inventory, an amount
  // given back, the weight of what is attached.
  virtual void AttachMailItem(const ITEM_INSTANCE& item, uint16_t weight) = 0;
  virtual void DetachMailItem(int index, int count, uint16_t weight) = 0;
  // Gives every attachment back to the inventory (when back is set) and
  // empties the slots.
  virtual void ClearMailAttachments(bool back) = 0;

  // The compose window: its receiver, and the receiver the server confirmed.
  virtual void SetMailReceiver(std::string_view name) = 0;
  virtual void ShowMailReceiver(int32_t charId, int job, int level, std::string_view name) = 0;
};
