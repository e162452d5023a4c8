#pragma once
// The macro check (window 285): the captcha picture the server sent in
// pieces, a countdown bar measured against the first time limit, the chances
// left, a red notice for three seconds after a wrong answer, and the answer
// sent with OK (0x0A5C; the same answer is never sent twice in a row). The
// window cannot be dragged and has no close button.
#include <cstdint>
#include <span>
#include <string>

#include "state/macro/CaptchaPicture.h"
#include "ui/core/UIFrameWnd.h"

class UIBitmapButton;
class UICaptchaImage;
class UIEditCtrl;

class UIMacroDetectorWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 285;
  static constexpr int kOkId = 340;
  static constexpr uint32_t kNoticeMs = 3000;
  static constexpr int kBarWidth = 220;
  static constexpr int kAlpha = 187;
  static constexpr size_t kAnswerBytes = 16;

  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  // The window stays where it is.
  void OnLBtnDown(int, int) override {}
  void OnMouseMove(int, int) override {}
  void OnLBtnUp(int, int) override {}
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // 0x0A58: a new picture of the announced size; the window hides.
  void BeginPicture(const state::macro::CaptchaKey& key, uint16_t size);
  // 0x0A59: a piece; true when it completed the picture (the client then
  // answers 0x0A5A). A picture that does not inflate or decode keeps the
  // earlier one.
  bool AddPiece(const state::macro::CaptchaKey& key, std::span<const uint8_t> piece);
  // 0x0A5B: a round with the chances left and its time limit.
  void StartRound(uint8_t chances, uint32_t limitMs);

  const state::macro::MacroCountdown& Countdown() const { return countdown_; }
  const std::string& Notice() const { return notice_; }
  UIEditCtrl* AnswerField() const { return answer_; }
  UICaptchaImage* Image() const { return image_; }
  // The countdown's text ("%2d : %2d" minutes and seconds) at a time.
  static std::string TimeText(uint32_t remainingMs);

 private:
  void SendAnswer();
  UICaptchaImage* image_ = nullptr;
  UIEditCtrl* answer_ = nullptr;
  state::macro::CaptchaPicture transfer_;
  state::macro::MacroCountdown countdown_;
  std::string lastAnswer_;
  std::string notice_;
};

class WindowRegistry;
void RegisterMacroCheckWindows(WindowRegistry& registry);
