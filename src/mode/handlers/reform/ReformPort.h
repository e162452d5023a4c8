#pragma once
// The item-reform window as the map-server handlers reach it: whether an item
// offers reforms, the window filled for a reform item, a notice in it, and
// the item made shown in the item description window.
#include <cstdint>
#include <string_view>

class ReformPort {
 public:
  virtual ~ReformPort() = default;

  virtual bool IsReformItem(uint32_t itemId) = 0;
  // The reform window, just made, lists the candidates of a reform item.
  virtual void FillReform(uint32_t itemId) = 0;
  virtual void ShowReformNotice(std::string_view text) = 0;
  // The inventory item at an index in the item description window (nothing
  // without one).
  virtual void ShowMadeItem(uint16_t index) = 0;
};
