// The packet router: ids reach their group's handler with the group's context,
// the table check names second handlers and ids without a length, a packet
// shorter than its fields is logged once per id, a receive loop's framed
// packet reaches only a direct id's handler; the recording ports of the
// journal write each call's line and answer from the registered facts; and
// the port set hands out each port's adapter, a missing one being a fault.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "journal/PortCalls.h"
#include "mode/router/PacketRouter.h"
#include "mode/router/PortSet.h"
#include "network/PacketLengthTable.h"

namespace {

struct CountContext {
  std::vector<std::string> seen;
};

void OnFixed(PacketReader& in, CountContext& c) { c.seen.push_back("fixed " + std::to_string(in.U32())); }
void OnVariable(PacketReader& in, CountContext& c) {
  c.seen.push_back("variable " + std::to_string(in.DeclaredLength()) + " " + std::to_string(in.U8()));
}
void OnOther(PacketReader&, CountContext& c) { c.seen.push_back("other"); }

// 0x1001 fixed 6, 0x1002 variable.
PacketLengthTable Lengths() { return PacketLengthTable({"1001:6 1002:4+ 1003:2"}); }

struct Logged {
  std::vector<std::string> lines;
  static void Line(void* sink, std::string_view line) { static_cast<Logged*>(sink)->lines.emplace_back(line); }
};

TEST(PacketRouter, IdsReachTheirGroupsHandlerWithItsContext) {
  const PacketLengthTable lengths = Lengths();
  PacketRouter router("test server");
  CountContext a, b;
  router.Group("first", a).On<&OnFixed>(0x1001).On<&OnVariable>(0x1002);
  router.Group("second", b).On<&OnOther>(0x1003);
  EXPECT_TRUE(router.Check(lengths).empty());
  EXPECT_EQ(router.HandledIds(), (std::vector<uint16_t>{0x1001, 0x1002, 0x1003}));
  EXPECT_EQ(router.GroupOf(0x1002), "first");
  EXPECT_EQ(router.GroupOf(0x1004), "");

  const uint8_t fixed[] = {0x01, 0x10, 7, 0, 0, 0};
  const uint8_t variable[] = {0x02, 0x10, 5, 0, 9};
  const uint8_t other[] = {0x03, 0x10};
  const uint8_t unknown[] = {0x04, 0x10, 4, 0};
  EXPECT_EQ(router.Dispatch(fixed, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(router.Dispatch(variable, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(router.Dispatch(other, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(router.Dispatch(unknown, lengths), PacketRouter::Result::NoHandler);
  EXPECT_EQ(router.Dispatch(std::span<const uint8_t>(fixed, 1), lengths), PacketRouter::Result::Broken);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"fixed 7", "variable 5 9"}));
  EXPECT_EQ(b.seen, (std::vector<std::string>{"other"}));
}

TEST(PacketRouter, TheCheckNamesSecondHandlersAndIdsWithoutALength) {
  PacketRouter router("test server");
  CountContext a, b;
  router.Group("first", a).On<&OnFixed>(0x1001, 0x2000);
  router.Group("second", b).On<&OnOther>(0x1001);
  const std::vector<std::string> faults = router.Check(Lengths());
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0],
            "test server: packet 0x1001 has a second handler in group \"second\" (the first, in group \"first\", "
            "stays)");
  EXPECT_EQ(faults[1], "test server: packet 0x2000 of group \"first\" has no length in the packet-length table");
  // A self-framed pseudo-packet needs no length.
  const uint16_t selfFramed[] = {0x2000};
  EXPECT_EQ(router.Check(Lengths(), selfFramed).size(), 1u);
  // The first handler stays.
  const uint8_t fixed[] = {0x01, 0x10, 1, 0, 0, 0};
  router.Dispatch(fixed, Lengths());
  EXPECT_EQ(a.seen.size(), 1u);
  EXPECT_TRUE(b.seen.empty());
}

TEST(PacketRouter, APacketShorterThanItsFieldsIsLoggedOncePerId) {
  const PacketLengthTable lengths = Lengths();
  PacketRouter router("test server");
  Logged log;
  router.SetLog(&Logged::Line, &log);
  CountContext a;
  router.Group("first", a).On<&OnVariable>(0x1002);
  // Declared 4 bytes: the handler's one byte field reads past the end.
  const uint8_t shortPacket[] = {0x02, 0x10, 4, 0};
  // Declares more than it holds: the handler is not called.
  const uint8_t cut[] = {0x02, 0x10, 9, 0, 1};
  EXPECT_EQ(router.Dispatch(shortPacket, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(router.Dispatch(shortPacket, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(router.Dispatch(cut, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"variable 4 0", "variable 4 0"}));
  EXPECT_EQ(log.lines, (std::vector<std::string>{"test server: packet 0x1002 is shorter than its fields (4 bytes)"}));
}

bool BelowThird(uint16_t id) { return id < 0x1003; }

// A receive loop hands a framed packet to the router's direct table: only the
// direct ids' handlers are called from it, each reading after its header; a
// packet shorter than its fields is logged as Dispatch logs it; anything else
// is left to the caller with nothing done.
TEST(PacketRouter, AFramedPacketReachesOnlyADirectIdsHandler) {
  const PacketLengthTable lengths = Lengths();
  PacketRouter router("test server", &BelowThird);
  Logged log;
  router.SetLog(&Logged::Line, &log);
  CountContext a;
  router.Group("first", a).On<&OnFixed>(0x1001).On<&OnVariable>(0x1002).On<&OnOther>(0x1003);
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    bool taken;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"a fixed packet's reader starts after its id", {0x01, 0x10, 7, 0, 0, 0}, true, {"fixed 7"}},
      {"a variable packet's reader starts after its length", {0x02, 0x10, 5, 0, 9}, true, {"variable 5 9"}},
      {"a short packet reads 0 past its end", {0x02, 0x10, 4, 0}, true, {"variable 4 0"}},
      {"a handled id that is not direct", {0x03, 0x10}, false, {}},
      {"an id without a handler", {0x04, 0x10, 4, 0}, false, {}},
      {"the highest id", {0xFF, 0xFF, 4, 0}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    a.seen.clear();
    const PacketHeader header = ReadPacketHeader(c.packet, lengths);
    ASSERT_EQ(header.length, c.packet.size());
    EXPECT_EQ(router.DispatchFramed(c.packet, header), c.taken);
    EXPECT_EQ(a.seen, c.seen);
  }
  EXPECT_EQ(log.lines, (std::vector<std::string>{"test server: packet 0x1002 is shorter than its fields (4 bytes)"}));
  // A receive loop reads the table's address once for its batch: a handler
  // added meanwhile (by a packet's handler) is found by the next packet.
  const PacketRouter::DirectRoute* const table = router.DirectTable();
  router.Group("late", a).On<&OnOther>(0x0FFF);
  const std::vector<uint8_t> late = {0xFF, 0x0F, 4, 0};
  a.seen.clear();
  EXPECT_TRUE(router.DispatchFramed(table, late, ReadPacketHeader(late, lengths)));
  EXPECT_EQ(a.seen, std::vector<std::string>{"other"});
  a.seen.clear();
  // The id left out stays in the table for Dispatch and the check.
  const uint8_t other[] = {0x03, 0x10};
  EXPECT_EQ(router.Dispatch(other, lengths), PacketRouter::Result::Handled);
  EXPECT_EQ(a.seen, std::vector<std::string>{"other"});
  EXPECT_EQ(router.GroupOf(0x1003), "first");
}

// A port as features write them, and its recording as the journal writes it.
class SamplePort {
 public:
  virtual ~SamplePort() = default;
  virtual void Chat(int type, std::string_view text, uint32_t colour) = 0;
  virtual bool MakeWindow(int id) = 0;
  virtual bool HasWindow(int id) = 0;
  virtual int Level() = 0;
};

class RecordingSamplePort : public SamplePort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void Chat(int type, std::string_view text, uint32_t colour) override {
    Record("chat", type, text, journal::Field{"colour", journal::Hex{colour, 6}});
  }
  bool MakeWindow(int id) override {
    Record("make window", id);
    return Ask<bool>("make window", id);
  }
  bool HasWindow(int id) override { return Ask<bool>("window", id); }
  int Level() override { return AskOr<int>(1, "level"); }
};

class Journal : public PortCalls {
 public:
  void Called(std::string_view, std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

TEST(RecordedPort, CallsAreJournalledAndQuestionsAnsweredFromTheFacts) {
  Journal journal;
  std::set<int> open;
  journal.Answer("window", [&](int id) { return open.count(id) != 0; });
  journal.Answer("make window", [](int) { return true; });
  journal.OnCall("make window", [&](int id) { open.insert(id); });
  RecordingSamplePort port(journal);
  port.Chat(1, "say \"hi\"\x01", 0x00FFFF);
  EXPECT_FALSE(port.HasWindow(6));
  EXPECT_TRUE(port.MakeWindow(6));
  EXPECT_TRUE(port.HasWindow(6));
  EXPECT_EQ(port.Level(), 1);  // no fact: the recording's fallback
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"chat 1 \"say \\\"hi\\\"\\x01\" colour=00FFFF", "make window 6"}));
  // An answerer of other value types is a fault the journal shows.
  journal.Answer("level", [](int) { return 5; });
  EXPECT_EQ(port.Level(), 1);
  EXPECT_EQ(journal.lines.back(), "answer of another type for level");
}

// A test's port over the recording takes the methods it overrides; the rest
// are still journalled and answered from the facts.
TEST(RecordedPort, ATestsPortOverTheRecordingJournalsWhatItDoesNotTake) {
  Journal journal;
  journal.Answer("level", [] { return 4; });
  class Windows : public RecordingSamplePort {
   public:
    using RecordingSamplePort::RecordingSamplePort;
    bool HasWindow(int) override { return true; }
  } port(journal);
  port.Chat(1, "a", 0);
  port.Chat(1, "b", 0);
  EXPECT_TRUE(port.HasWindow(3));
  EXPECT_EQ(port.Level(), 4);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"chat 1 \"a\" colour=000000", "chat 1 \"b\" colour=000000"}));
}

// A port whose calls change the facts without a line, and a call the journal
// does not write.
class CountingPort {
 public:
  virtual ~CountingPort() = default;
  virtual void Count(int by) = 0;
  virtual int Total() = 0;
};

class RecordingCountingPort : public CountingPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  void Count(int by) override {
    Unrecorded("count");
    Effect("count", by);
  }
  int Total() override { return Ask<int>("total"); }
};

TEST(RecordedPort, EffectsWithoutALineChangeTheFacts) {
  Journal journal;
  int total = 0;
  journal.OnCall("count", [&](int by) { total += by; });
  journal.Answer("total", [&] { return total; });
  RecordingCountingPort port(journal);
  port.Count(2);
  port.Count(3);
  EXPECT_EQ(port.Total(), 5);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(journal::HexText(0xAB, 4), "00AB");
  EXPECT_EQ(journal::Quoted("a\"b"), "\"a\\\"b\"");
}

TEST(PortSet, AnAdapterIsFoundByItsPortAndComesBeforeThePortIsHandedOut) {
  Journal journal;
  PortSet ports;
  RecordingSamplePort adapter(journal);
  ports.Install<SamplePort>(adapter);
  EXPECT_EQ(&ports.Get<SamplePort>(), &adapter);
  EXPECT_TRUE(ports.Faults().empty());
  // An adapter that comes after its port was handed out is a fault, and the
  // port handed out stays.
  RecordingSamplePort late(journal);
  ports.Install<SamplePort>(late);
  EXPECT_EQ(&ports.Get<SamplePort>(), &adapter);
  ASSERT_EQ(ports.Faults().size(), 1u);
  EXPECT_NE(ports.Faults()[0].find("came after the port was handed out"), std::string::npos);
}

// Whoever makes the handlers installs every port they reach: a port handed
// out without one stops the program, naming the port, rather than answer
// by itself.
TEST(PortSet, APortWithoutAnAdapterIsAWiringFault) {
  Journal journal;
  PortSet ports;
  RecordingSamplePort adapter(journal);
  ports.Install<SamplePort>(adapter);
  EXPECT_DEATH(ports.Get<CountingPort>(),
               "the client was put together without the adapter of the map-server port .*CountingPort");
}

}  // namespace
