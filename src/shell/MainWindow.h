#pragma once
// The program's one top-level window, its message pump and its window
// procedure: keys go to the window manager, the focused edit control and the
// language object; mouse messages to the mouse; IME messages to the language
// object (mirrored into the candidate and key-stroke windows); activation
// changes to the cursor confinement and the render system.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/Window.h"

// The main window (null until created).
platform::Window* GetMainWindow();
// Window rectangle right after creation (client area; its size is fixed).
extern platform::Rect g_windowRect;
// The current folder right after the window was made.
extern std::string g_startFolder;
extern int32_t g_appActive;
extern int32_t g_deviceReset;
// Set when the user closes the main window; never cleared.
extern bool g_closeRequested;
// A window move started from the system menu (SC_MOVE).
extern bool g_dragging;
extern platform::Point g_dragStart;
extern platform::Rect g_dragRect;

// 1 on success; 0 after the box "Window Creation Failed".
int CreateMainWindow(int showCommand);
// Sends WM_DESTROY and destroys the window.
void DestroyMainWindow();
intptr_t MainWndProc(platform::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Handles every waiting message, then moves the window while a drag runs.
void ProcessWindowMessages();
// The drag step of the pump alone.
void UpdateWindowDrag();
void SetAppActive(int active);
bool IsAppActive();

// Makes the platform window (tests replace it, for example to fail).
using MainWindowFactory = std::function<std::unique_ptr<platform::Window>(const platform::Window::Options&,
                                                                          platform::WindowProcedure)>;
MainWindowFactory SetMainWindowFactory(MainWindowFactory factory);

// Where the drag reads the cursor and the left button (tests replace them).
struct DesktopPointer {
  platform::Point (*cursor)() = nullptr;
  bool (*leftDown)() = nullptr;
};
DesktopPointer SetDesktopPointer(DesktopPointer pointer);

// Puts the window state back to program start (tests).
void ResetMainWindowState();
