// The one report of a stand-in: one line per name in a run, the name in the
// inventory of the log in force, logs nested for a scope.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ScopedOverride.h"
#include "fakes/StandIn.h"

using fakes::StandIn;
using fakes::StandInLog;

// Four calls use three names, so three lines are expected. The second navigation call prints
// nothing but still raises its count to 2, and the reason given first stays as the answer.
TEST(StandIn, OneLinePerNameAndTheInventoryOfTheCallsMade) {
  StandInLog log;
  platform::ScopedOverride<StandInLog*> inForce(fakes::SetStandInLog, &log);
  testing::internal::CaptureStderr();
  StandIn("navigation", "map links open nothing");
  StandIn("navigation", "the route is dropped");
  StandIn("map ambience", "");
  StandIn("item links \x1b[2J", "ends\nhere");
  const std::string said = testing::internal::GetCapturedStderr();
  // An empty reason drops the colon too. Control bytes are printed as hex escapes, so a newline
  // inside a reason cannot split a report into two lines.
  EXPECT_EQ(said,
            "stand-in for navigation: map links open nothing\n"
            "stand-in for map ambience\n"
            "stand-in for item links \\x1b[2J: ends\\x0ahere\n");
  // Names come back sorted and with their raw bytes; the escaping applies to the printed line
  // only.
  EXPECT_EQ(log.Names(), (std::vector<std::string>{"item links \x1b[2J", "map ambience", "navigation"}));
  EXPECT_EQ(log.Count("navigation"), 2);
  EXPECT_EQ(log.Count("guild"), 0);
  EXPECT_EQ(log.Answer("navigation"), "map links open nothing");
}

TEST(StandIn, LogsNestAndThreadsShareTheOneInForce) {
  StandInLog outer;
  platform::ScopedOverride<StandInLog*> outerScope(fakes::SetStandInLog, &outer);
  testing::internal::CaptureStderr();
  {
    // Declared before its scope, so the scope ends first and the log in force is never a destroyed
    // one.
    StandInLog inner;
    platform::ScopedOverride<StandInLog*> innerScope(fakes::SetStandInLog, &inner);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([] {
        for (int i = 0; i < 100; ++i) StandIn("replay", "nothing plays");
      });
    // All threads must finish before the count is read and the inner log goes away.
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(inner.Count("replay"), 400);
    EXPECT_EQ(&fakes::CurrentStandInLog(), &inner);
  }
  StandIn("replay", "nothing plays");
  // One line from each log: 400 calls on the inner one print once, and the outer one has not seen
  // the name yet.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "stand-in for replay: nothing plays\nstand-in for replay: nothing plays\n");
  EXPECT_EQ(outer.Names(), std::vector<std::string>{"replay"});
  EXPECT_EQ(outer.Count("replay"), 1);
}
