#pragma once
// The device context a drawing context lends for text: the pixels text is
// drawn into, the selected font, the text and background colours and the
// background mode. Colours are the system's colour values (0x00BBGGRR). Text
// leaves the pixels it touches with alpha 0, as the system's text output does
// on 32-bit bitmaps.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/text/Font.h"

using FontHandle = platform::Font*;

enum DcBackgroundMode : int {
  kDcTransparent = 1,
  kDcOpaque = 2,
};

class DcCanvas {
 public:
  DcCanvas() = default;
  DcCanvas(const DcCanvas&) = delete;
  DcCanvas& operator=(const DcCanvas&) = delete;

  // Where text goes (null pixels: text is measured but not drawn).
  void SetTarget(uint32_t* pixels, int width, int height, int pitch);

  // Selects a font and returns the one selected before (null at first, which
  // stands for the stock font).
  FontHandle SelectFont(FontHandle font);
  FontHandle GetCurrentFont() const { return font_; }
  uint32_t SetTextColor(uint32_t colour);
  uint32_t SetBkColor(uint32_t colour);
  int SetBkMode(int mode);
  int GetBkMode() const { return bkMode_; }

  platform::TextSize GetTextExtent(std::u16string_view text);
  platform::GlyphAbc GetCharAbcWidths(char32_t ch);
  // Draws with the top-left of the text's cell at (x, y).
  void TextOut(int x, int y, std::u16string_view text);

 private:
  platform::Font* Font();

  // The stock font: 16 pixels, bold, made when first needed.
  std::unique_ptr<platform::Font> stockFont_;
  bool stockFontTried_ = false;
  uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int pitch_ = 0;
  FontHandle font_ = nullptr;
  uint32_t textColour_ = 0;
  uint32_t bkColour_ = 0x00FFFFFF;
  int bkMode_ = kDcOpaque;
};

// The system colour value of red, green and blue.
constexpr uint32_t MakeColorRef(uint8_t r, uint8_t g, uint8_t b) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}
