#pragma once
// The current map and the map tables: the map's name, key and start cell,
// the tables read at start-up (background music, fog, view points, indoor
// maps, minimap exceptions, the world-view positions), the map-property table
// and the map flags the map server's packets set.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "state/FixedText.h"
#include "state/map/MapProperty.h"

// A map with its background music file.
struct MapMusicEntry {
  std::string mapName;
  std::string musicFile;
};

// A map with value texts (fog parameters, camera view points).
struct MapValuesEntry {
  std::string mapName;
  std::vector<std::string> values;
};

// A map's place on the world-view screen (left, top, right, bottom), valid once set.
struct MapPosRecord {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t valid = 0;
};
using MapPosMap = std::map<std::string, MapPosRecord>;

namespace state {

struct MapRecord {
  // The map file name without extension (SetMapName).
  FixedText<16> name;
  int32_t key = 0;  // the current map's row in the map-property table
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t startDir = 0;
  int32_t values[4] = {};
  int32_t moveValues[2] = {};

  // The start-up tables.
  std::vector<MapMusicEntry> mp3Table;
  std::vector<MapValuesEntry> fogTable;
  std::vector<MapValuesEntry> viewPointTable;
  std::vector<std::string> indoorMaps;
  std::vector<std::string> minimapExceptions;
  // The world-view positions: all maps, by group, and the groups' bounds.
  MapPosMap posAll;
  std::vector<MapPosMap> posGroups;  // exactly posGroupCount maps once read
  std::map<int32_t, MapPosRecord> posBounds;
  int32_t posScaled = 0;
  int32_t posGroupCount = 0;

  // The map-property table: the map-information table fills it at start-up
  // and the map server's property packets add to it (the key above is the
  // current map's row).
  CMapPropertyMgr properties;
  // Map flags 2 to 4 as the map-property packet last set them (flag 2 is the
  // property-16 flag of the game mode's input); not the world's map-mode
  // flags, which the input reads as the PvP, property-9 and property-19 flags.
  // Map flag 1 is the minimal-effects option of the options record, which
  // the same packets set.
  int32_t flags[3] = {};
  // Flag 2 to 4; 0 for another number.
  int32_t Flag(int which) const { return which >= 2 && which <= 4 ? flags[which - 2] : 0; }
};

}  // namespace state
