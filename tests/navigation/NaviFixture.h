/*
 * Lets a CNaviMgr run in tests without the game. TestNaviHost answers the manager's questions from
 * plain fields that a test may change at any moment, and stores what the manager sends out in
 * vectors and counters that the test reads back. The builders add maps and links to a manager,
 * which owns them; the pointers they return are for use while that manager lives. Maps come first,
 * since a link is stored in its starting map.
 */
#pragma once
// A small navigation world for the tests: a host whose path finder walks
// straight lines (one step per cell of Manhattan distance) except into
// blocked cells, and builders of maps and links.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "navigation/NaviMgr.h"
#include "fakes/navigation/NaviHostFakes.h"

struct TestNaviHost : FakeNaviHost {
  bool gameMode = true;
  std::string currentMap = "map_a";
  int32_t px = 10, py = 10;
  std::set<std::pair<int32_t, int32_t>> blocked;
  bool stuck = false;  // no path leaves the player's cell
  std::vector<std::string> chat;
  std::vector<std::string> boxes;
  std::vector<std::string> captions;  // of the load's system boxes
  std::vector<std::vector<uint8_t>> packets;
  std::vector<std::vector<uint8_t>> events;
  bool recording = false;
  int windowsMade = 0;
  int windowsDeleted = 0;
  bool windowOpen = false;  // made last rather than deleted

  bool HasGameMode() override { return gameMode; }
  std::string CurrentMapName() override { return currentMap; }
  bool PlayerCell(int32_t& x, int32_t& y) override {
    if (!gameMode) return false;
    x = px, y = py;
    return true;
  }
  bool BindCurrentMapCells() override { return gameMode; }
  bool LoadMapCells(const std::string&) override { return true; }
  bool IsWalkable(int32_t x, int32_t y) override { return !blocked.count({x, y}); }
  // Moves along x until it matches, then along y, so (10,10) to (12,11) gives (11,10), (12,10),
  // (12,11). The start cell is left out and the target included; equal cells succeed with no
  // steps. Steps are appended to what the vector already holds. Only the target is checked against
  // the blocked cells, so a path may cross one on its way.
  bool FindPath(int32_t fx, int32_t fy, int32_t tx, int32_t ty, std::vector<NaviStep>& steps) override {
    if (blocked.count({tx, ty}) || (stuck && fx == px && fy == py)) return false;
    int32_t x = fx, y = fy;
    while (x != tx || y != ty) {
      if (x != tx) x += x < tx ? 1 : -1;
      else y += y < ty ? 1 : -1;
      steps.push_back({x, y, 0});
    }
    return true;
  }
  void ChatLine(const std::string& text, uint32_t) override { chat.push_back(text); }
  void MessageBox(const std::string& text) override { boxes.push_back(text); }
  void LoadFailureBox(const std::string& text, const std::string& caption) override {
    boxes.push_back(text);
    captions.push_back(caption);
  }
  void SendPacket(const std::vector<uint8_t>& packet) override { packets.push_back(packet); }
  void NavigationWindow(NaviWindowCall call) override {
    windowsMade += call == NaviWindowCall::kMake;
    windowsDeleted += call == NaviWindowCall::kDelete;
    // Calls other than make and delete leave the flag alone, so it tells which of those two came
    // last.
    if (call == NaviWindowCall::kMake || call == NaviWindowCall::kDelete) windowOpen = call == NaviWindowCall::kMake;
  }
  bool Recording() override { return recording; }
  void RecordEvent(const std::vector<uint8_t>& packet) override { events.push_back(packet); }
};

// The map's id is the number of maps before it is added, so ids run from 0 in the order of the
// calls. An empty display name becomes the name plus "_disp", and the map is a square of the given
// size.
inline CNavi_Map* AddTestMap(CNaviMgr& mgr, const std::string& name, const std::string& display = "",
                             int32_t size = 100, int32_t kind = 5001) {
  mgr.AddMap(std::make_unique<CNavi_Map>(mgr.GetMapCount(), name, display.empty() ? name + "_disp" : display, size,
                                         size, kind));
  return mgr.Maps().back().get();
}

inline CNavi_Link* AddTestLink(CNavi_Map* from, int type, const std::string& name, int32_t x, int32_t y,
                               CNavi_Map* to, int32_t dx, int32_t dy) {
  auto link = std::make_unique<CNavi_Link>(type, 0, name.c_str(), nullptr, x, y, from, to, dx, dy);
  // Must run before AddLink: the id is the count of links already on the map plus one, so the
  // first link gets 1.
  link->SetID(static_cast<int32_t>(from->GetLinkCount()) + 1);
  CNavi_Link* kept = link.get();
  from->AddLink(std::move(link));
  return kept;
}

inline std::vector<std::string> RouteNames(const CNaviMgr& mgr) {
  std::vector<std::string> names;
  for (const CNavi_Link* link : mgr.Route()) names.push_back(link->GetName());
  return names;
}
