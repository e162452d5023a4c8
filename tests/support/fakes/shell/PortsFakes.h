#pragma once
// The neutral answers of the ports of shell/Ports.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "shell/Ports.h"

class FakeModeWindow : public ModeWindow {
 public:
  void SetBalloon(uint8_t style, const std::string& text, int maxLineBytes, uint32_t textColor,
                          uint32_t secondColor, uint32_t fillColor) override {
    (void)style; (void)text; (void)maxLineBytes; (void)textColor; (void)secondColor; (void)fillColor;
  }
  void SetBitmapName(const std::string& name) override { (void)name; }
};
