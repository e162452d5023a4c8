/*
 * Passes keyboard, text input and web page requests straight to the platform layer; the text input
 * object is asked for at each call, never kept.
 */
#include "client/ports/DesktopPorts.h"

#include "platform/input/Input.h"
#include "shell/Language.h"

bool DesktopKeyboard::IsKeyDown(uint32_t key) { return platform::IsKeyDown(key); }

void DesktopKeyboard::SetTextInput(bool on) { platform::SetTextInputEnabled(on); }

void DesktopKeyboard::SetCompositionPlace(int x, int y, int width, int height) {
  platform::SetTextInputRect(x, y, width, height);
}

bool DesktopPageOpener::OpenPage(const std::string& address) { return platform::OpenWebPage(address); }

CLanguage* DesktopKeyboard::TextInput() { return languages_.Current(); }
