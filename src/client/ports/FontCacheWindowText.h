#pragma once
// The windows' text in the fonts of the font cache.
#include <memory>
#include <string_view>

#include "ui/core/WindowContext.h"

class FontCache;
struct ClientInfoSettings;

// Text of the windows in the fonts of the font cache.
class FontCacheWindowText : public ui::TextServices {
 public:
  // The language type and code page come from the run's edition settings,
  // the fonts from the cache (the render system's).
  FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts);
  ~FontCacheWindowText() override;
  int LanguageType() override;
  int CodePage() override;
  bool MultiCharset() override;
  int TextWidth(std::string_view text, int fontHeight) override;
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override;
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;

 private:
  const ClientInfoSettings& info_;
  FontCache& fonts_;
  std::unique_ptr<CDCBitmap> scratch_;
};
