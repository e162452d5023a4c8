#pragma once
// A work manager with its two workers posting to the local stand-in web
// service, an identity with a token that holds a zero byte, and a pump that
// runs the frame's completions until a condition holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "FakeWebService.h"
#include "contents/web/WebUserData.h"

namespace webtest {

// The world name in the program's code page, and as the service gets it.
inline const std::string kWorld = "\xB9\xD9\xB6\xF7";        // two Korean syllables in CP949
inline const std::string kWorldUtf8 = "\xEB\xB0\x94\xEB\x9E\x8C";
inline const web::AuthToken kToken = {0x41, 0x00, 0x42, 0xFF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class FixedIdentity : public web::WebIdentity {
 public:
  std::string ServiceAddress() override { return address; }
  web::AuthToken Token() override { return kToken; }
  uint32_t AccountId() override { return 2000001; }
  std::string WorldName() override { return kWorld; }
  std::string address;
};

class WebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new testsupport::FakeWebService; }
  static void TearDownTestSuite() {
    delete service;
    service = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(web.Ready()) << "python3 and the stand-in web service are needed";
    identity.address = web.Address();
    work = std::make_unique<web::WebWorkMgr>(2, [this] { return ++clock; });
    ASSERT_TRUE(work->Start());
  }
  void TearDown() override { work.reset(); }
  // Runs the frame's completions until `done` (false after 6 s).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 600; ++i) {
      work->ProcessResponses(1000);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Runs the completions until every work is back in its pool.
  bool PumpUntilIdle() {
    return PumpUntil([this] {
      for (const char* key : web::kPoolKeys) {
        auto* pool = static_cast<work::NRecycleObjectPool<web::WebPostWork>*>(work->Pools().Find(key));
        if (pool->FreeCount() != pool->MadeCount()) return false;
      }
      return true;
    });
  }
  // Posts to `path` so far.
  size_t PostCount(const std::string& path) const { return web.PostsTo(path).size(); }
  // The token as the service receives it: a text part ends at its first zero byte.
  static std::string Token() { return std::string(kToken.begin(), std::find(kToken.begin(), kToken.end(), 0)); }

  static inline testsupport::FakeWebService* service = nullptr;
  testsupport::FakeWebService& web = *service;
  net::WebPostLibrary library;
  FixedIdentity identity;
  uint32_t clock = 1000;
  std::unique_ptr<web::WebWorkMgr> work;
};

}  // namespace webtest
