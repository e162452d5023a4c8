#pragma once
// What other features ask of the navigation service: guidance to a map or a
// map cell (world map and minimap clicks, map links) and a request as built by
// a window.
#include <string>

#include "navigation/NaviMgr.h"

class NavigationRequests {
 public:
  virtual ~NavigationRequests() = default;
  // Guidance to a cell of a map; x and y of -1 (or x 1000) for the whole map.
  // The map name may carry its ".rsw" or ".gat" ending.
  virtual bool NavigateTo(const std::string& mapName, int x, int y) = 0;
  virtual bool StartNavigation(const NaviRequest& request) = 0;
  // The navigation window shows a map link's map or cell.
  virtual bool ShowMapLink(const std::string& mapName, int x, int y) = 0;
  // The manager itself (windows and the replay block read its state).
  virtual CNaviMgr& Manager() = 0;
};

// A map name without its ".rsw" / ".gat" ending.
std::string NaviMapStem(const std::string& name);
