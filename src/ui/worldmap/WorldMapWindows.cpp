// The window classes of the world map family.
#include "ui/manager/WindowParts.h"
#include "ui/worldmap/UIMinimapZoomWnd.h"
#include "ui/worldmap/UIQyMapWnd.h"

// A null facts pointer leaves its class unregistered. The factories keep the pointer and use it at
// each window creation, so the facts must outlive the registry's use.
void RegisterWorldMapWindows(WindowRegistry& registry, worldmap::WorldMapFacts* facts,
                             worldmap::MinimapZoomFacts* minimap) {
  if (facts) registry.RegisterClass("UIQyMapWnd", [facts](int) -> UIWindow* { return new UIQyMapWnd(*facts); });
  if (minimap)
    registry.RegisterClass("UIMinimapZoomWnd", [minimap](int) -> UIWindow* { return new UIMinimapZoomWnd(*minimap); });
}
