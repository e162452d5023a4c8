#pragma once
// The desktop around the windows: the keyboard and the web browser.
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"
#include "ui/media/WebBrowser.h"

class LanguageObjects;

// The keyboard of the desktop: keys held, text input and the input method's box.
class DesktopKeyboard : public ui::Keyboard {
 public:
  explicit DesktopKeyboard(LanguageObjects& languages) : languages_(languages) {}
  bool IsKeyDown(uint32_t key) override;
  void SetTextInput(bool on) override;
  void SetCompositionPlace(int x, int y, int width, int height) override;
  CLanguage* TextInput() override;

 private:
  LanguageObjects& languages_;
};

// Web pages open in the desktop's browser.
class DesktopPageOpener : public ui::PageOpener {
 public:
  bool OpenPage(const std::string& address) override;
};
