#pragma once
// What the hot-key settings window (156) and the hot-key guide (303) need of
// the client: the key bindings of the four key groups as the hot-key scripts
// define them, the scripts' key texts, defaults and user-key calls, the
// hot-key manager's change counter and the "ChangeChatMode" option. Groups
// are numbered from 0 here (the scripts number them from 1).
#include <cstdint>
#include <string>

#include "ui/core/WindowContext.h"

namespace ui {

// One binding: key and modifier (virtual-key codes, 0 none), the key's
// display text and the bound function's name (empty: the slot holds none).
struct HotKeyBinding {
  int32_t key = 0;
  int32_t modifier = 0;
  std::string text;
  std::string action;
  bool operator==(const HotKeyBinding&) const = default;
};

class HotKeyWindowServices : public WindowPort {
 public:
  // The usable entries of a group and the slot of its index-th entry (-1 none).
  virtual int GroupSize(int group) = 0;
  virtual int SlotIndex(int group, int index) = 0;
  // The current binding of a slot ("GetHotKey").
  virtual HotKeyBinding Binding(int group, int slot) = 0;
  // "GetKeyDes": the display text of a key with a modifier; false when the call fails.
  virtual bool KeyText(int32_t key, int32_t modifier, std::string* text) = 0;
  // "GetUserHotKeyInfo", "GetOriginalHotKeyInfo" and
  // "GetOriginalHotKeyInfo_OldVer" of a slot; false when the call fails.
  enum class Table { kUser, kOriginal, kOldVersion };
  virtual bool TableBinding(Table table, int group, int slot, HotKeyBinding* out) = 0;
  // "ChangeUserHotKey" and "SaveUserHotKeys2".
  virtual void ChangeUserHotKey(int group, int slot, const std::string& action, int32_t key, int32_t modifier) = 0;
  virtual bool SaveUserHotKeys(const std::string& fileName) = 0;
  // The hot-key manager's change counter goes up by one.
  virtual void CountChange() = 0;
  // The "ChangeChatMode" option.
  virtual bool ChangeChatMode() = 0;
  virtual void SetChangeChatMode(bool on) = 0;
  // The client state's pending request of kind 2 is sent when one is armed.
  virtual void SendPendingRequest() = 0;
};

}  // namespace ui
