// The social-requests group through the journal: each request opens its box
// with the ids and the name it carries, a friend request while requests are
// refused is answered at once, and a short packet is refused with an error line.
#include <gtest/gtest.h>

#include "JournalFixture.h"

#include <string>
#include <vector>

#include "mode/router/MapDispatcher.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

// The id, then the u32 values, then a 24-byte name when one is given.
Bytes Request(uint16_t id, std::initializer_list<uint32_t> values, const std::string& name, bool withName = true) {
  Bytes p{uint8_t(id), uint8_t(id >> 8)};
  for (uint32_t v : values)
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
  if (withName) {
    Bytes field(24, 0);
    std::copy(name.begin(), name.begin() + static_cast<long>(std::min<size_t>(name.size(), 24)), field.begin());
    p.insert(p.end(), field.begin(), field.end());
  }
  return p;
}

class SocialRequestHandlersTest : public journaltest::JournalTest {};

}  // namespace

TEST_F(SocialRequestHandlersTest, EachRequestOpensItsBox) {
  const std::string full(24, 'N');  // a name that fills its field has no terminator
  const struct {
    Bytes packet;
    Lines lines;
  } cases[] = {
      {Request(0x016A, {700}, "Wolves"), {"guild invitation 700 \"Wolves\""}},
      {Request(0x0171, {2000001}, "Lanterns"), {"alliance request 2000001 \"Lanterns\""}},
      {Request(0x01E2, {111, 222}, "Romeo"), {"proposal 111 222 \"Romeo\""}},
      {Request(0x01F6, {111, 222}, full), {"adoption 111 222 \"" + full + "\""}},
      {Request(0x0207, {11, 22}, "Pal"), {"friend request 11 22 \"Pal\""}},
      {{0x53, 0x02, 10}, {"star place 10"}},
      {{0x53, 0x02, 3}, {"star place 3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.packet), c.lines);
}

TEST_F(SocialRequestHandlersTest, AFriendRequestWhileRefusingIsAnsweredAtOnce) {
  journal.Answer("refusing friends", [] { return true; });
  EXPECT_EQ(Run(Request(0x0207, {11, 22}, "Pal")), Lines{"answer friend 11 22 0"});
}

TEST_F(SocialRequestHandlersTest, ShortPacketsOpenNothing) {
  const PacketRouter& router = dispatcher.Router();
  int ids = 0;
  for (uint16_t id : router.HandledIds()) {
    if (router.GroupOf(id) != "social requests") continue;
    ++ids;
    const PacketLengthInfo info = BuiltInLengths().GetLength(id);
    ASSERT_EQ(info.kind, kPacketFixed) << std::hex << id;
    Bytes p(static_cast<size_t>(info.value), 0x41);
    p[0] = uint8_t(id), p[1] = uint8_t(id >> 8);
    EXPECT_EQ(Run(p).size(), 1u) << std::hex << id;
    for (size_t size : {size_t(2), p.size() - 1}) {
      const Bytes cut(p.begin(), p.begin() + static_cast<long>(size));
      // Only the reader's error line: no box opens.
      for (const std::string& line : Run(cut))
        EXPECT_EQ(line.rfind("log: map server: packet", 0), 0u) << std::hex << id << " " << size << " " << line;
    }
  }
  EXPECT_EQ(ids, 6);
}
