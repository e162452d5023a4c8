// The ongoing quests in a replay: a recorded book plays back as it was; older
// replays with 24-byte target names; a quest already known only takes its
// state and the next quest is read at its place; records and counts that
// claim more than the bytes hold stop the walk there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "state/quests/QuestReplay.h"

namespace {

using Bytes = std::vector<uint8_t>;

void Put(Bytes& b, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

void PutRecord(Bytes& b, uint16_t tag, const Bytes& data) {
  Put(b, tag, 2);
  Put(b, data.size(), 4);
  b.insert(b.end(), data.begin(), data.end());
}

// A quest block of the snapshot: id, state, 0, hunting count, deadline, six zeros.
void PutQuest(Bytes& b, uint32_t id, uint8_t state, int16_t targets, int16_t year = 0) {
  Put(b, id, 4);
  Put(b, state, 1);
  Put(b, 0, 1);
  Put(b, uint16_t(targets), 2);
  Put(b, uint16_t(year), 2);
  Put(b, 0, 8);  // month, day, hour, minute
  Put(b, 0, 6);
}

void PutTarget(Bytes& b, int32_t key, int32_t mob, int16_t current, int16_t goal, const std::string& name,
               size_t nameBytes) {
  Put(b, uint32_t(key), 4);
  Put(b, 0, 4);
  Put(b, uint32_t(mob), 4);
  Put(b, 0, 4);  // levels
  Put(b, uint16_t(current), 2);
  Put(b, uint16_t(goal), 2);
  std::string field = name.substr(0, nameBytes);
  field.resize(nameBytes, '\0');
  b.insert(b.end(), field.begin(), field.end());
}

struct Loaded {
  state::QuestBook book;
  std::vector<uint32_t> ids;
  state::QuestLoader Loader() {
    return [this](uint32_t id, const state::QuestInfo& info) {
      ids.push_back(id);
      book.Store(id, info);
    };
  }
};

TEST(QuestReplay, ARecordedBookPlaysBack) {
  state::QuestBook recorded;
  state::QuestInfo hunt;
  hunt.state = 1;
  hunt.endYear = 2026, hunt.endMonth = 12, hunt.endDay = 24, hunt.endHour = 18, hunt.endMinute = 5;
  hunt.huntCount = 2;
  hunt.targets[0].key = -7, hunt.targets[0].mobId = 1002, hunt.targets[0].current = 3, hunt.targets[0].goal = 10;
  hunt.targets[0].name = std::string(50, 'P');
  hunt.targets[1].key = 8, hunt.targets[1].mobId = 31999, hunt.targets[1].conditions = 0x20010;
  hunt.targets[1].minLevel = 5, hunt.targets[1].maxLevel = 9;
  recorded.Store(70, hunt);
  state::QuestInfo idle;
  idle.state = 0;
  recorded.Store(71, idle);

  const Bytes chunk = state::WriteQuestReplayChunk(recorded);
  Loaded back;
  back.book.Store(5, idle);  // cleared first
  ASSERT_TRUE(state::ReadQuestReplayChunk(chunk, back.book, back.Loader()));
  EXPECT_EQ(back.ids, (std::vector<uint32_t>{70, 71}));
  EXPECT_EQ(back.book.Find(5), nullptr);
  const state::QuestInfo& got = back.book.Info(70);
  EXPECT_EQ(got.huntCount, 2);
  EXPECT_EQ(got.endYear, 2026);
  EXPECT_EQ(got.endMinute, 5);
  EXPECT_EQ(got.targets[0].key, -7);
  EXPECT_EQ(got.targets[0].name, std::string(50, 'P'));
  EXPECT_EQ(got.targets[0].current, 3);
  EXPECT_EQ(got.targets[1].conditions, 0x20010u);
  EXPECT_EQ(got.targets[1].maxLevel, 9);
  EXPECT_EQ(back.book.Info(71).state, 0);
}

// A snapshot without a width record uses 44-byte targets with 24-byte names;
// the second block of a known id takes only its state, and the quest after it
// is read at its place.
TEST(QuestReplay, OlderNamesAndKnownQuestsKeepTheReadPosition) {
  Bytes snapshot;
  Put(snapshot, 3, 4);
  PutQuest(snapshot, 80, 1, 1);
  PutTarget(snapshot, 1, 1002, 1, 5, "Poring", 24);
  PutQuest(snapshot, 80, 0, 2);
  PutTarget(snapshot, 2, 1063, 0, 5, "Lunatic", 24);
  PutTarget(snapshot, 3, 1113, 0, 5, "Drops", 24);
  PutQuest(snapshot, 81, 1, 1);
  PutTarget(snapshot, 4, 1031, 2, 4, "PoporingPoporingPoporingXX", 24);
  Bytes chunk;
  PutRecord(chunk, 3500, {});
  PutRecord(chunk, 3510, snapshot);
  PutRecord(chunk, 3501, {});

  Loaded back;
  ASSERT_TRUE(state::ReadQuestReplayChunk(chunk, back.book, back.Loader()));
  EXPECT_EQ(back.ids, (std::vector<uint32_t>{80, 81}));
  EXPECT_EQ(back.book.Info(80).state, 0);
  EXPECT_EQ(back.book.Info(80).targets[0].name, "Poring");
  EXPECT_EQ(back.book.Info(81).targets[0].name, "PoporingPoporingPoporing");  // 24 bytes, no terminator
  EXPECT_EQ(back.book.Info(81).targets[0].goal, 4);
}

TEST(QuestReplay, ClaimsBeyondTheBytesStopTheWalk) {
  Bytes one;
  PutQuest(one, 90, 1, 0);
  const struct {
    const char* what;
    Bytes chunk;
    bool started;
    std::vector<uint32_t> loaded;
  } cases[] = {
      {"not a quest block", [] { Bytes c; PutRecord(c, 3600, {}); return c; }(), false, {}},
      {"a snapshot record longer than the chunk",
       [&] {
         Bytes c, s;
         PutRecord(c, 3500, {});
         Put(s, 1, 4);
         s.insert(s.end(), one.begin(), one.end());
         PutRecord(c, 3510, s);
         c[c.size() - s.size() - 4] = 0xFF;  // the length's low byte
         return c;
       }(),
       true, {}},
      {"a count above the quests carried",
       [&] {
         Bytes c, s;
         PutRecord(c, 3500, {});
         Put(s, 1000000, 4);
         s.insert(s.end(), one.begin(), one.end());
         PutRecord(c, 3510, s);
         return c;
       }(),
       true, {90}},
      {"a hunting count above the targets carried",
       [] {
         Bytes c, s;
         PutRecord(c, 3500, {});
         Put(s, 1, 4);
         PutQuest(s, 91, 1, 30000);
         PutTarget(s, 1, 1002, 0, 1, "x", 24);
         PutRecord(c, 3510, s);
         return c;
       }(),
       true, {}},
  };
  for (const auto& c : cases) {
    Loaded back;
    EXPECT_EQ(state::ReadQuestReplayChunk(c.chunk, back.book, back.Loader()), c.started) << c.what;
    EXPECT_EQ(back.ids, c.loaded) << c.what;
  }
}

}  // namespace
