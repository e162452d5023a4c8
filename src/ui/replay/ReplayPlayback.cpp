#include "ui/replay/ReplayPlayback.h"

#include "platform/ByteWriter.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr int32_t kOkControl = 179, kCancelControl = 180;
constexpr int32_t kShopMakeWindow = 41, kBuyingShopMakeWindow = 174;
constexpr int32_t kNavigationWindow = 203;
// The window a navigation route replaces (closed before the route is restored).
constexpr int32_t kRouteWindow = 26;

// A control notification of windows 41 and 174 replayed: their OK becomes the
// cancel of window 41, and is not replayed at all for window 174.
bool AdjustControl(int32_t windowId, int32_t& control) {
  if (control != kOkControl) return true;
  if (windowId == kBuyingShopMakeWindow) return false;
  if (windowId == kShopMakeWindow) control = kCancelControl;
  return true;
}

}  // namespace

bool PlayWindowEvent(UIWindowMgr& manager, std::span<const uint8_t> bytes) {
  std::optional<replay_events::WindowEvent> parsed = replay_events::ParseWindowEvent(bytes);
  if (!parsed) return false;
  replay_events::WindowEvent& event = *parsed;
  using namespace replay_events;
  switch (event.subType) {
    case kControlEvent:
    case kEvent913: {
      if (event.values.size() < (event.subType == kControlEvent ? 4u : 5u)) return false;
      int32_t control = event.values[0];
      if (!AdjustControl(event.windowId, control)) return false;
      UIWindow* window = manager.GetWindow(event.windowId);
      if (!window) return false;
      // A 913 event names its message by number in the record.
      const WindowMsg message =
          event.subType == kControlEvent ? WindowMsg::Command : static_cast<WindowMsg>(event.values[4]);
      window->SendMsg(nullptr, message, control, event.values[1], event.values[2], event.values[3]);
      return true;
    }
    case kEditTexts: {
      UIWindow* window = manager.GetWindow(event.windowId);
      if (!window) return false;
      std::vector<uint8_t> record;
      size_t size = 4;
      for (const std::string& text : event.texts) size += 4 + text.size();
      record.resize(size);
      platform::ByteWriter out(record.data(), record.size());
      out.I32(1);
      for (const std::string& text : event.texts) {
        out.I32(int32_t(text.size()));
        out.Bytes(text.data(), text.size());
      }
      return window->ApplyEditTexts(record.data(), record.size()) != 0;
    }
    case kEvent908: {
      if (event.windowId != kNavigationWindow || event.values.size() < 2) return false;
      UIWindow* window = manager.GetWindow(kNavigationWindow);
      if (!window) return false;
      // The record names the message by number.
      window->SendMsg(nullptr, static_cast<WindowMsg>(event.values[0]), event.values[1],
                      reinterpret_cast<intptr_t>(event.text.c_str()));
      return true;
    }
    case kBlockEvent: {
      // A navigation route: the navigation service takes it from a copy of
      // the block (it refreshes the navigation window's list itself).
      const std::vector<uint8_t> route(event.block.begin(), event.block.end());
      manager.DeleteWindow(kRouteWindow);
      manager.Context().mode.RestoreNaviRoute(route);
      return true;
    }
    case kNaviStart: {
      // A navigation the player started: the target and its six values.
      const std::vector<int32_t>& v = event.values;
      manager.Context().mode.StartNavigation(event.text, v[0], v[1], v[2], v[3], v[4], v[5]);
      return true;
    }
    case kMapSearch:
      // A map (or a cell of it) the player looked up.
      manager.Context().mode.SetNaviMapTarget(event.text, event.values[0], event.values[1]);
      return true;
    case kWindowOpen:
      return manager.MakeWindow(event.windowId) != nullptr;
    case kWindowClose:
      return manager.CloseWindow(event.windowId);
    default:
      return false;
  }
}
