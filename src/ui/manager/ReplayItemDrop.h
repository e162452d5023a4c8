#pragma once
// A held object dropped on a window, written into the replay being recorded.
#include "ui/replay/ReplayEvents.h"

class UIWindowMgr;

namespace replay_events {

// Event 901 with the window's own id and the point relative to that window;
// only while recording, and only for a window id whose item-event flag (5)
// is set.
void RecordItemDrop(UIWindowMgr& windows, int windowId, int x, int y, const HeldObject& held);

}  // namespace replay_events
