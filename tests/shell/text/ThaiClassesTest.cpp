/*
 * Checks the flag word that ThaiCharClass returns for single bytes, first by how often each word
 * occurs over all 256 bytes, then by exact values for chosen bytes.
 */
#include <gtest/gtest.h>

#include <map>

#include "shell/text/ThaiClasses.h"

namespace {

// The expected counts add up to 256. Whole maps are compared, so a flag word that is not listed
// fails too.
TEST(ThaiClassesTest, CountsOfEveryFlagWord) {
  std::map<int32_t, int> counts;
  for (int b = 0; b < 256; ++b) ++counts[ThaiCharClass(static_cast<uint8_t>(b))];
  const std::map<int32_t, int> expected = {
      {0x0, 37},     {0x1000000, 2}, {0x400, 31},  {0x10, 4},    {0x20, 4},   {0x404, 1},       {0x10002, 10},
      {0x40, 1},     {0x100002, 26}, {0x200002, 26}, {0x20001, 48}, {0x101, 13}, {0x8101, 16},    {0x4101, 12},
      {0x414, 2},    {0x424, 2},     {0x201, 1},   {0x2001, 4},  {0x2000000, 1}, {0x1001, 5},   {0x1, 1},
      {0x10001, 9}};
  EXPECT_EQ(counts, expected);
}

// Counts alone would miss two bytes with swapped words, such as 0xD1 and 0xD4, so these entries
// tie words to bytes.
TEST(ThaiClassesTest, SpotValues) {
  struct Spot {
    uint8_t b;
    int32_t flags;
  };
  const Spot spots[] = {{0x00, 0x0},       {0x20, 0x1000000}, {0xA0, 0x1000000}, {0x2E, 0x404},   {0x3F, 0x40},
                        {'(', 0x10},        {'}', 0x20},       {'5', 0x10002},    {'Q', 0x100002}, {'q', 0x200002},
                        {0xA1, 0x20001},    {0xCE, 0x20001},   {0xCF, 0x201},     {0xD1, 0x4101},  {0xD2, 0x2001},
                        {0xD4, 0x101},      {0xDB, 0x2000000}, {0xDD, 0x0},       {0xE0, 0x1001},  {0xE6, 0x1},
                        {0xE8, 0x8101},     {0xEC, 0x4101},    {0xEF, 0x400},     {0xF0, 0x10001}, {0xF9, 0x400},
                        {0x91, 0x414},      {0x94, 0x424},     {0x85, 0x400},     {0x7F, 0x0},     {0xFF, 0x0}};
  for (const Spot& s : spots) EXPECT_EQ(ThaiCharClass(s.b), s.flags) << std::hex << int(s.b);
}

}  // namespace
