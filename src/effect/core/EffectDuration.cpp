/*
 * Builds and answers the table of default effect durations. The constructor fills every entry
 * below 2412, first with the placeholder and then with the known rows, and leaves the rest at
 * zero. MarkHatEffects writes over the upper part later, so a Get before that call still answers 0
 * there. CountUnlisted works from the rows alone and needs no table object.
 */
#include "effect/core/EffectDuration.h"

#include <algorithm>

namespace {

struct DurationRow {
  // Both ends are inclusive: the row 0 to 5 covers six ids.
  int32_t first, last, frames;
};

// The durations known for particular ids; every other id below 2412 takes
// EffectDurationTable::kUnlisted.
constexpr DurationRow kKnownRows[] = {
    {0, 5, 50},          // hit effects
    {10, 10, 100},       {12, 12, 40},     {13, 13, 9999},     {23, 23, 999},
    {29, 29, 200},       {41, 41, 999},    {90, 90, 9999},     {92, 92, 9999},
    {105, 105, 250},     {136, 136, 80},   {145, 145, 32797},  {161, 161, 0},
    {162, 163, EffectDurationTable::kLasting},                  // snow and petals until stopped
    {164, 164, EffectDurationTable::kLasting},                  // the status-icon row, while its owner stands
    {297, 297, 600},     // a firework waits up to 349 frames, climbs 155 and twinkles 80
    {301, 301, EffectDurationTable::kLasting},                  // the fireworks sound repeats
    {184, 184, 0},       {198, 198, 0},    {229, 230, EffectDurationTable::kLasting},
    {233, 233, EffectDurationTable::kLasting},                  // weather
    {300, 300, 300},     {373, 373, 50},   {374, 374, 29999},  {421, 421, 99999},
    {490, 490, 400},     {491, 491, 100},  {837, 837, 60},     {1059, 1059, 350},
    {1122, 1122, EffectDurationTable::kLasting},                {1131, 1131, 99},
    {2373, 2373, 300},   {2410, 2410, 2410}, {2411, 2411, 9999},
};

bool IsKnown(int32_t id) {
  return std::any_of(std::begin(kKnownRows), std::end(kKnownRows),
                     [id](const DurationRow& row) { return id >= row.first && id <= row.last; });
}

constexpr int32_t kHatBase = 2412;

}  // namespace

EffectDurationTable::EffectDurationTable() {
  // The placeholder goes in first because the rows overwrite it: id 3 ends at 50, while id 6,
  // which no row covers, keeps 100.
  std::fill(entries_.begin(), entries_.begin() + kHatBase, kUnlisted);
  for (const DurationRow& row : kKnownRows)
    for (int32_t id = row.first; id <= row.last; ++id) entries_[static_cast<size_t>(id)] = row.frames;
}

int32_t EffectDurationTable::Get(int32_t type) const {
  if (type < 0 || type >= kSize) return 0;
  return entries_[static_cast<size_t>(type)];
}

void EffectDurationTable::MarkHatEffects(int32_t count) {
  if (count < 1) return;
  // The sum is made in 64 bits so that a huge count cannot overflow before the limit applies. A
  // count of 1000 gives 3413, cut to 3000, so 2413 to 2999 are written.
  const int32_t last = std::min<int64_t>(static_cast<int64_t>(kHatFirst) + count, kSize);
  for (int32_t id = kHatFirst; id < last; ++id) entries_[static_cast<size_t>(id)] = kHatDuration;
}

int32_t EffectDurationTable::CountUnlisted() {
  int32_t count = 0;
  // The rows are asked, not the stored values, because ids 10 and 491 have a known duration of
  // 100, equal to the placeholder.
  for (int32_t id = 0; id < kHatBase; ++id) count += IsKnown(id) ? 0 : 1;
  return count;
}
