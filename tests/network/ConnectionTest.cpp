/*
 * Drives the client connection against a real loopback server: connecting, sending, receiving,
 * holding, keying and losing the link. Outgoing bytes pass from Send into the send queue, or into
 * the held queue while a hold is on, and Poll moves what is due. Received bytes wait in a queue
 * that outlives the socket. The tests set the clock by hand and compare what the server end reads
 * with the packets handed to Send.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <vector>

#include "NetTestUtil.h"
#include "network/PacketLengthTable.h"
#include "platform/ScopedOverride.h"
#include "platform/Socket.h"

using namespace nettest;
using testsupport::Bytes;
using testsupport::FakeServer;

namespace {

// Adds nothing to ConnectionFixture but the suite name. Googletest builds a new fixture object for
// each test, so the connection, the queues and the counters start afresh.
class Connection : public ConnectionFixture {};

TEST_F(Connection, SendGoesOutStampedAndReceivedBytesQueueUp) {
  ConnectToServer();
  ByteString p = Packet(0x007D, 2, 0);
  ASSERT_TRUE(conn.Send(p.size(), p.data()));
  // The packet id travels low byte first, so 0x007D arrives as 7D 00.
  EXPECT_TRUE(server.Expect(Bytes({0x7D, 0x00}))) << server.LastError();
  ASSERT_EQ(sendTimes.size(), 1u);
  EXPECT_EQ(sendTimes[0], clock.TickMs());

  Deliver(Bytes({1, 2, 3, 4, 5}));
  uint8_t out[8];
  // With true as the last argument Recv takes the full count or nothing; with false it takes
  // whatever is there, up to the count.
  EXPECT_EQ(conn.Recv(out, 4, true), 4);
  EXPECT_EQ(out[3], 4);
  EXPECT_EQ(conn.Recv(out, 4, true), 0);  // 1 of 4 queued: exact takes nothing
  EXPECT_EQ(conn.RecvQueue().GetSize(), 1u);
  EXPECT_EQ(conn.Recv(out, 4, false), 1);
  EXPECT_EQ(out[0], 5);
}

TEST_F(Connection, HostTextWithPortReplacesAddressAndPort) {
  ServerAddress a;
  a.SetAddress("0.0.0.1");  // unusable; the host text must win
  a.port = 1;
  a.SetHost(server.HostText());
  ASSERT_TRUE(conn.Connect(a));
  EXPECT_TRUE(server.Accept()) << server.LastError();
}

TEST_F(Connection, UnresolvedHostNameStillTakesThePortAfterTheColon) {
  ServerAddress a;
  a.SetAddress("127.0.0.1");
  a.port = 1;
  // The text before the colon is empty, so the address set above stays and only port 1 is
  // replaced.
  a.SetHost(":" + std::to_string(server.Port()));  // no name to look up
  ASSERT_TRUE(conn.Connect(a));
  EXPECT_TRUE(server.Accept()) << server.LastError();
}

TEST_F(Connection, BadAddressFailsAndLeavesTheSocketClosed) {
  ServerAddress a;
  a.SetAddress("not an address");
  a.port = server.Port();
  EXPECT_FALSE(conn.Connect(a));
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_EQ(boxes.Count(), 0u);
}

// Every connection goes to the server end; one to port 1 is refused.
uint16_t serverPort = 0;
// Rewrites the destination in place and returns true, or returns false to make the connect fail.
// The address is in network byte order.
bool ToTheServer(uint32_t& address, uint16_t& port) {
  if (port == 1) return false;
  address = htonl(INADDR_LOOPBACK);
  port = serverPort;
  return true;
}

TEST_F(Connection, AConnectRouteSendsEveryConnectionWhereItSaysAndLooksNoNameUp) {
  // The route is a plain function and cannot capture the fixture, so the port reaches it through
  // this variable, which must be set before the first Connect.
  serverPort = server.Port();
  platform::ScopedOverride<platform::ConnectRoute> route(platform::SetConnectRoute, &ToTheServer);
  ServerAddress outside;
  outside.SetAddress("192.0.2.1");  // an address for documentation: nobody is there
  outside.port = 40000;
  ASSERT_TRUE(conn.Connect(outside));
  EXPECT_TRUE(server.Accept()) << server.LastError();
  conn.Disconnect();
  EXPECT_FALSE(conn.Connect(Loopback(1)));
  EXPECT_FALSE(conn.IsOpen());
  // "localhost" would be found without the route; with it no name server is asked.
  EXPECT_FALSE(platform::ResolveHostIPv4("localhost").has_value());
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(Connection, RefusedConnectIsReportedByPoll) {
  uint16_t port = server.Port();
  server.StopListening();
  // A refusal on loopback may come back from Connect itself or later through Poll; both are
  // accepted, and both must leave the socket closed.
  if (!conn.Connect(Loopback(port))) {
    EXPECT_FALSE(conn.IsOpen());
    return;
  }
  bool failed = false;
  EXPECT_TRUE(PumpUntil(conn, [&] { return failed; }, &failed));
  EXPECT_FALSE(conn.IsOpen());
  // The failure has been reported by now, so polling the closed connection returns true again.
  EXPECT_TRUE(conn.Poll());
}

TEST_F(Connection, PeerCloseMidPacketKeepsReceivedBytesAndReportsOnce) {
  ConnectToServer();
  ByteString login = Packet(0x0064, 55, 1);
  // Only 10 of the packet's 55 bytes arrive, so RecvPacket below must return false and leave the
  // partial packet queued.
  Deliver(ByteString(login.begin(), login.begin() + 10));
  server.Close();
  bool failed = false;
  ASSERT_TRUE(PumpUntil(conn, [&] { return failed; }, &failed));
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_GE(closedCount, 1);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 10u);
  EXPECT_TRUE(conn.Poll());  // later polls find the socket closed
  std::vector<uint8_t> buffer(kPacketBufferSize);
  EXPECT_FALSE(conn.RecvPacket(buffer.data()));
  EXPECT_EQ(conn.RecvQueue().GetSize(), 10u);
}

TEST_F(Connection, ResetByPeerClosesWithoutKillingTheProcess) {
  ConnectToServer();
  // These bytes are queued on the client before the reset, which must not take them away.
  Deliver(Bytes({0x7D, 0x00}));
  server.Reset();
  bool failed = false;
  ASSERT_TRUE(PumpUntil(conn, [&] { return failed; }, &failed));
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_EQ(conn.RecvQueue().GetSize(), 2u);
}

TEST_F(Connection, WritingToAClosedPeerIsAFailedSendNotASignal) {
  ConnectToServer();
  server.Reset();
  ByteString p = Packet(0x0089, 11, 0);
  bool dropped = false;
  // The first sends can still succeed, because the reset may not have reached this end yet. On
  // POSIX a write to such a socket raises SIGPIPE by default, which would end the test program
  // instead of making Send return false.
  for (int i = 0; i < 200 && !dropped; ++i) {
    ByteString copy = p;
    dropped = !conn.Send(copy.size(), copy.data());
    WaitSocket(conn.Socket(), 5);
  }
  ASSERT_TRUE(dropped);
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_EQ(conn.SendQueue().GetSize(), 0u);
  // The mode hears of the loss at its next poll, once.
  EXPECT_FALSE(conn.Poll());
  EXPECT_TRUE(conn.Poll());
}

TEST_F(Connection, SendWhileClosedDropsButStillKeysTheId) {
  conn.SetPacketKeys(&keys);
  // The state goes from 0 to 0x10000, and its upper half gives the key 1; the next step gives 2.
  keys.Seed(0, 1, 0x10000);  // every key 1, 2, 3, ...
  ByteString p = Packet(0x0089, 11, 0);
  EXPECT_FALSE(conn.Send(p.size(), p.data()));
  // Send keys the caller's own buffer, turning 0x0089 into 0x0088. A key is used up even though
  // the packet is dropped.
  EXPECT_EQ(GetPacketId(p.data()), 0x0089 ^ 1);
  EXPECT_EQ(conn.SendQueue().GetSize(), 0u);
  EXPECT_EQ(sendTimes.size(), 1u);
}

TEST_F(Connection, SendWhileBlockedLeavesBufferAndKeyStreamAlone) {
  conn.SetPacketKeys(&keys);
  keys.Seed(0, 1, 0x10000);
  ConnectToServer();
  conn.SetBlocked(true);
  ByteString p = Packet(0x0089, 11, 0);
  ByteString before = p;
  // The block is checked before the packet is keyed or stamped, so the same buffer can be sent
  // again later.
  EXPECT_FALSE(conn.Send(p.size(), p.data()));
  EXPECT_EQ(p, before);
  EXPECT_TRUE(sendTimes.empty());
  EXPECT_EQ(conn.SendQueue().GetSize(), 0u);
  conn.SetBlocked(false);
  ASSERT_TRUE(conn.Send(p.size(), p.data()));
  ByteString keyed = before;
  // 0x89 becomes 0x88. Had the blocked send used up a key, the second one would give 0x8B.
  keyed[0] ^= 1;  // the first key, not the second
  EXPECT_TRUE(server.Expect(keyed)) << server.LastError();
}

TEST_F(Connection, KeyedIdsLeaveInOrderAndTheTopBitIsNeverTouched) {
  ConnectToServer();
  conn.SetPacketKeys(&keys);
  keys.Seed(0x12345678, 0x41C64E6D, 0x3039);
  ByteString expected;
  // Repeats the key recurrence apart from the connection's stream, so a skipped or doubled key
  // puts all later ids out of step.
  PacketKeyStream mirror{0x12345678, 0x41C64E6D, 0x3039};
  for (int i = 0; i < 20; ++i) {
    ByteString p = Packet(0x8089, 11, static_cast<uint8_t>(i));
    mirror.state = mirror.state * mirror.multiplier + mirror.addend;
    // The mask leaves 15 bits, so the high bit of 0x8089 survives whatever the key is.
    uint16_t key = static_cast<uint16_t>((mirror.state >> 16) & 0x7FFF);
    // Copied before Send, which changes p in place. Only the two id bytes differ from the plain
    // packet.
    ByteString want = p;
    want[0] ^= static_cast<uint8_t>(key);
    want[1] ^= static_cast<uint8_t>(key >> 8);
    EXPECT_TRUE(want[1] & 0x80);
    expected.insert(expected.end(), want.begin(), want.end());
    ASSERT_TRUE(conn.Send(p.size(), p.data()));
  }
  EXPECT_TRUE(server.Expect(expected)) << server.LastError();
}

TEST_F(Connection, HeldPacketsGoOutInOrderBehindQueuedOnes) {
  ConnectToServer();
  uint32_t now = clock.TickMs();
  conn.SetSendNotBefore(now + 1000);
  ByteString a = Packet(0x0089, 11, 0xA0), b = Packet(0x0089, 11, 0xB0), c = Packet(0x007D, 2, 0),
             d = Packet(0x0085, 10, 0xD0);
  // Send writes into the buffer it gets, so it is handed a temporary copy and the original stays
  // fit for comparing.
  ASSERT_TRUE(conn.Send(a.size(), ByteString(a).data()));
  EXPECT_EQ(conn.SendQueue().GetSize(), a.size());  // waits for the clock
  conn.SetHoldSend(true);
  for (ByteString* p : {&b, &c, &d}) ASSERT_TRUE(conn.Send(p->size(), ByteString(*p).data()));
  // b, c and d make 11 + 2 + 10 = 23 held bytes, while the 11 of a stay in the send queue.
  // Releasing the hold appends them behind a, for 34.
  EXPECT_EQ(conn.HeldQueue().GetSize(), b.size() + c.size() + d.size());
  EXPECT_EQ(conn.SendQueue().GetSize(), a.size());
  conn.SetHoldSend(false);
  EXPECT_EQ(conn.HeldQueue().GetSize(), 0u);
  EXPECT_EQ(conn.SendQueue().GetSize(), a.size() + b.size() + c.size() + d.size());

  clock.Advance(1000);  // the clock must be past the time, not at it
  EXPECT_TRUE(conn.Poll());
  EXPECT_EQ(conn.SendQueue().GetSize(), a.size() + b.size() + c.size() + d.size());
  clock.Advance(1);
  ASSERT_TRUE(PumpUntil(conn, [&] { return conn.SendQueue().GetSize() == 0; }));
  ByteString all = a;
  for (ByteString* p : {&b, &c, &d}) all.insert(all.end(), p->begin(), p->end());
  EXPECT_TRUE(server.Expect(all)) << server.LastError();
}

TEST_F(Connection, ClearHeldQueueAndConnectReleaseRules) {
  ConnectToServer();
  conn.SetHoldSend(true);
  ByteString p = Packet(0x007D, 2, 0);
  ASSERT_TRUE(conn.Send(p.size(), ByteString(p).data()));
  conn.ClearHeldQueue();
  // Ending a hold moves held bytes to the send queue; after the clear there are none to move.
  conn.SetHoldSend(false);
  EXPECT_EQ(conn.SendQueue().GetSize(), 0u);

  // Held bytes leave on the current socket when the next connect starts.
  conn.SetHoldSend(true);
  ByteString q = Packet(0x0085, 10, 3);
  ASSERT_TRUE(conn.Send(q.size(), ByteString(q).data()));
  FakeServer second;
  ASSERT_TRUE(conn.Connect(Loopback(second.Port())));
  // Connect also ends the hold, so later packets for the new server are not held back.
  EXPECT_FALSE(conn.IsHoldingSends());
  EXPECT_TRUE(server.Expect(q)) << server.LastError();
  EXPECT_TRUE(second.Accept()) << second.LastError();
}

TEST_F(Connection, DisconnectKeepsReceivedBytesAndEmptiesTheRest) {
  ConnectToServer();
  Deliver(Bytes({0x7D, 0x00, 0x89}));
  // A send time in the future keeps the packet in the send queue, so that Disconnect has something
  // to discard.
  conn.SetSendNotBefore(clock.TickMs() + 5000);
  ByteString p = Packet(0x007D, 2, 0);
  ASSERT_TRUE(conn.Send(p.size(), p.data()));
  conn.Disconnect();
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_EQ(conn.SendQueue().GetSize(), 0u);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 3u);
  EXPECT_EQ(closedCount, 1);
  conn.Disconnect();  // safe when closed
  EXPECT_TRUE(server.WaitClientClosed()) << server.LastError();
}

TEST_F(Connection, ResetQueuesAndPollSetError) {
  ConnectToServer();
  Deliver(Bytes({1, 2, 3}));
  conn.ResetQueues();
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  conn.PollSetError();
  EXPECT_FALSE(conn.IsError());
  server.Reset();
  // PollSetError returns nothing, so the loss is seen through IsOpen.
  ASSERT_TRUE(PumpUntil(conn, [&] {
    conn.PollSetError();
    return !conn.IsOpen();
  }));
}

TEST_F(Connection, InitWinsockStartsTheSocketLayer) {
  EXPECT_TRUE(InitWinsock());
  // Destroyed after ShutdownWinsock has run, so the destructor of a connection that was not opened
  // must cope with that.
  CTovConnection connection;
  EXPECT_FALSE(connection.IsOpen());
  ShutdownWinsock();
}

}  // namespace
