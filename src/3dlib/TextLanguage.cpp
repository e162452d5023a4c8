/*
 * Maps Windows character sets to code pages and holds the process-wide text language, falling back
 * to default settings while none is set.
 */
#include "3dlib/TextLanguage.h"

namespace {

const TextLanguage* g_language = nullptr;

const TextLanguage& Defaults() {
  static const TextLanguageSettings defaults;
  return defaults;
}

}  // namespace

int TextCharsetToCodePage(int charset) {
  switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    // Character set 0 and unlisted values end here, so the result is a usable code page for any
    // input.
    default: return 1252;
  }
}

int TextLanguageSettings::CharsetToCodePage(int charset) const { return TextCharsetToCodePage(charset); }

const TextLanguage& GetTextLanguage() { return g_language ? *g_language : Defaults(); }

// Only the pointer is kept, so the object must outlive its use here. The returned pointer lets a
// caller restore the earlier language; null brings back the defaults.
const TextLanguage* SetTextLanguage(const TextLanguage* language) {
  const TextLanguage* previous = g_language;
  g_language = language;
  return previous;
}
