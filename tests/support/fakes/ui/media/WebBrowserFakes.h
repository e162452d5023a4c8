#pragma once
// The neutral answers of the ports of ui/media/WebBrowser.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/media/WebBrowser.h"

namespace ui {

class FakeWebPage : public WebPage {
 public:
  bool ScreenPlace(int& x, int& y) const override {
    (void)x, (void)y;
    return false;
  }
};

class FakeWebPages : public WebPages {
 public:
  void ScreenSize(int& width, int& height) override { (void)width, (void)height; }
};

}  // namespace ui
