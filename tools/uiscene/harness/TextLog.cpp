#include "harness/TextLog.h"

#include <algorithm>

#include "3dlib/text/DC.h"

namespace uiharness {

void TextLog::DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                       uint32_t colour) {
  font_.DrawText(surface, x, y, text, font, colour);
  if (!keeping_) return;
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
  FindInk(drawn, font, colour, surface);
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
      before.solid.insert(before.solid.end(), drawn.solid.begin(), drawn.solid.end());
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

void TextLog::FindInk(Drawn& drawn, const ui::FontSpec& font, uint32_t colour, const CDCBitmap& surface) {
  // Room around the measured box for glyphs that reach past it; two
  // backgrounds tell the pixels a glyph covers fully (the same on both) from
  // those it blends.
  constexpr int kMargin = 8;
  constexpr uint32_t kBackgrounds[2] = {0xFF010203u, 0xFFFEFDFCu};
  constexpr size_t kSamples = 48;
  if (drawn.width <= 0 || drawn.height <= 0 || drawn.width > 4096 || drawn.height > 512) return;
  const int width = drawn.width + 2 * kMargin, height = drawn.height + 2 * kMargin;
  std::vector<std::vector<uint32_t>> pictures;
  for (uint32_t background : kBackgrounds) {
    CDCBitmap scratch(unsigned(width), unsigned(height), nullptr, background);
    std::fill(scratch.GetPixels(), scratch.GetPixels() + size_t(width) * size_t(height), background);
    font_.DrawText(scratch, kMargin, kMargin, drawn.text, font, colour);
    pictures.emplace_back(scratch.GetPixels(), scratch.GetPixels() + size_t(width) * size_t(height));
  }
  int left = width, top = height, right = 0, bottom = 0;
  std::vector<Drawn::Pixel> solid;
  for (int py = 0; py < height; ++py)
    for (int px = 0; px < width; ++px) {
      const size_t at = size_t(py) * size_t(width) + size_t(px);
      const uint32_t a = pictures[0][at], b = pictures[1][at];
      if (a == kBackgrounds[0] && b == kBackgrounds[1]) continue;
      left = std::min(left, px);
      top = std::min(top, py);
      right = std::max(right, px + 1);
      bottom = std::max(bottom, py + 1);
      const int sx = drawn.x + px - kMargin, sy = drawn.y + py - kMargin;
      if (a == b && sx >= 0 && sy >= 0 && sx < int(surface.GetWidth()) && sy < int(surface.GetHeight()))
        solid.push_back({sx, sy, a & 0x00FFFFFFu});
    }
  if (right <= left) return;
  drawn.inkLeft = drawn.x + left - kMargin;
  drawn.inkTop = drawn.y + top - kMargin;
  drawn.inkRight = drawn.x + right - kMargin;
  drawn.inkBottom = drawn.y + bottom - kMargin;
  const size_t step = std::max<size_t>(1, solid.size() / kSamples);
  for (size_t i = 0; i < solid.size(); i += step) drawn.solid.push_back(solid[i]);
}

std::vector<TextLog::Drawn> TextLog::On(const CDCBitmap* surface) const {
  std::vector<Drawn> shown;
  auto it = surfaces_.find(surface);
  if (!surface || it == surfaces_.end()) return shown;
  const uint32_t* pixels = surface->GetPixels();
  const int width = int(surface->GetWidth()), height = int(surface->GetHeight());
  for (const Drawn& drawn : it->second.texts) {
    // Half of the glyphs' solid pixels on the surface still there: the text
    // is shown (later drawing may cover some of it). A text none of whose
    // glyphs fall on the surface is not shown (it was drawn on another
    // surface that had the same place in memory).
    size_t inside = 0, held = 0;
    for (const Drawn::Pixel& p : drawn.solid) {
      if (p.x >= width || p.y >= height) continue;  // the surface was made smaller
      ++inside;
      if (pixels && (pixels[size_t(p.y) * size_t(width) + size_t(p.x)] & 0x00FFFFFFu) == p.rgb) ++held;
    }
    if (inside > 0 && held * 2 >= inside) shown.push_back(drawn);
  }
  return shown;
}

}  // namespace uiharness
