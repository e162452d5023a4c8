/*
 * Combines the map grid, the reported actor cells and the path finder to tell which cells are free
 * and within the player's reach. Player routes start from the player's fine cell. Both the
 * single-cell test and the search toward the player rest on the same blocked, occupied and
 * reachable checks.
 */
#include "world/ground/CellQueries.h"

#include <cstdlib>

#include "world/ground/PathFinder.h"

CellPos CellQueries::GetPlayerCell() const {
  const WorldPoint at = player_.GetPlayerPosition();
  return cells_.WorldToCell(at.x, at.z);
}

FineCell CellQueries::GetPlayerFineCell() const {
  const WorldPoint at = player_.GetPlayerPosition();
  return cells_.WorldToCellFine(at.x, at.z);
}

bool CellQueries::IsCellOccupied(int x, int y) const {
  for (const auto& [gid, cell] : actorCells_.Entries()) {
    if (cell.x != x || cell.y != y) continue;
    const std::optional<uint32_t> option = actors_.FindActorOption(gid);
    // A hidden actor does not end the loop: another actor may stand on the same cell.
    if (!option || (*option & kHidingOption) == 0) return true;
  }
  return false;
}

bool CellQueries::IsReachable(uint32_t now, int startX, int startY, int subX, int subY, int goalX, int goalY) const {
  CPathInfo scratch;
  return finder_.FindPath(now, startX, startY, subX, subY, goalX, goalY, kReachMsPerCell, scratch,
                          CPathFinder::kModeDefault);
}

bool CellQueries::IsFreeReachableCell(uint32_t now, int x, int y) const {
  if (cells_.IsCellBlocked(x, y)) return false;
  if (player_.GetPlayerDestination() == CellPos{x, y}) return false;
  const FineCell from = GetPlayerFineCell();
  if (!IsReachable(now, from.x, from.y, from.subX, from.subY, x, y)) return false;
  return !IsCellOccupied(x, y);
}

bool CellQueries::FindReachableCellToward(uint32_t now, int& x, int& y) const {
  const FineCell from = GetPlayerFineCell();
  const int64_t dx = int64_t(from.x) - x;
  const int64_t dy = int64_t(from.y) - y;
  const bool alongX = std::llabs(dx) >= std::llabs(dy);
  const int64_t longDiff = alongX ? dx : dy;
  const int64_t otherDiff = alongX ? dy : dx;
  // When the target is the player's own cell this is 0, so the loop and its division never run.
  const int64_t steps = std::llabs(longDiff);
  const int64_t direction = longDiff > 0 ? 1 : -1;
  for (int64_t i = 0; i < steps; ++i) {
    const int64_t along = i * direction;
    // Multiplied before dividing to keep the slope: from target (4, 1) to player (10, 4), i = 3
    // gives 3 * 3 / 6 = 1, so the point is (7, 2).
    const int64_t across = i * otherDiff / steps;
    const int px = int(x + (alongX ? along : across));
    const int py = int(y + (alongX ? across : along));
    for (int k = -1; k < 8; ++k) {
      const int cx = k < 0 ? px : px + CellSpace::kNeighbourDx[k];
      const int cy = k < 0 ? py : py + CellSpace::kNeighbourDy[k];
      if (cells_.IsCellBlocked(cx, cy) || IsCellOccupied(cx, cy)) continue;
      if (!IsReachable(now, from.x, from.y, from.subX, from.subY, cx, cy)) return false;
      // Written only on success; otherwise the caller's target stays unchanged.
      x = cx;
      y = cy;
      return true;
    }
  }
  return false;
}
