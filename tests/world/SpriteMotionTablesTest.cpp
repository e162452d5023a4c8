/*
 * Pins the built-in sprite motion tables by exact totals and by spot values. Both the raw rows and
 * the manager's lookups hold, for a sprite file name, a flat list of motion counts and one of
 * frame delays. The lists run in groups of eight, so index 42 is the third value of group 5. The
 * fixture builds rows and manager once; the tests then only read them. A lookup that finds no
 * value answers 0, which the spot tests use to mark where a row ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "world/sprites/SpriteMotionTables.h"

namespace {

// The manager and rows are shared by all tests of the suite, so a test that changed either would
// affect those run after it.
class SpriteMotionTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    mgr = new CSpriteDataInfoMgr;
    ASSERT_TRUE(mgr->Init());
    // Built apart from the manager, because the rows still contain the repeated names that the
    // manager's name counts leave out.
    rows = new std::vector<SpriteMotionRow>(BuildSpriteMotionRows());
  }
  static void TearDownTestSuite() {
    delete mgr;
    delete rows;
  }
  // Every name once, with its first row.
  static std::map<std::string, const SpriteMotionRow*> Distinct() {
    // The pointers lead into the shared rows and hold only while that vector is unchanged.
    // try_emplace keeps the first row of a repeated name; plain assignment would keep the last.
    std::map<std::string, const SpriteMotionRow*> out;
    for (const SpriteMotionRow& row : *rows) out.try_emplace(row.name, &row);
    return out;
  }
  // Player bodies carry Korean letters in their names; monsters are Latin.
  static bool IsPlayerBody(const std::string& name) {
    // The cast matters where char is signed: a byte such as 0xB0 would be negative there and never
    // reach 0x80.
    return std::any_of(name.begin(), name.end(), [](char c) { return (unsigned char)c >= 0x80; });
  }
  static CSpriteDataInfoMgr* mgr;
  static std::vector<SpriteMotionRow>* rows;
};
CSpriteDataInfoMgr* SpriteMotionTables::mgr = nullptr;
std::vector<SpriteMotionRow>* SpriteMotionTables::rows = nullptr;

// These totals cover the whole table, so adding, removing or editing a row usually means updating
// several of them together.
TEST_F(SpriteMotionTables, CountsOfRowsAndValues) {
  EXPECT_EQ(rows->size(), 437u);
  EXPECT_EQ(mgr->MotionCountNames(), 432u);
  EXPECT_EQ(mgr->FrameDelayNames(), 432u);

  const auto distinct = Distinct();
  ASSERT_EQ(distinct.size(), 432u);
  size_t values = 0, plainDelays = 0, players = 0, commonPlayers = 0, plainPlayers = 0, splitByDirection = 0;
  std::map<size_t, int> playerLengths, monsterLengths;
  // Thirteen groups of eight equal counts give 104 values: indexes 8 to 15 hold 8, and 96 to 103
  // hold 6.
  const std::vector<int32_t> common = [] {
    std::vector<int32_t> c;
    for (int v : {3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6}) c.insert(c.end(), 8, v);
    return c;
  }();
  int32_t largest = 0;
  for (const auto& [name, row] : distinct) {
    ASSERT_EQ(row->motionCounts.size(), row->frameDelays.size()) << name;
    // The loop over groups below relies on this: with a partial last group, its range of eight
    // would run past the end.
    ASSERT_EQ(row->motionCounts.size() % 8, 0u) << name;
    values += row->motionCounts.size();
    for (int32_t c : row->motionCounts) {
      // A stored 0 could not be told from the 0 that a lookup gives for a missing value.
      EXPECT_GE(c, 1) << name;
      largest = std::max(largest, c);
    }
    for (float d : row->frameDelays) {
      // Multiples of one half are exact in a float, so the remainder and the delays can be
      // compared with ==.
      EXPECT_TRUE(d >= 1.0f && d <= 9.5f && std::fmod(d, 0.5f) == 0.0f) << name << " " << d;
      plainDelays += d == 4.0f;
    }
    for (size_t a = 0; a < row->motionCounts.size(); a += 8)
      if (!std::all_of(row->motionCounts.begin() + long(a), row->motionCounts.begin() + long(a) + 8,
                       [first = row->motionCounts[a]](int32_t c) { return c == first; })) {
        ++splitByDirection;
        // One uneven group is enough; stopping here counts each name once however many of its
        // groups are uneven.
        break;
      }
    if (IsPlayerBody(name)) {
      ++players;
      ++playerLengths[row->motionCounts.size()];
      commonPlayers += row->motionCounts == common;
      plainPlayers += std::all_of(row->frameDelays.begin(), row->frameDelays.end(), [](float d) { return d == 4.0f; });
    } else {
      ++monsterLengths[row->motionCounts.size()];
    }
  }
  // Agrees with the lengths below: players give 379 x 104 + 112 = 39528, monsters 8 + 1560 + 112 +
  // 512 + 144 = 2336, together 41864.
  EXPECT_EQ(values, 41864u);
  EXPECT_EQ(plainDelays, 40244u);
  EXPECT_EQ(largest, 81);
  EXPECT_EQ(players, 380u);
  EXPECT_EQ(commonPlayers, 344u);
  EXPECT_EQ(plainPlayers, 344u);
  EXPECT_EQ(splitByDirection, 5u);
  EXPECT_EQ(playerLengths, (std::map<size_t, int>{{104, 379}, {112, 1}}));
  EXPECT_EQ(monsterLengths, (std::map<size_t, int>{{8, 1}, {40, 39}, {56, 2}, {64, 8}, {72, 2}}));
}

// The 437 rows hold 432 names, so the five names found here each occur exactly twice.
TEST_F(SpriteMotionTables, RepeatedNamesKeepTheirFirstRow) {
  std::map<std::string, int> seen;
  for (const SpriteMotionRow& row : *rows) ++seen[row.name];
  std::set<std::string> twice;
  for (const auto& [name, n] : seen)
    if (n > 1) twice.insert(name);
  EXPECT_EQ(twice, (std::set<std::string>{"결혼_남.act", "구페코크루세이더_남.act", "여우마법사_남.act", "타조바드_남.act",
                                          "결혼_여.act"}));
  EXPECT_EQ(mgr->GetMotionCount("결혼_남.act", 8), 8);
  EXPECT_EQ(mgr->GetFrameDelay("결혼_남.act", 8), 4.0f);
}

struct CountSpot {
  const char* name;
  int32_t index;
  int32_t count;
};

// Indexes just past a row's end and negative ones must give 0, as must a name with other letter
// case, a folder in front or no extension. The one row of 112 values still answers at 104, where
// the usual player row has ended.
TEST_F(SpriteMotionTables, MotionCountSpotValues) {
  const CountSpot spots[] = {
      {"검사_남.act", 8, 8},           {"검사_남.act", 103, 6},         {"검사_남.act", 104, 0},
      {"검사_남.act", -1, 0},          {"검사_남.act", INT_MIN, 0},     {"duruzu.act", 0, 4},
      {"duruzu.act", 16, 28},          {"Duruzu.act", 0, 0},            {"monster\\duruzu.act", 0, 0},
      {"duruzu", 0, 0},                {"mavka_bullet.act", 7, 7},      {"mavka_bullet.act", 8, 0},
      {"로드나이트_남''.act", 96, 12}, {"로드나이트_남''.act", 104, 8}, {"로드나이트_남''.act", 112, 0},
      {"로드나이트_남.act", 96, 6},    {"성제융합_여.act", 6, 3},       {"성제융합_여.act", 7, 4},
      {"페코페코_기사_남.act", 96, 5}, {"위저드_여.act", 40, 4},        {"검용병.act", 48, 2},
      {"창용병.act", 48, 3},           {"운영자2_여.act", 0, 8},        {"alphoccio.act", 16, 9},
      {"chen.act", 16, 8},             {"golem.act", 40, 9},            {"golem.act", 42, 10},
      {"golem.act", 63, 9},            {"smokie.act", 48, 81},          {"FACEWORM.act", 0, 6},
      {"faceworm.act", 0, 0},          {"", 0, 0},                      {"검사_남.ac", 0, 0},
  };
  for (const CountSpot& s : spots) EXPECT_EQ(mgr->GetMotionCount(s.name, s.index), s.count) << s.name << " " << s.index;
}

struct DelaySpot {
  const char* name;
  int32_t index;
  float delay;
};

// Several spots sit on both sides of a change inside one group: golem.act has 8 at index 41, 9
// from 42 to 45 and 8 again at 46.
TEST_F(SpriteMotionTables, FrameDelaySpotValues) {
  const DelaySpot spots[] = {
      {"검사_남.act", 7, 4.0f},          {"검사_남.act", 8, 3.0f},          {"검사_남.act", 15, 3.0f},
      {"검사_남.act", 16, 4.0f},         {"검사_남.act", 104, 0.0f},        {"초보자_여.act", 12, 3.0f},
      {"무희_여.act", 16, 5.0f},         {"무희_여.act", 17, 4.0f},         {"여름_남.act", 10, 5.0f},
      {"여름_남.act", 14, 5.0f},         {"여름_남.act", 9, 4.0f},          {"여름_남.act", 11, 4.0f},
      {"여름_여.act", 10, 4.0f},         {"그리폰가드_남.act", 48, 9.5f},   {"그리폰가드_남.act", 49, 9.5f},
      {"그리폰가드_남.act", 50, 4.0f},   {"그리폰가드_남.act", 53, 4.0f},   {"그리폰가드_남.act", 54, 9.5f},
      {"그리폰가드_남.act", 55, 9.5f},   {"그리폰가드_남.act", 88, 4.0f},   {"그리폰가드_남.act", 90, 9.5f},
      {"그리폰가드_여.act", 48, 4.0f},   {"그리폰가드_여_1.act", 90, 4.0f}, {"신페코크루세이더_h_남.act", 60, 9.5f},
      {"신페코크루세이더_h_여.act", 60, 4.0f}, {"신페코크루세이더_남.act", 60, 4.0f}, {"레인져늑대_남_1.act", 80, 8.5f},
      {"레인져늑대_여.act", 83, 8.0f},   {"레인져늑대_여.act", 95, 7.5f},   {"레인져늑대_여_1.act", 80, 4.0f},
      {"로드나이트_남''.act", 111, 4.0f}, {"로드나이트_남.act", 103, 4.0f}, {"로드나이트_남.act", 104, 0.0f},
      {"mavka_bullet.act", 0, 8.0f},     {"mavka_bullet.act", 3, 7.5f},     {"mavka_bullet.act", 8, 0.0f},
      {"duruzu.act", 8, 1.0f},           {"duruzu.act", 40, 4.0f},          {"duruzu.act", 42, 2.5f},
      {"duruzu.act", 64, 2.5f},          {"duruzu.act", 66, 4.0f},          {"duruzu.act", 72, 0.0f},
      {"golem.act", 40, 8.0f},           {"golem.act", 41, 8.0f},           {"golem.act", 42, 9.0f},
      {"golem.act", 45, 9.0f},           {"golem.act", 46, 8.0f},           {"golem.act", 47, 8.0f},
      {"eremes.act", 16, 2.0f},          {"eremes.act", 22, 2.0f},          {"eremes.act", 23, 2.5f},
      {"ghoul.act", 8, 2.0f},            {"ghoul.act", 9, 1.0f},            {"ghoul.act", 15, 1.0f},
      {"zombie.act", 39, 2.0f},          {"zombie.act", 40, 0.0f},          {"FACEWORM.act", 16, 2.5f},
      {"FACEWORM.act", 23, 2.5f},        {"faceworm.act", 16, 0.0f},        {"bacsojin.act", 2, 4.0f},
      {"bacsojin.act", 7, 8.0f},         {"wander_man.act", 47, 7.0f},      {"wander_man.act", 48, 6.5f},
  };
  for (const DelaySpot& s : spots) EXPECT_EQ(mgr->GetFrameDelay(s.name, s.index), s.delay) << s.name << " " << s.index;
}

// The escaped bytes reach the row whatever character set the source's literals are turned into.
TEST_F(SpriteMotionTables, KeysAreCodePageBytesComparedExactly) {
  // "검사_남.act" in code page 949.
  EXPECT_EQ(mgr->GetMotionCount("\xB0\xCB\xBB\xE7_\xB3\xB2.act", 8), 8);
  std::string name = "검사_남.act";
  const std::string copy = name;
  mgr->GetFrameDelay(name, 8);
  EXPECT_EQ(name, copy);
  // Dropping the last letter or adding a space must miss: names are neither matched by prefix nor
  // trimmed.
  EXPECT_EQ(mgr->GetFrameDelay(std::string(name.data(), name.size() - 1), 8), 0.0f);
  EXPECT_EQ(mgr->GetFrameDelay(name + " ", 8), 0.0f);
}

// True needs a stored count that differs from the given one. Index 104 and the unknown name have
// none, so the answer is false although their lookup result, 0, is not 7.
TEST_F(SpriteMotionTables, IsDifferentMotionCount) {
  EXPECT_FALSE(mgr->IsDifferentMotionCount("검사_남.act", 8, 8));
  EXPECT_TRUE(mgr->IsDifferentMotionCount("검사_남.act", 8, 7));
  EXPECT_FALSE(mgr->IsDifferentMotionCount("검사_남.act", 104, 7));
  EXPECT_FALSE(mgr->IsDifferentMotionCount("nobody.act", 0, 7));
}

// Uses its own manager, since the fixture's has already been through Init.
TEST(SpriteMotionTablesEmpty, AnswersNothingBeforeInit) {
  CSpriteDataInfoMgr empty;
  EXPECT_EQ(empty.GetMotionCount("검사_남.act", 8), 0);
  EXPECT_EQ(empty.GetFrameDelay("검사_남.act", 8), 0.0f);
  EXPECT_EQ(empty.MotionCountNames(), 0u);
}

}  // namespace
