/*
 * Measures and draws text through a device context scope opened for each call on the shared font
 * cache. Both paths apply the same font settings, so measured sizes match what is drawn.
 */
#include "ui/text/FontCacheText.h"

#include "3dlib/text/DC.h"
#include "3dlib/text/Text.h"

// Measuring needs a surface to open a scope on but draws nothing, so one pixel is enough.
FontCacheText::FontCacheText(FontCache& fonts) : fonts_(fonts), scratch_(std::make_unique<CDCBitmap>(1, 1)) {}

FontCacheText::~FontCacheText() = default;

int FontCacheText::TextWidth(std::string_view text, int fontHeight) {
  int width = 0, height = 0;
  MeasureText(text, ui::FontSpec{0, fontHeight, false, false}, &width, &height);
  return width;
}

void FontCacheText::MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) {
  *width = *height = 0;
  // The outputs are already zeroed, so empty text measures 0 by 0.
  if (text.empty()) return;
  DcScope scope(scratch_.get(), fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  if (font.charset >= 0) scope.SetCharset(font.charset);
  platform::TextSize size;
  scope.GetTextExtent(text.data(), int(text.size()), &size);
  *width = size.cx;
  *height = size.cy;
}

void FontCacheText::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                             uint32_t colour) {
  if (text.empty()) return;
  DcScope scope(&surface, fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  // A negative charset means none was requested and keeps the scope's own.
  if (font.charset >= 0) scope.SetCharset(font.charset);
  scope.SetTextColor(colour);
  scope.TextOut(x, y, text.data(), int(text.size()));
}
