#pragma once
// A block figure for the scenes of the character windows: the harness has no
// sprites of characters, so body, head, hair and headgears are drawn as
// coloured blocks that follow the look's numbers (hair dye, body palette,
// the three headgear views, the garment, the direction).
#include <cstdint>

#include "ui/core/UIWindow.h"

namespace uiharness {

struct FigureBlocks {
  int32_t headPalette = 0, bodyPalette = 0, bodyStyle = 0;
  int32_t lower = 0, upper = 0, middle = 0, garment = 0;
  int direction = 0;
};

inline void DrawFigureBlocks(UIWindow& w, const FigureBlocks& f, int x, int y) {
  static const uint32_t kHair[] = {0x50301C, 0xC8A03C, 0x2828A0, 0xB02828, 0x208040, 0x909090,
                                   0x603090, 0xE0E0E0, 0x804020, 0x101010, 0xD06090};
  static const uint32_t kCloth[] = {0x4668C8, 0x3C8C50, 0x8C3C3C, 0x70508C, 0xC89640};
  const uint32_t hair = kHair[(f.headPalette < 0 ? 0 : f.headPalette) % 11];
  const uint32_t cloth = f.bodyStyle ? 0x303030 : kCloth[(f.bodyPalette < 0 ? 0 : f.bodyPalette) % 5];
  const int side = (f.direction % 8 >= 4) ? -1 : 1;
  if (f.garment > 0) w.FillRect(x - 13, y - 52, 26, 40, 0x8C1420);
  w.FillRect(x - 5, y - 16, 4, 16, 0x3C2818);  // legs
  w.FillRect(x + 1, y - 16, 4, 16, 0x3C2818);
  w.FillRect(x - 9, y - 46, 18, 31, cloth);     // tunic
  w.FillRect(x - 12, y - 44, 3, 18, 0xF0C8AA);  // arms
  w.FillRect(x + 9, y - 44, 3, 18, 0xF0C8AA);
  w.FillRect(x - 8, y - 62, 16, 16, 0xF0C8AA);  // head
  w.FillRect(x - 8, y - 64, 16, 6, hair);
  w.FillRect(x + side * 3 - 1, y - 56, 2, 2, 0x101010);  // an eye shows the direction
  if (f.upper > 0) w.FillRect(x - 11, y - 70, 22, 7, 0x967828);
  if (f.middle > 0) w.FillRect(x - 8, y - 57, 16, 3, 0x202020);
  if (f.lower > 0) w.FillRect(x - 5, y - 50, 10, 3, 0xC03070);
}

}  // namespace uiharness
