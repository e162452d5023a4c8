#pragma once
// The neutral answers of the ports of script/CompanionScript.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "script/CompanionScript.h"

namespace script {

class FakeCompanionHost : public CompanionHost {
 public:
  void TraceAi(const std::string& text) override { (void)text; }
  void TraceValue(const std::string& text) override { (void)text; }
};

}  // namespace script
