#pragma once
// The item-reform window as the map-server handlers reach it: whether an item
// offers reforms, the window filled for a reform item, a notice in it, and
// the item made shown in the item description window.
#include <cstdint>
#include <string_view>

#include "mode/router/PortCalls.h"

class ReformPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;

  virtual bool IsReformItem(uint32_t itemId) { return Ask<bool>("reform item", itemId); }
  // The reform window, just made, lists the candidates of a reform item.
  virtual void FillReform(uint32_t itemId) { Record("fill reform", journal::Field("item", itemId)); }
  virtual void ShowReformNotice(std::string_view text) { Record("reform notice", text); }
  // The inventory item at an index in the item description window (nothing
  // without one).
  virtual void ShowMadeItem(uint16_t index) { Record("show made item", journal::Field("index", index)); }
};
