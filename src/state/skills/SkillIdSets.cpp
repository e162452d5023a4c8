/*
 * Answers membership questions about skill ids from constant tables of inclusive ranges, all
 * searched by the same linear scan. Nothing here keeps state, so the questions can be asked in any
 * order. The tables are read independently of each other, and an id may stand in more than one.
 */
#include "state/skills/SkillIdSets.h"

#include <span>
#include <utility>

namespace state {

namespace {

using Range = std::pair<int32_t, int32_t>;

// Both ends of a range count, so a single id is written with itself at both ends: 29 matches {28,
// 29}, 30 does not.
bool InRanges(int32_t id, std::span<const Range> ranges) {
  for (const auto& [first, last] : ranges)
    if (id >= first && id <= last) return true;
  return false;
}

constexpr Range kPlayerTarget[] = {
    {4, 4},       {28, 29},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {108, 108},   {138, 139},
    {231, 231},   {234, 237},   {255, 256},   {262, 262},   {280, 283},   {361, 361},   {445, 458},   {460, 465},
    {479, 479},   {494, 494},   {564, 564},   {572, 575},   {577, 577},   {593, 593},   {621, 622},   {626, 626},
    {636, 637},   {641, 643},   {645, 646},   {688, 691},   {694, 694},   {729, 729},   {1015, 1015}, {2001, 2001},
    {2012, 2012}, {2026, 2026}, {2041, 2043}, {2050, 2053}, {2275, 2275}, {2287, 2287}, {2322, 2322}, {2341, 2341},
    {2345, 2345}, {2347, 2348}, {2383, 2383}, {2421, 2421}, {2425, 2425}, {2451, 2451}, {2480, 2480}, {2482, 2482},
    {2515, 2515}, {2537, 2537}, {2596, 2599}, {2608, 2608}, {2612, 2612}, {3025, 3027}, {3031, 3034}, {5035, 5035},
    {5038, 5041}, {5064, 5064}, {5268, 5269}, {5271, 5272}, {5275, 5275}, {5280, 5282}, {5298, 5299}, {5339, 5339},
    {5366, 5366}, {5368, 5368}, {8021, 8021}, {8226, 8231}, {8238, 8240}};

// Not a subset of the fixed table: 30 is listed here and missing there, so a change to one table
// does not carry over to the other.
constexpr Range kOptionalPlayerTarget[] = {
    {28, 30},     {34, 35},     {53, 54},     {66, 68},     {71, 73},     {77, 78},     {138, 139},
    {231, 231},   {234, 237},   {255, 255},   {280, 283},   {286, 286},   {289, 289},   {374, 374},
    {402, 402},   {463, 472},   {479, 479},   {1015, 1015}, {2001, 2001}, {2020, 2020}, {2026, 2027},
    {2050, 2053}, {2341, 2341}, {2344, 2348}, {2451, 2451}, {2515, 2515}, {8221, 8221}};

constexpr Range kNoUseEffect[] = {{11, 21},   {27, 27},     {29, 30},     {32, 33},     {77, 77},
                                  {86, 86},   {340, 340},   {690, 690},   {731, 731},   {2008, 2008},
                                  {2533, 2534}, {2536, 2536}, {5004, 5004}};

}  // namespace

bool IsFixedPlayerTargetSkill(int32_t skillId) { return InRanges(skillId, kPlayerTarget); }

bool IsPlayerTargetSkill(int32_t skillId, const std::function<bool(int32_t)>& actionSays) {
  if (IsFixedPlayerTargetSkill(skillId)) return true;
  // The first test keeps an empty function from being called, which would throw
  // std::bad_function_call.
  return actionSays && actionSays(skillId);
}

bool IsOptionalPlayerTargetSkill(int32_t skillId) { return InRanges(skillId, kOptionalPlayerTarget); }

// Works by exclusion: an id that no range holds, 0 included, shows the effect.
bool ShowsSkillUseEffect(int32_t skillId) { return !InRanges(skillId, kNoUseEffect); }

// Ids other than 5042 and 5043 come back unchanged.
int32_t SkillNameId(int32_t skillId) { return skillId == 5042 ? 5028 : skillId == 5043 ? 5036 : skillId; }

}  // namespace state
