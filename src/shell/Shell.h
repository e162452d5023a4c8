#pragma once
// The shell's long-lived state for one run, made by the program's owner over
// the environment of ports: the main thread's queue, the mouse, the main window
// and the mode runner with the context its modes receive. While it lives, the
// language objects ask its ports and error boxes of other threads wait for its
// main loop.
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
  FrameTimer frameTimer;
  CMouse mouse;
  ModeContext modeContext;
  CMainWindow mainWindow;
  CModeRunner modes;

 private:
  ScopedErrorBoxRoute errorBoxRoute_;
  LanguagePorts previousLanguagePorts_;
};
