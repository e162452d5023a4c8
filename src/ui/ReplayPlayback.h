#pragma once
// Playing back the window events of a replay: a control click, edit texts, a
// navigation message, a window opened or closed is done again on the windows
// of the manager.
#include <cstdint>
#include <span>

class UIWindowMgr;

// Re-creates one window event (a pseudo-packet 0x08AE as the replay holds
// it); false when the bytes are no window event, the window is missing, or
// the event is one whose owner does not take it (dropped items, shop titles,
// navigation routes).
bool PlayWindowEvent(UIWindowMgr& manager, std::span<const uint8_t> event);
