#pragma once
// The neutral answers of the ports of ui/reform/UIItemReformWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/reform/UIItemReformWnd.h"

class FakeReformWindowData : public ReformWindowData {
 public:
  const CItemReformMgr* Reforms() override { return nullptr; }
};
