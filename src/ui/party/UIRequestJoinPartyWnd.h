#pragma once
// The join request window (326): another player asks to join the party the
// player leads. One request shows at a time (job icon, level, the question);
// accept and refuse answer it, and the next waiting request takes its place
// until none is left. With the box ticked, a refusal also ignores that
// requester until the client ends. Closing the window refuses.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/party/JoinRequests.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UICheckBox;
class UIWindowMgr;
class WindowRegistry;

class UIRequestJoinPartyWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::RequestJoinParty;
  static constexpr int kAccept = 536, kRefuse = 537, kClose = 196, kBlock = 208, kJobIcon = 578;
  // Message 56 carries the address of this block.
  struct Show {
    const state::JoinRequest* request = nullptr;
    state::JoinRequestQueue* queue = nullptr;
  };

  // The name of a job (the job picture's tool tip); none: the number.
  using JobNames = std::function<std::string(int32_t job)>;

  explicit UIRequestJoinPartyWnd(JobNames jobNames = nullptr) : jobNames_(std::move(jobNames)) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  const state::JoinRequest& Shown() const { return shown_; }
  const std::vector<std::string>& MessageLines() const { return lines_; }
  int MessageY() const { return messageY_; }
  UICheckBox* BlockBox() const { return block_; }
  UIBitmapButton* JobIcon() const { return jobIcon_; }

 private:
  void ShowRequest(const state::JoinRequest& request);
  void Answer(bool accept);
  void ShowNext();

  state::JoinRequestQueue* queue_ = nullptr;
  state::JoinRequest shown_;
  std::vector<std::string> lines_, blockLines_;
  int messageY_ = 30;
  UICheckBox* block_ = nullptr;
  UIBitmapButton* jobIcon_ = nullptr;
  JobNames jobNames_;
};

namespace party {

// Byte-wise lines of at most `bytes` bytes, never splitting a double-byte
// character; with `fits`, a line also stops growing once it no longer fits.
std::vector<std::string> CutLines(const std::string& text, size_t bytes,
                                  const std::function<bool(std::string_view)>& fits = nullptr);

// A join request arrived: dropped when its requester is blocked; waits in
// the queue while the window shows another; else opens the window with it.
void OnJoinRequest(UIWindowMgr& manager, state::JoinRequestQueue& queue, const state::JoinRequest& request);

}  // namespace party

void RegisterJoinRequestWindow(WindowRegistry& registry, UIRequestJoinPartyWnd::JobNames jobNames = nullptr);
