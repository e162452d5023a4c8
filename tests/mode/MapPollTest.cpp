// The map-server packets over a real connection to a scripted server on
// 127.0.0.1: a script sent in small pieces gives the golden journal, the
// probes are answered on the wire, an unknown id drops the rest; the game
// mode's poll takes no packets inside a handler's modal box while it keeps
// the connection pumped; and the connection's link hands each batch in place.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <fstream>
#include <sstream>

#include "FakeServer.h"
#include "GameModeFixture.h"
#include "journal/MapJournal.h"
#include "journal/MapScript.h"
#include "mode/router/ConnectionLink.h"
#include "mode/router/MapDispatcher.h"
#include "mode/router/MapPacketRoutes.h"
#include "mode/router/PacketRouter.h"
#include "platform/input/EventPump.h"
#include "fakes/mode/game/GameModePortsFakes.h"

namespace {

using testsupport::ByteString;
using testsupport::FakeServer;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Journal lines of the link (sends, resets) travel on the wire instead.
std::string WithoutLinkLines(const std::string& text) {
  std::istringstream in(text);
  std::string out, line;
  while (std::getline(in, line))
    if (line.rfind("send ", 0) != 0 && line.rfind("reset queues", 0) != 0) out += line + "\n";
  return out;
}

TEST(MapPollTest, AScriptSentInPiecesOverTheWireGivesTheGoldenJournal) {
  const std::string data = TIRNAVEL_MODE_TEST_DATA;
  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  MapJournal journal{lengths};
  MapScript script;
  std::string error;
  ASSERT_TRUE(LoadMapScript(ReadFile(data + "/twenty.script"), journal, script, error)) << error;
  const std::string expected = WithoutLinkLines(ReadFile(data + "/twenty.journal"));

  FakeServer server;
  ASSERT_TRUE(server.IsListening());
  CTovConnection connection;
  ConnectionLink link(connection, platform::TerminationFlag());
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = server.Port();
  ASSERT_TRUE(link.Connect(address));
  ASSERT_TRUE(server.Accept()) << server.LastError();
  MapPacketDispatcher dispatcher(MapHandlerContext{link, journal, journal.Ports()});

  const std::vector<uint8_t> all = script.AllBytes();
  std::vector<uint8_t> buffer;
  ByteString answers;
  for (size_t at = 0; at < all.size(); at += 7) {
    const size_t n = std::min<size_t>(7, all.size() - at);
    const size_t before = connection.RecvQueue().GetSize();
    ASSERT_TRUE(server.Send(ByteString(all.begin() + at, all.begin() + at + n)));
    // Each piece is taken before the next is sent, so that packets get cut anywhere.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (connection.RecvQueue().GetSize() < before + n && std::chrono::steady_clock::now() < deadline) link.Poll();
    DispatchQueuedPackets(link, dispatcher, buffer);
    ByteString more = server.ReadAvailable();
    answers.insert(answers.end(), more.begin(), more.end());
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (journal.Text() != expected && std::chrono::steady_clock::now() < deadline) {
    link.Poll();
    DispatchQueuedPackets(link, dispatcher, buffer);
  }
  EXPECT_EQ(journal.Text(), expected);
  // The two probes were answered with their bare ids.
  while (answers.size() < 4 && std::chrono::steady_clock::now() < deadline) {
    link.Poll();
    ByteString more = server.ReadAvailable();
    answers.insert(answers.end(), more.begin(), more.end());
  }
  EXPECT_EQ(answers, (ByteString{0x41, 0x09, 0x6A, 0x09}));
  EXPECT_EQ(connection.RecvQueue().GetSize(), 0u);
}

// Handlers that open a modal box: the box runs frames of the game mode,
// whose poll must not take the next packet.
class ModalHandlers : public FakeMapPacketHandlers {
 public:
  bool Handle(const uint8_t*, size_t) override {
    ++handled;
    if (handled == 1 && mode) {
      const size_t queued = link->incoming.size();
      const int polls = link->polls;
      mode->PollNetwork();  // a frame of the modal loop
      nestedTaken = queued - link->incoming.size();
      nestedPolls = link->polls - polls;
    }
    return true;
  }
  CGameMode* mode = nullptr;
  modetest::FakeLink* link = nullptr;
  int handled = 0;
  size_t nestedTaken = 0;
  int nestedPolls = 0;
};

class MapModalTest : public modetest::GameModeTest {};

TEST_F(MapModalTest, AModalBoxInsideAHandlerPollsTheConnectionButTakesNoPacket) {
  ModalHandlers handlers;
  mode = std::make_unique<CGameMode>(
      fakes.shell.modeContext,
      Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}}, link, session,
             windows, handlers, &scheduler}),
      camera);
  mode->OnInit("field.rsw");
  handlers.mode = mode.get();
  handlers.link = &link;
  link.incoming.push_back({0x93, 0x00});
  link.incoming.push_back({0x93, 0x00});
  mode->PollNetwork();
  EXPECT_EQ(handlers.handled, 2);
  EXPECT_EQ(handlers.nestedTaken, 0u);
  EXPECT_EQ(handlers.nestedPolls, 1);
}

// The character server's account id, still queued when the game mode polls
// first, is dropped whole (not while fewer than 4 bytes are there) and no
// packet is taken in that frame.
TEST_F(MapModalTest, TheAccountIdWaitTakesFourBytesAndNoPacketThatFrame) {
  Enter();
  session.accountIdPending = true;
  link.unframed = 3;
  link.incoming.push_back({0x93, 0x00});
  mode->PollNetwork();
  EXPECT_TRUE(session.accountIdPending);
  EXPECT_EQ(link.incoming.size(), 1u);
  link.unframed = 6;
  mode->PollNetwork();
  EXPECT_FALSE(session.accountIdPending);
  EXPECT_EQ(link.unframed, 2u);
  EXPECT_EQ(link.incoming.size(), 1u);
  mode->PollNetwork();
  EXPECT_EQ(link.incoming.size(), 0u);
  // During a replay the wait is not applied.
  session.accountIdPending = true;
  session.replay = true;
  link.incoming.push_back({0x93, 0x00});
  mode->PollNetwork();
  EXPECT_EQ(link.incoming.size(), 0u);
  EXPECT_EQ(link.unframed, 2u);
}

}  // namespace

namespace {

// A termination signal in the middle of a flood ends the frame's batch: the
// main loop gets the request at its next message pump, within the grace.
TEST(MapPollTest, ATerminationRequestEndsTheBatch) {
  struct Handlers : FakeMapPacketHandlers {
    bool Handle(const uint8_t*, size_t) override {
      if (++handled == 10) platform::RequestTermination();
      return true;
    }
    int handled = 0;
  } handlers;
  modetest::FakeLink link;
  for (int i = 0; i < 5000; ++i) link.incoming.push_back({0x7F, 0x00, 0, 0, 0, 0});
  std::vector<uint8_t> buffer;
  EXPECT_EQ(DispatchQueuedPackets(link, handlers, buffer), 10u);
  EXPECT_EQ(link.incoming.size(), 4990u);
  platform::ClearTerminationRequest();
  EXPECT_EQ(DispatchQueuedPackets(link, handlers, buffer), 4990u);
}

}  // namespace

namespace {

// The connection's link hands a batch in one walk of the receive queue, each
// packet where it lies: nothing is copied, and what a handler does to the
// connection meanwhile cannot move or change the packet it reads.
class ConnectionBatchTest : public ::testing::Test {
 protected:
  // What the handlers saw of each packet, and what they do on the way.
  struct Handlers : FakeMapPacketHandlers {
    bool Handle(const uint8_t* packet, size_t length) override {
      seen.emplace_back(packet, packet + length);
      places.push_back(packet);
      if (during) during(seen.size());
      // The packet still holds its bytes after whatever the handler did.
      intact = intact && std::equal(seen.back().begin(), seen.back().end(), packet);
      return !(length >= 2 && (packet[0] | packet[1] << 8) == unknownId);
    }
    PacketRouter* DirectRoutes() override { return router; }
    std::vector<std::vector<uint8_t>> seen;
    std::vector<const uint8_t*> places;
    std::function<void(size_t)> during;
    uint16_t unknownId = 0x0100;
    bool intact = true;
    PacketRouter* router = nullptr;  // the direct table the link may read
  };

  void Queue(const std::vector<std::vector<uint8_t>>& packets, size_t partial = 0) {
    std::vector<uint8_t> bytes;
    for (const auto& p : packets) bytes.insert(bytes.end(), p.begin(), p.end());
    bytes.insert(bytes.end(), kPartial.begin(), kPartial.begin() + static_cast<ptrdiff_t>(partial));
    connection.InjectReceived(bytes.size(), bytes.data());
  }
  size_t Dispatch() { return DispatchQueuedPackets(link, handlers, buffer); }
  size_t Queued() const { return connection.RecvQueue().GetSize(); }

  const std::vector<uint8_t> kFixed = {0x7F, 0x00, 1, 2, 3, 4};               // 6 bytes
  const std::vector<uint8_t> kText = {0x8E, 0x00, 7, 0, 'a', 'b', 'c'};        // length field 7
  const std::vector<uint8_t> kUnknown = {0x00, 0x01};                          // the handlers do not know it
  const std::vector<uint8_t> kPartial = {0x7F, 0x00, 9, 9, 9, 9};              // sent in part
  CTovConnection connection;
  ConnectionLink link{connection, platform::TerminationFlag()};
  Handlers handlers;
  std::vector<uint8_t> buffer;
};

TEST_F(ConnectionBatchTest, EveryWholePacketIsHandedWhereItLiesInOrderAndAPartOneWaits) {
  Queue({kFixed, kText, kFixed}, 3);
  const uint8_t* queue = connection.RecvQueue().Data();
  EXPECT_EQ(Dispatch(), 3u);
  ASSERT_EQ(handlers.seen, (std::vector<std::vector<uint8_t>>{kFixed, kText, kFixed}));
  EXPECT_EQ(handlers.places, (std::vector<const uint8_t*>{queue, queue + 6, queue + 13}));
  EXPECT_TRUE(buffer.empty());  // no copy was made
  EXPECT_EQ(Queued(), 3u);      // the packet not yet whole
}

TEST_F(ConnectionBatchTest, WhatEndsABatch) {
  struct Case {
    const char* what;
    std::function<void(ConnectionLink&, size_t)> during;  // at the handler of the packet number given
    size_t handed;
    size_t left;  // bytes still queued after the batch
  };
  const Case cases[] = {
      {"an id no handler knows drops the rest", nullptr, 2, 0},
      {"a termination request leaves the rest queued",
       [](ConnectionLink&, size_t n) {
         if (n == 1) platform::RequestTermination();
       },
       1, 2 + 6},
      {"a reset of the queues drops the rest",
       [](ConnectionLink& link, size_t n) {
         if (n == 1) link.ResetQueues();
       },
       1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    connection.ResetQueues();
    handlers = Handlers{};
    handlers.during = c.during ? [this, &c](size_t n) { c.during(link, n); } : std::function<void(size_t)>();
    Queue({kFixed, kUnknown, kFixed});
    EXPECT_EQ(Dispatch(), c.handed);
    EXPECT_EQ(Queued(), c.left);
    platform::ClearTerminationRequest();
  }
  // After a termination request the rest comes with the next batch.
  connection.ResetQueues();
  handlers = Handlers{};
  handlers.during = [](size_t n) {
    if (n == 1) platform::RequestTermination();
  };
  Queue({kFixed, kText, kFixed});
  EXPECT_EQ(Dispatch(), 1u);
  platform::ClearTerminationRequest();
  handlers.during = nullptr;
  EXPECT_EQ(Dispatch(), 2u);
  EXPECT_EQ(handlers.seen.size(), 3u);
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(ConnectionBatchTest, AHandlerThatReceivesPollsOrInjectsFindsNothingAndItsPacketStays) {
  size_t nestedReceived = 0;
  handlers.during = [&](size_t n) {
    if (n != 1) return;
    std::vector<uint8_t> nested;
    nestedReceived += link.ReceivePacket(nested);
    nestedReceived += link.TakeBytes(2);
    link.Poll();
    nestedReceived += DispatchQueuedPackets(link, handlers, nested);  // a nested batch takes nothing
    connection.InjectReceived(kText.size(), kText.data());           // goes in front of what is left
  };
  Queue({kFixed, kFixed});
  EXPECT_EQ(Dispatch(), 1u);  // an injection ends the batch after the packet at hand
  EXPECT_EQ(nestedReceived, 0u);
  EXPECT_TRUE(handlers.intact);
  handlers.during = nullptr;
  EXPECT_EQ(Dispatch(), 2u);
  EXPECT_EQ(handlers.seen, (std::vector<std::vector<uint8_t>>{kFixed, kText, kFixed}));
}

// The receive time is stored when packets are taken (by a batch, with or
// without a direct table, or one at a time): the time the poll they were
// taken in read, however much later it is asked for. Taking nothing or only
// a partial packet leaves it. A batch whose handler runs frames that poll
// meanwhile (a box it waits for) stores the time of the last of those polls.
TEST_F(ConnectionBatchTest, TheReceiveTimeMovesOnlyAfterPacketsWereTaken) {
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  PacketRouter router("map server", &IsRoutedMapPacket);
  enum class Stamp { kNone, kPoll, kLastNestedPoll };
  struct Step {
    const char* what;
    std::function<void()> take;
    Stamp stamp;
  };
  uint32_t nestedPoll = 0;
  const std::vector<Step> steps = {
      {"a batch", [&] { Queue({kFixed}); Dispatch(); }, Stamp::kPoll},
      {"nothing queued", [&] { Dispatch(); }, Stamp::kNone},
      {"a partial packet", [&] { Queue({}, 3); Dispatch(); }, Stamp::kNone},
      {"a batch over the direct table",
       [&] {
         connection.ResetQueues();
         handlers.router = &router;
         Queue({kText});
         Dispatch();
         handlers.router = nullptr;
       },
       Stamp::kPoll},
      {"one packet",
       [&] {
         Queue({kFixed});
         std::vector<uint8_t> one;
         link.ReceivePacket(one);
       },
       Stamp::kPoll},
      {"a failed receive",
       [&] {
         std::vector<uint8_t> none;
         link.ReceivePacket(none);
       },
       Stamp::kNone},
      {"a batch whose handler's frames poll",
       [&] {
         const size_t first = handlers.seen.size() + 1;  // the batch's first packet
         handlers.during = [&, first](size_t n) {
           if (n != first) return;
           for (int frame = 0; frame < 3; ++frame) {
             clock.Advance(1000);
             link.Poll();
             nestedPoll = platform::GetTickMs();
           }
         };
         Queue({kFixed, kText});
         Dispatch();
         handlers.during = nullptr;
       },
       Stamp::kLastNestedPoll},
  };
  link.StampTimes(platform::GetTickMs());
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const uint32_t before = link.LastReceiveTime();
    clock.Advance(50);
    link.Poll();
    const uint32_t polled = platform::GetTickMs();
    clock.Advance(5);  // the packets are taken later in the poll
    step.take();
    clock.Advance(5000);  // the keep-alive asks a while later
    const uint32_t want = step.stamp == Stamp::kPoll ? polled : step.stamp == Stamp::kNone ? before : nestedPoll;
    EXPECT_EQ(link.LastReceiveTime(), want);
    EXPECT_EQ(link.LastReceiveTime(), want) << "a second ask";
  }
}

// With a direct table the link calls a routed id's handler itself and hands
// Handle the rest (an id routed without a handler, an id with a handler that
// is not routed); the tap sees the ids its table names at that packet, before
// the handler; a packet not yet whole still waits, and a broken length drops
// the stream after the packets before it.
struct DirectSeen {
  std::vector<std::string> lines;
  std::vector<uint8_t>* tapIds = nullptr;
};
void OnDirectText(PacketReader& in, DirectSeen& s) {
  const std::span<const uint8_t> text = in.Rest();
  s.lines.push_back("text " + std::string(text.begin(), text.end()));
  (*s.tapIds)[0x007F] = 1;  // from here on the tap wants the fixed packets too
}
void OnIgnoredId(PacketReader&, DirectSeen& s) { s.lines.push_back("ignored id"); }
void TapInto(void* self, std::span<const uint8_t> packet) {
  static_cast<std::vector<std::vector<uint8_t>>*>(self)->emplace_back(packet.begin(), packet.end());
}

TEST_F(ConnectionBatchTest, RoutedIdsReachTheirHandlerFromTheDirectTableAndTheTapSeesWhatItNames) {
  ASSERT_EQ(ClassifyMapPacket(0x008E), MapRoute::Routed);
  ASSERT_EQ(ClassifyMapPacket(0x007F), MapRoute::Routed);
  ASSERT_EQ(ClassifyMapPacket(0x0077), MapRoute::Ignored);
  const std::vector<uint8_t> ignored = {0x77, 0x00, 1, 2, 3};  // 5 bytes
  ASSERT_EQ(connection.Lengths().LengthCode(0x0077), 5);
  PacketRouter router("map server", &IsRoutedMapPacket);
  std::vector<uint8_t> tapIds(0x10000, 0);
  tapIds[0x008E] = 1;
  DirectSeen direct{{}, &tapIds};
  router.Group("test", direct).On<&OnDirectText>(0x008E).On<&OnIgnoredId>(0x0077);
  handlers.router = &router;
  std::vector<std::vector<uint8_t>> tapped;
  const PacketTap tap{tapIds.data(), false, &TapInto, &tapped};
  Queue({kFixed, kText, ignored, kFixed}, 3);
  EXPECT_EQ(link.DispatchTapped(handlers, buffer, tap), 4u);
  EXPECT_EQ(direct.lines, std::vector<std::string>{"text abc"});
  EXPECT_EQ(handlers.seen, (std::vector<std::vector<uint8_t>>{kFixed, ignored, kFixed}));
  EXPECT_EQ(tapped, (std::vector<std::vector<uint8_t>>{kText, kFixed}));
  EXPECT_EQ(Queued(), 3u);

  // A tap for every packet, and an id no handler knows: the queue is dropped.
  tapped.clear();
  const PacketTap every{nullptr, true, &TapInto, &tapped};
  Queue({kText, kUnknown, kFixed});
  EXPECT_EQ(link.DispatchTapped(handlers, buffer, every), 2u);
  EXPECT_EQ(tapped.size(), 2u);
  EXPECT_EQ(Queued(), 0u);

  // A length field below 4: the packets before it are handed, then the
  // stream is dropped.
  direct.lines.clear();
  const std::vector<uint8_t> broken = {0x8E, 0x00, 3, 0, 'x'};
  Queue({kText, broken, kText});
  EXPECT_EQ(link.DispatchTapped(handlers, buffer, tap), 1u);
  EXPECT_EQ(direct.lines, std::vector<std::string>{"text abc"});
  EXPECT_EQ(Queued(), 0u);
  EXPECT_EQ(connection.DroppedStreams(), 1u);
}

// A map-server change connects inside a handler: nothing more the old server
// sent is handed, and the queue starts empty for the new one.
TEST_F(ConnectionBatchTest, AConnectInsideAHandlerEndsTheBatchAndEmptiesTheQueue) {
  FakeServer server;
  ASSERT_TRUE(server.IsListening());
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = server.Port();
  handlers.during = [&](size_t n) {
    if (n == 1) link.Connect(address);
  };
  Queue({kFixed, kText, kFixed});
  EXPECT_EQ(Dispatch(), 1u);
  EXPECT_TRUE(handlers.intact);
  EXPECT_EQ(Queued(), 0u);
  link.Disconnect();
}

}  // namespace
