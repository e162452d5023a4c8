#pragma once
// The neutral answers of the ports of ui/emotions/UIEmotionWnds.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/emotions/UIEmotionWnds.h"

namespace ui {

class FakeEmotionFacts : public EmotionFacts {
 public:
  std::string MacroKeyLabel(int n) override { (void)n; return {}; }
};

}  // namespace ui
