#pragma once
// The floating windows of the sign boards in the window manager. A board
// object holds a handle; the handle names a window made here and added
// beneath every other window. The manager owns the windows and drops them at
// a map change: a handle whose window is no longer among the manager's
// windows (checked by pointer and serial, so a new window at a reused
// address is not taken for it) answers nothing and is forgotten.
#include <cstdint>
#include <map>
#include <string>

#include "world/signboards/SignBoardObjects.h"

class UIWindow;
class UIWindowMgr;

class ClientBoardWindows : public signboards::BoardWindows {
 public:
  explicit ClientBoardWindows(UIWindowMgr& manager) : manager_(manager) {}

  int32_t Attach(int32_t kind) override;
  bool Size(int32_t handle, int32_t& width, int32_t& height) const override;
  void Move(int32_t handle, int32_t x, int32_t y) override;
  void SetImage(int32_t handle, const std::string& uiPath) override;
  void SetBoardText(int32_t handle, const std::string& text, const std::string& colour) override;

  // Before the boards of a map are placed: the windows of the boards placed
  // before (still shown after a move within the same map, whose objects went
  // with the emptied world) are removed and every handle forgotten.
  void Reset();

 private:
  struct Entry {
    UIWindow* window = nullptr;
    uint32_t serial = 0;
    int32_t kind = 0;
  };
  const Entry* Live(int32_t handle) const;

  UIWindowMgr& manager_;
  std::map<int32_t, Entry> windows_;
  int32_t next_ = 1;
};
