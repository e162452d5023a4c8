#include "platform/net/WebPost.h"

// The library is called through pointers of the same names: no type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

#include "platform/LoadedLibrary.h"
#include "platform/text/CodePage.h"

namespace net {

namespace {

#define TV_CURL_FUNCTIONS(X) \
  X(curl_global_init)        \
  X(curl_global_cleanup)     \
  X(curl_easy_init)          \
  X(curl_easy_cleanup)       \
  X(curl_easy_setopt)        \
  X(curl_easy_perform)       \
  X(curl_easy_getinfo)       \
  X(curl_mime_init)          \
  X(curl_mime_free)          \
  X(curl_mime_addpart)       \
  X(curl_mime_name)          \
  X(curl_mime_data)          \
  X(curl_mime_filedata)      \
  X(curl_slist_append)       \
  X(curl_slist_free_all)     \
  X(curl_url)                \
  X(curl_url_cleanup)        \
  X(curl_url_set)            \
  X(curl_url_get)            \
  X(curl_free)
TV_LIBRARY_FUNCTIONS(TV_CURL_FUNCTIONS, LoadCurl, TV_CURL_FILE)

// The library, loaded and set up by the first post after a WebPostLibrary is
// made (a second worker's post waits for it); false without it.
std::mutex g_setUpMutex;
bool g_ready = false;

bool CurlReady() {
  std::lock_guard lock(g_setUpMutex);
  if (g_ready) return true;
  if (!LoadCurl()) {
    static std::once_flag said;
    std::call_once(said, [] {
      std::fprintf(stderr, "tirnavel: the web library %s cannot be loaded: no web service can be reached\n",
                   TV_CURL_FILE);
    });
    return false;
  }
  g_ready = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
  return g_ready;
}

}  // namespace

// The library is loaded and set up by the first post rather than here: the
// program starts without it.
WebPostLibrary::WebPostLibrary() = default;

WebPostLibrary::~WebPostLibrary() {
  std::lock_guard lock(g_setUpMutex);
  if (g_ready) {
    curl_global_cleanup();
    g_ready = false;
  }
}

namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// One part of a read address; nothing when the address has none.
std::optional<std::string> UrlPart(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return std::nullopt;
  std::string part(text);
  curl_free(text);
  return part;
}

}  // namespace

std::optional<WebAddress> ReadWebAddress(const std::string& url) {
  // Loading is enough here: the URL functions need no global set-up.
  if (!LoadCurl()) return std::nullopt;
  std::unique_ptr<CURLU, UrlDeleter> handle(curl_url());
  if (!handle) return std::nullopt;
  // Read as a transfer reads it (PostForm hands the same text to the library).
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  WebAddress address;
  std::optional<std::string> scheme = UrlPart(handle.get(), CURLUPART_SCHEME);
  std::optional<std::string> host = UrlPart(handle.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  address.scheme = std::move(*scheme);
  address.host = std::move(*host);
  for (std::string* text : {&address.scheme, &address.host})
    for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  address.userInfo = UrlPart(handle.get(), CURLUPART_USER).has_value() ||
                     UrlPart(handle.get(), CURLUPART_PASSWORD).has_value() ||
                     UrlPart(handle.get(), CURLUPART_OPTIONS).has_value();
  return address;
}

namespace {

struct Receiver {
  std::string* body;
  size_t cap;
};

size_t OnWrite(char* data, size_t size, size_t count, void* target) {
  auto* receiver = static_cast<Receiver*>(target);
  const size_t n = size * count;
  if (!receiver || !receiver->body) return 0;
  if (receiver->body->size() + n > receiver->cap) return 0;  // past the cap: the transfer fails
  receiver->body->append(data, n);
  return n;
}

int OnProgress(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto* abort = static_cast<const std::atomic<bool>*>(flag);
  return abort && abort->load() ? 1 : 0;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MimeDeleter {
  void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

WebAnswer PostForm(const std::string& url, const std::vector<FormPart>& parts, const WebPostLimits& limits) {
  WebAnswer answer;
  if (!CurlReady()) return answer;  // CURLE_FAILED_INIT
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return answer;  // CURLE_FAILED_INIT
  CURL* e = easy.get();

  std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(e));
  for (const FormPart& part : parts) {
    curl_mimepart* field = curl_mime_addpart(mime.get());
    curl_mime_name(field, part.name.c_str());
    if (part.file)
      curl_mime_filedata(field, part.value.c_str());
    else  // a text goes up to its first zero byte (the auth token's too)
      curl_mime_data(field, part.value.c_str(), CURL_ZERO_TERMINATED);
  }
  // The service's three headers, in this order (the form's boundary is added
  // to the content type by the library).
  std::unique_ptr<curl_slist, ListDeleter> headers(curl_slist_append(nullptr, "Content-Type: multipart/form-data"));
  curl_slist_append(headers.get(), "Expect: 100-continue");
  curl_slist_append(headers.get(), "Connection: keep-alive");

  Receiver receiver{&answer.body, limits.maxBody};
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // A post to this computer never goes through a proxy the environment names:
  // a loopback service's token stays on this computer.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(e, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &receiver);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits.timeoutMs);
  if (limits.abort) {
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.abort));
  }
  answer.result = static_cast<int>(curl_easy_perform(e));
  if (answer.result == CURLE_OK)
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &answer.status);
  else
    answer.body.clear();  // a failed transfer's part of an answer means nothing
  return answer;
}

std::string AnsiToUtf8(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return platform::CodePageToUtf8(text, platform::GetActiveCodePage());
}

std::string Utf8ToAnsi(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  return platform::Utf8ToCodePage(text, platform::GetActiveCodePage());
}

}  // namespace net
