#pragma once
// The context menus of the guild window's pages: the popup menu window with
// the entries' texts, answering the page's window id with the entry index.
#include <string>
#include <vector>

class UIWindow;

namespace ui::guild {

struct MenuEntry {
  std::string text;
  int command = 0;
};

// Closes an open popup menu, then (for at least one entry) opens one at the
// mouse point + 1, kept inside the screen; answers it (null for none).
UIWindow* OpenPopupMenu(UIWindow& owner, int ownerId, const std::vector<MenuEntry>& entries);
// The command of a chosen entry index (-1 outside the list).
int CommandAt(const std::vector<MenuEntry>& entries, intptr_t index);

}  // namespace ui::guild
