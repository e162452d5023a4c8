/*
 * Keeps one list per mailbox, keyed by mail id in descending order, and maintains the unread count
 * beside them. Reading, deleting or removing a mail lowers the count through DropUnread, which
 * raises a flag at 0 for TakeMarkOff to collect.
 */
#include "state/mail/MailBoxes.h"

#include <iterator>
#include <utility>

namespace state {

MailBoxes::List* MailBoxes::GetList(int kind) { return IsMailKind(kind) ? &lists_[kind] : nullptr; }

const MailBoxes::List* MailBoxes::GetList(int kind) const { return IsMailKind(kind) ? &lists_[kind] : nullptr; }

MailInfo* MailBoxes::Find(int kind, int64_t id) {
  List* list = GetList(kind);
  if (!list) return nullptr;
  auto it = list->find(id);
  return it == list->end() ? nullptr : &it->second;
}

int64_t MailBoxes::LastId(int kind) const {
  const List* list = GetList(kind);
  // Descending order puts the smallest id at the end: 30, 20, 10 gives 10.
  return list && !list->empty() ? std::prev(list->end())->first : 0;
}

void MailBoxes::Clear() {
  for (List& list : lists_) list.clear();
  openMailId = 0;
  currentKind = 0;
  unread_ = 0;
  markOff_ = false;
}

void MailBoxes::PurgeDeleted() {
  // The unread count needs no change, since MarkDeleted already took these mails out of it.
  for (List& list : lists_) std::erase_if(list, [](const auto& kept) { return kept.second.deleted != 0; });
}

void MailBoxes::ResetList(int kind) {
  List* list = GetList(kind);
  if (!list) return;
  for (const auto& [id, mail] : *list)
    if (!mail.read && !mail.deleted && unread_ > 0) --unread_;
  list->clear();
}

bool MailBoxes::AddListed(int kind, const MailListEntry& entry, int64_t now, const KnownSender& known) {
  List* list = GetList(kind);
  if (!list) return false;
  if (list->contains(entry.id)) return true;
  MailInfo mail;
  mail.id = entry.id;
  mail.read = entry.read;
  mail.flags = entry.flags;
  // Cut to 24 bytes before the known check below, which therefore sees the shortened name.
  mail.sender = entry.sender.substr(0, kMailSenderBytes);
  mail.expiry = now + entry.remainingSeconds;
  mail.title = entry.title;
  // Only general mail that allows an answer is checked against known; without a callback it counts
  // as not trusted.
  const bool trusted = kind != 0 || (entry.flags & kMailNoAnswer) || (known && known(mail.sender));
  mail.trusted = trusted ? 1 : 0;
  if (!mail.read) ++unread_;
  list->emplace(entry.id, std::move(mail));
  return true;
}

bool MailBoxes::Open(int kind, int64_t id, std::string_view body, int64_t zeny, uint8_t itemCount) {
  MailInfo* mail = Find(kind, id);
  if (!mail) return false;
  currentKind = static_cast<uint8_t>(kind);
  openMailId = id;
  // The guard keeps a mail opened again from lowering the count twice.
  if (!mail->read) {
    mail->read = 1;
    DropUnread();
  }
  mail->body.append(body);
  mail->zeny = zeny;
  mail->itemCount = itemCount;
  return true;
}

bool MailBoxes::MarkDeleted(int kind, int64_t id) {
  MailInfo* mail = Find(kind, id);
  // Deleting twice still reports success but leaves the count alone.
  if (!mail || mail->deleted) return mail != nullptr;
  mail->deleted = 1;
  if (!mail->read) DropUnread();
  return true;
}

bool MailBoxes::Remove(int kind, int64_t id) {
  List* list = GetList(kind);
  if (!list) return false;
  auto it = list->find(id);
  if (it == list->end()) return false;
  if (!it->second.read && !it->second.deleted) DropUnread();
  list->erase(it);
  return true;
}

bool MailBoxes::ClearFlags(int kind, int64_t id, uint8_t flags) {
  MailInfo* mail = Find(kind, id);
  if (!mail) return false;
  // Flags 14 with 6 cleared leaves 8.
  mail->flags = static_cast<uint8_t>(mail->flags & ~flags);
  return true;
}

void MailBoxes::DropUnread() {
  if (unread_ <= 0) return;
  // Raised only on the step from 1 to 0, not when the count was already 0.
  if (--unread_ == 0) markOff_ = true;
}

// Reading the flag also lowers it, so each signal is reported once.
bool MailBoxes::TakeMarkOff() { return std::exchange(markOff_, false); }

}  // namespace state
