#include "network/Connection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "network/PacketKeyStream.h"
#include "network/PacketLengthTable.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

namespace {

// A failing readiness probe, or a send that says "not now" right after the
// socket was found writable, is retried this many times in one pump before the
// bytes are left for a later pump.
constexpr int kSendRetryLimit = 8;

void ShowErrorIn(const std::function<void(std::string_view text)>& showErrorBox, std::string_view text) {
  if (showErrorBox) {
    showErrorBox(text);
  } else {
    platform::ShowMessageBox(text, "Error", platform::kMbOk);
  }
}

void CopyText(char* field, size_t size, std::string_view text) {
  size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool IsRetryable(platform::SocketError error) {
  return error == platform::SocketError::WouldBlock || error == platform::SocketError::NotConnected ||
         error == platform::SocketError::Interrupted;
}

// The clock has passed the time. Compared as a signed difference so that the
// wrap of the 32-bit millisecond clock does not hold sends back for weeks; the
// pump forgets a time once it has passed, so an old time cannot look new again.
bool ClockPassed(uint32_t now, uint32_t notBefore) {
  return notBefore == 0 || static_cast<int32_t>(now - notBefore) > 0;
}

}  // namespace

void ServerAddress::SetAddress(std::string_view text) { CopyText(address, sizeof address, text); }
void ServerAddress::SetHost(std::string_view text) { CopyText(host, sizeof host, text); }

// ---------------------------------------------------------------------------

CConnection::CConnection() {
  sendQueue_.Reset(kConnectionQueueSize);
  recvQueue_.Reset(kConnectionQueueSize);
  heldQueue_.Reset(kConnectionQueueSize);
}

CConnection::~CConnection() {
  if (socket_ != platform::kInvalidSocket) platform::CloseSocket(socket_);
}

void CConnection::ShowError(std::string_view text) const { ShowErrorIn(hooks_.showErrorBox, text); }

bool CConnection::Connect(const ServerAddress& address) {
  // Whatever was held back leaves first, on whatever socket is current.
  holdSends_ = false;
  if (!heldQueue_.Empty()) {
    MoveHeldToSend();
    SendPump();
  }
  // A socket left open by the caller is closed rather than leaked.
  if (socket_ != platform::kInvalidSocket) {
    platform::CloseSocket(socket_);
    socket_ = platform::kInvalidSocket;
  }
  lostPending_ = false;
  // Nothing the last server sent is taken after a connect. Asked for by a
  // handler inside a walk (a map-server change), the walk ends after that
  // handler's packet and the queue empties when it ends: the views it handed
  // out stay valid until then.
  ResetQueues();

  socket_ = platform::CreateTcpSocket();
  if (socket_ == platform::kInvalidSocket) return false;
  if (!platform::SetNonBlocking(socket_)) {
    ShowError("Failed to setup select mode");
    return false;  // the socket stays stored; the next Disconnect closes it
  }

  std::string addressText = FieldText(address.address, sizeof address.address);
  int32_t port = address.port;
  std::string host = FieldText(address.host, sizeof address.host);
  size_t colon = host.find(':');
  if (!host.empty() && colon != std::string::npos) {
    if (auto resolved = platform::ResolveHostIPv4(std::string_view(host).substr(0, colon))) addressText = *resolved;
    port = std::atoi(host.c_str() + colon + 1);
  }

  platform::SocketError result = platform::SocketError::Other;
  if (auto ip = platform::ParseIPv4(addressText)) {
    result = platform::ConnectIPv4(socket_, *ip, static_cast<uint16_t>(port));
  }
  if (result == platform::SocketError::None || result == platform::SocketError::WouldBlock) {
    error_ = false;
    return true;
  }
  Disconnect();
  return false;
}

void CConnection::Disconnect() {
  if (socket_ != platform::kInvalidSocket) {
    platform::CloseSocket(socket_);
    socket_ = platform::kInvalidSocket;
    sendQueue_.Reset(kConnectionQueueSize);
    heldQueue_.Reset(kConnectionQueueSize);
  }
  error_ = false;
  if (hooks_.onClosed) hooks_.onClosed();
}

bool CConnection::Poll() {
  bool ok = true;
  if (socket_ != platform::kInvalidSocket) {
    bool received = RecvPump();
    bool sent = SendPump();
    ok = received && sent;
  }
  if (lostPending_) {
    lostPending_ = false;
    ok = false;
  }
  return ok;
}

void CConnection::PollSetError() {
  if (socket_ == platform::kInvalidSocket) return;
  bool received = RecvPump();
  bool sent = SendPump();
  error_ = !(received && sent);
}

bool CConnection::RecvPump() {
  if (walking_) return true;  // the bytes wait in the socket for the next pump
  size_t taken = 0;
  while (socket_ != platform::kInvalidSocket && taken < kRecvBytesPerPump) {
    if (platform::PollReadable(socket_) != platform::SocketReadiness::Ready) return true;
    // The socket's bytes land in the queue itself: framing and the packet
    // readers take them from there.
    const size_t want = std::min(kRecvChunkSize, kRecvBytesPerPump - taken);
    platform::SocketResult r = platform::SocketRecv(socket_, recvQueue_.Reserve(want), want);
    if (r.bytes < 0) {
      if (IsRetryable(r.error)) {
        // Readable but nothing to take: leave it for the next pump.
        return true;
      }
      Disconnect();
      return false;
    }
    if (r.bytes == 0) {  // the peer closed the connection
      Disconnect();
      return false;
    }
    recvQueue_.Commit(static_cast<size_t>(r.bytes));
    taken += static_cast<size_t>(r.bytes);
    if (recvQueue_.GetSize() > kMaxRecvQueueSize) {
      // Nothing of a stream the client could not keep up with is used.
      ShowError("The server sent more data than the client can take in; the connection was closed.");
      recvQueue_.Reset(kConnectionQueueSize);
      Disconnect();
      return false;
    }
  }
  return true;
}

bool CConnection::SendPump() {
  int retries = 0;
  while (socket_ != platform::kInvalidSocket) {
    if (!ClockPassed(platform::GetTickMs(), sendNotBefore_)) break;
    sendNotBefore_ = 0;
    if (sendQueue_.Empty()) break;
    platform::SocketReadiness ready = platform::PollWritable(socket_);
    if (ready == platform::SocketReadiness::Failed) {
      if (++retries > kSendRetryLimit) break;
      continue;
    }
    if (ready == platform::SocketReadiness::NotReady) break;
    platform::SocketResult r = platform::SocketSend(socket_, sendQueue_.Data(), sendQueue_.GetSize());
    if (r.bytes < 0) {
      if (IsRetryable(r.error)) {
        if (++retries > kSendRetryLimit) break;
        continue;
      }
      Disconnect();
      return false;
    }
    retries = 0;
    sendQueue_.Skip(static_cast<size_t>(r.bytes));
  }
  return true;
}

int CConnection::Recv(void* destination, int count, bool exact) {
  if (count <= 0 || walking_) return 0;
  size_t want = static_cast<size_t>(count);
  if (exact) return recvQueue_.Read(want, destination) ? count : 0;
  size_t n = std::min(want, recvQueue_.GetSize());
  recvQueue_.Read(n, destination);
  return static_cast<int>(n);
}

void CConnection::MoveHeldToSend() {
  sendQueue_.Append(heldQueue_.GetSize(), heldQueue_.Data());
  heldQueue_.Reset(kConnectionQueueSize);
}

void CConnection::PumpAfterQueueing() {
  if (!SendPump()) lostPending_ = true;
}

void CConnection::ClearHeldQueue() { heldQueue_.Reset(kConnectionQueueSize); }

void CConnection::ResetQueues() {
  if (walking_) {
    resetAfterWalk_ = true;
    stopWalk_ = true;
    injectAfterWalk_.clear();
  } else {
    recvQueue_.Reset(kConnectionQueueSize);
  }
  sendQueue_.Reset(kConnectionQueueSize);
  heldQueue_.Reset(kConnectionQueueSize);
}

void CConnection::InjectAfterWalk(size_t length, const void* bytes) {
  const uint8_t* in = static_cast<const uint8_t*>(bytes);
  injectAfterWalk_.insert(injectAfterWalk_.begin(), in, in + length);
  stopWalk_ = true;
}

void CConnection::ApplyAfterWalk() {
  if (resetAfterWalk_) {
    resetAfterWalk_ = false;
    recvQueue_.Reset(kConnectionQueueSize);
  }
  if (!injectAfterWalk_.empty()) {
    recvQueue_.PushFront(injectAfterWalk_.size(), injectAfterWalk_.data());
    injectAfterWalk_.clear();
  }
}

// ---------------------------------------------------------------------------

bool CTovConnection::Send(size_t length, void* packet) {
  if (blocked_) return false;
  if (hooks_.onPacketSent) hooks_.onPacketSent(platform::GetTickMs());

  int key = 0;
  if (keys_) key = keys_->NextKey(0);
  auto* bytes = static_cast<uint8_t*>(packet);
  if (length >= 1) bytes[0] = static_cast<uint8_t>(bytes[0] ^ (key & 0xFF));
  if (length >= 2) bytes[1] = static_cast<uint8_t>(bytes[1] ^ ((key >> 8) & 0xFF));

  if (socket_ == platform::kInvalidSocket || length == 0) return false;
  if (holdSends_) {
    heldQueue_.Append(length, packet);
    return true;
  }
  sendQueue_.Append(length, packet);
  if (!SendPump()) {
    lostPending_ = true;
    return false;
  }
  return true;
}

namespace {
constexpr size_t kFramingLookAhead = 1024;
}  // namespace

size_t CTovConnection::FrontPacketLength() {
  if (walking_) return 0;
  const size_t queued = recvQueue_.GetSize();
  // Packets are framed one after the other, each start known only once the
  // one before is: asking for the bytes a few packets ahead keeps the walk
  // through a long queue from waiting on memory at every packet.
  if (queued > kFramingLookAhead) __builtin_prefetch(recvQueue_.Data() + kFramingLookAhead);
  const PacketHeader header = ReadPacketHeader(std::span<const uint8_t>(recvQueue_.Data(), queued), *lengths_);
  if (header.state == PacketHeaderState::Complete) return header.length <= queued ? header.length : 0;
  if (header.state == PacketHeaderState::Broken) DropBrokenStream();
  return 0;
}

void CTovConnection::DropBrokenStream() {
  // The length field cannot even cover its own header: the stream has lost
  // its framing here, as it has after an id without a handler, and what is
  // queued is dropped as it is then. The connection stays open: a server
  // whose bytes lost their framing (or that sends garbage on purpose) must
  // not end the session through the client; the bytes that come next are
  // framed afresh.
  recvQueue_.Reset(kConnectionQueueSize);
  ++droppedStreams_;
}

bool CTovConnection::RecvPacket(uint8_t* buffer, uint16_t* length) {
  const size_t whole = FrontPacketLength();
  if (whole == 0 || !recvQueue_.Read(whole, buffer)) return false;
  if (length) *length = static_cast<uint16_t>(whole);
  return true;
}

bool CTovConnection::RecvPacketView(std::span<const uint8_t>* packet) {
  const size_t whole = FrontPacketLength();
  const uint8_t* start = recvQueue_.Data();
  if (whole == 0 || !recvQueue_.Skip(whole)) {
    *packet = {};
    return false;
  }
  *packet = std::span<const uint8_t>(start, whole);
  return true;
}

void CTovConnection::SetHoldSend(bool hold) {
  holdSends_ = hold;
  if (hold) return;
  if (!heldQueue_.Empty()) {
    MoveHeldToSend();
    PumpAfterQueueing();
  }
}

// ---------------------------------------------------------------------------

bool InitWinsock(const std::function<void(std::string_view text)>& showErrorBox) {
  if (!platform::SocketLibraryStartup()) {
    ShowErrorIn(showErrorBox, "Failed to load Winsock library!");
    platform::SocketLibraryCleanup();
    return false;
  }
  return true;
}

void ShutdownWinsock() { platform::SocketLibraryCleanup(); }
