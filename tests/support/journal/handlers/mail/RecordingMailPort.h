/*
 * Journals mail lists, opened mails and the attachments of a mail being written. Most numbers are
 * labelled with journal::Field, while names and texts go in bare. Listing and opening are linked:
 * ListMail raises the "mail kept" effect for an id, and OpenMail asks a question of the same name.
 */
#pragma once
// MailPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/mail/MailPort.h"

class RecordingMailPort : public MailPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void BeginMailList(MailListForm form, int kind, bool listEnd) override {
    Record("mail list", journal::Field("form", form), journal::Field("kind", kind), journal::Field("end", listEnd));
  }
  void ListMail(int kind, const state::MailListEntry& mail) override {
    Record("mail listed", journal::Field("kind", kind), journal::Field("id", mail.id),
           journal::Field("read", mail.read), journal::Field("flags", mail.flags), mail.sender,
           journal::Field("left", mail.remainingSeconds), mail.title);
    // Must keep the same wording and id as the question in OpenMail if the two are to refer to the
    // same fact.
    Effect("mail kept", mail.id);
  }
  bool OpenMail(const MailContents& mail) override {
    Record("mail opened", journal::Field("kind", mail.kind), journal::Field("id", mail.id), mail.body,
           journal::Field("zeny", mail.zeny), journal::Field("items", mail.items.size()));
    // Each item gets its own line after the mail's: two items make three lines, and an empty list
    // leaves only the first, with an item count of 0.
    for (const ITEM_INSTANCE& item : mail.items) Record("mail item", item);
    // Asked last, so the mail and its items are in the journal even when the answer is false.
    return Ask<bool>("mail kept", mail.id);
  }
  void MarkMailDeleted(int kind, int64_t id) override { Record("mail deleted", journal::Field("kind", kind), id); }
  void RemoveReturnedMail(int64_t id) override { Record("mail returned", id); }
  void ClearMailFlags(int kind, int64_t id, uint8_t flags) override {
    Record("mail flags cleared", journal::Field("kind", kind), id, journal::Field("flags", flags));
  }
  void AttachMailItem(const ITEM_INSTANCE& item, uint16_t weight) override {
    // The item's text comes from the AppendJournal overload in the items header.
    Record("mail item attached", item, journal::Field("weight", weight));
  }
  void DetachMailItem(int index, int count, uint16_t weight) override {
    Record("mail item detached", journal::Field("index", index), journal::Field("count", count),
           journal::Field("weight", weight));
  }
  void ClearMailAttachments(bool back) override { Record("mail attachments cleared", journal::Field("back", back)); }
  void SetMailReceiver(std::string_view name) override { Record("mail receiver", name); }
  void ShowMailReceiver(int32_t charId, int job, int level, std::string_view name) override {
    Record("mail receiver confirmed", charId, journal::Field("job", job), journal::Field("level", level), name);
  }
};
