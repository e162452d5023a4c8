/*
 * Draws a one-line edit field whose text sits at a fixed offset and alignment. With focus and an
 * input object, the draw first calls SyncInput, then measures prefixes of the displayed text to
 * place the caret, composition or selection; otherwise it draws the line alone. BoldWidth and
 * DrawTextLine share size 12 and the bold flag, so measured positions match the drawn text.
 */
#include "ui/controls/UIEditCustom.h"

#include <algorithm>
#include <string>

#include "shell/Language.h"

int UIEditCtrl_Custom::BoldWidth(std::string_view text) const {
  return GetTextWidth(text, static_cast<int>(text.size()), 0, 12, boldText != 0, false);
}

void UIEditCtrl_Custom::DrawTextLine(int x, int y, std::string_view text) {
  if (secondTextColour == -1) {
    DrawText(x, y, text, 0, 0, 12, textColour, boldText != 0, false);
  } else {
    // The second pass lies one pixel to the left and on top, so the first colour shows only at the
    // right edges.
    DrawText(x, y, text, 0, 0, 12, textColour, boldText != 0, false);
    DrawText(x - 1, y, text, 0, 0, 12, uint32_t(secondTextColour), boldText != 0, false);
  }
}

void UIEditCtrl_Custom::DrawTextAndCaret() {
  CLanguage* language = HasFocus() ? Language() : nullptr;
  if (language) SyncInput();
  std::string display;
  std::string tag;
  if (passwordChar) {
    display.assign(text_.size(), char(passwordChar));
  } else {
    if (language) tag = language->GetCharsetTag(0);
    display = tag + text_;
  }
  const int textWidth = BoldWidth(display);
  int x = offsetX + 3;
  // With width 100 and text 40 wide at offset 0, right alignment gives x 57 and centring gives 30.
  if (alignment == 1) x = width_ - (offsetX + 3) - textWidth;
  else if (alignment == 2) x = static_cast<int>(float(width_) * 0.5f - float(textWidth) * 0.5f);
  const int y = offsetY + textTop_;
  if (!language) {
    DrawTextLine(x, y, display);
    if (fixedOrigin && parent_) parent_->Invalidate();
    return;
  }
  const size_t low = size_t(std::min(selectionStart_, caret_)), high = size_t(std::max(selectionStart_, caret_));
  const size_t b = std::min(display.size(), tag.size() + low);
  // The composition's bytes widen the range: caret 3 without a tag and a 2-byte composition give 3
  // to 5.
  const size_t e = std::min(display.size() + language->compositionText.size(),
                            tag.size() + high + (passwordChar ? 0 : language->compositionText.size()));
  const int x1 = BoldWidth(std::string_view(display).substr(0, b));
  const int x2 = BoldWidth(std::string_view(display).substr(0, std::min(e, display.size())));
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  const bool blinkOn = (NowMs() / 500) % 2 == 0;
  if (anchor == caret && language->compositionText.empty()) {
    DrawTextLine(x, y, display);
    if (blinkOn && !CaretSuppressed()) DrawText(x + x1 - 2, y, "|", 0, 0, 12, textColour, false, false);
  } else if (anchor == caret) {
    PlaceImeWindows(x1, x2);
    if (blinkOn) DrawSelection(x + x1, std::max(x2 - x1, 2));
    DrawTextLine(x, y, display);
  } else {
    DrawSelection(x + x1, x2 - x1);
    DrawTextLine(x, y, display);
  }
  if (fixedOrigin && parent_) parent_->Invalidate();
}

void UIEditCtrl_Custom::TrimToMaxLength() {
  if (text_.size() <= maxLength) return;
  UIEditCtrl::TrimToMaxLength();
  // The input object holds its own text, so it is reloaded with the shortened one.
  if (CLanguage* language = HasFocus() ? Language() : nullptr) {
    language->ResetInput();
    language->InsertText(text_);
  }
}

