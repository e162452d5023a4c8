#pragma once
// Playing back the window events of a replay: a control click, edit texts, a
// navigation message, a window opened or closed is done again on the windows
// of the manager.
#include <cstdint>
#include <span>

class UIWindowMgr;

// Re-creates one window event (a pseudo-packet 0x08AE as the replay holds
// it): control clicks, edit texts, navigation messages and routes, windows
// opened and closed. False when the bytes are no window event, the window is
// missing, or the event belongs to the game mode (dropped items, shop titles).
bool PlayWindowEvent(UIWindowMgr& manager, std::span<const uint8_t> event);
