/*
 * Turns draw calls into a picture on the CPU in two stages. Drawing methods append a DrawRecord to
 * draws_, through QueueQuad or AddPrim, and EndFrame later rasterizes the records in that order,
 * so later draws cover earlier ones. Records hold their textures by raw pointer; the short-lived
 * ones of DrawSurface and DrawScreenText stay in frameTextures_ until the next BeginFrame.
 * RenderListToTexture skips the queue and rasterizes at once, but through the same RasterizePrim,
 * so sampling and blending match in both places.
 */
#include "harness/SoftScreen.h"

#include "harness/WorldArt.h"

#include "resource/SprRes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "3dlib/text/DC.h"
#include "harness/BoxFont.h"

namespace uiharness {

namespace {

// The top byte is ignored, so a key pixel is still recognised after UploadSurface or DrawSurface
// has forced its alpha to 255.
bool IsKey(uint32_t p) { return (p & 0xFFFFFFu) == 0xFF00FFu; }

// Multiplies all four channels, alpha included, so a vertex colour can fade a texture as well as
// tint it. The 127 rounds to nearest: 255 leaves the other factor unchanged, and 128 * 128 gives
// (16384 + 127) / 255 = 64.
uint32_t Modulate(uint32_t texel, uint32_t colour) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    uint32_t a = (texel >> shift) & 0xFF, b = (colour >> shift) & 0xFF;
    out |= ((a * b + 127) / 255) << shift;
  }
  return out;
}

// Colours are weighted by the source alpha alone. Alpha accumulates instead: a source of 128 over
// an opaque pixel gives 128 + 255 * 127 / 255 = 255, so an opaque target stays opaque.
uint32_t Over(uint32_t destination, uint32_t source) {
  uint32_t a = source >> 24;
  if (a == 0) return destination;
  if (a == 255) return source;
  uint32_t da = destination >> 24;
  uint32_t outA = a + da * (255 - a) / 255;
  uint32_t out = outA << 24;
  for (int shift = 0; shift <= 16; shift += 8) {
    uint32_t s = (source >> shift) & 0xFF, d = (destination >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Edge function of the point p against the edge a -> b.
double Edge(const TLVertex& a, const TLVertex& b, double px, double py) {
  return (double(b.x) - a.x) * (py - a.y) - (double(b.y) - a.y) * (px - a.x);
}

void RasterizeTriangle(const TLVertex& a, const TLVertex& b, const TLVertex& c, const SoftTexture* texture,
                       uint32_t* target, int width, int height) {
  double area = Edge(a, b, c.x, c.y);
  // A triangle without area covers nothing, and the weights below divide by this value.
  if (area == 0.0) return;
  // The bounding box is clipped to the target here; the write further down has no bounds check of
  // its own.
  int left = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
  int right = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
  int top = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
  int bottom = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      // Sample points sit at integer coordinates, nudged so that a point on a
      // shared edge falls into exactly one of the two triangles.
      double px = x + 1e-4, py = y + 1.3e-5;
      // Dividing by the signed area makes the weights of an inside point positive for either
      // winding. Strips need this, because their triangles alternate in direction.
      double w0 = Edge(b, c, px, py) / area, w1 = Edge(c, a, px, py) / area, w2 = Edge(a, b, px, py) / area;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      uint32_t colour = a.diffuse;  // windows give every vertex the same colour
      uint32_t texel = 0xFFFFFFFFu;
      if (texture) {
        double u = w0 * a.u + w1 * b.u + w2 * c.u, v = w0 * a.v + w1 * b.v + w2 * c.v;
        int tw = int(texture->textureWidth), th = int(texture->textureHeight);
        // An empty texture draws nothing, unlike a null one, which leaves the texel white so that
        // the plain vertex colour shows.
        if (tw <= 0 || th <= 0) continue;
        // Texel does not check its arguments, so coordinates outside 0 to 1 are clamped and repeat
        // the border texel.
        int tx = std::clamp(int(std::floor(u * tw)), 0, tw - 1), ty = std::clamp(int(std::floor(v * th)), 0, th - 1);
        texel = texture->Texel(tx, ty);
      }
      uint32_t& d = target[size_t(y) * size_t(width) + size_t(x)];
      d = Over(d, Modulate(texel, colour));
    }
  }
}

}  // namespace

void RasterizePrim(const DrawRecord& draw, uint32_t* target, int width, int height) {
  const std::vector<TLVertex>& v = draw.vertices;
  if (draw.primitiveType == kPrimTriangleStrip) {
    // Each vertex after the second closes a triangle with the two before it: a quad's four
    // vertices give 0-1-2 and 1-2-3.
    for (size_t i = 2; i < v.size(); ++i) RasterizeTriangle(v[i - 2], v[i - 1], v[i], draw.texture, target, width, height);
  } else {
    // Any other type is read as separate triangles. Leftover vertices are ignored: with seven, i
    // takes 2 and 5 and the last vertex is unused.
    for (size_t i = 2; i < v.size(); i += 3) RasterizeTriangle(v[i - 2], v[i - 1], v[i], draw.texture, target, width, height);
  }
}

// --- SoftTexture ---

SoftTexture::SoftTexture(int width, int height, std::string name, SoftScreen* screen)
    : label(std::move(name)), screen_(screen) {
  kind = kTexKind8888;
  Size(width, height);
}

// Negative sizes count as zero, and the old content is dropped: every pixel starts as transparent
// 0.
void SoftTexture::Size(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  textureWidth = imageWidth = uint32_t(width);
  textureHeight = imageHeight = uint32_t(height);
  pixels.assign(size_t(width) * size_t(height), 0);
}

bool SoftTexture::Create(uint32_t width, uint32_t height) {
  Size(int(width), int(height));
  return true;
}

bool SoftTexture::Create(uint32_t width, uint32_t height, int32_t k) {
  kind = k;
  return Create(width, height);
}

SurfaceLock SoftTexture::Lock() {
  SurfaceLock lock;
  // An empty texture has no pixels to point at, so the lock goes back without its flag or pointer
  // being filled in.
  if (pixels.empty()) return lock;
  lock.locked = 1;
  lock.bits = reinterpret_cast<uint8_t*>(pixels.data());
  // This pitch is in bytes, four per pixel, whereas CopyFromMemory takes its pitch in pixels.
  lock.pitch = int32_t(textureWidth * 4);
  lock.width = int32_t(textureWidth);
  lock.height = int32_t(textureHeight);
  lock.bitsPerPixel = 32;
  return lock;
}

bool SoftTexture::GetDC(PixelView* dc) {
  if (pixels.empty()) return false;
  dc->bits = reinterpret_cast<uint8_t*>(pixels.data());
  dc->pitch = int32_t(textureWidth * 4);
  dc->width = int32_t(textureWidth);
  dc->height = int32_t(textureHeight);
  dc->bitsPerPixel = 32;
  return true;
}

void SoftTexture::CopyFromMemory(int32_t x, int32_t y, int32_t width, int32_t height, const uint32_t* source, bool,
                                 int32_t pitch) {
  // Like the render devices' locks, a rectangle reaching outside the texture
  // is refused whole.
  if (!source || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > int32_t(textureWidth) ||
      y + height > int32_t(textureHeight))
    return;
  // A pitch of 0 means tightly packed rows.
  int32_t row = pitch ? pitch : width;
  for (int32_t j = 0; j < height; ++j) {
    for (int32_t i = 0; i < width; ++i) {
      int tx = x + i, ty = y + j;
      if (tx < 0 || ty < 0 || tx >= int(textureWidth) || ty >= int(textureHeight)) continue;
      uint32_t p = source[size_t(j) * size_t(row) + size_t(i)];
      // Pixels are replaced, not blended, and a key pixel loses its colour along with its alpha.
      pixels[size_t(ty) * textureWidth + size_t(tx)] = IsKey(p) ? 0 : p;
    }
  }
}

void SoftTexture::ColorFill(const DevRect* rect, uint32_t argb) {
  // Null fills the whole texture. Right and bottom are exclusive, and the key colour gets no
  // special treatment here.
  DevRect r = rect ? *rect : DevRect{0, 0, int32_t(textureWidth), int32_t(textureHeight)};
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, int32_t(textureHeight)); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, int32_t(textureWidth)); ++x)
      pixels[size_t(y) * textureWidth + size_t(x)] = argb;
}

uint32_t SoftTexture::Texel(int x, int y) const { return pixels[size_t(y) * textureWidth + size_t(x)]; }

void SoftTexture::DrawImage(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
  if (!screen_) return;
  float w = textureWidth ? float(textureWidth) : 1.0f, h = textureHeight ? float(textureHeight) : 1.0f;
  // The coordinates advance one texel per screen pixel whatever the texture's size. At pixel k of
  // the quad u * textureWidth is about k + 0.5, the middle of texel k, which keeps rounding from
  // slipping to a neighbour.
  screen_->QueueQuad("texture", this, float(x), float(y), float(x + width), float(y + height), 0.5f / w, 0.5f / h,
                     (float(width) + 0.5f) / w, (float(height) + 0.5f) / h, color);
}

void SoftTexture::DrawImage2(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (!screen_) return;
  float w = textureWidth ? float(textureWidth) : 1.0f, h = textureHeight ? float(textureHeight) : 1.0f;
  // Here the coordinates span the image size instead of the drawn size, so the image stretches to
  // fill the rectangle.
  screen_->QueueQuad("wallpaper", this, float(x), float(y), float(x + width), float(y + height), 0.5f / w, 0.5f / h,
                     (float(imageWidth) + 0.5f) / w, (float(imageHeight) + 0.5f) / h, 0xFFFFFFFFu);
}

// --- SoftScreen ---

SoftScreen::SoftScreen(int width, int height) : width_(width), height_(height) {
  picture_.width = width;
  picture_.height = height;
  picture_.pixels.assign(size_t(width) * size_t(height), 0);
}

SoftScreen::~SoftScreen() = default;

// The records point into frameTextures_, so both have to be emptied together.
void SoftScreen::BeginFrame() {
  pool_.Rewind();
  draws_.clear();
  frameTextures_.clear();
}

// Textures are sampled now, not when they were queued: a texture changed in between shows its new
// pixels, and it has to stay alive until this call.
void SoftScreen::EndFrame() {
  std::vector<uint32_t> target(size_t(width_) * size_t(height_), background);
  for (const DrawRecord& draw : draws_) RasterizePrim(draw, target.data(), width_, height_);
  // The picture keeps only red, green and blue; the top byte is cleared.
  for (size_t i = 0; i < target.size(); ++i) picture_.pixels[i] = target[i] & 0xFFFFFFu;
}

// Position and size are the bounding box of the vertices, and the colour is the first vertex's. An
// untextured quad gives a line such as "solid 10,20 30x40 colour=FFFFFFFF".
std::string SoftScreen::DrawList() const {
  std::string out;
  char line[160];
  for (const DrawRecord& d : draws_) {
    if (d.vertices.empty()) continue;
    float l = d.vertices[0].x, t = d.vertices[0].y, r = l, b = t;
    for (const TLVertex& v : d.vertices) {
      l = std::min(l, v.x), t = std::min(t, v.y), r = std::max(r, v.x), b = std::max(b, v.y);
    }
    std::snprintf(line, sizeof line, "%s %g,%g %gx%g colour=%08X%s%s\n", d.what.c_str(), l, t, r - l, b - t,
                  d.vertices[0].diffuse, d.texture && !d.texture->label.empty() ? " " : "",
                  d.texture ? d.texture->label.c_str() : "");
    out += line;
  }
  return out;
}

// The array must hold at least width * height pixels. Adding a name again destroys its earlier
// texture, so pointers returned for it before become invalid.
SoftTexture* SoftScreen::AddImage(const std::string& name, int width, int height, const std::vector<uint32_t>& argb) {
  auto texture = std::make_unique<SoftTexture>(width, height, name, this);
  texture->CopyFromMemory(0, 0, width, height, argb.data(), false, width);
  SoftTexture* raw = texture.get();
  images_[name] = std::move(texture);
  return raw;
}

void SoftScreen::QueueQuad(const std::string& what, const SoftTexture* texture, float left, float top, float right,
                           float bottom, float u0, float v0, float u1, float v1, uint32_t colour) {
  DrawRecord draw;
  draw.what = what;
  draw.texture = texture;
  // The corners go top left, top right, bottom left, bottom right, the order a triangle strip
  // needs to cover the rectangle.
  const float xs[4] = {left, right, left, right}, ys[4] = {top, top, bottom, bottom};
  const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i) {
    TLVertex v;
    v.x = xs[i], v.y = ys[i], v.z = 0.00001f, v.rhw = 0.99999f, v.diffuse = colour, v.u = us[i], v.v = vs[i];
    draw.vertices.push_back(v);
  }
  draws_.push_back(std::move(draw));
}

// The vertices are copied, so the caller may change or reuse the primitive afterwards. A texture
// of another class casts to null and the primitive is drawn in its vertex colour.
void SoftScreen::AddPrim(RenderPrim* prim, int flags) {
  if (!prim || !prim->vertices) return;
  DrawRecord draw;
  draw.what = "prim";
  draw.flags = flags;
  draw.primitiveType = prim->primitiveType;
  draw.texture = dynamic_cast<const SoftTexture*>(prim->texture);
  draw.vertices.assign(prim->vertices, prim->vertices + prim->vertexCount);
  draws_.push_back(std::move(draw));
}

// The size matters only when the texture is created; an existing one keeps its own. A new texture
// is not kept here, so it belongs to the caller.
bool SoftScreen::RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list, CTexture*& texture) {
  ++renderListCalls;
  if (!texture) {
    if (width <= 0 || height <= 0) return false;
    texture = new SoftTexture(width, height, "composed", this);
  }
  auto* soft = dynamic_cast<SoftTexture*>(texture);
  if (!soft) return false;
  // Cleared to transparent first, so nothing of an earlier composition remains where the list does
  // not draw.
  std::fill(soft->pixels.begin(), soft->pixels.end(), 0u);
  for (RenderPrim* prim : list) {
    if (!prim || !prim->vertices) continue;
    DrawRecord draw;
    draw.primitiveType = prim->primitiveType;
    draw.texture = dynamic_cast<const SoftTexture*>(prim->texture);
    draw.vertices.assign(prim->vertices, prim->vertices + prim->vertexCount);
    RasterizePrim(draw, soft->pixels.data(), int(soft->textureWidth), int(soft->textureHeight));
  }
  return true;
}

void SoftScreen::UploadSurface(CDCBitmap& surface, CTexture*& texture) {
  ++uploads;
  uint32_t* pixels = surface.GetPixels();
  if (!pixels) return;
  const int w = int(surface.GetWidth()), h = int(surface.GetHeight());
  // This changes the surface's own pixels, not a copy.
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) pixels[i] |= 0xFF000000u;
  if (!texture) texture = new SoftTexture(w, h, "upload", this);
  texture->CopyFromMemory(0, 0, w, h, pixels, false, w);
}

// The pixels are copied during the call, so later drawing into the surface does not alter what
// this frame shows.
void SoftScreen::DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) {
  uint32_t* pixels = surface.GetPixels();
  if (!pixels) return;
  const int w = int(surface.GetWidth()), h = int(surface.GetHeight());
  // Uploaded as the drawing contexts upload: alpha forced to 255 unless the
  // surface carries alpha; the key colour transparent.
  if (surface.alphaMode != 1)
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) pixels[i] |= 0xFF000000u;
  auto texture = std::make_unique<SoftTexture>(w, h, "surface", this);
  texture->CopyFromMemory(0, 0, w, h, pixels, false, w);
  float tw = float(std::max(w, 1)), th = float(std::max(h, 1));
  // Drawn at one texel per pixel, not scaled: a surface 10 wide in a rectangle 20 wide repeats its
  // last column over pixels 10 to 19.
  QueueQuad("surface", texture.get(), float(x), float(y), float(x + width), float(y + height), 0.5f / tw, 0.5f / th,
            (float(width) + 0.5f) / tw, (float(height) + 0.5f) / th, argb);
  // Moving the pointer leaves the texture at its address, so the record queued above stays valid.
  frameTextures_.push_back(std::move(texture));
}

void SoftScreen::DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) {
  auto* soft = dynamic_cast<SoftTexture*>(texture);
  if (!soft) return;
  float tw = float(std::max<uint32_t>(soft->textureWidth, 1)), th = float(std::max<uint32_t>(soft->textureHeight, 1));
  QueueQuad("texture", soft, float(x), float(y), float(x + width), float(y + height), 0.5f / tw, 0.5f / th,
            (float(width) + 0.5f) / tw, (float(height) + 0.5f) / th, argb);
}

// Running the coordinates from 0 to 1 scales the whole texture: 10 texels over 20 pixels show each
// texel twice.
void SoftScreen::DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom, uint32_t argb) {
  auto* soft = dynamic_cast<SoftTexture*>(texture);
  if (!soft) return;
  QueueQuad("image", soft, float(left), float(top), float(right), float(bottom), 0.0f, 0.0f, 1.0f, 1.0f, argb);
}

void SoftScreen::DrawSolidRect(int x, int y, int width, int height, uint32_t argb) {
  QueueQuad("solid", nullptr, float(x), float(y), float(x + width), float(y + height), 0, 0, 0, 0, argb);
}

void SoftScreen::DrawScreenText(int x, int y, std::string_view text, uint32_t colour) {
  // The text colour has red in its low byte, so red and blue swap places: 0x0000FF becomes
  // 0xFFFF0000.
  uint32_t argb = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  if (!screenText_) {
    ForEachBoxGlyph(text, 12, [&](int offset, int width, bool blank) {
      // One pixel narrower than the character's advance, so neighbouring boxes stay apart.
      if (!blank) DrawSolidRect(x + offset, y, width - 1, 12, argb);
    });
    return;
  }
  // The text drawn into an opaque scratch bitmap: the pixels its glyphs
  // cover come back with alpha 0 and become the texture's opaque texels.
  const ui::FontSpec font{0, 12, false, false};
  int width = 0, height = 0;
  screenText_->MeasureText(text, font, &width, &height);
  if (width <= 0 || height <= 0) return;
  CDCBitmap scratch{unsigned(width), unsigned(height)};
  uint32_t* pixels = scratch.GetPixels();
  if (!pixels) return;
  const size_t count = size_t(width) * size_t(height);
  std::fill(pixels, pixels + count, 0xFF000000u);
  screenText_->DrawText(scratch, 0, 0, text, font, colour);
  auto texture = std::make_unique<SoftTexture>(width, height, "screen text", this);
  // Written directly instead of through CopyFromMemory, which would make text in the key colour
  // vanish.
  for (size_t i = 0; i < count; ++i) texture->pixels[i] = (pixels[i] >> 24) == 0 ? (pixels[i] | 0xFF000000u) : 0u;
  QueueQuad("text", texture.get(), float(x), float(y), float(x + width), float(y + height), 0.5f / float(width),
            0.5f / float(height), (float(width) + 0.5f) / float(width), (float(height) + 0.5f) / float(height),
            0xFFFFFFFFu);
  frameTextures_.push_back(std::move(texture));
}

// Uses the same font source and height of 12 as DrawScreenText, so measured and drawn widths
// belong together.
int SoftScreen::MeasureScreenText(std::string_view text) {
  if (!screenText_) return BoxTextWidth(text, 12);
  return screenText_->TextWidth(text, 12);
}

CTexture* SoftScreen::GetTexture(const std::string& name) {
  if (world_) {
    auto found = worldImages_.find(name);
    if (found != worldImages_.end()) return found->second.get();
    // The entry is made before the lookup, so a name without a picture is remembered as null and
    // not searched for again.
    std::unique_ptr<SoftTexture>& texture = worldImages_[name];
    if (const CBitmapRes* bitmap = world_->Bitmap(name); bitmap && bitmap->GetPixels()) {
      texture = std::make_unique<SoftTexture>(bitmap->GetWidth(), bitmap->GetHeight(), name, this);
      texture->CopyFromMemory(0, 0, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(), false,
                              bitmap->GetWidth());
    }
    return texture.get();
  }
  auto it = images_.find(name);
  return it == images_.end() ? nullptr : it->second.get();
}

// Textures are cached by the addresses of image and palette. Both must keep their contents while
// cached, since a later change under the same address is not decoded again.
bool SoftScreen::GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) {
  if (palette && image.width > 0 && image.height > 0 && !image.codedPixels.empty()) {
    // The indexed image in its palette (16-bit colours, index 0 clear).
    auto& slot = spriteImages_[{&image, palette}];
    if (!slot) {
      slot = std::make_unique<SoftTexture>(image.width, image.height, "sprite image", this);
      const std::vector<uint8_t> indices = image.DecodeIndices();
      for (size_t i = 0; i < indices.size() && i < slot->pixels.size(); ++i) {
        if (indices[i] == 0) {
          slot->pixels[i] = 0;
          continue;
        }
        const uint32_t c = palette[indices[i]];
        // Widens five bits to eight: 31 becomes 255, and 16 becomes 16 * 255 / 31 = 131.
        const uint32_t r = (c >> 10 & 31) * 255 / 31, g = (c >> 5 & 31) * 255 / 31, b = (c & 31) * 255 / 31;
        slot->pixels[i] = 0xFF000000u | r << 16 | g << 8 | b;
      }
    }
    *out = {slot.get(), 0.0f, 0.0f, 1.0f, 1.0f};
    return true;
  }
  // Without a palette or coded pixels one shared white texel serves, so the sprite shows as a box
  // in its vertex colour.
  if (!sprite_) {
    sprite_ = std::make_unique<SoftTexture>(1, 1, "sprite", this);
    sprite_->pixels[0] = 0xFFFFFFFFu;
  }
  *out = {sprite_.get(), 0.0f, 0.0f, 1.0f, 1.0f};
  return true;
}

// The caller owns the surface and gives it back through DestroySurface, which deletes it.
CSurface* SoftScreen::CreateWallpaperSurface(int width, int height) {
  return new SoftTexture(width, height, "wallpaper", this);
}

}  // namespace uiharness
