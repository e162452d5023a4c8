/*
 * Drives the scheduler and the time classes on a fake clock, so that seconds pass only when a test
 * says so. The scheduler tests add counting schedules, set the clock and call Run by hand, then
 * compare the number of ticks and deletions. A finished schedule goes in two steps: it is marked
 * dead first and deleted by a later pass. The time stamp tests fix the time zone to UTC as well,
 * since their dates are written out.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScopedTimeZone.h"
#include "platform/WallClock.h"
#include "shell/ShellManagers.h"
#include "shell/TimeScheduler.h"
#include "shell/TimeStamp.h"

namespace {

// Counts its ticks and its own deletion in counters of the fixture, and otherwise leaves the work
// to the base class.
class CountingSchedule : public CSchedule {
 public:
  // The base gets lastRun 0, id 0 and tag 7. Adding it to the scheduler replaces the first two,
  // with the current time and a fresh id.
  CountingSchedule(int32_t interval, int32_t mode, int* ticks, int* deleted)
      : CSchedule(0, interval, mode, 0, 7), ticks_(ticks), deleted_(deleted) {}
  ~CountingSchedule() override { ++*deleted_; }
  void Tick(int32_t now) override {
    ++*ticks_;
    CSchedule::Tick(now);
  }

 private:
  int* ticks_;
  int* deleted_;
};

class SchedulerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(managers_.Create(Manager::TimeScheduler)); }
  // Has to happen here and not in the destructor: ticks and deleted are declared after managers_,
  // so they are gone before it, while the schedules still count into them.
  void TearDown() override { managers_.Destroy(Manager::TimeScheduler); }
  CTimeScheduler& S() { return *managers_.Scheduler(); }
  ShellManagers managers_;
  // Counters outlive the schedules, which the scheduler deletes at tear-down.
  int ticks = 0, deleted = 0;
  platform::FakeWallClock clock{1000000};
  platform::ScopedWallClock scoped{&clock};
};

TEST_F(SchedulerTest, SingletonAndNull) {
  EXPECT_FALSE(managers_.Create(Manager::TimeScheduler));
  EXPECT_EQ(S().AddSchedule(nullptr), nullptr);
  EXPECT_EQ(S().Count(), 0u);
}

TEST_F(SchedulerTest, OnceScheduleTicksAfterItsIntervalAndIsDeletedNextPass) {
  auto* s = S().AddSchedule(new CountingSchedule(5, 0, &ticks, &deleted));
  EXPECT_EQ(s->lastRun, 1000000);  // added: lastRun is now, whatever the creator set
  for (int t = 1; t <= 5; ++t) {
    clock.SetSeconds(1000000 + t);
    S().Run();
  }
  EXPECT_EQ(ticks, 0);  // T + 5 is not yet strictly past
  clock.SetSeconds(1000006);
  S().Run();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(S().Count(), 1u);
  // The clock stands still, yet the dead schedule is deleted: removal needs another pass, not
  // another second.
  S().Run();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(S().Count(), 0u);
}

TEST_F(SchedulerTest, PeriodicScheduleRestartsItsInterval) {
  // The due test is strict, so an interval of 2 ticks 3 seconds after the last run, and each tick
  // starts the count again.
  S().AddSchedule(new CountingSchedule(2, 1, &ticks, &deleted));
  for (int t = 1; t <= 10; ++t) {
    clock.SetSeconds(1000000 + t);
    S().Run();
  }
  // Ticks at T+3, T+6, T+9.
  EXPECT_EQ(ticks, 3);
}

TEST_F(SchedulerTest, ZeroIntervalSuspendedAndFind) {
  auto* never = S().AddSchedule(new CountingSchedule(0, 1, &ticks, &deleted));
  auto* paused = S().AddSchedule(new CountingSchedule(1, 1, &ticks, &deleted));
  paused->suspended = 1;
  // Far past both intervals, so only the zero interval and the suspension can hold the ticks back.
  clock.AdvanceSeconds(100);
  S().Run();
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(S().FindSchedule(never->id), never);
  EXPECT_TRUE(S().HasTag(7));
  EXPECT_FALSE(S().HasTag(8));
  // The next pass deletes the schedule, so its id is read first.
  int id = never->id;
  never->alive = 0;
  S().Run();
  EXPECT_EQ(S().FindSchedule(id), nullptr);
  EXPECT_EQ(deleted, 1);
  // The interval kept running during the suspension, so the schedule is due at once, without the
  // clock moving.
  paused->suspended = 0;
  S().Run();
  EXPECT_EQ(ticks, 1);
}

TEST_F(SchedulerTest, CreateScheduleIdsAndClear) {
  int before = S().LastScheduleId();
  CSchedule* a = S().CreateSchedule(3, 0);
  CSchedule* b = S().CreateSchedule(3, 1);
  EXPECT_EQ(a->id, before + 1);
  EXPECT_EQ(b->id, before + 2);
  EXPECT_EQ(a->tag, 0);
  EXPECT_EQ(a->lastRun, 1000000);
  // An id of 0 asks for the next number, while a given id such as 500 is kept.
  EXPECT_EQ(S().AddSchedule(new CSchedule(0, 3, 1, 0, 0))->id, before + 3) << "made without an id";
  EXPECT_EQ(S().AddSchedule(new CSchedule(0, 3, 1, 500, 0))->id, 500);
  CTimeScheduler other;
  EXPECT_EQ(other.CreateSchedule(3, 0)->id, 1) << "each scheduler hands out its own ids";
  S().Clear();
  EXPECT_EQ(S().Count(), 0u);
}

TEST_F(SchedulerTest, HugeIntervalNeverBecomesDue) {
  // The sum is 4147483647, beyond a 32-bit int. Wrapped round it would be -147483649, and the
  // schedule would seem long overdue.
  CSchedule s(2000000000, 0x7FFFFFFF, 1, 1, 0);
  EXPECT_FALSE(s.IsDue(2100000000));
}

// --- Time stamps -----------------------------------------------------------

class TimeStampTest : public ::testing::Test {
 protected:
  testsupport::ScopedTimeZone utc_{"UTC"};
  platform::FakeWallClock clock{1700000000};
  platform::ScopedWallClock scoped{&clock};
};

TEST_F(TimeStampTest, PastAndBefore) {
  TimeStamp zero;
  EXPECT_TRUE(zero.IsPast());
  TimeStamp future(1700000001);
  EXPECT_FALSE(future.IsPast());
  EXPECT_TRUE(TimeStamp(5).IsBefore(6));
  EXPECT_FALSE(TimeStamp(6).IsBefore(6));
  TimeStamp now;
  now.SetNow();
  EXPECT_EQ(now.Get(), 1700000000);
}

TEST_F(TimeStampTest, DatesAndAddTime) {
  TimeStamp t;
  t.SetDate(2024, 2, 28, 23, 0, 0, 0);
  EXPECT_EQ(t.GetYear(), 2024);
  EXPECT_EQ(t.GetMonth(), 2);
  EXPECT_EQ(t.GetDay(), 28);
  EXPECT_EQ(t.GetHour(), 23);
  // The arguments are days, hours and minutes.
  t.AddTime(0, 25, 0);  // 23:00 + 25 hours: 00:00 of the day after next (leap year)
  EXPECT_EQ(t.GetMonth(), 3);
  EXPECT_EQ(t.GetDay(), 1);
  EXPECT_EQ(t.GetHour(), 0);
  // One day and 90 minutes after 1 March 00:00 is 2 March 01:30.
  t.AddTime(1, 0, 90);
  EXPECT_EQ(t.GetDay(), 2);
  EXPECT_EQ(t.GetHour(), 1);
  EXPECT_EQ(t.GetMinute(), 30);
  uint16_t y, m, d, h;
  t.GetYmdh(&y, &m, &d, &h);
  EXPECT_EQ(y, 2024);
  EXPECT_EQ(m, 3);
  EXPECT_EQ(d, 2);
  EXPECT_EQ(h, 1);
  t.SetDateHour(2030, 12, 31, 5);
  EXPECT_EQ(t.GetHour(), 5);
  EXPECT_EQ(t.GetMinute(), 0);
  t.SetDate(2040, 1, 1, 0, 0, 0, 0);  // beyond the 32-bit calendar
  EXPECT_EQ(t.Get(), -1);
}

TEST_F(TimeStampTest, ToDateTimeOfANegativeTime) {
  TimeStamp t(-50);
  uint16_t out[8];
  t.ToDateTime(out);
  // The conversion also sets the stamp itself to 0, not just the fields it writes.
  EXPECT_EQ(t.Get(), 0);
  EXPECT_EQ(out[0], 1970);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(out[2], 1);
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[6], 0);
  EXPECT_EQ(out[7], 0);
}

TEST_F(TimeStampTest, ServerTimeManager) {
  ServerTimeManager manager;
  ServerTimeManager* m = &manager;
  int64_t ticks = m->GetTicks();
  // A tick is 100 ns, so a second has 10000000.
  EXPECT_EQ(ticks, 1700000000LL * 10000000);
  // The second argument picks the unit: 0 nanoseconds, 1 microseconds, 2 milliseconds, 3 seconds,
  // and 9 gives plain ticks. The sign is dropped, as 10 ticks back also count as 1000 ns.
  EXPECT_EQ(m->GetElapsed(ticks + 10000000, 2), 1000);
  EXPECT_EQ(m->GetElapsed(ticks + 10000000, 3), 1);
  EXPECT_EQ(m->GetElapsed(ticks - 10, 0), 1000);
  EXPECT_EQ(m->GetElapsed(ticks + 10, 1), 1);
  EXPECT_EQ(m->GetElapsed(ticks + 10, 9), 10);
  // Five milliseconds are 5 * 10000 ticks.
  EXPECT_EQ(m->GetTicksAfter(5), ticks + 50000);
  std::string text;
  m->Format(&text);
  EXPECT_EQ(text, "2023/11/14 22:13:20");
  // Two hours on from 22:13:20 passes midnight, so the day changes as well.
  m->AddOffset(0, 0, 2);
  EXPECT_EQ(m->GetHour(), 0);
  EXPECT_EQ(m->GetDay(), 15);
  EXPECT_EQ(m->GetTicks(), ticks + 7200LL * 10000000);
  m->ClearOffset();
  EXPECT_EQ(m->GetHour(), 22);
}

}  // namespace
