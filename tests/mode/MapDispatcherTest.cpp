// The map-server dispatcher: every packet id classified and treated as its
// class says, the scripts of tests/mode/data against their golden journals
// (also delivered split at every byte), and the handlers' tables: disconnect
// reasons, moves, whispers and broadcasts, chat-length limits, reads past a
// packet's end, and a fuzz of every variable-length id.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "TempDir.h"
#include "ToolRun.h"
#include "journal/MapJournal.h"
#include "journal/MapScript.h"
#include "mode/router/MapDispatcher.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/NamesPort.h"
#include "mode/handlers/guild/GuildPort.h"
#include "mode/handlers/session/SessionHandlers.h"
#include "mode/handlers/common/MapText.h"
#include "network/PacketLengthTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The compiled-in lengths, built once for the whole test program.
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

std::string DataPath(const std::string& name) { return std::string(TIRNAVEL_MODE_TEST_DATA) + "/" + name; }

// A packet of an id with a body: the length field is filled for a packet
// that carries one, and a fixed-length packet is padded (or cut) to its length.
Bytes Packet(uint16_t id, Bytes body = {}) {
  const PacketLengthTable& table = kLengths;
  const int32_t code = table.LengthCode(id);
  Bytes p = {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
  if (code <= 0) {
    const size_t n = 4 + body.size();
    p.push_back(static_cast<uint8_t>(n));
    p.push_back(static_cast<uint8_t>(n >> 8));
    p.insert(p.end(), body.begin(), body.end());
  } else {
    p.insert(p.end(), body.begin(), body.end());
    p.resize(static_cast<size_t>(code), 0);
  }
  return p;
}

Bytes Le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
Bytes Le16(uint16_t v) { return {uint8_t(v), uint8_t(v >> 8)}; }
Bytes Text(std::string_view s, size_t width = 0) {
  Bytes b(s.begin(), s.end());
  if (width) b.resize(width, 0);
  return b;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class MapDispatcherTest : public ::testing::Test {
 protected:
  // Handles one packet and gives the journal lines it made.
  std::vector<std::string> Run(const Bytes& packet) {
    journal.lines.clear();
    dispatcher.Handle(packet.data(), packet.size());
    return journal.lines;
  }
  std::string Journal(const Bytes& packet) {
    std::string all;
    for (const std::string& line : Run(packet)) all += line + "\n";
    return all;
  }
  bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  MapJournal journal{kLengths};
  MapPacketDispatcher dispatcher{journal.Context()};
};

TEST_F(MapDispatcherTest, EveryIdIsRoutedIgnoredAnsweredOrReset) {
  std::map<MapRoute, int> counts;
  for (uint32_t id = 0; id <= 0xFFFF; ++id) ++counts[ClassifyMapPacket(static_cast<uint16_t>(id))];
  EXPECT_EQ(counts[MapRoute::Routed], 690);
  EXPECT_EQ(counts[MapRoute::Ignored], 33);
  EXPECT_EQ(counts[MapRoute::Answered], 84);
  EXPECT_EQ(counts[MapRoute::Reset], 65536 - 690 - 33 - 84);
  struct Case {
    uint16_t id;
    MapRoute route;
  };
  const Case cases[] = {
      {0x0072, MapRoute::Reset},    {0x0073, MapRoute::Routed},   {0x0BBE, MapRoute::Ignored},
      {0x0BBF, MapRoute::Reset},    {0x8073, MapRoute::Reset},    {0x085A, MapRoute::Answered},
      {0x0883, MapRoute::Answered}, {0x0884, MapRoute::Reset},    {0x0917, MapRoute::Answered},
      {0x0940, MapRoute::Answered}, {0x0941, MapRoute::Reset},    {0x0187, MapRoute::Ignored},
      {0x01C7, MapRoute::Routed},   {0x0088, MapRoute::Routed},   {0x0A3B, MapRoute::Routed},
      {0x08AE, MapRoute::Routed},   {0x0100, MapRoute::Reset},    {0x0074, MapRoute::Reset},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyMapPacket(c.id), c.route) << std::hex << c.id;
  // Every handler built sits on a routed id.
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    if (dispatcher.HasHandler(static_cast<uint16_t>(id))) {
      EXPECT_EQ(ClassifyMapPacket(static_cast<uint16_t>(id)), MapRoute::Routed) << std::hex << id;
    }
  }
}

void IgnorePacket(PacketReader&, int&) {}

// The routed ids no handler group takes: none now. An id routed without a
// handler fails; should one ever be routed ahead of its handler, it is listed
// here until the handler comes.
const std::set<uint16_t> kRoutedWithoutAHandler = {};

TEST_F(MapDispatcherTest, OnlyTheListedRoutedIdsLackAHandler) {
  const std::set<uint16_t>& listed = kRoutedWithoutAHandler;
  for (uint16_t id : dispatcher.UnhandledRoutedIds())
    EXPECT_TRUE(listed.count(id)) << "routed id 0x" << std::hex << id << " has no handler and is not on the list";
  for (uint16_t id : listed)
    EXPECT_FALSE(dispatcher.HasHandler(id)) << "0x" << std::hex << id << " has a handler now: take it off the list";
}

TEST_F(MapDispatcherTest, TheRoutingTableIsCheckedAtStartUp) {
  // The groups' table: one handler per id, every id with a length, routed.
  EXPECT_EQ(dispatcher.Check(), std::vector<std::string>{});
  EXPECT_EQ(dispatcher.Router().GroupOf(0x0097), "chat");
  EXPECT_EQ(dispatcher.Router().GroupOf(0x0073), "session");
  // A handler on an id that is not routed, and an adapter that came too late.
  int nothing = 0;
  dispatcher.Router().Group("test", nothing).On<&IgnorePacket>(0x0075);
  journal.Ports().Install<WindowsPort>(journal.Port<WindowsPort>());
  const std::vector<std::string> faults = dispatcher.Check();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "map server: packet 0x0075 of group \"test\" is not a routed id");
  EXPECT_NE(faults[1].find("came after the port was handed out"), std::string::npos);
}

TEST_F(MapDispatcherTest, EachClassIsTreatedAsItSays) {
  for (uint32_t id = 0; id <= 0xFFFF; ++id) {
    const auto id16 = static_cast<uint16_t>(id);
    const Bytes packet = Packet(id16);
    journal.lines.clear();
    const bool kept = dispatcher.Handle(packet.data(), packet.size());
    switch (ClassifyMapPacket(id16)) {
      case MapRoute::Reset: EXPECT_FALSE(kept) << std::hex << id; break;
      case MapRoute::Ignored: EXPECT_TRUE(kept && journal.lines.empty()) << std::hex << id; break;
      case MapRoute::Answered: {
        char line[32];
        const uint16_t answer = static_cast<uint16_t>(id16 + 0x2A);  // the id 0x2A above, alone
        std::snprintf(line, sizeof line, "send %02X %02X", answer & 0xFF, answer >> 8);
        EXPECT_EQ(journal.lines, std::vector<std::string>{line}) << std::hex << id;
        break;
      }
      case MapRoute::Routed: EXPECT_TRUE(kept) << std::hex << id; break;
    }
  }
}

TEST_F(MapDispatcherTest, ScriptsGiveTheirGoldenJournals) {
  for (const char* name :
       {"entry", "chat", "move", "twenty", "reset", "actors", "updates", "effects", "items", "status", "npc",
        "skills", "skillactions", "stores", "party", "chatrooms", "vending", "guild", "orbs", "skilluse", "casting",
        "companions", "rankings", "media", "options", "announcements", "notices", "maptypes", "guildnews", "mail",
        "navigation", "quests", "refine", "barter", "roulette", "swapsets", "styling", "achievements", "parashop",
        "dialog", "slotmachine", "enchant", "offers", "entryqueue"}) {
    MapJournal j{kLengths};
    MapScript script;
    std::string error;
    ASSERT_TRUE(LoadMapScript(ReadFile(DataPath(std::string(name) + ".script")), j, script, error)) << error;
    MapPacketDispatcher d(j.Context());
    PlayMapScript(script, j, d);
    EXPECT_EQ(j.Text(), ReadFile(DataPath(std::string(name) + ".journal"))) << name;
  }
}

TEST_F(MapDispatcherTest, AScriptSplitAtEveryPointGivesOneJournal) {
  const std::string text = ReadFile(DataPath("twenty.script"));
  auto play = [&](size_t split) {
    MapJournal j{kLengths};
    MapScript script;
    std::string error;
    EXPECT_TRUE(LoadMapScript(text, j, script, error)) << error;
    MapPacketDispatcher d(j.Context());
    const Bytes all = script.AllBytes();
    std::vector<uint8_t> buffer;
    j.Receive(all.data(), split);
    DispatchQueuedPackets(j, d, buffer);
    j.Receive(all.data() + split, all.size() - split);
    DispatchQueuedPackets(j, d, buffer);
    return j.Text();
  };
  MapJournal j{kLengths};
  MapScript script;
  std::string error;
  ASSERT_TRUE(LoadMapScript(text, j, script, error));
  const size_t size = script.AllBytes().size();
  const std::string whole = play(size);
  EXPECT_NE(whole.find("seven"), std::string::npos);
  for (size_t split = 0; split < size; ++split) ASSERT_EQ(play(split), whole) << "split at " << split;
  // Byte by byte too.
  MapJournal k{kLengths};
  MapScript s;
  ASSERT_TRUE(LoadMapScript(text, k, s, error));
  MapPacketDispatcher d(k.Context());
  PlayMapScriptInPieces(s, k, d, 1);
  EXPECT_EQ(k.Text(), whole);
}

TEST_F(MapDispatcherTest, DisconnectReasons) {
  struct Case {
    uint8_t code;
    int language;
    std::string text;
  };
  journal.facts.messages = {{3, "m3"}, {4, "m4"}, {264, "m264"}, {579, "m579"}, {1816, "m1816"}, {2347, "m2347"}};
  const Case cases[] = {
      {0, 0, "m3(0)"},      {1, 0, "m4(1)"},       {4, 0, "m264(4)"}, {6, 0, "m3(6)"}, {115, 0, "m2347(115)"},
      {15, 4, "m579(15)"}, {15, 0, "m1816"},       {255, 0, "m3(255)"},
  };
  for (const Case& c : cases) {
    journal.facts.languageType = c.language;
    const std::vector<std::string> lines = Run(Packet(0x0081, {c.code}));
    EXPECT_EQ(lines, (std::vector<std::string>{"disconnect", "message box \"" + c.text + "\"", "game message 2 0"}))
        << int(c.code);
  }
}

TEST_F(MapDispatcherTest, SameMapAndNewMapMoves) {
  journal.facts.mapName = "prontera";
  const Bytes same = Packet(0x0091, Cat({Text("prontera.gat", 16), Le16(5), Le16(6)}));
  std::vector<std::string> lines = Run(same);
  EXPECT_TRUE(Has(lines, "world rebuilt for a teleport"));
  EXPECT_TRUE(Has(lines, "fade out"));
  for (const std::string& l : lines) EXPECT_NE(l.rfind("mode ", 0), 0u) << l;
  EXPECT_EQ(journal.facts.mapName, "prontera");

  // All 16 bytes of the name field used, no 0 byte.
  const Bytes other = Packet(0x0091, Cat({Text("abcdefghijkl.gat", 16), Le16(5), Le16(6)}));
  lines = Run(other);
  EXPECT_TRUE(Has(lines, "mode 1 \"abcdefghijkl.rsw\""));
  EXPECT_TRUE(Has(lines, "wait window \"#121\" count=180"));
  EXPECT_FALSE(Has(lines, "world rebuilt for a teleport"));
  EXPECT_EQ(journal.facts.mapName, "abcdefghijkl");
  // Both remove only the first of the listed status icons and return the mail attachments.
  EXPECT_TRUE(Has(lines, "first status icon of 4/200/201 removed"));
  EXPECT_TRUE(Has(lines, "mail attachments returned"));

  // Names that would leave the map folder change nothing.
  for (const char* bad : {"..\\x.gat", "c:x.gat", "a\x01.gat", ".gat"}) {
    lines = Run(Packet(0x0091, Cat({Text(bad, 16), Le16(5), Le16(6)})));
    ASSERT_EQ(lines.size(), 1u) << bad;
    EXPECT_EQ(lines[0].rfind("log: map server: refused", 0), 0u) << lines[0];
  }
}

TEST_F(MapDispatcherTest, WhispersAndBroadcasts) {
  journal.facts.friends = {"Alice"};
  journal.facts.guildMembers = {"Bob"};
  journal.facts.charName = "Hero";
  struct Case {
    Bytes packet;
    std::string line;  // the main-list line, or "" for none
  };
  auto whisper = [](std::string_view name, std::string_view text, uint32_t flag) {
    return Packet(0x0097, Cat({Text(name, 24), Le32(flag), Text(text), {0}}));
  };
  auto numbered = [](uint32_t number, std::string_view name, std::string_view text) {
    return Packet(0x09DE, Cat({Le32(number), Text(name, 24), {0}, Text(text), {0}}));
  };
  const Case cases[] = {
      {whisper("Alice", "hi", 0), "chat 1 \"[ Friend Alice ] : hi\" colour=00FFFF kind=2 extra=\"Alice\""},
      {numbered(42, "Alice", "hi"), "chat 1 \"[ Friend Alice (C42) ] : hi\" colour=00FFFF kind=2 extra=\"Alice\""},
      {whisper("Bob", "yo", 0), "chat 1 \"[ Member Bob ] : yo\" colour=00FFFF kind=2 extra=\"Bob\""},
      {whisper("Zed", "psst", 0), "chat 1 \"( From Zed ) : psst\" colour=00FFFF kind=2 extra=\"Zed\""},
      {numbered(7, "Zed", "psst"), "chat 1 \"( From Zed [C7] ) : psst\" colour=00FFFF kind=2 extra=\"Zed\""},
      {whisper("GM", "news", 5), "chat 1 \"[ GM ] : news\" colour=00FFFF kind=22 extra=\"GM\""},
      {whisper("Hero", "me", 0), ""},
      // A name field without a 0 byte is cut to 23 characters.
      {whisper("ABCDEFGHIJKLMNOPQRSTUVWX", "x", 0),
       "chat 1 \"( From ABCDEFGHIJKLMNOPQRSTUVW ) : x\" colour=00FFFF kind=2 extra=\"ABCDEFGHIJKLMNOPQRSTUVW\""},
      {Packet(0x009A, Text("ToOl0000FFred", 0)), "chat 1 \"red\" colour=FF0000 kind=22"},
      {Packet(0x009A, Text("blueBlue")), "chat 1 \"Blue\" colour=FFFF00 kind=22"},
      {Packet(0x009A, Text("ssssSys")), "chat 1 \"Sys\" colour=00FFFF kind=13"},
      {Packet(0x009A, Text("Shop#xx: open")), "chat 1 \"Shop: open\" colour=00FFFF kind=22"},
      {Packet(0x009A, Text("#only")), "chat 1 \"#only\" colour=00FFFF kind=22"},
      {Packet(0x009A, Text("plain\0ignored", 13)), "chat 1 \"plain\" colour=00FFFF kind=22"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = Run(c.packet);
    std::vector<std::string> main;
    for (const std::string& l : lines)
      if (l.rfind("chat 1 ", 0) == 0) main.push_back(l);
    if (c.line.empty())
      EXPECT_TRUE(main.empty()) << lines.size();
    else
      EXPECT_EQ(main, std::vector<std::string>{c.line});
  }
  // Where the lines and balloons go.
  std::vector<std::string> lines = Run(Packet(0x009A, Text("ssssSys")));
  EXPECT_FALSE(Has(lines, "chat 19 \"Sys\" colour=00FFFF kind=13"));
  EXPECT_TRUE(Has(lines, "balloon lower line colour=00FFFF \"Sys\""));
  lines = Run(Packet(0x009A, Text("#only")));
  EXPECT_TRUE(Has(lines, "chat 19 \"#only\" colour=00FFFF kind=22"));
  EXPECT_TRUE(Has(lines, "balloon upper line colour=00FFFF \"#only\""));
  // A broadcast's text is cut to 1023 bytes before anything else.
  lines = Run(Packet(0x009A, Text(std::string(1500, 'z'))));
  EXPECT_TRUE(Has(lines, "chat 1 \"" + std::string(1023, 'z') + "\" colour=00FFFF kind=22"));
  // A "micc" text of 392 bytes or more is dropped, 391 shown.
  auto micc = [](size_t n) {
    return Packet(0x009A, Cat({Text("micc"), Text("Dan", 24), Text("00FF00"), Bytes(n, 'q')}));
  };
  EXPECT_TRUE(Run(micc(392)).empty());
  EXPECT_TRUE(Has(Run(micc(391)), "chat 1 \"" + std::string(391, 'q') + "\" colour=00FF00 kind=0 extra=\"Dan\""));
}

TEST_F(MapDispatcherTest, ChatLengthLimits) {
  struct Case {
    uint16_t id;
    size_t textBytes;  // bytes after the fixed part
    bool shown;
  };
  const Case cases[] = {
      {0x008E, 0, false}, {0x008E, 1, true},  {0x008E, 361, true}, {0x008E, 362, false},
      {0x017F, 0, false}, {0x017F, 361, true}, {0x017F, 362, false},
      {0x02DC, 0, false}, {0x02DC, 256, true}, {0x02DC, 257, false},
      {0x008D, 0, false}, {0x008D, 1, true},  {0x008D, 361, true}, {0x008D, 362, false},
      {0x0109, 0, false}, {0x0109, 361, true}, {0x0109, 362, false},
  };
  for (const Case& c : cases) {
    const size_t fixedPart = c.id == 0x02DC ? 28 : (c.id == 0x008D || c.id == 0x0109) ? 4 : 0;
    Bytes body(fixedPart, 0);
    body.resize(fixedPart + c.textBytes, 'w');
    bool shown = false;
    for (const std::string& l : Run(Packet(c.id, body))) shown |= l.rfind("chat 1 ", 0) == 0;
    EXPECT_EQ(shown, c.shown) << std::hex << c.id << std::dec << " with " << c.textBytes;
  }
  // The own line goes only to the chat room while it is open.
  journal.facts.openWindows = {28};
  EXPECT_EQ(Run(Packet(0x008E, Text("hey"))),
            (std::vector<std::string>{"chat 5 \"hey\" colour=007800 kind=0"}));
}

TEST_F(MapDispatcherTest, AReadPastThePacketIsLoggedOnceAndListsAreClamped) {
  // 0x0097 framed with 8 bytes: its name and flag lie past the end.
  const Bytes shortWhisper = {0x97, 0x00, 0x08, 0x00, 'a', 'b', 'c', 'd'};
  std::vector<std::string> lines = Run(shortWhisper);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("0x0097 is shorter than its fields"), std::string::npos);
  EXPECT_TRUE(Run(shortWhisper).empty());
  // A list whose last entry is cut holds only its whole entries.
  lines = Run(Packet(0x00D4, Cat({Text("One", 24), Text("Tw", 10)})));
  EXPECT_EQ(lines, (std::vector<std::string>{"chat window up", "chat 1 \"#3396\" colour=FFFF00 kind=0",
                                             "chat 1 \"One\" colour=FFFF00 kind=0"}));
  lines = Run(Packet(0x018D, Bytes(15, 1)));
  EXPECT_EQ(lines, (std::vector<std::string>{"buttonless box \"#424\""}));
  // A routed id without a handler yet is logged once and dropped.
  for (const uint16_t unhandled : kRoutedWithoutAHandler) {
    EXPECT_EQ(Run(Packet(unhandled)).size(), 1u);
    EXPECT_TRUE(Run(Packet(unhandled)).empty());
  }
}

TEST_F(MapDispatcherTest, MessageNumbersAndFormatsFromTheServerStayBounded) {
  // 0x02C2 with a format of two texts reads them one after the other.
  journal.facts.messages = {{700, "%s+%s"}, {701, "%d%%"}, {702, "%s %s %s %s"}, {703, "%n"}};
  EXPECT_TRUE(Has(Run(Packet(0x02C2, Cat({Le16(700), Text("a"), {0}, Text("b"), {0}}))),
                  "chat 1 \"a+b\" colour=FFFFFF kind=0"));
  // More than three texts: nothing.
  EXPECT_TRUE(Run(Packet(0x02C2, Cat({Le16(702), Text("a"), {0}}))).empty());
  // A format whose conversion takes no text shows itself, unfilled.
  EXPECT_TRUE(Has(Run(Packet(0x02C2, Cat({Le16(701), Text("a"), {0}}))), "chat 1 \"%d%%\" colour=FFFFFF kind=0"));
  EXPECT_TRUE(Has(Run(Packet(0x07E2, Cat({Le16(703), Le32(5)}))), "chat 1 \"%n\" colour=00FFFF kind=0"));
  EXPECT_TRUE(Has(Run(Packet(0x07E2, Cat({Le16(701), Le32(5)}))), "chat 1 \"5%\" colour=00FFFF kind=0"));
}

TEST_F(MapDispatcherTest, ACharacterNameReachesEveryPlaceThatWaitsForIt) {
  journal.facts.messages[581] = "Unknown";
  UpdateCharacterName(journal.Port<NamesPort>(), journal.Port<GuildPort>(), journal.Port<TextsPort>(), 77, "Ines");
  EXPECT_EQ(journal.lines, (std::vector<std::string>{
                               "name dictionary 77 \"Ines\"", "pending online notice of 77 \"Ines\"",
                               "guild member 77 \"Ines\" unless named other than \"Unknown\"",
                               "requested name 77 \"Ines\"", "friend 77 \"Ines\""}));
  // An empty name removes the friend and is delivered to no chat window.
  journal.lines.clear();
  UpdateCharacterName(journal.Port<NamesPort>(), journal.Port<GuildPort>(), journal.Port<TextsPort>(), 78, "");
  EXPECT_EQ(journal.lines.back(), "friend 78 removed");
  EXPECT_EQ(std::count_if(journal.lines.begin(), journal.lines.end(),
                          [](const std::string& l) { return l.rfind("requested name", 0) == 0; }),
            0);
}

TEST_F(MapDispatcherTest, ThePlayTimeNoticeShowsOnceAnHour) {
  const uint32_t login = 5000000;
  const uint32_t hour = 3600000;
  struct Step {
    uint32_t sinceLogin;
    bool shown;
  };
  const Step steps[] = {{hour - 1000, false}, {hour, true}, {hour + 60000, false}, {2 * hour - 1, false},
                        {2 * hour, true},     {5 * hour, true}};
  journal.facts.loginTime = 0;
  ShowPlayTime(dispatcher.Group<SessionContext>(), login + 3 * hour);
  EXPECT_TRUE(journal.lines.empty()) << "no login, no notice";
  journal.facts.loginTime = login;
  for (const Step& s : steps) {
    journal.lines.clear();
    ShowPlayTime(dispatcher.Group<SessionContext>(), login + s.sinceLogin);
    EXPECT_EQ(!journal.lines.empty(), s.shown) << s.sinceLogin;
  }
  // "5 시간이 경과했습니다." and the second line, in CP949.
  ASSERT_EQ(journal.lines.size(), 1u);
  EXPECT_EQ(journal.lines[0].rfind("balloon upper colour=62B0FF \"5 \\xBD\\xC3\\xB0\\xA3", 0), 0u) << journal.lines[0];
  // A replay being played shows none, and the hour it skipped is still due once it ends.
  journal.facts.replayPlaying = true;
  journal.lines.clear();
  ShowPlayTime(dispatcher.Group<SessionContext>(), login + 6 * hour);
  EXPECT_TRUE(journal.lines.empty());
  journal.facts.replayPlaying = false;
  ShowPlayTime(dispatcher.Group<SessionContext>(), login + 6 * hour);
  EXPECT_EQ(journal.lines.size(), 1u);
}

TEST(MapTextTest, FormatMessageFillsOnlyMatchingConversions) {
  struct Case {
    std::string format;
    std::vector<FormatArg> args;
    std::string out;
  };
  const Case cases[] = {
      {"%d players", {int64_t{5}}, "5 players"},
      {"%s got %s", {std::string_view("a"), std::string_view("b")}, "a got b"},
      {"%5d|%-3s|%x|%%", {int64_t{42}, std::string_view("z"), int64_t{255}}, "   42|z  |ff|%"},
      {"%s", {int64_t{1}}, "%s"},                 // a number for a text
      {"%d", {std::string_view("x")}, "%d"},      // a text for a number
      {"%s %s", {std::string_view("a")}, "%s %s"},  // too few values
      {"%s", {std::string_view("a"), int64_t{1}}, "%s"},  // too many
      {"%n%s", {std::string_view("a")}, "%n%s"},  // not a conversion we fill
      {"%p", {int64_t{1}}, "%p"},
      {"50%", {}, "50%"},
      {"%ld and %lld", {int64_t{-1}, int64_t{2}}, "-1 and 2"},
      {"%.2s", {std::string_view("abc")}, "ab"},
  };
  for (const Case& c : cases) {
    std::string out;
    switch (c.args.size()) {
      case 0: out = FormatMessage(c.format, {}); break;
      case 1: out = FormatMessage(c.format, {c.args[0]}); break;
      case 2: out = FormatMessage(c.format, {c.args[0], c.args[1]}); break;
      default: out = FormatMessage(c.format, {c.args[0], c.args[1], c.args[2]}); break;
    }
    EXPECT_EQ(out, c.out) << c.format;
  }
  // Double-byte characters never hide a conversion.
  EXPECT_EQ(CountTextConversions("\xB0%s%s"), 1);
  EXPECT_EQ(CountTextConversions("%%s %s"), 1);
}

TEST(MapTextTest, ServerNamesBecomePathsOnlyWhenPlain) {
  for (const char* good : {"prontera", "moc_fild01", "1@tower", "\xB1\xBC\xB8\xB2"})
    EXPECT_TRUE(IsSafeServerName(good)) << good;
  for (const char* bad : {"", "..", "a/../b", "a\\b", "c:", "a/b", "\x7F", "tab\there"})
    EXPECT_FALSE(IsSafeServerName(bad)) << bad;
  EXPECT_FALSE(IsSafeServerName(std::string(65, 'a')));
  EXPECT_EQ(GetJobBaseClass(4239), 4047);
  EXPECT_EQ(GetJobBaseClass(4014), 4014);
  EXPECT_EQ(GetJobBaseClass(13), 13);
  EXPECT_EQ(GetJobBaseClass(4306), 24);
}

// TIRNAVEL_MAP_FUZZ_ROUNDS and TIRNAVEL_MAP_FUZZ_SEED run it longer or
// otherwise (under the sanitizers: cmake -DTIRNAVEL_SANITIZE=ON).
TEST_F(MapDispatcherTest, FuzzOfEveryVariableLengthId) {
  const char* roundsText = std::getenv("TIRNAVEL_MAP_FUZZ_ROUNDS");
  const char* seedText = std::getenv("TIRNAVEL_MAP_FUZZ_SEED");
  const int rounds = roundsText ? std::max(8, std::atoi(roundsText)) : 200;
  std::mt19937 random(seedText ? static_cast<uint32_t>(std::strtoul(seedText, nullptr, 10)) : 1234u);
  const PacketLengthTable& table = kLengths;
  journal.facts.openWindows = {28, 34, 43, 44, 137};
  journal.facts.actors = {{150, 1002}};
  journal.facts.whisperWindows = {"A"};
  journal.facts.autoReply = true;
  journal.facts.chatLog = true;
  for (uint16_t id : RoutedMapPacketIds()) {
    if (table.LengthCode(id) > 0 || !dispatcher.HasHandler(id)) continue;
    for (int round = 0; round < rounds; ++round) {
      const size_t n = round < 8 ? size_t(round) : random() % (round % 2 ? 64 : 2000);
      Bytes body(n);
      for (uint8_t& b : body) b = static_cast<uint8_t>(random() % 4 ? random() : "%s#:A\0"[random() % 6]);
      const Bytes packet = Packet(id, body);
      // In a block of its own size, so that a read past it is seen (under ASan).
      const std::unique_ptr<uint8_t[]> exact(new uint8_t[packet.size()]);
      std::copy(packet.begin(), packet.end(), exact.get());
      journal.lines.clear();
      EXPECT_TRUE(dispatcher.Handle(exact.get(), packet.size()));
    }
  }
}

#ifdef MAPSCRIPT_TOOL
TEST(MapScriptToolTest, PrintsTheJournalOfAScriptInAnyPieces) {
  testsupport::TempDir dir;
  const std::string expected = ReadFile(DataPath("chat.journal"));
  const std::vector<std::string> options[] = {{}, {"--pieces", "3"}};
  for (const std::vector<std::string>& pieces : options) {
    std::vector<std::string> args = pieces;
    args.push_back(DataPath("chat.script"));
    const testsupport::ToolRun run = testsupport::RunTool(MAPSCRIPT_TOOL, args, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected) << pieces.size();
  }
  const testsupport::ToolRun missing = testsupport::RunTool(MAPSCRIPT_TOOL, {"/nonexistent/x.script"}, dir);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos);
  EXPECT_EQ(testsupport::RunTool(MAPSCRIPT_TOOL, {"--pieces", "0", "x"}, dir).exitCode, 2);
}
#endif

}  // namespace

// A replay's client event (0x08AE: its kind at 2, its own length at 4) reaches
// its handler whole while a replay plays, whatever its kind says as a length;
// one a server sends outside a playback presses nothing.
TEST_F(MapDispatcherTest, AReplaysClientEventIsPlayedWholeAndOnlyInAPlayback) {
  const struct {
    uint16_t kind;
    size_t size;
  } events[] = {{900, 26}, {0x038A, 254}, {910, 54}, {40, 44}};
  for (const auto& e : events) {
    Bytes record(e.size, 0);
    record[0] = 0xAE, record[1] = 0x08;
    record[2] = uint8_t(e.kind), record[3] = uint8_t(e.kind >> 8);
    record[4] = uint8_t(e.size), record[5] = uint8_t(e.size >> 8);
    journal.facts.replayPlaying = true;
    const std::string played = "window event of " + std::to_string(e.size) + " bytes played";
    const std::vector<std::string> lines = Run(record);
    EXPECT_TRUE(Has(lines, played)) << e.kind;
    for (const std::string& line : lines) EXPECT_EQ(line.find("shorter than its fields"), std::string::npos) << line;
    journal.facts.replayPlaying = false;
    EXPECT_FALSE(Has(Run(record), played)) << e.kind;
  }
}

// An empty repair, refine or make-target list opens no window: its notice
// (424) is the box without a button that Enter or Escape closes.
TEST_F(MapDispatcherTest, AnEmptyOfferListShowsItsNoticeWithoutAButton) {
  for (const uint16_t id : {uint16_t{0x01FC}, uint16_t{0x0B65}, uint16_t{0x0221}, uint16_t{0x018D}}) {
    const std::vector<std::string> lines = Run(Packet(id, Bytes{}));
    EXPECT_EQ(lines, (std::vector<std::string>{"buttonless box \"#424\""})) << std::hex << id;
  }
}
