#pragma once
// The neutral answers of the ports of ui/controls/UISlotControls.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/controls/UISlotControls.h"

namespace ui {

class FakeSlotControlFacts : public SlotControlFacts {
 public:
  bool ReadDragRecord(intptr_t object, DragRecord* out) override {
    (void)object; (void)out;
    return false;
  }
  bool SkillRecord(int32_t skillId, SlotSkillRecord* out) override {
    (void)skillId; (void)out;
    return false;
  }
};

}  // namespace ui
