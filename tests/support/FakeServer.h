#pragma once
// A scripted stand-in for a game server, for tests. It listens only on
// 127.0.0.1 (port chosen by the system) and serves one client at a time.
//
// Two ways to drive it:
// - step by step from the test's own thread: Accept, Expect, Send, Close, Reset.
//   The client under test is non-blocking, so a test can interleave client
//   calls and server steps in one thread;
// - as a script of the same steps run on a background thread (Start, Wait), for
//   client code that runs its own loop.
// Every wait is bounded (a few seconds by default) and ends as soon as the bytes
// are there; nothing sleeps for a fixed time.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testsupport {

using ByteString = std::vector<uint8_t>;

// Bytes from a list of values 0..255.
ByteString Bytes(std::initializer_list<int> values);
// Bytes from hexadecimal text; spaces are ignored ("64 00 0a").
ByteString HexBytes(std::string_view hex);
// A little-endian 16-bit number appended to a byte string.
void PutU16(ByteString& out, uint16_t value);
void PutU32(ByteString& out, uint32_t value);

class FakeServer {
 public:
  static constexpr int kDefaultTimeoutMs = 5000;

  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  bool IsListening() const { return listener_ >= 0; }
  uint16_t Port() const { return port_; }
  static const char* Address() { return "127.0.0.1"; }
  // "127.0.0.1:<port>", the host form of a server address.
  std::string HostText() const;

  // Waits for the client to connect (an earlier client is dropped first).
  bool Accept(int timeoutMs = kDefaultTimeoutMs);
  bool HasClient() const { return client_ >= 0; }
  // Reads exactly bytes.size() bytes and compares them.
  bool Expect(const ByteString& bytes, int timeoutMs = kDefaultTimeoutMs);
  // Reads exactly count bytes (fewer when the time runs out or the client closes).
  ByteString Read(size_t count, int timeoutMs = kDefaultTimeoutMs);
  // Whatever has arrived so far, without waiting.
  ByteString ReadAvailable();
  // True when the client has closed its side (waits up to timeoutMs for it).
  bool WaitClientClosed(int timeoutMs = kDefaultTimeoutMs);
  bool Send(const ByteString& bytes);
  // Orderly close of the client connection.
  void Close();
  // Abortive close: the client sees a connection reset.
  void Reset();
  // Stops accepting; connects to Port() are then refused.
  void StopListening();

  // A script step: one of the operations above.
  struct Step {
    enum Kind { kAccept, kExpect, kSend, kClose, kReset, kWaitClosed, kCall } kind;
    ByteString bytes;
    std::function<bool(FakeServer&)> call;  // kCall: any check; false fails the script
  };
  static Step AcceptStep() { return {Step::kAccept, {}, {}}; }
  static Step ExpectStep(ByteString bytes) { return {Step::kExpect, std::move(bytes), {}}; }
  static Step SendStep(ByteString bytes) { return {Step::kSend, std::move(bytes), {}}; }
  static Step CloseStep() { return {Step::kClose, {}, {}}; }
  static Step ResetStep() { return {Step::kReset, {}, {}}; }
  static Step WaitClosedStep() { return {Step::kWaitClosed, {}, {}}; }
  static Step CallStep(std::function<bool(FakeServer&)> call) { return {Step::kCall, {}, std::move(call)}; }

  // Runs the steps on a background thread, each with the given time-out.
  void Start(std::vector<Step> script, int stepTimeoutMs = kDefaultTimeoutMs);
  // Waits for the script; true when every step succeeded.
  bool Wait();
  // Index of the step being run or that failed; script size when all passed.
  size_t StepsDone() const;

  // Text of the last failure ("expected ... got ...", "time-out", ...).
  std::string LastError() const;

 private:
  void Fail(std::string text);
  void RunScript(std::vector<Step> script, int stepTimeoutMs);

  int listener_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::string lastError_;
  std::thread thread_;
  bool scriptOk_ = false;
  size_t stepsDone_ = 0;
};

}  // namespace testsupport
