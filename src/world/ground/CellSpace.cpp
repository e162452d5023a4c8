/*
 * Converts between world points and map cells and finds walkable cells near a wanted one. Grid
 * size, cell size and cell types come from the attribute grid, which is only read. The two
 * free-cell searches first test the cell they aim for and fall back on its or the current cell's
 * neighbours; their result can still be blocked, so callers that need a walkable cell must test
 * it.
 */
#include "world/ground/CellSpace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "resource/AttrRes.h"

namespace {

// Float to a whole number of cells; values beyond the 32-bit range (and NaN)
// land far outside any grid instead of being undefined.
int ToCell(float v) {
  // NaN fails every comparison, so the negated test catches it along with values that are too low.
  if (!(v >= -2147483648.0f)) return INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  return int(v);
}

int Sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

int CellSpace::GetMapWidth() const { return attr_ ? attr_->Width() : 0; }

int CellSpace::GetMapHeight() const { return attr_ ? attr_->Height() : 0; }

int CellSpace::GetCellSize() const { return attr_ ? attr_->CellSize() : C3dAttr::kDefaultCellSize; }

int32_t CellSpace::GetCellType(int x, int y) const {
  const AttrCell* cell = attr_ ? attr_->GetCell(x, y) : nullptr;
  return cell ? cell->type : C3dAttr::kTypeBlocked;
}

bool CellSpace::IsCellBlocked(int x, int y) const {
  const int32_t type = GetCellType(x, y);
  return type == C3dAttr::kTypeBlocked || type == C3dAttr::kTypeBlocked2;
}

CellPos CellSpace::WorldToCell(float x, float z) const {
  const float cs = float(GetCellSize());
  // Floor comes before the integer conversion, which truncates toward zero: -0.4 must become cell
  // -1, not cell 0.
  return CellPos{ToCell(std::floor(float(GetMapWidth() / 2) + x / cs)),
                 ToCell(std::floor(float(GetMapHeight() / 2) + z / cs))};
}

FineCell CellSpace::WorldToCellFine(float x, float z) const {
  const float cs = float(GetCellSize());
  const float fx = float(GetMapWidth() / 2) + x / cs;
  const float fz = float(GetMapHeight() / 2) + z / cs;
  FineCell out;
  out.x = ToCell(std::floor(fx));
  out.y = ToCell(std::floor(fz));
  // 12.3 gives cell 12 and floor(0.3 * 16) = 4. The remainder matters when rounding makes the
  // difference a full 1.0: 16 becomes 0.
  out.subX = ToCell(std::floor((fx - float(out.x)) * 16.0f)) % 16;
  out.subY = ToCell(std::floor((fz - float(out.y)) * 16.0f)) % 16;
  return out;
}

WorldPoint CellSpace::CellToWorld(int cellX, int cellY) const {
  const double cs = GetCellSize();
  return WorldPoint{float((cellX - GetMapWidth() * 0.5) * cs + cs * 8.0 / 16.0),
                    float((cellY - GetMapHeight() * 0.5) * cs + cs * 8.0 / 16.0)};
}

WorldPoint CellSpace::CellToWorldFine(int cellX, int cellY, int subX, int subY) const {
  const double cs = GetCellSize();
  return WorldPoint{float((cellX - GetMapWidth() * 0.5) * cs + subX * cs / 16.0),
                    float((cellY - GetMapHeight() * 0.5) * cs + subY * cs / 16.0)};
}

void CellSpace::NearestFreeNeighbour(int x, int y, int& outX, int& outY) const {
  for (int i = 0; i < 8; ++i) {
    outX = x + kNeighbourDx[i];
    outY = y + kNeighbourDy[i];
    if (!IsCellBlocked(outX, outY)) return;
  }
}

void CellSpace::StepTowardFreeCell(int targetX, int targetY, int& x, int& y) const {
  const int nextX = x + Sign(targetX - x);
  const int nextY = y + Sign(targetY - y);
  if (!IsCellBlocked(nextX, nextY)) {
    x = nextX;
    y = nextY;
    return;
  }
  // The centre is passed by value, so writing the results into x and y does not shift the
  // neighbours still to be tried.
  NearestFreeNeighbour(x, y, x, y);
}

void CellSpace::GetFreeCellAtDistance(WorldPoint to, WorldPoint from, int& x, int& y, int steps) const {
  const float dx = to.x - from.x;
  const float dz = to.z - from.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  WorldPoint at = from;
  // Two equal points give no direction (the quotient would be 0 / 0).
  if (length > 0.0f) {
    const float reach = float(steps) * 5.0f;
    // From (0, 0) toward (30, 40) with 2 steps, length is 50 and reach 10, giving (6, 8). Reach is
    // not capped at length, so the point can pass the target.
    at.x = from.x + dx / length * reach;
    at.z = from.z + dz / length * reach;
  }
  const CellPos cell = WorldToCell(at.x, at.z);
  if (!IsCellBlocked(cell.x, cell.y)) {
    x = cell.x;
    y = cell.y;
    return;
  }
  NearestFreeNeighbour(cell.x, cell.y, x, y);
}

int GetDirectionFromAngle(float angle) {
  const int64_t whole = ToCell(angle);
  // 0 degrees gives 180 / 45 = 4, and 180 gives 8 % 8 = 0. The result stays within 0 to 7 for
  // angles above -225.
  return int(((whole + 180) / 45) % 8);
}

bool IsWithinRange(int x1, int y1, int x2, int y2, int range) {
  // The area is a square, corners included; 64-bit differences cannot overflow.
  return std::llabs(int64_t(x1) - x2) <= range && std::llabs(int64_t(y1) - y2) <= range;
}

std::string FormatLocationText(std::string_view mapFileName, CellPos cell) {
  std::string name(mapFileName.size() > 4 ? mapFileName.substr(0, mapFileName.size() - 4) : mapFileName);
  // Two numbers of up to 11 characters, 8 fixed characters and the terminator need at most 31
  // bytes.
  char numbers[48];
  std::snprintf(numbers, sizeof numbers, " ( %d , %d )", cell.x, cell.y);
  return "Location: " + name + numbers;
}
