/*
 * Answers questions about the mouse, keyboard and language settings and passes requests on to the
 * desktop. Mouse state is read live from SDL, while key state comes from MessageKeyDown and so
 * follows the messages taken off the queue. Text input is switched and placed both in SDL and
 * through the Ime functions of the event pump. Language ids come from matching locale names
 * against a table, and web addresses are checked before a child process gets them.
 */
#include "platform/input/Input.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"
#include "platform/text/CodePage.h"
#include "platform/text/LogText.h"

extern char** environ;

namespace platform {

void ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void ShowArrowCursor() {
  static SDL_Cursor* arrow = nullptr;
  // Created once and kept for later calls; if creation fails, the next call tries again and the
  // current cursor is shown meanwhile.
  if (!arrow) arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (arrow) SDL_SetCursor(arrow);
  SDL_ShowCursor(SDL_ENABLE);
}

Point GetGlobalCursorPos() {
  int x = 0, y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  return {x, y};
}

bool IsMouseButtonDown(uint32_t virtualKey) {
  Uint32 state = SDL_GetGlobalMouseState(nullptr, nullptr);
  switch (virtualKey) {
    case VK_LBUTTON: return (state & SDL_BUTTON_LMASK) != 0;
    case VK_RBUTTON: return (state & SDL_BUTTON_RMASK) != 0;
    case VK_MBUTTON: return (state & SDL_BUTTON_MMASK) != 0;
    default: return false;
  }
}

// Answers for the three generic modifier codes alone; any other key gives false here even while
// held, so ask IsKeyDown for those.
bool IsModifierDown(uint32_t virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU: return MessageKeyDown(virtualKey);
    default: return false;
  }
}

bool IsKeyDown(uint32_t virtualKey) { return MessageKeyDown(virtualKey); }

void SetTextInputEnabled(bool on) {
  // Comes before the early returns, so the input method hears the setting even when SDL's video is
  // not started or SDL's state already matches.
  ImeSetTextInput(on);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if ((SDL_IsTextInputActive() == SDL_TRUE) == on) return;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SetTextInputRect(int x, int y, int width, int height) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Rect rect{x, y, width, height};
  SDL_SetTextInputRect(&rect);
  // The input method places its boxes on the screen.
  int left = 0, top = 0;
  // SDL takes the rectangle relative to the window, so the window's position is added: a window at
  // (100, 50) turns (20, 300) into (120, 350). Without a focused window the offset stays 0.
  if (SDL_Window* focused = SDL_GetKeyboardFocus()) SDL_GetWindowPosition(focused, &left, &top);
  ImeSetCursorRect(left + x, top + y, width, height);
}

void CaptureMouse(bool capture) { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }

uint16_t LanguageIdOfLocale(std::string_view locale) {
  auto starts = [&](const char* prefix) { return locale.substr(0, std::strlen(prefix)) == prefix; };
  struct Entry {
    const char* prefix;
    uint16_t id;
  };
  // Longer prefixes first so that regional forms win.
  static const Entry kTable[] = {
      {"zh_TW", 0x0404}, {"zh_HK", 0x0C04}, {"zh_MO", 0x1404}, {"zh_SG", 0x1004}, {"zh", 0x0804},
      {"pt_BR", 0x0416}, {"pt", 0x0816},    {"en_GB", 0x0809}, {"en_AU", 0x0C09}, {"en", 0x0409},
      {"es_CL", 0x340A}, {"es", 0x0C0A},    {"ko", 0x0412},    {"ja", 0x0411},    {"th", 0x041E},
      {"de", 0x0407},    {"fr", 0x040C},    {"it", 0x0410},    {"ru", 0x0419},    {"tr", 0x041F},
      {"vi", 0x042A},    {"ar", 0x0401},    {"id", 0x0421},    {"ms", 0x043E},    {"el", 0x0408},
      {"he", 0x040D},    {"pl", 0x0415},    {"cs", 0x0405},    {"hu", 0x040E},    {"uk", 0x0422},
      {"bg", 0x0402},    {"ro", 0x0418},    {"sk", 0x041B},    {"sl", 0x0424},    {"hr", 0x041A},
      {"et", 0x0425},    {"lv", 0x0426},    {"lt", 0x0427},    {"fil", 0x0464},   {"tl", 0x0464},
  };
  // "zh_TW.UTF-8" stops at "zh_TW" (0x0404); "zh_CN.UTF-8" falls through to "zh" (0x0804). "C"
  // matches nothing and gives 0x0409.
  for (const Entry& e : kTable) {
    if (!starts(e.prefix)) continue;
    size_t n = std::strlen(e.prefix);
    // "id" must not match "ido", "en" must be the whole language part, and so on.
    if (locale.size() == n || locale[n] == '_' || locale[n] == '.' || locale[n] == '@' || locale[n] == '-')
      return e.id;
  }
  return 0x0409;
}

static uint16_t LanguageIdFromEnv(const char* first, const char* second) {
  for (const char* name : {first, second, "LANG"}) {
    const char* v = std::getenv(name);
    // The first non-empty variable decides, even if its locale is unknown: LC_ALL=C gives 0x0409
    // whatever LANG says.
    if (v && *v) return LanguageIdOfLocale(v);
  }
  return 0x0409;
}

uint16_t GetLocaleKeyboardLanguageId() { return LanguageIdFromEnv("LC_ALL", "LC_CTYPE"); }
uint16_t GetUserLanguageId() { return LanguageIdFromEnv("LC_ALL", "LC_MESSAGES"); }

bool OpenWebPage(std::string_view url) {
  auto lowerPrefix = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    // Only the address is lowered, so the prefix must be passed in lower case.
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  if (!lowerPrefix("http://") && !lowerPrefix("https://")) return false;
  // Refuses control characters. The cast keeps UTF-8 bytes from 0x80 up from counting as negative
  // and being refused too.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  std::string address(url);
  if (IsHeadless()) {
    std::fprintf(stderr, "[web page] %s\n", LogText(address, kCodePageUtf8).c_str());
    return true;
  }
  char program[] = "xdg-open";
  char* argv[] = {program, address.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  // xdg-open hands the address to the browser and ends; do not leave a zombie.
  int status = 0;
  // Blocks the caller until xdg-open ends, since its exit status decides the result.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
