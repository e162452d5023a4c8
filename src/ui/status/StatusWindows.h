#pragma once
// The window classes of the status feature, registered by class name for the
// window factory's rows: UIStatusWnd (11), UIItemParamChangeDisplayWnd (50),
// UIBasicInfoWnd (0), UIExpBar (349), UIMenuIconWnd (307), UIMiniMapWnd (273)
// and the player's gauge UIPlayerHpSpGage (no id; the game mode makes it).
#include "ui/status/StatusWindowPorts.h"

class WindowRegistry;

void RegisterStatusWindowClasses(WindowRegistry& registry, ui::StatusWindowData* data);
