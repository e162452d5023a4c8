#include "world/ground/PathFinder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "resource/AttrRes.h"

namespace {

int32_t Saturate(int64_t v) {
  return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Truncation of a non-negative or negative float to the 32-bit time it
// stands for (values that do not fit wrap as the unsigned times do).
uint32_t TimeFromFloat(float v) {
  if (!(std::fabs(v) < 9.2e18f)) return 0;
  return uint32_t(int64_t(v));
}

bool BlocksDiagonal(const AttrCell* cell) {
  return !cell || cell->type == C3dAttr::kTypeBlocked || cell->type == C3dAttr::kTypeBlocked2;
}

}  // namespace

// ---------------------------------------------------------------------------
// CPathInfo

void CPathInfo::Assign(std::vector<PathStep> steps, float startX, float startY) {
  steps_ = std::move(steps);
  startX_ = startX;
  startY_ = startY;
  cursor_ = 0;
}

bool CPathInfo::GetStepCell(int index, int& x, int& y) const {
  if (index < 0 || size_t(index) >= steps_.size()) return false;
  x = steps_[size_t(index)].x;
  y = steps_[size_t(index)].y;
  return true;
}

uint32_t CPathInfo::GetEndTime() const { return steps_.empty() ? 0 : steps_.back().time; }

int CPathInfo::GetEndDir() const { return steps_.empty() ? -1 : steps_.back().dir; }

uint32_t CPathInfo::GetDuration() const { return steps_.empty() ? 0 : steps_.back().time - steps_.front().time; }

int CPathInfo::FindStepAtTime(uint32_t time, uint32_t& nextTime, int& nextX, int& nextY) const {
  if (steps_.empty() || steps_[0].time == 0) return -1;
  if (time < steps_[0].time) {
    // A route of one step has no step 1: the walker is already there.
    const PathStep& next = steps_[steps_.size() > 1 ? 1 : 0];
    nextTime = next.time;
    nextX = next.x;
    nextY = next.y;
    return 0;
  }
  for (size_t i = 0; i + 1 < steps_.size(); ++i) {
    if (steps_[i].time <= time && time < steps_[i + 1].time) {
      nextTime = steps_[i + 1].time;
      nextX = steps_[i + 1].x;
      nextY = steps_[i + 1].y;
      return int(i);
    }
  }
  const PathStep& last = steps_.back();
  nextTime = last.time;
  nextX = last.x;
  nextY = last.y;
  return -1;
}

int CPathInfo::GetPositionAtTime(uint32_t time, float& x, float& y, int& dir) {
  if (steps_.empty()) return -1;
  if (time < steps_[0].time) {
    x = float(steps_[0].x);
    y = float(steps_[0].y);
    dir = steps_[steps_.size() > 1 ? 1 : 0].dir;
    return 0;
  }
  for (size_t i = size_t(std::max(cursor_, 0)); i + 1 < steps_.size(); ++i) {
    const PathStep& a = steps_[i];
    const PathStep& b = steps_[i + 1];
    if (a.time <= time && time < b.time) {
      // b.time > a.time here, so the span is at least 1 ms.
      const float t = float(time - a.time) / float(b.time - a.time);
      const float ax = i == 0 ? startX_ : float(a.x);
      const float ay = i == 0 ? startY_ : float(a.y);
      x = ax + (float(b.x) - ax) * t;
      y = ay + (float(b.y) - ay) * t;
      dir = t < 0.5f ? a.dir : b.dir;
      cursor_ = int32_t(i);
      return int(i);
    }
  }
  const PathStep& last = steps_.back();
  x = float(last.x);
  y = float(last.y);
  dir = last.dir;
  return -1;
}

// ---------------------------------------------------------------------------
// CPathFinder

CPathFinder::CPathFinder() = default;

CPathFinder::~CPathFinder() = default;

bool CPathFinder::SelectMap(const std::string& mapName) {
  auto it = cache_.find(mapName);
  if (it == cache_.end()) {
    auto attr = std::make_unique<C3dAttr>();
    // A grid that cannot be read stays empty: every search on it fails.
    attr->Load((mapName + ".gat").c_str());
    it = cache_.emplace(mapName, std::move(attr)).first;
  }
  attr_ = it->second.get();
  return true;
}

int CPathFinder::GetWidth() const { return attr_ ? attr_->Width() : 0; }

int CPathFinder::GetHeight() const { return attr_ ? attr_->Height() : 0; }

bool CPathFinder::IsWalkable(int x, int y) const { return attr_ && attr_->IsWalkable(x, y); }

bool CPathFinder::CanStep(int fromX, int fromY, int toX, int toY, uint8_t mode) const {
  if (!attr_) return false;
  const AttrCell* target = attr_->GetCell(toX, toY);
  if (!target) return false;
  if (target->type == C3dAttr::kTypeBlocked) return false;
  if (target->type == C3dAttr::kTypeBlocked2 && mode != kModeEnterType5) return false;
  if (fromX == toX || fromY == toY) return true;
  // A diagonal step may not cut the corner of a blocked cell, whatever the mode.
  return !BlocksDiagonal(attr_->GetCell(fromX, toY)) && !BlocksDiagonal(attr_->GetCell(toX, fromY));
}

void CPathFinder::Reset() {
  open_.clear();
  nodesUsed_ = 0;
  // A new stamp makes every cell's word stale at once; when the stamps are
  // spent, the words are cleared and they start again.
  if (++search_ > kStampMask) {
    std::fill(words_.begin(), words_.end(), 0u);
    search_ = 1;
  }
}

void CPathFinder::SiftUp(int32_t index, OpenEntry entry) {
  int32_t* places = places_.data();
  while (index > 0) {
    const int32_t parent = (index - 1) / 2;
    const OpenEntry up = open_[size_t(parent)];
    if (!(up.f > entry.f)) break;
    open_[size_t(index)] = up;
    places[up.cell] = index;
    index = parent;
  }
  open_[size_t(index)] = entry;
  places[entry.cell] = index;
}

void CPathFinder::PushOpen(uint32_t cell, int32_t f) {
  open_.push_back(OpenEntry{f, cell});
  SiftUp(int32_t(open_.size() - 1), OpenEntry{f, cell});
}

uint32_t CPathFinder::PopOpen() {
  int32_t* places = places_.data();
  const uint32_t top = open_[0].cell;
  places[top] = kClosed;
  const OpenEntry last = open_.back();
  open_.pop_back();
  const int32_t len = int32_t(open_.size());
  if (len == 0) return top;
  // Move the hole at the top down to the bottom, always taking the child with
  // the smaller f (the right one on a tie), then drop the last entry into it.
  OpenEntry* heap = open_.data();
  int32_t hole = 0;
  int32_t child = 0;
  auto moveUp = [&](int32_t from) {
    heap[hole] = heap[from];
    places[heap[hole].cell] = hole;
    hole = from;
  };
  while (child < (len - 1) / 2) {
    child = 2 * (child + 1);
    if (heap[child].f > heap[child - 1].f) --child;
    moveUp(child);
  }
  if ((len & 1) == 0 && child == (len - 2) / 2) {
    child = 2 * (child + 1);
    moveUp(child - 1);
  }
  SiftUp(hole, last);
  return top;
}

bool CPathFinder::FindPath(uint32_t startTime, int startX, int startY, int subX, int subY, int goalX, int goalY,
                           int msPerCell, CPathInfo& path, uint8_t mode) {
  if (startX == goalX && startY == goalY) return false;
  path.cursor_ = 0;
  Reset();
  const int width = GetWidth(), height = GetHeight();
  // Only cells of the grid can be entered: a goal outside it is never reached,
  // and a start more than one cell outside it has no neighbour to step to.
  if (goalX < 0 || goalY < 0 || goalX >= width || goalY >= height) return false;
  if (startX < -1 || startY < -1 || startX > width || startY > height) return false;

  uint32_t startCell = 0, goalCell = 0;
  if (!Search(startX, startY, goalX, goalY, mode, startCell, goalCell)) return false;
  WritePath(startCell, goalCell, startTime, startX, startY, subX, subY, msPerCell, path);
  return true;
}

// A* over the walk bytes: every cell of the grid and its border has one slot,
// so neither a neighbour nor a start one cell outside the grid needs a bounds
// test (the border reads as type 1).
bool CPathFinder::Search(int startX, int startY, int gx, int gy, uint8_t mode, uint32_t& startCell,
                         uint32_t& goalCell) {
  using namespace PathDirection;
  constexpr int kB = C3dAttr::kWalkBorder;
  const int width = GetWidth(), height = GetHeight();
  const uint8_t* walk = attr_->WalkGrid();
  stride_ = attr_->WalkStride();
  const size_t slotCount = stride_ * (size_t(height) + 2 * kB);
  if (words_.size() != slotCount) {
    words_.assign(slotCount, 0u);
    places_.assign(slotCount, 0);
    entered_.assign(slotCount, 0);
  }
  // The fixed pool, or one node per cell and one more for a start outside
  // the grid: never more than width x height + 1.
  const size_t limit = growable_ ? size_t(width) * size_t(height) + 1 : size_t(kFixedPoolNodes);
  auto estimate = [gx, gy](int x, int y) {
    return Saturate(int64_t(kStraightCost) * (std::llabs(int64_t(x) - gx) + std::llabs(int64_t(y) - gy)));
  };
  const uint32_t search = search_;
  uint32_t* words = words_.data();
  int32_t* places = places_.data();
  uint8_t* entered = entered_.data();
  const bool enterType5 = mode == kModeEnterType5;
  const size_t stride = stride_;
  const uint32_t goal = uint32_t(size_t(gy + kB) * stride + size_t(gx + kB));

  // A cell's row without a division (a node's place is asked for at every
  // step, on the way to its neighbours' estimates): (c * rowMagic) >> 40 is
  // c / stride for every cell c below 2^23. rowMagic is 2^40 / stride
  // rounded up, by e / stride with e < stride < 2^13, which adds
  // c * e / (stride * 2^40) < 1 / stride to c / stride: too little to reach
  // the next whole number. A grid of at most kMaxCells cells and its border
  // has fewer cells than 2^23.
  constexpr int kRowShift = 40;
  static_assert((C3dAttr::kMaxCells + 4 * (2 * C3dAttr::kMaxSide + 4)) < (uint64_t(1) << 23));
  const uint64_t rowMagic = ((uint64_t(1) << kRowShift) + stride - 1) / stride;
  startCell = uint32_t(size_t(startY + kB) * stride + size_t(startX + kB));
  {
    words[startCell] = search;  // g 0
    nodesUsed_ = 1;
    PushOpen(startCell, estimate(startX, startY));
  }

  while (!open_.empty()) {
    const uint32_t current = PopOpen();
    // The next cell to come off the list is most often the one now on top:
    // its neighbours' slots and walk bytes (three rows of three, far apart
    // on a big grid) are asked for while this one is expanded.
    if (!open_.empty()) {
      const uint32_t next = open_[0].cell;
      for (const ptrdiff_t row : {-ptrdiff_t(stride), ptrdiff_t(0), ptrdiff_t(stride)}) {
        __builtin_prefetch(words + ptrdiff_t(next) + row - 1);
        __builtin_prefetch(words + ptrdiff_t(next) + row + 1);
        __builtin_prefetch(walk + ptrdiff_t(next) + row);
      }
    }
    const uint32_t row = uint32_t((uint64_t(current) * rowMagic) >> kRowShift);
    const int x = int(current - row * uint32_t(stride)) - kB, y = int(row) - kB;
    if (popTrace_) popTrace_->emplace_back(x, y);
    if (current == goal) {
      goalCell = current;
      return true;
    }
    const uint8_t* here = walk + current;
    const int32_t g = int32_t(words[current] >> kStampBits);
    // One neighbour; false when the pool is spent. Each direction is its own
    // copy of the step, with its offsets and cost as constants.
    auto visit = [&](auto direction) -> bool {
      constexpr int dir = decltype(direction)::value;
      const ptrdiff_t step = ptrdiff_t(kDy[dir]) * ptrdiff_t(stride) + kDx[dir];
      const uint8_t target = here[step];
      if (target != C3dAttr::kWalkOpen && !(target == C3dAttr::kWalkType5 && enterType5)) return true;
      // A diagonal step may not cut the corner of a blocked cell, whatever the mode.
      if constexpr (IsDiagonal(dir)) {
        if ((here[kDx[dir]] | here[ptrdiff_t(kDy[dir]) * ptrdiff_t(stride)]) != C3dAttr::kWalkOpen) return true;
      }
      const uint32_t cell = uint32_t(ptrdiff_t(current) + step);
      const uint32_t word = words[cell];
      // A cell's steps lead back to the start through cells of ever
      // smaller g, each once, so a g is at most 14 a cell of the grid: it
      // fits above the stamp, and never needs saturating.
      static_assert(14 * C3dAttr::kMaxCells < (uint64_t(1) << (32 - kStampBits)));
      const int32_t newG = g + kCost[dir];
      if ((word & kStampMask) != search) {
        // A cell reached for the first time takes a node of the pool.
        if (size_t(nodesUsed_) >= limit) return false;
        ++nodesUsed_;
        words[cell] = uint32_t(newG) << kStampBits | search;
        entered[cell] = uint8_t(dir);
        PushOpen(cell, Saturate(int64_t(newG) + estimate(x + kDx[dir], y + kDy[dir])));
      } else if (newG < int32_t(word >> kStampBits)) {
        words[cell] = uint32_t(newG) << kStampBits | search;
        entered[cell] = uint8_t(dir);
        int32_t& place = places[cell];
        if (place == kClosed) {
          place = kReopened;
        } else if (place >= 0) {
          SiftUp(place, OpenEntry{Saturate(int64_t(newG) + estimate(x + kDx[dir], y + kDy[dir])), cell});
        }
        // A cell open again but not in the list has no place to move up from.
      }
      return true;
    };
    // The neighbours' order: 5, 6, 7, 0, 1, 2, 3, 4.
    if (!(visit(std::integral_constant<int, 5>{}) && visit(std::integral_constant<int, 6>{}) &&
          visit(std::integral_constant<int, 7>{}) && visit(std::integral_constant<int, 0>{}) &&
          visit(std::integral_constant<int, 1>{}) && visit(std::integral_constant<int, 2>{}) &&
          visit(std::integral_constant<int, 3>{}) && visit(std::integral_constant<int, 4>{})))
      return false;
  }
  return false;
}

void CPathFinder::WritePath(uint32_t startCell, uint32_t goalCell, uint32_t startTime, int startX, int startY,
                            int subX, int subY, int msPerCell, CPathInfo& path) const {
  constexpr int kB = C3dAttr::kWalkBorder;
  path.startX_ = startX <= 0 ? float(subX) / 16.0f : float(startX) - 0.5f + float(subX) / 16.0f;
  path.startY_ = startY <= 0 ? float(subY) / 16.0f : float(startY) - 0.5f + float(subY) / 16.0f;

  // One walk up the parents (the cells of a long route lie far apart), goal
  // first, then turned round: each cell's step leads back to its parent,
  // and moves the cell with no division.
  path.steps_.clear();
  const ptrdiff_t stride = ptrdiff_t(stride_);
  int x = int(goalCell % stride_) - kB, y = int(goalCell / stride_) - kB;
  for (uint32_t c = goalCell;;) {
    if (c == startCell) {
      path.steps_.push_back(PathStep{x, y, 0, 0});
      break;
    }
    const int dir = entered_[c];
    path.steps_.push_back(PathStep{x, y, int32_t(dir), 0});
    x -= PathDirection::kDx[dir];
    y -= PathDirection::kDy[dir];
    c = uint32_t(ptrdiff_t(c) - (ptrdiff_t(PathDirection::kDy[dir]) * stride + PathDirection::kDx[dir]));
  }
  std::reverse(path.steps_.begin(), path.steps_.end());
  const size_t count = path.steps_.size();
  // The start cell was not entered by a step: it faces the way of the first one.
  path.steps_[0].dir = path.steps_[1].dir;

  path.steps_[0].time = startTime;
  const float dx = float(path.steps_[1].x) - path.startX_;
  const float dy = float(path.steps_[1].y) - path.startY_;
  path.steps_[1].time = startTime + TimeFromFloat(float(msPerCell) * std::sqrt(dx * dx + dy * dy));
  const uint32_t straight = uint32_t(msPerCell);
  const uint32_t diagonal = uint32_t(int64_t(double(msPerCell) * 1.414));
  for (size_t k = 2; k < count; ++k)
    path.steps_[k].time =
        path.steps_[k - 1].time + (PathDirection::IsDiagonal(path.steps_[k].dir) ? diagonal : straight);
}
