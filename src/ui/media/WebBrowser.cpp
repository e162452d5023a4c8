#include "ui/media/WebBrowser.h"

#include <algorithm>

#include "script/MsgStringTable.h"

namespace {

constexpr char kSignInPort[] = ":3000";
constexpr uint32_t kRed = 0x0000FF;

}  // namespace

CWebBrowser::CWebBrowser(intptr_t handle, ui::PageOpener& opener, ui::ChatOutput& chat, int screenWidth,
                         int screenHeight)
    : handle_(handle), opener_(opener), chat_(chat), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

void CWebBrowser::Resize(int width, int height) {
  wantedWidth_ = width == screenWidth_ ? width - 1 : width;
  wantedHeight_ = height == screenHeight_ ? height - 1 : height;
}

bool CWebBrowser::Navigate(const std::string& address) {
  signInPrefix_.clear();
  const size_t port = address.size() >= 5 ? address.find(kSignInPort) : std::string::npos;
  if (port != std::string::npos) signInPrefix_ = address.substr(0, port);
  if (address.empty()) return false;
  address_ = address;
  if (!signInPrefix_.empty()) {
    chat_.PrintChatLine("The sign-in page cannot answer the game: web pages open in the desktop browser.", kRed);
    return false;
  }
  shown_ = true;
  return opener_.OpenPage(address);
}

std::unique_ptr<CWebBrowser> WebBrowserMap::Make(int width, int height, int screenWidth, int screenHeight) {
  auto browser = std::make_unique<CWebBrowser>(nextHandle_++, opener_, chat_, screenWidth, screenHeight);
  browser->Resize(width, height);
  return browser;
}

CWebBrowser* WebBrowserMap::CreateWebBrowser(int width, int height, int screenWidth, int screenHeight) {
  if (browsers_.size() >= kMaxBrowsers) {
    chat_.PrintChatLine(texts_.Text(1578), kRed);
    return nullptr;
  }
  std::unique_ptr<CWebBrowser> browser = Make(width, height, screenWidth, screenHeight);
  CWebBrowser* made = browser.get();
  browsers_[made->Handle()] = std::move(browser);
  return made;
}

CWebBrowser* WebBrowserMap::GetSingleWebBrowser(int width, int height, int screenWidth, int screenHeight) {
  if (single_) return single_;
  std::unique_ptr<CWebBrowser> browser = Make(width, height, screenWidth, screenHeight);
  single_ = browser.get();
  browsers_[single_->Handle()] = std::move(browser);
  return single_;
}

void WebBrowserMap::DeleteWebBrowser(intptr_t handle) {
  auto it = browsers_.find(handle);
  if (it == browsers_.end()) return;
  if (it->second.get() == single_) single_ = nullptr;
  browsers_.erase(it);
}

void WebBrowserMap::QueueWebBrowserClose(intptr_t handle) {
  if (std::find(closeQueue_.begin(), closeQueue_.end(), handle) == closeQueue_.end()) closeQueue_.push_back(handle);
}

void WebBrowserMap::Sweep() {
  std::vector<intptr_t> queue;
  queue.swap(closeQueue_);
  for (intptr_t handle : queue) DeleteWebBrowser(handle);
}

CWebBrowser* WebBrowserMap::FindWebBrowser(intptr_t handle) const {
  auto it = browsers_.find(handle);
  return it == browsers_.end() ? nullptr : it->second.get();
}

bool WebBrowserMap::OpenNewWindow(const std::string& address, int screenWidth, int screenHeight) {
  CWebBrowser* browser =
      CreateWebBrowser(int(float(screenWidth) * 0.7f), int(float(screenHeight) * 0.7f), screenWidth, screenHeight);
  if (!browser) return false;
  browser->Navigate(address);
  return true;
}
