#include "harness/TextLog.h"

#include <algorithm>

#include "3dlib/text/DC.h"

namespace uiharness {

void TextLog::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                       uint32_t colour) {
  font_.DrawText(surface, x, y, text, font, colour);
  Surface& kept = surfaces_[&surface];
  if (kept.frame != frame_) {
    kept.frame = frame_;
    kept.texts.clear();
  }
  Drawn drawn;
  drawn.x = x;
  drawn.y = y;
  drawn.text = std::string(text);
  font_.MeasureText(text, font, &drawn.width, &drawn.height);
  FindInk(drawn, font);
  // A shadow or an outline draws the same text again one pixel away: one
  // text, spanning both.
  for (Drawn& before : kept.texts)
    if (before.text == drawn.text && before.y >= y - 1 && before.y <= y + 1 && before.x >= x - 1 &&
        before.x <= x + 1) {
      if (drawn.HasInk()) {
        if (!before.HasInk()) {
          before.inkLeft = drawn.inkLeft, before.inkTop = drawn.inkTop;
          before.inkRight = drawn.inkRight, before.inkBottom = drawn.inkBottom;
        }
        before.inkLeft = std::min(before.inkLeft, drawn.inkLeft);
        before.inkTop = std::min(before.inkTop, drawn.inkTop);
        before.inkRight = std::max(before.inkRight, drawn.inkRight);
        before.inkBottom = std::max(before.inkBottom, drawn.inkBottom);
      }
      const int right = std::max(before.x + before.width, x + drawn.width);
      const int bottom = std::max(before.y + before.height, y + drawn.height);
      before.x = std::min(before.x, x);
      before.y = std::min(before.y, y);
      before.width = right - before.x;
      before.height = bottom - before.y;
      return;
    }
  kept.texts.push_back(std::move(drawn));
}

void TextLog::FindInk(Drawn& drawn, const ui::FontSpec& font) {
  // Room around the measured box for glyphs that reach past it.
  constexpr int kMargin = 8;
  constexpr uint32_t kBlank = 0xFF010203u;
  if (drawn.width <= 0 || drawn.height <= 0 || drawn.width > 4096 || drawn.height > 512) return;
  CDCBitmap scratch(unsigned(drawn.width + 2 * kMargin), unsigned(drawn.height + 2 * kMargin), nullptr, kBlank);
  std::fill(scratch.GetPixels(), scratch.GetPixels() + scratch.GetWidth() * scratch.GetHeight(), kBlank);
  font_.DrawText(scratch, kMargin, kMargin, drawn.text, font, 0x00FFFFFF);
  const int width = int(scratch.GetWidth()), height = int(scratch.GetHeight());
  int left = width, top = height, right = 0, bottom = 0;
  const uint32_t* pixels = scratch.GetPixels();
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px)
      if (pixels[py * width + px] != kBlank) {
        left = std::min(left, px);
        top = std::min(top, py);
        right = std::max(right, px + 1);
        bottom = std::max(bottom, py + 1);
      }
  if (right <= left) return;
  drawn.inkLeft = drawn.x + left - kMargin;
  drawn.inkTop = drawn.y + top - kMargin;
  drawn.inkRight = drawn.x + right - kMargin;
  drawn.inkBottom = drawn.y + bottom - kMargin;
}

const std::vector<TextLog::Drawn>& TextLog::On(const CDCBitmap* surface) const {
  static const std::vector<Drawn> kNone;
  auto it = surfaces_.find(surface);
  return it == surfaces_.end() ? kNone : it->second.texts;
}

}  // namespace uiharness
