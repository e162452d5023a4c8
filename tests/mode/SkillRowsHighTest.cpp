// The built-in rows of skill ids 500 and above, run from the client's table
// against recorded operations: what each telling row shows, in order, with
// and without its user and target, in minimum mode, and with hostile amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "journal/PortCalls.h"
#include "journal/skillrows/RecordingSkillRowOps.h"
#include "mode/skillrows/SkillRowTable.h"

using namespace skillrows;

namespace {

using Lines = std::vector<std::string>;

constexpr uint32_t kS = 100, kT = 200, kP = 300, kO = 400;

// The recorded lines, and the answers the rows ask for.
class HighRowCalls : public PortCalls {
 public:
  void Called(std::string_view, std::string_view line) override { lines.emplace_back(line); }
  Lines lines;
};

class SkillRowsHighTest : public ::testing::Test {
 protected:
  void SetUp() override {
    positions_ = {{kS, {10, 5, 20}}, {kT, {40, 6, 70}}, {kP, {1, 7, 2}}, {kO, {3, 8, 9}}};
    calls_.Answer("position", [this](uint32_t id) { return positions_[id]; });
    calls_.Answer("rand", [this] {
      if (rands_.empty()) return 0;
      const int r = rands_.front();
      rands_.pop_front();
      return r;
    });
    calls_.Answer("carries", [this](uint32_t id, int effect) { return carried_.count({id, effect}) != 0; });
    calls_.Answer("runs", [this](uint32_t id, int effect) { return running_.count({id, effect}) != 0; });
    context_.ops = &ops_;
    context_.playerId = kP;
    context_.sourceId = kS;
    context_.targetId = kT;
    context_[Obj::S] = {Obj::S, true, kS};
    context_[Obj::T] = {Obj::T, true, kT};
    context_[Obj::P] = {Obj::P, true, kP};
  }

  // The row of a skill with an amount (the level clamped to 1..10).
  Lines Run(int skill, int32_t amount = 1) {
    const SkillRow* row = BuiltInSkillRows().Find(skill);
    EXPECT_NE(row, nullptr) << skill;
    calls_.lines.clear();
    context_.skillId = skill;
    context_.amount = amount;
    context_.level = amount < 1 ? 1 : amount > 10 ? 10 : amount;
    if (row) RunSkillRow(*row, context_);
    return calls_.lines;
  }
  void Without(Obj who) { context_[who].present = false; }

  HighRowCalls calls_;
  RecordingSkillRowOps ops_{calls_};
  SkillRowContext context_;
  std::map<uint32_t, C3dVector> positions_;
  std::deque<int> rands_;
  std::set<std::pair<uint32_t, int>> carried_, running_;
};

std::string Sound(const char* file, const char* at = "(0,0,0)") { return "sound " + journal::Quoted(file) + " at " + at; }

// The numbers of a recorded "... aimed (x,y,z)" or "... at (x,y,z)" point.
C3dVector PointIn(const std::string& line, const char* word) {
  C3dVector v;
  const size_t at = line.find(word);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) std::sscanf(line.c_str() + at + std::strlen(word), " (%f,%f,%f)", &v.x, &v.y, &v.z);
  return v;
}

}  // namespace

// Every id of the four tables has a row; the ids that show nothing have none.
TEST(SkillRowTableHigh, TheTablesOfSkillIdsFromFiveHundredOn) {
  const SkillRowTable& table = BuiltInSkillRows();
  ASSERT_TRUE(table.Errors().empty()) << table.Errors().front();
  struct Range {
    int from, to;
    size_t ids;  // the ids each table lists
  } ranges[] = {{500, 1999, 56}, {2000, 2699, 142}, {3000, 5399, 144}, {8000, 0xFFFF, 36}};
  const std::vector<int> ids = table.Ids();
  for (const Range& r : ranges) {
    const auto n = std::count_if(ids.begin(), ids.end(), [&](int id) { return id >= r.from && id <= r.to; });
    EXPECT_EQ(static_cast<size_t>(n), r.ids) << r.from;
  }
  for (int id : {601, 2222, 2223, 2224, 2229, 2304, 2700, 5400, 7999}) EXPECT_EQ(table.Find(id), nullptr) << id;
  for (int id : {500, 572, 575, 1019, 2494, 2497, 2596, 2599, 5216, 5350, 8010, 8011, 8604})
    EXPECT_NE(table.Find(id), nullptr) << id;
}

TEST_F(SkillRowsHighTest, TellingRows) {
  struct Case {
    const char* what;
    int skill;
    int32_t amount;
    bool minimum;
    Lines expected;
  };
  const Case cases[] = {
      {"alternate in minimum mode, then the rolling cutter", 2036, 1, true,
       {"start 1466 owner 100 at (0,0,0) target 0 extra -1", "rolling cutter on S(100)"}},
      {"a normal-only start", 2029, 1, true,
       {"camera shake", Sound("effect\\mon_맹룡과강.wav"), "start 1392 owner 100 at (0,0,0) target 0 extra -1"}},
      {"delayed start at S toward T", 2477, 1, false,
       {"start 1357 owner 200 at (10,5,20) target 200 extra -1 delay 200", Sound("effect\\mon_침투경.wav")}},
      {"delays and sound cues", 5268, 1, false,
       {"start 1831 owner 100 at (0,0,0) target 0 extra -1", "start 1832 owner 100 at (0,0,0) target 0 extra -1",
        "start 1833 owner 100 at (0,0,0) target 0 extra -1 delay 500",
        "start 1834 owner 100 at (0,0,0) target 0 extra -1 delay 500 cue " +
            journal::Quoted("effect\\CD_REPARATIO1.wav") + "@31",
        "start 1835 owner 200 at (0,0,0) target 0 extra -1 delay 800 cue " +
            journal::Quoted("effect\\CD_REPARATIO2.wav") + "@50"}},
      {"only the first in minimum mode", 5278, 1, true, {"start 1849 owner 200 at (0,0,0) target 0 extra -1"}},
      {"scaled by level 3", 2323, 3, false,
       {"start 1706 owner 0 at (10,5,20) target 0 extra -1 scale 0.7",
        "start 1707 owner 0 at (10,5,20) target 0 extra -1 scale 0.7"}},
      {"scaled by level 7", 2323, 7, false,
       {"start 1706 owner 0 at (10,5,20) target 0 extra -1 scale 1",
        "start 1707 owner 0 at (10,5,20) target 0 extra -1 scale 1"}},
      {"sound from S to T, a start with the level as extra", 2515, 15, true,
       {Sound("effect\\priest_suffragium.wav", "(-30,0,-50)"),
        "start 1453 owner 200 at (40,6,70) target 200 extra 10"}},
      {"heal picked by the amount, shown green", 729, 2000, false,
       {"attach 313 to T(200)", "msg 88 2000 4278255360 114 on T(200)"}},
      {"the elemental's owner gets the effect and the sound", 8444, 1, false,
       {"start 2040 owner 200 at (0,0,0) target 0 extra -1", "start 2040 owner 400 at (0,0,0) target 0 extra -1",
        Sound("effect\\EM_SUMMON_ELEMENTAL_ARDOR_1.wav", "(-2,0,-7)")}},
      {"per-id start after the marks", 2599, 1, false,
       {"attach 503 to T(200) aimed (0,200,0)", "msg 109 424 0 0 on T(200)", "attach 424 to T(200)",
        "start 1236 owner 200 at (0,0,0) target 0 extra -1"}},
      {"a fixed level for the effect toward the target", 2481, 8, false, {"toward 914 from S(100) to T(200) level 4"}},
      {"the shadow form binds both ids", 2287, 1, false,
       {Sound("effect\\shadowform.wav"), "attach 826 to S(100)", "attach 819 to S(100) aimed (100,200,0)"}},
      {"the second slash by the screen side", 2005, 1, false,
       {"start 1690 owner 100 at (0,0,0) target 0 extra -1", "start 1692 owner 100 at (0,0,0) target 0 extra -1"}},
      {"the mark once, told where S stands", 5010, 1, false, {"attach 1081 to S(100) msg 44 65535 1058 (10,5,20)"}},
      {"amount 5 facing 3", 5295, 5, false,
       {"start 1940 owner 100 at (0,0,0) target 0 extra -1 scale 1.2",
        "start 1941 owner 100 at (0,0,0) target 0 extra -1 scale 1.2",
        "start 1945 owner 100 at (0,0,0) target 0 extra -1"}},
      {"the heal on another target", 5280, 1, false,
       {"start 1924 owner 100 at (0,0,0) target 0 extra -1 delay 400",
        "start 1928 owner 200 at (0,0,0) target 0 extra -1"}},
  };
  context_[Obj::O] = {Obj::O, true, kO};
  calls_.Answer("rotation", [](uint32_t) { return 350.0f; });  // + 20 wraps to 10
  calls_.Answer("camera angle", [] { return 20.0f; });
  calls_.Answer("direction", [](uint32_t) { return 3; });
  running_.insert({kT, 1927});
  for (const Case& c : cases) {
    context_.minimum = c.minimum;
    EXPECT_EQ(Run(c.skill, c.amount), c.expected) << c.skill << ": " << c.what;
  }
}

TEST_F(SkillRowsHighTest, RowsWithAbsentActors) {
  // No user: the sound still plays, nothing is attached.
  Without(Obj::S);
  EXPECT_EQ(Run(740), (Lines{Sound("effect\\wl_jackfrost.wav")}));
  // Only the target: one effect at the target.
  EXPECT_EQ(Run(747), (Lines{"start 1113 owner 200 at (40,6,70) target 0 extra -1"}));
  // No user: no message over it, the target's still shows.
  EXPECT_EQ(Run(555), (Lines{"msg 63 0 0 0 on T(200)", "attach 344 to T(200)"}));
  // Neither: the sound alone.
  Without(Obj::T);
  EXPECT_EQ(Run(8005), (Lines{Sound("effect\\h_castling.wav")}));
  // The target id names no actor: both effects still start, owned by that id.
  EXPECT_EQ(Run(5296), (Lines{"start 1884 owner 200 at (0,0,0) target 0 extra -1",
                               "start 1885 owner 200 at (0,0,0) target 0 extra -1"}));
  // A blow with no one to take it: only the user's effect.
  context_[Obj::S].present = true;
  EXPECT_EQ(Run(2017), (Lines{"attach 17 to S(100)"}));
  context_[Obj::T].present = true;
  EXPECT_EQ(Run(2017), (Lines{"attach 17 to S(100)", "camera shake", Sound("effect\\mon_맹룡과강.wav"),
                              "attach 263 to T(200)", "attach 330 to T(200)"}));
  // An owner id that names no one: only the effect on the elemental.
  EXPECT_EQ(Run(8447), (Lines{"start 2024 owner 200 at (0,0,0) target 0 extra -1"}));
}

TEST_F(SkillRowsHighTest, RowsThatLookBeforeTheyShow) {
  // What the target or user already carries or runs holds the effect back.
  carried_.insert({kT, 833});
  EXPECT_EQ(Run(2054), (Lines{Sound("effect\\AB_duplelight.wav")}));
  running_.insert({kS, 1903});
  EXPECT_EQ(Run(8603), (Lines{"attach 313 to T(200)"}));
  carried_.insert({kS, 1081});
  EXPECT_TRUE(Run(5010).empty());
  // The heal used on oneself: no effect on the target, the cue on the user's.
  context_.targetId = kS;
  context_[Obj::T].id = kS;
  EXPECT_EQ(Run(5280), (Lines{"start 1924 owner 100 at (0,0,0) target 0 extra -1 delay 400 cue " +
                              journal::Quoted("effect\\CD_DILECTIO_HEAL.wav") + "@25"}));
  // The shadow form with a target id of 0: the sound and 826 only.
  context_.targetId = 0;
  EXPECT_EQ(Run(2287), (Lines{Sound("effect\\shadowform.wav"), "attach 826 to S(100)"}));
  // The slash on the other side: 1691.
  calls_.Answer("rotation", [](uint32_t) { return 100.0f; });
  EXPECT_EQ(Run(2005).back(), "start 1691 owner 100 at (0,0,0) target 0 extra -1");
}

TEST_F(SkillRowsHighTest, RandomRingAndScatter) {
  // 720: ten effects 801, the k-th 80 units out inside the k-th 36-degree sector.
  for (int r : {0, 35, 36, 71, 5, 100, 20, 7, 1, 32767}) rands_.push_back(r);
  const Lines ring = Run(720);
  ASSERT_EQ(ring.size(), 11u);
  EXPECT_EQ(ring.back(), Sound("jack_frost.wav"));
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(ring[k].rfind("attach 801 to S(100) aimed", 0), 0u) << ring[k];
    const C3dVector aim = PointIn(ring[k], "aimed");
    const float dx = aim.x - 10, dz = aim.z - 20;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 80.0f, 0.05f) << k;
    EXPECT_FLOAT_EQ(aim.y, 5.0f);
    double degrees = std::atan2(dz, dx) * 180.0 / 3.14159265358979;
    if (degrees < -0.01) degrees += 360.0;
    EXPECT_GE(degrees, 36.0 * k - 0.01) << k;
    EXPECT_LT(degrees, 36.0 * k + 36.0) << k;
  }
  // 2218 without a user: no sounds; two effects on T, then one unowned effect
  // 1278 in each quarter around T (draws below 10 raised to 10), in minimum
  // mode too.
  Without(Obj::S);
  context_.minimum = true;
  rands_ = {3, 40, 20, 34, 0, 47, 100, 9};
  EXPECT_EQ(Run(2218), (Lines{"start 1436 owner 200 at (0,0,0) target 0 extra -1",
                              "start 1432 owner 200 at (0,0,0) target 0 extra -1",
                              "start 1278 owner 0 at (50,6,75) target 0 extra -1",
                              "start 1278 owner 0 at (60,6,31) target 0 extra -1",
                              "start 1278 owner 0 at (30,6,53) target 0 extra -1",
                              "start 1278 owner 0 at (10,6,75) target 0 extra -1"}));
  // With a user: the three sounds, each at T - S, come first.
  context_[Obj::S].present = true;
  const Lines withUser = Run(2221);
  ASSERT_EQ(withUser.size(), 9u);
  EXPECT_EQ(withUser[0], Sound("effect\\wizard_meteo.wav", "(30,0,50)"));
  EXPECT_EQ(withUser[2], Sound("effect\\wl_tetravortex.wav", "(30,0,50)"));
  EXPECT_EQ(withUser[3], "start 1439 owner 200 at (0,0,0) target 0 extra -1");
  EXPECT_EQ(withUser[8].rfind("start 1281 owner 0", 0), 0u) << withUser[8];
}

// Amounts and counts come from the server: they bound what a row does.
TEST_F(SkillRowsHighTest, OutsideCountsAndAmountsAreBounded) {
  // 5007: nine effects 1059 the amount + 2 cells apart, only where the type exists.
  calls_.Answer("cell size", [] { return 10.0f; });
  EXPECT_TRUE(Run(5007, 1).empty());
  calls_.Answer("registered", [](int type) { return type == 1059; });
  const Lines grid = Run(5007, 1);
  ASSERT_EQ(grid.size(), 9u);
  EXPECT_EQ(grid.front(), "start 1059 owner 0 at (-20,5,50) target 0 extra -1");
  EXPECT_EQ(grid[4], "start 1059 owner 0 at (10,5,20) target 0 extra -1");
  EXPECT_EQ(grid.back(), "start 1059 owner 0 at (40,5,-10) target 0 extra -1");
  // The largest amount does not wrap to a negative spacing.
  const Lines far = Run(5007, INT32_MAX);
  ASSERT_EQ(far.size(), 9u);
  EXPECT_GT(PointIn(far.back(), " at").x, 1.0e10f);

  // 5204/5205: every orb of the effect 1694 S runs, at most 64; none without it.
  EXPECT_TRUE(Run(5204).empty());
  calls_.Answer("orb count", [](uint32_t id, int effect) { return id == kS && effect == 1694 ? 3 : -1; });
  EXPECT_EQ(Run(5205), (Lines(3, "consume orb 100 1694 5205")));
  calls_.Answer("orb count", [](uint32_t, int) { return 65535; });
  EXPECT_EQ(Run(5204).size(), 64u);

  // 5213: the effect picked by the amount, delayed by the frame pace; an
  // amount past the id range starts nothing.
  calls_.Answer("frame delay", [](uint32_t) { return 1.5f; });
  EXPECT_EQ(Run(5213, 2), (Lines{"start 1671 owner 100 at (0,0,0) target 0 extra -1 delay 105"}));
  EXPECT_TRUE(Run(5213, INT32_MAX).empty());
  calls_.Answer("frame delay", [](uint32_t) { return 1.0e30f; });
  EXPECT_EQ(Run(5213, 0), (Lines{"start 1669 owner 100 at (0,0,0) target 0 extra -1 delay 2147483647"}));

  // 5295: a direction outside 0..7 names no effect.
  for (int direction : {-1, 8, 1000}) {
    calls_.Answer("direction", [direction](uint32_t) { return direction; });
    EXPECT_EQ(Run(5295, 1).size(), 2u) << direction;
  }
}
