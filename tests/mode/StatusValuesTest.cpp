// The status values of the map server through the dispatcher and the journal:
// one value by kind (0x00B0) with its chat lines, the long values and the
// level-up by job, the stat block, the raise answers, and every decoder fed
// short and inflated packets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/MapJournal.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusHandlers.h"
#include "mode/handlers/status/StatusPort.h"
#include "mode/handlers/status/StatusValues.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

Bytes Value(uint16_t id, uint16_t kind, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  return {uint8_t(id), uint8_t(id >> 8), uint8_t(kind), uint8_t(kind >> 8),
          uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
Bytes Answer(uint16_t id, uint16_t kind, uint8_t result, uint8_t value) {
  return {uint8_t(id), uint8_t(id >> 8), uint8_t(kind), uint8_t(kind >> 8), result, value};
}

class StatusValuesTest : public ::testing::Test {
 protected:
  StatusValuesTest() {
    journal.facts.messages = {{664, "Banned for %d minutes"}, {665, "Ban lifted"}, {858, "Manner notice"},
                              {3311, "Over %d%%"},           {307, "Over 90"},     {308, "Lighter"},
                              {309, "Under 90"}};
  }
  std::vector<std::string> Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int Count(const std::vector<std::string>& lines, std::string_view start) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
  }
  StatusContext Context() {
    return StatusContext{journal.Port<WindowsPort>(), journal.Port<StatusPort>(), journal.Port<GamePort>(),
                         StatusChangePorts{journal.Port<WindowsPort>(), journal.Port<TextsPort>(),
                                           journal.Port<SessionPort>(), journal.Port<ActorsPort>(),
                                           journal.Port<StatusPort>(), journal.Port<PartyPort>(),
                                           journal.Port<EffectsPort>()}};
  }

  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
  HandlerLog log{journal, dispatcher.Router()};
};

TEST_F(StatusValuesTest, WeightLinesFollowTheThresholdsCrossed) {
  const struct {
    int threshold;
    int32_t maxWeight, before, sent;  // weights in the client's units, the packet's value is ten times
    std::vector<std::string> chat;
  } cases[] = {
      {50, 1000, 490, 510, {"chat 1 \"Over 50%\" colour=0000FF kind=7"}},
      {50, 1000, 910, 880, {"chat 1 \"Under 90\" colour=FFFF00 kind=7"}},
      {89, 1000, 910, 880, {"chat 1 \"Lighter\" colour=FFFF00 kind=7", "chat 1 \"Under 90\" colour=FFFF00 kind=7"}},
      {50, 1000, 100, 950, {"chat 1 \"Over 50%\" colour=0000FF kind=7", "chat 1 \"Over 90\" colour=0000FF kind=7"}},
      {50, 1000, 600, 600, {}},
      {50, 0, 0, 600, {}},  // without a limit no line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.before) + " -> " + std::to_string(c.sent));
    journal.facts.overweightThreshold = c.threshold;
    journal.facts.status = {{24, c.before}, {25, c.maxWeight}};
    const auto lines = Run(Value(0x00B0, 24, c.sent * 10 + 5));
    std::vector<std::string> chat;
    for (const std::string& l : lines)
      if (l.rfind("chat 1", 0) == 0) chat.push_back(l);
    EXPECT_EQ(chat, c.chat);
    EXPECT_EQ(Count(lines, "chat window up"), int(c.chat.size()));
    EXPECT_EQ(journal.facts.status[24], c.sent) << "the value is divided by 10";
  }
  // A limit that shrinks says nothing, even past 90 %.
  journal.facts.status = {{24, 880}, {25, 1000}};
  EXPECT_EQ(Count(Run(Value(0x00B0, 25, 9000)), "chat 1"), 0);
  // One that grows says the lighter lines (50 fixed here).
  journal.facts.status = {{24, 910}, {25, 1000}};
  EXPECT_EQ(Count(Run(Value(0x00B0, 25, 20000)), "chat 1"), 2);
}

TEST_F(StatusValuesTest, MannerAndItsNoticeAndUnchangedValues) {
  auto lines = Run(Value(0x00B0, 4, -30));
  EXPECT_TRUE(Has(lines, "chat 1 \"Banned for 30 minutes\" colour=00FFFF kind=0"));
  EXPECT_TRUE(Has(lines, "actor 2000001 message 21 34 0 0"));
  lines = Run(Value(0x00B0, 4, 0));
  EXPECT_TRUE(Has(lines, "chat 1 \"Ban lifted\" colour=00FFFF kind=0"));
  EXPECT_TRUE(Has(lines, "actor 2000001 message 118"));
  EXPECT_TRUE(Has(Run(Value(0x00B0, 60, -61)), "chat 1 \"Manner notice\" colour=00FFFF kind=0"));
  EXPECT_TRUE(Run(Value(0x00B0, 60, -60)).empty());
  // The same move speed again changes nothing; a new one reaches the player.
  journal.facts.status[0] = 150;
  EXPECT_TRUE(Run(Value(0x00B0, 0, 150)).empty());
  EXPECT_TRUE(Has(Run(Value(0x00B0, 0, 120)), "player move speed 120"));
  // Hit points: stored and refreshed only when they change; kinds without a case do nothing.
  journal.facts.status[5] = 40;
  EXPECT_EQ(Run(Value(0x00B0, 5, 40)), std::vector<std::string>{});
  EXPECT_EQ(Run(Value(0x00B0, 5, 41)), (std::vector<std::string>{"status 5 = 41", "status refreshed"}));
  EXPECT_TRUE(Run(Value(0x00B0, 99, 1)).empty());
  // Status points place the status window's buttons.
  journal.facts.openWindows = {11};
  EXPECT_TRUE(Has(Run(Value(0x00B0, 9, 4)), "window 11 message 35 0 0 0"));
  // The trait map: its entry, then the status window checks its layout.
  EXPECT_EQ(Run(Value(0x00B0, 225, 7)),
            (std::vector<std::string>{"status param 225 = 7", "status window layout checked", "windows refreshed"}));
}

TEST_F(StatusValuesTest, LongValuesAndTheLevelUpByJob) {
  StatusContext c = Context();
  journal.lines.clear();
  ApplyLongStatusValue(c, 1, int64_t{0x1'0000'0005});
  EXPECT_EQ(journal.facts.status[1], int64_t{0x1'0000'0005}) << "experience is kept whole";
  ApplyLongStatusValue(c, 11, int64_t{0x1'0000'0005});
  EXPECT_EQ(journal.facts.status[11], 5) << "a level keeps its low 32 bits";
  EXPECT_TRUE(Has(journal.lines, "player level 5"));
  EXPECT_TRUE(Has(journal.lines, "sound \"levelup.wav\""));

  for (auto [job, effect] : {std::pair{4050, 338}, {4238, 582}, {4000, 371}, {23, 338}, {4316, 582}, {4052, 338}})
    EXPECT_EQ(LevelUpEffect(job), effect) << job;

  // 0x00B1 with the sign widened; the level-up launches the job's effect,
  // opens the notice and marks the menu bar's status icon.
  journal.facts.displayJob = 4238;
  journal.facts.openWindows = {0, 307, 349};
  auto lines = Run(Value(0x00B1, 11, 43));
  EXPECT_TRUE(Has(lines, "effect 582 launched on actor 2000001"));
  EXPECT_TRUE(Has(lines, "window 21 made"));
  EXPECT_TRUE(Has(lines, "window 307 message 6 281 187 1"));
  EXPECT_TRUE(Has(lines, "window 0 message 14 0 0 0"));
  EXPECT_EQ(lines.back(), "window 0 message 60 0 0 0");
  // While a replay plays back no notice window opens; sound and effect stay.
  journal.facts.replayPlaying = true;
  lines = Run(Value(0x00B1, 11, 44));
  EXPECT_FALSE(Has(lines, "window 21 made"));
  EXPECT_TRUE(Has(lines, "sound \"levelup.wav\""));
  // The job level: 50 launches 158, 51 launches 337.
  journal.facts.replayPlaying = false;
  EXPECT_TRUE(Has(Run(Value(0x00B1, 55, 50)), "effect 158 launched on actor 2000001"));
  lines = Run(Value(0x00B1, 55, 51));
  EXPECT_TRUE(Has(lines, "effect 337 launched on actor 2000001"));
  EXPECT_TRUE(Has(lines, "window 49 made"));
  EXPECT_TRUE(Has(lines, "window 307 message 6 281 191 1"));
  // A negative 32-bit value reaches the 64-bit field with its sign.
  Run(Value(0x00B1, 2, -5));
  EXPECT_EQ(journal.facts.status[2], -5);
  // A pet in sight reacts to the level-up.
  journal.facts.pet = true;
  lines = Run(Value(0x00B1, 11, 45));
  EXPECT_TRUE(Has(lines, "game message 148 46"));
}

TEST_F(StatusValuesTest, TheStatBlockAndTheRaiseAnswers) {
  Bytes block = {0xBD, 0x00, 7, 0};
  for (int i = 0; i < 6; ++i) block.push_back(uint8_t(10 + i)), block.push_back(uint8_t(2 + i));
  for (int i = 0; i < 14; ++i) block.push_back(uint8_t(100 + i)), block.push_back(0);
  journal.facts.openWindows = {11};
  const auto lines = Run(block);
  EXPECT_EQ(journal.facts.status[9], 7);
  EXPECT_EQ(journal.facts.status[13], 10);
  EXPECT_EQ(journal.facts.status[18], 15);
  EXPECT_EQ(journal.facts.status[41], 100);
  EXPECT_EQ(journal.facts.status[54], 113);
  EXPECT_TRUE(Has(lines, "raise cost 5 = 7"));
  EXPECT_EQ(lines.back(), "window 11 message 35 0 0 0");

  // A refused raise only ends the waiting; a granted one stores and places.
  EXPECT_EQ(Run(Answer(0x00BC, 13, 0, 50)), std::vector<std::string>{"status raise answered"});
  EXPECT_EQ(journal.facts.status[13], 10);
  auto granted = Run(Answer(0x00BC, 13, 1, 11));
  EXPECT_EQ(granted.front(), "status raise answered");
  EXPECT_EQ(journal.facts.status[13], 11);
  EXPECT_TRUE(Has(granted, "window 11 message 35 0 0 0"));
  EXPECT_TRUE(Has(Run(Answer(0x00BC, 55, 1, 8)), "window 49 made"));
  EXPECT_EQ(Run(Answer(0x00BC, 30, 1, 8)), std::vector<std::string>{"status raise answered"});
  // The trait raise: result 0 ends the waiting only, 1 adds the entry.
  EXPECT_EQ(Run(Answer(0x0B25, 219, 0, 3)), std::vector<std::string>{"status raise answered"});
  EXPECT_EQ(Run(Answer(0x0B25, 219, 1, 3)),
            (std::vector<std::string>{"status raise answered", "status param 219 = 3", "status window layout checked"}));
}

TEST_F(StatusValuesTest, TheStatusRecordPlacesAnOpenStatusWindowAnew) {
  Bytes record(66, 0x41);
  record[0] = 0x1F, record[1] = 0x02;
  EXPECT_TRUE(Run(record).empty());
  journal.facts.openWindows.insert(11);
  EXPECT_EQ(Run(record), std::vector<std::string>{"window 11 message 35 0 0 0"});
  for (const std::string& line : Run(Bytes(record.begin(), record.end() - 1))) EXPECT_EQ(line.rfind("log: ", 0), 0u) << line;
}

TEST_F(StatusValuesTest, ShortAndInflatedPacketsChangeNothing) {
  const std::vector<Bytes> whole = {Value(0x00B0, 5, 41), Value(0x00B1, 1, 9), Answer(0x00BC, 13, 1, 11),
                                    Answer(0x0B25, 219, 1, 3), Bytes(44, 0)};
  for (Bytes packet : whole) {
    if (packet.size() == 44) packet[0] = 0xBD, packet[1] = 0x00;
    const uint16_t id = uint16_t(packet[0] | packet[1] << 8);
    SCOPED_TRACE(id);
    for (size_t cut = 2; cut < packet.size(); ++cut) {
      journal.facts.status.clear();
      const Bytes shortPacket(packet.begin(), packet.begin() + long(cut));
      const auto lines = Run(shortPacket);
      EXPECT_EQ(Count(lines, "status "), 0) << cut;
      EXPECT_TRUE(journal.facts.status.empty()) << cut;
    }
    Bytes inflated = packet;
    inflated.resize(packet.size() + 64, 0xEE);
    Run(inflated);  // read to its declared length, never past the buffer
  }
}

Bytes WideValue(uint16_t kind, int64_t value) {
  Bytes b = {0xCB, 0x0A, uint8_t(kind), uint8_t(kind >> 8)};
  for (int i = 0; i < 8; ++i) b.push_back(uint8_t(static_cast<uint64_t>(value) >> (8 * i)));
  return b;
}

TEST_F(StatusValuesTest, TheWideValuePacketKeepsAll64Bits) {
  Run(WideValue(1, int64_t{0x1'2345'6789}));
  EXPECT_EQ(journal.facts.status[1], int64_t{0x1'2345'6789}) << "base experience above 2^32 - 1";
  Run(WideValue(2, -7));
  EXPECT_EQ(journal.facts.status[2], -7);
  // A level takes its low 32 bits as the narrow packet's does.
  Run(WideValue(11, int64_t{0x1'0000'0009}));
  EXPECT_EQ(journal.facts.status[11], 9);
  const Bytes whole = WideValue(1, 42);
  for (size_t cut = 2; cut < whole.size(); ++cut) {
    journal.facts.status.clear();
    Run(Bytes(whole.begin(), whole.begin() + long(cut)));
    EXPECT_TRUE(journal.facts.status.empty()) << cut;
  }
}

TEST_F(StatusValuesTest, StatusIcon184ComesEndlessAndGoesFirstOneFirst) {
  auto flag = [](uint8_t f) { return Bytes{0xF5, 0x0A, f}; };
  StatusIcon other;
  other.status = 12;
  journal.icons.Add(other);
  Run(flag(1));
  Run(flag(1));
  const std::vector<StatusIcon>& icons = journal.icons.Icons();
  ASSERT_EQ(icons.size(), 3u);
  for (size_t i : {size_t{1}, size_t{2}}) {
    EXPECT_EQ(icons[i].status, 184);
    EXPECT_TRUE(icons[i].endless);
    EXPECT_EQ(icons[i].value, 0);
    EXPECT_EQ(icons[i].total, 9999);
    EXPECT_EQ(icons[i].remaining, 9999);
  }
  Run(flag(0));
  EXPECT_EQ(icons.size(), 2u);
  Run(flag(7));
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].status, 12) << "other statuses stay";
  Run(flag(0));  // none left: nothing to take
  EXPECT_EQ(icons.size(), 1u);
  Run(Bytes{0xF5, 0x0A});  // the id alone
  EXPECT_EQ(icons.size(), 1u);
}

}  // namespace
