/*
 * Holds the state that text is drawn with and passes it to a platform font on each call. The
 * setters store a value and return the one it replaces, so a caller can put the old one back
 * afterwards. Measuring and drawing both get their font through Font(), and without one they
 * return zero sizes or draw nothing.
 */
#include "3dlib/text/DCCanvas.h"

#include <memory>

namespace {

// 0x00BBGGRR to 0x00RRGGBB.
uint32_t PixelOfColorRef(uint32_t colour) {
  // Swaps the outer bytes: 0x00112233 becomes 0x00332211. The top byte is dropped, so the result
  // has alpha 0.
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

}  // namespace

void DcCanvas::SetTarget(uint32_t* pixels, int width, int height, int pitch) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  pitch_ = pitch;
}

FontHandle DcCanvas::SelectFont(FontHandle font) {
  FontHandle previous = font_;
  font_ = font;
  return previous;
}

uint32_t DcCanvas::SetTextColor(uint32_t colour) {
  uint32_t previous = textColour_;
  textColour_ = colour;
  return previous;
}

uint32_t DcCanvas::SetBkColor(uint32_t colour) {
  uint32_t previous = bkColour_;
  bkColour_ = colour;
  return previous;
}

int DcCanvas::SetBkMode(int mode) {
  int previous = bkMode_;
  if (mode == kDcTransparent || mode == kDcOpaque) bkMode_ = mode;
  return previous;
}

platform::Font* DcCanvas::Font() {
  if (font_) return font_;
  // The flag is set before the attempt, so a stock font that could not be made is not tried again
  // on every call.
  if (!stockFontTried_) {
    stockFontTried_ = true;
    platform::FontRequest request;
    request.height = 16;
    request.weight = platform::kFontWeightBold;
    stockFont_ = platform::CreateFont(request);
  }
  return stockFont_.get();
}

platform::TextSize DcCanvas::GetTextExtent(std::u16string_view text) {
  platform::Font* font = Font();
  if (!font) return {};
  return font->Measure(text);
}

platform::GlyphAbc DcCanvas::GetCharAbcWidths(char32_t ch) {
  platform::Font* font = Font();
  if (!font) return {};
  return font->GetAbcWidths(ch);
}

void DcCanvas::TextOut(int x, int y, std::u16string_view text) {
  platform::Font* font = Font();
  if (!font || !pixels_) return;
  platform::PixelTarget target{pixels_, width_, height_, pitch_};
  font->Draw(target, x, y, text, PixelOfColorRef(textColour_), bkMode_ == kDcOpaque, PixelOfColorRef(bkColour_));
}
