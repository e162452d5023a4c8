// The map-server packets over a real connection to a scripted server on
// 127.0.0.1: a script sent in small pieces gives the golden journal, the
// probes are answered on the wire, an unknown id drops the rest; and the game
// mode's poll takes no packets inside a handler's modal box while it keeps
// the connection pumped.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "FakeServer.h"
#include "GameModeFixture.h"
#include "mode/router/ConnectionLink.h"
#include "mode/router/MapDispatcher.h"
#include "mode/journal/MapJournal.h"
#include "mode/journal/MapScript.h"
#include "platform/input/EventPump.h"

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
  ConnectionLink link(connection, nullptr);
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
class ModalHandlers : public MapPacketHandlers {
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
      GameModeContext{WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}},
                      link, session, windows, handlers, &scheduler},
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
  struct Handlers : MapPacketHandlers {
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
