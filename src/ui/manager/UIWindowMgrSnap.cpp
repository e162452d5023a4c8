// Edge magnetism: the snapping record of every frame window and the offset
// that pulls a moved window onto the screen borders or onto another window.
#include "ui/manager/UIWindowMgr.h"

#include <algorithm>

void UIWindowMgr::GetSnapOffset(UIWindow* window, int* dx, int* dy, bool groupMode) {
  *dx = 0;
  *dy = 0;
  SnapRect w;
  w.Set(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight());
  SnapRect screen;
  screen.Set(0, 0, screenWidth_, screenHeight_);
  screen.SwapSides();
  int ox = 0, oy = 0;
  SnapRect::SnapTest(screen, w, &ox, &oy);
  bool settledX = false, settledY = false;
  if (ox != 0) *dx = ox, settledX = true;
  if (oy != 0) *dy = oy, settledY = true;
  if (settledX && settledY) return;
  CSnapMgr& snap = *snap_;
  const bool isAnchor = snap.IsAnchor(window);
  // The docking checks walk the links; a copy of the map keeps the walk
  // independent of records refreshed meanwhile.
  const auto entries = snapMap_;
  for (const auto& [serial, entry] : entries) {
    UIWindow* other = entry.first;
    if (other == window) continue;
    if (groupMode) {
      if (snap.IsAnchor(other) || snap.AreConnected(window, other) || snap.IsAttachedToAnchor(other)) continue;
    } else if (isAnchor) {
      const bool attached = snap.IsAttachedToAnchor(other);
      if (attached || snap.AreConnected(window, other) != attached) continue;
    }
    SnapRect::SnapTest(entry.second, w, &ox, &oy);
    if (ox != 0 && !settledX) *dx = ox, settledX = true;
    if (oy != 0 && !settledY) *dy = oy, settledY = true;
    if (settledX && settledY) return;
  }
}

SnapRect UIWindowMgr::GetWindowSnapInfo(UIWindow* window) {
  SnapRect record;
  record.Set(window->GetX(), window->GetY(), window->GetWidth(), window->GetHeight());
  // The party rows keep to their own list: no window snaps to them.
  if (std::find(miniParty_.begin(), miniParty_.end(), window) != miniParty_.end()) return record;
  if (windowSnapping != 0) snapMap_[window->GetSerial()] = {window, record};
  return record;
}

void UIWindowMgr::RemoveWindowSnapInfo(UIWindow* window) {
  if (windowSnapping != 0) snapMap_.erase(window->GetSerial());
}
