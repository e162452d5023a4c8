// A hostile server (fixed seeds): random bytes, length fields of 0xFFFF and
// below 4, headers cut in half, floods, and valid and invalid packets mixed and
// sent in pieces down to single bytes. The client must not crash, read past
// what arrived (run under AddressSanitizer), hang, or let one poll or its
// receive queue grow with what the server sends.
#include <gtest/gtest.h>

#include <vector>

#include <atomic>
#include <chrono>

#include "NetTestUtil.h"
#include "network/PacketLengthTable.h"

using namespace nettest;
using testsupport::FakeServer;
using testsupport::PutU16;

namespace {

class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
  ByteString Bytes(size_t n) {
    ByteString out(n);
    for (uint8_t& b : out) b = static_cast<uint8_t>(Next());
    return out;
  }

 private:
  uint32_t state_;
};

// Waits a little for bytes to read (bounded; the socket is always writable).
void WaitReadable(int fd) {
  pollfd entry{};
  entry.fd = fd;
  entry.events = POLLIN;
  ::poll(&entry, 1, 20);
}

class HostileServer : public ConnectionFixture {
 protected:
  // Takes every whole packet queued now; each must be a whole, sane packet.
  size_t TakeAll(ByteString* taken = nullptr) {
    size_t count = 0;
    uint16_t length = 0;
    std::vector<uint8_t> packet(kPacketBufferSize);
    while (conn.RecvPacket(packet.data(), &length)) {
      EXPECT_GE(length, 2);
      if (taken) taken->insert(taken->end(), packet.data(), packet.data() + length);
      if (++count > 100000) {
        ADD_FAILURE() << "the receive loop does not end";
        break;
      }
    }
    return count;
  }
};

// A server that sends as fast as it can: every poll takes a bounded number of
// bytes, the queue stays bounded, and once it is full the server is cut off
// with a message.
TEST_F(HostileServer, AFloodIsTakenInBoundedBitesAndThenCutOff) {
  ConnectToServer();
  std::atomic<bool> stop{false};
  server.Start({FakeServer::CallStep([&](FakeServer& s) {
    Random random(41);
    const ByteString chunk = random.Bytes(256 * 1024);
    for (size_t sent = 0; sent < (64u << 20) && !stop; sent += chunk.size())
      if (!s.Send(chunk)) break;  // the client has closed
    return true;
  })});

  size_t polls = 0;
  bool lost = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!lost && std::chrono::steady_clock::now() < deadline) {
    const size_t before = conn.RecvQueue().GetSize();
    lost = !conn.Poll();
    ++polls;
    if (lost) break;
    const size_t after = conn.RecvQueue().GetSize();
    ASSERT_LE(after - before, kRecvBytesPerPump) << "poll " << polls;
    ASSERT_LE(after, kMaxRecvQueueSize);
    ASSERT_LE(conn.RecvQueue().BufferSize(), 2 * kMaxRecvQueueSize);
    WaitReadable(conn.Socket());
  }
  stop = true;
  ASSERT_TRUE(lost) << "the flood was never cut off";
  EXPECT_GE(polls, kMaxRecvQueueSize / kRecvBytesPerPump);
  EXPECT_FALSE(conn.IsOpen());
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u) << "nothing of the flood is used";
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("more data than the client can take"), std::string::npos);
  server.Wait();
}

// A fast but honest server whose packets the frames take out: each poll takes
// a bounded bite, the queue holds at most one bite and a partial packet, and
// the connection stays.
TEST_F(HostileServer, AFastStreamThatIsConsumedIsNeverCutOff) {
  ConnectToServer();
  const ByteString packet = VarPacket(0x0069, 1500, 3);
  std::atomic<bool> stop{false};
  server.Start({FakeServer::CallStep([&](FakeServer& s) {
    ByteString burst;
    for (int i = 0; i < 100; ++i) burst.insert(burst.end(), packet.begin(), packet.end());
    for (size_t sent = 0; sent < (256u << 20) && !stop; sent += burst.size())
      if (!s.Send(burst)) break;
    return true;
  })});

  // More than the queue could hold goes through, one bounded bite per frame.
  size_t packets = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int frame = 0; packets * packet.size() < kMaxRecvQueueSize + kRecvBytesPerPump; ++frame) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << packets << " packets arrived";
    const size_t before = conn.RecvQueue().GetSize();
    ASSERT_TRUE(conn.Poll()) << "frame " << frame;
    ASSERT_LE(conn.RecvQueue().GetSize() - before, kRecvBytesPerPump);
    ByteString taken;
    packets += TakeAll(&taken);
    for (size_t at = 0; at < taken.size(); at += packet.size())
      ASSERT_EQ(ByteString(taken.begin() + at, taken.begin() + at + packet.size()), packet);
    ASSERT_LT(conn.RecvQueue().GetSize(), packet.size());
    WaitReadable(conn.Socket());
  }
  EXPECT_EQ(boxes.Count(), 0u);
  stop = true;
  conn.Disconnect();
  server.Wait();
}

// One piece of a hostile stream.
ByteString HostileSegment(Random& random) {
  static const uint16_t kIds[] = {0x007D, 0x0069, 0x0073, 0x0063, 0x0075, 0x0064, 0x0B36, 0xFFFF, 0x0000};
  ByteString out;
  switch (random.Below(6)) {
    case 0:  // a valid fixed-length packet
      return Packet(0x0073, 11, static_cast<uint8_t>(random.Next()));
    case 1:  // a valid variable packet, now and then of the largest length
      return VarPacket(0x0069, random.Below(8) == 0 ? 0xFFFF : static_cast<uint16_t>(4 + random.Below(300)),
                       static_cast<uint8_t>(random.Next()));
    case 2:  // a length field that cannot cover its own header
      PutU16(out, random.Below(2) ? 0x0069 : 0x0063);
      PutU16(out, static_cast<uint16_t>(random.Below(4)));
      return out;
    case 3:  // an unknown id with a length field of 0xFFFF and fewer bytes behind it
      PutU16(out, 0x0063);
      PutU16(out, 0xFFFF);
      for (uint8_t b : random.Bytes(random.Below(200))) out.push_back(b);
      return out;
    case 4:  // random bytes
      return random.Bytes(1 + random.Below(64));
    default:  // a header cut in half
      PutU16(out, kIds[random.Below(sizeof kIds / sizeof kIds[0])]);
      out.resize(1 + random.Below(3));
      return out;
  }
}

// Streams of such pieces, each sent in random pieces (often single bytes) and
// taken out after every piece: whatever comes out is whole packets in stream
// order until a broken length drops what is queued; the connection stays open
// and what comes after (framed afresh, from inside a packet) never overruns
// what arrived; nothing hangs.
TEST_F(HostileServer, MixedStreamsInPiecesNeverCrashOverreadOrHang) {
  Random random(1234);
  int droppedRounds = 0;
  for (int round = 0; round < 24; ++round) {
    ConnectToServer();
    ByteString stream;
    for (int i = 0, n = 2 + static_cast<int>(random.Below(8)); i < n; ++i) {
      ByteString segment = HostileSegment(random);
      stream.insert(stream.end(), segment.begin(), segment.end());
    }
    const size_t droppedBefore = conn.DroppedStreams();
    ByteString taken, takenAfterDrop;
    size_t sent = 0;
    while (sent < stream.size()) {
      const size_t piece = random.Below(3) == 0 ? 1 : std::min<size_t>(stream.size() - sent, 1 + random.Below(4096));
      const size_t expected = conn.RecvQueue().GetSize() + piece;
      ASSERT_TRUE(server.Send(ByteString(stream.begin() + sent, stream.begin() + sent + piece)));
      sent += piece;
      ASSERT_TRUE(PumpUntil(conn, [&] { return conn.RecvQueue().GetSize() >= expected; }));
      TakeAll(conn.DroppedStreams() == droppedBefore ? &taken : &takenAfterDrop);
      ASSERT_TRUE(conn.IsOpen()) << "round " << round;
    }
    ASSERT_LE(taken.size() + takenAfterDrop.size(), stream.size());
    EXPECT_EQ(taken, ByteString(stream.begin(), stream.begin() + taken.size())) << "round " << round;
    if (conn.DroppedStreams() != droppedBefore) ++droppedRounds;
    EXPECT_TRUE(conn.Poll());
    conn.Disconnect();
  }
  EXPECT_GT(droppedRounds, 0) << "no round had a broken length";
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace
