#pragma once
// The in-game web browsers. Each browser owns a hosted page: a page window of
// its own beside the game window (ui::WebPage, made by ui::WebPages), placed
// over the game window and kept above it, with an address bar hidden at
// first. The browser map keeps at most five browsers plus the single browser,
// runs each browser once a frame, deletes browsers that closed themselves at
// the next sweep, and opens a page that asks for a new window in a new
// browser of 70 percent of the screen.
//
// A browser watches the social-network sign-in: an address holding ":3000"
// names the game's own answer addresses (what stands before ":3000", then
// ":3000/success" or ":3000/fail"). The page's navigation to one of them is
// stopped before it loads and ends the sign-in; leaving the sign-in's pages
// for any other address ends it too (message 3233).
//
// Where no page can be hosted (no display, a headless run), a browser has no
// page: its pages open in the desktop's browser, and a sign-in, which needs
// the page to answer the game, says that it is not available.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/WindowContext.h"

class MsgStringTable;

namespace ui {

// Opens a page in the user's browser (http and https addresses only); false
// when it was refused or could not be started.
class PageOpener : public WindowPort {
 public:
  virtual bool OpenPage(const std::string& address) = 0;
};

// One hosted page window. Addresses are in the client's code page.
class WebPage {
 public:
  virtual ~WebPage() = default;
  // False (nothing loads) for an address that is no http or https page.
  virtual bool Navigate(const std::string& address) = 0;
  virtual void Show(bool show) = 0;
  // The page area's size: asked for, and as it is now.
  virtual void SetSize(int width, int height) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void ShowAddressBar(bool show) = 0;
  // The address bar's height (0 while it is hidden).
  virtual int AddressBarHeight() const = 0;
  virtual void SetAddressText(const std::string& text) = 0;
  // The page shown, or the last answer stopped by the filter; empty before.
  virtual std::string CurrentAddress() const = 0;
  // Navigations to addresses the filter accepts are the page's answers.
  virtual void SetAnswerFilter(std::function<bool(const std::string& address)> isAnswer) = 0;
  virtual std::vector<std::string> TakeNewWindowRequests() = 0;
  virtual bool TakeCloseRequest() = 0;
  // The page area's size once after the user resized the window.
  virtual std::optional<std::pair<int, int>> TakeUserResize() = 0;
  // Where the window's content stands on the screen (false: not known).
  virtual bool ScreenPlace(int& x, int& y) const = 0;
};

// Makes the hosted pages; null when none can be hosted.
class WebPages : public WindowPort {
 public:
  enum class Placement {
    AtOrigin,  // a popup at the top left of the game window
    Centred,   // centred over the game window
  };
  virtual std::unique_ptr<WebPage> MakePage(Placement placement, int width, int height) = 0;
  // Runs the pages' window system once a frame.
  virtual void Pump() = 0;
  // The screen the pages stand on (left alone when not known).
  virtual void ScreenSize(int& width, int& height) = 0;
};

// Who hears the end of the social-network sign-in.
class WebSignIn {
 public:
  virtual ~WebSignIn() = default;
  // The run's connected flag and the posting window's connect box.
  virtual void SignInEnded(bool connected) = 0;
  // The refused sign-in's message box ("sns auth failed").
  virtual void ShowSignInFailed() = 0;
};

}  // namespace ui

class CWebBrowser {
 public:
  // The handle stands in for the browser's window.
  CWebBrowser(intptr_t handle, ui::PageOpener& opener, ui::ChatOutput& chat, const MsgStringTable& texts,
              ui::WebSignIn* signIn, int screenWidth, int screenHeight);

  // Makes the hosted page (a popup at the game window's top left, or centred
  // over it): false when none can be hosted, and the browser goes on without.
  bool Create(ui::WebPages* pages, ui::WebPages::Placement placement, int width, int height);

  // Loads the address and shows the browser; false for an empty or refused
  // address, and, without a hosted page, for a sign-in.
  bool Navigate(const std::string& address);
  void Show(bool show);
  // The page's wanted size: the screen's own width or height counts one
  // less, and the address bar's height is taken from the height.
  void Resize(int width, int height);
  void ShowAddressBar(bool show);
  // Once a frame: the user's resize, the page's wanted size and the sign-in watch.
  void OnProcess();
  bool OwnsWindow(intptr_t handle) const { return handle == handle_; }

  intptr_t Handle() const { return handle_; }
  bool IsShown() const { return shown_; }
  bool IsHosted() const { return page_ != nullptr; }
  ui::WebPage* Page() const { return page_.get(); }
  bool AddressBarShown() const { return addressBar_; }
  int WantedWidth() const { return wantedWidth_; }
  int WantedHeight() const { return wantedHeight_; }
  // The part of the last address before ":3000" (empty when it had none).
  const std::string& SignInPrefix() const { return signInPrefix_; }
  const std::string& Address() const { return address_; }
  // Set by the sign-in watch: the map deletes the browser at its next sweep.
  bool CloseQueued() const { return closeQueued_; }

  // The watch's ends of the sign-in.
  static constexpr const char* kSuccessPath = ":3000/success";
  static constexpr const char* kFailurePath = ":3000/fail";
  static constexpr const char* kAuthorisationPath = "/oauth/authenticate";
  static constexpr int kLeftSignInMsg = 3233;
  // The chat line of a sign-in without a hosted page.
  static constexpr const char* kSignInNotAvailable =
      "Connecting to the social network is not available: web pages open in the desktop browser.";

 private:
  void WatchSignIn();

  intptr_t handle_;
  ui::PageOpener& opener_;
  ui::ChatOutput& chat_;
  const MsgStringTable& texts_;
  ui::WebSignIn* signIn_;
  std::unique_ptr<ui::WebPage> page_;
  int screenWidth_, screenHeight_;
  bool shown_ = false;
  bool addressBar_ = false;
  bool closeQueued_ = false;
  // The window's client size last given (the page and the address bar).
  int windowWidth_ = 0, windowHeight_ = 0;
  int wantedWidth_ = 0, wantedHeight_ = 0;
  std::string signInPrefix_;
  std::string address_;
};

class WebBrowserMap {
 public:
  static constexpr size_t kMaxBrowsers = 5;

  // The refusal line is message 1578 of the texts given. Without pages (or
  // when they make none) the browsers open their pages in the desktop's browser.
  WebBrowserMap(ui::PageOpener& opener, ui::WebPages* pages, ui::ChatOutput& chat, const MsgStringTable& texts,
                ui::WebSignIn* signIn = nullptr)
      : opener_(opener), pages_(pages), chat_(chat), texts_(texts), signIn_(signIn) {}
  ~WebBrowserMap();

  // The screen the browsers measure against (the desktop).
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }
  // A new browser of that size, centred over the game window, entered under
  // its handle; null (with the chat line of message 1578 in red) when five
  // are open.
  CWebBrowser* CreateWebBrowser(int width, int height);
  // The single browser, made the same way without the limit when missing.
  CWebBrowser* GetSingleWebBrowser(int width, int height);
  void DeleteWebBrowser(intptr_t handle);
  // Deletes the browser at the next sweep.
  void QueueWebBrowserClose(intptr_t handle);
  void Sweep();
  // Every browser goes (the window manager removes all windows).
  void DeleteAll();
  CWebBrowser* FindWebBrowser(intptr_t handle) const;
  // A page asked for a new window: a popup browser of 70 percent of the
  // renderer's size opens that address; false when the limit left none.
  bool OpenNewWindow(const std::string& address, int rendererWidth, int rendererHeight);
  // Once a frame: the pages' window system, then each browser, the closes
  // their users asked for and the new windows their pages asked for.
  void OnProcess(int rendererWidth, int rendererHeight);

  size_t Count() const { return browsers_.size(); }
  // True while a browser's page window is shown.
  bool AnyShown() const;
  CWebBrowser* Single() const { return single_; }

 private:
  CWebBrowser* Enter(ui::WebPages::Placement placement, int width, int height);

  ui::PageOpener& opener_;
  ui::WebPages* pages_;
  ui::ChatOutput& chat_;
  const MsgStringTable& texts_;
  ui::WebSignIn* signIn_;
  int screenWidth_ = 0, screenHeight_ = 0;
  std::map<intptr_t, std::unique_ptr<CWebBrowser>> browsers_;
  CWebBrowser* single_ = nullptr;
  std::vector<intptr_t> closeQueue_;
  intptr_t nextHandle_ = 0x10000;
};
