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
#include "shell/RenderSeam.h"
#include "shell/Services.h"

using namespace platform;

platform::Rect g_windowRect;
std::string g_startFolder;
int32_t g_appActive = 1;
int32_t g_deviceReset = 0;
bool g_closeRequested = false;
bool g_dragging = false;
platform::Point g_dragStart;
platform::Rect g_dragRect;

namespace {

std::unique_ptr<Window> g_window;
MainWindowFactory g_windowFactory;
DesktopPointer g_pointer;

Point PointerPos() { return g_pointer.cursor ? g_pointer.cursor() : GetGlobalCursorPos(); }
bool PointerLeftDown() { return g_pointer.leftDown ? g_pointer.leftDown() : IsMouseButtonDown(VK_LBUTTON); }

bool IsFirstPress(intptr_t lParam) { return (static_cast<uint32_t>(lParam) & (1u << 30)) == 0; }

void OnClose() {
  g_closeRequested = true;
  SaveUserDataOnQuit();
  if (g_clientInfo.languageType == 11) OpenOperatorHomePage();
}

void MirrorImeWindows(CLanguage* language) {
  ShellServices& s = Services();
  if (language->candidateCount > 0) {
    int selection = language->candidateSelection;
    int count = language->candidateCount;
    int page = selection / 9;
    int first = page * 9;
    int last = std::min(first + 9, count);
    std::vector<std::string> strings;
    for (int i = first; i < last; ++i) strings.push_back(language->GetCandidateText(i));
    int record[4] = {selection - first, (selection + 8) / 9, (count + 8) / 9, static_cast<int>(strings.size())};
    s.ShowCandidateWindow(strings, record);
  } else {
    s.DeleteCandidateWindow();
  }
  if (language->GetReadingLength() != 0)
    s.ShowKeyStrokeWindow();
  else
    s.DeleteKeyStrokeWindow();
}

intptr_t OnActivate(Window& window, uintptr_t wParam, intptr_t lParam) {
  uint16_t state = LoWord(wParam);
  if (state == WA_INACTIVE) {
    if (g_mouse.active) {
      g_mouse.Clear();
      g_mouse.active = 0;
    }
  } else if (!g_mouse.active) {
    g_mouse.Clear();
    g_mouse.active = 1;
  }
  if (GetRenderSeam().IsFullScreen()) {
    if (g_appActive) {
      g_deviceReset = 1;
      window.Maximize();
    } else if (Services().IsWebBrowserWindow(lParam)) {
      SetAppActive(1);
    } else {
      window.Minimize();
    }
  } else if (g_appActive) {
    g_deviceReset = 1;
  }
  return 1;
}

intptr_t OnSetCursor(intptr_t lParam) {
  if (GetRenderSeam().IsFullScreen()) return 0;
  if (Services().GetWindowSettings().confineCursor || LoWord(static_cast<uintptr_t>(lParam)) == HTCLIENT) {
    ShowSystemCursor(false);
  } else {
    ShowArrowCursor();
    g_mouse.SetX(-100);
    g_mouse.SetY(-100);
  }
  return 0;
}

intptr_t OnKeyDown(uintptr_t wParam, intptr_t lParam) {
  ShellServices& s = Services();
  uint32_t key = static_cast<uint32_t>(wParam);
  if (s.IsVideoWindowOpen()) {
    s.SendVideoWindowKey(key);
    return 0;
  }
  if (s.OnKeyInput(key, lParam, IsFirstPress(lParam))) return 0;
  if (!s.KeyPassOn()) {
    s.ResetChatInput();
    return 0;
  }
  int answer = s.SendFocusEditKey(key, lParam);
  if (answer != 3) GetLanguage()->OnKeyDown(key, lParam);
  return 0;
}

intptr_t OnSysCommand(Window& window, uintptr_t wParam, intptr_t lParam) {
  bool fullScreen = GetRenderSeam().IsFullScreen();
  switch (wParam & 0xFFF0) {
    case SC_MOVE:
      if (fullScreen) return 0;
      g_dragStart = PointerPos();
      g_dragRect = window.GetRect();
      g_dragging = true;
      return 0;
    case SC_MINIMIZE:
    case SC_MOUSEMENU:
    case SC_RESTORE:
    case SC_MONITORPOWER:
      if (fullScreen) return 0;
      return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
    case SC_CLOSE: return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
    case SC_KEYMENU:
      if (lParam == 32) return window.DefaultProcedure(WM_SYSCOMMAND, wParam, lParam);
      return 0;
    default: return 0;
  }
}

}  // namespace

Window* GetMainWindow() { return g_window.get(); }

MainWindowFactory SetMainWindowFactory(MainWindowFactory factory) {
  MainWindowFactory previous = std::move(g_windowFactory);
  g_windowFactory = std::move(factory);
  return previous;
}

DesktopPointer SetDesktopPointer(DesktopPointer pointer) {
  DesktopPointer previous = g_pointer;
  g_pointer = pointer;
  return previous;
}

void ResetMainWindowState() {
  DestroyMainWindow();
  g_windowRect = {};
  g_startFolder.clear();
  g_appActive = 1;
  g_deviceReset = 0;
  g_closeRequested = false;
  g_dragging = false;
  g_dragStart = {};
  g_dragRect = {};
}

int CreateMainWindow(int) {
  WindowSettings settings = Services().GetWindowSettings();
  int clientWidth = std::max(settings.width, 1);
  int clientHeight = std::max(settings.height, 1);
  Window::Options options;
  options.titleUtf8 = CodePageToUtf8(g_clientInfo.windowTitle, g_clientInfo.codePage);
  options.fullScreen = settings.fullScreen;
  options.borderless = settings.fullScreen;
  options.width = clientWidth;
  options.height = clientHeight;
  options.openGl = GetRenderSeam().NeedsOpenGlWindow();
  if (!settings.fullScreen) {
    Rect desktop = GetDesktopRect();
    int sw = desktop.Width(), sh = desktop.Height();
    int cx = (sw - clientWidth) / 2;
    int cy = (sh - clientHeight) / 2;
    int x = cx, y = cy;
    if (settings.savedWidth == clientWidth && settings.savedHeight == clientHeight) {
      x = Services().GetOptionValue("Window_XPos", cx);
      y = Services().GetOptionValue("Window_YPos", cy);
    }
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
      if (barHeight > 0 && barWidth == 0)
        h = sh - barHeight;
      else if (barWidth > 0 && barHeight == 0)
        w = sw - barWidth;
    }
    options.x = desktop.left + x;
    options.y = desktop.top + y;
    options.width = w;
    options.height = h;
  }
  WindowProcedure procedure = [](Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return MainWndProc(window, message, wParam, lParam);
  };
  std::string error;
  g_window = g_windowFactory ? g_windowFactory(options, procedure) : Window::Create(options, procedure, &error);
  if (!g_window) {
    if (!error.empty()) std::fprintf(stderr, "tirnavel: %s\n", error.c_str());
    ShowMessageBox("Window Creation Failed", "ERROR");
    return 0;
  }
  SetMainWindow(g_window.get());
  g_window->Dispatch(WM_CREATE, 0, 0);
  g_window->Show();
  g_windowRect = g_window->GetRect();
  g_startFolder = CurrentDirectory();
  return 1;
}

void DestroyMainWindow() {
  if (!g_window) return;
  g_window->Dispatch(WM_DESTROY, 0, 0);
  SetMainWindow(nullptr);
  g_window.reset();
}

bool IsAppActive() { return g_appActive == 1; }

void SetAppActive(int active) {
  // The process keeps its scheduling priority: a lowered priority could not be
  // raised again without privileges.
  if (active) {
    g_appActive = 1;
    if (g_window && Services().GetWindowSettings().confineCursor) g_window->SetMouseConfined(true);
  } else {
    g_appActive = 0;
    if (g_window) g_window->SetMouseConfined(false);
    Services().SendPendingRequest();
  }
}

void UpdateWindowDrag() {
  if (!g_dragging || !g_window) return;
  Point p = PointerPos();
  if (p.x != g_dragStart.x || p.y != g_dragStart.y)
    g_window->Move(g_dragRect.left + p.x - g_dragStart.x, g_dragRect.top + p.y - g_dragStart.y);
  if (!PointerLeftDown()) g_dragging = false;
}

void ProcessWindowMessages() {
  WindowMessage message;
  while (PeekWindowMessage(message)) {
    // The keys the input method takes go to the language object too (the
    // phonetic reading follows them).
    if (message.message == WM_KEYDOWN && message.wParam == VK_PROCESSKEY)
      GetLanguage()->OnProcessKey(message.imeVirtualKey);
    DispatchWindowMessage(message);
  }
  UpdateWindowDrag();
}

intptr_t MainWndProc(Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  CLanguage* language = GetLanguage();
  int handled = 0;
  intptr_t result = language->OnWindowMessage(&window, message, wParam, lParam, &handled);
  if (handled) {
    MirrorImeWindows(language);
    return result;
  }
  ShellServices& s = Services();
  switch (message) {
    case WM_CREATE: return 0;
    case WM_DESTROY:
      if (!g_clientInfo.exitWebPage.empty()) OpenWebPage(g_clientInfo.exitWebPage);
      return 0;
    case WM_MOVE:
      if (!g_appActive && !GetRenderSeam().IsFullScreen()) GetRenderSeam().Present();
      return 0;
    case WM_ACTIVATE: return OnActivate(window, wParam, lParam);
    case WM_PAINT: return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR: return OnSetCursor(lParam);
    case WM_GETMINMAXINFO: return 0;  // the window is made without a sizing border
    case WM_NCACTIVATE:
      SetAppActive(LoWord(wParam));
      if (wParam != 0) ResetFrameTimer();
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_KEYDOWN: return OnKeyDown(wParam, lParam);
    case WM_KEYUP:
      s.SendPendingRequest();
      if (wParam == VK_SNAPSHOT) s.OnKeyInput(VK_SNAPSHOT, lParam, true);
      return 0;
    case WM_CHAR:
      if (!s.IsVideoWindowOpen() && s.KeyPassOn()) language->OnChar(static_cast<uint32_t>(wParam), lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (s.OnKeyInput(static_cast<uint32_t>(wParam), lParam, IsFirstPress(lParam))) return 0;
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
      g_mouse.OnWindowMessage(&window, message, wParam, lParam);
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      SetAppActive(0);
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
      SetAppActive(window.HasInputFocus() || !window.IsMinimized() ? 1 : 0);
      return window.DefaultProcedure(message, wParam, lParam);
    case WM_IME_SETCONTEXT: return window.DefaultProcedure(message, 1, 0);
    default: return window.DefaultProcedure(message, wParam, lParam);
  }
}
