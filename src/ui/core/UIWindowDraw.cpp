// Drawing on a window's surface, money colours and sprite quads.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "3dlib/text/DC.h"
#include "math/Math3d.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "ui/core/UIWindow.h"

namespace {

// A COLORREF as a surface pixel (the alpha byte as given: text-like drawing
// leaves it 0).
uint32_t PixelOf(uint32_t colour) {
  // Red and blue trade places while green and the top byte stay put: 0x00112233 becomes
  // 0x00332211.
  return (colour & 0xFF00FF00u) | (colour & 0xFF) << 16 | ((colour >> 16) & 0xFF);
}

}  // namespace

bool UIWindow::ContainsLinkTag(std::string text) {
  // The search is case-sensitive and looks for opening tags alone, so an unclosed link still
  // counts. The closing bracket is part of each pattern, which is why ITEM and ITEML both need an
  // entry.
  for (const char* tag : {"<URL>", "<ITEM>", "<TIPBOX>", "<NAVI>", "<ITEML>", "<QUEST>"})
    if (text.find(tag) != std::string::npos) return true;
  return false;
}

// Picks the colours of the first band whose lower limit the amount reaches. 1500 passes over the
// larger limits and stops at 1000, giving text 0x00FFFF with outline 0x0000FF. Amounts below 10,
// zero and negative ones included, take the final pair.
MoneyColors UIWindow::GetMoneyColor(int64_t amount) {
  struct Band {
    int64_t from;
    uint32_t text;
    // Signed and 64 bits wide so that -1 can mean no outline while 0x000000 remains a usable
    // outline colour.
    int64_t outline;
  };
  // Must stay sorted from the largest limit down, because the loop takes the first match; a small
  // limit placed early would hide the bands after it.
  static constexpr Band kBands[] = {
      {1000000000, 0x7F00FF, 0x0000FF}, {100000000, 0x64C8C8, 0x000000}, {10000000, 0x0000FF, -1},
      {1000000, 0x00FF00, 0x000000},    {100000, 0xFF0000, -1},          {10000, 0xFF1EFF, -1},
      {1000, 0x00FFFF, 0x0000FF},       {100, 0xFFFF00, 0xFF0000},       {10, 0xC800C8, 0xFF0000},
  };
  for (const Band& band : kBands)
    if (amount >= band.from) return {band.text, band.outline};
  return {0xFFFF00, 0x000000};
}

void UIWindow::ClearDC(uint32_t colour) {
  if (surface_) surface_->Fill(nullptr, colour);
}

// Passes the edges on as given, without the clipping to the window's size that FillRect does.
void UIWindow::FillRectRaw(const WindowRect& rect, uint32_t colour) {
  if (!surface_) return;
  DcRect r{rect.left, rect.top, rect.right, rect.bottom};
  surface_->Fill(&r, colour);
}

void UIWindow::FillRect(int x, int y, int width, int height, uint32_t colour) {
  if (!surface_) return;
  // The far edges come from the unclipped x and y, so a box hanging over the left side is cut and
  // not shifted. With width_ 100, x -5 and width 20 fill columns 0 to 14.
  DcRect r{std::max(x, 0), std::max(y, 0), std::min(x + width, width_), std::min(y + height, height_)};
  // A zero or negative size, or a box wholly outside the window, ends here. DrawRoundBox relies on
  // this for small boxes, whose spans come out empty or reversed.
  if (r.left >= r.right || r.top >= r.bottom) return;
  surface_->Fill(&r, colour);
}

void UIWindow::DrawBox(int x, int y, int width, int height, uint32_t colour) {
  FillRect(x, y, width, 1, colour);
  FillRect(x, y + height - 1, width, 1, colour);
  FillRect(x, y, 1, height, colour);
  FillRect(x + width - 1, y, 1, height, colour);
}

// Draws a one-pixel outline with stepped corners; the spans exclude their end. For a 10 by 10 box
// at 0,0 the top row covers columns 3 to 6, row 1 covers 1, 2, 7 and 8, row 2 covers 1 and 8, and
// the left side covers rows 3 to 6. The bottom mirrors this.
void UIWindow::DrawRoundBox(int x, int y, int w, int h, uint32_t colour) {
  auto span = [&](int row, int from, int to) { FillRect(from, row, to - from, 1, colour); };
  auto column = [&](int col, int from, int to) { FillRect(col, from, 1, to - from, colour); };
  span(y, x + 3, x + w - 3);
  span(y + h - 1, x + 3, x + w - 3);
  column(x, y + 3, y + h - 3);
  column(x + w - 1, y + 3, y + h - 3);
  for (int row : {y + 1, y + h - 2}) {
    span(row, x + 1, x + 3);
    span(row, x + w - 3, x + w - 1);
  }
  FillRect(x + 1, y + 2, 1, 1, colour);
  FillRect(x + w - 2, y + 2, 1, 1, colour);
  FillRect(x + 1, y + h - 3, 1, 1, colour);
  FillRect(x + w - 2, y + h - 3, 1, 1, colour);
}

void UIWindow::FillRoundBox(int x, int y, int width, int height, uint32_t colour) {
  // The inner fill starts one pixel in, so the pixels outside the stepped corners keep what was
  // there. The outline then adds the outermost rows and columns.
  FillRect(x + 1, y + 1, width - 2, height - 2, colour);
  DrawRoundBox(x, y, width, height, colour);
}

void UIWindow::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, uint32_t colour) {
  if (!surface_ || !surface_->GetPixels()) return;
  DcCanvas* canvas = nullptr;
  // From here to ReleaseDC the canvas is held, so a flat triangle skips the loop instead of
  // returning early.
  if (!surface_->GetDC(canvas)) return;  // marks the surface changed
  // A polygon region: the pixels whose centres lie inside the triangle.
  const double ax = x1, ay = y1, bx = x2, by = y2, cx = x3, cy = y3;
  // Twice the signed area. Its sign gives the winding of the corners, so they may come in either
  // order; zero means they lie on one line and nothing is drawn.
  double area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  if (area != 0.0) {
    // The box around the triangle, clipped to the window, limits the pixels to be tested. The +1
    // turns the largest coordinate into an exclusive end.
    int left = std::max(0, std::min({x1, x2, x3})), right = std::min(width_, std::max({x1, x2, x3}) + 1);
    int top = std::max(0, std::min({y1, y2, y3})), bottom = std::min(height_, std::max({y1, y2, y3}) + 1);
    uint32_t* pixels = surface_->GetPixels();
    const uint32_t pixel = PixelOf(colour & 0x00FFFFFFu);
    for (int row = top; row < bottom; ++row) {
      for (int col = left; col < right; ++col) {
        double px = col + 0.5, py = row + 0.5;
        double e0 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        double e1 = (cx - bx) * (py - by) - (cy - by) * (px - bx);
        double e2 = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
        // A centre exactly on an edge counts as inside. For corners 0,0 then 4,0 then 0,4, pixel
        // 3,0 has its centre at 3.5,0.5, where e1 is 0, and is painted; pixel 3,1 gives e1 = -4
        // and is not.
        bool inside = area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
        if (inside) pixels[size_t(row) * surface_->GetWidth() + size_t(col)] = pixel;
      }
    }
  }
  surface_->ReleaseDC(canvas);
}

bool UIWindow::DrawBitmap(int x, int y, const CBitmapRes* bitmap, bool keyed) {
  if (!surface_ || !bitmap || !bitmap->GetPixels()) return false;
  // The mode is state of the surface, so it has to be set before PutPixels, and it stays set after
  // this call.
  surface_->alphaMode = bitmap->HasAlpha() ? 1 : 0;
  surface_->PutPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(), keyed);
  return true;
}

bool UIWindow::DrawBitmapPart(int x, int y, const CBitmapRes* bitmap, bool keyed, bool whole, int sourceX,
                              int sourceY, int sourceWidth, int sourceHeight) {
  if (!surface_ || !bitmap || !bitmap->GetPixels()) return false;
  // With whole set, the source rectangle is ignored.
  if (whole) return DrawBitmap(x, y, bitmap, keyed);
  int bw = bitmap->GetWidth();
  // BlendPixels takes source edges, not sizes: a 20 by 8 part at 10,5 is passed as 10, 5, 30, 13.
  surface_->BlendPixels(x, y, sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight, bitmap->GetPixels(),
                        bw, bitmap->GetHeight(), keyed, false);
  return true;
}

void UIWindow::DrawBitmapStretched(int x, int y, int width, int height, int imageWidth, int imageHeight,
                                   const uint32_t* pixels, bool keyed) {
  if (!surface_ || !pixels) return;
  if (!keyed) {
    surface_->StretchPixels(x, y, imageWidth, imageHeight, width, height, pixels);
    return;
  }
  // Keyed: the scaled image through a key-coloured scratch, then copied with the key skipped.
  if (width <= 0 || height <= 0) return;
  CDCBitmap scratch{unsigned(width), unsigned(height)};
  // The key goes in before the image, so whatever the scaling leaves unwritten is skipped by the
  // keyed copy below.
  scratch.Fill(nullptr, kDcColourKey);
  scratch.StretchPixels(0, 0, imageWidth, imageHeight, width, height, pixels);
  if (scratch.GetPixels()) surface_->PutPixels(x, y, width, height, scratch.GetPixels(), true);
}

void UIWindow::DrawBitmapStretchedShaded(int x, int y, int width, int height, int imageWidth, int imageHeight,
                                         const uint32_t* pixels, uint32_t colour) {
  // Sizes are checked before the conversion to unsigned, where a negative width would become a
  // huge bitmap.
  if (!surface_ || !pixels || width <= 0 || height <= 0) return;
  CDCBitmap scratch{unsigned(width), unsigned(height)};
  scratch.StretchPixels(0, 0, imageWidth, imageHeight, width, height, pixels);
  const uint32_t* scaled = scratch.GetPixels();
  if (!scaled) return;
  std::vector<uint32_t> shaded(scaled, scaled + size_t(width) * size_t(height));
  // Multiplies each of the four bytes by the byte of colour in the same position: 200 with 128
  // gives 200 * 128 / 255 = 100, 0xFF keeps a channel and 0 clears it. The top byte takes part
  // too, and colour is used in pixel order, without the swap of PixelOf.
  for (uint32_t& p : shaded) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8)
      out |= ((((p >> shift) & 0xFF) * ((colour >> shift) & 0xFF)) / 255) << shift;
    p = out;
  }
  surface_->BlendPixels(x, y, 0, 0, width, height, shaded.data(), width, height, false, true);
}

void UIWindow::DrawBitmapTinted(int kind, int x, int y, const CBitmapRes* bitmap, bool keyed, bool discard) {
  if (!surface_ || !bitmap) return;
  // The shaded copy is held by the bitmap, not by this call. Dropping the old one must come before
  // MakeShadedCopy, or the copy about to be drawn would be lost.
  if (discard) bitmap->FreeShadedCopy();
  bitmap->MakeShadedCopy(kind);
  const uint32_t* pixels = bitmap->GetShadedPixels();
  if (!pixels) return;
  surface_->PutPixels(x, y, bitmap->GetWidth(), bitmap->GetHeight(), pixels, keyed);
}

void UIWindow::DrawActSprite(const CSprRes* sprite, const CActRes* action, int x, int y, int boxWidth, int boxHeight,
                             int periodMs, bool scale, const CBitmapRes* backdrop, const uint32_t* palette,
                             int actionIndex) {
  if (!surface_ || !sprite || !action || boxWidth == 0 || boxHeight == 0) return;
  const ActAction& act = action->GetAction(actionIndex);
  if (act.empty()) return;
  const ActMotion& first = act.front();
  // Position and scale are worked out from the first motion, so nothing is drawn unless its first
  // clip has an image.
  if (first.clips.empty() || first.clips.front().spriteIndex == -1 ||
      !sprite->GetImage(first.clips.front().spriteType, first.clips.front().spriteIndex))
    return;
  // The bounding box of the first motion's clips.
  int minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
  bool any = false;
  for (const ActClip& clip : first.clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = sprite->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    int left = int(float(clip.x) * clip.zoomX), top = int(float(clip.y) * clip.zoomY);
    int right = left + int(float(image->width) * clip.zoomX), bottom = top + int(float(image->height) * clip.zoomY);
    if (!any) {
      minLeft = left, minTop = top, maxRight = right, maxBottom = bottom;
      any = true;
    } else {
      minLeft = std::min(minLeft, left), minTop = std::min(minTop, top);
      maxRight = std::max(maxRight, right), maxBottom = std::max(maxBottom, bottom);
    }
  }
  // Moves the sprite's origin so that the box's top left corner falls on 0,0. As only the first
  // motion is measured, the offset stays the same while the animation runs.
  int ox = -minLeft, oy = -minTop;
  int bw = std::abs(maxRight - minLeft), bh = std::abs(maxBottom - minTop);
  float s = 1.0f;
  bool byWidth = false;
  // The longer side decides the scale, and the other axis is centred. Art of 80 by 120 with its
  // corner at -40,-120 in a 60 by 60 box gives s = 0.5, ox = 40 * 0.5 + (60 - 40) / 2 = 30 and oy
  // = 60.
  if (bw < bh) {
    if (boxHeight < bh) s = float(boxHeight) / float(bh);
  } else {
    byWidth = true;
    if (boxWidth < bw) s = float(boxWidth) / float(bw);
  }
  if (s == 1.0f) {
    ox += (boxWidth - bw) / 2;
    oy += (boxHeight - bh) / 2;
  } else if (byWidth) {
    oy = int(float(oy) * s + (float(boxHeight) - float(bh) * s) / 2.0f);
    ox = int(float(ox) * s);
  } else {
    ox = int(float(ox) * s + (float(boxWidth) - float(bw) * s) / 2.0f);
    oy = int(float(oy) * s);
  }
  // Centred on the sprite's origin and drawn before the motion, so that it lies beneath it.
  if (backdrop && backdrop->GetPixels())
    surface_->PutPixels(x + ox - backdrop->GetWidth() / 2, y + oy - backdrop->GetHeight() / 2, backdrop->GetWidth(),
                        backdrop->GetHeight(), backdrop->GetPixels(), true);
  int count = int(act.size());
  int index = 0;
  if (periodMs > 0) {
    // Spreads the motions evenly over the period: with 4 motions in 1000 ms, 600 ms into the cycle
    // gives 2.4, so motion 2. The clamp catches float rounding up to count. Without a positive
    // period motion 0 is shown.
    index = int(float(NowMs() % uint32_t(periodMs)) * (float(count) / float(periodMs)));
    index = std::clamp(index, 0, count - 1);
  }
  surface_->DrawActMotion(x, y, boxWidth, boxHeight, sprite, &act[size_t(index)], ox, oy, scale ? s : 1.0f, palette);
}

void UIWindow::DrawMoneyText(int32_t amount, std::string_view text, int x, int y) {
  const ui::WindowContext* context = Context();
  if (!surface_ || !context) return;
  // The amount only chooses the colours; the characters drawn are those of text.
  MoneyColors colours = GetMoneyColor(amount);
  ui::FontSpec font{0, 12, false, false};
  context->text.DrawText(*surface_, x, y, text, font, colours.text);
  if (colours.outline >= 0) context->text.DrawText(*surface_, x - 1, y, text, font, uint32_t(colours.outline));
  Invalidate();
}

void UIWindow::AddSpriteQuad(int px, int py, const SprImage* image, const ActClip& clip, float zoom, float angle,
                             uint32_t colour, const uint32_t* palette, float extraScale) {
  ui::ScreenRenderer* screen = Screen();
  if (!screen || !image) return;
  ui::SpriteTexel texel;
  // The texture is looked up before a quad is requested, so a failed lookup takes none from the
  // renderer.
  if (!screen->GetSpriteTexel(*image, palette, &texel) || !texel.texture) return;
  RenderPrimQuad* quad = screen->NewQuad();
  if (!quad) return;
  const float fx = float(px + x_), fy = float(py + y_);
  const float iw = float(image->width), ih = float(image->height);
  const float n = float(image->halvedWidth), m = float(image->halvedHeight);
  const float cx0 = float(clip.x), cy0 = float(clip.y);
  float xs[4], ys[4];
  // Fractions of a degree are dropped, so any angle between -1 and 1 takes the upright path.
  int degrees = int(angle);
  if (degrees == 0) {
    float left = cx0 * zoom * clip.zoomX;
    float right = ((n + 1.0f) * iw + cx0 - 1.0f) * zoom * clip.zoomX * extraScale;
    float top = cy0 * zoom * clip.zoomY;
    float bottom = (ih * (m + 1.0f) + cy0 - 1.0f) * zoom * clip.zoomY * extraScale;
    // Mirroring swaps the corner positions while the texture coordinates below stay in place,
    // which turns the picture round.
    if (clip.flags & 1) std::swap(left, right);
    const float lx[4] = {left, right, left, right}, ly[4] = {top, top, bottom, bottom};
    for (int i = 0; i < 4; ++i) {
      xs[i] = fx + lx[i];
      ys[i] = fy + ly[i];
    }
  } else {
    float c = CosDeg(degrees), s = SinDeg(degrees);
    float x0 = cx0, x1 = cx0 + (n + 1.0f) * iw;
    // The swap makes hw negative, which mirrors the quad about the same centre. With cx0 -16, a
    // width of 32 and zoom 1, ccx is fx + 0.5 either way: -16 + 16.5, or 16 - 15.5.
    if (clip.flags & 1) std::swap(x0, x1);
    float hw = ((x1 - x0) * zoom + 1.0f) / 2.0f;
    float hh = ((m + 1.0f) * ih * zoom + 1.0f) / 2.0f;
    float ccx = fx + x0 * zoom + hw, ccy = fy + cy0 * zoom + hh;
    const float vx[4] = {ccx - hw * c + hh * s, ccx + hw * c + hh * s, ccx - hw * c - hh * s, ccx + hw * c - hh * s};
    const float vy[4] = {ccy - hw * s - hh * c, ccy + hw * s - hh * c, ccy - hw * s + hh * c, ccy + hw * s + hh * c};
    for (int i = 0; i < 4; ++i) {
      xs[i] = vx[i];
      ys[i] = vy[i];
    }
  }
  quad->texture = texel.texture;
  // Same corner order as xs and ys: top left, top right, bottom left, bottom right.
  const float us[4] = {texel.u0, texel.u1, texel.u0, texel.u1}, vs[4] = {texel.v0, texel.v0, texel.v1, texel.v1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = quad->quad[i];
    v.x = xs[i] + 0.5f;
    v.y = ys[i] + 0.5f;
    v.z = kWindowQuadZ;
    v.rhw = kWindowQuadRhw;
    v.diffuse = colour;
    v.u = us[i];
    v.v = vs[i];
  }
  // The quad is only queued here; it reaches the renderer in FlushSpriteQuads.
  spriteQuads_.push_back(quad);
}

void UIWindow::FlushSpriteQuads() {
  ui::ScreenRenderer* screen = Screen();
  // Quads are handed over in the order they were added. The list is emptied even without a screen,
  // so no quad pointer is kept for a later flush.
  if (screen)
    for (RenderPrimQuad* quad : spriteQuads_) screen->AddPrim(quad, 0x201);
  spriteQuads_.clear();
}
