#pragma once
// The windows' text in real glyphs, drawn the way the client draws it: the
// font cache picks the face of the language (Korean faces first, through
// fontconfig), the drawing contexts' text scope turns the 8-bit text into
// UTF-16 and FreeType renders it into the window's surface. Settings are
// those of the home edition (Korean, code page 949, no charset marks) until
// a scene names another language type; every other type reads its texts in
// the Western European code page, as the client does on this system.
#include "3dlib/text/FontCache.h"
#include "3dlib/text/TextLanguage.h"
#include "shell/ClientInfo.h"
#include "ui/text/FontCacheText.h"

namespace uiharness {

// The harness's own font cache, made before the text that uses it.
struct OwnFontCache {
  FontCache fonts;
};

class FontText : private OwnFontCache, public FontCacheText {
 public:
  FontText() : FontCacheText(fonts) { fonts.UseLanguage(&language_); }
  int LanguageType() override { return info_.languageType; }
  void SetLanguageType(int type) {
    info_.languageType = type;
    info_.charsetKind = CharsetKindOfLanguageType(type);
    info_.codePage = type == 0 ? 949 : 1252;
  }
  int CodePage() override { return info_.codePage; }
  bool MultiCharset() override { return info_.multiCharset; }
  void SetMultiCharset(bool on) { info_.multiCharset = on; }

 private:
  ClientInfoSettings info_;
  ClientInfoTextLanguage language_{info_};
};

}  // namespace uiharness
