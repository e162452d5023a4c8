/*
 * Shows one completion notice and hides it again once its time is over, which each OnProcess
 * checks.
 */
#include "ui/achievements/UIAchNoticeBalloon.h"

#include "platform/Clock.h"

void UIAchNoticeBalloon::ShowNotice(const std::string& text, uint32_t now) {
  shownAt_ = now;
  BreakText(text, kLineBytes);
  fontSize = kFontSize;
  textColour = 0xFFFFFF;
  shadowColour = 0;
  Move(0, kTop);
  SetShow(true);
  Invalidate();
}

void UIAchNoticeBalloon::Expire(uint32_t now) {
  // The unsigned subtraction still gives the elapsed time after the tick counter wraps to 0.
  if (IsShown() && now - shownAt_ >= kShowMs) SetShow(false);
}

void UIAchNoticeBalloon::OnProcess() {
  UIAchBalloonText::OnProcess();
  Expire(platform::GetTickMs());
}
