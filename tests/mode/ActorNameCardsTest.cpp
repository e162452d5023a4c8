// The actor name cards: the name requests the frame sends (one at most per
// frame, never twice for an id within ten seconds) and the replay block.
#include "mode/game/ActorNameCards.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Packet = std::vector<uint8_t>;

// struct.pack("<HI", 0x0368, id)
Packet Request(uint32_t id) {
  return {0x68, 0x03, uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)};
}

struct Frames {
  CActorNameCardHolder& cards;
  std::vector<Packet> sent;
  // One frame's step; the packets that frame sent.
  size_t Run(uint32_t now) {
    const size_t before = sent.size();
    cards.Process(now, [this](const Packet& p) { sent.push_back(p); });
    return sent.size() - before;
  }
};

TEST(ActorNameCards, ManyActorsAreAskedForOnePerFrameInTheOrderTheyWereWanted) {
  CActorNameCardHolder cards;
  Frames frames{cards, {}};
  std::vector<uint32_t> ids;
  for (uint32_t n = 0; n < 120; ++n) ids.push_back(110000000u + n * 7);
  // The name plates want each card every frame until it is complete; an id waits once.
  cards.SetName(ids[3], "Only a name");  // still not complete
  cards.SetTexts(ids[5], {"Whole", "", "", "", "", ""}, 0);
  for (int pass = 0; pass < 3; ++pass)
    for (uint32_t id : ids) cards.Want(id);
  EXPECT_EQ(cards.Waiting(), ids.size() - 1);
  std::vector<Packet> expected;
  for (uint32_t id : ids)
    if (id != ids[5]) expected.push_back(Request(id));
  uint32_t now = 2000000;
  for (size_t frame = 0; frame < ids.size() + 5; ++frame) {
    for (uint32_t id : ids) cards.Want(id);  // asked ones wait again; they are not sent again
    EXPECT_LE(frames.Run(now += 16), 1u) << frame;
  }
  EXPECT_EQ(frames.sent, expected);
  // A reply completes the card: it is never asked again.
  cards.SetTexts(ids[0], {"Mira", "", "", "", "", ""}, 0);
  cards.Want(ids[0]);
  EXPECT_EQ(frames.Run(now += 20000), 0u);
}

TEST(ActorNameCards, AnIdIsAskedAgainOnlyAfterTenSecondsAndWhenWantedAnew) {
  const struct {
    uint32_t wantedAt;  // after the first request at 5000
    size_t sent;        // requests of the second frame
  } cases[] = {{5000, 0}, {14999, 0}, {15000, 1}, {40000, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wantedAt);
    CActorNameCardHolder cards;
    Frames frames{cards, {}};
    cards.Want(7);
    ASSERT_EQ(frames.Run(5000), 1u);
    EXPECT_EQ(frames.Run(c.wantedAt), 0u);  // not wanted again: nothing
    cards.Want(7);
    EXPECT_EQ(frames.Run(c.wantedAt), c.sent);
    EXPECT_EQ(cards.Waiting(), 0u);
  }
  // Id 0 is dropped without a request; a clear forgets what waited and what was asked.
  CActorNameCardHolder cards;
  Frames frames{cards, {}};
  cards.Want(0);
  cards.Want(9);
  EXPECT_EQ(frames.Run(100), 0u);
  EXPECT_EQ(frames.Run(116), 1u);
  cards.Want(9);
  cards.Want(10);
  cards.Clear();
  EXPECT_EQ(cards.Waiting() + cards.Asked(), 0u);
  cards.Want(9);
  EXPECT_EQ(frames.Run(132), 1u);
  EXPECT_EQ(frames.sent.back(), Request(9));
}

TEST(ActorNameCards, TheReplayBlockKeepsFourTextsOfEveryCard) {
  CActorNameCardHolder cards;
  EXPECT_TRUE(cards.Serialize().empty());
  cards.SetTexts(150002, {"Mira", "Wanderers", "Lanterns", "Scout", "title", "caption"}, 7);
  cards.SetName(9001, "Poring");
  // struct.pack("<I", 2) + per card by id: id, then length + bytes of four texts.
  const Packet expected = {2, 0, 0, 0,
                           0x29, 0x23, 0, 0, 6, 0, 0, 0, 'P', 'o', 'r', 'i', 'n', 'g', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                           0xF2, 0x49, 0x02, 0, 4, 0, 0, 0, 'M', 'i', 'r', 'a', 9, 0, 0, 0, 'W', 'a', 'n', 'd', 'e',
                           'r', 'e', 'r', 's', 8, 0, 0, 0, 'L', 'a', 'n', 't', 'e', 'r', 'n', 's', 5, 0, 0, 0, 'S', 'c',
                           'o', 'u', 't'};
  const Packet block = cards.Serialize();
  EXPECT_EQ(block, expected);

  CActorNameCardHolder played;
  played.SetName(5, "gone");
  EXPECT_EQ(played.Deserialize(block), 2u);
  ASSERT_NE(played.Find(150002), nullptr);
  EXPECT_EQ(played.Find(150002)->texts[3], "Scout");
  EXPECT_EQ(played.Find(150002)->texts[4], "");
  EXPECT_EQ(played.Find(5), nullptr);
  // Cards read back are not complete: the server is asked for them again.
  EXPECT_FALSE(played.Complete(150002));
  played.Want(150002);
  EXPECT_EQ(played.Waiting(), 1u);
}

TEST(ActorNameCards, MalformedReplayBlocksKeepWhatWasWholeAndReadNothingPastTheEnd) {
  const Packet whole = {2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        2, 0, 0, 0, 2, 0, 0, 0, 'B', 'b', 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  const struct {
    const char* what;
    Packet block;
    size_t cards;
  } cases[] = {
      {"empty block: unchanged", {}, 1},
      {"count 0", {0, 0, 0, 0}, 0},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 0},
      {"count cut short", {2, 0}, 0},
      {"whole (a negative length is an empty text)", whole, 2},
      {"second card cut in its texts", Packet(whole.begin(), whole.end() - 6), 1},
      {"length past the end", {1, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 'x'}, 0},
      {"count past the cards", {9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CActorNameCardHolder cards;
    cards.SetName(77, "before");
    EXPECT_EQ(cards.Deserialize(c.block), c.block.empty() ? 0u : c.cards);
    EXPECT_EQ(cards.Count(), c.cards);
  }
  CActorNameCardHolder cards;
  cards.Deserialize(whole);
  EXPECT_EQ(cards.Find(1)->texts[0], "A");
  EXPECT_EQ(cards.Find(2)->texts[0], "Bb");
  EXPECT_EQ(cards.Find(2)->texts[1], "");
}

}  // namespace
