#pragma once
// What the basic controls and the mark-up codec need from the rest of the
// client that is not theirs: the chat output, and the services of other
// subsystems. One object answers; tests install a recording one.
#include <cstdint>

class UICtrlHostServices {
 public:
  virtual ~UICtrlHostServices() = default;
  // A chat line in a COLORREF colour (the window manager's chat output, type 1).
  virtual void PrintChatLine(const char* text, uint32_t colour);
};

// The services in force.
UICtrlHostServices& UICtrlHost();
// Installs services (null restores the default); returns the previous ones.
UICtrlHostServices* SetUICtrlHost(UICtrlHostServices* host);
