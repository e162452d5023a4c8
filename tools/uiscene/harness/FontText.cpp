#include "harness/FontText.h"

#include "3dlib/text/DC.h"
#include "3dlib/text/Text.h"

namespace uiharness {

FontText::FontText() : scratch_(std::make_unique<CDCBitmap>(1, 1)) {}
FontText::~FontText() = default;

int FontText::TextWidth(std::string_view text, int fontHeight) {
  int width = 0, height = 0;
  MeasureText(text, ui::FontSpec{0, fontHeight, false, false}, &width, &height);
  return width;
}

void FontText::MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) {
  *width = *height = 0;
  if (text.empty()) return;
  DcScope scope(scratch_.get(), fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  platform::TextSize size;
  scope.GetTextExtent(text.data(), int(text.size()), &size);
  *width = size.cx;
  *height = size.cy;
}

void FontText::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                        uint32_t colour) {
  if (text.empty()) return;
  DcScope scope(&surface, fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  scope.SetTextColor(colour);
  scope.TextOut(x, y, text.data(), int(text.size()));
}

}  // namespace uiharness
