#pragma once
// The windows' text in the fonts of the font cache.
#include "ui/text/FontCacheText.h"

struct ClientInfoSettings;

// Text of the windows in the fonts of the font cache, in the run's edition.
class FontCacheWindowText : public FontCacheText {
 public:
  // The language type and code page come from the run's edition settings,
  // the fonts from the cache (the render system's).
  FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts);
  int LanguageType() override;
  int CodePage() override;
  bool MultiCharset() override;

 private:
  const ClientInfoSettings& info_;
};
