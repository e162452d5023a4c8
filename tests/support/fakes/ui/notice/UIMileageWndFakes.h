#pragma once
// The neutral answers of the ports of ui/notice/UIMileageWnd.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/notice/UIMileageWnd.h"

class FakeMileageRecordPort : public MileageRecordPort {
 public:
  void EndNotice() override {}
  void SetProgress(int32_t secondsLeft) override { (void)secondsLeft; }
};
