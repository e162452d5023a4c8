#pragma once
// Web pages in windows of their own beside the game window, on WebKitGTK.
//
// The host loads WebKitGTK (and with it GTK) when the first page window is
// asked for, not when the program starts, and runs GTK on the thread that
// starts it: that thread pumps GTK's main context (Pump, once a frame); no
// other thread owns any of it. Each page window is a top-level window with an
// address bar (hidden at first) above the page, kept above the game window
// (transient for it) where the game window is an X11 window.
//
// What a page may do is narrow: only http and https addresses load (in the
// address bar, from links, by redirects and in frames); downloads, file
// choosers, permission requests, context menus and script dialogs are refused;
// no page reaches local files. A page asking for a new window opens none: the
// address is handed to the owner (TakeNewWindowRequests). An owner may name
// addresses that are answers to it (SetAnswerFilter): a navigation to such an
// address is stopped before anything is loaded and becomes the view's current
// address. The pages share one ephemeral session: nothing of it is written to
// disk.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Window.h"

namespace platform {

// The game window as the page windows are placed and stacked against it.
struct WebViewParent {
  // Its client area on the screen.
  Rect client;
  // Its X11 window (0: none, for example on SDL's offscreen driver).
  uint64_t x11Window = 0;
};

// Whether an address may be loaded as a page: http and https, no control
// characters. (Frames may also hold "about:blank" and "about:srcdoc".)
bool IsWebPageAddress(std::string_view address);

class WebViewHost;

class WebView {
 public:
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // Loads the address (UTF-8); false, with nothing loaded, when it is not an
  // http or https address.
  bool Load(const std::string& address);
  void Show(bool show);
  bool IsShown() const;
  // Puts the window's content area at that point of the screen.
  void Place(int x, int y);
  // The page area's size (the window grows by the address bar when shown).
  void SetPageSize(int width, int height);
  // The page area's size now: what the window system gave it, or the size
  // asked for while it has not been given any.
  int PageWidth() const;
  int PageHeight() const;
  // Where the window's content area is on the screen, as the window system
  // has it now (all 0 before the window is shown).
  Rect WindowRect() const;
  void ShowAddressBar(bool show);
  // The address bar's height and 4 while it is shown, else 0.
  int AddressBarHeight() const;
  void SetAddressText(const std::string& text);
  std::string AddressText() const;

  // The address of the page shown (the last one committed), or the last
  // answer the filter stopped; empty before either.
  std::string CurrentAddress() const;
  bool IsLoading() const;
  // Navigations whose address the filter accepts are answers: not loaded.
  void SetAnswerFilter(std::function<bool(const std::string& address)> isAnswer);
  // Addresses pages asked to open in new windows since the last call.
  std::vector<std::string> TakeNewWindowRequests();
  // True once after the user (or the page) asked to close the window.
  bool TakeCloseRequest();
  // The content size once after the user resized the window.
  std::optional<std::pair<int, int>> TakeUserResize();
  // Everything refused so far: addresses that are no web pages, downloads.
  const std::vector<std::string>& Refused() const;

  struct Impl;

 private:
  friend class WebViewHost;
  explicit WebView(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

class WebViewHost {
 public:
  // Loads and starts WebKitGTK on this thread, its pages in WebKit's sandbox;
  // null, with the reason in *why, when the library cannot be loaded, no
  // display can be opened or the sandbox cannot start.
  static std::unique_ptr<WebViewHost> Start(const WebViewParent& parent, std::string* why = nullptr);
  ~WebViewHost();
  WebViewHost(const WebViewHost&) = delete;
  WebViewHost& operator=(const WebViewHost&) = delete;

  // A hidden page window of that title (UTF-8) and page size; null when it
  // cannot be made.
  std::unique_ptr<WebView> MakeView(const std::string& title, int width, int height);
  // Where the game window is now (it may have moved since the start).
  void SetParent(const WebViewParent& parent);
  // Runs what is due in GTK's main context without waiting (bounded).
  void Pump();
  // Downloads refused in the host's session, by address.
  const std::vector<std::string>& RefusedDownloads() const;
  // Whether WebKit runs the pages in its sandbox (always, for a started host).
  bool Sandboxed() const;

  struct Impl;

 private:
  WebViewHost() = default;
  std::unique_ptr<Impl> impl_;
  WebViewParent parent_;
};

}  // namespace platform
