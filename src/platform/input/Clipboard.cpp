/*
 * Converts between a code page's bytes and the UTF-8 of SDL's clipboard, which is touched only
 * while SDL video is up.
 */
#include "platform/input/Clipboard.h"

#include <SDL.h>

#include "platform/text/CodePage.h"

namespace platform {

bool SetClipboardText(std::string_view text) { return SetClipboardText(text, GetActiveCodePage()); }
std::string GetClipboardText() { return GetClipboardText(GetActiveCodePage()); }

bool SetClipboardText(std::string_view text, int codePage) {
  // Without a NUL, find gives npos and the whole text stays; a leading NUL leaves it empty,
  // refused below.
  text = text.substr(0, text.find('\0'));
  if (text.empty() || SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  std::string utf8 = CodePageToUtf8(text, codePage);
  if (utf8.empty()) return false;
  return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::string GetClipboardText(int codePage) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
  char* utf8 = SDL_GetClipboardText();
  if (!utf8) return {};
  std::string out = Utf8ToCodePage(utf8, codePage);
  // The buffer is SDL's allocation, released once the conversion has read it.
  SDL_free(utf8);
  return out;
}

}  // namespace platform
