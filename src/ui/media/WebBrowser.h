#pragma once
// Web pages. There is no browser inside the game window on this platform: an
// in-game browser keeps its bookkeeping (its handle, size, address bar flag,
// the sign-in address it watches) and shows its page in the user's own
// browser. The browser map keeps at most five browsers plus the single
// browser, deletes browsers that closed themselves at the next sweep, and
// opens a page that asks for a new window in a new browser of 70 percent of
// the screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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

}  // namespace ui

class CWebBrowser {
 public:
  // The handle stands in for the browser's window.
  CWebBrowser(intptr_t handle, ui::PageOpener& opener, ui::ChatOutput& chat, int screenWidth, int screenHeight);

  // Opens the address in the user's browser and shows this browser; false
  // for an empty address, a refused one, or a sign-in flow (which needs the
  // page to answer the game and cannot work outside the game window).
  bool Navigate(const std::string& address);
  void Show(bool show) { shown_ = show; }
  // The page's wanted size: the screen's own width or height counts one less.
  void Resize(int width, int height);
  void ShowAddressBar(bool show) { addressBar_ = show; }
  bool OwnsWindow(intptr_t handle) const { return handle == handle_; }

  intptr_t Handle() const { return handle_; }
  bool IsShown() const { return shown_; }
  bool AddressBarShown() const { return addressBar_; }
  int WantedWidth() const { return wantedWidth_; }
  int WantedHeight() const { return wantedHeight_; }
  // The part of the last address before ":3000" (empty when it had none).
  const std::string& SignInPrefix() const { return signInPrefix_; }
  const std::string& Address() const { return address_; }

 private:
  intptr_t handle_;
  ui::PageOpener& opener_;
  ui::ChatOutput& chat_;
  int screenWidth_, screenHeight_;
  bool shown_ = false;
  bool addressBar_ = false;
  int wantedWidth_ = 0, wantedHeight_ = 0;
  std::string signInPrefix_;
  std::string address_;
};

class WebBrowserMap {
 public:
  static constexpr size_t kMaxBrowsers = 5;

  // The refusal line is message 1578 of the texts given.
  WebBrowserMap(ui::PageOpener& opener, ui::ChatOutput& chat, const MsgStringTable& texts)
      : opener_(opener), chat_(chat), texts_(texts) {}

  // A new browser of that size entered under its handle; null (with the
  // chat line of message 1578 in red) when five are open.
  CWebBrowser* CreateWebBrowser(int width, int height, int screenWidth, int screenHeight);
  // The single browser, made the same way without the limit when missing.
  CWebBrowser* GetSingleWebBrowser(int width, int height, int screenWidth, int screenHeight);
  void DeleteWebBrowser(intptr_t handle);
  // Deletes the browser at the next sweep.
  void QueueWebBrowserClose(intptr_t handle);
  void Sweep();
  CWebBrowser* FindWebBrowser(intptr_t handle) const;
  // A page asked for a new window: a browser of 70 percent of the screen
  // opens that address; false when the limit left none.
  bool OpenNewWindow(const std::string& address, int screenWidth, int screenHeight);

  size_t Count() const { return browsers_.size(); }
  CWebBrowser* Single() const { return single_; }
  const std::vector<intptr_t>& CloseQueue() const { return closeQueue_; }

 private:
  std::unique_ptr<CWebBrowser> Make(int width, int height, int screenWidth, int screenHeight);

  ui::PageOpener& opener_;
  ui::ChatOutput& chat_;
  const MsgStringTable& texts_;
  std::map<intptr_t, std::unique_ptr<CWebBrowser>> browsers_;
  CWebBrowser* single_ = nullptr;
  std::vector<intptr_t> closeQueue_;
  intptr_t nextHandle_ = 0x10000;
};
