#pragma once
// Cell queries of the game mode that involve actors and routes: which cells
// are taken by actors, which the player can reach, and the search for a free
// reachable cell between a target and the player.
//
// They read the grid through a CellSpace, search routes with the game's path
// finder (whose grid the map entry made current), and learn what they need of
// the world and the player through two ports.
#include <cstdint>
#include <map>
#include <optional>

#include "world/ground/CellSpace.h"

class CPathFinder;

// What the world tells of its actors: the option word of the actor with an
// id, or nothing when it has none.
class ActorOptions {
 public:
  virtual ~ActorOptions() = default;
  virtual std::optional<uint32_t> FindActorOption(uint32_t gid) const = 0;
};

// Where the player is: its world position and the cell it is walking to.
class PlayerPlacement {
 public:
  virtual ~PlayerPlacement() = default;
  virtual WorldPoint GetPlayerPosition() const = 0;
  virtual CellPos GetPlayerDestination() const = 0;
};

// The cell of each actor as last reported to the game mode, by account id.
class ActorCellTable {
 public:
  void Set(uint32_t gid, CellPos cell) { cells_[gid] = cell; }
  void Erase(uint32_t gid) { cells_.erase(gid); }
  void Clear() { cells_.clear(); }
  const std::map<uint32_t, CellPos>& Entries() const { return cells_; }

 private:
  std::map<uint32_t, CellPos> cells_;
};

class CellQueries {
 public:
  // The option bit that hides an actor; hidden actors do not take their cell.
  static constexpr uint32_t kHidingOption = 0x2;
  // Reachability is tested at this walking speed and in this search mode.
  static constexpr int kReachMsPerCell = 150;

  CellQueries(CellSpace cells, CPathFinder& finder, const ActorCellTable& actorCells, const ActorOptions& actors,
              const PlayerPlacement& player)
      : cells_(cells), finder_(finder), actorCells_(actorCells), actors_(actors), player_(player) {}

  const CellSpace& Cells() const { return cells_; }
  // The player's cell, and with its sixteenths.
  CellPos GetPlayerCell() const;
  FineCell GetPlayerFineCell() const;

  // True when some actor of the table stands on the cell and the world either
  // has no actor of that id or one without the hiding option bit.
  bool IsCellOccupied(int x, int y) const;
  // Whether the path finder finds a route (150 ms per cell, mode 15); the
  // route itself is thrown away.
  bool IsReachable(uint32_t now, int startX, int startY, int subX, int subY, int goalX, int goalY) const;
  // Inside, walkable, not the player's destination, reachable from the
  // player's position and not occupied.
  bool IsFreeReachableCell(uint32_t now, int x, int y) const;
  // Walks from a target cell toward the player's cell along the longer axis
  // of their difference, stopping before the player's cell. At each point the
  // point itself and its eight neighbours are tried: the first that is inside,
  // walkable and not occupied decides at once, by whether the player can reach
  // it (it then becomes the result). False when the walk finds nothing.
  bool FindReachableCellToward(uint32_t now, int& x, int& y) const;

 private:
  CellSpace cells_;
  CPathFinder& finder_;
  const ActorCellTable& actorCells_;
  const ActorOptions& actors_;
  const PlayerPlacement& player_;
};
