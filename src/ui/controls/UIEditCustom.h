#pragma once
// The edit field of the login window, the mail compose window and the cash
// shop: bold-capable text at an offset, aligned left, right or centred.
#include <cstdint>
#include <string_view>

#include "ui/controls/UIEditVariants.h"

// An edit field with bold text, a text offset and left (0), right (1) or
// centred (2) alignment; the text does not scroll sideways.
class UIEditCtrl_Custom : public UIEditCtrl2 {
 public:
  void DrawTextAndCaret() override;
  void TrimToMaxLength() override;
  const uint8_t boldText = 0;
  const int32_t offsetX = 0, offsetY = 0;
  int32_t alignment = 0;

 private:
  int BoldWidth(std::string_view text) const;
  void DrawTextLine(int x, int y, std::string_view text);
};
