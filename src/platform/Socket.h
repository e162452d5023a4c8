#pragma once
// A thin layer over the system's TCP sockets. Game code talks to sockets only
// through here: IPv4 TCP, non-blocking, readiness probes that never wait, sends
// that never raise a signal when the peer has gone.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

using SocketHandle = int;
constexpr SocketHandle kInvalidSocket = -1;

// What a failed socket call means to its caller.
enum class SocketError {
  None = 0,
  WouldBlock,      // nothing can be done now (also a connect that is under way)
  NotConnected,    // the connection has not completed yet
  Interrupted,     // a signal broke the call; it may be retried
  ConnectionReset, // the peer reset the connection
  ConnectionRefused,
  BrokenPipe,      // written after the connection was shut
  Other,
};

// Result of a transfer: bytes moved (>= 0) or -1 with an error.
struct SocketResult {
  long bytes = 0;
  SocketError error = SocketError::None;
  int systemError = 0;  // errno, for messages
};

// Readiness of a socket probed without waiting.
enum class SocketReadiness {
  NotReady = 0,
  Ready,   // readable / writable (or closed by the peer, which a read then shows)
  Failed,  // the probe itself failed or the handle is not a socket
};

// Process-wide start and end of the socket library. On this platform there is
// nothing to load: Startup always succeeds; both exist for symmetry with callers.
bool SocketLibraryStartup();
void SocketLibraryCleanup();

// A new IPv4 TCP socket, or kInvalidSocket.
SocketHandle CreateTcpSocket();
bool SetNonBlocking(SocketHandle socket);
void CloseSocket(SocketHandle socket);

// Parses an IPv4 address text the way the classic address parser does
// ("a.b.c.d", also the shorter and hexadecimal forms); the address in network
// byte order, or nullopt when the text is no address.
std::optional<uint32_t> ParseIPv4(std::string_view text);
// Dotted text of an address in network byte order.
std::string FormatIPv4(uint32_t addressNetworkOrder);
// Looks a host name up (IPv4 only); the first address as dotted text, or nullopt.
std::optional<std::string> ResolveHostIPv4(std::string_view name);

// Starts a connection to address:port (address in network byte order, port in
// host order). On a non-blocking socket the usual answer is WouldBlock.
SocketError ConnectIPv4(SocketHandle socket, uint32_t addressNetworkOrder, uint16_t port);

// Where connections go, for a program that runs the client against a server
// end of its own (the fuzz targets, whose packets name any address): with a
// route in force, every connection goes to the address and port the route
// puts in place of the ones asked for, or is refused at once when it answers
// false, and host names are not looked up (ResolveHostIPv4 answers nothing
// without asking a name server). nullptr, the default, connects where asked.
// Returns the route in force before.
using ConnectRoute = bool (*)(uint32_t& addressNetworkOrder, uint16_t& port);
ConnectRoute SetConnectRoute(ConnectRoute route);

// Sends without ever raising SIGPIPE.
SocketResult SocketSend(SocketHandle socket, const void* data, size_t length);
// Receives up to length bytes; bytes == 0 with no error means the peer closed.
SocketResult SocketRecv(SocketHandle socket, void* data, size_t length);

// Readiness probes with a time-out of 0 (they never wait). Any descriptor
// number works (no fixed-size descriptor sets).
SocketReadiness PollReadable(SocketHandle socket);
SocketReadiness PollWritable(SocketHandle socket);

}  // namespace platform
