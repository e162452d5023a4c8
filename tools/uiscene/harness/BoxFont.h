#pragma once
// The fixed-metric test font: a single-byte character is size / 2 pixels wide,
// a double-byte character (a lead byte of 0x81 or more followed by a second
// byte) size pixels wide, every character size pixels high. Glyphs are solid
// boxes one pixel narrower than the character (blanks draw nothing), so
// layouts can be computed by hand and read off a picture.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/WindowContext.h"
#include "fakes/ui/core/WindowContextFakes.h"

namespace uiharness {

// Calls fn(x offset, width, is blank) for every character of the text.
void ForEachBoxGlyph(std::string_view text, int size, const std::function<void(int, int, bool)>& fn);
int BoxTextWidth(std::string_view text, int size);

class BoxFontText : public ui::FakeTextServices {
 public:
  int TextWidth(std::string_view text, int fontHeight) override { return BoxTextWidth(text, fontHeight); }
  int LanguageType() override { return languageType; }
  // The home edition's code page, and the Western European one for every
  // other language type (as the real glyphs' text reads them).
  int CodePage() override { return languageType == 0 ? 949 : 1252; }
  int languageType = 0;
  bool MultiCharset() override { return multiCharset; }
  bool multiCharset = false;
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override;
  // Glyph pixels get the colour with alpha 0, as text output leaves them.
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;
  // Every text drawn, with the font character set it was given (-1: the
  // face's own), oldest first.
  struct Drawn {
    std::string text;
    int charset;
  };
  std::vector<Drawn> drawn;
};

}  // namespace uiharness
