#pragma once
// The navigation state a replay stores (chunk 24): options, window values,
// search results, the selected entry, the target, the route and the walk
// path's ends, as typed blocks 8000-8023. Entries and route links are kept by
// names; the navigation manager finds them again in its graph.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace replay {

// An NPC or monster as a replay names it.
struct NaviObjectRecord {
  int32_t type = 0, value = 0, x = 0, y = 0;
  std::string name, secondName, mapName;
  bool operator==(const NaviObjectRecord&) const = default;
};

// A result, the selection or the target: kinds 0 and 1 name a map, kinds 2
// and 3 an object; other kinds carry nothing. No cell or label is kept: a
// map-cell target takes the walk path's last step as its destination.
struct NaviEntryRecord {
  int32_t kind = 0;
  std::string mapName;
  std::optional<NaviObjectRecord> object;
  bool operator==(const NaviEntryRecord&) const = default;
};

struct NaviLinkRecord {
  NaviObjectRecord link;  // type, value, cell, names and the link's map
  int32_t destX = 0, destY = 0;
  std::string destMap;
  bool operator==(const NaviLinkRecord&) const = default;
};

struct NaviReplayBlock {
  uint8_t optionA = 0, optionB = 0, optionC = 0;
  int32_t airshipMode = 0;
  std::vector<NaviLinkRecord> route;
  int32_t valueA = 0, valueB = 0;
  uint8_t compactWindow = 0;
  int32_t windowPage = 0, searchKind = 0, infoPanel = 0;
  uint8_t pathShown = 0;
  int32_t routeCost = 0;
  uint8_t finalApproach = 0;
  int32_t legIndex = 0;
  uint8_t windowHidden = 0;
  int32_t state = 0;
  std::string searchText;
  std::vector<NaviEntryRecord> results;
  std::optional<NaviEntryRecord> selected, target;
  // x and y of the walk path's first and last step (kept for 2 steps or more).
  std::optional<std::array<int32_t, 4>> walkEnds;
  bool operator==(const NaviReplayBlock&) const = default;
};

std::vector<uint8_t> WriteNaviReplayBlock(const NaviReplayBlock& block);
// The offset just after the end block (the end of the bytes without one), or
// -1 for empty bytes or a first block other than the start. A value block of
// the wrong width, a walk block under 16 bytes, a counted text that runs
// past its block or a block of a type it does not know is left out.
long ReadNaviReplayBlock(std::span<const uint8_t> bytes, NaviReplayBlock& block);

// The navigation manager's side of a replay: its state taken at the start of
// a recording and given back when a replay is played.
class NavigationReplayState {
 public:
  virtual ~NavigationReplayState() = default;
  virtual NaviReplayBlock Capture() = 0;
  // Null when the replay holds no readable navigation block: the guidance
  // shown before is put away all the same.
  virtual void Restore(const NaviReplayBlock* block) = 0;
};

}  // namespace replay
