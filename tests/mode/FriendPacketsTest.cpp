// The friends group through the journal: the whole list, a friend's state and
// name, the answers to a friend request, removal, and every friend id fed
// short, id-only and inflated packets.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;
using journaltest::Writer;

Bytes FriendList(size_t trailing) {
  Writer w(0x0201);
  w.Int(0, 2);
  w.Int(2000002, 4).Int(150002, 4).Name("Ann", 24);
  w.Int(2000003, 4).Int(150003, 4).Name(std::string(24, 'Z'), 24);  // a name filling its field
  for (size_t i = 0; i < trailing; ++i) w.Int(0x41, 1);
  return w.Sized();
}

class FriendHandlersTest : public journaltest::JournalTest {};

}  // namespace

// Every listed friend starts off-line; a name the dictionary does not hold
// yet is spread to every place that awaits a character's name, a known one
// goes nowhere else.
TEST_F(FriendHandlersTest, TheListReplacesTheFriendsWithWholeEntriesOnly) {
  journal.facts.messages[581] = "Nameless";
  journal.Answer("name known", [](uint32_t charId) { return charId == 150003; });
  const std::string z(24, 'Z');
  const Lines want = {"friends cleared",
                      "name dictionary 150002 \"Ann\"",
                      "pending online notice of 150002 \"Ann\"",
                      "guild member 150002 \"Ann\" unless named other than \"Nameless\"",
                      "requested name 150002 \"Ann\"",
                      "friend 150002 \"Ann\"",
                      "friend 2000002 150002 \"Ann\" off-line",
                      "friend 2000003 150003 \"" + z + "\" off-line",
                      "friend window refreshed"};
  EXPECT_EQ(Run(FriendList(0)), want);
  EXPECT_EQ(Run(FriendList(31)), want);  // a trailing part of an entry is no friend
  EXPECT_EQ(Run(Writer(0x0201).Int(4, 2).bytes), (Lines{"friends cleared", "friend window refreshed"}));
}

TEST_F(FriendHandlersTest, StateRenamesThenRefreshesOnlyOnAChange) {
  const Bytes online = Writer(0x0206).Int(2000002, 4).Int(150002, 4).Int(0, 1).Name("Ann", 24).bytes;
  EXPECT_EQ(Run(online), (Lines{"friend renamed 150002 \"Ann\"", "friend state 2000002 150002 0"}));
  journal.Answer("friend state changed", [](uint32_t, uint32_t) { return true; });
  EXPECT_EQ(Run(online), (Lines{"friend renamed 150002 \"Ann\"", "friend state 2000002 150002 0",
                                "friend window refreshed"}));
}

// The friend who accepted is on-line.
TEST_F(FriendHandlersTest, AnswersToARequestAddOnlyOnSuccess) {
  auto answer = [](int result) {
    return Writer(0x0209).Int(result, 2).Int(2000004, 4).Int(150004, 4).Name("Bea", 24).bytes;
  };
  const struct {
    int result;
    Lines want;
  } cases[] = {
      {0, {"friend answer 821 \"Bea\" 16776960", "friend 2000004 150004 \"Bea\" on-line", "friend window refreshed"}},
      {1, {"friend answer 822 \"Bea\" 255"}},
      {2, {"friend answer 819 \"\" 255"}},
      {5, {"friend answer 0 \"\" 0"}},
      {8, {"friend answer 3450 \"\" 255"}},
      {9, {"friend answer 0 \"\" 0"}},
      {-1, {"friend answer 0 \"\" 0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(answer(c.result)), c.want) << c.result;
}

TEST_F(FriendHandlersTest, RemovalRefreshesOnlyWhenAFriendWent) {
  const Bytes removed = Writer(0x020A).Int(2000002, 4).Int(150002, 4).bytes;
  EXPECT_EQ(Run(removed), (Lines{"friend removed 150002"}));
  journal.Answer("friend was listed", [](uint32_t) { return true; });
  EXPECT_EQ(Run(removed), (Lines{"friend removed 150002", "friend window refreshed"}));
}

TEST_F(FriendHandlersTest, EveryFriendIdSurvivesShortIdOnlyAndInflatedPackets) {
  EXPECT_EQ(FeedMalformed("friends", 4 * 32, "friend 2139062143", "friend"), 4);
}
