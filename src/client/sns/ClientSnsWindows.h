#pragma once
// Screenshot sharing in the running client: captures go to the screenshot
// folder ("ScreenShot", in the user's folder like every write) as
// "ForSnsscreen<number>.jpg" with the run's screenshot counter, the picture
// is read from the renderer's last drawn frame (the null back end has none
// and answers false), and the saved file is read back for the preview. The
// upload goes to the web service ("/twitter/upload"), which says in the chat
// how it went. The sign-in page is the service's "/twitter/user-auth" with
// the account id and the whole auth token (each byte of it escaped), shown in
// the in-game browser, whose end sets the run's connected flag.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/sns/SnsWindowPorts.h"

class CRenderer;
class ClientWebSignIn;
namespace web {
class WebIdentity;
}
class WindowRegistry;
struct RunRecord;
struct WindowsRecord;

class ClientSnsWindows : public SnsWindowData, public ClientWindowFamilyFacts {
 public:
  // What the windows' data reaches of the web services and the browsers
  // (each unset or null: none).
  struct Services {
    // The web service's upload: whether there is one, and the post of a
    // comment and a picture file (false: nothing queued).
    std::function<bool()> canPost;
    std::function<bool(const std::string& text, const std::string& file)> post;
    // The web service's identity of the account, the browsers, and the
    // sign-in's end that keeps the connected flag.
    web::WebIdentity* identity = nullptr;
    WebBrowserMap* browsers = nullptr;
    ClientWebSignIn* signIn = nullptr;
  };
  // The renderer of the moment (null before it exists) and the run's
  // screenshot counter, shared with the modes' screenshots.
  ClientSnsWindows(std::function<CRenderer*()> renderer, int32_t& counter, Services services)
      : renderer_(std::move(renderer)), counter_(counter), s_(std::move(services)) {}
  ClientSnsWindows(std::function<CRenderer*()> renderer, int32_t& counter)
      : ClientSnsWindows(std::move(renderer), counter, Services()) {}

  std::string NextCaptureFile() override;
  int64_t FramesShown() override;
  bool SaveScreenArea(const std::string& file, const CaptureRect& area) override;
  std::shared_ptr<CBitmapRes> LoadPicture(const std::string& file) override;
  bool Connected() override;
  void SetConnected(bool connected) override;
  std::string SignInAddress() override;
  WebBrowserMap* WebBrowsers() override { return s_.browsers; }
  bool CanPost() override;
  void Post(const std::string& text, const std::string& file) override;

  // The address of the sign-in page: "<url>?AID=<id>&AuthToken=<token>",
  // cut to 1023 bytes.
  static std::string FormatSignInAddress(const std::string& userAuthUrl, uint32_t accountId,
                                         const std::array<uint8_t, 16>& token);

  // The folder of the captures.
  static constexpr const char* kFolder = "ScreenShot";
  // A saved picture larger than this is not read back.
  static constexpr size_t kMaxPictureBytes = 32u << 20;
  // The sign-in page's address at most (a buffer of 1024 with its end).
  static constexpr size_t kMaxSignInAddress = 1023;

 private:
  std::function<CRenderer*()> renderer_;
  int32_t& counter_;
  const Services s_;
  bool connected_ = false;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterSnsWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                 WindowRegistry& registry);
