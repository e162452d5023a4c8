#pragma once
// The neutral answers of the ports of ui/quests/QuestWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/quests/QuestWindowPorts.h"

namespace ui {

class FakeQuestData : public QuestData {
 public:
  void SetSimpleView(uint32_t quest, bool shown) override { (void)quest, (void)shown; }
  std::string ItemName(int32_t itemId) override { return std::to_string(itemId); }
  std::string ItemResourceName(int32_t itemId) override { (void)itemId; return {}; }
};

}  // namespace ui
