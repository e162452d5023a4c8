#pragma once
// Hot-key queries: the key bindings of the four key groups, as the hot-key
// scripts define them, asked through the client state's script bridge. Groups
// are numbered from 0 here; the scripts number them from 1.
#include <cstdint>
#include <string>

namespace script {
class CLuaBridge;
}

// One binding as the script function "GetHotKey" gives it: the key code, the
// modifier key code (Windows virtual-key codes, 0 = none), the key text and the
// action name.
struct HOTKEY_ENTRY {
  int32_t key = 0;
  int32_t modifier = 0;
  std::string text;
  std::string action;
};

// Group 1 never uses these ids; the slot indexes of group 1 step over them.
inline constexpr int32_t kReservedHotKeyIds[] = {30, 33, 34, 36, 43, 45, 53, 56, 58};
bool IsReservedHotKeyId(int group, int32_t id);

// The functions below call the scripts through the given bridge (the client
// state's; null counts as a failed call).

// The binding of (group, index). A failed call leaves the numbers as the
// bridge left them and the texts empty.
HOTKEY_ENTRY GetHotKey(script::CLuaBridge* bridge, int group, int index);

// The number of reserved ids that a run of count usable ids from id 0 passes
// over (0 for every group but 1).
int CountReservedHotKeyIds(int group, int count);

// The usable keys of a group: the script's list size less the reserved ids
// inside it; 0 when the call fails.
int GetHotKeyGroupSize(script::CLuaBridge* bridge, int group);

// The slot id of the index-th usable key of the group, or -1 when it lies at or
// beyond the script's list size (always -1 when the call fails).
int GetHotKeySlotIndex(script::CLuaBridge* bridge, int group, int index);

// Gives the two fixed default bindings back to their keys ("ResetTheHotKey"
// with (1, 132, 192, 18) and (1, 135, 36, 18)); the success of the second call.
bool ResetDefaultHotKeys(script::CLuaBridge* bridge);
