#pragma once
// The in-game browsers in the running client. Their pages are hosted by
// WebKitGTK in windows of their own over the game window, started when the
// first browser is made and pumped by the window system's frame; where that
// cannot start (no display, no library), in a headless run and on the null
// render back end, the pages open in the desktop's browser, which is said
// once. TIRNAVEL_BROWSER=hosted hosts the pages in those runs too (tests on a
// display of their own); TIRNAVEL_BROWSER=desktop never hosts them.
//
// The end of the social-network sign-in sets the run's connected flag and
// the posting window's connect box (window 282).
#include <functional>
#include <memory>
#include <string>

#include "ui/media/WebBrowser.h"

class UIWindowMgr;

namespace platform {
class Window;
class WebViewHost;
}  // namespace platform

class ClientWebPages : public ui::WebPages {
 public:
  // The game window of the moment (null before it exists).
  explicit ClientWebPages(std::function<platform::Window*()> window);
  ~ClientWebPages() override;

  std::unique_ptr<ui::WebPage> MakePage(Placement placement, int width, int height) override;
  void Pump() override;
  void ScreenSize(int& width, int& height) override;


 private:
  bool Start();

  std::function<platform::Window*()> window_;
  std::unique_ptr<platform::WebViewHost> host_;
  bool tried_ = false;
};

class ClientWebSignIn : public ui::WebSignIn {
 public:
  explicit ClientWebSignIn(std::function<UIWindowMgr*()> windows) : windows_(std::move(windows)) {}
  void SignInEnded(bool connected) override;
  void ShowSignInFailed() override;
  // The run's connected flag (0 at the start).
  bool Connected() const { return connected_; }
  void SetConnected(bool connected) { connected_ = connected; }

 private:
  std::function<UIWindowMgr*()> windows_;
  bool connected_ = false;
};

// The browsers and what they are made of; the map goes before its pages.
class ClientWebBrowsers {
 public:
  ClientWebBrowsers(ui::PageOpener& opener, ui::ChatOutput& chat, const MsgStringTable& texts,
                    std::function<platform::Window*()> window, std::function<UIWindowMgr*()> windows)
      : pages_(std::move(window)), signIn_(std::move(windows)), map_(opener, &pages_, chat, texts, &signIn_) {}

  WebBrowserMap& Map() { return map_; }
  ClientWebSignIn& SignIn() { return signIn_; }

 private:
  ClientWebPages pages_;
  ClientWebSignIn signIn_;
  WebBrowserMap map_;
};

