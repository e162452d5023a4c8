#pragma once
// Window snapping: the four edges of a window as the edge test sees them, and
// the docking group of registered frame windows (the basic-information window
// as the anchor and the windows docked to it). Every two registered windows
// whose edges touch are linked; dragging the anchor drags every window linked
// to it, directly or through others, and a docked window that changes its
// height moves the column of windows stacked on it.
//
// The window manager owns one snapping manager and keeps the snapping record
// of every frame window (UIWindowMgr::GetSnapOffset, GetWindowSnapInfo).
#include <cstdint>
#include <memory>
#include <vector>

class UIWindow;
class UIWindowMgr;

// One edge: its position and the extent it covers along the other axis.
struct SnapEdge {
  int32_t pos = 0, from = 0, to = 0;
};

struct SnapRect {
  SnapEdge left, right, top, bottom;

  void Set(int x, int y, int width, int height);
  // Left with right and top with bottom: the screen's record, so that the
  // screen's borders pull a window's edges from the inside.
  void SwapSides();
  // The offset that moves the record `moving` onto `other` (0, 0 when no edge
  // is within 10 pixels).
  static void SnapTest(const SnapRect& other, const SnapRect& moving, int* ox, int* oy);
};

// Edge codes of the neighbour lists: 0 left, 1 above, 2 right, 3 below.
enum SnapSide : int { kSnapLeft = 0, kSnapAbove = 1, kSnapRight = 2, kSnapBelow = 3 };

class SnapObject {
 public:
  explicit SnapObject(UIWindow* window) : window(window) {}
  virtual ~SnapObject() = default;

  // The side of this window on which the other touches it, or -1.
  int TouchingEdge(const SnapObject& other) const;
  bool IsConnectedTo(SnapObject* target);
  bool IsConnectedThroughNeighbour(SnapObject* target);
  void RemoveNeighbour(SnapObject* other);
  void MoveChain(UIWindowMgr& manager, int dx, int dy, int edge);
  int ChainHeight(int edge) const;
  bool IsAboveOrSame(SnapObject* target);

  UIWindow* window;                       // not owned
  std::vector<SnapObject*> neighbours[4];  // not owned
  int32_t visited = 0;
};

class CSnapMgr {
 public:
  explicit CSnapMgr(UIWindowMgr& manager) : manager_(manager) {}
  virtual ~CSnapMgr();
  CSnapMgr(const CSnapMgr&) = delete;
  CSnapMgr& operator=(const CSnapMgr&) = delete;

  SnapObject* RegisterAnchor(UIWindow* window);
  SnapObject* Register(UIWindow* window);
  void Unregister(UIWindow* window);
  void Clear();
  bool IsRegistered(const UIWindow* window) const { return Find(window) != nullptr; }
  bool IsAnchor(const UIWindow* window) const { return anchor_ && anchor_->window == window; }
  bool IsAttachedToAnchor(const UIWindow* window);
  bool AreConnected(const UIWindow* a, const UIWindow* b);
  void BeginDrag(UIWindow* window);
  void EndDrag(UIWindow* window);
  // The largest screen-edge offsets of the windows attached to the anchor
  // when they are placed on trial at their drag origins plus (dx, dy).
  void GetGroupSnapOffset(UIWindow* window, int dx, int dy, int* gx, int* gy);
  void MoveAttached(UIWindow* window, int dx, int dy);
  // Moves the column docked to a window whose height changed by dy (edge 3).
  void OnWindowResized(UIWindow* window, int dx, int dy, int edge);
  void RebuildLinks(SnapObject* member);

  SnapObject* Find(const UIWindow* window) const;
  size_t MemberCount() const { return members_.size(); }

 private:
  void ClearVisited();
  std::vector<SnapObject*> AttachedMembers();

  UIWindowMgr& manager_;
  SnapObject* anchor_ = nullptr;
  std::vector<std::unique_ptr<SnapObject>> members_;
};
