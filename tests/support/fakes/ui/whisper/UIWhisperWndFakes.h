#pragma once
// The neutral answers of the ports of ui/whisper/UIWhisperWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/whisper/UIWhisperWnd.h"

class FakeClipboardPort : public ClipboardPort {
 public:
  void SetClipboardText(const std::string& text) override { (void)text; }
};
