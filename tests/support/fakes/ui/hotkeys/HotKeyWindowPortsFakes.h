#pragma once
// The neutral answers of the ports of ui/hotkeys/HotKeyWindowPorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/hotkeys/HotKeyWindowPorts.h"

namespace ui {

class FakeHotKeyWindowServices : public HotKeyWindowServices {
 public:
  int GroupSize(int group) override { (void)group; return 0; }
  int SlotIndex(int group, int index) override { (void)group; (void)index; return -1; }
  HotKeyBinding Binding(int group, int slot) override { (void)group; (void)slot; return {}; }
  bool KeyText(int32_t key, int32_t modifier, std::string* text) override {
    (void)key; (void)modifier; (void)text;
    return false;
  }
  bool TableBinding(Table table, int group, int slot, HotKeyBinding* out) override {
    (void)table; (void)group; (void)slot; (void)out;
    return false;
  }
  void ChangeUserHotKey(int group, int slot, const std::string& action, int32_t key, int32_t modifier) override {
    (void)group; (void)slot; (void)action; (void)key; (void)modifier;
  }
  bool SaveUserHotKeys(const std::string& fileName) override { (void)fileName; return false; }
  void CountChange() override {}
  bool ChangeChatMode() override { return true; }
  void SetChangeChatMode(bool on) override { (void)on; }
  void SendPendingRequest() override {}
};

}  // namespace ui
