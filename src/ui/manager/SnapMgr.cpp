/*
 * Keeps windows that touch edge to edge linked as neighbours, so that a group moves together with
 * its anchor window and a resized window shifts the stack beside it. The manager owns the members,
 * while neighbour lists hold plain pointers that are kept in both directions. Links come from
 * window positions, so they are rebuilt after a drag or a resize. Graph walks mark members as
 * visited, and the marks must be cleared before each new walk.
 */
#include "ui/manager/SnapMgr.h"

#include <algorithm>
#include <cstdlib>

#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr int kReach = 10;
// Pairs edge 0 with 2 and 1 with 3, so a link stored on one side is mirrored on the other.
constexpr int kOpposite[4] = {2, 3, 0, 1};

bool Within(int a, int b) { return std::abs(a - b) <= kReach; }
// The ends are inclusive: spans 0 to 50 and 50 to 80 overlap, so windows meeting only at a corner
// count.
bool Overlap(const SnapEdge& a, const SnapEdge& b) { return a.from <= b.to && b.from <= a.to; }
bool SpansOverlap(int a0, int a1, int b0, int b1) { return a0 <= b1 && b0 <= a1; }

}  // namespace

// --- SnapRect ---

void SnapRect::Set(int x, int y, int width, int height) {
  left = {x, y, y + height};
  right = {x + width, y, y + height};
  top = {y, x, x + width};
  bottom = {y + height, x, x + width};
}

void SnapRect::SwapSides() {
  std::swap(left, right);
  std::swap(top, bottom);
}

// Computes the shift that brings w against r. With w's right edge at 195 and r's left edge at 200,
// ox becomes 5. Once the sides snap, tops or bottoms within reach are aligned too. The second half
// does the same for stacked windows and overwrites what the first half found when it snaps as
// well.
void SnapRect::SnapTest(const SnapRect& r, const SnapRect& w, int* ox, int* oy) {
  *ox = 0;
  *oy = 0;
  if (Overlap(w.right, r.left)) {
    bool snapped = true;
    if (Within(w.right.pos, r.left.pos))
      *ox = r.left.pos - w.right.pos;
    else if (Within(w.left.pos, r.right.pos))
      *ox = r.right.pos - w.left.pos;
    else
      snapped = false;
    if (snapped) {
      if (Within(w.top.pos, r.top.pos))
        *oy = r.top.pos - w.top.pos;
      else if (Within(w.bottom.pos, r.bottom.pos))
        *oy = r.bottom.pos - w.bottom.pos;
    }
  }
  if (!Overlap(w.bottom, r.top)) return;
  if (Within(w.bottom.pos, r.top.pos))
    *oy = r.top.pos - w.bottom.pos;
  else if (Within(w.top.pos, r.bottom.pos))
    *oy = r.bottom.pos - w.top.pos;
  else
    return;
  if (Within(w.left.pos, r.left.pos))
    *ox = r.left.pos - w.left.pos;
  else if (Within(w.right.pos, r.right.pos))
    *ox = r.right.pos - w.right.pos;
}

// --- SnapObject ---

int SnapObject::TouchingEdge(const SnapObject& other) const {
  const UIWindow& a = *window;
  const UIWindow& b = *other.window;
  const int aRight = a.GetX() + a.GetWidth(), aBottom = a.GetY() + a.GetHeight();
  const int bRight = b.GetX() + b.GetWidth(), bBottom = b.GetY() + b.GetHeight();
  const bool vertical = SpansOverlap(a.GetY(), aBottom, b.GetY(), bBottom);
  const bool horizontal = SpansOverlap(a.GetX(), aRight, b.GetX(), bRight);
  if (a.GetX() == bRight && vertical) return kSnapLeft;
  if (aRight == b.GetX() && vertical) return kSnapRight;
  if (a.GetY() == bBottom && horizontal) return kSnapAbove;
  if (aBottom == b.GetY() && horizontal) return kSnapBelow;
  return -1;
}

// Depth-first search that needs cleared marks. The visited test comes first, so circles of
// neighbours end the walk.
bool SnapObject::IsConnectedTo(SnapObject* target) {
  if (visited) return false;
  if (this == target) return true;
  visited = 1;
  for (auto& list : neighbours)
    for (SnapObject* n : list)
      if (n->IsConnectedTo(target)) return true;
  return false;
}

// Marks the start first, so the target must be reached through another member; a member is not
// attached to itself.
bool SnapObject::IsConnectedThroughNeighbour(SnapObject* target) {
  if (visited || this == target) return false;
  visited = 1;
  for (auto& list : neighbours)
    for (SnapObject* n : list)
      if (n->IsConnectedTo(target)) return true;
  return false;
}

void SnapObject::RemoveNeighbour(SnapObject* other) {
  for (auto& list : neighbours) {
    auto it = std::find(list.begin(), list.end(), other);
    if (it != list.end()) list.erase(it);
  }
}

// The mark keeps a window reached along two paths from moving twice. The neighbour list is copied
// because the loop must survive changes to it during the recursion.
void SnapObject::MoveChain(UIWindowMgr& manager, int dx, int dy, int edge) {
  if (edge < 0 || edge > 3 || visited) return;
  visited = 1;
  window->UIWindow::Move(window->GetX() + dx, window->GetY() + dy);
  manager.GetWindowSnapInfo(window);
  for (SnapObject* n : std::vector<SnapObject*>(neighbours[edge])) n->MoveChain(manager, dx, dy, edge);
}

// Adds this window's height to those stacked on one edge, following a single neighbour per step,
// the last linked one with a positive height. Heights 100, 50 and 30 give 180.
int SnapObject::ChainHeight(int edge) const {
  int sum = window->GetHeight();
  const SnapObject* at = this;
  // Windows of positive height cannot stack in a circle; the bound only
  // keeps degenerate layouts from looping.
  for (int hops = 0; hops < 4096; ++hops) {
    const SnapObject* next = nullptr;
    for (auto it = at->neighbours[edge].rbegin(); it != at->neighbours[edge].rend(); ++it)
      if ((*it)->window->GetHeight() > 0) {
        next = *it;
        break;
      }
    if (!next) break;
    sum += next->window->GetHeight();
    at = next;
  }
  return sum;
}

bool SnapObject::IsAboveOrSame(SnapObject* target) {
  if (this == target) return true;
  for (SnapObject* n : neighbours[kSnapAbove])
    if (n != this && n->IsAboveOrSame(target)) return true;
  return false;
}

// --- CSnapMgr ---

CSnapMgr::~CSnapMgr() = default;

SnapObject* CSnapMgr::Find(const UIWindow* window) const {
  for (const auto& m : members_)
    if (m->window == window) return m.get();
  return nullptr;
}

// A window that is already a member is returned without becoming the anchor, and a second anchor
// is refused with nullptr. Links to the anchor arise when other members register or links are
// rebuilt.
SnapObject* CSnapMgr::RegisterAnchor(UIWindow* window) {
  if (SnapObject* existing = Find(window)) return existing;
  if (anchor_) return nullptr;
  members_.push_back(std::make_unique<SnapObject>(window));
  anchor_ = members_.back().get();
  return anchor_;
}

SnapObject* CSnapMgr::Register(UIWindow* window) {
  if (anchor_ && anchor_->window == window) return anchor_;
  if (SnapObject* existing = Find(window)) return existing;
  auto member = std::make_unique<SnapObject>(window);
  SnapObject* raw = member.get();
  // Linked before it joins the list, so the new member is not compared with itself.
  RebuildLinks(raw);
  members_.push_back(std::move(member));
  return raw;
}

void CSnapMgr::Unregister(UIWindow* window) {
  SnapObject* member = Find(window);
  if (anchor_ && anchor_->window == window) anchor_ = nullptr;
  if (!member) return;
  // The other members' plain pointers must go before the erase destroys the object.
  for (auto& m : members_)
    if (m.get() != member) m->RemoveNeighbour(member);
  members_.erase(std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == member; }));
}

void CSnapMgr::Clear() {
  members_.clear();
  anchor_ = nullptr;
}

void CSnapMgr::ClearVisited() {
  for (auto& m : members_) m->visited = 0;
}

bool CSnapMgr::IsAttachedToAnchor(const UIWindow* window) {
  if (!anchor_ || anchor_->window == window) return false;
  ClearVisited();
  SnapObject* member = Find(window);
  return member && member->IsConnectedThroughNeighbour(anchor_);
}

bool CSnapMgr::AreConnected(const UIWindow* a, const UIWindow* b) {
  ClearVisited();
  SnapObject* ma = Find(a);
  SnapObject* mb = Find(b);
  if (!ma || !mb) return false;
  return ma->IsConnectedTo(mb);
}

std::vector<SnapObject*> CSnapMgr::AttachedMembers() {
  std::vector<SnapObject*> out;
  for (auto& m : members_)
    if (IsAttachedToAnchor(m->window)) out.push_back(m.get());
  return out;
}

void CSnapMgr::BeginDrag(UIWindow* window) {
  if (!IsAnchor(window)) return;
  for (SnapObject* m : AttachedMembers()) m->window->BeginDrag();
}

void CSnapMgr::EndDrag(UIWindow* window) {
  if (!IsRegistered(window)) return;
  // All members are relinked, since dragging the anchor moves the attached windows as well.
  for (auto& m : members_) RebuildLinks(m.get());
}

void CSnapMgr::GetGroupSnapOffset(UIWindow* window, int dx, int dy, int* gx, int* gy) {
  *gx = 0;
  *gy = 0;
  if (!IsAnchor(window)) return;
  // Really moves each attached window, then keeps the largest offset per axis regardless of sign:
  // 3 and -7 give -7.
  for (SnapObject* m : AttachedMembers()) {
    m->window->DragBy(dx, dy);
    int nx = 0, ny = 0;
    manager_.GetSnapOffset(m->window, &nx, &ny, true);
    if (std::abs(*gx) < std::abs(nx)) *gx = nx;
    if (std::abs(*gy) < std::abs(ny)) *gy = ny;
  }
}

void CSnapMgr::MoveAttached(UIWindow* window, int dx, int dy) {
  if (!IsAnchor(window)) return;
  for (SnapObject* m : AttachedMembers()) {
    m->window->DragBy(dx, dy);
    manager_.GetWindowSnapInfo(m->window);
  }
}

void CSnapMgr::OnWindowResized(UIWindow* window, int dx, int dy, int edge) {
  ClearVisited();
  SnapObject* s = Find(window);
  if (!s) return;
  if (edge != -1 && !s->visited) {
    s->visited = 1;
    const int up = s->ChainHeight(kSnapAbove);
    const int down = s->ChainHeight(kSnapBelow);
    const int y = window->GetY(), height = window->GetHeight();
    const int screenHeight = manager_.ScreenHeight();
    // Both chain heights include the window itself, so this is the top of the stack: y 150, height
    // 50 and up 200 give 0. With pushOn set, the window stays and only the neighbours on the edge
    // move.
    bool pushOn = y + height - up == 0;
    if (!pushOn && s == anchor_ && y - dy + down != screenHeight) pushOn = true;
    if (!pushOn) {
      if (edge == kSnapBelow) {
        bool aboveAnchor = false;
        if (anchor_ && s != anchor_)
          for (SnapObject* n : anchor_->neighbours[kSnapAbove])
            if (n->IsAboveOrSame(s)) aboveAnchor = true;
        if (aboveAnchor || y - dy + down == screenHeight) {
          // A stack resting on the screen bottom cannot grow down, so the shift turns upward. With
          // y 500, dy 20, down 120 and a screen height of 600, the window and those above it move
          // by -20.
          dy = -dy;
          edge = kSnapAbove;
        } else {
          pushOn = true;
        }
      }
      if (!pushOn && edge == kSnapAbove) {
        window->UIWindow::Move(window->GetX() + dx, window->GetY() + dy);
        manager_.GetWindowSnapInfo(window);
      }
    }
    if (edge >= 0 && edge <= 3)
      for (SnapObject* n : std::vector<SnapObject*>(s->neighbours[edge])) n->MoveChain(manager_, dx, dy, edge);
  }
  // Runs for edge -1 too, where nothing is pushed but contacts may have changed.
  for (auto& m : members_) RebuildLinks(m.get());
}

void CSnapMgr::RebuildLinks(SnapObject* member) {
  auto relink = [&](SnapObject* m) {
    // Old links are dropped on both sides first, so relinking adds no duplicates and separated
    // windows lose their link.
    member->RemoveNeighbour(m);
    m->RemoveNeighbour(member);
    const int edge = member->TouchingEdge(*m);
    if (edge == -1) return;
    member->neighbours[edge].push_back(m);
    m->neighbours[kOpposite[edge]].push_back(member);
  };
  for (auto& m : members_) relink(m.get());
}
