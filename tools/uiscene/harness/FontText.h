#pragma once
// The windows' text in real glyphs, drawn the way the client draws it: the
// font cache picks the face of the language (Korean faces first, through
// fontconfig), the drawing contexts' text scope turns the 8-bit CP949 text
// into UTF-16 and FreeType renders it into the window's surface. Settings
// are those of the home edition (Korean, code page 949, no charset marks).
#include <cstdint>
#include <memory>
#include <string_view>

#include "3dlib/text/FontCache.h"
#include "ui/core/WindowContext.h"

class CDCBitmap;

namespace uiharness {

class FontText : public ui::TextServices {
 public:
  FontText();
  ~FontText() override;
  int TextWidth(std::string_view text, int fontHeight) override;
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override;
  // Glyph pixels get the colour with alpha 0, as text output leaves them.
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;
  FontCache& Fonts() { return fonts_; }
  int LanguageType() override { return languageType; }
  int languageType = 0;
  bool MultiCharset() override { return multiCharset; }
  bool multiCharset = false;

 private:
  FontCache fonts_;
  std::unique_ptr<CDCBitmap> scratch_;
};

}  // namespace uiharness
