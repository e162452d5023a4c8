#pragma once
// The guild window's tabs as the window manager makes them: one row per tab
// page in tab order (window id 60 + its index): its class name and the page's
// constructor.
#include <span>

#include "ui/guild/UIGuildWnd.h"

class WindowRegistry;

namespace ui::guild {
std::span<const GuildTabRow> GuildTabRows();
}  // namespace ui::guild

// Registers each tab row's window class; the pages read the data.
void RegisterGuildWindows(WindowRegistry& registry, ui::GuildWindowData* data);
