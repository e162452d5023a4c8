// The status icon row: where each icon goes in either layout, which statuses
// get icons in which pass, the rebuild a level asks for, and the bound on the
// statuses it records.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "SkillFixture.h"
#include "state/skills/Cooltimer.h"
#include "fakes/effect/skill/SkillEnvFakes.h"

namespace {

using effect_test::SkillTest;

class FakeIcons : public FakeSkillStatusIcons {
 public:
  bool FindStatusEnd(int32_t status, uint32_t& end, bool& endless) const override {
    auto found = ends.find(status);
    if (found == ends.end()) return false;
    end = found->second.first;
    endless = found->second.second;
    return true;
  }
  std::optional<uint32_t> ReplayClockMs() const override { return replayClock; }
  CCooltimer* StatusCountdown(int32_t status) const override {
    auto found = countdowns.find(status);
    return found == countdowns.end() ? nullptr : &found->second;
  }
  std::vector<int32_t> ActiveStatuses() const override { return statuses; }
  std::string IconImage(int32_t status, int kind) const override {
    auto found = images.find({status, kind});
    return found == images.end() ? std::string() : found->second;
  }
  int IconLayout() const override { return layout; }
  void SetShownIcons(const std::vector<int32_t>& statuses) const override { shown = statuses; }

  std::vector<int32_t> statuses;
  std::map<std::pair<int32_t, int>, std::string> images;
  int layout = 0;
  std::map<int32_t, std::pair<uint32_t, bool>> ends;  // status -> (end time, endless)
  std::optional<uint32_t> replayClock;
  mutable std::map<int32_t, CCooltimer> countdowns;
  mutable std::vector<int32_t> shown;  // the icon order the row recorded
};

class IconRowRoutinesTest : public SkillTest {
 protected:
  IconRowRoutinesTest() { env.statusIcons = &icons; }
  void TearDown() override { world->ClearObjects(); }

  void Statuses(int first, int count, std::initializer_list<int> kinds = {0}) {
    for (int s = first; s < first + count; ++s) {
      icons.statuses.push_back(s);
      for (int kind : kinds) icons.images[{s, kind}] = "icon" + std::to_string(s) + ".bmp";
    }
  }
  // The row's icons in the order they were made.
  std::vector<CEffectPrim*> Icons(CTovEffect* e) const { return {e->Prims().begin(), e->Prims().end()}; }
  CTovEffect* Shown() {
    CTovEffect* e = Launch(164);
    e->SetDuration(1000);
    Step();
    return e;
  }

  FakeIcons icons;
};

TEST_F(IconRowRoutinesTest, IconsFillARowOrAColumnThenStartTheNext) {
  struct Row {
    int layout;
    std::vector<std::pair<float, float>> places;  // of the icons 0, 1, 6, 7, 8
    float half;
  };
  // 640 x 480: layout 1 fits 7 to a row from (505, 30), layout 0 6 to a
  // column from (608, 149).
  const Row rows[] = {
      {1, {{476, 30}, {447, 30}, {302, 30}, {476, 59}, {447, 59}}, 14.0f},
      {0, {{608, 184}, {608, 219}, {573, 184}, {573, 219}, {573, 254}}, 16.0f},
  };
  Statuses(1, 9);
  for (const Row& row : rows) {
    icons.layout = row.layout;
    const std::vector<CEffectPrim*> made = Icons(Shown());
    ASSERT_EQ(made.size(), 9u);
    const size_t picked[5] = {0, 1, 6, 7, 8};
    for (size_t i = 0; i < 5; ++i) {
      const CEffectPrim* p = made[picked[i]];
      EXPECT_FLOAT_EQ(p->posAdjust.x, row.places[i].first) << row.layout << " icon " << picked[i];
      EXPECT_FLOAT_EQ(p->posAdjust.y, row.places[i].second) << row.layout << " icon " << picked[i];
      EXPECT_FLOAT_EQ(p->width, row.half);
      EXPECT_EQ(p->ring[0].active, 98);
      EXPECT_EQ(p->ring[0].startAngle, static_cast<int16_t>(picked[i] + 1));
      EXPECT_EQ(p->life, 99999999);
    }
  }
}

TEST_F(IconRowRoutinesTest, EachStatusGetsOneIconInTheFirstPassWithAnImage) {
  icons.statuses = {5, 42, 12, 7};
  icons.images[{5, 2}] = "five.bmp";
  icons.images[{42, 0}] = "poison.bmp";
  icons.images[{12, 1}] = "twelve.bmp";  // 42 already counts as 12
  icons.images[{7, 0}] = "seven.bmp";
  icons.images[{7, 3}] = "seven again.bmp";
  const std::vector<CEffectPrim*> made = Icons(Shown());
  std::vector<int> ids;
  for (const CEffectPrim* p : made) ids.push_back(p->ring[0].startAngle);
  EXPECT_EQ(ids, (std::vector<int>{12, 7, 5}));
  EXPECT_EQ(icons.shown, (std::vector<int32_t>{12, 7, 5}));  // the icon order table
}

TEST_F(IconRowRoutinesTest, ALevelRebuildsTheRowAndRecordedStatusesAreBounded) {
  Statuses(1, 3);
  CTovEffect* e = Shown();
  const std::vector<CEffectPrim*> first = Icons(e);
  ASSERT_EQ(first.size(), 3u);
  Step(5);
  EXPECT_EQ(e->Prims().size(), 3u);  // built on frame 0 only
  icons.statuses.push_back(4);
  icons.images[{4, 0}] = "four.bmp";
  e->level = 3;
  Step();
  EXPECT_EQ(e->level, 0);
  EXPECT_EQ(e->Prims().size(), 4u);
  for (CEffectPrim* p : first) EXPECT_EQ(std::count(e->Prims().begin(), e->Prims().end(), p), 0);

  // 105 statuses with images in two passes: the row stops at 99 icons.
  icons = FakeIcons();
  Statuses(1000, 105, {0, 1});
  EXPECT_EQ(Shown()->Prims().size(), 99u);
  EXPECT_EQ(icons.shown.size(), 99u);
}

// A change of the statuses alone leaves the row as it was built; the next
// level rebuilds it for the statuses of that moment.
TEST_F(IconRowRoutinesTest, TheRowFollowsTheStatusesOnlyWhenALevelAsks) {
  Statuses(1, 2);
  CTovEffect* e = Shown();
  Step(3);
  const std::vector<CEffectPrim*> built = Icons(e);
  ASSERT_EQ(built.size(), 2u);
  Statuses(3, 1);
  Step();
  icons.statuses = {3};
  Step(3);
  EXPECT_EQ(Icons(e), built) << "no level: the icons stay";
  e->SendEffectMsg(nullptr, EffectMsg::Level, 1, 0);
  Step();
  ASSERT_EQ(e->Prims().size(), 1u);
  EXPECT_EQ(e->Prims().front()->ring[0].startAngle, 3);
}

TEST_F(IconRowRoutinesTest, CountdownsReadEndTimesAndAnEndlessFlag) {
  Statuses(1, 3);
  fx.now = 990000;
  icons.ends[1] = {999999, false};  // a real end time, 9 s away
  icons.ends[2] = {0, true};
  icons.ends[3] = {985000, false};  // already past
  CTovEffect* e = Shown();
  Step();
  std::map<int, int> counts;
  for (const CEffectPrim* p : e->Prims()) counts[p->ring[0].startAngle] = p->ring[0].ringFrame;
  EXPECT_EQ(counts, (std::map<int, int>{{1, 9}, {2, 999}, {3, 999}}));
}

// While a replay plays back the end times are on the replay's clock, and the
// seconds left are counted even for an end the replay has passed.
TEST_F(IconRowRoutinesTest, CountdownsReadTheReplaysClockWhileOnePlays) {
  struct Case {
    uint32_t end;
    bool endless;
    int32_t seconds;
  };
  Statuses(1, 5);
  fx.now = 990000;
  icons.replayClock = 5000;
  const Case cases[] = {{25000, false, 20}, {5000, false, 0}, {3000, false, -2}, {1000, false, -4}, {25000, true, 999}};
  for (int s = 1; s <= 5; ++s) icons.ends[s] = {cases[s - 1].end, cases[s - 1].endless};
  CTovEffect* e = Shown();
  Step();
  std::map<int, int> counts;
  for (const CEffectPrim* p : e->Prims()) counts[p->ring[0].startAngle] = p->ring[0].ringFrame;
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(counts[s], cases[s - 1].seconds) << cases[s - 1].end;
}

// Each icon of a timed status draws the wipe its status started over itself
// (half size 14 on this screen, flags 0x201, the vertices of the sweep so far);
// an icon whose status ended, has no end or has no wipe draws none.
TEST_F(IconRowRoutinesTest, ATimedStatusDrawsItsCountdownWipeOverItsIcon) {
  Statuses(1, 4);
  fx.now = 1000000;
  icons.ends[1] = {fx.now + 90000, false};
  icons.ends[2] = {fx.now + 90000, true};
  icons.ends[3] = {fx.now - 1000, false};
  icons.ends[4] = {fx.now + 90000, false};  // no wipe
  for (int status : {1, 2, 3}) icons.countdowns.emplace(status, CCooltimer(0, 0, 0, 120000, fx.now, 30000, 1));
  CTovEffect* e = Shown();
  Step();
  Draw();
  std::vector<effect_test::RecordedPrim> wipes;
  for (const effect_test::RecordedPrim& r : fx.recorded)
    if (r.vertexCount > 3) wipes.push_back(r);  // the icons themselves are triangles
  ASSERT_EQ(wipes.size(), 1u);
  const CEffectPrim* icon = e->Prims().front();
  ASSERT_EQ(icon->ring[0].startAngle, 1);
  const CCooltimer& timer = icons.countdowns.at(1);
  EXPECT_EQ(timer.X(), static_cast<int32_t>(icon->pos.x));
  EXPECT_EQ(timer.Y(), static_cast<int32_t>(icon->pos.y));
  EXPECT_EQ(wipes[0].vertexCount, 9);  // a quarter swept: sectors 0 to 2
  EXPECT_EQ(wipes[0].flags, 0x201);
  // The first triangle: the centre, twelve o'clock, the moving point.
  EXPECT_FLOAT_EQ(wipes[0].v[0].x, static_cast<float>(timer.X()));
  EXPECT_FLOAT_EQ(wipes[0].v[1].y, static_cast<float>(timer.Y() - 14));
  EXPECT_EQ(wipes[0].v[0].diffuse, CCooltimer::kFillColour);
  EXPECT_TRUE(icons.countdowns.at(2).Vertices()[0].x == 0.0f) << "an endless status draws no wipe";
}

}  // namespace
