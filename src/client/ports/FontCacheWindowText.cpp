#include "client/ports/FontCacheWindowText.h"

#include "3dlib/text/DC.h"
#include "3dlib/text/Text.h"
#include "shell/ClientInfo.h"

FontCacheWindowText::FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts)
    : info_(info), fonts_(fonts), scratch_(std::make_unique<CDCBitmap>(1, 1)) {}

FontCacheWindowText::~FontCacheWindowText() = default;
int FontCacheWindowText::LanguageType() { return info_.languageType; }

int FontCacheWindowText::CodePage() { return info_.codePage; }

bool FontCacheWindowText::MultiCharset() { return fonts_.Language().IsMultiCharset(); }

int FontCacheWindowText::TextWidth(std::string_view text, int fontHeight) {
  int width = 0, height = 0;
  MeasureText(text, ui::FontSpec{0, fontHeight, false, false}, &width, &height);
  return width;
}

void FontCacheWindowText::MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) {
  *width = *height = 0;
  if (text.empty()) return;
  DcScope scope(scratch_.get(), fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  platform::TextSize size;
  scope.GetTextExtent(text.data(), int(text.size()), &size);
  *width = size.cx;
  *height = size.cy;
}

void FontCacheWindowText::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                                   uint32_t colour) {
  if (text.empty()) return;
  DcScope scope(&surface, fonts_);
  scope.SetFont(font.face, font.size, font.bold, font.italic);
  scope.SetTextColor(colour);
  scope.TextOut(x, y, text.data(), int(text.size()));
}
