#pragma once
// Helpers of the connection tests: a fresh connection per test with recorded
// hooks and a fake clock, and bounded waits for loopback traffic.
#include <poll.h>

#include <chrono>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "FakeServer.h"
#include "network/Connection.h"
#include "network/PacketKeyStream.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace nettest {

using testsupport::ByteString;

// Waits a little for the socket to have something to do (bounded; no fixed sleep).
inline void WaitSocket(int fd, int ms = 20) {
  if (fd < 0) return;
  pollfd entry{};
  entry.fd = fd;
  entry.events = POLLIN | POLLOUT;
  ::poll(&entry, 1, ms);
}

// Polls the connection until the condition holds (at most 5 s of real time).
inline bool PumpUntil(CConnection& c, const std::function<bool()>& done, bool* pollFailed = nullptr) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    bool ok = c.Poll();
    if (!ok && pollFailed) *pollFailed = true;
    if (done()) return true;
    WaitSocket(c.Socket());
  }
  return done();
}

inline ServerAddress Loopback(uint16_t port) {
  ServerAddress a;
  a.SetAddress("127.0.0.1");
  a.port = port;
  return a;
}

// A packet: id, then the body bytes (a variable packet's length field is part of the body).
inline ByteString Packet(uint16_t id, size_t totalLength, uint8_t fill) {
  ByteString p;
  testsupport::PutU16(p, id);
  while (p.size() < totalLength) p.push_back(static_cast<uint8_t>(fill + p.size()));
  return p;
}
inline ByteString VarPacket(uint16_t id, uint16_t totalLength, uint8_t fill) {
  ByteString p;
  testsupport::PutU16(p, id);
  testsupport::PutU16(p, totalLength);
  while (p.size() < totalLength) p.push_back(static_cast<uint8_t>(fill + p.size()));
  return p;
}

class ConnectionFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ConnectionHooks hooks;
    hooks.onPacketSent = [this](uint32_t now) { sendTimes.push_back(now); };
    hooks.onClosed = [this] { ++closedCount; };
    conn.SetHooks(hooks);
  }

  // Connects the connection to the fake server and accepts it.
  void ConnectToServer() {
    ASSERT_TRUE(server.IsListening()) << server.LastError();
    ASSERT_TRUE(conn.Connect(Loopback(server.Port())));
    ASSERT_TRUE(server.Accept()) << server.LastError();
  }

  // Server sends bytes; the client pumps until they have all arrived.
  void Deliver(const ByteString& bytes) {
    size_t before = conn.RecvQueue().GetSize();
    ASSERT_TRUE(server.Send(bytes)) << server.LastError();
    ASSERT_TRUE(PumpUntil(conn, [&] { return conn.RecvQueue().GetSize() >= before + bytes.size(); }));
  }

  platform::FakeClock clock;
  platform::ScopedClock scopedClock{&clock};
  platform::RecordingMessageBoxSink boxes;
  testsupport::FakeServer server;
  CReassemblyPacketMgr keys;  // handed to the connection by the tests that key ids
  CTovConnection conn;
  std::vector<uint32_t> sendTimes;
  int closedCount = 0;
};

}  // namespace nettest
