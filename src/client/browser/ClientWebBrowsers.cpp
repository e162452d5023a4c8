/*
 * Hosts web pages in windows of their own and converts text between the game's code page and the
 * page window's UTF-8. The host is started lazily by the first request for a page, and a failed
 * start is remembered, so later requests get null at once. Once it runs, the pump keeps it
 * informed of the game window and lets it work. The sign-in part is separate: it records the
 * outcome and passes it on to the windows.
 */
#include "client/browser/ClientWebBrowsers.h"

#include <cstdio>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/SystemInfo.h"
#include "platform/input/Window.h"
#include "platform/text/CodePage.h"
#include "platform/web/WebView.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/sns/UIConnectSnsWnds.h"

namespace {

std::string ToUtf8(const std::string& text) { return platform::CodePageToUtf8(text, platform::GetActiveCodePage()); }
std::string FromUtf8(const std::string& text) { return platform::Utf8ToCodePage(text, platform::GetActiveCodePage()); }

// One hosted page: the game's addresses are in its code page, the page
// window's in UTF-8.
class ClientWebPage : public ui::WebPage {
 public:
  explicit ClientWebPage(std::unique_ptr<platform::WebView> view) : view_(std::move(view)) {}
  bool Navigate(const std::string& address) override { return view_->Load(ToUtf8(address)); }
  void Show(bool show) override { view_->Show(show); }
  void SetSize(int width, int height) override { view_->SetPageSize(width, height); }
  int Width() const override { return view_->PageWidth(); }
  int Height() const override { return view_->PageHeight(); }
  void ShowAddressBar(bool show) override { view_->ShowAddressBar(show); }
  int AddressBarHeight() const override { return view_->AddressBarHeight(); }
  void SetAddressText(const std::string& text) override { view_->SetAddressText(ToUtf8(text)); }
  std::string CurrentAddress() const override { return FromUtf8(view_->CurrentAddress()); }
  void SetAnswerFilter(std::function<bool(const std::string&)> isAnswer) override {
    // An empty filter is passed on as null. Wrapped in the lambda below it would look like a real
    // filter and throw when called.
    if (!isAnswer) return view_->SetAnswerFilter(nullptr);
    // The view reports addresses in UTF-8, so each is converted before the game's filter compares
    // it.
    view_->SetAnswerFilter([isAnswer = std::move(isAnswer)](const std::string& to) { return isAnswer(FromUtf8(to)); });
  }
  std::vector<std::string> TakeNewWindowRequests() override {
    std::vector<std::string> addresses = view_->TakeNewWindowRequests();
    for (std::string& address : addresses) address = FromUtf8(address);
    return addresses;
  }
  bool TakeCloseRequest() override { return view_->TakeCloseRequest(); }
  std::optional<std::pair<int, int>> TakeUserResize() override { return view_->TakeUserResize(); }
  // While the window has no width, x and y are left untouched and the result is false.
  bool ScreenPlace(int& x, int& y) const override {
    const platform::Rect at = view_->WindowRect();
    if (at.Width() <= 0) return false;
    x = at.left, y = at.top;
    return true;
  }

 private:
  std::unique_ptr<platform::WebView> view_;
};

// Without a window the parent keeps its default values, which the caller may fill in.
platform::WebViewParent ParentOf(platform::Window* window) {
  platform::WebViewParent parent;
  if (!window) return parent;
  parent.client = window->GetRect();
  parent.x11Window = window->X11Handle();
  return parent;
}

// The order matters: an explicit wish in the environment is looked at first, so "hosted" wins even
// in a headless run or with the null renderer. The reason is written only when the answer is
// false.
bool Hosting(std::string* why) {
  const std::string asked = platform::EnvironmentVariable("TIRNAVEL_BROWSER").value_or("");
  if (asked == "hosted") return true;
  if (asked == "desktop") {
    *why = "TIRNAVEL_BROWSER=desktop";
    return false;
  }
  if (platform::IsHeadless()) {
    *why = "a run without a display of its own";
    return false;
  }
  if (platform::EnvironmentVariable("TIRNAVEL_RENDER") == "none") {
    *why = "the null render back end";
    return false;
  }
  return true;
}

}  // namespace

ClientWebPages::ClientWebPages(std::function<platform::Window*()> window) : window_(std::move(window)) {}

// Defined here and not in the header, where WebViewHost is only declared and unique_ptr could not
// delete it.
ClientWebPages::~ClientWebPages() = default;

bool ClientWebPages::Start() {
  if (host_) return true;
  // One attempt per object: after a failure this returns before the message below, which is why it
  // is printed once.
  if (tried_) return false;
  tried_ = true;
  std::string why;
  if (Hosting(&why)) host_ = platform::WebViewHost::Start(ParentOf(window_ ? window_() : nullptr), &why);
  // Said once: the pages open in the desktop's browser from now on.
  if (!host_)
    std::fprintf(stderr, "web pages open in the desktop browser (%s)\n",
                 why.empty() ? "the hosted browser did not start" : why.c_str());
  return host_ != nullptr;
}

std::unique_ptr<ui::WebPage> ClientWebPages::MakePage(Placement placement, int width, int height) {
  if (!Start()) return nullptr;
  platform::Window* window = window_ ? window_() : nullptr;
  // This also makes centring come out at 0, 0, since the parent is then exactly the page's size.
  platform::WebViewParent parent = ParentOf(window);
  // Without a game window the pages stand where one of their size would.
  if (!window) parent.client = {0, 0, width, height};
  // The host may have been started long before this page, so it is given the window's present
  // place again.
  host_->SetParent(parent);
  std::unique_ptr<platform::WebView> view = host_->MakeView(window ? window->Title() : "Tirnavel", width, height);
  if (!view) return nullptr;
  int x = parent.client.left, y = parent.client.top;
  // With a client area starting at 100 and 1024 wide, a page 800 wide goes to 100 + 512 - 400 =
  // 212. A page wider than the client area starts to the left of it.
  if (placement == Placement::Centred) {
    x += parent.client.Width() / 2 - width / 2;
    y += parent.client.Height() / 2 - height / 2;
  }
  view->Place(x, y);
  return std::make_unique<ClientWebPage>(std::move(view));
}

void ClientWebPages::Pump() {
  if (!host_) return;
  // Repeated at each pump so that the host learns of a game window that was moved, resized or made
  // since.
  host_->SetParent(ParentOf(window_ ? window_() : nullptr));
  host_->Pump();
}

// Width and height keep the caller's values when there is no game window or the desktop reports no
// size, so they must be set beforehand.
void ClientWebPages::ScreenSize(int& width, int& height) {
  if (!window_ || !window_()) return;
  const platform::Rect desktop = platform::GetDesktopRect();
  if (desktop.Width() <= 0 || desktop.Height() <= 0) return;
  width = desktop.Width();
  height = desktop.Height();
}

void ClientWebSignIn::SignInEnded(bool connected) {
  // Stored before the window is looked up, so the flag is right even when the posting window is
  // closed.
  connected_ = connected;
  UIWindowMgr* windows = windows_ ? windows_() : nullptr;
  auto* posting =
      windows ? dynamic_cast<UIConnectTwitterWnd*>(windows->GetWindow(UIConnectTwitterWnd::kWindowId)) : nullptr;
  if (posting) posting->SetConnectedCheck(connected);
}

void ClientWebSignIn::ShowSignInFailed() {
  if (UIWindowMgr* windows = windows_ ? windows_() : nullptr)
    windows->PushMessageBox("sns auth failed", 0, true, 0, "message", 280, 120);
}
