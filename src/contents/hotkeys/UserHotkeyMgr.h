#pragma once
// The player's key bindings as the account's settings service carries them:
// copied out of the hot-key scripts into a list for the upload, written back
// into the scripts from a download, and kept in the saved key file that runs
// at the next start. The manager holds no key table of its own; every read
// and change is a call of the hot-key scripts through the script bridge.
//
// The saved key file is written here, not by a script: every description is
// checked (printable bytes, bounded length, keys and slots in range) and
// written as a quoted Lua string, so that a downloaded description can only
// ever come back as text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace script {
class CLuaBridge;
}

struct UserHotKeyListEntry {
  uint8_t group = 0;   // 0..3
  int32_t index = 0;   // slot index in the group
  int32_t key1 = 0;
  int32_t key2 = 0;
  std::string desc;    // never empty in the list
};

class CUserHotkeyMgr {
 public:
  static constexpr const char* kSavedFile = "SaveData\\UserKeys_s.lua";
  // The groups in the order of the key-settings window's tabs.
  static constexpr int kTabGroups[4] = {0, 3, 1, 2};
  // Bounds a binding must keep to be stored or written.
  static constexpr size_t kMaxDescription = 128;
  static constexpr int32_t kMaxSlot = 4095;
  static constexpr int32_t kMaxKey = 0xFFFF;

  CUserHotkeyMgr() = default;
  virtual ~CUserHotkeyMgr() = default;

  // The group a tab shows: 1 gives 3, 2 gives 1, 3 gives 2, anything else 0.
  static int GetTabGroup(int tab);
  // Whether a binding may be stored: a group 0..3, a slot and keys in range,
  // a description of printable bytes (code-page text included) within the bound.
  static bool IsValidBinding(int group, int32_t slot, int32_t key1, int32_t key2, std::string_view desc);
  // The text of the saved key file for the bindings: one quoted call of
  // ChangeUserHotKey per binding (the invalid ones left out).
  static std::string SavedFileText(const std::vector<UserHotKeyListEntry>& entries);
  // A Lua string literal of the text, as string.format's %q writes it.
  static std::string Quoted(std::string_view text);

  void Reset();
  // Whether the scripts hold a binding with a description in both the
  // player's and the default table for some slot.
  bool HasDefinedKeys(script::CLuaBridge* bridge) const;
  bool HasUploadableKeys(script::CLuaBridge* bridge) const;
  // The player's bindings with a description, in tab order and slot order.
  void RebuildList(script::CLuaBridge* bridge);
  const std::vector<UserHotKeyListEntry>& Entries() const { return entries_; }

  // A binding into the player's table; false for an invalid one (not passed
  // to the scripts) or a failed call.
  bool ChangeUserKey(script::CLuaBridge* bridge, int group, int32_t slot, int32_t key1, int32_t key2,
                     const std::string& desc);
  // ClearUserHotKeys with the saved file's name.
  void ClearUserKeys(script::CLuaBridge* bridge);
  // Writes the player's bindings into the saved key file; false when it cannot be written.
  bool SaveUserKeys(script::CLuaBridge* bridge);

  int32_t changeCounter = 0;
  bool serverCopy = false;

 private:
  std::vector<UserHotKeyListEntry> entries_;
};
