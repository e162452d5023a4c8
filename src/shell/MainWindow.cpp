/*
 * Owns the game window and turns its messages into calls on the language object, the window
 * manager and the mouse. Create makes the window with Procedure as its callback; ProcessMessages
 * then does one frame's share: pointer hold, work queued for the main thread, waiting messages,
 * window drag. Procedure offers a message to the current language object first and handles only
 * what that object leaves. The flag appActive links the parts: activation messages and the modal
 * loops set it, and the pointer hold, the redraw on a move and the full-screen handling read it.
 */
#include "shell/MainWindow.h"

#include <algorithm>
#include <vector>

#include "platform/text/CodePage.h"
#include "platform/input/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/input/Input.h"
#include "platform/MessageBox.h"
#include "shell/ClientInfo.h"
#include "shell/FrameTimer.h"
#include "shell/Language.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"
#include "shell/Environment.h"
#include "shell/MainThreadQueue.h"

using namespace platform;

namespace {

// Bit 30 of a key message's lParam tells whether the key was already down: 0x001E0001 is a first
// press, 0x401E0001 an auto-repeat.
bool IsFirstPress(intptr_t lParam) { return (static_cast<uint32_t>(lParam) & (1u << 30)) == 0; }

}  // namespace

CMainWindow::CMainWindow(ShellEnvironment& env, CMouse& mouse, MainThreadQueue& mainThread, FrameTimer& frames,
                         ModeContext& modes)
    : env_(env), mouse_(mouse), mainThread_(mainThread), frames_(frames), modes_(modes) {}

CMainWindow::~CMainWindow() { Destroy(); }

Point CMainWindow::PointerPos() const { return pointer_.cursor ? pointer_.cursor() : GetGlobalCursorPos(); }

bool CMainWindow::PointerLeftDown() const {
  return pointer_.leftDown ? pointer_.leftDown() : IsMouseButtonDown(VK_LBUTTON);
}

// Only records the wish to close; the window stays until Destroy, because Procedure does not hand
// WM_CLOSE to the default procedure.
void CMainWindow::OnClose() {
  closeRequested = true;
  SaveUserDataOnQuit(modes_);
  if (env_.clientInfo.languageType == 11) OpenOperatorHomePage();
}

// Shows the input method's state in the game's own windows. Candidates go out in pages of nine:
// with selection 13 of 20, page is 1, entries 9 to 17 are sent, and the record is {4, 1, 2, 9}. A
// count of 0 removes the candidate window, so the divisions only see a positive count.
void CMainWindow::MirrorImeWindows(CLanguage* language) {
  WindowSystem& s = env_.windows;
  if (language->candidateCount > 0) {
    int selection = language->candidateSelection;
    int count = language->candidateCount;
    int page = selection / 9;
    int first = page * 9;
    int last = std::min(first + 9, count);
    std::vector<std::string> strings;
    for (int i = first; i < last; ++i) strings.push_back(language->GetCandidateText(i));
    // The page that holds the selection: its index and the last page's index.
    int record[4] = {selection - first, page, (count - 1) / 9, static_cast<int>(strings.size())};
    s.ShowCandidateWindow(strings, record);
  } else {
    s.DeleteCandidateWindow();
  }
  if (language->GetReadingLength() != 0)
    s.ShowKeyStrokeWindow();
  else
    s.DeleteKeyStrokeWindow();
}

intptr_t CMainWindow::OnActivate(platform::Window& window, uintptr_t wParam, intptr_t lParam) {
  uint16_t state = LoWord(wParam);
  if (state == WA_INACTIVE) {
    // Clear runs only when the active flag changes, so a repeated message of the same kind does
    // not clear the mouse again.
    if (mouse_.active) {
      mouse_.Clear();
      mouse_.active = 0;
    }
  } else if (!mouse_.active) {
    mouse_.Clear();
    mouse_.active = 1;
  }
  // This part goes by appActive as it stands, not by wParam. In full screen an inactive program is
  // minimized, unless lParam names a web browser window; then the program counts as active and
  // stays up.
  if (env_.render.IsFullScreen()) {
    if (appActive) {
      deviceReset = 1;
      window.Maximize();
    } else if (env_.windows.IsWebBrowserWindow(lParam)) {
      SetAppActive(1);
    } else {
      window.Minimize();
    }
  } else if (appActive) {
    deviceReset = 1;
  }
  return 1;
}

intptr_t CMainWindow::OnSetCursor(intptr_t lParam) {
  if (env_.render.IsFullScreen()) return 0;
  // With the option "keep the mouse in the window" on, the mode's own cursor
  // is the only one; otherwise the arrow shows over the frame and beyond, and
  // nothing in the client area reacts to the pointer there.
  if (env_.clientState.GetWindowSettings().confineCursor || LoWord(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
    ShowSystemCursor(false);
  } else {
    ShowArrowCursor();
    mouse_.SetX(-100);
    mouse_.SetY(-100);
  }
  return 0;
}

// The key passes a chain in which an earlier taker stops it: the video window, the window manager,
// the focused edit control, then the language object's text buffer.
intptr_t CMainWindow::OnKeyDown(uintptr_t wParam, intptr_t lParam) {
  WindowSystem& s = env_.windows;
  uint32_t key = static_cast<uint32_t>(wParam);
  if (s.IsVideoWindowOpen()) {
    s.SendVideoWindowKey(key);
    return 0;
  }
  // Print Screen comes to the window manager with its key-up alone (the
  // desktop keeps its key-down), so that one press takes one screenshot.
  if (key == VK_SNAPSHOT) return 0;
  if (s.OnKeyInput(key, lParam, IsFirstPress(lParam))) return 0;
  if (!s.KeyPassOn()) {
    s.ResetChatInput();
    return 0;
  }
  int answer = s.SendFocusEditKey(key, lParam);
  // An answer of 3 from the edit control keeps the key out of the text buffer.
  if (answer != 3) env_.languages.Current()->OnKeyDown(key, lParam);
  return 0;
}

intptr_t CMainWindow::OnSysCommand(platform::Window& window, uintptr_t wParam, intptr_t lParam) {
  bool fullScreen = env_.render.IsFullScreen();
  // The system uses the low four bits of wParam itself, so they are masked off: 0xF012, a drag by
  // the title bar, becomes 0xF010, SC_MOVE.
  switch (wParam & 0xFFF0) {
    case SC_MOVE:
      if (fullScreen) return 0;
      // The move is not passed on. The pointer and window positions are only noted here, and
      // UpdateDrag moves the window frame by frame.
      dragStart = PointerPos();
      dragRect = window.GetRect();
      dragging = true;
      return 0;
    case SC_MINIMIZE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
    case SC_MONITORPOWER:
      if (fullScreen) return 0;
      return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
    case SC_CLOSE: return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
    case SC_KEYMENU:
      // 32 is the space character: Alt+Space still opens the system menu, while other menu keys
      // are swallowed.
      if (lParam == 32) return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
      return 0;
    default: return 0;
  }
}

// Takes effect at the next Create. The previous factory is returned so that a caller can put it
// back.
MainWindowFactory CMainWindow::SetFactory(MainWindowFactory factory) {
  MainWindowFactory previous = std::move(factory_);
  factory_ = std::move(factory);
  return previous;
}

DesktopPointer CMainWindow::SetDesktopPointer(DesktopPointer pointer) {
  DesktopPointer previous = pointer_;
  pointer_ = pointer;
  return previous;
}

// The window goes first, while the state its WM_DESTROY handling may read is still in place. The
// factory and the desktop pointer set from outside are kept.
void CMainWindow::Reset() {
  Destroy();
  windowRect = {};
  startFolder.clear();
  appActive = 1;
  deviceReset = 0;
  closeRequested = false;
  dragging = false;
  dragStart = {};
  dragRect = {};
  pointerHeld_ = false;
}

// Returns 1 on success and 0 when no window could be made. The argument is not used.
int CMainWindow::Create(int) {
  WindowSettings settings = env_.clientState.GetWindowSettings();
  int clientWidth = std::max(settings.width, 1);
  int clientHeight = std::max(settings.height, 1);
  platform::Window::Options options;
  options.titleUtf8 = CodePageToUtf8(env_.clientInfo.windowTitle, env_.clientInfo.codePage);
  options.fullScreen = settings.fullScreen;
  options.borderless = settings.fullScreen;
  options.width = clientWidth;
  options.height = clientHeight;
  options.openGl = env_.render.NeedsOpenGlWindow();
  if (!settings.fullScreen) {
    Rect desktop = GetDesktopRect();
    int sw = desktop.Width(), sh = desktop.Height();
    int cx = (sw - clientWidth) / 2;
    int cy = (sh - clientHeight) / 2;
    int x = cx, y = cy;
    // A saved position counts only for the size it was saved with; otherwise the window is
    // centred.
    if (settings.savedWidth == clientWidth && settings.savedHeight == clientHeight) {
      x = env_.clientState.GetOptionValue("Window_XPos", cx);
      y = env_.clientState.GetOptionValue("Window_YPos", cy);
    }
    // Too far right or down means centred again, then negatives become 0. On a 1920 wide desktop
    // with a 1024 wide window, a saved x of 1000 exceeds 896 and becomes 448. The order matters
    // for a window wider than the desktop: its centred x is negative and ends at 0.
    if (x > sw - clientWidth) x = cx;
    if (x < 0) x = 0;
    if (y > sh - clientHeight) y = cy;
    if (y < 0) y = 0;
    int w = clientWidth, h = clientHeight;
    if (w >= sw && h >= sh) {
      // Leave room for a panel (task bar) along one edge of the desktop.
      Rect usable = GetUsableDesktopRect();
      int barWidth = sw - usable.Width();
      int barHeight = sh - usable.Height();
      // With a 1920x1080 desktop and 1920x1040 usable, h becomes 1040. If both or neither
      // dimension is reduced, the size stays.
      if (barHeight > 0 && barWidth == 0)
        h = sh - barHeight;
      else if (barWidth > 0 && barHeight == 0)
        w = sw - barWidth;
    }
    // Up to here x and y count from the desktop's corner; its origin is added last.
    options.x = desktop.left + x;
    options.y = desktop.top + y;
    options.width = w;
    options.height = h;
  }
  // The callback holds this object's address, so the object must outlive the window; the
  // destructor calls Destroy for that reason.
  WindowProcedure procedure = [this](platform::Window& window, uint32_t message, uintptr_t wParam,
                                     intptr_t lParam) { return Procedure(window, message, wParam, lParam); };
  std::string error;
  window_ = factory_ ? factory_(options, procedure) : platform::Window::Create(options, procedure, &error);
  if (!window_) {
    if (!error.empty()) std::fprintf(stderr, "tirnavel: %s\n", error.c_str());
    ShowMessageBox("Window Creation Failed", "ERROR");
    return 0;
  }
  window_->Dispatch(WM_CREATE, 0, 0);
  window_->Show();
  windowRect = window_->GetRect();
  startFolder = CurrentDirectory();
  return 1;
}

// May be called repeatedly: without a window it only clears the hold flag. WM_DESTROY is
// dispatched while the window still exists.
void CMainWindow::Destroy() {
  pointerHeld_ = false;
  if (!window_) return;
  window_->Dispatch(WM_DESTROY, 0, 0);
  window_.reset();
  // Messages for a window that is gone must not be dispatched.
  ClearWindowMessages();
}

void CMainWindow::SetAppActive(int active) {
  // The process keeps its scheduling priority: a lowered priority could not be
  // raised again without privileges.
  if (active) {
    // The flag must change before UpdatePointerHold, which reads it to decide.
    appActive = 1;
    UpdatePointerHold();
  } else {
    appActive = 0;
    UpdatePointerHold();
    env_.clientState.SendPendingRequest();
  }
}

void CMainWindow::UpdatePointerHold() {
  // A system box must be answerable with the mouse, and another program's
  // window reachable once the program is no longer the active one. A hosted
  // page's window is a desktop window of its own: the desktop would hand a
  // held pointer's clicks to the game window and never to the page.
  const bool hold = window_ && appActive == 1 && env_.clientState.GetWindowSettings().confineCursor &&
                    !MessageBoxUp() && !env_.windows.AnyWebBrowserShown();
  // The window is called only on a change. Past this line it exists: a new hold requires it, and
  // an old hold cannot outlast it because Destroy clears pointerHeld_.
  if (hold == pointerHeld_) return;
  pointerHeld_ = hold;
  window_->SetMouseConfined(hold);
}

// The position is worked out from the start of the drag, not from the last frame, so no error adds
// up. With the window at (100, 50) and the pointer gone from (500, 300) to (520, 290), it moves to
// (120, 40). The button is checked after the move, so the frame that sees the release still places
// the window.
void CMainWindow::UpdateDrag() {
  if (!dragging || !window_) return;
  Point p = PointerPos();
  if (p.x != dragStart.x || p.y != dragStart.y)
    window_->Move(dragRect.left + p.x - dragStart.x, dragRect.top + p.y - dragStart.y);
  if (!PointerLeftDown()) dragging = false;
}

void CMainWindow::ProcessMessages() {
  // A box that went up or down since the last frame (a box of another
  // thread does not stop the frames).
  UpdatePointerHold();
  // Work that a message below posts waits for the next frame's Drain.
  mainThread_.Drain();
  WindowMessage message;
  while (PeekWindowMessage(message, window_.get())) {
    // The keys the input method takes go to the language object too (the
    // phonetic reading follows them).
    if (message.message == WM_KEYDOWN && message.wParam == VK_PROCESSKEY)
      env_.languages.Current()->OnProcessKey(message.imeVirtualKey);
    DispatchWindowMessage(message);
  }
  UpdateDrag();
}

intptr_t CMainWindow::Procedure(platform::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  CLanguage* language = env_.languages.Current();
  int handled = 0;
  intptr_t result = language->OnWindowMessage(&window, message, wParam, lParam, &handled);
  // The input method's windows are refreshed only after a message the language object took, and
  // such a message never reaches the switch.
  if (handled) {
    MirrorImeWindows(language);
    return result;
  }
  WindowSystem& s = env_.windows;
  switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
      if (!env_.clientInfo.exitWebPage.empty()) OpenWebPage(env_.clientInfo.exitWebPage);
      return 0;
    case WM_MOVE:
      if (!appActive && !env_.render.IsFullScreen()) env_.render.Present();
      return 0;
    case WM_ACTIVATE: return OnActivate(window, wParam, lParam);
    case WM_PAINT: return 0;
    case WM_CLOSE: OnClose(); return 0;
    // 1 says the background is already erased, so the system does not paint over the picture.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: return OnSetCursor(lParam);
    case WM_GETMINMAXINFO: return 0;  // the window is made without a sizing border
    case WM_NCACTIVATE:
      SetAppActive(LoWord(wParam));
      if (wParam != 0) frames_.Reset();
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
      env_.clientState.SendPendingRequest();
      // A key-up has bit 30 set, so IsFirstPress would call it a repeat; true is passed instead.
      if (wParam == VK_SNAPSHOT) s.OnKeyInput(VK_SNAPSHOT, lParam, true);
      return 0;
    case WM_CHAR:
      if (!s.IsVideoWindowOpen() && s.KeyPassOn()) language->OnChar(static_cast<uint32_t>(wParam), lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (s.OnKeyInput(static_cast<uint32_t>(wParam), lParam, IsFirstPress(lParam))) return 0;
      // Passing on unused Alt keys lets the default procedure turn them into system commands,
      // which come back through OnSysCommand.
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_SYSCOMMAND: return OnSysCommand(window, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
      mouse_.OnWindowMessage(&window, message, wParam, lParam);
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      // Counting as inactive during the menu or sizing loop releases a held pointer; the matching
      // exit message restores the state.
      SetAppActive(0);
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      SetAppActive(window.HasInputFocus() || !window.IsMinimized() ? 1 : 0);
      return window.DefaultProcedure(message, wParam, lParam);
    // An lParam of 0 clears the flags that ask the input method to show its own windows;
    // MirrorImeWindows shows the candidates instead.
    case WM_IME_SETCONTEXT: return window.DefaultProcedure(message, 1, 0);
    default: return window.DefaultProcedure(message, wParam, lParam);
  }
}
