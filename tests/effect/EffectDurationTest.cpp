// The default-duration table: known rows, the range, the stand-in value of
// ids without a known row and the hat-effect marks written at start-up.
#include <gtest/gtest.h>

#include "effect/core/EffectDuration.h"

namespace {

TEST(EffectDuration, KnownRowsRangeAndStandInValue) {
  const EffectDurationTable table;
  struct Case {
    int32_t id, frames;
  };
  const Case cases[] = {
      {0, 50},      {5, 50},       {10, 100},   {12, 40},      {13, 9999},   {23, 999},     {29, 200},
      {41, 999},    {90, 9999},    {92, 9999},  {105, 250},    {136, 80},    {145, 32797},  {161, 0},
      {184, 0},     {198, 0},      {229, 99999999}, {230, 99999999}, {233, 99999999}, {300, 300}, {373, 50},
      {374, 29999}, {421, 99999},  {490, 400},  {491, 100},    {837, 60},    {1059, 350},   {1122, 99999999},
      {1131, 99},   {2373, 300},   {2410, 2410}, {2411, 9999},
      // the map's weather: snow, petals and the fireworks sound last, a burst 600 frames
      {162, 99999999}, {163, 99999999}, {297, 600}, {301, 99999999},
      // the player's status-icon row lasts while its owner stands
      {164, 99999999},
      // the run of hat effects and everything above it start at 0
      {2412, 0},    {2413, 0},     {2999, 0},
      // outside the table
      {-1, 0},      {3000, 0},     {60000, 0},
      // ids without a known row carry the stand-in period
      {6, EffectDurationTable::kUnlisted}, {315, EffectDurationTable::kUnlisted},
      {2409, EffectDurationTable::kUnlisted},
  };
  for (const Case& c : cases) EXPECT_EQ(table.Get(c.id), c.frames) << "id " << c.id;
  // 2412 ids below the hat run, 41 of them with a known row.
  EXPECT_EQ(EffectDurationTable::CountUnlisted(), 2412 - 41);
}

TEST(EffectDuration, HatEffectCountMarksEntriesFrom2413AndStopsAtTheEnd) {
  EffectDurationTable table;
  table.MarkHatEffects(0);
  table.MarkHatEffects(-5);
  EXPECT_EQ(table.Get(2413), 0);
  table.MarkHatEffects(3);
  EXPECT_EQ(table.Get(2412), 0);
  EXPECT_EQ(table.Get(2413), 999);
  EXPECT_EQ(table.Get(2415), 999);
  EXPECT_EQ(table.Get(2416), 0);

  EffectDurationTable full;
  full.MarkHatEffects(0x7FFFFFFF);  // never written past the last entry
  EXPECT_EQ(full.Get(2999), 999);
  EXPECT_EQ(full.Get(3000), 0);
  EXPECT_EQ(full.Get(2411), 9999);
}

}  // namespace
