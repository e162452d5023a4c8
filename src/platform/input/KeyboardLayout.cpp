// The keyboard layout's language on an X display: the XKB group in force and
// the layout the keymap's symbols name gives that group. Apart from the rest
// of the input because Xlib's headers bring macros.
#include <SDL.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/LoadedLibrary.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

#define TV_X11_FUNCTIONS(X) \
  X(XOpenDisplay) X(XkbGetState) X(XkbAllocKeyboard) X(XkbGetNames) X(XkbFreeKeyboard) X(XGetAtomName) X(XFree)

TV_LIBRARY_FUNCTIONS(TV_X11_FUNCTIONS, LoadXlibFunctions, TV_X11_FILE)

// The program's own connection to SDL's X display, opened at the first
// question; null when there is none.
Display* KeyboardDisplay() {
  static Display* display = [] { return LoadXlibFunctions() ? XOpenDisplay(nullptr) : nullptr; }();
  return display;
}

// The layout of the XKB group in force; empty off an X display (SDL's video
// elsewhere or not started) or when the keymap does not say.
std::string XkbLayoutInForce() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return {};
  Display* display = KeyboardDisplay();
  if (!display) return {};
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return {};
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (!keyboard) return {};
  std::string layout;
  if (XkbGetNames(display, XkbSymbolsNameMask, keyboard) == Success && keyboard->names &&
      keyboard->names->symbols != None) {
    if (char* symbols = XGetAtomName(display, keyboard->names->symbols)) {
      layout = XkbGroupLayout(symbols, state.group);
      XFree(symbols);
    }
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return layout;
}

}  // namespace

std::string XkbGroupLayout(std::string_view symbols, int group) {
  // "pc+us+ru:2+inet(evdev)": after the model's part ("pc"), the first
  // group's layout without a number, each further one with its group's; a
  // variant follows in brackets; the options' parts carry no number.
  bool first = true;
  for (size_t at = 0; at <= symbols.size();) {
    size_t end = symbols.find('+', at);
    if (end == std::string_view::npos) end = symbols.size();
    std::string_view part = symbols.substr(at, end - at);
    at = end + 1;
    int partGroup = -1;
    if (const size_t colon = part.find(':'); colon != std::string_view::npos) {
      const std::string_view number = part.substr(colon + 1);
      part = part.substr(0, colon);
      if (number.size() == 1 && number[0] >= '1' && number[0] <= '4') partGroup = number[0] - '1';
    } else if (first && !part.empty() && part != "pc") {
      partGroup = 0;
    }
    if (partGroup < 0) continue;
    first = false;
    if (const size_t bracket = part.find('('); bracket != std::string_view::npos) part = part.substr(0, bracket);
    if (partGroup == group && !part.empty()) return std::string(part);
  }
  return {};
}

uint16_t LanguageIdOfXkbLayout(std::string_view layout) {
  // "us" is no language's layout of its own: the input methods of Chinese,
  // Korean and Japanese type through it too, so the locale's language stands.
  struct Entry {
    const char* layout;
    uint16_t id;
  };
  static const Entry kTable[] = {
      {"gb", 0x0809},  {"au", 0x0C09},  {"ca", 0x0C0C},  {"kr", 0x0412},  {"jp", 0x0411},
      {"cn", 0x0804},  {"tw", 0x0404},  {"th", 0x041E},  {"vn", 0x042A},  {"ru", 0x0419},  {"ua", 0x0422},
      {"by", 0x0423},  {"bg", 0x0402},  {"mk", 0x042F},  {"rs", 0x0C1A},  {"gr", 0x0408},  {"il", 0x040D},
      {"ara", 0x0401}, {"tr", 0x041F},  {"pl", 0x0415},  {"cz", 0x0405},  {"sk", 0x041B},  {"hu", 0x040E},
      {"ro", 0x0418},  {"hr", 0x041A},  {"si", 0x0424},  {"ee", 0x0425},  {"lv", 0x0426},  {"lt", 0x0427},
      {"de", 0x0407},  {"at", 0x0C07},  {"ch", 0x0807},  {"fr", 0x040C},  {"be", 0x080C},  {"it", 0x0410},
      {"es", 0x0C0A},  {"latam", 0x080A}, {"br", 0x0416}, {"pt", 0x0816}, {"nl", 0x0413}, {"dk", 0x0406},
      {"no", 0x0414},  {"se", 0x041D},  {"fi", 0x040B},  {"id", 0x0421},  {"my", 0x043E},  {"ph", 0x0464},
  };
  for (const Entry& e : kTable)
    if (layout == e.layout) return e.id;
  return 0;
}

uint16_t GetKeyboardLanguageId() {
  if (const uint16_t id = LanguageIdOfXkbLayout(XkbLayoutInForce())) return id;
  return GetLocaleKeyboardLanguageId();
}

}  // namespace platform
