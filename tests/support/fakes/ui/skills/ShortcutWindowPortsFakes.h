#pragma once
// The neutral answers of the ports of ui/skills/ShortcutWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/skills/ShortcutWindowPorts.h"

namespace ui {

class FakeShortcutData : public ShortcutData {
 public:
  int32_t InstantVar(int n) override { (void)n; return 0; }
  void SetInstantVar(int n, int32_t value) override { (void)n; (void)value; }
  ShortcutSkill Skill(int32_t skillId, int32_t level) override { (void)skillId; (void)level; return {}; }
  bool LevelChosen(int32_t skillId) override { (void)skillId; return false; }
  ITEM_INSTANCE InventoryItem(int32_t index) override { (void)index; return ITEM_INSTANCE(); }
  ITEM_INSTANCE FindItemById(int32_t itemId) override { (void)itemId; return ITEM_INSTANCE(); }
  std::string DisplayName(const ITEM_INSTANCE& item) override { return item.name; }
  bool ReadHeld(intptr_t object, ShortcutHeld* out) override { (void)object; (void)out; return false; }
  void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& resourceName, int32_t level,
                              int32_t slot) override {
    (void)kind, (void)skillId, (void)resourceName, (void)level, (void)slot;
  }
  void BeginDragItem(int32_t kind, const ITEM_INSTANCE& item) override { (void)kind, (void)item; }
  void UseSkill(int32_t skillId, int32_t level) override { (void)skillId, (void)level; }
  std::string HotKeyText(int group, int index) override { (void)group, (void)index; return {}; }
  void SendPendingRequest() override {}
  std::string MsgString(int number) override { return "#" + std::to_string(number); }
};

}  // namespace ui
