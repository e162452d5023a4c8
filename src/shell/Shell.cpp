#include "shell/Shell.h"

Shell::Shell(ShellEnvironment& environment)
    : env(environment),
      modeContext{env, modes, mainWindow, mouse, mainThread},
      mainWindow(env, mouse, mainThread, modeContext),
      modes(modeContext),
      // Every error box first lets the render system leave exclusive full
      // screen; boxes of other threads are shown by the main loop.
      errorBoxRoute_({[this] { env.render.LeaveFullScreen(); }, &mainThread}) {
  previousLanguagePorts_ = BindLanguageObjects({&env.files, &env.resources, &env.windows});
}

Shell::~Shell() {
  mainWindow.Destroy();
  BindLanguageObjects(previousLanguagePorts_);
}
