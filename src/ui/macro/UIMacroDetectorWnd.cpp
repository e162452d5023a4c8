/*
 * Shows a captcha picture with a countdown and sends the player's typed answer. BeginPicture hides
 * the window and resets the transfer, and AddPiece loads the image once the last piece is in.
 * AddPiece does not show the window again: it returns true and leaves that to its caller.
 * StartRound sets the chances and the time limit in countdown_, which OnDraw reads for the bar,
 * the time and the chances, while OnProcess asks for a redraw at each step so they keep moving.
 */
#include "ui/macro/UIMacroDetectorWnd.h"

#include <algorithm>
#include <cstdio>

#include "requests/macro/MacroRequests.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIPictureControls.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kEscOptionWindow = 155, kChooseWarpWindow = 39;
constexpr int kWrongAnswerMsg = 2875, kChancesMsg = 2886;
constexpr int kIntroMsgs[] = {2883, 2884, 2885};

// A message with one "%d" filled; a format with any other conversion stays as
// it stands.
std::string WithNumber(const std::string& format, int value) {
  // The first % has to begin "%d" and be the only one: "%d left" with 2 gives "2 left", while
  // "%d%%" comes back unchanged.
  const size_t at = format.find('%');
  if (at == std::string::npos || format.compare(at, 2, "%d") != 0 || format.find('%', at + 2) != std::string::npos)
    return format;
  return format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

}  // namespace

void UIMacroDetectorWnd::OnCreate(int width, int) {
  // The check shows through a little of the game behind it.
  alpha_ = kAlpha;
  targetAlpha_ = kAlpha;
  if (UIWindowMgr* m = Manager()) {
    m->DeleteWindow(kEscOptionWindow);
    m->DeleteWindow(kChooseWarpWindow);
  }
  image_ = NewChild<UICaptchaImage>();
  image_->Create(220, 90);
  image_->Move(60, 159);
  AddChild(image_);
  answer_ = NewChild<UIEditCtrl>();
  answer_->Create(200, 16);
  answer_->Move(45, 262);
  answer_->maxLength = kAnswerBytes;
  answer_->plainBackground = 0;
  answer_->SetBackColor(255, 255, 255);
  answer_->SetBorderColor(125, 125, 125);
  answer_->SetTextColor(0, 0, 0, -1);
  answer_->keepInput = 1;
  AddChild(answer_);
  UIBitmapButton* ok = AddLookButton(*this, kOkId, {ui_art::Ui("btn_get.bmp"), ui_art::Ui("btn_get_a.bmp"),
                                                    ui_art::Ui("btn_get_b.bmp")});
  if (ok) ok->Move(253, 261);
  (void)width;
}

void UIMacroDetectorWnd::BeginPicture(const state::macro::CaptchaKey& key, uint16_t size) {
  SetShow(false);
  transfer_.Begin(key, size);
}

bool UIMacroDetectorWnd::AddPiece(const state::macro::CaptchaKey& key, std::span<const uint8_t> piece) {
  if (transfer_.Add(key, piece) != state::macro::CaptchaPicture::Piece::kComplete) return false;
  const std::vector<uint8_t>& picture = transfer_.Picture();
  if (image_ && !picture.empty()) image_->LoadPicture("captcha.bmp", picture.data(), picture.size());
  Invalidate();
  // True means that the transfer is complete, not that the image changed: a picture that came out
  // empty keeps the earlier image and still returns true.
  return true;
}

void UIMacroDetectorWnd::StartRound(uint8_t chances, uint32_t limitMs) {
  const uint32_t now = NowMs();
  // Tested before Start so that it refers to an earlier round: the first round shows no notice,
  // and a later one means the previous answer did not pass, so the chances left are announced.
  if (countdown_.started) notice_ = WithNumber(MsgText(kWrongAnswerMsg), chances);
  countdown_.Start(chances, limitMs, now);
  Invalidate();
}

std::string UIMacroDetectorWnd::TimeText(uint32_t remainingMs) {
  char text[32];
  // Whole seconds, rounded down and padded with spaces to two places: 125000 ms is 125 s and gives
  // " 2 :  5".
  std::snprintf(text, sizeof text, "%2u : %2u", remainingMs / 1000 / 60, (remainingMs / 1000) % 60);
  return text;
}

void UIMacroDetectorWnd::SendAnswer() {
  if (!answer_) return;
  std::string answer = answer_->GetText();
  // An empty answer, or the same text as the one sent last, is ignored and stays in the box.
  if (answer.empty() || answer == lastAnswer_) return;
  answer.resize(std::min(answer.size(), kAnswerBytes));
  const requests::Packet packet = requests::RequestMacroAnswer(answer);
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
  // Keeps the text as typed rather than the cut copy, because the check above compares against
  // uncut text. It has to be read before the box is cleared.
  lastAnswer_ = answer_->GetText();
  answer_->SetText("");
}

intptr_t UIMacroDetectorWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kOkId) SendAnswer();
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIMacroDetectorWnd::OnProcess() {
  // The notice's age is counted from the round's start, since StartRound sets both in one call.
  if (NowMs() - countdown_.startMs > kNoticeMs) notice_.clear();
  Invalidate();
}

void UIMacroDetectorWnd::OnDraw() {
  DrawTitleBar(false, "");
  DrawButtonBar(0);
  // Starts below the 16-pixel title bar and ends 20 pixels above the bottom edge, leaving the
  // button bar uncovered.
  FillRect(0, 16, width_, height_ - 36, 0xFFFFFF);
  DrawBox(0, 16, width_, height_ - 36, 0xC6C6C6);
  for (int i = 0; i < 3; ++i) DrawText(25, 28 + 17 * i, MsgText(kIntroMsgs[i]), -1, 0, 12, 0x000000, true, false);
  DrawText(25, 82, notice_, -1, 0, 12, 0x2323FF, true, false);
  // One pixel larger on each side than the 220 by 90 image at (60, 159), so it shows as a thin
  // frame around it.
  FillRect(59, 158, 222, 92, 0xC6C6C6);
  FillRect(60, 97, kBarWidth, 30, 0xC6C6C6);
  const uint32_t now = NowMs();
  // When the time is up only the grey track of the bar remains, without time or chances. The same
  // now serves the test, the bar and the text, so they agree within one drawing.
  if (countdown_.RemainingMs(now) == 0) return;
  // The bar starts at x 60, so the limit of width_ - 60 keeps it from running past the window's
  // right edge.
  FillRect(60, 97, std::min(countdown_.BarWidth(now, kBarWidth), width_ - 60), 30, 0x0000FF);
  DrawTextRightAligned(280, 138, TimeText(countdown_.RemainingMs(now)), -1, 0, 13, 0xFF2323, true);
  DrawText(60, 138, WithNumber(MsgText(kChancesMsg), countdown_.chances), -1, 0, 13, 0x2323FF, true, false);
}

void RegisterMacroCheckWindows(WindowRegistry& registry) {
  registry.RegisterClass("UIMacroDetectorWnd", [](int) -> UIWindow* { return new UIMacroDetectorWnd(); });
}
