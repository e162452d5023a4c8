#pragma once
// The client's background work manager: two workers, one pool per kind of
// web-service post (sixteen), and one request function per post that this
// client makes. Each post is a pooled work that carries its address and its
// form parts (in the order the service reads them) to a worker, posts there,
// and hands the outcome to its caller on the main thread, in the frame pump.
// Identity values are sent as unsigned decimals, the 16-byte auth token as its
// 16 bytes, names and documents in UTF-8.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/WebPost.h"
#include "platform/work/AsyncWork.h"

namespace web {

// The pool keys, in the order the pools are made.
inline constexpr std::array<const char*, 16> kPoolKeys = {
    "AccountLinkedUserData_Load",    "AccountLinkedUserData_Save",    "CharacterLinkedUserData_Load",
    "CharacterLinkedUserData_Save",  "TwitterData_Send",              "Emblem_Upload",
    "Emblem_Download",               "MerchantStoreInformation_Load", "MerchantStoreInformation_Save",
    "PartyList_Load",                "MyParty_Load",                  "Register_Party",
    "Stop_Recruiting",               "Change_PartyMaster",            "PartyInfo_Load",
    "Save DisplayLog"};

// How a post ended, as its caller sees it on the main thread.
struct WorkResult {
  std::string status = "unknwon";  // "good" after a post went through, "fail" after a failed save
  bool success = false;
};

// The 16 bytes of the login's web-service token.
using AuthToken = std::array<uint8_t, 16>;

// One post of any kind: set up on the main thread, posted on a worker.
class WebPostWork : public work::NAsyncWork {
 public:
  // The caller's completion: the outcome, the HTTP status and the body as received.
  using Done = std::function<void(const WorkResult&, const net::WebAnswer&)>;
  explicit WebPostWork(std::string poolKey) : NAsyncWork(std::move(poolKey)) {}
  // `failStatus`: the status text a failed post leaves ("" keeps "unknwon").
  void Setup(uint64_t workKey, std::string url, std::vector<net::FormPart> parts, size_t maxBody, std::string failStatus,
             Done done);
  bool Run(const work::AbortFlag& abort) override;
  void OnComplete() override;

 private:
  std::string url_;
  std::vector<net::FormPart> parts_;
  size_t maxBody_ = 0;
  std::string failStatus_;
  Done done_;
  net::WebAnswer answer_;
  WorkResult result_;
};

// The parts of each post, in the service's order.
namespace forms {
std::string Decimal(uint32_t value);
std::string TokenBytes(const AuthToken& token);
std::vector<net::FormPart> AccountLoad(uint32_t aid, std::string_view world);
std::vector<net::FormPart> AccountSave(uint32_t aid, std::string_view world, const AuthToken& token,
                                       std::string_view data);
std::vector<net::FormPart> CharacterLoad(uint32_t aid, uint32_t gid, std::string_view world, const AuthToken& token);
std::vector<net::FormPart> CharacterSave(uint32_t aid, uint32_t gid, std::string_view world, const AuthToken& token,
                                         std::string_view data);
std::vector<net::FormPart> EmblemDownload(uint32_t aid, const AuthToken& token, std::string_view world, uint32_t guildId,
                                          uint32_t version);
// `imagePath`: the file on disk (UTF-8 path); its extension, upper case, is the image type.
std::vector<net::FormPart> EmblemUpload(uint32_t aid, const AuthToken& token, std::string_view world, uint32_t guildId,
                                        const std::string& imagePath);
// The shop kind as signed decimal text; the save's document in UTF-8.
std::vector<net::FormPart> MerchantStoreLoad(uint32_t aid, uint32_t gid, const AuthToken& token, int32_t kind,
                                             std::string_view world);
std::vector<net::FormPart> MerchantStoreSave(uint32_t aid, uint32_t gid, const AuthToken& token, std::string_view world,
                                             int32_t kind, std::string_view data);
// The picture goes as the file's contents; the comment in UTF-8.
std::vector<net::FormPart> SnsPost(uint32_t aid, const AuthToken& token, std::string_view text,
                                   const std::string& imagePath);
std::vector<net::FormPart> DisplayLog(uint32_t aid, const AuthToken& token, std::string_view world, int32_t width,
                                      int32_t height, int32_t full, int32_t uiVersion);
}  // namespace forms

// Whether the parts hold the account's token ("AuthToken") and the address
// is not https: plain http to another computer (the host the transfer would
// connect to), another scheme, an address the web library cannot read, or one
// with a user name before its host or a backslash, blank or control byte.
bool CarriesTokenInTheClear(std::string_view url, const std::vector<net::FormPart>& parts);

class WebWorkMgr {
 public:
  static constexpr size_t kMaxAnswer = 1 << 20;       // a settings document
  static constexpr size_t kMaxEmblemAnswer = 61440;  // an emblem image
  // Millisecond clock for the work keys.
  using Clock = std::function<uint32_t()>;

  WebWorkMgr(unsigned threadCount, Clock clock);
  ~WebWorkMgr();
  bool Start() { return workers_.Start(); }
  void ProcessResponses(unsigned maxCount) { workers_.ProcessResponses(maxCount); }
  // Lets running posts give up after a bounded wait and joins the workers;
  // later requests stay queued and go back to their pools unrun.
  void Stop(uint32_t waitMs = 3000) { workers_.Stop(waitMs); }

  // Queues a post of the pool `key`; false (nothing queued, `done` never
  // called) when the pool gives no work, or when the post carries the
  // account's token to an address that is neither https nor this computer
  // (said once on standard error).
  bool RequestPost(const char* key, std::string url, std::vector<net::FormPart> parts, size_t maxBody,
                   std::string failStatus, WebPostWork::Done done);

  work::NRecycleObjectPoolMgr& Pools() { return *pools_; }
  size_t QueuedRequests() const { return workers_.QueuedRequests(); }

 private:
  std::unique_ptr<work::NRecycleObjectPoolMgr> pools_;
  work::NMessageMgr registry_;
  work::NAsyncWorkMgr workers_;
  bool refusedClearToken_ = false;
  Clock clock_;
};

}  // namespace web
