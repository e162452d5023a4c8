#include "world/ground/PathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "resource/AttrRes.h"

namespace {

// Neighbours are tried in this order of directions.
constexpr int kNeighbourOrder[8] = {5, 6, 7, 0, 1, 2, 3, 4};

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

CPathFinder::CPathFinder() { nodes_.reserve(kFixedPoolNodes + 1); }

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
  nodes_.clear();
  open_.clear();
  nodesUsed_ = 0;
  outsideNode_ = -1;
  // A new search number makes every cell slot stale at once.
  if (++search_ == 0) {
    std::fill(slots_.begin(), slots_.end(), CellSlot{});
    search_ = 1;
  }
}

int32_t CPathFinder::Estimate(int x, int y) const {
  return Saturate(int64_t(kStraightCost) * (std::llabs(int64_t(x) - goalX_) + std::llabs(int64_t(y) - goalY_)));
}

int CPathFinder::GetNode(int x, int y) {
  const int width = GetWidth(), height = GetHeight();
  const bool inside = x >= 0 && y >= 0 && x < width && y < height;
  CellSlot* slot = nullptr;
  if (inside) {
    slot = &slots_[size_t(y) * size_t(width) + size_t(x)];
    if (slot->search == search_) return slot->node;
  } else if (outsideNode_ >= 0) {
    const Node& n = nodes_[size_t(outsideNode_)];
    if (n.x == x && n.y == y) return outsideNode_;
  }
  if (growable_) {
    // One node per cell, and one more for a start outside the grid: the pool
    // never needs more than width x height + 1.
    const size_t room = size_t(width) * size_t(height) + 1;
    if (nodes_.capacity() < room) nodes_.reserve(room);
    if (size_t(nodesUsed_) >= room) return -1;
  } else if (nodesUsed_ >= kFixedPoolNodes) {
    return -1;
  }
  const int index = nodesUsed_++;
  Node node;
  node.x = x;
  node.y = y;
  nodes_.push_back(node);
  if (slot) {
    slot->search = search_;
    slot->node = index;
  } else {
    outsideNode_ = index;
  }
  return index;
}

bool CPathFinder::ExpandNeighbour(int current, int cost, int x, int y, int dir) {
  const int index = GetNode(x, y);
  if (index < 0) return false;
  Node& node = nodes_[size_t(index)];
  const Node& from = nodes_[size_t(current)];
  const int32_t newG = Saturate(int64_t(from.g) + cost);
  auto take = [&] {
    node.parent = current;
    node.g = newG;
    node.f = Saturate(int64_t(newG) + Estimate(x, y));
    node.dir = dir;
  };
  if (node.state == kNew) {
    take();
    node.state = kOpen;
    PushOpen(index);
  } else if (newG < node.g) {
    take();
    if (node.state == kClosed) {
      // Marked open again but not queued: it is not expanded a second time.
      node.state = kOpen;
    } else if (node.heapIndex > 0) {
      SiftUp(node.heapIndex, index);
    }
    // An open node that is not in the list (one reopened above) has no place
    // to move up from.
  }
  return true;
}

void CPathFinder::SiftUp(int32_t index, int node) {
  const int32_t f = nodes_[size_t(node)].f;
  while (index > 0) {
    const int32_t parent = (index - 1) / 2;
    const int up = open_[size_t(parent)];
    if (!(nodes_[size_t(up)].f > f)) break;
    open_[size_t(index)] = up;
    nodes_[size_t(up)].heapIndex = index;
    index = parent;
  }
  open_[size_t(index)] = node;
  nodes_[size_t(node)].heapIndex = index;
}

void CPathFinder::PushOpen(int node) {
  open_.push_back(node);
  SiftUp(int32_t(open_.size() - 1), node);
}

int CPathFinder::PopOpen() {
  const int top = open_[0];
  nodes_[size_t(top)].heapIndex = -1;
  const int last = open_.back();
  open_.pop_back();
  const int32_t len = int32_t(open_.size());
  if (len == 0) return top;
  // Move the hole at the top down to the bottom, always taking the child with
  // the smaller f (the right one on a tie), then drop the last entry into it.
  int32_t hole = 0;
  int32_t child = 0;
  auto moveUp = [&](int32_t from) {
    open_[size_t(hole)] = open_[size_t(from)];
    nodes_[size_t(open_[size_t(hole)])].heapIndex = hole;
    hole = from;
  };
  while (child < (len - 1) / 2) {
    child = 2 * (child + 1);
    if (nodes_[size_t(open_[size_t(child)])].f > nodes_[size_t(open_[size_t(child - 1)])].f) --child;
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
  goalX_ = goalX;
  goalY_ = goalY;
  if (startX == goalX && startY == goalY) return false;
  path.cursor_ = 0;
  Reset();
  const int width = GetWidth(), height = GetHeight();
  const size_t cells = size_t(width) * size_t(height);
  if (slots_.size() != cells) slots_.assign(cells, CellSlot{});
  // Only cells of the grid can be entered: a goal outside it is never reached,
  // and a start more than one cell outside it has no neighbour to step to.
  if (goalX < 0 || goalY < 0 || goalX >= width || goalY >= height) return false;
  if (startX < -1 || startY < -1 || startX > width || startY > height) return false;

  const int start = GetNode(startX, startY);
  if (start < 0) return false;
  {
    Node& n = nodes_[size_t(start)];
    n.state = kOpen;
    n.parent = -1;
    n.g = 0;
    n.f = Estimate(startX, startY);
    n.dir = 0;
  }
  PushOpen(start);

  while (!open_.empty()) {
    const int current = PopOpen();
    const int x = nodes_[size_t(current)].x, y = nodes_[size_t(current)].y;
    if (popTrace_) popTrace_->emplace_back(x, y);
    if (x == goalX && y == goalY) {
      WritePath(current, startTime, startX, startY, subX, subY, msPerCell, path);
      return true;
    }
    for (int dir : kNeighbourOrder) {
      const int nx = x + PathDirection::kDx[dir], ny = y + PathDirection::kDy[dir];
      if (CanStep(x, y, nx, ny, mode) && !ExpandNeighbour(current, PathDirection::kCost[dir], nx, ny, dir))
        return false;
    }
    nodes_[size_t(current)].state = kClosed;
  }
  return false;
}

void CPathFinder::WritePath(int goalNode, uint32_t startTime, int startX, int startY, int subX, int subY,
                            int msPerCell, CPathInfo& path) const {
  path.startX_ = startX <= 0 ? float(subX) / 16.0f : float(startX) - 0.5f + float(subX) / 16.0f;
  path.startY_ = startY <= 0 ? float(subY) / 16.0f : float(startY) - 0.5f + float(subY) / 16.0f;

  size_t count = 0;
  for (int n = goalNode; n >= 0; n = nodes_[size_t(n)].parent) ++count;
  path.steps_.resize(count);
  size_t i = count;
  for (int n = goalNode; n >= 0; n = nodes_[size_t(n)].parent) {
    const Node& node = nodes_[size_t(n)];
    path.steps_[--i] = PathStep{node.x, node.y, node.dir, 0};
  }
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
