// Map files: the walkable-cell grid and the world file with its objects.
#include "FuzzSupport.h"
#include "resource/AttrRes.h"
#include "resource/WorldRes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  fuzz::Exact bytes(data + 1, size - 1);
  // An odd first byte picks the cell grid, an even one the world file.
  if (data[0] & 1) {
    C3dAttr attr;
    if (attr.LoadFromMemory(bytes.data(), bytes.size())) {
      float low, high;
      attr.GetHeightRange(-1, -1, attr.Width(), attr.Height(), low, high);
      // Cells one step outside the grid are asked for too. The limit of 32 bounds the work: a grid
      // 400 wide is asked for x from -1 to 31.
      for (int y = -1; y <= attr.Height() && y < 32; ++y)
        for (int x = -1; x <= attr.Width() && x < 32; ++x) attr.IsWalkable(x, y);
      attr.GetHeight(3.0f, -4.0f);
    }
  } else {
    C3dWorldRes world;
    world.LoadFromMemory(bytes.data(), bytes.size());
  }
  return 0;
}
