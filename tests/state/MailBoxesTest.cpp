/*
 * Checks the mail lists on their own, without a client state or windows. Listed entries go in by
 * kind and id together with the current time and a function that says whether a sender is known;
 * from these the list works out expiry, trust and the unread count. Opening, deleting, removing
 * and resetting then have to keep that count in step with the mails still held. Ids are unique
 * within one list, not across lists, so lookups need both the kind and the id.
 */
#include "state/mail/MailBoxes.h"

#include <gtest/gtest.h>

namespace {

using state::MailBoxes;
using state::MailListEntry;

// The time is passed in, so expiry values do not depend on the clock: with the 3600 seconds of
// Entry, a mail expires at 1,003,600.
constexpr int64_t kNow = 1'000'000;

// Makes an unread mail without flags unless told otherwise. The title carries the id, so a test
// can see which mail a lookup found.
MailListEntry Entry(int64_t id, uint8_t read = 0, uint8_t flags = 0, std::string sender = "Ann") {
  MailListEntry e;
  e.id = id;
  e.read = read;
  e.flags = flags;
  e.sender = std::move(sender);
  e.remainingSeconds = 3600;
  e.title = "T" + std::to_string(id);
  return e;
}

// Knows no sender, so with it a mail can be trusted just for its mailbox or its flags.
bool NoneKnown(std::string_view) { return false; }

TEST(MailBoxesTest, ANewUnreadIdCountsAndAKnownIdKeepsItsMail) {
  // Each case lists a first entry, then a second one with the same id: the
  // mail the list keeps and the unread count after each.
  struct Case {
    const char* name;
    int kind;
    uint8_t firstRead;
    int unreadAfterFirst;
    uint8_t secondRead;
    const char* keptTitle;
    int unreadAfterSecond;
  } cases[] = {
      {"a mailbox's list counts a new unread id", 1, 0, 1, 1, "T7", 1},
      {"the account list counts a new unread id", 0, 0, 1, 1, "T7", 1},
      {"a read id is not counted", 0, 1, 0, 0, "T7", 0},
      {"an unread id listed again counts once", 2, 0, 1, 0, "T7", 1},
      {"a read id listed again counts nothing", 1, 1, 0, 1, "T7", 0},
  };
  for (const Case& c : cases) {
    // A new object for each case, so no count or mail carries over from the one before.
    MailBoxes boxes;
    ASSERT_TRUE(boxes.AddListed(c.kind, Entry(7, c.firstRead), kNow, NoneKnown)) << c.name;
    EXPECT_EQ(boxes.UnreadCount(), c.unreadAfterFirst) << c.name;
    // The second entry has the same id but another title and its own read mark. Neither may reach
    // the stored mail, or a repeated listing could undo what the player has read.
    MailListEntry again = Entry(7, c.secondRead);
    again.title = "changed";
    boxes.AddListed(c.kind, again, kNow, NoneKnown);
    EXPECT_EQ(boxes.Find(c.kind, 7)->title, c.keptTitle) << c.name;
    EXPECT_EQ(boxes.Find(c.kind, 7)->read, c.firstRead) << c.name;
    EXPECT_EQ(boxes.UnreadCount(), c.unreadAfterSecond) << c.name;
  }
  // The same unread mail in two mailboxes counts once in each.
  MailBoxes boxes;
  boxes.AddListed(1, Entry(8), kNow, NoneKnown);
  boxes.AddListed(2, Entry(8), kNow, NoneKnown);
  EXPECT_EQ(boxes.UnreadCount(), 2);
  // Kinds 0, 1 and 2 are used above; 3 names no list, and the entry is refused.
  EXPECT_FALSE(boxes.AddListed(3, Entry(9), kNow, NoneKnown));
}

TEST(MailBoxesTest, WideIdsAndExpiryKeepTheirSixtyFourBits) {
  MailBoxes boxes;
  // The low 32 bits are 5, the same as the id of the second mail. An id cut to 32 bits anywhere
  // would make the two mails one.
  const int64_t wide = 0x1'0000'0005;
  MailListEntry entry = Entry(wide);
  // The largest signed 32-bit duration on top of 2^32 gives 6,442,450,943, which a 32-bit expiry
  // could not hold.
  entry.remainingSeconds = 0x7FFFFFFF;
  boxes.AddListed(0, entry, int64_t{1} << 32, NoneKnown);
  boxes.AddListed(0, Entry(5), kNow, NoneKnown);
  ASSERT_NE(boxes.Find(0, wide), nullptr);
  EXPECT_EQ(boxes.Find(0, wide)->expiry, (int64_t{1} << 32) + 0x7FFFFFFF);
  EXPECT_EQ(boxes.Find(0, 5)->title, "T5");  // the low bits alone name another mail
  // With the newest mail first, 5 stands at the end of the list. An empty list gives 0, as the
  // check of list 1 shows.
  EXPECT_EQ(boxes.LastId(0), 5);
  EXPECT_EQ(boxes.GetList(0)->begin()->first, wide);  // newest first
  EXPECT_EQ(boxes.LastId(1), 0);
  ASSERT_TRUE(boxes.Open(0, wide, "body", 100, {}));
  EXPECT_EQ(boxes.openMailId, wide);
  // Deleting takes two steps: MarkDeleted flags the mail, and PurgeDeleted then drops the flagged
  // ones and leaves mail 5 in place.
  EXPECT_TRUE(boxes.MarkDeleted(0, wide));
  boxes.PurgeDeleted();
  EXPECT_EQ(boxes.Find(0, wide), nullptr);
  EXPECT_NE(boxes.Find(0, 5), nullptr);
}

TEST(MailBoxesTest, TheUnreadCountNeverFallsBelowZeroAndTurnsTheMarkOffOnce) {
  MailBoxes boxes;
  boxes.AddListed(0, Entry(1), kNow, NoneKnown);
  boxes.AddListed(0, Entry(2, 1), kNow, NoneKnown);
  EXPECT_TRUE(boxes.MarkDeleted(0, 2));  // a read mail leaves the count alone
  EXPECT_EQ(boxes.UnreadCount(), 1);
  EXPECT_FALSE(boxes.TakeMarkOff());
  EXPECT_TRUE(boxes.MarkDeleted(0, 1));
  // The answer is true again although nothing changes, so it must not be read as "the count went
  // down".
  EXPECT_TRUE(boxes.MarkDeleted(0, 1));  // told twice: counted once
  EXPECT_EQ(boxes.UnreadCount(), 0);
  // The mark-off is handed out once, after the count has dropped to 0; asking for it uses it up.
  EXPECT_TRUE(boxes.TakeMarkOff());
  EXPECT_FALSE(boxes.TakeMarkOff());
  EXPECT_FALSE(boxes.Remove(0, 99));
  // This mail left the count when it was marked, so removing it must not subtract a second time.
  EXPECT_TRUE(boxes.Remove(0, 1));
  EXPECT_EQ(boxes.UnreadCount(), 0);
  // A new unread mail raises the count again without a mark-off.
  boxes.AddListed(0, Entry(3), kNow, NoneKnown);
  EXPECT_EQ(boxes.UnreadCount(), 1);
  EXPECT_FALSE(boxes.TakeMarkOff());
}

TEST(MailBoxesTest, AResetListForgetsItsUnreadMails) {
  MailBoxes boxes;
  boxes.AddListed(0, Entry(1), kNow, NoneKnown);
  boxes.AddListed(1, Entry(2), kNow, NoneKnown);
  // Two unread mails less the one in list 0 leaves 1; the mail in list 1 is untouched.
  boxes.ResetList(0);
  EXPECT_TRUE(boxes.GetList(0)->empty());
  EXPECT_EQ(boxes.UnreadCount(), 1);
  // The reset also forgot the id, so the same mail counts as new and unread again.
  boxes.AddListed(0, Entry(1), kNow, NoneKnown);
  EXPECT_EQ(boxes.UnreadCount(), 2);
  boxes.Clear();
  EXPECT_EQ(boxes.UnreadCount(), 0);
  EXPECT_EQ(boxes.GetList(1)->size(), 0u);
}

// One reason is enough for trust: kind 1 or 2, flag 8, or a sender the function knows. The first
// case has none of them and is the untrusted one.
TEST(MailBoxesTest, TrustComesFromTheMailboxTheFlagOrAKnownSender) {
  struct Case {
    int kind;
    uint8_t flags;
    const char* sender;
    int trusted;
  } cases[] = {
      {0, 0, "Stranger", 0}, {1, 0, "Stranger", 1}, {2, 0, "Stranger", 1}, {0, 8, "Stranger", 1}, {0, 0, "Friend", 1},
  };
  for (const Case& c : cases) {
    MailBoxes boxes;
    boxes.AddListed(c.kind, Entry(1, 0, c.flags, c.sender), kNow,
                    [](std::string_view name) { return name == "Friend"; });
    EXPECT_EQ(boxes.Find(c.kind, 1)->trusted, c.trusted) << c.kind << " " << c.sender;
  }
}

TEST(MailBoxesTest, OpeningAMailReadsItAndTakingAttachmentsClearsTheirFlags) {
  MailBoxes boxes;
  boxes.AddListed(1, Entry(4, 0, 6), kNow, NoneKnown);
  // Mail 4 is in list 1. Asking list 0 for it fails and must not change the mail or the count.
  EXPECT_FALSE(boxes.Open(0, 4, "x", 0, 0));
  ASSERT_TRUE(boxes.Open(1, 4, "Hello", 500, 1));
  // The reference stays in use until the last check, so ClearFlags has to change the stored record
  // in place for its effect to be seen here.
  const state::MailInfo& mail = *boxes.Find(1, 4);
  EXPECT_EQ(mail.read, 1);
  EXPECT_EQ(mail.body, "Hello");
  EXPECT_EQ(mail.itemCount, 1);
  EXPECT_EQ(boxes.currentKind, 1);
  EXPECT_EQ(boxes.UnreadCount(), 0);
  EXPECT_TRUE(boxes.ClearFlags(1, 4, state::kMailHasZeny));
  // The mail came with flags 6, that is 4 and 2. Clearing the money flag leaves 4, so the other
  // attachment's flag survives.
  EXPECT_EQ(mail.flags, 4);
}

}  // namespace
