#pragma once
// The client state's way to the window manager.
#include <cstdint>
#include <string_view>

#include "client/Later.h"
#include "state/StateNotify.h"

class UIWindowMgr;

// The client state's way to the window manager.
class ManagerStateWindows : public state::StateWindows {
 public:
  // The window manager while it exists (made after the client state).
  explicit ManagerStateWindows(const Later<UIWindowMgr>& manager) : manager_(manager) {}
  bool SendToWindow(state::StateWindow window, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) override;
  void RefreshAndInvalidate(state::StateWindow window) override;
  void RefreshWindows() override;
  void SendMsg(int type, std::string_view text, uint32_t colour, int filter) override;
  void RebuildMiniPartyWindows() override;
  // The item windows (8, 36, 159, 334) rebuild.
  void SendRefreshToInfoWnds() override;
  // The swap panel of the equipment window (10), when both exist.
  void RefreshEquipSwapPanel() override;

 private:
  const Later<UIWindowMgr>& manager_;
};
