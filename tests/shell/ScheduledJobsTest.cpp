// The scheduled jobs on the fake calendar clock: one scheduler pass per
// second, as the running mode's frames would give them.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/WallClock.h"
#include "shell/ScheduledJobs.h"
#include "shell/TimeScheduler.h"
#include "shell/TimeStamp.h"

namespace {

// The fake clock and now_ both start here, so every time in the tests is written as an offset from
// it.
constexpr int32_t kStart = 1800000000;

struct SentLine {
  std::string text;
  uint32_t colour;
};

// Stands in for the game around the jobs. Message texts become "MSG" plus the id and its values,
// so FormatMsg(2349, {1, 59}) gives "MSG2349 1 59" and a test can check the choice of message
// without a message table. What the jobs send out is kept in order in lines, packets and
// refreshed.
class FakeJobServices : public ScheduledJobServices {
 public:
  std::string MsgString(int id) override { return "MSG" + std::to_string(id); }
  std::string FormatMsg(int id, std::span<const int> values) override {
    std::string text = "MSG" + std::to_string(id);
    for (int v : values) text += " " + std::to_string(v);
    return text;
  }
  void ChatLine(const std::string& text, uint32_t colour) override { lines.push_back({text, colour}); }
  bool InPlay() override { return inPlay; }
  // An unknown id gives an empty name, which is the answer that makes the ranking job wait.
  std::string PlayerName(uint32_t id) override {
    auto it = names.find(id);
    if (it != names.end()) return it->second;
    ++lookUpsOfUnknown;
    return {};
  }
  void SendPacket(const uint8_t* data, size_t length) override { packets.emplace_back(data, data + length); }
  void RefreshWindow(int windowId, const void* window) override { refreshed.push_back({windowId, window}); }

  bool inPlay = true;
  std::map<uint32_t, std::string> names;
  int lookUpsOfUnknown = 0;
  std::vector<SentLine> lines;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<std::pair<int, const void*>> refreshed;
};

class ScheduledJobsTest : public ::testing::Test {
 protected:
  // One scheduler pass in each second up to and including the given time.
  void RunUntil(int32_t time) {
    while (now_ < time) {
      // The clock moves before the pass, so the first pass happens at kStart + 1, and OnSecond
      // sees what the pass of that same second has produced.
      clock_.SetSeconds(++now_);
      scheduler_.Run();
      OnSecond(now_);
    }
  }
  // Called after each pass of RunUntil; a derived fixture overrides it to look at the results
  // second by second.
  virtual void OnSecond(int32_t) {}

  platform::FakeWallClock clock_{kStart};
  // Takes the address of clock_, so clock_ has to be declared first; members are destroyed in
  // reverse order, which ends this override before the clock goes.
  platform::ScopedWallClock scoped_{&clock_};
  int32_t now_ = kStart;
  CTimeScheduler scheduler_;
  FakeJobServices services_;
};

// --- shutdown warnings -----------------------------------------------------

struct ShutdownCase {
  const char* name;
  int32_t endAfter;         // seconds from the notice to the shutdown
  int32_t serverAhead;      // the server's clock minus this machine's
  int32_t playFrom;         // the game runs once fewer seconds than this remain
  std::vector<std::pair<int32_t, std::string>> warnings;  // seconds left on the server's clock, text
};

// Runs one row of the table below. After each pass it notes the new chat lines with the seconds
// then left on the server's clock, and the moment the job disappears from the scheduler.
class ShutdownWarningsTest : public ScheduledJobsTest, public ::testing::WithParamInterface<ShutdownCase> {
 protected:
  void OnSecond(int32_t now) override {
    const ShutdownCase& c = GetParam();
    // Both ends are on the server's clock. With serverAhead 600 and endAfter 1000, end_ is kStart
    // + 1600, and at kStart + 101 this gives 1600 - (101 + 600) = 899, the same as with equal
    // clocks.
    int32_t left = end_ - (now + c.serverAhead);
    // Set after the pass, so a change counts from the next one. With 1000 s to go and playFrom
    // 850, the game is still out of play at second 150 (850 left) and in play from second 151 (849
    // left); the pass of second 152 is the first to see it.
    services_.inPlay = left < c.playFrom;
    // seen_ keeps its place between calls, so each line is paired once, with the second in which
    // it was printed.
    for (; seen_ < services_.lines.size(); ++seen_) {
      EXPECT_EQ(services_.lines[seen_].colour, kJobChatColour);
      got_.push_back({left, services_.lines[seen_].text});
    }
    // Looks the job up by id, as its pointer is dead once the scheduler has deleted it. Only the
    // first second without the job is kept.
    if (!ended_ && scheduler_.FindSchedule(id_) == nullptr) ended_ = left;
  }

  int32_t end_ = 0;
  int id_ = 0;
  size_t seen_ = 0;
  std::vector<std::pair<int32_t, std::string>> got_;
  std::optional<int32_t> ended_;
};

TEST_P(ShutdownWarningsTest, WarnAtEachStepOfTheTableOnTheServersClock) {
  const ShutdownCase& c = GetParam();
  int32_t serverNow = kStart + c.serverAhead;
  end_ = serverNow + c.endAfter;
  // The state for the first pass; OnSecond sets it only after that pass has run.
  services_.inPlay = c.endAfter < c.playFrom;
  CPartialShutDownSchedule* job = StartShutdownWarnings(scheduler_, services_, end_, serverNow);
  ASSERT_NE(job, nullptr);
  id_ = job->id;
  TimeStamp end(end_);
  // The date is taken apart by TimeStamp instead of being written out, so the expected text holds
  // in whatever time zone the test runs.
  std::string date = "MSG2348 " + std::to_string(end.GetYear()) + " " + std::to_string(end.GetMonth()) + " " +
                     std::to_string(end.GetDay()) + " " + std::to_string(end.GetHour()) + " " +
                     std::to_string(end.GetMinute()) + " " + std::to_string(end.GetSecond());
  // Runs 300 s past the shutdown, so that the job's end, which comes after the last warning, is
  // seen too.
  RunUntil(kStart + c.endAfter + 300);
  std::vector<std::pair<int32_t, std::string>> expected = c.warnings;
  // An empty text in the table means the date message. It is filled in here on a copy, as the
  // parameter itself is const.
  for (auto& [left, text] : expected)
    if (text.empty()) text = date;
  EXPECT_EQ(got_, expected);
  // The tick after the last warning ends the job; it is gone a pass later.
  ASSERT_TRUE(ended_.has_value());
  // The job is still there at the shutdown itself and goes only afterwards.
  EXPECT_LT(*ended_, 0);
}

// In the rows, a playFrom of 1 << 30 is far above any time left, so the game runs throughout. Each
// warning is the seconds left and its text, where "" means the date message. "MSG2349 1 59" gives
// the time left in hours and minutes: 7199 s is 1 hour, 59 minutes and 59 seconds, with the
// seconds dropped.
INSTANTIATE_TEST_SUITE_P(
    Notices, ShutdownWarningsTest,
    ::testing::Values(
        // The 1800 s step is passed over (1000 - 1800 <= 0); each warning
        // comes a second after its step, as the due test is strict.
        ShutdownCase{"in1000s", 1000, 0, 1 << 30, {{899, ""}, {599, ""}, {299, ""}, {179, ""}, {59, ""}}},
        ShutdownCase{"in5000s", 5000, 0, 1 << 30, {{2999, ""}, {899, ""}, {599, ""}, {299, ""}, {179, ""}, {59, ""}}},
        ShutdownCase{"in3hours", 10800, 0, 1 << 30,
                     {{7199, "MSG2349 1 59"}, {3598, ""}, {899, ""}, {599, ""}, {299, ""}, {179, ""}, {59, ""}}},
        // The server's clock runs ten minutes ahead of this machine's: the
        // warnings still come at the server's steps.
        ShutdownCase{"serverAhead", 1000, 600, 1 << 30, {{899, ""}, {599, ""}, {299, ""}, {179, ""}, {59, ""}}},
        // The 900 s warning falls while no game runs: it is not counted and
        // comes with the next tick once the game runs.
        ShutdownCase{"notInPlay", 1000, 0, 850, {{798, ""}, {599, ""}, {299, ""}, {179, ""}, {59, ""}}}),
    [](const ::testing::TestParamInfo<ShutdownCase>& info) { return std::string(info.param.name); });

// A notice whose time has passed still yields a job, but one that is already dead. It stays in the
// scheduler until a pass removes it, so the caller can read it before then.
TEST_F(ScheduledJobsTest, ShutdownNoticeForAPastTimeWarnsOfNothing) {
  CPartialShutDownSchedule* job = StartShutdownWarnings(scheduler_, services_, kStart - 10, kStart);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->alive, 0);
  // Read before the passes, which delete the job.
  int id = job->id;
  RunUntil(kStart + 7300);
  EXPECT_TRUE(services_.lines.empty());
  EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
}

TEST_F(ScheduledJobsTest, DailyShutdownCountsToTheNextMidnight) {
  struct Case {
    int hour, minute, second;
    int result;          // Init's answer: the hour at night, else the step reached
    int32_t interval;
  };
  // The rows follow from the seconds to midnight. 23:00 leaves 3600, and 3600 - 1800 = 1800 to
  // step 0. 23:45 leaves 900, so step 1 is reached and 900 - 900 = 0. 23:59:30 leaves 30, which
  // gives step 6 and keeps the interval of 3600 from the constructor. At 3:00 the hour itself is
  // the answer, and the interval stays 3600 as well.
  for (const Case& c : {Case{3, 0, 0, 3, 3600}, Case{23, 0, 0, 0, 1800}, Case{23, 45, 0, 1, 0},
                        Case{23, 59, 30, 6, 3600}}) {
    // Names the row by its time as digits: 23:45:00 shows as 234500.
    SCOPED_TRACE(c.hour * 10000 + c.minute * 100 + c.second);
    TimeStamp start;
    start.SetDate(2027, 3, 10, c.hour, c.minute, c.second, -1);
    CShutDownSchedule job(services_, start.Get(), 3600, 1);
    EXPECT_EQ(job.Init(start.Get()), c.result);
    EXPECT_EQ(job.interval, c.interval);
    // Only the 23 o'clock rows check the end, which is hour 0 of the following day, the 11th.
    if (c.hour >= 6) {
      EXPECT_EQ(job.end.GetDay(), 11);
      EXPECT_EQ(job.end.GetHour(), 0);
    }
  }
  // Each tick in play warns and moves on; not in play it waits.
  TimeStamp start;
  start.SetDate(2027, 3, 10, 23, 0, 0, -1);
  CShutDownSchedule job(services_, start.Get(), 3600, 1);
  job.Init(start.Get());
  services_.inPlay = false;
  // Tick is called directly, so no due test comes between; the time passed in is one second past
  // the interval of 1800.
  job.Tick(start.Get() + 1801);
  // Out of play the step must stay, or this warning would be lost.
  EXPECT_EQ(job.step, 0);
  services_.inPlay = true;
  job.Tick(start.Get() + 1802);
  EXPECT_EQ(job.step, 1);
  EXPECT_EQ(job.interval, 2700);  // 3600 - 900, from the time it was added
  ASSERT_EQ(services_.lines.size(), 1u);
  EXPECT_EQ(services_.lines[0].text, "MSG2020");
}

// --- captcha upload --------------------------------------------------------

TEST_F(ScheduledJobsTest, CaptchaGoesOutInPiecesOfAKilobyteOneASecond) {
  std::vector<uint8_t> picture(2500);
  // The pattern wraps at 256, so neighbouring bytes differ and a piece that starts one byte off is
  // noticed.
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 7);
  const uint8_t token[4] = {0xDE, 0xAD, 0xBE, 0xEF};
  CCaptchaUploadSchedule* job = StartCaptchaUpload(scheduler_, services_, token, picture);
  ASSERT_NE(job, nullptr);
  // Kept because the job deletes itself from the scheduler's list by ending; the pointer must not
  // be used after the passes.
  int id = job->id;
  // Several passes in one second send nothing more.
  for (int i = 0; i < 3; ++i) scheduler_.Run();
  // The clock has not moved since the job was added, so no piece is due yet.
  EXPECT_TRUE(services_.packets.empty());
  RunUntil(kStart + 2);
  ASSERT_EQ(services_.packets.size(), 1u);
  // Another pass in the same second must not send the second piece.
  scheduler_.Run();
  EXPECT_EQ(services_.packets.size(), 1u);
  RunUntil(kStart + 10);
  ASSERT_EQ(services_.packets.size(), 3u);
  // Each packet is 8 bytes of header and up to 1024 bytes of picture: 2500 = 1024 + 1024 + 452,
  // which gives 1032, 1032 and 460.
  const size_t sizes[] = {1032, 1032, 460};
  size_t offset = 0;
  for (size_t i = 0; i < 3; ++i) {
    const std::vector<uint8_t>& p = services_.packets[i];
    ASSERT_EQ(p.size(), sizes[i]);
    // The header is little-endian: two bytes of packet id, two bytes of length that count the
    // header too, then the four token bytes. The shift binds tighter than the or, so no brackets
    // are needed.
    EXPECT_EQ(p[0] | p[1] << 8, 0x0A54);
    EXPECT_EQ(static_cast<size_t>(p[2] | p[3] << 8), sizes[i]);
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 4, p.begin() + 8), std::vector<uint8_t>(token, token + 4));
    EXPECT_EQ(std::vector<uint8_t>(p.begin() + 8, p.end()),
              std::vector<uint8_t>(picture.begin() + offset, picture.begin() + offset + sizes[i] - 8));
    // Advances by the picture bytes alone, as the 8 header bytes are not part of the picture.
    offset += sizes[i] - 8;
  }
  // The last piece ended the job.
  EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
}

TEST_F(ScheduledJobsTest, EmptyCaptchaSendsNothing) {
  const uint8_t token[4] = {1, 2, 3, 4};
  // An empty picture still gives a job to read the id from; it has to end without a single packet.
  CCaptchaUploadSchedule* job = StartCaptchaUpload(scheduler_, services_, token, {});
  int id = job->id;
  RunUntil(kStart + 5);
  EXPECT_TRUE(services_.packets.empty());
  EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
}

// --- ranking display -------------------------------------------------------

std::vector<uint8_t> Ranking(uint16_t kind, const std::vector<uint32_t>& ids, int32_t own) {
  // Builds an 88-byte record: packet id at 0, kind at 2, ten player ids from 4, ten scores from 44
  // and the player's own score at 84, the numbers little-endian. Places beyond ids stay zero in
  // both lists.
  std::vector<uint8_t> r(88, 0);
  auto put = [&r](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) r[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  r[0] = 0x19;
  r[1] = 0x02;
  // Only the low byte is written, which is enough for the kinds used here, 1 and 7.
  r[2] = static_cast<uint8_t>(kind);
  for (size_t i = 0; i < ids.size(); ++i) {
    put(4 + 4 * i, ids[i]);
    // Scores fall by 100 a place, from 1000 for the first to 100 for the tenth, so a line with the
    // wrong score shows up.
    put(44 + 4 * i, static_cast<uint32_t>(1000 - 100 * static_cast<int>(i)));
  }
  // The cast keeps the bits of a negative score: -5 is stored as FB FF FF FF.
  put(84, static_cast<uint32_t>(own));
  return r;
}

TEST_F(ScheduledJobsTest, RankingWithKnownNamesIsPrintedInTheCreatingTick) {
  // Places 3 and 10 are empty; one name carries the nameless mark.
  std::vector<uint32_t> ids = {11, 12, 0, 14, 15, 16, 17, 18, 19, 0};
  for (uint32_t id : ids)
    if (id) services_.names[id] = "Hero" + std::to_string(id);
  // A name that is known but marked nameless is shown like an empty place, as MSG581, and must not
  // make the job wait.
  services_.names[16] = "<NAMELESS>";
  CShowRankingScheduler* job = StartRankingDisplay(scheduler_, services_, Ranking(1, ids, 42));
  ASSERT_NE(job, nullptr);
  // Nothing had to be waited for, so the job is finished when it is returned. The object itself
  // lives until the next pass, which is why its id can still be read below.
  EXPECT_EQ(job->alive, 0);
  const std::vector<std::pair<std::string, uint32_t>> expected = {
      {"=========== ALCHEMIST RANK =============", 10210715},
      {"[  1 ] Hero11  :  1000 POINT", 13500365},
      {"[  2 ] Hero12  :   900 POINT", 13500365},
      {"[  3 ] MSG581  :   800 POINT", 13500365},
      {"[  4 ] Hero14  :   700 POINT", 13500365},
      {"[  5 ] Hero15  :   600 POINT", 13500365},
      {"[  6 ] MSG581  :   500 POINT", 13500365},
      {"[  7 ] Hero17  :   400 POINT", 13500365},
      {"[  8 ] Hero18  :   300 POINT", 13500365},
      {"[  9 ] Hero19  :   200 POINT", 13500365},
      {"[ 10 ] MSG581  :   100 POINT", 13500365},
      {"===========================================", 10210715},
      {"MY POINT    :    42 POINT ", 13500365},
      {"===========================================", 10210715},
  };
  // Fourteen lines: the heading, ten places, a rule, the own score and a closing rule.
  ASSERT_EQ(services_.lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(services_.lines[i].text, expected[i].first) << i;
    EXPECT_EQ(services_.lines[i].colour, expected[i].second) << i;
  }
  int id = job->id;
  scheduler_.Run();
  EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
}

TEST_F(ScheduledJobsTest, RankingWaitsForNamesThreeSecondsAtMost) {
  struct Case {
    const char* name;
    int32_t namesArriveAfter;  // seconds; 0: never
    int waitNotices;           // one from the creating tick, one in each second of waiting
    const char* firstPlace;
  };
  for (const Case& c : {Case{"names arrive", 2, 1, "[  1 ] Late  :  1000 POINT"},
                        Case{"names never arrive", 0, 2, "[  1 ] MSG581  :  1000 POINT"}}) {
    SCOPED_TRACE(c.name);
    services_.lines.clear();
    services_.names.clear();
    CShowRankingScheduler* job = StartRankingDisplay(scheduler_, services_, Ranking(7, {31}, -5));
    ASSERT_NE(job, nullptr);
    int id = job->id;
    // now_ runs on from one case to the next, so the waiting is measured from here and not from
    // kStart.
    int32_t created = now_;
    ASSERT_EQ(services_.lines.size(), 1u);
    EXPECT_EQ(services_.lines[0].text, "MSG3481");
    // Many passes within a waiting second show the notice once.
    for (int32_t t = created + 1; t <= created + 4; ++t) {
      // Moves the clock by hand in place of RunUntil, because several passes are wanted in each
      // second.
      clock_.SetSeconds(now_ = t);
      // The name appears before the passes of its second, so those passes can already find it.
      if (c.namesArriveAfter && t - created >= c.namesArriveAfter) services_.names[31] = "Late";
      for (int pass = 0; pass < 5; ++pass) scheduler_.Run();
    }
    int notices = 0;
    for (const SentLine& line : services_.lines) notices += line.text == "MSG3481";
    EXPECT_EQ(notices, c.waitNotices);
    // The fourteen lines of the list come after the notices and are printed once, whether or not
    // the name came.
    ASSERT_EQ(services_.lines.size(), static_cast<size_t>(notices) + 14);
    EXPECT_EQ(services_.lines[notices].text, "===========================================");
    EXPECT_EQ(services_.lines[notices].colour, 0u);  // an unknown kind
    EXPECT_EQ(services_.lines[notices + 1].text, c.firstPlace);
    // Counted from the heading at 0: places are 1 to 10, the rule is 11 and the own score 12.
    EXPECT_EQ(services_.lines[notices + 12].text, "MY POINT    :    -5 POINT ");
    EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
  }
}

TEST_F(ScheduledJobsTest, RankingRefusesAShortOrEmptyRecord) {
  // One byte short of the 88-byte record, so no job is made at all.
  EXPECT_EQ(StartRankingDisplay(scheduler_, services_, std::vector<uint8_t>(87, 1)), nullptr);
  std::vector<uint8_t> empty(88, 0);  // packet id 0: nothing to show
  CShowRankingScheduler* job = StartRankingDisplay(scheduler_, services_, empty);
  ASSERT_NE(job, nullptr);
  // A full-sized record with nothing to show does give a job, but a dead one.
  EXPECT_EQ(job->alive, 0);
  EXPECT_TRUE(services_.lines.empty());
}

// --- window refresh --------------------------------------------------------

TEST_F(ScheduledJobsTest, WindowRefreshTicksOnceAfterItsDelay) {
  // Serves only as a recognisable address; the fake stores the pointer and never reads through it.
  int window = 0;
  CSchedule* job = scheduler_.AddSchedule(new CUpdateWindowScheduler(services_, kStart, 2, 77, &window, 1));
  int id = job->id;
  // A delay of 2 is not yet strictly past at kStart + 2, so the refresh may come at kStart + 3 at
  // the earliest.
  RunUntil(kStart + 2);
  EXPECT_TRUE(services_.refreshed.empty());
  RunUntil(kStart + 5);
  ASSERT_EQ(services_.refreshed.size(), 1u);
  EXPECT_EQ(services_.refreshed[0], std::make_pair(77, static_cast<const void*>(&window)));
  // With the job gone, no second refresh can follow.
  EXPECT_EQ(scheduler_.FindSchedule(id), nullptr);
}

}  // namespace
