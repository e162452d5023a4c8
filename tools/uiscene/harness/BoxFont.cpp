#include "harness/BoxFont.h"

#include "3dlib/text/DC.h"

namespace uiharness {

void ForEachBoxGlyph(std::string_view text, int size, const std::function<void(int, int, bool)>& fn) {
  int x = 0;
  for (size_t i = 0; i < text.size();) {
    uint8_t b = uint8_t(text[i]);
    bool wide = b >= 0x81 && i + 1 < text.size();
    int width = wide ? size : size / 2;
    fn(x, width, !wide && (b == ' ' || b == '\t'));
    x += width;
    i += wide ? 2 : 1;
  }
}

int BoxTextWidth(std::string_view text, int size) {
  int total = 0;
  ForEachBoxGlyph(text, size, [&](int, int width, bool) { total += width; });
  return total;
}

void BoxFontText::MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) {
  *width = BoxTextWidth(text, font.size);
  *height = text.empty() ? 0 : font.size;
}

void BoxFontText::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                           uint32_t colour) {
  drawn.push_back({std::string(text), font.charset});
  // The colour's red in the low byte becomes the pixel's red; alpha 0.
  const uint32_t pixel = (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  DcCanvas* canvas = nullptr;
  if (!surface.GetDC(canvas) || !surface.GetPixels()) return;
  const int w = int(surface.GetWidth()), h = int(surface.GetHeight());
  uint32_t* pixels = surface.GetPixels();
  ForEachBoxGlyph(text, font.size, [&](int offset, int width, bool blank) {
    if (blank) return;
    for (int row = y; row < y + font.size; ++row)
      for (int col = x + offset; col < x + offset + width - 1; ++col)
        if (row >= 0 && row < h && col >= 0 && col < w) pixels[size_t(row) * size_t(w) + size_t(col)] = pixel;
  });
  surface.ReleaseDC(canvas);
}

}  // namespace uiharness
