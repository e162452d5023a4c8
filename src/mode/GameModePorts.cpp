/*
 * Records each message box's text and answers 0 without waiting.
 */
#include "mode/GameModePorts.h"

#include "shell/ErrorBox.h"

int StandInGameWindows::ShowMessageBox(const std::string& text) {
  boxes.push_back(text);
  return 0;
}
