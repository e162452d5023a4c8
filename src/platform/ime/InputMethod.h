#pragma once
// The desktop's input method spoken to directly (IBus or Fcitx 5, through
// its D-Bus input context): the program gets the composition with its cursor,
// the candidate list with its page and selection, the committed text, and
// learns for every key whether the method took it. Where no daemon of either
// can be reached (no library, no bus address, no daemon) nothing is
// connected and text input goes through SDL alone.
//
// Everything runs on the main thread. The context's replies and signals are
// dispatched from a GLib main context of the method's own, iterated without
// blocking by Pump (and, bounded by a short timeout, while a key waits for
// its answer), so that a toolkit iterating the default context elsewhere
// never runs these callbacks (MethodLoop.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What the input method tells, as it tells it.
struct InputMethodEvents {
  // The text being composed (UTF-8, empty when none is shown) and the cursor
  // in code points of it.
  std::function<void(const std::string& utf8, int cursor)> preedit;
  // Finished text, to be typed.
  std::function<void(const std::string& utf8)> commit;
  // The candidate list: all candidates (UTF-8), the selected one's index, the
  // method's page size; shown false when the list is closed.
  std::function<void(const std::vector<std::string>& candidates, int selection, int pageSize, bool shown)> lookup;
};

// A key as the input method reads it: an X key symbol, the kernel's key code
// (0: not known) and the modifier state (IBus's masks, which are X's).
struct InputMethodKey {
  uint32_t keyval = 0;
  uint32_t keycode = 0;
  uint32_t state = 0;
};
// IBus's modifier masks.
constexpr uint32_t kImeShiftMask = 1u << 0;
constexpr uint32_t kImeLockMask = 1u << 1;
constexpr uint32_t kImeControlMask = 1u << 2;
constexpr uint32_t kImeAltMask = 1u << 3;
constexpr uint32_t kImeNumLockMask = 1u << 4;
constexpr uint32_t kImeReleaseMask = 1u << 30;

enum class InputMethodKind { Ibus, Fcitx };

// The methods to try, in order, for a desktop whose environment names its
// input method as SDL_IM_MODULE, GTK_IM_MODULE and XMODIFIERS ("@im=NAME")
// do (the first one set counts; null or empty: not set): the one named
// first, then the other; IBus first when none of them names either.
std::vector<InputMethodKind> InputMethodOrder(const char* sdlImModule, const char* gtkImModule,
                                              const char* xModifiers);

class InputMethod {
 public:
  // Connects to the desktop's input method: the first of InputMethodOrder
  // (of the process's environment) that answers, which `kind` tells. Null
  // (with why, for each one tried) when none does.
  static std::unique_ptr<InputMethod> Connect(InputMethodEvents events, InputMethodKind* kind, std::string* why);
  // Connects to the session's IBus daemon (its address as IBus itself finds
  // it: IBUS_ADDRESS or the address file of the display) and makes an input
  // context that asks for the pre-edit text and the lookup table. Null (with
  // why) when there is none.
  static std::unique_ptr<InputMethod> ConnectIbus(InputMethodEvents events, std::string* why);
  // Connects to the Fcitx 5 daemon that owns its name on the session bus
  // (DBUS_SESSION_BUS_ADDRESS; never started by the call) and makes an input
  // context that draws the input panel itself: the pre-edit and the
  // candidates come to the program. Null (with why) when there is none.
  static std::unique_ptr<InputMethod> ConnectFcitx(InputMethodEvents events, std::string* why);
  virtual ~InputMethod() = default;

  // Hands a key to the method; true when it took it (its text and
  // composition then come through the events). Waits at most a short while
  // for the answer; no answer counts as not taken.
  virtual bool ProcessKey(const InputMethodKey& key) = 0;
  virtual void FocusIn() = 0;
  virtual void FocusOut() = 0;
  // Drops the composition without a result.
  virtual void Reset() = 0;
  // Where the text is typed, in screen coordinates (for the method's own
  // windows, when it shows any).
  virtual void SetCursorLocation(int x, int y, int width, int height) = 0;
  // Dispatches what has arrived, without blocking.
  virtual void Pump() = 0;
  // False once the daemon has gone away.
  virtual bool Connected() const = 0;
  // The bus address connected to.
  virtual std::string Address() const = 0;
};

}  // namespace platform
