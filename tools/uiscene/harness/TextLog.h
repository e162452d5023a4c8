#pragma once
// The windows' text as drawn: a text service that hands every call to the
// harness's font and, when asked to, keeps each text drawn into a window's
// surface with its place, measured size and the pixels of its glyphs. A surface drawn again in a later frame keeps only
// the texts of that frame, so what is kept is what the surface shows.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/core/WindowContext.h"

namespace uiharness {

class TextLog : public ui::TextServices {
 public:
  explicit TextLog(ui::TextServices& font) : font_(font) {}
  int TextWidth(std::string_view text, int fontHeight) override { return font_.TextWidth(text, fontHeight); }
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override {
    font_.MeasureText(text, font, width, height);
  }
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;
  int LanguageType() override { return font_.LanguageType(); }
  int CodePage() override { return font_.CodePage(); }
  bool MultiCharset() override { return font_.MultiCharset(); }

  struct Drawn {
    int x = 0, y = 0, width = 0, height = 0;  // where it was drawn and its measured size
    // The pixels its glyphs cover (on the surface, right and bottom
    // excluded); empty for a text without ink (blanks).
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    bool HasInk() const { return inkRight > inkLeft; }
    std::string text;
    // Pixels its glyphs cover fully (on the surface) with their colour (RGB).
    struct Pixel {
      int x, y;
      uint32_t rgb;
    };
    std::vector<Pixel> solid;
  };
  // Whether the texts drawn from now on are kept (off at first: the font
  // then sees each call once, as without the log).
  void SetKeeping(bool on) { keeping_ = on; }
  // The frame the coming draws belong to.
  void SetFrame(uint64_t frame) { frame_ = frame; }
  // The texts a surface shows, oldest first: those drawn on it in the last
  // frame that drew text there whose glyphs the surface still holds (a
  // surface made anew where an old one was keeps none of the old texts).
  std::vector<Drawn> On(const CDCBitmap* surface) const;

 private:
  struct Surface {
    uint64_t frame = 0;
    std::vector<Drawn> texts;
  };
  // Draws the text alone and finds the pixels its glyphs cover.
  void FindInk(Drawn& drawn, const ui::FontSpec& font, uint32_t colour, const CDCBitmap& surface);

  ui::TextServices& font_;
  uint64_t frame_ = 0;
  bool keeping_ = false;
  std::map<const CDCBitmap*, Surface> surfaces_;
};

}  // namespace uiharness
