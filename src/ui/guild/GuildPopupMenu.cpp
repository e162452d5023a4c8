/*
 * Opens the popup menu with one row for each entry and turns the index it answers back into the
 * entry's command, so the caller must keep the same list until then.
 */
#include "ui/guild/GuildPopupMenu.h"

#include "ui/core/UIWindow.h"
#include "ui/manager/MenuPlacement.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace ui::guild {

UIWindow* OpenPopupMenu(UIWindow& owner, int ownerId, const std::vector<MenuEntry>& entries) {
  UIWindowMgr* manager = owner.Manager();
  if (!manager) return nullptr;
  if (manager->GetWindow(WindowId::Menu)) manager->DeleteWindow(WindowId::Menu);
  // Checked after the old menu is closed, so an empty list simply closes it.
  if (entries.empty()) return nullptr;
  UIWindow* popup = manager->MakeWindow(WindowId::Menu);
  if (!popup) return nullptr;
  for (const MenuEntry& entry : entries)
    popup->SendMsg(&owner, WindowMsg::AddRow, reinterpret_cast<intptr_t>(entry.text.c_str()));
  popup->SendMsg(&owner, WindowMsg::SetTarget, ownerId);
  popup->SendMsg(&owner, WindowMsg::FitMenu);
  MoveToMousePoint(*manager, *popup);
  return popup;
}

int CommandAt(const std::vector<MenuEntry>& entries, intptr_t index) {
  if (index < 0 || size_t(index) >= entries.size()) return -1;
  return entries[size_t(index)].command;
}

}  // namespace ui::guild
