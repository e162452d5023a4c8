// Skill delays and their overlays on the slots that show the skill, the clock
// wipe's geometry against a reference worked out here from angles, and the
// shortcut slot writers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "state/skills/Cooltimer.h"
#include "state/skills/ShortcutSlots.h"
#include "state/skills/SkillDelays.h"

namespace {

constexpr uint32_t kNow = 5000000;

state::SkillsRecord WithSlots(std::vector<ShortcutIconPos> bar, std::vector<ShortcutIconPos> quick = {}) {
  state::SkillsRecord skills;
  skills.shortcutIconPositions = std::move(bar);
  skills.quickSlotIconPositions = std::move(quick);
  return skills;
}

TEST(SkillDelaysTest, DelayAfterUseGivesOneEntryWithAnOverlayPerSlot) {
  state::SkillsRecord skills = WithSlots({{28, 0, 16, 4}, {5, 1, 45, 4}, {28, 10, 45, 37}});
  state::StartSkillDelay(skills, 28, 1500, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 1u);
  const SkillDelay& entry = skills.skillDelays.front();
  EXPECT_EQ(entry.endTime, kNow + 1500);
  EXPECT_EQ(entry.totalDelay, 1500);
  ASSERT_EQ(entry.shortcutOverlays.size(), 2u);
  EXPECT_EQ(entry.shortcutOverlays[1].Position(), 10);
  EXPECT_EQ(entry.shortcutOverlays[1].Y(), 37);

  // Used again while still cooling down: the new delay replaces the old.
  state::StartSkillDelay(skills, 28, 900, kNow + 100);
  ASSERT_EQ(skills.skillDelays.size(), 1u);
  EXPECT_EQ(skills.skillDelays.front().endTime, kNow + 1000);
  EXPECT_EQ(skills.skillDelays.front().shortcutOverlays.size(), 2u);

  // A skill no slot shows gets no entry.
  state::StartSkillDelay(skills, 77, 900, kNow);
  EXPECT_EQ(skills.skillDelays.size(), 1u);
}

TEST(SkillDelaysTest, QuickSlotsGetAnOverlayWhenTheBarDoesNotShowTheSkill) {
  state::SkillsRecord skills = WithSlots({}, {{28, 1, 34, 5}});
  state::StartSkillDelay(skills, 28, 1500, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 1u);
  ASSERT_EQ(skills.skillDelays.front().quickSlotOverlays.size(), 1u);
  EXPECT_EQ(skills.skillDelays.front().quickSlotOverlays[0].X(), 34);
}

TEST(SkillDelaysTest, RunningListedAndAppendedDelays) {
  state::SkillsRecord skills = WithSlots({{28, 0, 16, 4}});
  state::ResumeSkillDelay(skills, {28, 400, 3000}, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 1u);
  const CCooltimer& overlay = skills.skillDelays.front().shortcutOverlays.at(0);
  EXPECT_EQ(overlay.Length(), 3000u);
  EXPECT_EQ(overlay.ElapsedAtStart(), 2600u);
  // A running entry stays as it is.
  state::ResumeSkillDelay(skills, {28, 9000, 9000}, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 1u);
  EXPECT_EQ(skills.skillDelays.front().endTime, kNow + 400);

  // A whole list replaces what was kept.
  const state::SkillDelayReport list[] = {{5, 100, 200}, {6, 300, 300}};
  state::ReplaceSkillDelays(skills, list, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 2u);
  EXPECT_EQ(skills.skillDelays.front().skillId, 5);
  EXPECT_EQ(skills.skillDelays.back().endTime, kNow + 300);

  // Appended remaining delays have no total and no overlays.
  const state::SkillDelayReport remaining[] = {{28, 700, 0}};
  state::AppendSkillDelays(skills, remaining, kNow);
  ASSERT_EQ(skills.skillDelays.size(), 3u);
  EXPECT_EQ(skills.skillDelays.back().totalDelay, 0);
  EXPECT_TRUE(skills.skillDelays.back().shortcutOverlays.empty());
  EXPECT_TRUE(skills.skillDelays.back().quickSlotOverlays.empty());
}

TEST(SkillDelaysTest, GroupDelaysCoverTheirSkills) {
  EXPECT_TRUE(state::DelayCoversSkill(577, 28));
  EXPECT_TRUE(state::DelayCoversSkill(577, 8205));  // a mercenary skill
  EXPECT_FALSE(state::DelayCoversSkill(577, 8001));
  EXPECT_TRUE(state::DelayCoversSkill(9999, 8001));
  EXPECT_TRUE(state::DelayCoversSkill(9999, 8205));
  EXPECT_FALSE(state::DelayCoversSkill(9999, 28));
}

// --- the clock wipe ---

constexpr double kPi = 3.14159265358979323846;

TEST(CooltimerTest, ClearingWipeUncoversClockwise) {
  struct Row {
    uint32_t elapsed;
    int vertices;
  };
  for (const Row& row : {Row{0, 24}, Row{600, 12}, Row{1188, 3}}) {
    CCooltimer wipe(0, 16, 4, 1200, kNow - row.elapsed, 0, 0);
    ASSERT_TRUE(wipe.Build(0.0f, 0.0f, 12, 12, kNow));
    EXPECT_EQ(wipe.VertexCount(), row.vertices) << row.elapsed;
  }
  // At 50 % the first four triangles are the left half.
  CCooltimer half(0, 16, 4, 1200, kNow - 600, 0, 0);
  half.Build(0.0f, 0.0f, 12, 12, kNow);
  for (int i = 0; i < 12; ++i) EXPECT_LE(half.Vertices()[size_t(i)].x, 1e-4f) << i;
  // 30 degrees into the sweep the end point lies d * tan(30) right of twelve o'clock.
  CCooltimer early(0, 16, 4, 1200, kNow - 100, 0, 0);
  early.Build(0.0f, 0.0f, 12, 12, kNow);
  EXPECT_EQ(early.Sector(), 0);
  EXPECT_NEAR(early.Vertices()[23].x, 12.0 * std::tan(30.0 * kPi / 180.0), 1e-3);
  EXPECT_FLOAT_EQ(early.Vertices()[23].y, -12.0f);
  EXPECT_EQ(early.Colour(), CCooltimer::kClearColour);
}

TEST(CooltimerTest, FillingWipeTurnsOrangeForItsLastMinute) {
  CCooltimer status(0, 100, 100, 120000, kNow, 0, 1);
  ASSERT_TRUE(status.Build(0.0f, 0.0f, 14, 14, kNow + 30000));
  EXPECT_EQ(status.VertexCount(), 9);  // a quarter: two whole sectors and an empty third
  EXPECT_NEAR(status.Vertices()[8].y, 0.0, 1e-3);
  EXPECT_NEAR(status.Vertices()[8].x, 14.0, 1e-3);
  EXPECT_FALSE(status.LastMinute());
  status.Build(0.0f, 0.0f, 14, 14, kNow + 60000);
  EXPECT_TRUE(status.LastMinute());
  EXPECT_EQ(status.Colour(), CCooltimer::kLastMinuteColour);
  EXPECT_EQ(status.Length(), 60000u);
  EXPECT_EQ(status.VertexCount(), 3);  // restarted from an empty square

  // Shorter than a minute: orange at once, two thirds covered.
  CCooltimer shortOne(0, 100, 100, 20000, kNow, 0, 1);
  shortOne.Build(0.0f, 0.0f, 14, 14, kNow);
  EXPECT_TRUE(shortOne.LastMinute());
  EXPECT_NEAR(90.0f - shortOne.Angle() + 45.0f * float(shortOne.Sector()), 240.0, 1e-3);
}

TEST(CooltimerTest, NothingIsBuiltWithoutLengthPlaceOrAlpha) {
  CCooltimer none(0, 16, 4, 0, kNow, 0, 0);
  EXPECT_FALSE(none.Build(0.0f, 0.0f, 12, 12, kNow));
  EXPECT_EQ(none.EdgePoints().size(), 8u);  // recorded all the same
  CCooltimer offPlace(0, 0, 4, 1000, kNow, 0, 0);
  EXPECT_FALSE(offPlace.Build(0.0f, 0.0f, 12, 12, kNow));
}

// --- the slot writers ---

TEST(ShortcutSlotsTest, RotationTurnsWholeRows) {
  EXPECT_EQ(state::ShortcutStorageIndex(0, 1), 9);
  EXPECT_EQ(state::ShortcutStorageIndex(27, 3), 18);
  EXPECT_EQ(state::ShortcutStorageIndex(27, 1), 0);
  EXPECT_EQ(state::ShortcutStorageIndex(36, 0), -1);
  EXPECT_EQ(state::ShortcutStorageIndex(-1, 0), -1);
}

TEST(ShortcutSlotsTest, MoveWithinARowCopyToAnother) {
  state::SkillsRecord skills;
  auto chosen = [](int32_t id) { return id == 28; };
  skills.shortcutBar[2] = {1, 5, 3};
  auto changed = state::SetShortcutSlot(skills, 1, 5, 3, 6, 0, chosen);
  EXPECT_EQ(changed, (std::vector<state::ChangedSlot>{{0, 2}, {0, 6}}));
  EXPECT_EQ(skills.shortcutBar[2].id, 0);
  EXPECT_EQ(skills.shortcutBar[6], (ShortcutSlot{1, 5, 3}));
  // Into the second row it is copied.
  changed = state::SetShortcutSlot(skills, 1, 5, 3, 12, 0, chosen);
  EXPECT_EQ(changed, (std::vector<state::ChangedSlot>{{0, 12}}));
  EXPECT_EQ(skills.shortcutBar[6].id, 5);
  // Two levels of a skill whose level the player chooses are two things.
  skills.shortcutBar[0] = {1, 28, 2};
  state::SetShortcutSlot(skills, 1, 28, 5, 1, 0, chosen);
  EXPECT_EQ(skills.shortcutBar[0].id, 28);
  // With the second bar turned by a row, display 0 is stored at 9.
  skills.barRotation[1] = 1;
  changed = state::SetShortcutSlot(skills, 0, 501, 0, 0, 1, chosen);
  EXPECT_EQ(changed, (std::vector<state::ChangedSlot>{{1, 9}}));
  EXPECT_EQ(skills.shortcutBar2[9], (ShortcutSlot{0, 501, 0}));
  EXPECT_TRUE(state::SetShortcutSlot(skills, 0, 501, 0, 40, 0, chosen).empty());
}

TEST(ShortcutSlotsTest, QuickSlotsHoldAThingOnce) {
  state::SkillsRecord skills;
  state::SetQuickSlot(skills, 0, 501, 0, 0, nullptr);
  const auto changed = state::SetQuickSlot(skills, 0, 501, 0, 1, nullptr);
  EXPECT_EQ(changed, (std::vector<state::ChangedSlot>{{0, 36}, {0, 37}}));
  EXPECT_EQ(skills.quickSlots[0].id, 0);
  EXPECT_EQ(skills.quickSlots[1].id, 501);
  EXPECT_EQ(state::StoredSlot(skills, 0, 37).id, 501);
  EXPECT_EQ(state::StoredSlot(skills, 1, 37).id, 0);
  state::SetQuickSlot(skills, 1, 0, 3, 1, nullptr);
  EXPECT_EQ(skills.quickSlots[1], ShortcutSlot{});
}

TEST(ShortcutSlotsTest, AnEmptyThingEmptiesTheWholeSlot) {
  state::SkillsRecord skills;
  skills.shortcutBar[4] = {1, 28, 5};
  EXPECT_EQ(state::SetShortcutSlot(skills, 1, 0, 5, 4, 0, nullptr), (std::vector<state::ChangedSlot>{{0, 4}}));
  EXPECT_EQ(skills.shortcutBar[4], ShortcutSlot{});
}

TEST(ShortcutSlotsTest, GuildSkillsLeaveBothBars) {
  state::SkillsRecord skills;
  skills.shortcutBar[3] = {1, 10000, 1};
  skills.shortcutBar[4] = {1, 9999, 1};
  skills.shortcutBar2[20] = {1, 10019, 1};
  skills.shortcutBar2[21] = {1, 10020, 1};
  skills.shortcutBar2[22] = {0, 10005, 0};  // an item whose id falls in the range stays
  EXPECT_EQ(state::ClearGuildSkillSlots(skills), (std::vector<state::ChangedSlot>{{0, 3}, {1, 20}}));
  EXPECT_EQ(skills.shortcutBar[3], ShortcutSlot{});
  EXPECT_EQ(skills.shortcutBar[4].id, 9999);
  EXPECT_EQ(skills.shortcutBar2[21].id, 10020);
  EXPECT_EQ(skills.shortcutBar2[22].id, 10005);
}

TEST(ShortcutSlotsTest, TextsAreUniqueByTextAndKeyWithinThePage) {
  state::SkillsRecord skills;
  skills.shortcutSlotNames.fill("nothing");
  skills.shortcutPage = 1;
  state::SetShortcutText(skills, "Heal", 7, 10);
  state::SetShortcutText(skills, "Heal", 8, 11);  // another key: both stay
  EXPECT_EQ(skills.shortcutSlotNames[10], "Heal");
  state::SetShortcutText(skills, "Heal", 7, 12);  // same text and key: moves
  EXPECT_EQ(skills.shortcutSlotNames[10], "nothing");
  EXPECT_EQ(skills.shortcutSlotKeys[10], 0);
  EXPECT_EQ(skills.shortcutSlotNames[11], "Heal");
  EXPECT_EQ(skills.shortcutSlotKeys[12], 7);
  state::SetShortcutText(skills, "", 9, 12);
  EXPECT_EQ(skills.shortcutSlotNames[12], "nothing");
  EXPECT_EQ(skills.shortcutSlotKeys[12], 0);
  state::SetShortcutKey(skills, 4, 11);
  EXPECT_EQ(skills.shortcutSlotKeys[11], 4);
  // Positions outside the 36 write nothing.
  state::SetShortcutText(skills, "Far", 1, 36);
  state::SetShortcutKey(skills, 1, -1);
  EXPECT_EQ(std::count(skills.shortcutSlotNames.begin(), skills.shortcutSlotNames.end(), "Far"), 0);
}

}  // namespace
