// The battleground queue group through the journal: the application results
// pick their message boxes (9 and 10 read messages in swapped order), the
// queue state opens the stand-by window and closes the list, a cancel clears
// the current battleground, a second entry notice closes the request window,
// and every id survives short and id-only packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using journaltest::Writer;

class EntryQueueHandlersTest : public journaltest::JournalTest {
 protected:
  void SetUp() override {
    for (int n = 2099; n <= 2115; ++n) journal.facts.messages[n] = "msg" + std::to_string(n);
  }
  static std::vector<uint8_t> Result(uint16_t id, int result, const std::string& name = "Valley") {
    return Writer(id).Int(result, 1).Name(name, 24).bytes;
  }
};

}  // namespace

TEST_F(EntryQueueHandlersTest, ApplicationResultsPickTheirMessages) {
  // 0x08D8 bytes as struct.pack('<HB24s', 0x08D8, result, b'Valley') gives them.
  auto packet = [](uint8_t result) {
    std::vector<uint8_t> p = {0xD8, 0x08, result, 'V', 'a', 'l', 'l', 'e', 'y'};
    p.resize(27, 0);
    return p;
  };
  struct Case {
    uint8_t result;
    const char* box;  // null: no message box
  };
  for (const Case& c : {Case{2, "msg2100"}, Case{8, "msg2106"}, Case{9, "msg2108"}, Case{10, "msg2107"},
                        Case{15, "msg2109"}, Case{0, nullptr}, Case{11, nullptr}, Case{14, nullptr}}) {
    const Lines lines = Run(packet(c.result));
    EXPECT_EQ(CountOf(lines, "message box"), c.box ? 1 : 0) << int(c.result);
    if (c.box) {
      EXPECT_TRUE(Has(lines, std::string("message box \"") + c.box + "\"")) << int(c.result);
    }
    EXPECT_EQ(CountOf(lines, "queue queued"), 0) << int(c.result);
  }
  // Success: the stand-by window toggles, the name is kept, the sound plays,
  // the chat line names the battleground (empty brackets without one).
  const Lines lines = Run(packet(1));
  EXPECT_TRUE(Has(lines, "window 209 made"));
  EXPECT_TRUE(Has(lines, "queue notified name \"Valley\""));
  EXPECT_TRUE(Has(lines, "queue sound \"se_btg_request.wav\""));
  EXPECT_EQ(CountOf(lines, "chat 1 \"[]msg2099\" colour=4763FF"), 1);
  EXPECT_TRUE(Has(lines, "queue queued on"));
}

TEST_F(EntryQueueHandlersTest, QueueStateCancelAndEntryNotice) {
  journal.Answer("queue current", [] { return std::optional<std::string>("Valley of Gyes"); });
  // 0x08D9: queued, stand-by made (it was not open), the list closed.
  Lines lines = Run(Writer(0x08D9).Name("Valley", 24).Int(3, 4).bytes);
  EXPECT_TRUE(Has(lines, "queue queued on"));
  EXPECT_TRUE(Has(lines, "window 209 made"));
  EXPECT_TRUE(Has(lines, "queue stand-by info \"Valley\" 3"));

  // 0x08DB result 3: a box, still queued; the current battleground is left.
  lines = Run(Result(0x08DB, 3));
  EXPECT_TRUE(Has(lines, "message box \"msg2111\""));
  EXPECT_EQ(CountOf(lines, "queue queued"), 0);
  EXPECT_TRUE(Has(lines, "chat 1 \"[Valley of Gyes]msg2114\" colour=0000FF kind=0"));
  EXPECT_TRUE(Has(lines, "queue current cleared"));
  // Result 14 leaves the queue as well.
  lines = Run(Result(0x08DB, 14));
  EXPECT_TRUE(Has(lines, "message box \"msg2113\""));
  EXPECT_TRUE(Has(lines, "queue queued off"));

  // 0x08DF: the request window opens with its sound and chat line ...
  lines = Run(Writer(0x08DF).Name("Valley", 24).Name("Team Red", 24).bytes);
  EXPECT_TRUE(Has(lines, "queue notified second name \"Team Red\""));
  EXPECT_TRUE(Has(lines, "window 210 made"));
  EXPECT_TRUE(Has(lines, "queue sound \"se_btg_ready.wav\""));
  // ... and a second one while it is open only closes it.
  lines = Run(Writer(0x08DF).Name("Valley", 24).Name("Team Red", 24).bytes);
  EXPECT_TRUE(Has(lines, "window 210 closed"));
  EXPECT_FALSE(Has(lines, "window 210 made"));
  EXPECT_EQ(CountOf(lines, "queue sound"), 0);

  // 0x090E resets; 0x08E1 result 1 plays the forward sound.
  lines = Run({0x0E, 0x09});
  EXPECT_TRUE(Has(lines, "queue current cleared"));
  EXPECT_TRUE(Has(lines, "queue queued off"));
  EXPECT_TRUE(Has(Run(Writer(0x08E1).Int(1, 1).Name("", 48).bytes), "queue sound \"se_btg_forward.wav\""));
}

TEST_F(EntryQueueHandlersTest, EveryQueueIdSurvivesShortAndIdOnlyPackets) {
  EXPECT_EQ(FeedMalformed("entry queue", 0, "queue notified name", "queue notified name"), 8);
}
