/*
 * Copies the player's key bindings from the hot-key scripts into a list and turns that list into a
 * Lua file of ChangeUserHotKey calls. The scripts stay the source: RebuildList throws the old list
 * away and walks the script slots again, and SaveUserKeys does so before it writes. Groups are
 * counted from 0 here and from 1 in the scripts, so calls that carry a group add one. Null bridges
 * are tested before use.
 */
#include "contents/hotkeys/UserHotkeyMgr.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "script/LuaBridge.h"
#include "script/SavedDataScript.h"
#include "state/options/HotKeys.h"

namespace {

struct SlotInfo {
  int32_t key1 = 0, key2 = 0;
  std::string name, desc;
};

// In the format the part before ">" is what goes in, two integers, and the part after it what
// comes back, two integers and two strings. Group 0, slot 5 is asked for as (1, 5).
bool Info(script::CLuaBridge* bridge, const char* function, int group, int32_t slot, SlotInfo* out) {
  return bridge && bridge->Call(function, "dd>ddss", group + 1, slot, &out->key1, &out->key2, &out->name, &out->desc);
}

// Every slot of every group in tab order; stops when visit answers true.
template <class Visit>
bool WalkSlots(script::CLuaBridge* bridge, Visit visit) {
  // Scripts without the hot-key functions hold no bindings (and are not asked).
  if (!bridge || !bridge->HasFunction("GetUserHotKeyInfo")) return false;
  for (int group : CUserHotkeyMgr::kTabGroups) {
    const int size = GetHotKeyGroupSize(bridge, group);
    for (int position = 0; position < size; ++position) {
      // A position is only a place in the displayed order; the slot index found for it is what the
      // other script functions take. -1 marks a position without a slot.
      const int slot = GetHotKeySlotIndex(bridge, group, position);
      if (slot == -1) continue;
      if (visit(group, slot)) return true;
    }
  }
  return false;
}

}  // namespace

int CUserHotkeyMgr::GetTabGroup(int tab) {
  switch (tab) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
  }
}

// Both keys may be 0, but an empty description is refused.
bool CUserHotkeyMgr::IsValidBinding(int group, int32_t slot, int32_t key1, int32_t key2, std::string_view desc) {
  if (group < 0 || group > 3 || slot < 0 || slot > kMaxSlot) return false;
  if (key1 < 0 || key1 > kMaxKey || key2 < 0 || key2 > kMaxKey) return false;
  if (desc.empty() || desc.size() > kMaxDescription) return false;
  for (char c : desc) {
    // Where plain char is signed, a code-page byte such as 0xB0 would be negative, fall below 0x20
    // and be refused.
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

std::string CUserHotkeyMgr::Quoted(std::string_view text) { return script::LuaQuoted(text); }

std::string CUserHotkeyMgr::SavedFileText(const std::vector<UserHotKeyListEntry>& entries) {
  std::string text = "-- the player's key bindings, restored at start-up\n";
  for (const UserHotKeyListEntry& e : entries) {
    // RebuildList does not check ranges, so a binding out of bounds can be in the list; it is left
    // out of the text only.
    if (!IsValidBinding(e.group, e.index, e.key1, e.key2, e.desc)) continue;
    // The buffers hold just the numbers and fixed text; the description is joined as a string, so
    // its length cannot cut a line short. Group 0, slot 5, keys 112 and 0 with "Sit" give
    // ChangeUserHotKey(1, 5, "Sit", 112, 0).
    char head[64];
    std::snprintf(head, sizeof head, "ChangeUserHotKey(%d, %d, ", e.group + 1, static_cast<int>(e.index));
    char tail[48];
    std::snprintf(tail, sizeof tail, ", %d, %d)\n", static_cast<int>(e.key1), static_cast<int>(e.key2));
    text += head + Quoted(e.desc) + tail;
  }
  return text;
}

void CUserHotkeyMgr::Reset() {
  entries_.clear();
  changeCounter = 0;
  serverCopy = false;
}

bool CUserHotkeyMgr::HasDefinedKeys(script::CLuaBridge* bridge) const {
  return WalkSlots(bridge, [bridge](int group, int slot) {
    SlotInfo user, original;
    // False moves the walk on to the next slot; the first slot described in both tables ends it.
    if (!Info(bridge, "GetUserHotKeyInfo", group, slot, &user) || user.desc.empty()) return false;
    return Info(bridge, "GetOriginalHotKeyInfo", group, slot, &original) && !original.desc.empty();
  });
}

bool CUserHotkeyMgr::HasUploadableKeys(script::CLuaBridge* bridge) const {
  // A counted change is enough by itself; without one, defined keys count only while serverCopy is
  // false.
  if (changeCounter > 0) return true;
  if (!serverCopy) return HasDefinedKeys(bridge);
  return false;
}

void CUserHotkeyMgr::RebuildList(script::CLuaBridge* bridge) {
  entries_.clear();
  WalkSlots(bridge, [this, bridge](int group, int slot) {
    SlotInfo info;
    if (Info(bridge, "GetUserHotKeyInfo", group, slot, &info) && !info.desc.empty())
      entries_.push_back({static_cast<uint8_t>(group), slot, info.key1, info.key2, info.desc});
    return false;
  });
}

bool CUserHotkeyMgr::ChangeUserKey(script::CLuaBridge* bridge, int group, int32_t slot, int32_t key1, int32_t key2,
                                   const std::string& desc) {
  if (!bridge || !IsValidBinding(group, slot, key1, key2, desc)) return false;
  return bridge->Call("ChangeUserHotKey", "ddsdd", group + 1, slot, desc, key1, key2);
}

void CUserHotkeyMgr::ClearUserKeys(script::CLuaBridge* bridge) {
  if (bridge && bridge->HasFunction("ClearUserHotKeys")) bridge->Call("ClearUserHotKeys", "s", std::string(kSavedFile));
}

bool CUserHotkeyMgr::SaveUserKeys(script::CLuaBridge* bridge) {
  RebuildList(bridge);
  const std::string text = SavedFileText(entries_);
  // The folder has to exist before the file can be written into it.
  if (!platform::FileExists("SaveData")) platform::MakeDirectory("SaveData");
  return platform::WriteFileAtomic(kSavedFile, text.data(), text.size());
}
