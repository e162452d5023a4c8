// Join requests through the journal: the fields at their places, a name
// filling its field kept whole (all 24 bytes), and short or id-only packets
// reaching nothing.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using journaltest::Writer;
using Lines = std::vector<std::string>;

class JoinRequestHandlersTest : public journaltest::JournalTest {};

TEST_F(JoinRequestHandlersTest, ARequestCarriesBothIdsTheNameLevelAndJob) {
  struct Case {
    std::string name, shown;
  };
  for (const Case& c : {Case{"Tomo", "Tomo"}, Case{std::string(23, 'Y'), std::string(23, 'Y')},
                        Case{std::string(24, 'Z'), std::string(24, 'Z')}}) {
    const std::vector<uint8_t> packet =
        Writer(0x0AE7).Int(150006, 4).Int(0x01020304, 4).Name(c.name, 24).Int(42, 2).Int(4008, 2).bytes;
    ASSERT_EQ(packet.size(), 38u);
    EXPECT_EQ(Run(packet), (Lines{"join request 150006 16909060 \"" + c.shown + "\" 42 4008"})) << c.name;
  }
}

TEST_F(JoinRequestHandlersTest, ShortAndIdOnlyRequestsReachNothing) {
  EXPECT_EQ(FeedMalformed("party join requests", 0, "join request", "join request"), 1);
}

}  // namespace
