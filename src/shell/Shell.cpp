#include "shell/Shell.h"

Shell::Shell(ShellEnvironment& environment)
    : env(environment),
      modeContext{env, modes, mainWindow, mouse, mainThread, frameTimer},
      mainWindow(env, mouse, mainThread, frameTimer, modeContext),
      modes(modeContext),
      // Every error box first lets the render system leave exclusive full
      // screen; boxes of other threads are shown by the main loop.
      errorBoxRoute_({[this] { env.render.LeaveFullScreen(); }, &mainThread}) {
  previousLanguagePorts_ = env.languages.Bind({&env.files, &env.resources, &env.windows, &env.clientInfo});
}

Shell::~Shell() {
  mainWindow.Destroy();
  env.languages.Bind(previousLanguagePorts_);
}
