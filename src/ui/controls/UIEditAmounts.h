#pragma once
// Number inputs: an amount field that keeps only digits and shows them with a
// comma every three digits, the caret stepping over the commas
// (UIEditCtrl_Currency); and a minutes-and-seconds input of two small fields
// whose values stay within 0..60 (UIShowAndEditTimeCtrl).
#include <cstdint>
#include <string>

#include "ui/controls/UIEditCustom.h"
#include "ui/core/UIWindow.h"

class UIEditCtrlVarId;

class UIEditCtrl_Currency : public UIEditCtrl_Custom {
 public:
  UIEditCtrl_Currency() { alignment = 1; }
  // Reformats the text whenever its length changed since the last time.
  void OnProcess() override;
  // Backspace and Delete next to a comma take the digit beyond it.
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  // The digits of a text with a comma every three ("0" when there are none).
  static std::string FormatDigits(const std::string& text, bool* hadDigits);
  // A position of the text moved to the same digit of its reformatted copy
  // (newLength long, commasBefore commas before the position in the old one).
  static int MapPosition(int position, int newLength, int commasBefore);

 private:
  uint32_t lastLength_ = 0;
};

class UIShowAndEditTimeCtrl : public UIWindow {
 public:
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetMinutes(int n);
  void SetSeconds(int n);
  int Minutes() const { return minutes_; }
  int Seconds() const { return seconds_; }
  UIEditCtrlVarId* MinutesField() const { return minutesField_; }
  UIEditCtrlVarId* SecondsField() const { return secondsField_; }
  // A field's text as a value: decimal, within 0..60.
  static int FieldValue(const std::string& text);

 private:
  UIEditCtrlVarId* minutesField_ = nullptr;
  UIEditCtrlVarId* secondsField_ = nullptr;
  int32_t minutes_ = 0, seconds_ = 0;
};
