#pragma once
// The in-game mail as the map-server handlers reach it: the three mailboxes'
// lists, the contents of an opened mail, the attachments of the mail being
// written, and the answers to the compose window's requests.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
#include "mode/router/PortCalls.h"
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

class MailPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  // A list packet starts: the mailbox on show and the list-end flag (a reset
  // empties the mailbox). kind is -1 for a list of mixed mailboxes.
  virtual void BeginMailList(MailListForm form, int kind, bool listEnd) {
    Record("mail list", journal::Field("form", form), journal::Field("kind", kind), journal::Field("end", listEnd));
  }
  virtual void ListMail(MailListForm form, int kind, const state::MailListEntry& mail) {
    Record("mail listed", journal::Field("kind", kind), journal::Field("id", mail.id), journal::Field("read", mail.read),
           journal::Field("flags", mail.flags), mail.sender, journal::Field("left", mail.remainingSeconds), mail.title);
    Effect("mail kept", mail.id);
    (void)form;
  }
  // The contents of a mail; false when no mailbox holds it.
  virtual bool OpenMail(const MailContents& mail) {
    Record("mail opened", journal::Field("kind", mail.kind), journal::Field("id", mail.id), mail.body,
           journal::Field("zeny", mail.zeny), journal::Field("items", mail.items.size()));
    for (const ITEM_INSTANCE& item : mail.items) Record("mail item", item);
    return Ask<bool>("mail kept", mail.id);
  }
  // The server deleted a mail (it stays, greyed, until the next purge).
  virtual void MarkMailDeleted(int kind, int64_t id) { Record("mail deleted", journal::Field("kind", kind), id); }
  // A mail of the general list went back to its sender.
  virtual void RemoveReturnedMail(int64_t id) { Record("mail returned", id); }
  // The attached zeny or items of a mail were taken.
  virtual void ClearMailFlags(int kind, int64_t id, uint8_t flags) {
    Record("mail flags cleared", journal::Field("kind", kind), id, journal::Field("flags", flags));
  }

  // The mail being written: an item attached from the inventory, an amount
  // given back, the weight of what is attached.
  virtual void AttachMailItem(const ITEM_INSTANCE& item, uint16_t weight) {
    Record("mail item attached", item, journal::Field("weight", weight));
  }
  virtual void DetachMailItem(int index, int count, uint16_t weight) {
    Record("mail item detached", journal::Field("index", index), journal::Field("count", count),
           journal::Field("weight", weight));
  }
  // Gives every attachment back to the inventory (when back is set) and
  // empties the slots.
  virtual void ClearMailAttachments(bool back) { Record("mail attachments cleared", journal::Field("back", back)); }

  // The compose window: its receiver, and the receiver the server confirmed.
  virtual void SetMailReceiver(std::string_view name) { Record("mail receiver", name); }
  virtual void ShowMailReceiver(int32_t charId, int job, int level, std::string_view name) {
    Record("mail receiver confirmed", charId, journal::Field("job", job), journal::Field("level", level), name);
  }
};
