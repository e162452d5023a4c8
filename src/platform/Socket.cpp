/*
 * Thin layer over POSIX IPv4 TCP sockets that turns errno values into the program's own error
 * kinds. A caller creates a socket, may make it non-blocking, connects, then polls and transfers;
 * a non-blocking connect reports WouldBlock at first and the socket turns writable once the
 * attempt is settled. One process-wide route hook, held in an atomic, can refuse connections and
 * switches off name lookup while it is set.
 */
#include "platform/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

SocketError Classify(int err) {
  switch (err) {
    case 0: return SocketError::None;
    // On systems where both names share one number, a second case label would not compile, hence
    // the preprocessor test below.
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EINPROGRESS:
    case EALREADY: return SocketError::WouldBlock;
    case ENOTCONN: return SocketError::NotConnected;
    case EINTR: return SocketError::Interrupted;
    case ECONNRESET: return SocketError::ConnectionReset;
    case ECONNREFUSED: return SocketError::ConnectionRefused;
    case EPIPE: return SocketError::BrokenPipe;
    default: return SocketError::Other;
  }
}

SocketReadiness Probe(SocketHandle socket, short events) {
  // poll ignores negative descriptors and would report plain "not ready", so they are caught
  // beforehand.
  if (socket < 0) return SocketReadiness::Failed;
  pollfd entry{};
  entry.fd = socket;
  entry.events = events;
  // A timeout of zero makes this a query that returns at once.
  int n = ::poll(&entry, 1, 0);
  if (n < 0) return SocketReadiness::Failed;
  if (n == 0) return SocketReadiness::NotReady;
  if (entry.revents & POLLNVAL) return SocketReadiness::Failed;
  // An error or hang-up counts as ready: the next transfer reports what happened.
  if (entry.revents & (events | POLLERR | POLLHUP)) return SocketReadiness::Ready;
  return SocketReadiness::NotReady;
}

}  // namespace

bool SocketLibraryStartup() { return true; }
void SocketLibraryCleanup() {}

SocketHandle CreateTcpSocket() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  return fd < 0 ? kInvalidSocket : fd;
}

bool SetNonBlocking(SocketHandle socket) {
  int flags = ::fcntl(socket, F_GETFL, 0);
  if (flags < 0) return false;
  // Adds the flag to those already set; writing O_NONBLOCK alone would clear the others.
  return ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

void CloseSocket(SocketHandle socket) {
  if (socket >= 0) ::close(socket);
}

// The result is in network byte order, as ConnectIPv4 takes it. inet_aton also accepts short
// forms: "127.1" means 127.0.0.1.
std::optional<uint32_t> ParseIPv4(std::string_view text) {
  std::string copy(text);
  in_addr addr{};
  if (::inet_aton(copy.c_str(), &addr) == 0) return std::nullopt;
  return addr.s_addr;
}

std::string FormatIPv4(uint32_t addressNetworkOrder) {
  char buffer[INET_ADDRSTRLEN] = {};
  in_addr addr{};
  addr.s_addr = addressNetworkOrder;
  ::inet_ntop(AF_INET, &addr, buffer, sizeof buffer);
  return buffer;
}

namespace {
std::atomic<ConnectRoute> connectRoute{nullptr};
}  // namespace

// Returns the hook that was in force, so the caller can put it back later; null removes it.
ConnectRoute SetConnectRoute(ConnectRoute route) { return connectRoute.exchange(route); }

std::optional<std::string> ResolveHostIPv4(std::string_view name) {
  std::string copy(name);
  // While a route is set no name is looked up, so nothing goes out to a name server.
  if (copy.empty() || connectRoute.load()) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(copy.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) return std::nullopt;
  std::optional<std::string> result;
  for (addrinfo* it = list; it != nullptr; it = it->ai_next) {
    if (it->ai_family == AF_INET && it->ai_addr != nullptr) {
      auto* in = reinterpret_cast<const sockaddr_in*>(it->ai_addr);
      // Takes the first IPv4 entry as a string of its own, so the list can be freed afterwards.
      result = FormatIPv4(in->sin_addr.s_addr);
      break;
    }
  }
  ::freeaddrinfo(list);
  return result;
}

SocketError ConnectIPv4(SocketHandle socket, uint32_t addressNetworkOrder, uint16_t port) {
  // The route sees the address in network order and the port in host order. Its refusal looks like
  // a refused connection and leaves the socket untouched; its consent leads to the real connect.
  if (const ConnectRoute route = connectRoute.load(); route && !route(addressNetworkOrder, port))
    return SocketError::ConnectionRefused;
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr.s_addr = addressNetworkOrder;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return SocketError::None;
  return Classify(errno);
}

SocketResult SocketSend(SocketHandle socket, const void* data, size_t length) {
  SocketResult result;
  // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a signal that would
  // end the process. Fewer bytes than asked may be taken, so the caller must look at the count.
  ssize_t n = ::send(socket, data, length, MSG_NOSIGNAL);
  if (n < 0) {
    result.bytes = -1;
    result.systemError = errno;
    result.error = Classify(errno);
  } else {
    result.bytes = static_cast<long>(n);
  }
  return result;
}

SocketResult SocketRecv(SocketHandle socket, void* data, size_t length) {
  SocketResult result;
  ssize_t n = ::recv(socket, data, length, 0);
  if (n < 0) {
    result.bytes = -1;
    result.systemError = errno;
    result.error = Classify(errno);
  } else {
    // For a non-zero length, 0 bytes means that the peer has closed its side in order; it is not
    // reported as an error.
    result.bytes = static_cast<long>(n);
  }
  return result;
}

SocketReadiness PollReadable(SocketHandle socket) { return Probe(socket, POLLIN); }
SocketReadiness PollWritable(SocketHandle socket) { return Probe(socket, POLLOUT); }

}  // namespace platform
