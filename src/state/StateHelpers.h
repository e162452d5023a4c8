#pragma once
// Free helpers beside the client state's own operations.
#include <cstdint>
#include <span>
#include <string>

namespace state {
class QueryServices;
}

// "h:m:s" of the time left of status 1140 in the active status-icon list
// ("00:00:00" when it is not there).
std::string GetStatusRemainingText(state::QueryServices& queries);

// Send message 23 to those of their windows that exist.
void RefreshSkillWindows(state::QueryServices& windows);           // the skill tree, the shortcut window, window 159
void RefreshSkillListAndShortcuts(state::QueryServices& windows);  // the skill list and the shortcut window
void RefreshMercenaryAndShortcuts(state::QueryServices& windows);  // the mercenary window and the shortcut window

// Whether the current list of (emotion) texts differs from the saved one: true
// when the current list is empty or one of the first ten positions differs (a
// position that only one of the lists has counts as a difference).
bool HasTextListChanged(std::span<const std::string> saved, std::span<const std::string> current);
