// The whisper block list: byte-order names held once, and the change count
// the account data saves by (counted while tracking, before the list is
// touched, whether or not it changes).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "state/whisper/WhisperBlockList.h"

namespace {

using state::WhisperBlockList;

TEST(WhisperBlockListTest, ChangesCountOnlyWhileTrackingAndEveryCallCounts) {
  const struct {
    const char* what;
    void (*run)(WhisperBlockList&);
    uint64_t changes;
    std::set<std::string> names;
  } cases[] = {
      {"adding twice", [](WhisperBlockList& l) { l.Add("Ann"), l.Add("Ann"); }, 2, {"Ann"}},
      {"removing an absent name", [](WhisperBlockList& l) { l.Remove("Bob"); }, 1, {}},
      {"clearing an empty list", [](WhisperBlockList& l) { l.Clear(); }, 1, {}},
      {"add, remove, add", [](WhisperBlockList& l) { l.Add("a"), l.Remove("a"), l.Add("b"); }, 3, {"b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WhisperBlockList untracked;
    c.run(untracked);
    EXPECT_EQ(untracked.Changes(), 0u);  // the loaded list itself is no change
    EXPECT_EQ(untracked.Names(), c.names);
    WhisperBlockList tracked;
    tracked.SetTracking(true);
    c.run(tracked);
    EXPECT_EQ(tracked.Changes(), c.changes);
    EXPECT_EQ(tracked.Names(), c.names);
  }
}

TEST(WhisperBlockListTest, NamesAreExactBytesAndResetForgetsEverything) {
  WhisperBlockList list;
  list.SetTracking(true);
  for (const char* name : {"abc", "ABC", "ab", "abc"}) list.Add(name);
  EXPECT_EQ(list.Names(), (std::set<std::string>{"ABC", "ab", "abc"}));
  EXPECT_EQ(*list.Names().begin(), "ABC");
  EXPECT_TRUE(list.Contains("abc"));
  EXPECT_FALSE(list.Contains("Abc"));
  EXPECT_FALSE(list.Contains("abc "));
  list.Reset();
  EXPECT_TRUE(list.Names().empty());
  EXPECT_EQ(list.Changes(), 0u);
  EXPECT_FALSE(list.Tracking());
  list.Add("x");
  EXPECT_EQ(list.Changes(), 0u);  // not tracking after a reset
}

}  // namespace
