/*
 * FakeWebPages makes each page together with an FakePageState and keeps a second reference to that
 * state in its pages list. The browser's calls write into the state, and a test reads it or fills
 * in what the page will report next. Because the state is shared, it can still be read after the
 * browser has destroyed the page. Requests planted by a test are cleared once taken, so the
 * browser sees each of them once.
 */
#pragma once
// Hosted pages that record what the browsers ask of them; a test plays the
// page's side (the address it reached, the user's close, a new window).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/media/WebBrowser.h"
#include "fakes/ui/media/WebBrowserFakes.h"

namespace uitest {

struct FakePageState {
  ui::WebPages::Placement placement = ui::WebPages::Placement::Centred;
  // The size asked for at creation stays apart from width and height, which remain 0 until SetSize
  // is called.
  int madeWidth = 0, madeHeight = 0;
  int width = 0, height = 0;
  bool shown = false, addressBar = false;
  std::vector<std::string> navigated;
  std::string addressText;
  std::string current;
  // Empty until the browser sets a filter; calling it before then throws std::bad_function_call.
  std::function<bool(const std::string&)> isAnswer;
  std::vector<std::string> newWindows;
  bool closeRequested = false;
  bool alive = true;
};

class FakeWebPage : public ui::FakeWebPage {
 public:
  explicit FakeWebPage(std::shared_ptr<FakePageState> state) : s_(std::move(state)) {}
  ~FakeWebPage() override { s_->alive = false; }
  bool Navigate(const std::string& address) override {
    s_->navigated.push_back(address);
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
  }
  void Show(bool show) override { s_->shown = show; }
  void SetSize(int width, int height) override {
    s_->width = width;
    s_->height = height;
  }
  int Width() const override { return s_->width; }
  int Height() const override { return s_->height; }
  void ShowAddressBar(bool show) override { s_->addressBar = show; }
  int AddressBarHeight() const override { return s_->addressBar ? 26 : 0; }
  void SetAddressText(const std::string& text) override { s_->addressText = text; }
  std::string CurrentAddress() const override { return s_->current; }
  void SetAnswerFilter(std::function<bool(const std::string&)> isAnswer) override { s_->isAnswer = std::move(isAnswer); }
  std::vector<std::string> TakeNewWindowRequests() override {
    std::vector<std::string> taken;
    taken.swap(s_->newWindows);
    return taken;
  }
  bool TakeCloseRequest() override {
    const bool requested = s_->closeRequested;
    s_->closeRequested = false;
    return requested;
  }
  std::optional<std::pair<int, int>> TakeUserResize() override { return std::nullopt; }

 private:
  std::shared_ptr<FakePageState> s_;
};

class FakeWebPages : public ui::FakeWebPages {
 public:
  std::unique_ptr<ui::WebPage> MakePage(Placement placement, int width, int height) override {
    // A refused page leaves no entry, so pages holds only those really made.
    if (!hosting) return nullptr;
    auto state = std::make_shared<FakePageState>();
    state->placement = placement;
    state->madeWidth = width;
    state->madeHeight = height;
    pages.push_back(state);
    return std::make_unique<FakeWebPage>(state);
  }
  void Pump() override { ++pumps; }
  void ScreenSize(int& width, int& height) override {
    // At a screenWidth of 0 the caller's values stay untouched; a test sets both numbers, since
    // only the width is checked.
    if (screenWidth > 0) width = screenWidth, height = screenHeight;
  }
  std::vector<std::shared_ptr<FakePageState>> pages;
  bool hosting = true;
  int pumps = 0;
  int screenWidth = 0, screenHeight = 0;
};

class FakeSignIn : public ui::WebSignIn {
 public:
  void SignInEnded(bool connected) override { ends.push_back(connected); }
  void ShowSignInFailed() override { ++failedBoxes; }
  std::vector<bool> ends;
  int failedBoxes = 0;
};

}  // namespace uitest
