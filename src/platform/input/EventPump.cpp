#include "platform/input/EventPump.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/MessageBox.h"
#include "platform/StderrLog.h"
#include "platform/text/CodePage.h"
#include "platform/input/Input.h"
#include "platform/ime/ImeKeys.h"
#include "platform/ime/InputMethod.h"

namespace platform {
namespace {

std::mutex g_queueMutex;
std::deque<WindowMessage> g_queue;

std::atomic<bool> g_terminationRequested{false};
bool g_terminationDelivered = false;
std::atomic<bool> g_handlerInstalled{false};
struct sigaction g_previousTerm {};
struct sigaction g_previousInt {};

// The termination watch: the signal handler writes the signal's number into
// a pipe; a thread of its own reads it and gives the main loop its grace to
// take the request (TerminationTaken). Work that never returns to the loop
// (a frame stuck in a long computation) cannot keep the process alive past it.
// The requests are counted: the handler counts each signal, TerminationTaken
// marks every request counted so far as taken. The watch waits for the count
// it woke for, so that a request taken and then forgotten (a test clears it
// and runs the program again) neither ends a later run nor is mistaken for a
// later request's taking.
int g_watchPipe[2] = {-1, -1};
std::atomic<uint32_t> g_signalsHeard{0};
std::atomic<uint32_t> g_signalsTaken{0};
std::atomic<int> g_graceMs{kTerminationGraceMs};
static_assert(std::atomic<uint32_t>::is_always_lock_free, "the signal handler counts without a lock");

bool Taken(uint32_t heard) { return static_cast<int32_t>(g_signalsTaken.load() - heard) >= 0; }

[[noreturn]] void EndNow(int signal, const char* line, size_t length) {
  ssize_t ignored = ::write(2, line, length);
  (void)ignored;
  FlushStderrLog();
  // A box's own window process (forked by the display library) goes too.
  EndMessageBoxProcesses();
  ::_exit(128 + signal);
}

void WatchTermination() {
  for (;;) {
    unsigned char signal = 0;
    const ssize_t n = ::read(g_watchPipe[0], &signal, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (!g_handlerInstalled.load()) continue;
    const uint32_t heard = g_signalsHeard.load();
    // Until the main loop took the request: its grace, checked in small steps.
    const auto start = std::chrono::steady_clock::now();
    while (!Taken(heard) && g_handlerInstalled.load() &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(g_graceMs.load()))
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Taken(heard) || !g_handlerInstalled.load()) continue;
    static const char kLine[] = "tirnavel: still busy a second after the termination signal; ended at once\n";
    EndNow(signal, kLine, sizeof kLine - 1);
  }
}

// IME state of the main window.
struct ImeState {
  bool composing = false;
  std::u16string composition;
  std::u16string result;
  int cursor = 0;
};
ImeState g_ime;

// The desktop's input method, spoken to directly (null: SDL's text input
// alone). It hears the keys while text input is wanted and a window of the
// program has the keyboard; its texts go to the window that had the keyboard
// last.
std::unique_ptr<InputMethod> g_method;
InputMethodKind g_methodKind = InputMethodKind::Ibus;
bool g_methodFocused = false;
bool g_textInputWanted = true;
bool g_windowFocused = false;
Window* g_methodWindow = nullptr;
// The method's candidate list as it was shown last (empty: none open).
ImeCandidates g_candidates;
bool g_candidatesOpen = false;
// The messages the method's signals give while a key waits for its answer:
// they follow the key's own message, as an input method's messages follow
// the key that made them.
bool g_holdMethodMessages = false;
std::vector<WindowMessage> g_heldMethodMessages;
// The method emptied its composition while the key was being answered.
bool g_compositionEndsAfterKey = false;
// The method took the last key pressed: the text SDL made of the same key
// (the next events) is not typed.
bool g_dropTextOfTakenKey = false;
// The event after the one being translated (null: none), where the text the
// desktop made of a key stands.
const SDL_Event* g_nextEvent = nullptr;
// The keys held as of the message taken off the queue last, by the key's
// place (scan code and extended bit; keys without a scan code by their
// virtual key): the state the window procedure reads while it handles a
// message, as the message's own time saw it. A press and release that arrive
// in one frame (Alt+E from a key-sender, a fast typist) are then a
// combination while the letter's message is handled, whatever the keyboard
// holds by the time the messages are handled.
std::map<uint32_t, uint32_t> g_messageKeys;  // place -> virtual key
// The buttons and modifiers as the events translated so far left them: the
// key flags of a mouse message are those of its own time.
Uint32 g_eventButtons = 0;
Uint16 g_eventMods = 0;

uint32_t KeyPlace(uint32_t virtualKey, intptr_t keyData) {
  const uint32_t data = static_cast<uint32_t>(keyData);
  const uint32_t scan = (data >> 16) & 0x1FF;  // the scan code and the extended bit
  return scan != 0 ? scan : 0x10000 | virtualKey;
}

// Follows a message being handed out: its key goes down or up.
void TrackMessageKeys(const WindowMessage& m) {
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const uint32_t key = m.wParam == VK_PROCESSKEY ? m.imeVirtualKey : static_cast<uint32_t>(m.wParam);
      if (key != 0) g_messageKeys[KeyPlace(key, m.lParam)] = key;
      break;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: g_messageKeys.erase(KeyPlace(static_cast<uint32_t>(m.wParam), m.lParam)); break;
    case WM_ACTIVATE:
      // The keys released in another program's window are never seen here.
      if (LoWord(m.wParam) == WA_INACTIVE) g_messageKeys.clear();
      break;
    default: break;
  }
}

// The last key pressed was an Alt combination: the text the desktop makes of
// it (some give the letter) is not typed. An Alt combination is a system key,
// never text, whatever control has the focus.
bool g_textAfterSystemKey = false;

// The keyboard language last told to the main window (0: none yet, so the
// locale's, which the program starts with), and the rule of the code page
// typed characters come in.
uint16_t g_keyboardLanguage = 0;
std::mutex g_typedTextMutex;
TypedTextCodePageRule g_typedTextRule;

extern "C" void OnTerminationSignal(int signal) {
  const int saved = errno;
  g_signalsHeard.fetch_add(1);
  g_terminationRequested.store(true);
  if (BlockingMessageBoxUp()) {
    // A modal box keeps the main loop from seeing the request: end here.
    static const char kLine[] = "tirnavel: ended by a signal while a message box was up\n";
    EndNow(signal, kLine, sizeof kLine - 1);
  }
  const unsigned char number = static_cast<unsigned char>(signal);
  if (g_watchPipe[1] >= 0) {
    ssize_t ignored = ::write(g_watchPipe[1], &number, 1);
    (void)ignored;
  }
  errno = saved;
}

void Post(Window* window, uint32_t message, uintptr_t wParam, intptr_t lParam, uint32_t imeVirtualKey = 0) {
  if (g_holdMethodMessages) {
    g_heldMethodMessages.push_back({window, message, wParam, lParam, imeVirtualKey});
    return;
  }
  std::lock_guard lock(g_queueMutex);
  g_queue.push_back({window, message, wParam, lParam, imeVirtualKey});
}

void TranslateTextEditing(Window* window, const char* text, int start);

void ReleaseHeldMethodMessages() {
  g_holdMethodMessages = false;
  std::vector<WindowMessage> held;
  held.swap(g_heldMethodMessages);
  {
    std::lock_guard lock(g_queueMutex);
    for (const WindowMessage& m : held) g_queue.push_back(m);
  }
  if (g_compositionEndsAfterKey) {
    // The key emptied the composition and committed nothing.
    g_compositionEndsAfterKey = false;
    TranslateTextEditing(g_methodWindow, "", 0);
  }
}

bool MethodListening() { return g_method && g_method->Connected() && g_methodFocused; }

// Focus in while text input is wanted and a window has the keyboard.
void UpdateMethodFocus() {
  if (!g_method) return;
  const bool focus = g_textInputWanted && g_windowFocused && g_method->Connected();
  if (focus == g_methodFocused) return;
  g_methodFocused = focus;
  if (focus)
    g_method->FocusIn();
  else
    g_method->FocusOut();
}

// The first character of a text event (0: none, or more than one).
char32_t SingleCharacter(const char* utf8) {
  const std::u16string units = MultiByteToUtf16(kCodePageUtf8, utf8 ? std::string_view(utf8) : std::string_view());
  if (units.size() == 1) return units[0];
  if (units.size() == 2 && units[0] >= 0xD800 && units[0] < 0xDC00 && units[1] >= 0xDC00 && units[1] < 0xE000)
    return 0x10000 + ((static_cast<char32_t>(units[0]) - 0xD800) << 10) + (units[1] - 0xDC00);
  return 0;
}

std::u16string Utf8ToUtf16(const char* text) {
  return MultiByteToUtf16(kCodePageUtf8, text ? std::string_view(text) : std::string_view());
}

// UTF-16 index of the n-th code point of a UTF-16 string.
int CodePointsToUnits(const std::u16string& s, int codePoints) {
  int units = 0;
  for (int i = 0; i < codePoints && units < static_cast<int>(s.size()); ++i) {
    char16_t c = s[units];
    units += (c >= 0xD800 && c < 0xDC00 && units + 1 < static_cast<int>(s.size())) ? 2 : 1;
  }
  return units;
}

uintptr_t MouseKeyFlags() {
  const Uint32 buttons = g_eventButtons;
  const Uint16 mod = g_eventMods;
  uintptr_t flags = 0;
  if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
  if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
  if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
  if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
  if (mod & KMOD_CTRL) flags |= MK_CONTROL;
  return flags;
}

// A key's message and the control character a keyboard translation gives.
void PostKey(Window* window, uint32_t message, const KeyCode& code, intptr_t data, bool pressed, bool system,
             bool ctrl) {
  Post(window, message, code.virtualKey, data);
  if (!pressed || system) return;
  uint32_t ch = 0;
  switch (code.virtualKey) {
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    default:
      if (ctrl && code.virtualKey >= 'A' && code.virtualKey <= 'Z') ch = code.virtualKey - 'A' + 1;
      break;
  }
  if (ch) Post(window, WM_CHAR, ch, data);
}

void TranslateKey(Window* window, const SDL_KeyboardEvent& key) {
  g_eventMods = key.keysym.mod;
  KeyCode code = TranslateScancode(key.keysym.scancode, key.keysym.sym);
  if (code.virtualKey == 0) return;
  // Keys of the numeric pad give their navigation keys without Num Lock.
  if (!(key.keysym.mod & KMOD_NUM) && code.virtualKey >= VK_NUMPAD0 && code.virtualKey <= VK_NUMPAD0 + 9) {
    static const uint32_t kNav[10] = {VK_INSERT, VK_END,  VK_DOWN, VK_NEXT, VK_LEFT,
                                      VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};
    code.virtualKey = kNav[code.virtualKey - VK_NUMPAD0];
  } else if (!(key.keysym.mod & KMOD_NUM) && code.virtualKey == VK_DECIMAL) {
    code.virtualKey = VK_DELETE;
  }
  bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  bool pressed = key.type == SDL_KEYDOWN;
  // Alt+Enter switches the window to the whole desktop and back; the program
  // does not see the key.
  if (alt && !ctrl && key.keysym.scancode == SDL_SCANCODE_RETURN) {
    if (pressed && key.repeat == 0 && window && !window->ToggleDesktopFullScreen())
      std::fprintf(stderr, "tirnavel: the window cannot go full screen: %s\n", SDL_GetError());
    return;
  }
  // Alt (without Ctrl) and F10 make system keys.
  bool system = (alt && !ctrl) || code.virtualKey == VK_F10 || code.virtualKey == VK_MENU;
  uint32_t message = pressed ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  bool context = alt && system;
  if (pressed) g_textAfterSystemKey = alt && system && code.virtualKey != VK_MENU;
  else if (code.virtualKey == VK_MENU) g_textAfterSystemKey = false;
  intptr_t data = MakeKeyData(code.scanCode, code.extended, context, pressed ? key.repeat != 0 : true, !pressed);
  if (MethodListening()) {
    char32_t typed = 0;
    if (pressed && g_nextEvent && g_nextEvent->type == SDL_TEXTINPUT) typed = SingleCharacter(g_nextEvent->text.text);
    g_methodWindow = window;
    g_holdMethodMessages = true;
    const bool taken = g_method->ProcessKey(
        KeyForInputMethod(key.keysym.sym, key.keysym.mod, code.scanCode, code.extended, pressed, typed));
    g_holdMethodMessages = false;
    // The method's messages follow the key's own.
    struct Release {
      ~Release() { ReleaseHeldMethodMessages(); }
    } release;
    if (pressed) g_dropTextOfTakenKey = taken;
    if (taken && pressed) {
      // The method's key: it types nothing of its own.
      Post(window, WM_KEYDOWN, VK_PROCESSKEY, data, code.virtualKey);
      return;
    }
    PostKey(window, message, code, data, pressed, system, ctrl);
    return;
  }
  if (pressed && !system && g_ime.composing) {
    // While a composition is open the input method takes the keys: they come
    // as VK_PROCESSKEY with the real key beside them, and give no characters
    // (Backspace edits the composition, not the text before it).
    Post(window, WM_KEYDOWN, VK_PROCESSKEY, data, code.virtualKey);
    return;
  }
  PostKey(window, message, code, data, pressed, system, ctrl);
}

// The keyboard language in force; told to the main window first
// (WM_INPUTLANGCHANGE) when it is not the one last told, as the desktop's
// layout group can change without a keymap change.
uint16_t NoteKeyboardLanguage(Window* mainWindow) {
  const uint16_t language = GetKeyboardLanguageId();
  if (g_keyboardLanguage == 0) g_keyboardLanguage = GetLocaleKeyboardLanguageId();
  if (language != g_keyboardLanguage && mainWindow) Post(mainWindow, WM_INPUTLANGCHANGE, 0, language);
  g_keyboardLanguage = language;
  return language;
}

int TypedTextCodePage(uint16_t keyboardLanguage) {
  std::lock_guard lock(g_typedTextMutex);
  return g_typedTextRule ? g_typedTextRule(keyboardLanguage) : GetActiveCodePage();
}

void TranslateTextInput(Window* window, Window* mainWindow, const char* text) {
  if (g_textAfterSystemKey && !g_ime.composing) {
    g_textAfterSystemKey = false;
    return;
  }
  std::u16string units = Utf8ToUtf16(text);
  if (g_ime.composing) {
    g_ime.result = units;
    g_ime.composition.clear();
    g_ime.cursor = 0;
    g_ime.composing = false;
    Post(window, WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    Post(window, WM_IME_ENDCOMPOSITION, 0, 0);
    return;
  }
  // Typed in the code page of the keyboard's language, as the language rules give it.
  const int codePage = TypedTextCodePage(NoteKeyboardLanguage(mainWindow));
  for (size_t i = 0; i < units.size(); ++i) {
    size_t n = (units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < units.size()) ? 2 : 1;
    std::string bytes = Utf16ToMultiByte(codePage, std::u16string_view(units).substr(i, n));
    i += n - 1;
    if (bytes.empty()) continue;
    uintptr_t packed = 0;
    for (size_t b = 0; b < bytes.size() && b < sizeof(uint32_t); ++b)
      packed |= static_cast<uintptr_t>(static_cast<uint8_t>(bytes[b])) << (8 * b);
    Post(window, WM_CHAR, packed, 1);
  }
}

void TranslateTextEditing(Window* window, const char* text, int start) {
  std::u16string units = Utf8ToUtf16(text);
  if (units.empty()) {
    if (!g_ime.composing) return;
    g_ime.composition.clear();
    g_ime.cursor = 0;
    g_ime.composing = false;
    Post(window, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
    Post(window, WM_IME_ENDCOMPOSITION, 0, 0);
    return;
  }
  if (!g_ime.composing) {
    g_ime.composing = true;
    Post(window, WM_IME_STARTCOMPOSITION, 0, 0);
  }
  g_ime.composition = units;
  g_ime.cursor = CodePointsToUnits(units, start);
  Post(window, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_CURSORPOS);
}

void TranslateWindowEvent(Window* window, const SDL_WindowEvent& ev) {
  switch (ev.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      Post(window, WM_NCACTIVATE, 1, 0);
      Post(window, WM_ACTIVATE, WA_ACTIVE, 0);
      g_windowFocused = true;
      g_methodWindow = window;
      UpdateMethodFocus();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      Post(window, WM_NCACTIVATE, 0, 0);
      Post(window, WM_ACTIVATE, WA_INACTIVE, 0);
      g_windowFocused = false;
      UpdateMethodFocus();
      break;
    case SDL_WINDOWEVENT_MOVED: Post(window, WM_MOVE, 0, MakeLParam(ev.data1, ev.data2)); break;
    case SDL_WINDOWEVENT_EXPOSED: Post(window, WM_PAINT, 0, 0); break;
    case SDL_WINDOWEVENT_LEAVE: Post(window, WM_SETCURSOR, 0, MakeLParam(HTNOWHERE, WM_MOUSEMOVE)); break;
    case SDL_WINDOWEVENT_CLOSE: Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    default: break;
  }
}

// Scripted key events carry this mark (in a padding byte): the desktop's
// keyboard keeps the modifier state for its own keys, the pump keeps it for
// the scripted ones, so that a scripted Alt, Ctrl or Shift is held for the
// keys that follow it as a pressed one is.
constexpr Uint8 kScriptedKeyMark = 0x5C;

SDL_Keymod ModifierOfScancode(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL: return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL: return KMOD_RCTRL;
    case SDL_SCANCODE_LALT: return KMOD_LALT;
    case SDL_SCANCODE_RALT: return KMOD_RALT;
    default: return KMOD_NONE;
  }
}

SDL_KeyboardEvent WithScriptedModifiers(SDL_KeyboardEvent key) {
  if (key.padding2 != kScriptedKeyMark) return key;
  int mods = SDL_GetModState();
  if (const SDL_Keymod bit = ModifierOfScancode(key.keysym.scancode))
    mods = key.type == SDL_KEYDOWN ? (mods | bit) : (mods & ~bit);
  SDL_SetModState(static_cast<SDL_Keymod>(mods));
  key.keysym.mod = static_cast<Uint16>(mods);
  return key;
}

void Translate(const SDL_Event& ev, Window* mainWindow) {
  // Only the text of the key itself follows it.
  if (ev.type != SDL_TEXTINPUT && ev.type != SDL_KEYDOWN) g_dropTextOfTakenKey = false;
  auto windowOf = [mainWindow](Uint32 id) -> Window* {
    Window* w = FindWindowById(id);
    return w ? w : mainWindow;
  };
  switch (ev.type) {
    case SDL_QUIT:
      if (mainWindow) Post(mainWindow, WM_CLOSE, 0, 0);
      break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(windowOf(ev.window.windowID), ev.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(windowOf(ev.key.windowID), WithScriptedModifiers(ev.key)); break;
    case SDL_TEXTINPUT:
      // The input method took the key this text was made of: its own text
      // comes as its commit.
      if (g_dropTextOfTakenKey) break;
      TranslateTextInput(windowOf(ev.text.windowID), mainWindow, ev.text.text);
      break;
    case SDL_TEXTEDITING: TranslateTextEditing(windowOf(ev.edit.windowID), ev.edit.text, ev.edit.start); break;
    case SDL_TEXTEDITING_EXT:
      // A composition longer than the 32 bytes of SDL_TEXTEDITING.
      TranslateTextEditing(windowOf(ev.editExt.windowID), ev.editExt.text, ev.editExt.start);
      SDL_free(ev.editExt.text);
      break;
    case SDL_KEYMAPCHANGED:
      g_keyboardLanguage = GetKeyboardLanguageId();
      if (mainWindow) Post(mainWindow, WM_INPUTLANGCHANGE, 0, g_keyboardLanguage);
      break;
    case SDL_MOUSEMOTION: {
      Window* w = windowOf(ev.motion.windowID);
      int x = ev.motion.x, y = ev.motion.y;
      if (w) w->ToClientSize(x, y);
      Post(w, WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE));
      Post(w, WM_MOUSEMOVE, MouseKeyFlags(), MakeLParam(x, y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      uint32_t message = 0;
      switch (ev.button.button) {
        case SDL_BUTTON_LEFT: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case SDL_BUTTON_RIGHT: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case SDL_BUTTON_MIDDLE: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        default: return;
      }
      const Uint32 mask = SDL_BUTTON(ev.button.button);
      g_eventButtons = down ? (g_eventButtons | mask) : (g_eventButtons & ~mask);
      Window* w = windowOf(ev.button.windowID);
      int x = ev.button.x, y = ev.button.y;
      if (w) w->ToClientSize(x, y);
      Post(w, message, MouseKeyFlags(), MakeLParam(x, y));
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = ev.wheel.y;
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      Point p = GetGlobalCursorPos();
      uintptr_t wParam = (static_cast<uintptr_t>(static_cast<uint16_t>(notches * 120)) << 16) | MouseKeyFlags();
      Post(windowOf(ev.wheel.windowID), WM_MOUSEWHEEL, wParam, MakeLParam(p.x, p.y));
      break;
    }
    default: break;
  }
}

}  // namespace

TypedTextCodePageRule SetTypedTextCodePageRule(TypedTextCodePageRule rule) {
  std::lock_guard lock(g_typedTextMutex);
  std::swap(g_typedTextRule, rule);
  return rule;
}

bool PeekWindowMessage(WindowMessage& out, Window* mainWindow) {
  if (g_terminationRequested.load() && !g_terminationDelivered && mainWindow) {
    g_terminationDelivered = true;
    Post(mainWindow, WM_CLOSE, 0, 0);
  }
  {
    std::lock_guard lock(g_queueMutex);
    if (!g_queue.empty()) {
      out = g_queue.front();
      g_queue.pop_front();
      TrackMessageKeys(out);
      return true;
    }
  }
  if (g_method) {
    if (!g_methodWindow) g_methodWindow = mainWindow;
    g_method->Pump();
  }
  if (SDL_WasInit(SDL_INIT_EVENTS)) {
    FreePointerWhileBoxesUp();
    // Every event there is, so that a key's translation sees the text event
    // the desktop made of it.
    std::vector<SDL_Event> events;
    for (SDL_Event ev; SDL_PollEvent(&ev);) events.push_back(ev);
    for (size_t i = 0; i < events.size(); ++i) {
      g_nextEvent = i + 1 < events.size() ? &events[i + 1] : nullptr;
      Translate(events[i], mainWindow);
    }
    g_nextEvent = nullptr;
  }
  std::lock_guard lock(g_queueMutex);
  if (g_queue.empty()) return false;
  out = g_queue.front();
  g_queue.pop_front();
  TrackMessageKeys(out);
  return true;
}

bool MessageKeyDown(uint32_t virtualKey) {
  std::lock_guard lock(g_queueMutex);
  for (const auto& [place, key] : g_messageKeys)
    if (key == virtualKey) return true;
  return false;
}

void PostWindowMessage(const WindowMessage& message) {
  std::lock_guard lock(g_queueMutex);
  g_queue.push_back(message);
}

void ClearWindowMessages() {
  std::lock_guard lock(g_queueMutex);
  g_queue.clear();
  g_messageKeys.clear();
  g_eventButtons = 0;
  g_eventMods = 0;
}

intptr_t DispatchWindowMessage(const WindowMessage& message) {
  if (!message.window) return 0;
  return static_cast<Window*>(message.window)->Dispatch(message.message, message.wParam, message.lParam);
}

void InstallTerminationHandler() {
  if (g_handlerInstalled) return;
  // The watch starts once and lives as long as the process (it waits on its
  // pipe; signals that come while no handler is installed are not its).
  static const bool watching = [] {
    if (::pipe2(g_watchPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    // The reading end blocks; only the handler's write end must never block.
    const int flags = ::fcntl(g_watchPipe[0], F_GETFL);
    ::fcntl(g_watchPipe[0], F_SETFL, flags & ~O_NONBLOCK);
    std::thread(WatchTermination).detach();
    return true;
  }();
  (void)watching;
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &g_previousTerm);
  sigaction(SIGINT, &action, &g_previousInt);
  g_handlerInstalled = true;
}

void RemoveTerminationHandler() {
  if (!g_handlerInstalled) return;
  sigaction(SIGTERM, &g_previousTerm, nullptr);
  sigaction(SIGINT, &g_previousInt, nullptr);
  g_handlerInstalled = false;
}

bool TerminationRequested() { return g_terminationRequested.load(std::memory_order_relaxed); }
const std::atomic<bool>& TerminationFlag() { return g_terminationRequested; }
void RequestTermination() { g_terminationRequested.store(true); }
void TerminationTaken() { g_signalsTaken.store(g_signalsHeard.load()); }
void ClearTerminationRequest() {
  g_terminationRequested.store(false);
  g_terminationDelivered = false;
}
void SetTerminationGraceMs(int ms) { g_graceMs.store(ms > 0 ? ms : kTerminationGraceMs); }

std::u16string ImeCompositionString() { return g_ime.composition; }
std::u16string ImeResultString() { return g_ime.result; }
int ImeCursorPos() { return g_ime.cursor; }
bool ImeHasContext(const void* window) { return window != nullptr; }

bool StartInputMethod(std::string* why) {
  if (g_method) return true;
  InputMethodEvents events;
  events.preedit = [](const std::string& utf8, int cursor) {
    // A method that empties its composition before it commits the text (as
    // the Hangul engine does) ends the composition with that text: the end
    // waits for the rest of the key's answer.
    if (utf8.empty() && g_holdMethodMessages && g_ime.composing) {
      g_compositionEndsAfterKey = true;
      return;
    }
    g_compositionEndsAfterKey = false;
    TranslateTextEditing(g_methodWindow, utf8.c_str(), cursor);
  };
  events.commit = [](const std::string& utf8) {
    // The method's text is typed whatever key came before it.
    g_textAfterSystemKey = false;
    g_compositionEndsAfterKey = false;
    TranslateTextInput(g_methodWindow, g_methodWindow, utf8.c_str());
  };
  events.lookup = [](const std::vector<std::string>& candidates, int selection, int pageSize, bool shown) {
    if (!shown) {
      if (!g_candidatesOpen) return;
      g_candidatesOpen = false;
      g_candidates = {};
      Post(g_methodWindow, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 1);
      return;
    }
    g_candidates.items.clear();
    for (const std::string& c : candidates) g_candidates.items.push_back(Utf8ToUtf16(c.c_str()));
    g_candidates.selection = std::clamp(selection, 0, static_cast<int>(candidates.size()) - 1);
    g_candidates.pageSize = pageSize;
    Post(g_methodWindow, WM_IME_NOTIFY, g_candidatesOpen ? IMN_CHANGECANDIDATE : IMN_OPENCANDIDATE, 1);
    g_candidatesOpen = true;
  };
  g_method = InputMethod::Connect(std::move(events), &g_methodKind, why);
  if (!g_method) return false;
  g_methodFocused = false;
  g_textInputWanted = true;
  UpdateMethodFocus();
  return true;
}

void StopInputMethod() {
  g_method.reset();
  g_methodFocused = false;
  g_windowFocused = false;
  g_methodWindow = nullptr;
  g_candidatesOpen = false;
  g_candidates = {};
  g_dropTextOfTakenKey = false;
}

bool InputMethodConnected() { return g_method && g_method->Connected(); }

std::string InputMethodIbusAddress() {
  return g_method && g_methodKind == InputMethodKind::Ibus ? g_method->Address() : std::string();
}

void ImeSetTextInput(bool on) {
  g_textInputWanted = on;
  UpdateMethodFocus();
}

void ImeSetCursorRect(int x, int y, int width, int height) {
  if (g_method) g_method->SetCursorLocation(x, y, width, height);
}

ImeCandidates ImeCandidateList() { return g_candidatesOpen ? g_candidates : ImeCandidates{}; }

void ImeCancelComposition() {
  g_ime.composition.clear();
  g_ime.cursor = 0;
  g_ime.composing = false;
  if (g_method) {
    // What the method says of the dropped composition is not passed on: the
    // program has already let it go.
    g_holdMethodMessages = true;
    g_method->Reset();
    g_heldMethodMessages.clear();
    g_holdMethodMessages = false;
    g_candidatesOpen = false;
    g_candidates = {};
    return;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Restarting text input makes the input method drop its composition.
    SDL_StopTextInput();
    SDL_StartTextInput();
  }
}

KeyCode TranslateScancode(int sdlScancode, int sdlKeycode) {
  // Letters and digits follow the layout's letter, as virtual keys do.
  if (sdlKeycode >= 'a' && sdlKeycode <= 'z') {
    static const uint8_t kLetterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    uint32_t scan = 0;
    if (sdlScancode >= SDL_SCANCODE_A && sdlScancode <= SDL_SCANCODE_Z) scan = kLetterScan[sdlScancode - SDL_SCANCODE_A];
    return {static_cast<uint32_t>(sdlKeycode - 'a' + 'A'), scan, false};
  }
  struct Entry {
    int scancode;
    uint32_t vk;
    uint32_t scan;
    bool extended;
  };
  static const Entry kTable[] = {
      {SDL_SCANCODE_1, '1', 0x02, false},
      {SDL_SCANCODE_2, '2', 0x03, false},
      {SDL_SCANCODE_3, '3', 0x04, false},
      {SDL_SCANCODE_4, '4', 0x05, false},
      {SDL_SCANCODE_5, '5', 0x06, false},
      {SDL_SCANCODE_6, '6', 0x07, false},
      {SDL_SCANCODE_7, '7', 0x08, false},
      {SDL_SCANCODE_8, '8', 0x09, false},
      {SDL_SCANCODE_9, '9', 0x0A, false},
      {SDL_SCANCODE_0, '0', 0x0B, false},
      {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
      {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, false},
      {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, false},
      {SDL_SCANCODE_TAB, VK_TAB, 0x0F, false},
      {SDL_SCANCODE_SPACE, VK_SPACE, 0x39, false},
      {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, false},
      {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, false},
      {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, false},
      {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, false},
      {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, false},
      {SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B, false},
      {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, false},
      {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, false},
      {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, false},
      {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, false},
      {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, false},
      {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, false},
      {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, false},
      {SDL_SCANCODE_F1, VK_F1 + 0, 0x3B, false},
      {SDL_SCANCODE_F2, VK_F1 + 1, 0x3C, false},
      {SDL_SCANCODE_F3, VK_F1 + 2, 0x3D, false},
      {SDL_SCANCODE_F4, VK_F1 + 3, 0x3E, false},
      {SDL_SCANCODE_F5, VK_F1 + 4, 0x3F, false},
      {SDL_SCANCODE_F6, VK_F1 + 5, 0x40, false},
      {SDL_SCANCODE_F7, VK_F1 + 6, 0x41, false},
      {SDL_SCANCODE_F8, VK_F1 + 7, 0x42, false},
      {SDL_SCANCODE_F9, VK_F1 + 8, 0x43, false},
      {SDL_SCANCODE_F10, VK_F1 + 9, 0x44, false},
      {SDL_SCANCODE_F11, VK_F1 + 10, 0x57, false},
      {SDL_SCANCODE_F12, VK_F1 + 11, 0x58, false},
      {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true},
      {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46, false},
      {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false},
      {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true},
      {SDL_SCANCODE_HOME, VK_HOME, 0x47, true},
      {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true},
      {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true},
      {SDL_SCANCODE_END, VK_END, 0x4F, true},
      {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true},
      {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true},
      {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
      {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true},
      {SDL_SCANCODE_UP, VK_UP, 0x48, true},
      {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, true},
      {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true},
      {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, false},
      {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, false},
      {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, false},
      {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
      {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, 0x4F, false},
      {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, 0x50, false},
      {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, 0x51, false},
      {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, 0x4B, false},
      {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, 0x4C, false},
      {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, 0x4D, false},
      {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, 0x47, false},
      {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, 0x48, false},
      {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, 0x49, false},
      {SDL_SCANCODE_KP_0, VK_NUMPAD0 + 0, 0x52, false},
      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, false},
      {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56, false},
      {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true},
      {SDL_SCANCODE_LANG1, VK_HANGUL, 0xF2, false},
      {SDL_SCANCODE_LANG2, VK_HANJA, 0xF1, false},
      {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false},
      {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false},
      {SDL_SCANCODE_LALT, VK_MENU, 0x38, false},
      {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true},
      {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
      {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false},
      {SDL_SCANCODE_RALT, VK_MENU, 0x38, true},
      {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, true},
  };
  for (const Entry& e : kTable)
    if (e.scancode == sdlScancode) return {e.vk, e.scan, e.extended};
  if (sdlScancode >= SDL_SCANCODE_F13 && sdlScancode <= SDL_SCANCODE_F24)
    return {static_cast<uint32_t>(VK_F1 + 12 + (sdlScancode - SDL_SCANCODE_F13)), 0, false};
  return {};
}

bool PushScriptedKey(const Window& window, uint32_t virtualKey, bool down) {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const SDL_Keycode keycode = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    if (TranslateScancode(scancode, keycode).virtualKey != virtualKey) continue;
    SDL_Event ev{};
    ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    ev.key.windowID = window.Id();
    ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    ev.key.keysym.scancode = static_cast<SDL_Scancode>(scancode);
    ev.key.keysym.sym = keycode;
    ev.key.padding2 = kScriptedKeyMark;
    return SDL_PushEvent(&ev) == 1;
  }
  return false;
}

void PushScriptedText(const Window& window, const std::string& utf8) {
  // One event per character: an event holds at most 31 bytes.
  for (size_t at = 0; at < utf8.size();) {
    size_t end = at + 1;
    while (end < utf8.size() && (static_cast<uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = window.Id();
    utf8.copy(ev.text.text, std::min<size_t>(end - at, sizeof ev.text.text - 1), at);
    SDL_PushEvent(&ev);
    at = end;
  }
}

void PushScriptedMouse(const Window& window, int x, int y, int button, bool down) {
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.windowID = window.Id();
  move.motion.x = x;
  move.motion.y = y;
  SDL_PushEvent(&move);
  if (button == 0) return;
  SDL_Event press{};
  press.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  press.button.windowID = window.Id();
  press.button.button = button == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  press.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  press.button.clicks = 1;
  press.button.x = x;
  press.button.y = y;
  SDL_PushEvent(&press);
}

}  // namespace platform
