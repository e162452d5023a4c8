#pragma once
// The shell's long-lived state for one run, made by the program's owner over
// the environment of ports: the main thread's queue, the mouse, the main window
// and the mode runner with the context its modes receive. While it lives, the
// language objects ask its ports, and its error-box route (handed to the rest
// through the environment) lets boxes of other threads wait for its main loop.
#include "shell/Environment.h"
#include "shell/ErrorBox.h"
#include "shell/FrameTimer.h"
#include "shell/Language.h"
#include "shell/MainThreadQueue.h"
#include "shell/MainWindow.h"
#include "shell/Mode.h"
#include "shell/Mouse.h"

class Shell {
 public:
  explicit Shell(ShellEnvironment& env);
  ~Shell();
  Shell(const Shell&) = delete;
  Shell& operator=(const Shell&) = delete;

  ShellEnvironment& env;
  MainThreadQueue mainThread;
  // Every error box first lets the render system leave exclusive full screen;
  // boxes of other threads are shown by the main loop.
  const ErrorBoxRoute errorBoxes;
  FrameTimer frameTimer;
  CMouse mouse;
  ModeContext modeContext;
  CMainWindow mainWindow;
  CModeRunner modes;

 private:
  const ErrorBoxRoute* previousErrorBoxes_ = nullptr;
  LanguagePorts previousLanguagePorts_;
};
