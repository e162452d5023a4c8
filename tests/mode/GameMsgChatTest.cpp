// The chat messages of the game mode: every channel's packet, the refusals,
// and the flood check on the fake clock.
#include <functional>

#include "GameMsgFixture.h"

namespace modetest {
namespace {

// A chat packet written independently of the game mode: id, length, text,
// and the 0 byte when the channel sends one.
std::string TextPacket(uint16_t id, const std::string& text, bool terminated = false) {
  // The id goes out low byte first. The two zeros hold the place of the length, which is known
  // only once the text and any 0 byte are in.
  std::vector<uint8_t> bytes = {uint8_t(id), uint8_t(id >> 8), 0, 0};
  bytes.insert(bytes.end(), text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  // The length counts the whole packet, header and closing 0 byte included. "Hero : hello" has 12
  // bytes, so its packet is 16 long and carries 10 00, or 17 and 11 00 when terminated.
  bytes[2] = uint8_t(bytes.size());
  bytes[3] = uint8_t(bytes.size() >> 8);
  return HexOf(bytes);
}

// The expected whisper packet: a 4-byte header, a name field of 24 bytes, then the text without a
// closing 0 byte. Only the low length byte is filled in, so it fits packets of up to 255 bytes.
std::string Whisper(const std::string& name, const std::string& text) {
  std::vector<uint8_t> bytes = {0x96, 0x00, 0, 0};
  bytes.insert(bytes.end(), name.begin(), name.end());
  // Pads the name with zeros up to offset 28, which is 4 + 24, so the text starts at the same
  // place whatever the name's length.
  bytes.resize(28, 0);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes[2] = uint8_t(bytes.size());
  return HexOf(bytes);
}

using GameMsgChatTest = GameMsgTest;

TEST_F(GameMsgChatTest, EveryChannelSendsItsPacket) {
  // The whisper message takes the name as an address in an integer argument, so these arrays must
  // outlive the call.
  static const char kFriend[] = "Friend";
  static const char kSelf[] = "Hero";
  // "Hero : " takes 7 bytes of the line, so these texts give whole lines of exactly 220 and 221
  // bytes, one on each side of the clan channel's limit.
  const std::string clan220(220 - 7, 'x'), clan221(221 - 7, 'x');
  const std::string long361(361 - 7, 'y');  // "Hero : " and 354 bytes
  struct Row {
    const char* what;
    // Changes the facts for this row alone; null keeps the defaults with the line "hello".
    std::function<void(FakeRequests&)> setup;
    int message;
    // The message's first three arguments; the fourth is 0 in every row. In the clamped manner row
    // 0x102 goes out as its low byte 02, and 40000 as 30 75, which is 30000 with the low byte
    // first.
    intptr_t a1, a2, a3;
    // The bytes sent, as hex text. An empty string means that the message must send nothing.
    std::string expected;
  } rows[] = {
      {"public", nullptr, 6, 0, 0, 0, TextPacket(0x00F3, "Hero : hello")},
      {"public with a charset tag", [](FakeRequests& f) { f.tag = "^t"; }, 6, 0, 0, 0,
       TextPacket(0x00F3, "Hero : ^thello")},
      {"public filtered", [](FakeRequests& f) { f.lastChat = "a badword"; }, 6, 0, 0, 0,
       TextPacket(0x00F3, "Hero : a *******")},
      {"public while chat-banned", [](FakeRequests& f) { f.chatBan = true; }, 6, 0, 0, 0, ""},
      {"public without a line", [](FakeRequests& f) { f.lastChat.clear(); }, 6, 0, 0, 0, ""},
      {"party", nullptr, 66, 0, 0, 0, TextPacket(0x0108, "Hero : hello")},
      {"guild without a guild", nullptr, 129, 0, 0, 0, ""},
      {"guild", [](FakeRequests& f) { f.guildId = 5; }, 129, 0, 0, 0, TextPacket(0x017E, "Hero : hello")},
      {"battle", nullptr, 254, 0, 0, 0, TextPacket(0x02DB, "Hero : hello")},
      {"public of 361 bytes, cut at 360", [&](FakeRequests& f) { f.lastChat = long361; }, 6, 0, 0, 0,
       TextPacket(0x00F3, ("Hero : " + long361).substr(0, 360))},
      {"battle of 361 bytes, whole", [&](FakeRequests& f) { f.lastChat = long361; }, 254, 0, 0, 0,
       TextPacket(0x02DB, "Hero : " + long361)},
      {"clan without a clan", nullptr, 289, 0, 0, 0, ""},
      {"clan", [](FakeRequests& f) { f.clan = "C"; }, 289, 0, 0, 0, TextPacket(0x098D, "Hero : hello", true)},
      {"clan of 220 bytes",
       [&](FakeRequests& f) {
         f.clan = "C";
         f.lastChat = clan220;
       },
       289, 0, 0, 0, TextPacket(0x098D, "Hero : " + clan220, true)},
      {"clan of 221 bytes",
       [&](FakeRequests& f) {
         // The clan is set here too, so that only the length can be the reason for the refusal.
         // Unlike a long public line, this one is dropped whole and not cut.
         f.clan = "C";
         f.lastChat = clan221;
       },
       289, 0, 0, 0, ""},
      {"broadcast 0", nullptr, 7, 0, 0, 0, TextPacket(0x0099, "Hero: hello", true)},
      {"broadcast 3", nullptr, 7, 3, 0, 0, TextPacket(0x019C, "hello", true)},
      {"broadcast 4", nullptr, 7, 4, 0, 0, TextPacket(0x0099, "bluehello", true)},
      {"broadcast 5", nullptr, 7, 5, 0, 0, TextPacket(0x019C, "bluehello", true)},
      {"broadcast 6", nullptr, 7, 6, 0, 0, ""},
      {"whisper", nullptr, 11, reinterpret_cast<intptr_t>(kFriend), 0, 0, Whisper("Friend", "hello")},
      {"whisper to oneself", nullptr, 11, reinterpret_cast<intptr_t>(kSelf), 0, 0, ""},
      {"empty line", nullptr, 116, 0, 0, 0, "F3 00 02 00"},
      {"manner point, clamped", nullptr, 117, 5, 0x102, 40000, "49 01 05 00 00 00 02 30 75"},
      {"manner point on server type 3", [](FakeRequests& f) { f.serverType = 3; }, 117, 5, 2, 10, ""},
      {"prohibit list ban", nullptr, 152, 15, 0, 0, "49 01 00 00 00 00 01 0F 00"},
      {"scripted line",
       [](FakeRequests& f) {
         f.dataFileName = "BA_frostjoke.txt";
         // The line ends and the leading tab belong to the file, not to the lines: the next row
         // expects plain "two" from the same text.
         f.dataFile = "one\r\n\ttwo\r\nthree";
         f.rand = 117;  // 117 % 117 + 1: the first line
       },
       165, 1, 0, 0, TextPacket(0x00F3, "Hero : one")},
      {"scripted second line",
       [](FakeRequests& f) {
         f.dataFileName = "DC_scream.txt";
         f.dataFile = "one\r\n\ttwo\r\nthree";
         // 1 % 117 + 1 is 2, the second line.
         f.rand = 1;
       },
       165, 0, 0, 0, TextPacket(0x00F3, "Hero : two")},
      {"scripted line without its file", nullptr, 165, 0, 0, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Fresh facts for each row, or a ban, guild or clan set by one row would leak into the next.
    // The line is filled in before the setup runs, so that a setup can replace or clear it.
    facts = FakeRequests();
    facts.lastChat = "hello";
    if (row.setup) row.setup(facts);
    Start().SendMsg(row.message, row.a1, row.a2, row.a3, 0);
    EXPECT_EQ(Sent(), row.expected);
    // A line that was sent must be gone from the input. Messages 116, 117 and 152 do not send the
    // typed line, and rows that send nothing are left out because refusals differ in what they do
    // with it.
    if (row.message != 116 && row.message != 117 && row.message != 152 && !row.expected.empty()) {
      EXPECT_EQ(facts.lastChat, "");
    }
  }
}

TEST_F(GameMsgChatTest, AWhisperToOneselfClearsTheLineAndKeepsTheTarget) {
  static const char kSelf[] = "Hero";
  CGameMode& mode = Start();
  facts.lastChat = "note";
  mode.SendMsg(11, reinterpret_cast<intptr_t>(kSelf), 0, 0, 0);
  EXPECT_EQ(Sent(), "");
  EXPECT_EQ(facts.lastChat, "");
  EXPECT_EQ(mode.lastChatLine, "note");
  EXPECT_EQ(mode.lastWhisperName, "Hero");
}

// While a replay is recorded (with its option byte), a whisper leaves its
// record: the 25-byte name field and the first 223 bytes of the text.
TEST_F(GameMsgChatTest, AWhisperIsRecordedWithItsFirst223Bytes) {
  static const char kFriend[] = "Friend";
  CGameMode& mode = Start();
  facts.replayState = 2;  // recording
  facts.replayOption = true;
  // Longer than the 223 bytes a record keeps, so the cut shows.
  facts.lastChat = std::string(300, 'w');
  mode.SendMsg(11, reinterpret_cast<intptr_t>(kFriend), 0, 0, 0);
  ASSERT_EQ(facts.recorded.size(), 1u);
  const std::vector<uint8_t>& record = facts.recorded[0];
  // 254 is 6 bytes before the name, 25 for the name field and 223 of text.
  ASSERT_EQ(record.size(), 254u);
  EXPECT_EQ(std::string(record.begin() + 6, record.begin() + 12), "Friend");
  // The name field's last byte stays 0, so the name ends within its field.
  EXPECT_EQ(record[6 + 24], 0);
  EXPECT_EQ(std::string(record.begin() + 31, record.end()), std::string(223, 'w'));
}

TEST_F(GameMsgChatTest, ALineOfferedThreeTimesInARowIsRefused) {
  struct Row {
    int serverType, serviceType;
    // The first row's types refuse the third line; server type 3 or service type 10 alone lifts
    // the rule.
    bool refused;
  } rows[] = {{0, 0, true}, {3, 0, false}, {0, 10, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.serverType * 100 + row.serviceType);
    facts = FakeRequests();
    facts.serverType = row.serverType;
    facts.serviceType = row.serviceType;
    CGameMode& mode = Start();
    for (int i = 0; i < 3; ++i) {
      // Set anew each time, because sending a line clears it.
      facts.lastChat = "same again";
      mode.SendMsg(66, 0, 0, 0, 0);
      // The 40 s gap is longer than the flood check's 30 s window, so the refusal cannot come from
      // lines following each other too quickly.
      clock.Advance(40000);
    }
    EXPECT_EQ(link.sent.size(), row.refused ? 2u : 3u);
    EXPECT_EQ(Lines().find("chat 1 \"#49\" colour=0000FF") != std::string::npos, row.refused);
    Sent();
  }
}

// The flood check: a scenario is a run of public lines sent at a gap; the
// flood reports (0x0149 with kind 2, value 10) and "TOO FAST CHATTING!" are
// counted. The line itself is always sent.
TEST_F(GameMsgChatTest, FloodTableOnTheFakeClock) {
  // Two lines taken in turn, since the same one three times in a row would be refused before it
  // could count as flooding. Both are longer than six bytes, below which repeats are not matched.
  const std::string L = "long line one", M = "other long line";
  auto distinct = [](int n, size_t length) {
    std::vector<std::string> lines;
    // Three digits end each line, so all differ and have exactly the length asked for: the first
    // of length 24 is 21 times 'a' and then "100".
    for (int i = 0; i < n; ++i) lines.push_back(std::string(length - 3, 'a' + i % 26) + std::to_string(100 + i));
    return lines;
  };
  std::vector<std::string> shortAmongLong = distinct(11, 24);
  shortAmongLong[4] = "short 4";
  struct Row {
    const char* what;
    // A strike falls when a line comes for the third time. In L M L M L M the fifth and sixth
    // lines are strikes; a seventh, L, makes the third strike and the report.
    std::vector<std::string> lines;
    // The wait before each line. Eleven lines span ten gaps: 900 ms gives 9 s, 1500 ms gives 15 s
    // and 3100 ms gives 31 s, which is past both time rules.
    uint32_t gapMs;
    int reports;
    bool tooFast;
    bool admin = false;
  } rows[] = {
      {"two strikes", {L, M, L, M, L, M}, 1000, 0, false},
      {"three strikes within 90 s", {L, M, L, M, L, M, L}, 1000, 1, false},
      {"a variant with one more byte counts", {L, M, L + "e", M, L, M, L + "e"}, 1000, 1, false},
      {"lines of six bytes never match", {"abcdef", "xyzxyz", "abcdef", "xyzxyz", "abcdef", "xyzxyz", "abcdef"},
       1000, 0, false},
      {"matches older than 30 s do not count", {L, M, L, M, L, M, L}, 16000, 0, false},
      {"ten lines never reach the time rules", distinct(10, 24), 100, 0, false},
      {"an eleventh line within 10 s", distinct(11, 24), 900, 1, false},
      {"eleven long lines within 30 s", distinct(11, 24), 1500, 1, true},
      {"one short line suppresses the warning", shortAmongLong, 1500, 0, false},
      {"eleven lines over 30 s", distinct(11, 24), 3100, 0, false},
      {"an administrator is not reported", {L, M, L, M, L, M, L}, 1000, 0, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    facts = FakeRequests();
    facts.admin = row.admin;
    CGameMode& mode = Start();
    for (const std::string& line : row.lines) {
      clock.Advance(row.gapMs);
      facts.lastChat = line;
      mode.SendMsg(6, 0, 0, 0, 0);
    }
    EXPECT_EQ(link.Count(0x00F3), row.lines.size());
    EXPECT_EQ(static_cast<int>(link.Count(0x0149)), row.reports);
    // The first byte is enough to tell reports from the public lines, which start with F3. A
    // report holds the id, the number 2000001 in four bytes, the kind 2 and the value 10 in two
    // bytes.
    for (const auto& packet : link.sent)
      if (packet[0] == 0x49) {
        EXPECT_EQ(HexOf(packet), "49 01 81 84 1E 00 02 0A 00");
      }
    EXPECT_EQ(Lines().find("TOO FAST CHATTING!") != std::string::npos, row.tooFast);
    Sent();
  }
}

TEST_F(GameMsgChatTest, StrikesSpreadOverMoreThanNinetySecondsAreNotReported) {
  const std::string L = "long line one", M = "other long line";
  CGameMode& mode = Start();
  // The wait comes before the line, so the strikes below fall at 5, 6, 105, 106 and 107 s on a
  // clock starting at 0.
  auto say = [&](const std::string& line, uint32_t after) {
    clock.Advance(after);
    facts.lastChat = line;
    mode.SendMsg(6, 0, 0, 0, 0);
  };
  for (const std::string& line : {L, M, L, M, L}) say(line, 1000);  // strike 1
  EXPECT_EQ(mode.floodStrikeCount, 1);
  say(M, 1000);  // strike 2
  // After 95 s the earlier lines are too old to match, so L and M must each be said three times
  // again before they strike.
  say(L, 95000);
  say(M, 1000);
  say(L, 1000);
  say(M, 1000);
  say(L, 1000);  // strike 3, 100 s after the first
  EXPECT_EQ(link.Count(0x0149), 0u);
  EXPECT_EQ(mode.floodStrikeCount, 3);
  say(M, 1000);  // strike 4: still 100 s after strike 2
  EXPECT_EQ(link.Count(0x0149), 0u);
  // The count stays at 3 because the oldest strike gives way to the new one; the 90 s are measured
  // over the last three.
  EXPECT_EQ(mode.floodStrikeCount, 3);
  say(L, 1000);  // strike 5: the last three within 90 s
  EXPECT_EQ(link.Count(0x0149), 1u);
  // A report clears the strikes, so the next one needs three new ones.
  EXPECT_EQ(mode.floodStrikeCount, 0);
}

}  // namespace
}  // namespace modetest
