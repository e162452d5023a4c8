/*
 * Plays the server's end of a TCP connection with one listening socket and at most one client
 * socket. The operations work on those sockets in the calling thread, and those that report a
 * failure leave its text in lastError_; Start runs the same operations from a second thread. The
 * mutex guards the error text and the script's progress but not the sockets, so between Start and
 * Wait the test thread must leave the connection to the script.
 */
#include "FakeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace testsupport {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative time-out as "wait for ever"; with 0 it still looks
// once for bytes that are already there.
int RemainingMs(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

bool WaitFor(int fd, short events, int timeoutMs) {
  pollfd entry{};
  entry.fd = fd;
  entry.events = events;
  for (;;) {
    int n = ::poll(&entry, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    // True also for a hang-up or an error on the socket, which poll reports unasked; the recv or
    // accept that follows then tells which it was. A time-out and a failed poll both give false.
    return n > 0;
  }
}

std::string Hex(const ByteString& bytes, size_t limit = 64) {
  std::string out;
  char buf[4];
  for (size_t i = 0; i < bytes.size() && i < limit; ++i) {
    std::snprintf(buf, sizeof buf, "%02x ", bytes[i]);
    out += buf;
  }
  if (bytes.size() > limit) out += "...";
  return out;
}

}  // namespace

ByteString Bytes(std::initializer_list<int> values) {
  ByteString out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

ByteString HexBytes(std::string_view hex) {
  ByteString out;
  // Holds the high half of a byte until its low half comes, or -1 between bytes: in "64" the 6
  // waits, then 6 * 16 + 4 gives 100. Skipped characters do not break up a pair, and a single
  // digit left at the end is dropped.
  int nibble = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (nibble < 0) {
      nibble = v;
    } else {
      out.push_back(static_cast<uint8_t>(nibble * 16 + v));
      nibble = -1;
    }
  }
  return out;
}

void PutU16(ByteString& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void PutU32(ByteString& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

FakeServer::FakeServer() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) {
    Fail("socket failed");
    return;
  }
  int one = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  // Port 0 lets the system choose, and getsockname then overwrites addr with the port it chose.
  // Once listen has succeeded the system completes connections by itself, so a client can connect
  // before Accept is called from the same thread.
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    // The text is made before the close, which could change errno.
    Fail(std::string("listen failed: ") + std::strerror(errno));
    ::close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(addr.sin_port);
}

FakeServer::~FakeServer() {
  // The script thread uses both sockets, so it must have ended before they are closed.
  if (thread_.joinable()) thread_.join();
  if (client_ >= 0) ::close(client_);
  if (listener_ >= 0) ::close(listener_);
}

std::string FakeServer::HostText() const { return std::string(Address()) + ":" + std::to_string(port_); }

void FakeServer::Fail(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastError_ = std::move(text);
}

std::string FakeServer::LastError() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastError_;
}

bool FakeServer::Accept(int timeoutMs) {
  if (listener_ < 0) {
    Fail("not listening");
    return false;
  }
  // Dropped before the wait, so a time-out leaves no client at all rather than the earlier one.
  if (client_ >= 0) {
    ::close(client_);
    client_ = -1;
  }
  if (!WaitFor(listener_, POLLIN, timeoutMs)) {
    Fail("accept: time-out");
    return false;
  }
  client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client_ < 0) {
    Fail(std::string("accept: ") + std::strerror(errno));
    return false;
  }
  return true;
}

ByteString FakeServer::Read(size_t count, int timeoutMs) {
  ByteString out;
  if (client_ < 0) {
    Fail("read: no client");
    return out;
  }
  // One deadline covers the whole read, so bytes that trickle in do not each start the time-out
  // afresh.
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  uint8_t chunk[4096];
  while (out.size() < count) {
    if (!WaitFor(client_, POLLIN, RemainingMs(deadline))) {
      Fail("read: time-out after " + std::to_string(out.size()) + " of " + std::to_string(count) + " bytes");
      break;
    }
    // Never asks for more than is still missing: what the client sent beyond count stays in the
    // socket for the next Read or Expect.
    ssize_t n = ::recv(client_, chunk, std::min(sizeof chunk, count - out.size()), 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      Fail("read: client closed after " + std::to_string(out.size()) + " of " + std::to_string(count) + " bytes");
      break;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

ByteString FakeServer::ReadAvailable() {
  ByteString out;
  if (client_ < 0) return out;
  uint8_t chunk[4096];
  while (WaitFor(client_, POLLIN, 0)) {
    ssize_t n = ::recv(client_, chunk, sizeof chunk, MSG_DONTWAIT);
    // A closed connection counts as readable for poll, so the loop has to end on 0 from recv or it
    // would spin.
    if (n <= 0) break;
    out.insert(out.end(), chunk, chunk + n);
  }
  return out;
}

bool FakeServer::Expect(const ByteString& bytes, int timeoutMs) {
  ByteString got = Read(bytes.size(), timeoutMs);
  // Read has already recorded why bytes are missing, so that text is kept.
  if (got.size() != bytes.size()) return false;
  if (got != bytes) {
    Fail("expected " + Hex(bytes) + "got " + Hex(got));
    return false;
  }
  return true;
}

bool FakeServer::WaitClientClosed(int timeoutMs) {
  if (client_ < 0) return true;
  auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  uint8_t chunk[4096];
  for (;;) {
    if (!WaitFor(client_, POLLIN, RemainingMs(deadline))) {
      Fail("client did not close");
      return false;
    }
    ssize_t n = ::recv(client_, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    // A reset connection makes recv fail, and that counts as closed too.
    if (n <= 0) return true;  // bytes that still arrive are dropped
  }
}

bool FakeServer::Send(const ByteString& bytes) {
  if (client_ < 0) {
    Fail("send: no client");
    return false;
  }
  size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would by default end the test program. The call may also take only part of the bytes, hence
    // the loop.
    ssize_t n = ::send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Fail(std::string("send: ") + std::strerror(errno));
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  return true;
}

void FakeServer::Close() {
  if (client_ >= 0) {
    ::close(client_);
    client_ = -1;
  }
}

void FakeServer::Reset() {
  if (client_ >= 0) {
    linger hard{};
    hard.l_onoff = 1;
    // Lingering switched on with a time of 0 makes close discard unsent data and send a reset
    // instead of the orderly end.
    hard.l_linger = 0;
    ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    ::close(client_);
    client_ = -1;
  }
}

void FakeServer::StopListening() {
  if (listener_ >= 0) {
    ::close(listener_);
    listener_ = -1;
  }
}

void FakeServer::Start(std::vector<Step> script, int stepTimeoutMs) {
  // Assigning to a thread that is still joinable ends the program, so an earlier script is waited
  // for first.
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    scriptOk_ = false;
    stepsDone_ = 0;
  }
  thread_ = std::thread([this, script = std::move(script), stepTimeoutMs]() mutable {
    RunScript(std::move(script), stepTimeoutMs);
  });
}

void FakeServer::RunScript(std::vector<Step> script, int stepTimeoutMs) {
  for (size_t i = 0; i < script.size(); ++i) {
    Step& step = script[i];
    bool ok = true;
    switch (step.kind) {
      case Step::kAccept: ok = Accept(stepTimeoutMs); break;
      case Step::kExpect: ok = Expect(step.bytes, stepTimeoutMs); break;
      case Step::kSend: ok = Send(step.bytes); break;
      case Step::kClose: Close(); break;
      case Step::kReset: Reset(); break;
      case Step::kWaitClosed: ok = WaitClientClosed(stepTimeoutMs); break;
      case Step::kCall: ok = step.call ? step.call(*this) : true; break;
    }
    if (!ok) {
      // Returning here leaves scriptOk_ false and stepsDone_ at i, the index of the failed step.
      // LastError has released the mutex before Fail takes it; the mutex is not recursive.
      Fail("step " + std::to_string(i) + ": " + LastError());
      return;
    }
    // Held only to the end of this round, because the next step may call Fail, which locks the
    // same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    stepsDone_ = i + 1;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  scriptOk_ = true;
}

// Gives false when no script was ever started, and true for an empty one.
bool FakeServer::Wait() {
  if (thread_.joinable()) thread_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  return scriptOk_;
}

size_t FakeServer::StepsDone() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stepsDone_;
}

}  // namespace testsupport
