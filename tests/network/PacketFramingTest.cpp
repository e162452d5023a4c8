#include <gtest/gtest.h>

#include <stdexcept>

#include "NetTestUtil.h"
#include "network/PacketLengthTable.h"

using namespace nettest;
using testsupport::Bytes;
using testsupport::PutU16;

namespace {

// Where the tests take packets into.
uint8_t PacketBuffer[kPacketBufferSize];

// A mixed stream: fixed, variable, an id absent from the table (framed by its
// length field), a minimal variable packet and the send-only id 0x02BF.
std::vector<ByteString> MixedPackets() {
  ByteString unknown;
  PutU16(unknown, 0x0063);
  PutU16(unknown, 6);
  unknown.push_back(0xEE);
  unknown.push_back(0xEF);
  ByteString sendOnly;
  PutU16(sendOnly, 0x02BF);
  PutU16(sendOnly, 5);
  sendOnly.push_back(0x42);
  return {Packet(0x007D, 2, 0),      VarPacket(0x0069, 50, 0x10), Packet(0x0073, 11, 0x20),
          unknown,                   VarPacket(0x0075, 11, 0x30), VarPacket(0x00A6, 4, 0),
          Packet(0x01C7, 2, 0),      sendOnly,                    Packet(0x0064, 55, 0x40)};
}

ByteString Prefix(const ByteString& bytes, size_t n) { return ByteString(bytes.begin(), bytes.begin() + n); }

ByteString Join(const std::vector<ByteString>& packets) {
  ByteString all;
  for (const auto& p : packets) all.insert(all.end(), p.begin(), p.end());
  return all;
}

class Framing : public ConnectionFixture {
 protected:
  // Takes every whole packet queued now.
  std::vector<ByteString> TakeAll() {
    std::vector<ByteString> out;
    uint16_t length = 0;
    while (conn.RecvPacket(PacketBuffer, &length)) out.emplace_back(PacketBuffer, PacketBuffer + length);
    return out;
  }
};

TEST_F(Framing, StreamFedOneByteAtATimeYieldsEachPacketExactlyWhenComplete) {
  ConnectToServer();
  auto packets = MixedPackets();
  ByteString stream = Join(packets);
  std::vector<size_t> ends;
  size_t at = 0;
  for (const auto& p : packets) ends.push_back(at += p.size());

  std::vector<ByteString> got;
  size_t nextEnd = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    Deliver(ByteString{stream[i]});
    auto taken = TakeAll();
    if (nextEnd < ends.size() && i + 1 == ends[nextEnd]) {
      ASSERT_EQ(taken.size(), 1u) << "byte " << i;
      ++nextEnd;
    } else {
      ASSERT_TRUE(taken.empty()) << "packet came out early at byte " << i;
    }
    got.insert(got.end(), taken.begin(), taken.end());
  }
  EXPECT_EQ(got, packets);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
}

TEST_F(Framing, StreamSplitInTwoAtEveryBoundary) {
  ConnectToServer();
  auto packets = MixedPackets();
  ByteString stream = Join(packets);
  for (size_t split = 0; split <= stream.size(); ++split) {
    Deliver(ByteString(stream.begin(), stream.begin() + split));
    auto first = TakeAll();
    // Exactly the packets that lie wholly before the split came out.
    size_t whole = 0, end = 0;
    for (const auto& p : packets) {
      if (end + p.size() > split) break;
      end += p.size();
      ++whole;
    }
    ASSERT_EQ(first.size(), whole) << "split " << split;
    Deliver(ByteString(stream.begin() + split, stream.end()));
    auto second = TakeAll();
    first.insert(first.end(), second.begin(), second.end());
    ASSERT_EQ(first, packets) << "split " << split;
  }
}

TEST_F(Framing, PartialPacketsConsumeNothing) {
  struct Case {
    ByteString bytes;
  };
  const Case cases[] = {
      {Bytes({0x7D})},                         // one byte
      {Bytes({0x69, 0x00, 0x32})},             // variable id, 3 bytes
      {Prefix(Packet(0x0064, 55, 0), 54)},     // fixed length, last byte missing
      {Prefix(VarPacket(0x0069, 50, 0), 49)},  // variable length, last byte missing
  };
  for (const Case& c : cases) {
    conn.ResetQueues();
    conn.InjectReceived(c.bytes.size(), c.bytes.data());
    EXPECT_FALSE(conn.RecvPacket(PacketBuffer));
    EXPECT_EQ(conn.RecvQueue().GetSize(), c.bytes.size());
  }
}

TEST_F(Framing, TwoWholePacketsAndPartOfAThirdInOneChunk) {
  ConnectToServer();
  ByteString a = Packet(0x0073, 11, 1), b = VarPacket(0x0069, 47, 2), c = Packet(0x0064, 55, 3);
  ByteString chunk = a;
  chunk.insert(chunk.end(), b.begin(), b.end());
  chunk.insert(chunk.end(), c.begin(), c.begin() + 5);
  Deliver(chunk);
  auto taken = TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], a);
  EXPECT_EQ(taken[1], b);
  Deliver(ByteString(c.begin() + 5, c.end()));
  taken = TakeAll();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], c);
}

TEST_F(Framing, LargestPacketFitsTheSharedBuffer) {
  ByteString big = VarPacket(0x0069, 0xFFFF, 7);
  conn.InjectReceived(big.size(), big.data());
  uint16_t length = 0;
  ASSERT_TRUE(conn.RecvPacket(PacketBuffer, &length));
  EXPECT_EQ(length, 0xFFFF);
  EXPECT_EQ(ByteString(PacketBuffer, PacketBuffer + length), big);
}

TEST_F(Framing, InjectedPacketComesBeforeQueuedOnes) {
  ByteString queued = Packet(0x0073, 11, 1);
  conn.InjectReceived(queued.size(), queued.data());
  uint8_t half[5];
  ASSERT_TRUE(conn.RecvQueue().Peek(5, half));
  ByteString injected = VarPacket(0x0B36, 14, 9);
  conn.InjectReceived(injected.size(), injected.data());
  auto taken = TakeAll();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], injected);
  EXPECT_EQ(taken[1], queued);
}

// A length field below 4 cannot cover its own header: the stream has lost its
// framing. The receive loop must end and what is queued is dropped, as after
// an id without a handler; the connection stays open and the bytes that come
// next are framed afresh.
TEST_F(Framing, LengthFieldBelowFourDropsTheQueuedBytesAndKeepsTheConnection) {
  for (uint16_t id : {uint16_t(0x0069), uint16_t(0x0063)}) {
    for (uint16_t badLength : {0, 1, 2, 3}) {
      ConnectToServer();
      const size_t dropped = conn.DroppedStreams();
      ByteString stream = Packet(0x007D, 2, 0);
      PutU16(stream, id);
      PutU16(stream, badLength);
      ByteString tail = Packet(0x0073, 11, 5);
      stream.insert(stream.end(), tail.begin(), tail.end());
      Deliver(stream);
      int taken = 0;
      uint16_t length = 0;
      while (conn.RecvPacket(PacketBuffer, &length)) {
        ASSERT_LT(++taken, 10) << "receive loop does not end";
      }
      EXPECT_EQ(taken, 1);
      EXPECT_EQ(conn.DroppedStreams(), dropped + 1);
      EXPECT_EQ(conn.RecvQueue().GetSize(), 0u) << "the packet behind the broken length is dropped too";
      EXPECT_TRUE(conn.IsOpen());
      EXPECT_TRUE(conn.Poll());
      const ByteString next = VarPacket(0x0069, 50, 7);
      Deliver(next);
      EXPECT_EQ(TakeAll(), std::vector<ByteString>{next});
      conn.Disconnect();
    }
  }
}

// Views hand out the same packets in place: whole ones only, consumed as they
// are handed out; partial ones stay queued; a broken length drops what is queued.
TEST_F(Framing, ViewsHandOutTheSamePacketsAsCopies) {
  auto packets = MixedPackets();
  ByteString stream = Join(packets);
  auto takeViews = [&] {
    std::vector<ByteString> out;
    std::span<const uint8_t> view;
    while (conn.RecvPacketView(&view)) out.emplace_back(view.begin(), view.end());
    EXPECT_TRUE(view.empty());
    return out;
  };
  for (size_t split = 0; split <= stream.size(); ++split) {
    conn.ResetQueues();
    conn.InjectReceived(split, stream.data());
    auto got = takeViews();
    size_t whole = 0;
    for (const auto& p : got) whole += p.size();
    EXPECT_EQ(conn.RecvQueue().GetSize(), split - whole) << "split " << split;
    const ByteString rest(stream.begin() + split, stream.end());
    ByteString queued(conn.RecvQueue().Data(), conn.RecvQueue().Data() + conn.RecvQueue().GetSize());
    queued.insert(queued.end(), rest.begin(), rest.end());
    conn.ResetQueues();
    conn.InjectReceived(queued.size(), queued.data());
    auto more = takeViews();
    got.insert(got.end(), more.begin(), more.end());
    ASSERT_EQ(got, packets) << "split " << split;
  }

  ConnectToServer();
  ByteString broken = Packet(0x007D, 2, 0);
  PutU16(broken, 0x0069);
  PutU16(broken, 3);
  Deliver(broken);
  EXPECT_EQ(takeViews().size(), 1u);
  EXPECT_TRUE(conn.IsOpen());
  EXPECT_EQ(conn.DroppedStreams(), 1u);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
}

// One walk hands out every whole packet queued, the same packets as one call
// at a time, at every split point; what is not whole stays queued for the next
// walk; a broken length hands out the packets before it, then drops what is queued.
TEST_F(Framing, WalkHandsOutEveryWholePacketQueued) {
  auto packets = MixedPackets();
  ByteString stream = Join(packets);
  auto walk = [&] {
    std::vector<ByteString> out;
    size_t count = conn.FrameQueuedPackets([&](std::span<const uint8_t> p) { out.emplace_back(p.begin(), p.end()); });
    EXPECT_EQ(count, out.size());
    return out;
  };
  for (size_t split = 0; split <= stream.size(); ++split) {
    conn.ResetQueues();
    conn.InjectReceived(split, stream.data());
    auto got = walk();
    size_t whole = 0;
    for (const auto& p : got) whole += p.size();
    ASSERT_EQ(conn.RecvQueue().GetSize(), split - whole) << "split " << split;
    EXPECT_TRUE(walk().empty()) << "split " << split;  // a partial packet is left alone
    ByteString queued(conn.RecvQueue().Data(), conn.RecvQueue().Data() + conn.RecvQueue().GetSize());
    queued.insert(queued.end(), stream.begin() + static_cast<std::ptrdiff_t>(split), stream.end());
    conn.ResetQueues();
    conn.InjectReceived(queued.size(), queued.data());
    auto more = walk();
    got.insert(got.end(), more.begin(), more.end());
    ASSERT_EQ(got, packets) << "split " << split;
    EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  }

  ConnectToServer();
  ByteString broken = Join(packets);
  PutU16(broken, 0x0069);
  PutU16(broken, 3);
  ByteString tail = Packet(0x0073, 11, 5);
  broken.insert(broken.end(), tail.begin(), tail.end());
  Deliver(broken);
  EXPECT_EQ(walk(), packets);
  EXPECT_TRUE(conn.IsOpen());
  EXPECT_EQ(conn.DroppedStreams(), 1u);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  EXPECT_TRUE(conn.Poll());
}

// Batches taken one after another from one queue, as a frame takes them: the
// bytes of each arrive from the socket (a whole batch, or one that ends in a
// part whose rest comes with the next), or a packet is put in front between
// walks or by the handler of the last packet of a walk that reads the queue
// to its end; every packet comes out once, whole and in order, and a
// queue read to its end takes the next bytes as if it were new.
TEST_F(Framing, WalksOneAfterAnotherTakeEveryBatchInOrder) {
  ConnectToServer();
  const auto packets = MixedPackets();
  const ByteString stream = Join(packets);
  struct Case {
    const char* name;
    size_t cut;          // the socket's bytes of a round: the stream up to cut, then the rest
    bool injectBetween;  // a packet put in front between the round's walks
    bool injectInWalk;   // the same packet put in front by the handler of a walk's last packet
  };
  const ByteString front = Packet(0x0073, 11, 0x77);
  for (const Case& c : {Case{"whole batches", stream.size(), false, false},
                        Case{"a batch that ends in a part", 7, false, false},
                        Case{"put in front between walks", stream.size(), true, false},
                        Case{"put in front by the last handler", stream.size(), false, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<ByteString> want, got;
    size_t counted = 0;  // the packets the walks say they took
    for (int round = 0; round < 3; ++round) {
      Deliver(ByteString(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(c.cut)));
      const bool readsToEnd = c.cut == stream.size();
      // The queue's end as the first walk finds it (it stands still during a walk).
      const size_t queued = conn.RecvQueue().GetSize();
      counted += conn.FrameQueuedPackets([&](std::span<const uint8_t> p) {
        got.emplace_back(p.begin(), p.end());
        if (c.injectInWalk && readsToEnd && p.data() + p.size() == conn.RecvQueue().Data() + queued)
          conn.InjectReceived(front.size(), front.data());
      });
      if (c.cut < stream.size())
        Deliver(ByteString(stream.begin() + static_cast<std::ptrdiff_t>(c.cut), stream.end()));
      if (c.injectBetween) conn.InjectReceived(front.size(), front.data());
      counted += conn.FrameQueuedPackets([&](std::span<const uint8_t> p) { got.emplace_back(p.begin(), p.end()); });
      want.insert(want.end(), packets.begin(), packets.end());
      if (c.injectBetween || c.injectInWalk) want.push_back(front);
      ASSERT_EQ(conn.RecvQueue().GetSize(), 0u) << "round " << round;
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(counted, got.size());
  }
}

// A walk that hands each packet with the header it was framed by hands the
// same packets, each with the header ReadPacketHeader reads from it (complete,
// the packet's whole length, the length field's flag and header size), also
// for a fixed packet that ends the queue with fewer than 4 bytes.
TEST_F(Framing, WalkHandsEachPacketWithItsHeader) {
  const auto packets = MixedPackets();
  const ByteString stream = Join(packets);
  for (size_t split = 0; split <= stream.size(); ++split) {
    conn.ResetQueues();
    conn.InjectReceived(split, stream.data());
    std::vector<ByteString> got;
    conn.FrameQueuedPackets([&](std::span<const uint8_t> p, const PacketHeader& header) {
      const PacketHeader read = ReadPacketHeader(p, conn.Lengths());
      EXPECT_EQ(header.state, PacketHeaderState::Complete) << "split " << split;
      EXPECT_EQ(header.id, read.id) << "split " << split;
      EXPECT_EQ(header.length, p.size()) << "split " << split;
      EXPECT_EQ(header.variable, read.variable) << "split " << split;
      EXPECT_EQ(header.headerSize, read.headerSize) << "split " << split;
      got.emplace_back(p.begin(), p.end());
    });
    size_t whole = 0;
    for (const auto& p : got) whole += p.size();
    ASSERT_EQ(ByteString(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole)), Join(got));
    ASSERT_EQ(conn.RecvQueue().GetSize(), split - whole) << "split " << split;
  }
}

// Inside the walk the receive side stands still: the views stay where they
// are, nothing else takes packets, and a callback that returns false, resets
// or injects ends the walk after its packet, with the queue as it asked.
TEST_F(Framing, WalkCallbackContract) {
  auto packets = MixedPackets();
  ByteString stream = Join(packets);
  ASSERT_GE(packets.size(), 3u);
  auto load = [&] {
    conn.ResetQueues();
    conn.InjectReceived(stream.size(), stream.data());
  };
  auto queued = [&] {
    return ByteString(conn.RecvQueue().Data(), conn.RecvQueue().Data() + conn.RecvQueue().GetSize());
  };
  const ByteString afterFirst(stream.begin() + static_cast<std::ptrdiff_t>(packets[0].size()), stream.end());

  load();
  size_t inner = 0;
  size_t count = conn.FrameQueuedPackets([&](std::span<const uint8_t> p) {
    std::span<const uint8_t> view;
    uint8_t byte = 0;
    EXPECT_FALSE(conn.RecvPacket(PacketBuffer));
    EXPECT_FALSE(conn.RecvPacketView(&view));
    EXPECT_EQ(conn.Recv(&byte, 1, false), 0);
    inner += conn.FrameQueuedPackets([](std::span<const uint8_t>) {});
    EXPECT_EQ(ByteString(p.begin(), p.end()), packets[0]);
    return false;  // stop after the first packet
  });
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(inner, 0u);
  EXPECT_EQ(queued(), afterFirst);

  load();
  const ByteString injected = Packet(0x007D, 2, 0);
  count = conn.FrameQueuedPackets([&](std::span<const uint8_t> p) {
    conn.InjectReceived(injected.size(), injected.data());
    EXPECT_EQ(ByteString(p.begin(), p.end()), packets[0]);  // the view did not move
  });
  EXPECT_EQ(count, 1u);
  ByteString expected = injected;
  expected.insert(expected.end(), afterFirst.begin(), afterFirst.end());
  EXPECT_EQ(queued(), expected);

  load();
  count = conn.FrameQueuedPackets([&](std::span<const uint8_t>) {
    conn.InjectReceived(injected.size(), injected.data());
    conn.ResetQueues();
  });
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  EXPECT_FALSE(conn.RecvPacket(PacketBuffer));
  load();
  EXPECT_EQ(conn.FrameQueuedPackets([](std::span<const uint8_t>) {}), packets.size());

  // A callback that throws leaves the walk with what it was handed consumed
  // (its own packet too), and the receive side moves again: the next walk
  // takes the rest.
  load();
  EXPECT_THROW(conn.FrameQueuedPackets([](std::span<const uint8_t>) { throw std::runtime_error("handler"); }),
               std::runtime_error);
  EXPECT_EQ(queued(), afterFirst);
  EXPECT_EQ(conn.FrameQueuedPackets([](std::span<const uint8_t>) {}), packets.size() - 1);
}

// The walk of a queue that is one whole packet takes it as the walk with a
// loop does (the same bytes, the same header, the queue emptied); any other
// queue it leaves as it is, for that walk.
TEST_F(Framing, ASolePacketIsTakenAsTheWalkTakesIt) {
  const auto packets = MixedPackets();
  const ByteString broken = {0x69, 0x00, 2, 0};  // a variable packet whose length field is below 4
  std::vector<std::pair<std::string, ByteString>> cases;
  for (const ByteString& p : packets) {
    cases.emplace_back("whole", p);
    cases.emplace_back("less its last byte", Prefix(p, p.size() - 1));
    ByteString more = p;
    more.push_back(0x7D);
    cases.emplace_back("and a byte more", more);
  }
  cases.emplace_back("two packets", Join({packets[0], packets[1]}));
  cases.emplace_back("a broken length", broken);
  cases.emplace_back("empty", ByteString{});
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what + " of " + std::to_string(bytes.size()) + " bytes");
    // What the walk with a loop makes of these bytes.
    conn.ResetQueues();
    conn.InjectReceived(bytes.size(), bytes.data());
    std::vector<std::pair<ByteString, PacketHeader>> walked;
    conn.FrameQueuedPackets([&](std::span<const uint8_t> p, const PacketHeader& header) {
      walked.emplace_back(ByteString(p.begin(), p.end()), header);
    });
    const bool sole = walked.size() == 1 && walked[0].first == bytes && bytes.size() >= 4;
    conn.ResetQueues();
    conn.InjectReceived(bytes.size(), bytes.data());
    std::vector<std::pair<ByteString, PacketHeader>> taken;
    const size_t count = conn.FrameSolePacket([&](std::span<const uint8_t> p, const PacketHeader& header) {
      EXPECT_FALSE(conn.RecvPacket(PacketBuffer));  // the receive side stands still
      EXPECT_EQ(conn.FrameQueuedPackets([](std::span<const uint8_t>) {}), 0u);
      taken.emplace_back(ByteString(p.begin(), p.end()), header);
    });
    EXPECT_EQ(count, sole ? 1u : 0u);
    if (sole) {
      ASSERT_EQ(taken.size(), 1u);
      EXPECT_EQ(taken[0].first, walked[0].first);
      EXPECT_EQ(taken[0].second.id, walked[0].second.id);
      EXPECT_EQ(taken[0].second.length, walked[0].second.length);
      EXPECT_EQ(taken[0].second.variable, walked[0].second.variable);
      EXPECT_EQ(taken[0].second.headerSize, walked[0].second.headerSize);
      EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
    } else {
      EXPECT_TRUE(taken.empty());
      EXPECT_EQ(ByteString(conn.RecvQueue().Data(), conn.RecvQueue().Data() + conn.RecvQueue().GetSize()), bytes);
    }
  }
  // What the handler asks of the queue waits for the packet's end, as in
  // the walk with a loop: bytes put in front, a reset; a throw leaves the
  // packet taken.
  const ByteString one = packets[1];
  const ByteString injected = Packet(0x007D, 2, 0);
  conn.ResetQueues();
  conn.InjectReceived(one.size(), one.data());
  EXPECT_EQ(conn.FrameSolePacket([&](std::span<const uint8_t>, const PacketHeader&) {
              conn.InjectReceived(injected.size(), injected.data());
            }),
            1u);
  EXPECT_EQ(ByteString(conn.RecvQueue().Data(), conn.RecvQueue().Data() + conn.RecvQueue().GetSize()), injected);
  conn.ResetQueues();
  conn.InjectReceived(one.size(), one.data());
  EXPECT_EQ(conn.FrameSolePacket([&](std::span<const uint8_t>, const PacketHeader&) {
              conn.InjectReceived(injected.size(), injected.data());
              conn.ResetQueues();
            }),
            1u);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  conn.InjectReceived(one.size(), one.data());
  EXPECT_THROW(conn.FrameSolePacket([](std::span<const uint8_t>, const PacketHeader&) {
                 throw std::runtime_error("handler");
               }),
               std::runtime_error);
  EXPECT_EQ(conn.RecvQueue().GetSize(), 0u);
  EXPECT_FALSE(conn.IsWalking());
}

// A connection frames by the table it was made with: an id the compiled-in
// table calls variable is fixed in this one, and the reverse.
TEST(FramingTable, AConnectionFramesByTheTableItHolds) {
  static const PacketLengthTable table({"0069:6 0073:4+"});
  CTovConnection conn(table);
  ByteString stream = Packet(0x0069, 6, 1);
  ByteString variable = VarPacket(0x0073, 9, 2);
  stream.insert(stream.end(), variable.begin(), variable.end());
  conn.InjectReceived(stream.size(), stream.data());
  std::span<const uint8_t> view;
  ASSERT_TRUE(conn.RecvPacketView(&view));
  EXPECT_EQ(ByteString(view.begin(), view.end()), Packet(0x0069, 6, 1));
  uint16_t length = 0;
  ASSERT_TRUE(conn.RecvPacket(PacketBuffer, &length));
  EXPECT_EQ(ByteString(PacketBuffer, PacketBuffer + length), variable);
  EXPECT_FALSE(conn.RecvPacket(PacketBuffer));
}

TEST_F(Framing, LengthFieldOfExactlyFourIsAnEmptyBody) {
  ByteString p = VarPacket(0x0063, 4, 0);
  conn.InjectReceived(p.size(), p.data());
  uint16_t length = 0;
  ASSERT_TRUE(conn.RecvPacket(PacketBuffer, &length));
  EXPECT_EQ(length, 4);
}

}  // namespace

namespace {

// Random streams of valid and broken packets: the receive loop always ends,
// never hands out more bytes than arrived, and hands out whole packets only.
TEST(FramingRobustness, RandomStreamsNeverHangOrOverrun) {
  uint32_t seed = 2024;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  const uint16_t ids[] = {0x007D, 0x0069, 0x0073, 0x0063, 0x0075, 0x09C5, 0x0B36, 0xFFFF, 0x0000};
  for (int round = 0; round < 300; ++round) {
    CTovConnection conn;
    ByteString stream;
    while (stream.size() < 600) {
      uint16_t id = ids[next() % (sizeof ids / sizeof ids[0])];
      PutU16(stream, id);
      if (next() % 2) PutU16(stream, static_cast<uint16_t>(next() % 40));  // often a broken length
      for (uint32_t n = next() % 12; n > 0; --n) stream.push_back(static_cast<uint8_t>(next()));
    }
    conn.InjectReceived(stream.size(), stream.data());
    size_t taken = 0;
    uint16_t length = 0;
    int packets = 0;
    while (conn.RecvPacket(PacketBuffer, &length)) {
      ASSERT_GE(length, 2);
      taken += length;
      ASSERT_LE(taken, stream.size());
      ASSERT_LT(++packets, 1000);
    }
    EXPECT_LE(taken + conn.RecvQueue().GetSize(), stream.size());
  }
}

}  // namespace
