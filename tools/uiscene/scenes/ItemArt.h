#pragma once
// The scenes' synthetic art: the interface folders' names, a bitmap drawn
// pixel by pixel, framed blocks, the check boxes and message box most windows
// share, and the items' round icons with their names.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "harness/SceneWindows.h"

namespace uiharness::item_art {

inline const std::string kUi = "유저인터페이스\\";
inline const std::string kBasic = kUi + "basic_interface\\";

inline std::shared_ptr<CBitmapRes> Art(int width, int height, const std::function<uint32_t(int, int)>& pixel) {
  return std::make_shared<SyntheticBitmap>(width, height, pixel);
}

// A block of one colour inside a one-pixel rim.
inline std::shared_ptr<CBitmapRes> Block(int width, int height, uint32_t fill, uint32_t rim) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == width - 1 || y == height - 1 ? rim : fill;
  });
}

// The check boxes drawn with a blue cross when ticked.
template <class Bitmaps>
void AddCrossCheckBoxArt(Bitmaps& b) {
  b[kUi + "checkbox_1.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 11 || y == 11) return 0xFF404040;
    return (x == y || x == 11 - y) ? 0xFF2050A0 : 0xFFFFFFFF;
  });
  b[kUi + "checkbox_0.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF404040);
}

// The check boxes drawn with a green stroke when ticked.
template <class Bitmaps>
void AddStrokeCheckBoxArt(Bitmaps& b) {
  b[kUi + "checkbox_1.bmp"] = Art(12, 12, [](int x, int y) -> uint32_t {
    return x == 0 || y == 0 || x == 11 || y == 11 ? 0xFF505050 : (std::abs(x - y) <= 1 ? 0xFF206020 : 0xFFFFFFFF);
  });
  b[kUi + "checkbox_0.bmp"] = Block(12, 12, 0xFFFFFFFF, 0xFF505050);
}

// The small question box with a blue title strip.
template <class Bitmaps>
void AddMessageBoxArt(Bitmaps& b) {
  b[kUi + "win_msgbox.bmp"] = Art(280, 120, [](int x, int y) -> uint32_t {
    if (x == 0 || y == 0 || x == 279 || y == 119) return 0xFF606060;
    return y < 17 ? 0xFFB0C4E0 : 0xFFF0ECE4;
  });
}

// A 24 x 24 icon: a disc in the colour on a magenta (keyed) ground.
inline std::shared_ptr<CBitmapRes> Icon(uint32_t colour) {
  return Art(24, 24, [=](int x, int y) -> uint32_t {
    const int dx = x - 12, dy = y - 12;
    if (dx * dx + dy * dy > 100) return 0xFFFF00FF;
    return dx * dx + dy * dy > 72 ? 0xFF303030 : colour;
  });
}

// Names an item in the table and gives it an icon drawn in the colour.
template <class Table, class Bitmaps>
void NameItem(Table& table, Bitmaps& b, int32_t id, const char* name, const char* resource,
              uint32_t colour) {
  table[id].identifiedName = table[id].unidentifiedName = name;
  table[id].identifiedResource = table[id].unidentifiedResource = resource;
  b[kUi + "item\\" + resource + ".bmp"] = Icon(colour);
}

// The answer boxes' art: the message box and the three looks of the OK and
// Cancel buttons (42 x 20).
template <typename Bitmaps>
void AddAnswerBoxArt(Bitmaps& b) {
  AddMessageBoxArt(b);
  const struct {
    const char* stem;
    uint32_t fill, mark;
  } buttons[] = {{"btn_ok", 0xFFD8E8D0, 0xFF206020}, {"btn_cancel", 0xFFE8D8D0, 0xFF802020}};
  for (const auto& s : buttons)
    for (const char* look : {"", "_a", "_b"})
      b[kUi + s.stem + look + ".bmp"] = Art(42, 20, [=](int x, int y) -> uint32_t {
        if (x == 0 || y == 0 || x == 41 || y == 19) return 0xFF505050;
        return std::abs(x - 21) <= 5 && std::abs(y - 10) <= 1 ? s.mark : s.fill;
      });
}

}  // namespace uiharness::item_art
