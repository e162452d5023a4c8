#include "contents/web/WebWorkMgr.h"

#include <algorithm>
#include <string>
#include <cctype>
#include <cstdio>
#include <optional>

namespace web {

void WebPostWork::Setup(uint64_t workKey, std::string url, std::vector<net::FormPart> parts, size_t maxBody,
                        std::string failStatus, Done done) {
  SetWorkKey(workKey);
  url_ = std::move(url);
  parts_ = std::move(parts);
  maxBody_ = maxBody;
  failStatus_ = std::move(failStatus);
  done_ = std::move(done);
  answer_ = {};
  result_ = {};
}

bool WebPostWork::Run(const work::AbortFlag& abort) {
  net::WebPostLimits limits;
  limits.maxBody = maxBody_;
  limits.abort = &abort;
  answer_ = net::PostForm(url_, parts_, limits);
  if (answer_.Ok()) {
    result_ = {"good", true};
  } else if (!failStatus_.empty()) {
    result_ = {failStatus_, false};
  }
  return false;
}

void WebPostWork::OnComplete() {
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(result_, answer_);
  // Nothing of the post stays in the pooled work.
  parts_.clear();
  answer_ = {};
}

namespace forms {

std::string Decimal(uint32_t value) { return std::to_string(value); }

std::string TokenBytes(const AuthToken& token) { return std::string(token.begin(), token.end()); }

std::vector<net::FormPart> AccountLoad(uint32_t aid, std::string_view world) {
  return {{"AID", Decimal(aid)}, {"WorldName", net::AnsiToUtf8(world)}};
}

std::vector<net::FormPart> AccountSave(uint32_t aid, std::string_view world, const AuthToken& token,
                                       std::string_view data) {
  return {{"AID", Decimal(aid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)},
          {"data", net::AnsiToUtf8(data)}};
}

std::vector<net::FormPart> CharacterLoad(uint32_t aid, uint32_t gid, std::string_view world, const AuthToken& token) {
  return {{"AID", Decimal(aid)},
          {"GID", Decimal(gid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)}};
}

std::vector<net::FormPart> CharacterSave(uint32_t aid, uint32_t gid, std::string_view world, const AuthToken& token,
                                         std::string_view data) {
  std::vector<net::FormPart> parts = CharacterLoad(aid, gid, world, token);
  parts.push_back({"data", net::AnsiToUtf8(data)});
  return parts;
}

std::vector<net::FormPart> EmblemDownload(uint32_t aid, const AuthToken& token, std::string_view world, uint32_t guildId,
                                          uint32_t version) {
  return {{"AID", Decimal(aid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)},
          {"GDID", Decimal(guildId)},
          {"Version", Decimal(version)}};
}

std::vector<net::FormPart> EmblemUpload(uint32_t aid, const AuthToken& token, std::string_view world, uint32_t guildId,
                                        const std::string& imagePath) {
  std::string type = imagePath.size() >= 3 ? imagePath.substr(imagePath.size() - 3) : imagePath;
  for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return {{"AID", Decimal(aid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)},
          {"GDID", Decimal(guildId)},
          {"ImgType", type},
          {"Img", imagePath, true}};
}

std::vector<net::FormPart> MerchantStoreLoad(uint32_t aid, uint32_t gid, const AuthToken& token, int32_t kind,
                                             std::string_view world) {
  return {{"AID", Decimal(aid)},
          {"GID", Decimal(gid)},
          {"AuthToken", TokenBytes(token)},
          {"Type", std::to_string(kind)},
          {"WorldName", net::AnsiToUtf8(world)}};
}

std::vector<net::FormPart> MerchantStoreSave(uint32_t aid, uint32_t gid, const AuthToken& token, std::string_view world,
                                             int32_t kind, std::string_view data) {
  return {{"AID", Decimal(aid)},
          {"GID", Decimal(gid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)},
          {"Type", std::to_string(kind)},
          {"data", std::string(data)}};
}

std::vector<net::FormPart> SnsPost(uint32_t aid, const AuthToken& token, std::string_view text,
                                   const std::string& imagePath) {
  return {{"image", imagePath, true},
          {"tweet", net::AnsiToUtf8(text)},
          {"AID", Decimal(aid)},
          {"AuthToken", TokenBytes(token)},
          {"submit", "submit"}};
}

std::vector<net::FormPart> DisplayLog(uint32_t aid, const AuthToken& token, std::string_view world, int32_t width,
                                      int32_t height, int32_t full, int32_t uiVersion) {
  return {{"AID", Decimal(aid)},
          {"AuthToken", TokenBytes(token)},
          {"WorldName", net::AnsiToUtf8(world)},
          {"Width", std::to_string(width)},
          {"Height", std::to_string(height)},
          {"Full", std::to_string(full)},
          {"UIVer", std::to_string(uiVersion)}};
}

}  // namespace forms

namespace {

std::unique_ptr<work::NRecycleObjectPoolMgr> MakePools() {
  auto pools = std::make_unique<work::NRecycleObjectPoolMgr>();
  for (const char* key : kPoolKeys)
    pools->Add(key, std::make_unique<work::NRecycleObjectPool<WebPostWork>>(
                        2, [key] { return std::make_unique<WebPostWork>(key); }));
  return pools;
}

}  // namespace

WebWorkMgr::WebWorkMgr(unsigned threadCount, Clock clock)
    : pools_(MakePools()), workers_(threadCount, &registry_), clock_(std::move(clock)) {}

WebWorkMgr::~WebWorkMgr() {
  // The workers end and the queued works go back before the pools go.
  workers_.Stop();
  workers_.DestroyQueues();
}

namespace {

// An address of this computer that the web library connects to without asking
// a name service: "localhost", [::1], or a literal of the 127.0.0.0/8 range in
// its canonical dotted form. The library gives a numeric address of any other
// spelling (127.1, 0x7f.1) in that form already; one it does not take as a
// number (127.0.0.08, 127.00.0.9) it looks up by name, so whoever answers the
// lookup would get the token.
bool IsLoopbackHost(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  int parts = 0;
  size_t at = 0;
  while (at <= host.size()) {
    const size_t end = std::min(host.find('.', at), host.size());
    const std::string_view part = host.substr(at, end - at);
    // Decimal, 0 to 255, with no leading zero: the canonical form.
    if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0') ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    if (std::stoi(std::string(part)) > 255 || (parts == 0 && part != "127")) return false;
    ++parts;
    at = end + 1;
  }
  return parts == 4;
}

}  // namespace

bool CarriesTokenInTheClear(std::string_view url, const std::vector<net::FormPart>& parts) {
  const bool token =
      std::any_of(parts.begin(), parts.end(), [](const net::FormPart& part) { return part.name == "AuthToken"; });
  if (!token) return false;
  // Readers of addresses differ on backslashes, blanks and control bytes
  // (the web library takes "a\@b" as a user name, a browser as a path) and on
  // a user name before the host: such addresses get no token, whatever host
  // one reader or another would find.
  if (std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\\' || byte <= 0x20 || byte == 0x7F;
      }))
    return true;
  // The host is the one the transfer connects to, as the web library reads
  // the address; what it cannot read is refused.
  const std::optional<net::WebAddress> address = net::ReadWebAddress(std::string(url));
  if (!address || address->userInfo) return true;
  if (address->scheme == "https") return false;
  // Plain http to this computer never leaves it (a service run on this machine).
  return address->scheme != "http" || !IsLoopbackHost(address->host);
}

bool WebWorkMgr::RequestPost(const char* key, std::string url, std::vector<net::FormPart> parts, size_t maxBody,
                             std::string failStatus, WebPostWork::Done done) {
  if (CarriesTokenInTheClear(url, parts)) {
    if (!refusedClearToken_) std::fprintf(stderr, "web service: the account's token is not sent to an address that "
                                                  "is not https (%s); such posts are refused\n", key);
    refusedClearToken_ = true;
    return false;
  }
  work::NAsyncWorkPtr handle(pools_.get(), key);
  auto* post = dynamic_cast<WebPostWork*>(handle.Get());
  if (!post) return false;
  post->Setup(clock_ ? clock_() : 0, std::move(url), std::move(parts), maxBody, std::move(failStatus),
              std::move(done));
  workers_.Request(handle);
  return true;
}

}  // namespace web
