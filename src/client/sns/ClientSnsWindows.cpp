/*
 * Serves the social network windows: it saves a part of the screen to a file, loads a picture
 * back, builds the sign-in address and passes posts on. The renderer, the posting calls, the
 * identity and the sign-in are supplied from outside and tested before use, so a missing one makes
 * the request fail quietly. RegisterSnsWindowFamily connects them to the running client and shows
 * the result of a post as a chat line.
 */
#include "client/sns/ClientSnsWindows.h"

#include <cctype>
#include <cstdio>

#include "3dlib/CursorDraw.h"
#include "3dlib/Renderer.h"
#include "client/browser/ClientWebBrowsers.h"
#include "contents/web/WebWorkMgr.h"
#include "client/ClientObjects.h"
#include "platform/FileSystem.h"
#include "resource/BitmapRes.h"
#include "ui/sns/UIConnectSnsWnds.h"

// Makes the folder at first need; an empty name tells the caller that there is nowhere to save.
std::string ClientSnsWindows::NextCaptureFile() {
  if (!platform::IsDirectory(kFolder) && !platform::MakeDirectory(kFolder)) return {};
  return NextScreenshotName(kFolder, "ForSns", "", counter_);
}

int64_t ClientSnsWindows::FramesShown() {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  return renderer ? renderer->FrameCount() : 0;
}

// An area less than one pixel wide or high is refused before the renderer sees it.
bool ClientSnsWindows::SaveScreenArea(const std::string& file, const CaptureRect& area) {
  CRenderer* renderer = renderer_ ? renderer_() : nullptr;
  if (!renderer || area.Width() < 1 || area.Height() < 1) return false;
  return renderer->SaveScreenShotRect(file.c_str(), area.left, area.top, area.right, area.bottom);
}

// Null covers every failure alike: a file that cannot be read, is empty or exceeds
// kMaxPictureBytes, and data that does not load or leaves no pixels.
std::shared_ptr<CBitmapRes> ClientSnsWindows::LoadPicture(const std::string& file) {
  std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(file);
  if (!bytes || bytes->empty() || bytes->size() > kMaxPictureBytes) return nullptr;
  auto picture = std::make_shared<CBitmapRes>();
  if (!picture->LoadFromBuffer(file.c_str(), bytes->data(), bytes->size(), false) || !picture->GetPixels())
    return nullptr;
  return picture;
}

bool ClientSnsWindows::CanPost() { return s_.canPost && s_.canPost(); }

// The sign-in object's answer wins when there is one; the local flag serves only without it.
// SetConnected writes both, so they agree after each call.
bool ClientSnsWindows::Connected() { return s_.signIn ? s_.signIn->Connected() : connected_; }

void ClientSnsWindows::SetConnected(bool connected) {
  connected_ = connected;
  if (s_.signIn) s_.signIn->SetConnected(connected);
}

std::string ClientSnsWindows::FormatSignInAddress(const std::string& userAuthUrl, uint32_t accountId,
                                                  const std::array<uint8_t, 16>& token) {
  // The token is bytes: each one goes escaped, so that a zero or a byte of
  // its own meaning in an address neither cuts nor changes it.
  static const char* digits = "0123456789ABCDEF";
  std::string address = userAuthUrl + "?AID=" + std::to_string(accountId) + "&AuthToken=";
  for (uint8_t byte : token) {
    // Letters, digits and four marks stay as they are and other bytes become a percent sign and
    // two hex digits: 0x41 goes in as A, 0x2F as %2F. The 16 bytes thus take 16 to 48 characters.
    const bool plain = std::isalnum(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      address.push_back(static_cast<char>(byte));
    } else {
      address.push_back('%');
      address.push_back(digits[byte >> 4]);
      address.push_back(digits[byte & 15]);
    }
  }
  if (address.size() > kMaxSignInAddress) address.resize(kMaxSignInAddress);
  return address;
}

// An empty result means there is no page to open: no identity, no service address, or an address
// refused by the check below. Callers must test for it.
std::string ClientSnsWindows::SignInAddress() {
  if (!s_.identity) return {};
  const std::string service = s_.identity->ServiceAddress();
  if (service.empty()) return {};
  const std::string address =
      FormatSignInAddress(service + "/twitter/user-auth", s_.identity->AccountId(), s_.identity->Token());
  // The address carries the account's token: as the posts, only over https
  // or to this computer.
  if (web::CarriesTokenInTheClear(address, {{"AuthToken", ""}})) {
    std::fprintf(stderr, "web service: the sign-in page carries the account's token and is not opened from an "
                         "address that is not https\n");
    return {};
  }
  return address;
}

// The picture's name is the game's ("ScreenShot\\..."); the upload reads the
// file on disk where the client wrote it (the user's folder).
void ClientSnsWindows::Post(const std::string& text, const std::string& file) {
  // When no existing file is found the name goes on as given, and the upload has to deal with it.
  const std::optional<std::string> disk = platform::ResolveExisting(file);
  if (s_.post) s_.post(text, disk ? *disk : file);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterSnsWindowFamily(RunRecord& run, WindowsRecord& windows,
                                                                 WindowRegistry& registry) {
  // The lambdas and pointers here refer into run and windows, so both records must outlive the
  // returned object.
  auto facts = std::make_unique<ClientSnsWindows>(
      [&run] { return run.renderObjects_.Renderer(); }, run.renderObjects_.screenshotCounter,
      ClientSnsWindows::Services{.canPost = [&run] { return run.web_.CanPostSns(); },
                                 .post =
                                     [&run, &windows](const std::string& text, const std::string& file) {
                                       // The answer may come after the window manager has gone, so
                                       // the manager is looked up when the answer arrives and not
                                       // captured beforehand.
                                       return run.web_.PostSns(text, file, [&windows](bool sent) {
                                         if (!windows.windowMgr_) return;
                                         windows.windowMgr_->ChatLine(
                                             windows.windowMgr_->MsgText(sent ? 3240 : 3478), 255);
                                       });
                                     },
                                 .identity = &run.web_,
                                 .browsers = &windows.webBrowsers_.Map(),
                                 .signIn = &windows.webBrowsers_.SignIn()});
  // The registry keeps no ownership through this plain pointer; the caller must hold the returned
  // object while the windows are in use.
  RegisterSnsWindows(registry, facts.get());
  return facts;
}
