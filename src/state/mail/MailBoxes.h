#pragma once
// The mail the map server has listed for the whole run: one list per mailbox
// (general mail, notices, returned mail), each ordered from the newest mail
// id to the oldest, with the mail being read, the mailbox on show, the unread
// count behind the new-mail mark and whether the server has finished the
// list. The list packets fill it, the windows read it; it sends nothing.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace state {

// The mailbox kinds (one byte on the wire); any other value is ignored.
enum class MailKind : uint8_t { kGeneral = 0, kNotice = 1, kReturned = 2 };
constexpr int kMailKinds = 3;

// Contents flags of a mail.
constexpr uint8_t kMailHasZeny = 2, kMailHasItems = 4, kMailNoAnswer = 8;
constexpr size_t kMailSenderBytes = 24;

// One mail as a list packet gives it.
struct MailListEntry {
  int64_t id = 0;
  uint8_t read = 0;
  uint8_t flags = 0;
  std::string sender;
  int32_t remainingSeconds = 0;
  std::string title;
};

// One mail as it is kept.
struct MailInfo {
  int64_t id = 0;
  uint8_t read = 0;
  uint8_t flags = 0;
  std::string sender;
  int32_t secondTime = 0;
  int64_t expiry = 0;  // seconds of the clock: arrival + remaining
  std::string title;
  std::string body;
  uint8_t itemCount = 0;
  int64_t zeny = 0;
  uint8_t deleted = 0;
  int32_t trusted = -1;  // -1 before classification, then 1 or 0

  bool HasAttachments() const { return (flags & (kMailHasZeny | kMailHasItems)) != 0; }
};

class MailBoxes {
 public:
  using List = std::map<int64_t, MailInfo, std::greater<int64_t>>;
  // Whether a sender is one the player knows (a character of the account, the
  // player, a friend, a guild member, a system sender).
  using KnownSender = std::function<bool(std::string_view)>;

  List* GetList(int kind);
  const List* GetList(int kind) const;
  MailInfo* Find(int kind, int64_t id);
  // The smallest id the list holds (its last), 0 for none.
  int64_t LastId(int kind) const;

  // Empties the lists; the mail being read, the mailbox on show and the
  // unread count back to 0 (the list-complete flag stays).
  void Clear();
  // Removes every mail the server confirmed deleted.
  void PurgeDeleted();
  // Empties one list; its unread mails leave the unread count, so that a
  // list that brings them again counts them once.
  void ResetList(int kind);
  // Adds a listed mail (expiry = now + remaining, classified as trusted or
  // not); a new unread id counts as unread. A known id keeps its mail as it
  // is, and changes no count. False for a kind out of range.
  bool AddListed(int kind, const MailListEntry& entry, int64_t now, const KnownSender& known);

  // The contents of a mail: read, its body appended, its zeny and item count.
  // The mail becomes the one being read. False when the list does not hold it.
  bool Open(int kind, int64_t id, std::string_view body, int64_t zeny, uint8_t itemCount);
  // The server deleted a mail: it stays, greyed, until the next purge.
  bool MarkDeleted(int kind, int64_t id);
  // The mail left its list (returned to its sender, run out).
  bool Remove(int kind, int64_t id);
  // Clears contents flags of a mail whose attachments were taken.
  bool ClearFlags(int kind, int64_t id, uint8_t flags);

  int32_t UnreadCount() const { return unread_; }
  // True once the unread count has fallen to 0 by a read, a delete or a
  // return since the last call (the new-mail mark goes off).
  bool TakeMarkOff();

  int64_t openMailId = 0;
  uint8_t currentKind = 0;
  int32_t mailboxCount = 0;
  uint8_t listComplete = 0;

 private:
  // One unread mail fewer, never below 0.
  void DropUnread();

  List lists_[kMailKinds];
  int32_t unread_ = 0;
  bool markOff_ = false;
};

// Whether a mailbox kind is one of the three.
inline bool IsMailKind(int kind) { return kind >= 0 && kind < kMailKinds; }

}  // namespace state
