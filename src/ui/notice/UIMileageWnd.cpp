/*
 * Counts down to the next mileage point and draws the time and the points over a background.
 * SetCountdown supplies the figures, OnProcess takes whole seconds off them by the clock and
 * reports the rest to the record port, and OnDraw shows the result. A click sends the exchange
 * request. SetupRecord ends the notice and hides the panel, which also halts the countdown in
 * OnProcess.
 */
#include "ui/notice/UIMileageWnd.h"

#include <cstdio>

#include "platform/Wiring.h"
#include "requests/notice/NoticeRequests.h"
#include "platform/Clock.h"
#include "shell/Helpers.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowParts.h"

void UIMileageWnd::OnCreate(int, int) {
  FormatString(tip_, MsgText(2619), kMostPoints);
  lastTick_ = Context() ? Context()->clock.TickMs() : 0;
}

void UIMileageWnd::OnProcess() {
  const ui::WindowContext* context = Context();
  // lastTick_ is not moved while the panel is hidden, so the hidden time is taken off in one step
  // once it is shown again.
  if (!context || !IsShown() || points_ >= kMostPoints || seconds_ == 0) return;
  const uint32_t now = context->clock.TickMs();
  // Unsigned subtraction gives the right span even when the tick counter wraps past its 32-bit
  // limit.
  const uint32_t passed = now - lastTick_;
  if (passed < 1000) return;
  // With 10 seconds left and 2350 ms passed, 8 remain and lastTick_ is set 350 ms before now. A
  // long gap stops at 0 and never goes negative.
  seconds_ = std::max(0, seconds_ - int(passed / 1000));
  // The leftover milliseconds count towards the next second.
  lastTick_ = now - passed % 1000;
  Invalidate();
  record_.SetProgress(seconds_);
}

std::string UIMileageWnd::TimeText() const {
  if (points_ >= kMostPoints) return "-- : --";
  char text[32];
  // Minutes are not split into hours: 125 seconds give "02 : 05" and 3725 give "62 : 05".
  std::snprintf(text, sizeof text, "%02d : %02d", seconds_ / 60, seconds_ % 60);
  return text;
}

std::string UIMileageWnd::ExchangeRequest() {
  const requests::Packet packet = requests::RequestMileageExchange("AMBERNOOKS");
  // Built from the byte range, so zero bytes inside the packet are kept.
  return std::string(packet.begin(), packet.end());
}

void UIMileageWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  char art[64];
  std::snprintf(art, sizeof art, "mileage_bg%d.bmp", background_);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Basic(art)), true);
  const std::string time = TimeText();
  // The time is centred by its measured width: text 40 wide in a panel 100 wide starts at x 30.
  // The points below are right-aligned, ending 9 pixels from the edge.
  DrawTextOutlined((width_ - GetTextWidth(time, 0, 0, 12, false, false)) / 2, 15, time, 0, 0xFFFFFF, 0, 0, 12, false,
                   false);
  const std::string points = std::to_string(points_);
  DrawTextOutlined(width_ - GetTextWidth(points, 0, 0, 12, false, false) - 9, height_ - 16, points, 0, 0xFFFFFF, 0,
                   0, 12, false, false);
}

void UIMileageWnd::OnLBtnUp(int, int) {
  const ui::WindowContext* context = Context();
  if (!context || context->state.Map().key == kNoMileageMapType) return;
  const std::string packet = ExchangeRequest();
  context->commands.Send(reinterpret_cast<const uint8_t*>(packet.data()), packet.size());
}

void UIMileageWnd::OnMouseHover(int, int) {
  const ui::WindowContext* context = Context();
  if (!context || tip_.empty()) return;
  int x = 0, y = 0;
  GetAbsolutePos(&x, &y);
  context->mode.ShowBalloonText(tip_, x + 10, y - 20, -1, false, false);
}

intptr_t UIMileageWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message != WindowMsg::SetupRecord) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  // The service's notice puts the panel away and ends the notice kept for
  // the next map.
  record_.EndNotice();
  SetShow(false);
  Invalidate();
  return 0;
}

void RegisterMileageWindow(WindowRegistry& registry, MileageRecordPort* record) {
  // The window holds a reference to the record, so a record passed in must outlive the windows
  // made here.
  registry.RegisterClass("UIMileageWnd", [record](int) -> UIWindow* {
    return new UIMileageWnd(platform::Wired(record, "the mileage window's record"));
  });
}
