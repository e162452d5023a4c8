/*
 * Numbers are typed freely here and brought into shape afterwards. For amounts, OnProcess pulls
 * the input buffer into the text, rewrites it through FormatDigits once its length has changed,
 * and puts the caret back with MapPosition; SendMsg moves the caret off a comma first, so that a
 * deletion hits a digit. For times, two small child fields report by command, and that is when
 * typed text reaches the stored minutes and seconds.
 */
#include "ui/controls/UIEditAmounts.h"

#include <algorithm>
#include <cstdlib>

#include "shell/Helpers.h"
#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditVariants.h"

// ---- UIEditCtrl_Currency ----

std::string UIEditCtrl_Currency::FormatDigits(const std::string& text, bool* hadDigits) {
  std::string digits;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') digits += ch;
  if (hadDigits) *hadDigits = !digits.empty();
  // strtoll holds a value past the 64-bit range at its largest.
  const int64_t value = digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, 10);
  char buffer[260];
  return FormatInt64Comma(value, buffer, sizeof buffer);
}

int UIEditCtrl_Currency::MapPosition(int position, int newLength, int commasBefore) {
  // Each comma goes with three digits, so newLength / 4 counts the commas of the new text, and the
  // second quotient takes off those right of the position. Typing 5 after 1,234 gives position 6
  // with one old comma; 12,345 is 6 long, so 6 + 1 - 0 - 1 = 6.
  return position + newLength / 4 - (newLength - position) / 4 - commasBefore;
}

void UIEditCtrl_Currency::OnProcess() {
  CLanguage* language = HasFocus() ? Language() : nullptr;
  if (language) SyncInput();
  if (text_.size() == lastLength_) return;
  int anchor = 0, caret = 0;
  if (language) language->GetSelection(&anchor, &caret);
  const size_t before = std::min(size_t(std::max(caret, 0)), text_.size());
  // Counted before text_ is overwritten, because MapPosition needs the commas of the old text.
  const int commas = int(std::count(text_.begin(), text_.begin() + std::ptrdiff_t(before), ','));
  bool hadDigits = false;
  text_ = FormatDigits(text_, &hadDigits);
  TrimToMaxLength();
  const int length = int(text_.size());
  if (language) {
    language->ResetInput();
    language->InsertText(text_);
    if (!hadDigits) anchor = caret = 1;
    else {
      anchor = MapPosition(anchor, length, commas);
      caret = MapPosition(caret, length, commas);
    }
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    language->SetSelection(anchor, caret);
    selectionStart_ = anchor;
    caret_ = caret;
  }
  // Keeping the formatted length stops the next pass from formatting again until an edit changes
  // it.
  lastLength_ = uint32_t(length);
  Invalidate();
}

intptr_t UIEditCtrl_Currency::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  CLanguage* language = HasFocus() ? Language() : nullptr;
  if (message == WindowMsg::KeyInput && language && (a1 == 8 || a1 == 0x2E)) {
    SyncInput();
    int anchor = 0, caret = 0;
    language->GetSelection(&anchor, &caret);
    const std::string& t = text_;
    const auto commaAt = [&](int i) { return i >= 0 && size_t(i) < t.size() && t[size_t(i)] == ','; };
    // A comma deleted alone would come back with the next reformat. Backspace at 6 in 1,234,567
    // therefore moves to 5 and takes the 4, while a single leading digit is selected together with
    // its comma.
    if (anchor == caret) {
      if (a1 == 8) {
        if (caret > 2 && commaAt(caret - 1)) language->SetSelection(caret - 1, caret - 1);
        else if (caret <= 2 && commaAt(1)) language->SetSelection(0, 2);
      } else {
        if (caret > 0 && commaAt(caret)) language->SetSelection(caret + 1, caret + 1);
        else if (caret == 0 && commaAt(1)) language->SetSelection(0, 2);
      }
    }
  }
  return UIEditCtrl_Custom::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- UIShowAndEditTimeCtrl ----

int UIShowAndEditTimeCtrl::FieldValue(const std::string& text) {
  // Text without a leading number gives 0; 75 becomes 60.
  return std::clamp(std::atoi(text.c_str()), 0, 60);
}

void UIShowAndEditTimeCtrl::OnCreate(int, int) {
  for (int i = 0; i < 2; ++i) {
    auto* field = NewChild<UIEditCtrlVarId>();
    field->Create(20, 18);
    field->Move(i == 0 ? 0 : 38, 0);
    field->SetBackColor(232, 232, 232);
    field->SetBorderColor(192, 192, 192);
    field->plainBackground = 0;
    field->maxLength = 2;
    field->SetText("0");
    // Both fields share this id, so SendMsg tells them apart by the sender pointer.
    field->SetId(179);
    AddChild(field);
    (i == 0 ? minutesField_ : secondsField_) = field;
  }
}

void UIShowAndEditTimeCtrl::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawText(22, 3, "m", 0, 0, 12, 0x000000, false, false);
  DrawText(60, 3, "s", 0, 0, 12, 0x000000, false, false);
}

void UIShowAndEditTimeCtrl::SetMinutes(int n) {
  minutes_ = n;
  if (minutesField_) minutesField_->SetText(std::to_string(n));
}

void UIShowAndEditTimeCtrl::SetSeconds(int n) {
  seconds_ = n;
  if (secondsField_) secondsField_->SetText(std::to_string(n));
}

intptr_t UIShowAndEditTimeCtrl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t, intptr_t,
                                        intptr_t) {
  if (message != WindowMsg::Command || a1 != 179) return 0;
  for (UIEditCtrlVarId* field : {minutesField_, secondsField_}) {
    if (!field || sender != field) continue;
    const int value = FieldValue(field->GetText());
    field->SetText(std::to_string(value));
    (field == minutesField_ ? minutes_ : seconds_) = value;
  }
  return 0;
}
