/*
 * Runs web pages in windows beside the game and watches those used for a sign-in. The map creates
 * browsers through Enter, calls each one's OnProcess once a frame and owns them by handle. A
 * browser does not delete itself: the sign-in watch sets a flag, the map queues the handle, and
 * Sweep erases it later. Navigate decides by the address whether the watch runs at all, and a
 * browser without a page hands plain addresses to the opener.
 */
#include "ui/media/WebBrowser.h"

#include <algorithm>
#include <cstdio>

#include "script/MsgStringTable.h"

namespace {

constexpr char kSignInPort[] = ":3000";
constexpr uint32_t kRed = 0x0000FF;
// A page asking for a new window gets one of this share of the renderer.
constexpr float kNewWindowShare = 0.7f;

}  // namespace

CWebBrowser::CWebBrowser(intptr_t handle, ui::PageOpener& opener, ui::ChatOutput& chat, const MsgStringTable& texts,
                         ui::WebSignIn* signIn, int screenWidth, int screenHeight)
    : handle_(handle),
      opener_(opener),
      chat_(chat),
      texts_(texts),
      signIn_(signIn),
      screenWidth_(screenWidth),
      screenHeight_(screenHeight) {}

bool CWebBrowser::Create(ui::WebPages* pages, ui::WebPages::Placement placement, int width, int height) {
  page_ = pages ? pages->MakePage(placement, width, height) : nullptr;
  // Runs without a page too, so that the window size is recorded either way.
  Resize(width, height);
  return page_ != nullptr;
}

void CWebBrowser::Resize(int width, int height) {
  windowWidth_ = width;
  windowHeight_ = height;
  const int bar = page_ ? page_->AddressBarHeight() : 0;
  // With a 1920 x 1080 screen, a window of the same size and a bar of 30, the page is asked for
  // 1919 x 1049.
  wantedWidth_ = width == screenWidth_ ? width - 1 : width;
  wantedHeight_ = (height == screenHeight_ ? height - 1 : height) - bar;
  if (page_) page_->SetSize(wantedWidth_, wantedHeight_);
}

void CWebBrowser::Show(bool show) {
  shown_ = show;
  if (page_) page_->Show(show);
}

void CWebBrowser::ShowAddressBar(bool show) {
  addressBar_ = show;
  if (!page_) return;
  // The page moves below the bar (or up to the top) within the same window.
  page_->ShowAddressBar(show);
  // Lays out the stored window size again, because the bar's height has just changed.
  Resize(windowWidth_, windowHeight_);
}

bool CWebBrowser::Navigate(const std::string& address) {
  // Each call decides anew: "abc:3000/x" leaves the prefix "abc", and an address without the port
  // leaves it empty, which switches the watch in OnProcess off.
  signInPrefix_.clear();
  const size_t port = address.size() >= 5 ? address.find(kSignInPort) : std::string::npos;
  if (port != std::string::npos) signInPrefix_ = address.substr(0, port);
  if (address.empty()) return false;
  address_ = address;
  if (!page_) {
    if (!signInPrefix_.empty()) {
      chat_.PrintChatLine(kSignInNotAvailable, kRed);
      return false;
    }
    shown_ = true;
    return opener_.OpenPage(address);
  }
  // The sign-in's answers are the game's: the page never loads them.
  if (signInPrefix_.empty()) {
    page_->SetAnswerFilter(nullptr);
  } else {
    const std::string success = signInPrefix_ + kSuccessPath, failure = signInPrefix_ + kFailurePath;
    // The filter is set before the page navigates, so it covers the first load as well. It holds
    // copies of both addresses and so does not depend on signInPrefix_, which a later call
    // changes.
    page_->SetAnswerFilter([success, failure](const std::string& to) {
      return to.find(success) != std::string::npos || to.find(failure) != std::string::npos;
    });
  }
  const bool loaded = page_->Navigate(address);
  if (!loaded) std::fprintf(stderr, "failed : Navigate() \n");
  // The browser is shown even when the page refused the address; only the result tells the caller.
  Show(true);
  page_->SetAddressText(address);
  return loaded;
}

void CWebBrowser::OnProcess() {
  // Once a close is queued the watch stops, so the end of a sign-in is reported once although the
  // browser lives on until the sweep.
  if (!page_ || !shown_ || closeQueued_) return;
  // The user resized the window: the page takes the new client size.
  if (std::optional<std::pair<int, int>> size = page_->TakeUserResize())
    Resize(size->first, size->second + page_->AddressBarHeight());
  // Asks again each frame until the page reports the wanted size.
  if (page_->Width() != wantedWidth_ || page_->Height() != wantedHeight_) page_->SetSize(wantedWidth_, wantedHeight_);
  if (!signInPrefix_.empty()) WatchSignIn();
}

void CWebBrowser::WatchSignIn() {
  const std::string current = page_->CurrentAddress();
  if (current.find(signInPrefix_ + kSuccessPath) != std::string::npos) {
    closeQueued_ = true;
    if (signIn_) signIn_->SignInEnded(true);
  } else if (current.find(signInPrefix_ + kFailurePath) != std::string::npos) {
    if (signIn_) signIn_->ShowSignInFailed();
    closeQueued_ = true;
    // closeQueued_ is set before the listener is told, as in the success case, so the browser is
    // already marked when SignInEnded runs.
    if (signIn_) signIn_->SignInEnded(false);
  } else if (!current.empty() && current.find(kAuthorisationPath) == std::string::npos) {
    // The page went somewhere that is no part of the sign-in.
    chat_.PrintChatLine(texts_.Text(kLeftSignInMsg), kRed);
    closeQueued_ = true;
  }
}

WebBrowserMap::~WebBrowserMap() { DeleteAll(); }

// Does not check the limit; callers that have one test it first. Handles count upwards and are not
// reused, so an old handle in the close queue cannot hit a newer browser.
CWebBrowser* WebBrowserMap::Enter(ui::WebPages::Placement placement, int width, int height) {
  // The browser copies the screen size when it is constructed, so it has to be brought up to date
  // before that.
  if (pages_) pages_->ScreenSize(screenWidth_, screenHeight_);
  auto browser =
      std::make_unique<CWebBrowser>(nextHandle_++, opener_, chat_, texts_, signIn_, screenWidth_, screenHeight_);
  // A browser whose page cannot be hosted goes on with the desktop's browser.
  browser->Create(pages_, placement, width, height);
  CWebBrowser* made = browser.get();
  browsers_[made->Handle()] = std::move(browser);
  return made;
}

CWebBrowser* WebBrowserMap::CreateWebBrowser(int width, int height) {
  // The single browser lies in the same map and counts here too.
  if (browsers_.size() >= kMaxBrowsers) {
    chat_.RaiseChatWindow();
    chat_.PrintChatLine(texts_.Text(1578), kRed);
    return nullptr;
  }
  return Enter(ui::WebPages::Placement::Centred, width, height);
}

CWebBrowser* WebBrowserMap::GetSingleWebBrowser(int width, int height) {
  // The size matters only when the browser is made; an existing one is returned as it is.
  if (!single_) single_ = Enter(ui::WebPages::Placement::Centred, width, height);
  return single_;
}

void WebBrowserMap::DeleteWebBrowser(intptr_t handle) {
  auto it = browsers_.find(handle);
  if (it == browsers_.end()) return;
  // Compared before the erase, as single_ would otherwise point to a deleted browser.
  if (it->second.get() == single_) single_ = nullptr;
  browsers_.erase(it);
}

void WebBrowserMap::QueueWebBrowserClose(intptr_t handle) {
  if (std::find(closeQueue_.begin(), closeQueue_.end(), handle) == closeQueue_.end()) closeQueue_.push_back(handle);
}

void WebBrowserMap::Sweep() {
  std::vector<intptr_t> queue;
  // The queue is emptied before the deletions, so a handle queued meanwhile waits for the next
  // sweep and does not disturb this loop. Handles whose browser has already gone are skipped.
  queue.swap(closeQueue_);
  for (intptr_t handle : queue) DeleteWebBrowser(handle);
}

void WebBrowserMap::DeleteAll() {
  single_ = nullptr;
  closeQueue_.clear();
  browsers_.clear();
}

bool WebBrowserMap::AnyShown() const {
  for (const auto& [handle, browser] : browsers_)
    if (browser && browser->IsShown()) return true;
  return false;
}

CWebBrowser* WebBrowserMap::FindWebBrowser(intptr_t handle) const {
  auto it = browsers_.find(handle);
  return it == browsers_.end() ? nullptr : it->second.get();
}

bool WebBrowserMap::OpenNewWindow(const std::string& address, int rendererWidth, int rendererHeight) {
  if (browsers_.size() >= kMaxBrowsers) {
    chat_.RaiseChatWindow();
    chat_.PrintChatLine(texts_.Text(1578), kRed);
    return false;
  }
  // A renderer of 1024 x 768 gives a window of 716 x 537, the fractions being cut off.
  CWebBrowser* browser = Enter(ui::WebPages::Placement::AtOrigin, int(float(rendererWidth) * kNewWindowShare),
                               int(float(rendererHeight) * kNewWindowShare));
  // The result is not passed on: true means that a browser was entered, not that its page loaded.
  browser->Navigate(address);
  return true;
}

void WebBrowserMap::OnProcess(int rendererWidth, int rendererHeight) {
  // Also with no browser left: the window system takes the last one away.
  if (pages_) pages_->Pump();
  if (browsers_.empty()) return;
  // Closes and new windows are gathered first and carried out after the loop, because erasing the
  // current browser would invalidate the map's iterator.
  std::vector<intptr_t> closed;
  std::vector<std::string> newWindows;
  for (auto& [handle, browser] : browsers_) {
    browser->OnProcess();
    if (browser->CloseQueued()) QueueWebBrowserClose(handle);
    ui::WebPage* page = browser->Page();
    if (!page) continue;
    // The user closed the window: the browser goes now.
    if (page->TakeCloseRequest()) closed.push_back(handle);
    for (std::string& address : page->TakeNewWindowRequests()) newWindows.push_back(std::move(address));
  }
  // Deleting first frees places under the limit: with five browsers open, one closed and one new
  // window asked for, the new one still opens. The addresses were moved out of the pages, so they
  // outlive a browser deleted here.
  for (intptr_t handle : closed) DeleteWebBrowser(handle);
  for (const std::string& address : newWindows) OpenNewWindow(address, rendererWidth, rendererHeight);
}
