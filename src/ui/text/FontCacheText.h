#pragma once
// Windows' text measured and drawn in the faces of a font cache: the drawing
// contexts' text scope turns the 8-bit text into UTF-16 and FreeType renders
// it into the window's surface.
#include <memory>
#include <string_view>

#include "ui/core/WindowContext.h"

class CDCBitmap;
class FontCache;

class FontCacheText : public ui::TextServices {
 public:
  // The cache is only kept here, not used, so a derived class may pass one
  // it makes itself.
  explicit FontCacheText(FontCache& fonts);
  ~FontCacheText() override;
  int TextWidth(std::string_view text, int fontHeight) override;
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override;
  // Glyph pixels get the colour with alpha 0, as text output leaves them.
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;
  FontCache& Fonts() { return fonts_; }

 private:
  FontCache& fonts_;
  std::unique_ptr<CDCBitmap> scratch_;  // the measuring context's surface
};
