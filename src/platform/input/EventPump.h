#pragma once
// The message queue of the program's thread. SDL events become the messages a
// Windows window procedure expects:
// - keys: WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN / WM_SYSKEYUP with Alt held and
//   for F10) with Windows virtual-key codes and key data (scan code, extended
//   bit, context bit, previous state, transition); Backspace, Tab, Enter,
//   Escape and Ctrl+letter also give their WM_CHAR control characters;
// - typed text: WM_CHAR with the character's bytes in the code page the
//   typed-text rule gives the keyboard's language (Input.h; the active code
//   page without a rule), a double-byte character packed lead byte first, in
//   the low byte; a WM_INPUTLANGCHANGE comes first when the keyboard's
//   language (the layout group's) changed since the last text;
// - IME composition: WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (GCS_COMPSTR
//   and GCS_CURSORPOS while composing, GCS_RESULTSTR for the finished text),
//   WM_IME_ENDCOMPOSITION; the strings are read with ImeCompositionString and
//   ImeResultString, as from an input context; while a composition is open a
//   pressed key comes as WM_KEYDOWN with VK_PROCESSKEY (the real key in the
//   message's imeVirtualKey) and gives no WM_CHAR;
// - keyboard layout changes: WM_INPUTLANGCHANGE with the layout's language id;
// - mouse: WM_SETCURSOR (HTCLIENT) and WM_MOUSEMOVE, button down and up,
//   WM_MOUSEWHEEL (120 per notch, desktop coordinates); no double-click
//   messages (the window class does not ask for them);
// - window: WM_NCACTIVATE and WM_ACTIVATE on focus changes, WM_MOVE, WM_PAINT,
//   WM_SETCURSOR with HTNOWHERE when the mouse leaves the client area, and
//   WM_SYSCOMMAND SC_CLOSE when the window is closed;
// - SIGTERM and SIGINT (once InstallTerminationHandler ran) and SDL's quit
//   request: WM_CLOSE for the main window.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/Window.h"
#include "platform/input/WindowMessages.h"

namespace platform {

// The queue is the process's one message queue, as the desktop's event queue
// and the signal handlers are the process's; the main window is not part of
// it: its owner hands it to every peek.
//
// Takes the next message off the queue (reading new SDL events first when the
// queue is empty); false when there is none. WM_CLOSE on a termination request
// or SDL's quit, keyboard layout changes and events of windows the pump does
// not know go to the main window given (null: they are dropped).
bool PeekWindowMessage(WindowMessage& out, Window* mainWindow);
// Puts a message at the end of the queue.
void PostWindowMessage(const WindowMessage& message);
// Drops every queued message and lets every key go.
void ClearWindowMessages();
// Whether a key (a virtual key; Shift, Ctrl and Alt for either of theirs) is
// down as of the key messages taken off the queue so far: the state of the
// message being handled, not of the keyboard now. A focus loss lets every
// key go.
bool MessageKeyDown(uint32_t virtualKey);
// Hands a message to its window's procedure (nothing for a null window).
intptr_t DispatchWindowMessage(const WindowMessage& message);

// Makes SIGTERM and SIGINT ask the main window to close (WM_CLOSE at the next
// PeekWindowMessage) instead of killing the process. The main loop has a
// grace to take the request (TerminationTaken, once its mode loop ended):
// a process still busy after it (a frame stuck in long work) ends at once
// with status 128 + the signal's number and a line saying so. Long loops
// of a frame (packets, logic steps, the world's objects in a step and in the
// drawing) check TerminationRequested and stop, so that the frame ends well
// within the grace and the shutdown writes its saves. (The watch never saves
// itself: the settings and the windows are the main thread's, and a save
// made beside a frame that still changes them could write them torn.)
constexpr int kTerminationGraceMs = 1000;
void InstallTerminationHandler();
void RemoveTerminationHandler();
// True once a termination signal arrived (also set by RequestTermination,
// which starts no grace).
bool TerminationRequested();
// The flag TerminationRequested reads, for a loop that asks at every step:
// one load of it rather than a call.
const std::atomic<bool>& TerminationFlag();
void RequestTermination();
// The main loop has ended after a termination request: the shutdown goes on
// at its own pace.
void TerminationTaken();
// The grace (tests shorten or lengthen it; 0 or less: the default).
void SetTerminationGraceMs(int ms);
// Forgets a termination request (a test that made one, before the next).
void ClearTerminationRequest();

// The IME state of the main window's input context.
std::u16string ImeCompositionString();
std::u16string ImeResultString();
int ImeCursorPos();  // in UTF-16 units of the composition string
// Whether the window has an input context (every live window has one).
bool ImeHasContext(const void* window);
// Ends the current composition without a result.
void ImeCancelComposition();
// The input method's open candidate list: every candidate, the selected one's
// index and the method's page size (no items: none is open). Only an input
// method the program speaks to itself (below) hands one over;
// WM_IME_NOTIFY with IMN_OPENCANDIDATE, IMN_CHANGECANDIDATE and
// IMN_CLOSECANDIDATE tells when it opens, changes and closes.
struct ImeCandidates {
  std::vector<std::u16string> items;
  int selection = 0;
  int pageSize = 0;
};
ImeCandidates ImeCandidateList();

// The desktop's input method spoken to directly (IBus or Fcitx 5, chosen as
// platform/ime/InputMethod.h says): once started, it hears every key while
// text input is on and a window of the program has the keyboard, and the
// pump gives what it says as the IME messages above (a key it takes comes as
// VK_PROCESSKEY; the text SDL made of that key is not typed). Started before
// SDL's video, so that SDL's own input-method support can be kept off: the
// two would both hand the keys to the method. False (with why) where no
// daemon of either answers: text input then goes through SDL's text events
// as it does without it.
bool StartInputMethod(std::string* why);
void StopInputMethod();
bool InputMethodConnected();
// The IBus daemon's address when the method spoken to is IBus (empty: none,
// or another method).
std::string InputMethodIbusAddress();
// Text input wanted or not (the focused control takes text).
void ImeSetTextInput(bool on);
// Where the text is typed, in screen coordinates.
void ImeSetCursorRect(int x, int y, int width, int height);

// Input a program gives a window as a person would (scripted runs): queued as
// the desktop's own events, so the pump translates it like typed keys and
// mouse use. A key is named by its virtual key (false when no key of the
// keyboard has it); text is UTF-8; mouse positions are in the window's client
// area, button 1 the left and 2 the right one (0: a move only). A scripted
// Shift, Ctrl or Alt is held (SDL's modifier state) from its press to its
// release, so the keys between come as combinations with it.
bool PushScriptedKey(const Window& window, uint32_t virtualKey, bool down);
void PushScriptedText(const Window& window, const std::string& utf8);
void PushScriptedMouse(const Window& window, int x, int y, int button, bool down);

// The virtual key, scan code and extended bit of an SDL scancode (used by the
// pump; exposed for tests). Returns 0 for keys without a virtual key.
struct KeyCode {
  uint32_t virtualKey = 0;
  uint32_t scanCode = 0;
  bool extended = false;
};
KeyCode TranslateScancode(int sdlScancode, int sdlKeycode);

}  // namespace platform
