#pragma once
// The program's one top-level window, its message pump and its window
// procedure: keys go to the window manager, the focused edit control and the
// language object; mouse messages to the mouse; IME messages to the language
// object (mirrored into the candidate and key-stroke windows); activation
// changes to the cursor confinement and the render system. The shell owns the
// one of the run with its state.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/Window.h"

class CLanguage;
class CMouse;
class FrameTimer;
class MainThreadQueue;
struct ModeContext;
struct ShellEnvironment;

// Makes the platform window (tests replace it, for example to fail).
using MainWindowFactory = std::function<std::unique_ptr<platform::Window>(const platform::Window::Options&,
                                                                          platform::WindowProcedure)>;

// Where the drag reads the cursor and the left button (tests replace them).
struct DesktopPointer {
  platform::Point (*cursor)() = nullptr;
  bool (*leftDown)() = nullptr;
};

class CMainWindow {
 public:
  // The window talks to the ports of the environment, feeds the mouse, runs
  // the main thread's queued work in its pump, and saves the web services'
  // data through the modes' context when it is closed.
  CMainWindow(ShellEnvironment& env, CMouse& mouse, MainThreadQueue& mainThread, FrameTimer& frames,
              ModeContext& modes);
  ~CMainWindow();
  CMainWindow(const CMainWindow&) = delete;
  CMainWindow& operator=(const CMainWindow&) = delete;

  // 1 on success; 0 after the box "Window Creation Failed".
  int Create(int showCommand);
  // Sends WM_DESTROY and destroys the window.
  void Destroy();
  // The window (null until created).
  platform::Window* Window() const { return window_.get(); }
  intptr_t Procedure(platform::Window& window, uint32_t message, uintptr_t wParam, intptr_t lParam);
  // Runs the work other threads queued for the main thread, handles every
  // waiting message, then moves the window while a drag runs.
  void ProcessMessages();
  // The drag step of the pump alone.
  void UpdateDrag();
  void SetAppActive(int active);
  bool IsAppActive() const { return appActive == 1; }
  // The pointer is held in the window while the option "keep the mouse in the
  // window" is on and the program is the active one, in every mode; it is let
  // go while a system box or a hosted page's window of its own is up (checked
  // every frame).
  bool PointerHeld() const { return pointerHeld_; }

  // Replace how the window is made and where the drag reads the pointer
  // (tests); each returns the previous one.
  MainWindowFactory SetFactory(MainWindowFactory factory);
  DesktopPointer SetDesktopPointer(DesktopPointer pointer);
  // Destroys the window and puts the state back to program start (tests).
  void Reset();

  // Window rectangle right after creation (client area; its size is fixed).
  platform::Rect windowRect;
  // The current folder right after the window was made.
  std::string startFolder;
  int32_t appActive = 1;
  int32_t deviceReset = 0;
  // Set when the user closes the main window; never cleared.
  bool closeRequested = false;
  // A window move started from the system menu (SC_MOVE).
  bool dragging = false;
  platform::Point dragStart;
  platform::Rect dragRect;

 private:
  platform::Point PointerPos() const;
  bool PointerLeftDown() const;
  void OnClose();
  void MirrorImeWindows(CLanguage* language);
  intptr_t OnActivate(platform::Window& window, uintptr_t wParam, intptr_t lParam);
  intptr_t OnSetCursor(intptr_t lParam);
  intptr_t OnKeyDown(uintptr_t wParam, intptr_t lParam);
  intptr_t OnSysCommand(platform::Window& window, uintptr_t wParam, intptr_t lParam);
  // Holds or frees the pointer as the play, the option, the activation and
  // the system boxes want it now.
  void UpdatePointerHold();

  ShellEnvironment& env_;
  CMouse& mouse_;
  MainThreadQueue& mainThread_;
  FrameTimer& frames_;
  ModeContext& modes_;
  std::unique_ptr<platform::Window> window_;
  MainWindowFactory factory_;
  DesktopPointer pointer_;
  bool pointerHeld_ = false;
};
