// The playback clock on a fake timer, the speeds, the recorder's filter, the
// packed total time, and the ids the replay must see as they arrive.
#include <gtest/gtest.h>

#include "ReplayTestFiles.h"
#include "TempDir.h"
#include "replay/ReplayMgr.h"

namespace {

class ReplayPlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    replaytest::RecordSample(lengths_, clock_, "s.trf");
    ASSERT_TRUE(mgr_.OpenForReading("s.trf"));
    mgr_.SetState(replay::kPaused);
    mgr_.ResetCounters();
    mgr_.RewindPackets();
  }
  // Runs one frame after ms of real time; the packets released.
  int Frame(uint32_t ms) {
    clock_.Advance(ms);
    mgr_.TickClock();
    int n = 0;
    std::vector<uint8_t> packet;
    uint16_t id = 0;
    while (mgr_.ReadNextPacket(packet, id)) ++n;
    return n;
  }

  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  platform::FakeClock clock_;
  platform::ScopedClock scoped_{&clock_};
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  replay::ReplayMgr mgr_{lengths_};
};

TEST_F(ReplayPlaybackTest, SpeedScalesEachFrameTruncatingToWholeMilliseconds) {
  struct Case {
    float speed;
    uint32_t realMs;
    int32_t clockMs;
  };
  for (const Case& c : {Case{0.25f, 401, 100}, Case{0.5f, 3, 1}, Case{1.0f, 400, 400}, Case{4.0f, 100, 400}}) {
    SCOPED_TRACE(c.speed);
    mgr_.ResetCounters();
    mgr_.SetSpeed(c.speed);
    mgr_.SetState(replay::kPlaying);
    mgr_.StartClock();
    Frame(c.realMs);
    EXPECT_EQ(mgr_.ClockMs(), c.clockMs);
    mgr_.SetState(replay::kPaused);
  }
}

TEST_F(ReplayPlaybackTest, PausingTenSecondsSkipsNoRecords) {
  mgr_.SetState(replay::kPlaying);
  mgr_.StartClock();
  EXPECT_EQ(Frame(0), 1);  // the record at 0 ms
  mgr_.SetState(replay::kPaused);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Frame(100), 0);
  EXPECT_EQ(mgr_.ClockMs(), 0);
  mgr_.SetState(replay::kPlaying);
  EXPECT_EQ(Frame(399), 0);
  EXPECT_EQ(Frame(1), 1);  // 400 ms
  EXPECT_EQ(Frame(1099), 0);
  EXPECT_EQ(Frame(1), 1);  // 1500 ms
}

TEST_F(ReplayPlaybackTest, EndOfDataStopsWithTheClockAtTheTotal) {
  mgr_.SetState(replay::kPlaying);
  mgr_.StartClock();
  EXPECT_EQ(Frame(1999), 3);
  EXPECT_EQ(mgr_.State(), replay::kPlaying);
  clock_.Advance(5000);
  EXPECT_FALSE(mgr_.TickClock());
  EXPECT_EQ(mgr_.ClockMs(), 2000);
  EXPECT_EQ(mgr_.State(), replay::kPaused);
  EXPECT_TRUE(mgr_.PlaybackFlag());
  // A stall of weeks at the highest speed stops at the total, never wrapping.
  mgr_.SetState(replay::kPlaying);
  mgr_.SetSpeed(16.0f);
  clock_.Advance(0xF0000000u);
  EXPECT_FALSE(mgr_.TickClock());
  EXPECT_EQ(mgr_.ClockMs(), 2000);
  // Rewinding plays the records again from the first.
  mgr_.ResetCounters();
  mgr_.RewindPackets();
  mgr_.SetState(replay::kPlaying);
  EXPECT_EQ(Frame(0), 1);
}

TEST(ReplaySpeeds, StepsStopAtTheEndsAndGiveTheirDerivedValues) {
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  for (int i = 0; i < 5; ++i) mgr.SpeedUp();
  EXPECT_EQ(mgr.Speed(), 4.0f);
  EXPECT_EQ(mgr.SpeedIndex(), 5);
  EXPECT_FLOAT_EQ(mgr.SpeedFactor(), 0.6f);
  for (int i = 0; i < 6; ++i) mgr.SlowDown();
  EXPECT_EQ(mgr.Speed(), 0.25f);
  EXPECT_EQ(mgr.InverseSpeed(), 4.0f);
  mgr.SetSpeed(8.0f);
  mgr.SpeedUp();
  mgr.SlowDown();
  EXPECT_EQ(mgr.Speed(), 8.0f);
  mgr.SetSpeed(3.0f);
  EXPECT_EQ(mgr.SpeedIndex(), 0);
  EXPECT_EQ(mgr.SpeedFactor(), 1.0f);
}

TEST(ReplayStates, StoreAndFlagFollowTheStateTable) {
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  struct Case {
    int set, stored;
    bool playback;
  };
  for (const Case& c : {Case{2, 2, false}, Case{4, 1, false}, Case{5, 6, true}, Case{8, 8, true}, Case{9, 1, false},
                        Case{3, 3, false}}) {
    mgr.SetState(c.set);
    EXPECT_EQ(mgr.State(), c.stored) << c.set;
    EXPECT_EQ(mgr.PlaybackFlag(), c.playback) << c.set;
  }
}

TEST(ReplayRecorderFilter, ChatNeedsItsOptionAndTheEventPacketAlwaysGoesIn) {
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  EXPECT_TRUE(mgr.IsRecordable(0x08AE));
  EXPECT_TRUE(mgr.IsRecordable(0x0080));
  EXPECT_FALSE(mgr.IsRecordable(0x0064));  // not marked for replays
  EXPECT_FALSE(mgr.IsRecordable(0xFFFF));  // unknown
  EXPECT_TRUE(mgr.IsRecordable(0x008D));
  uint8_t options[10] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
  mgr.SetOptions(options);
  EXPECT_FALSE(mgr.IsRecordable(0x008D));
  EXPECT_FALSE(mgr.IsRecordable(0x02DC));
  EXPECT_TRUE(mgr.IsRecordable(0x08AE));
}

TEST(ReplayTotalTime, PacksHoursMinutesAndSeconds) {
  EXPECT_EQ(replay::PackTotalTime(3723000), 1u | (2u << 16) | (3u << 24));
  EXPECT_EQ(replay::PackTotalTime(999), 0u);
}

TEST(ReplayMenuIcons, PlaybackBlocksAllButTheFreeIconsAndTheirOptions) {
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  EXPECT_FALSE(mgr.IsMenuActionBlocked(300));
  mgr.SetState(replay::kPlaying);
  EXPECT_TRUE(mgr.IsMenuActionBlocked(300));
  EXPECT_FALSE(mgr.IsMenuActionBlocked(196));
  EXPECT_FALSE(mgr.IsMenuActionBlocked(187));
  uint8_t options[10] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 1};
  mgr.SetOptions(options);
  EXPECT_TRUE(mgr.IsMenuActionBlocked(187));
}

TEST(ReplayServerType, ClientTypeTwoPlaysTheFourKindsItAccepts) {
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  struct Case {
    int stored, client;
    bool playable;
  };
  for (const Case& c : {Case{0, 2, true}, Case{13, 2, true}, Case{5, 2, false}, Case{5, 5, true}, Case{0, 1, false}}) {
    replay::RecordingStart start;
    start.serverType = c.stored;
    mgr.SetInfo(start);
    EXPECT_EQ(mgr.IsPlayableOnServer(c.client), c.playable) << c.stored << " on " << c.client;
  }
}

// The ids a receive loop hands the replay on their way follow its state:
// every one while recording, the kept map-property packets otherwise; the
// table stays where it is for a loop that holds it.
TEST(ReplayPassingIds, EveryIdWhileThePollRecordsElseTheKeptOnes) {
  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr mgr(lengths);
  const uint8_t* ids = mgr.PassingIds();
  auto passing = [&] {
    std::vector<uint16_t> found;
    for (uint32_t id = 0; id <= 0xFFFF; ++id)
      if (ids[id]) found.push_back(static_cast<uint16_t>(id));
    return found;
  };
  const std::vector<uint16_t> kept = {0x01D6, 0x099B};
  EXPECT_EQ(passing(), kept);
  for (int state : {replay::kRecording, replay::kRecordingMapChange, replay::kPlaying, replay::kRecording,
                    replay::kIdle}) {
    SCOPED_TRACE(state);
    const bool wasRecording = mgr.PollRecording();
    mgr.SetState(state);
    EXPECT_EQ(mgr.PassingIds(), ids);
    // A recording passes every id from the moment it starts; one that stops
    // during a poll passes them until the next poll begins.
    EXPECT_EQ(passing().size(), state == replay::kRecording || wasRecording ? 0x10000u : kept.size());
    mgr.BeginPoll();
    EXPECT_EQ(passing().size(), state == replay::kRecording ? 0x10000u : kept.size());
  }
  EXPECT_EQ(passing(), kept);
}

}  // namespace
