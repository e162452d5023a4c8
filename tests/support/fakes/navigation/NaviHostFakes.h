/*
 * Gives navigation code a host with no game mode, no map and no player position. Loading cells,
 * walking and path finding all fail, while messages, packets and recorded events are discarded. A
 * route test therefore overrides the map methods together, since a walkable cell alone doesn't
 * make FindPath succeed.
 */
#pragma once
// The neutral answers of the ports of navigation/NaviHost.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "navigation/NaviHost.h"

class FakeNaviHost : public NaviHost {
 public:
  bool HasGameMode() override { return false; }
  std::string CurrentMapName() override { return {}; }
  // Returns the name unchanged, so a map is looked up under the same text the caller used, with no
  // extension added.
  std::string MapFileName(const std::string& name) override { return name; }
  // False leaves x and y unwritten, so they hold a cell only after an override has returned true.
  bool PlayerCell(int32_t& x, int32_t& y) override { (void)x, (void)y; return false; }
  bool BindCurrentMapCells() override { return false; }
  bool LoadMapCells(const std::string& fileName) override { (void)fileName; return false; }
  bool IsWalkable(int32_t x, int32_t y) override { (void)x, (void)y; return false; }
  // The steps vector is not cleared on failure, so entries from an earlier search survive the
  // call. Callers must go by the result and not by whether the vector is empty.
  bool FindPath(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, std::vector<NaviStep>& steps) override {
    (void)fromX, (void)fromY, (void)toX, (void)toY, (void)steps;
    return false;
  }
  std::string Msg(int number) override { (void)number; return {}; }
  void ChatLine(const std::string& text, uint32_t colour) override { (void)text, (void)colour; }
  void MessageBox(const std::string& text) override { (void)text; }
  void LoadFailureBox(const std::string& text, const std::string& caption) override { (void)text, (void)caption; }
  void SendPacket(const std::vector<uint8_t>& packet) override { (void)packet; }
  bool HasStatusIcon(int icon) override { (void)icon; return false; }
  std::string JobName(int32_t job) override { (void)job; return {}; }
  bool ResourceExists(const std::string& name) override { (void)name; return false; }
  bool NavigationWindowExists() override { return false; }
  void NavigationWindow(NaviWindowCall call) override { (void)call; }
  void MarkWorldMap(bool selected, bool results, bool route) override { (void)selected, (void)results, (void)route; }
  void DockIntoWorldMap() override {}
  std::vector<NaviFigureLayer> NpcFigureLayers(const std::array<int32_t, 9>& appearance) override {
    (void)appearance;
    return {};
  }
  // While this is false, code that records only on request skips RecordEvent. A test of recording
  // overrides both, because RecordEvent keeps nothing.
  bool Recording() override { return false; }
  void RecordEvent(const std::vector<uint8_t>& packet) override { (void)packet; }
};
