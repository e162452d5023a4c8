/*
 * Installs the error-box route and language ports for the shell's lifetime and puts the previous
 * ones back at the end.
 */
#include "shell/Shell.h"

Shell::Shell(ShellEnvironment& environment)
    : env(environment),
      errorBoxes([this] { env.render.LeaveFullScreen(); }, &mainThread),
      modeContext{env, modes, mainWindow, mouse, frameTimer},
      mainWindow(env, mouse, mainThread, frameTimer, modeContext),
      modes(modeContext),
      previousErrorBoxes_(env.errorBoxes) {
  env.errorBoxes = &errorBoxes;
  previousLanguagePorts_ = env.languages.Bind({&env.files, &env.resources, &env.windows, &env.clientInfo});
}

Shell::~Shell() {
  // Goes first, while the shell's ports and error-box route are still installed.
  mainWindow.Destroy();
  env.languages.Bind(previousLanguagePorts_);
  env.errorBoxes = previousErrorBoxes_;
}
