// The attachments of the mail being written: merging by inventory index, five
// slots at most, and giving them back to the inventory in one step.
#include "QueryFakes.h"
#include "StateFakes.h"

namespace {

class MailAttachments : public statetest::StateTest {
 protected:
  MailAttachments() { UseQueries(queries); }
  statetest::FakeQueries queries;
};

TEST_F(MailAttachments, TheSameIndexMergesAndASixthItemIsDropped) {
  queries.open.insert(state::QueryWindow::QydexCompose);
  cs->AddMailAttachment(statetest::Item(7, "501", 3));
  cs->AddMailAttachment(statetest::Item(7, "501", 4));
  EXPECT_EQ(cs->CountMailAttachments(), 1);
  EXPECT_EQ(cs->GetMailAttachment(0).count, 7);
  for (int32_t index = 10; index < 15; ++index) cs->AddMailAttachment(statetest::Item(index, "502", 1));
  EXPECT_EQ(cs->CountMailAttachments(), 5);
  for (int slot = 0; slot < 5; ++slot) EXPECT_NE(cs->GetMailAttachment(slot).index, 14) << slot;
  EXPECT_EQ(queries.sent.size(), 7u) << "the compose window rebuilds on every add";
  // Slots outside the five are empty records, never read past the array.
  EXPECT_EQ(cs->GetMailAttachment(5).index, 0);
  EXPECT_EQ(cs->GetMailAttachment(-1).index, 0);
  // The unmerged add takes a free slot only.
  cs->ClearMailAttachments();
  cs->AddMailAttachmentUnmerged(statetest::Item(7, "501", 2));
  cs->AddMailAttachmentUnmerged(statetest::Item(7, "501", 2));
  EXPECT_EQ(cs->CountMailAttachments(), 2);
  EXPECT_EQ(queries.sent.size(), 7u);
}

TEST_F(MailAttachments, ReturningGivesEverythingBackOnceAndEmptiesTheSlots) {
  cs->AddMailAttachment(statetest::Item(7, "501", 3));
  cs->AddMailAttachment(statetest::Item(8, "502", 1));
  cs->Mail().money = 500;
  windows.Clear();
  cs->ReturnMailAttachments();
  EXPECT_EQ(cs->Items().inventory.Entries().size(), 2u);
  EXPECT_EQ(cs->CountMailAttachments(), 0);
  EXPECT_EQ(cs->Mail().money, 0);
  EXPECT_EQ(windows.infoRefreshes, 1);
  // A second return finds nothing left to give: the items are not doubled.
  cs->ReturnMailAttachments();
  EXPECT_EQ(cs->Items().inventory.Get(7).count, 3);
  EXPECT_EQ(windows.infoRefreshes, 1);
}

}  // namespace
