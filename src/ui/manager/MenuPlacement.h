#pragma once
// Where a popup menu opens: one pixel below and right of the last mouse point,
// kept inside the screen and never above or left of (1, 1).
class UIWindow;
class UIWindowMgr;

void MoveToMousePoint(const UIWindowMgr& manager, UIWindow& popup);
