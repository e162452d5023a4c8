// The battleground queue manager: the requests carry the current entry's
// name in 24-byte fields (a long name cut to 23 bytes and its terminator),
// nothing goes out without a current entry, declining leaves the queue, and
// a name from the server finds the first entry of that name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contents/entryqueue/EntryQueueMgr.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Hex(const char* text) {
  Bytes out;
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    out.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
    p += 2;
  }
  return out;
}

ENTRY_QUEUE_INFO Entry(int32_t id, const std::string& name, const std::string& display) {
  ENTRY_QUEUE_INFO e;
  e.id = id;
  CopyBounded(e.text1, sizeof e.text1, name);
  CopyBounded(e.text2, sizeof e.text2, display);
  return e;
}

class EntryQueueMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { queue.SetTableSource([this] { return &table; }); }
  CTableMng table;
  CEntryQueueMgr queue;
};

}  // namespace

TEST_F(EntryQueueMgrTest, RequestsCarryTheCurrentNameInTwentyFourBytes) {
  // Nothing to send while no entry is current.
  EXPECT_TRUE(queue.ApplyPacket(CEntryQueueMgr::kApplyParty).empty());
  EXPECT_TRUE(queue.CancelPacket().empty());
  EXPECT_TRUE(queue.StateRequestPacket().empty());
  EXPECT_TRUE(queue.EntryAnswerPacket(CEntryQueueMgr::kAccept).empty());

  table.AddEntry(5, Entry(5, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", "Thirty"));  // 30 characters
  table.AddEntry(6, Entry(6, "Valley", "Valley of Gyes"));
  queue.SetCurrent(5);
  // struct.pack('<HH24s', 0x08D7, 2, name[:23])
  EXPECT_EQ(queue.ApplyPacket(CEntryQueueMgr::kApplyParty),
            Hex("d7 08 02 00 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54 55 56 57 00"));

  queue.SetCurrent(6);
  // struct.pack('<H24s', 0x08DA, b'Valley') and the same for 0x090A.
  const char* valley = "56 61 6c 6c 65 79 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  EXPECT_EQ(queue.CancelPacket(), Hex((std::string("da 08 ") + valley).c_str()));
  EXPECT_EQ(queue.StateRequestPacket(), Hex((std::string("0a 09 ") + valley).c_str()));

  // struct.pack('<HB24s24s', 0x08E0, 2, b'Valley', b'Team Red'); declining leaves the queue.
  queue.SetQueued(true);
  queue.SetNotifiedSecondName(std::string("Team Red\0junk", 13));
  EXPECT_EQ(queue.EntryAnswerPacket(CEntryQueueMgr::kDecline),
            Hex((std::string("e0 08 02 ") + valley +
                 " 54 65 61 6d 20 52 65 64 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                    .c_str()));
  EXPECT_FALSE(queue.Queued());
  queue.SetQueued(true);
  EXPECT_EQ(queue.EntryAnswerPacket(CEntryQueueMgr::kAccept).size(), 51u);
  EXPECT_TRUE(queue.Queued());
}

TEST_F(EntryQueueMgrTest, ServerNamesFindEntriesAndAreBounded) {
  table.AddEntry(9, Entry(9, "Twin", "Second"));
  table.AddEntry(3, Entry(3, "Twin", "First"));
  table.AddEntry(3, Entry(3, "Other", "Duplicate id"));  // the first record of an id stays
  EXPECT_FALSE(queue.SelectByName("Nowhere"));
  EXPECT_EQ(queue.Current(), nullptr);
  ASSERT_TRUE(queue.SelectByName("Twin"));
  ASSERT_NE(queue.Current(), nullptr);
  EXPECT_EQ(queue.Current()->id, 3);  // id order
  EXPECT_STREQ(queue.Current()->text2, "First");

  queue.SetNotifiedName(std::string(40, 'n'));
  EXPECT_EQ(queue.NotifiedName().size(), 23u);
  // An entry that leaves the table leaves no dangling current entry.
  queue.SetCurrent(77);
  EXPECT_EQ(queue.Current(), nullptr);
  queue.SetQueued(true);
  queue.SetCurrent(3);
  queue.ResetForLogin();
  EXPECT_FALSE(queue.Queued());
  EXPECT_EQ(queue.Current(), nullptr);
}
