#pragma once
// The windows' text in real glyphs, drawn the way the client draws it: the
// font cache picks the face of the language (Korean faces first, through
// fontconfig), the drawing contexts' text scope turns the 8-bit CP949 text
// into UTF-16 and FreeType renders it into the window's surface. Settings
// are those of the home edition (Korean, code page 949, no charset marks).
#include "3dlib/text/FontCache.h"
#include "ui/text/FontCacheText.h"

namespace uiharness {

// The harness's own font cache, made before the text that uses it.
struct OwnFontCache {
  FontCache fonts;
};

class FontText : private OwnFontCache, public FontCacheText {
 public:
  FontText() : FontCacheText(fonts) {}
  int LanguageType() override { return languageType; }
  int languageType = 0;
  int CodePage() override { return 949; }
  bool MultiCharset() override { return multiCharset; }
  bool multiCharset = false;
};

}  // namespace uiharness
