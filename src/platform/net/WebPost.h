#pragma once
// One multipart/form-data POST to the operator's web service, made on a worker
// thread: text parts go out byte for byte with their exact length (a value may
// hold zero bytes: the 16-byte auth token is sent whole), file parts carry a
// file's contents. Connection and whole transfer are bounded by 3 seconds,
// TLS peers and host names are verified, only http and https are spoken, no
// redirect is followed, and an answer longer than the caller's cap ends the
// transfer as a failure. Bodies are never written to a log.
#include <atomic>
#include <cstddef>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace net {

// The library's process-wide set-up, made while this object lives: the
// library is loaded and set up by the first post (the program starts without
// it), and let go when this goes, after the workers have been joined.
class WebPostLibrary {
 public:
  WebPostLibrary();
  ~WebPostLibrary();
  WebPostLibrary(const WebPostLibrary&) = delete;
  WebPostLibrary& operator=(const WebPostLibrary&) = delete;
};

struct FormPart {
  std::string name;
  std::string value;  // the text (sent up to its first zero byte), or the file's path for a file part
  bool file = false;
};

struct WebAnswer {
  int result = 2;    // 0: the transfer succeeded (any HTTP status)
  long status = 0;   // the HTTP status of a finished transfer
  std::string body;  // as received, no conversion
  bool Ok() const { return result == 0; }
};

struct WebPostLimits {
  long timeoutMs = 3000;           // connection and whole transfer, each
  size_t maxBody = 1 << 20;        // longer answers fail the transfer
  const std::atomic<bool>* abort = nullptr;  // raised: the transfer gives up
};

// Posts the parts in their order to the address; nothing is retried. An
// empty or malformed address, a refused connection, a time-out, an answer
// past the cap or an abort give a result other than 0.
WebAnswer PostForm(const std::string& url, const std::vector<FormPart>& parts, const WebPostLimits& limits = {});

// An address as the web library itself reads it for a transfer: its scheme
// and the host the transfer connects to, both in lower case (an IPv6 host in
// its brackets, a numeric one in its dotted form), and whether it names a
// user or a password before the host. Nothing when the library cannot read
// it or cannot be loaded.
struct WebAddress {
  std::string scheme;
  std::string host;
  bool userInfo = false;
};
std::optional<WebAddress> ReadWebAddress(const std::string& url);

// Text between the program's code page and UTF-8 (up to the first zero byte,
// as the service expects its texts).
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

}  // namespace net
