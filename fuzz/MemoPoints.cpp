// The minimap's memo files: the points of a file's contents.
#include <string_view>

#include "FuzzSupport.h"
#include "ui/status/UIMiniMapWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  const std::string_view contents(reinterpret_cast<const char*>(data), size);
  for (const MemoPoint& point : ReadMemoPoints(contents, 516, 559))
    if (point.x <= 0 || point.y <= 0 || point.x > 516 || point.y > 559) __builtin_trap();
  return 0;
}
