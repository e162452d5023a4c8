/*
 * Holds the size, count and default-value tables for the graphics numbers, and converts texels to
 * and from 0xAARRGGBB. Image::ReadArgb, by way of TexelToArgb, and the row loops of ExpandToArgb
 * both end in WidenTexel, so single reads and bulk conversion agree on every format. BytesPerPixel
 * decides which formats an Image can hold, and the texel types chosen in ExpandToArgb must match
 * its sizes. The switches answer 0 for a number they do not list, which for sizes and counts means
 * that there is nothing to hold or draw.
 */
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/TexelExpand.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::gfx {

namespace {

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

// The top bits are repeated in the empty low ones, so the ends of the range are exact: 31 gives
// 248 | 7 = 255, and 16 gives 128 | 4 = 132. The input must already be masked to its 5 bits (6 in
// Expand6), or it spills into the next channel.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }

// The widening of one texel; inlined where the format is fixed, so that a
// row of texels is widened with no branch on the format per texel.
[[gnu::always_inline, gnu::optimize("tree-vectorize")]] inline uint32_t WidenTexel(Format format, uint32_t t) {
  switch (format) {
    case kFmtA8R8G8B8:
      return t;
    case kFmtX8R8G8B8:
      return t | 0xFF000000u;
    case kFmtR5G6B5:
      return 0xFF000000u | (Expand5((t >> 11) & 0x1F) << 16) | (Expand6((t >> 5) & 0x3F) << 8) |
             Expand5(t & 0x1F);
    case kFmtX1R5G5B5:
    case kFmtA1R5G5B5: {
      // The top bit counts as alpha in A1R5G5B5 only. Texel 0x7C00 widens to 0x00FF0000 there, but
      // to 0xFFFF0000 as X1R5G5B5.
      uint32_t a = (format == kFmtX1R5G5B5 || (t & 0x8000)) ? 0xFFu : 0u;
      return (a << 24) | (Expand5((t >> 10) & 0x1F) << 16) | (Expand5((t >> 5) & 0x1F) << 8) |
             Expand5(t & 0x1F);
    }
    case kFmtA4R4G4B4:
      // Times 17 repeats the four bits in both halves of the byte: 0x8 becomes 0x88 and 0xF
      // becomes 0xFF, so texel 0x8F00 widens to 0x88FF0000.
      return (((t >> 12) & 0xF) * 17u << 24) | (((t >> 8) & 0xF) * 17u << 16) |
             (((t >> 4) & 0xF) * 17u << 8) | ((t & 0xF) * 17u);
    default:
      return 0;
  }
}

}  // namespace

int BytesPerPixel(Format format) {
  switch (format) {
    case kFmtA8R8G8B8:
    case kFmtX8R8G8B8:
      return 4;
    case kFmtR5G6B5:
    case kFmtX1R5G5B5:
    case kFmtA1R5G5B5:
    case kFmtA4R4G4B4:
      return 2;
    default:
      return 0;
  }
}

bool HasAlpha(Format format) {
  return format == kFmtA8R8G8B8 || format == kFmtA1R5G5B5 || format == kFmtA4R4G4B4;
}

// Adds up the parts of a vertex: the position, 4 bytes for each colour and 8 for each pair of
// texture coordinates. Pre-transformed vertices with both colours and two coordinate sets take 16
// + 4 + 4 + 16 = 40 bytes.
uint32_t VertexStride(uint32_t fvf) {
  uint32_t stride = 0;
  switch (fvf & kFvfPositionMask) {
    case kFvfXyzRhw:
      stride = 16;
      break;
    case kFvfXyz:
      stride = 12;
      break;
    default:
      return 0;
  }
  if (fvf & kFvfDiffuse) stride += 4;
  if (fvf & kFvfSpecular) stride += 4;
  uint32_t texCount = (fvf & kFvfTexCountMask) >> kFvfTexCountShift;
  // The count field is four bits wide and can say up to 15, but a vertex has at most 8 coordinate
  // sets.
  if (texCount > 8) return 0;
  stride += texCount * 8;
  return stride;
}

uint32_t VertexCountFor(uint32_t type, uint32_t primCount) {
  // Without this, strips and fans would ask for one or two vertices to draw nothing.
  if (primCount == 0) return 0;
  switch (type) {
    case kPrimPointList:
      return primCount;
    case kPrimLineList:
      return primCount * 2;
    case kPrimLineStrip:
      return primCount + 1;
    case kPrimTriangleList:
      return primCount * 3;
    case kPrimTriangleStrip:
    case kPrimTriangleFan:
      return primCount + 2;
    default:
      return 0;
  }
}

// Left-over vertices of a list are dropped: 7 vertices make 2 triangles. The strip and fan cases
// test the count first because the subtraction is unsigned, and 1 - 2 would wrap to about four
// thousand million primitives.
uint32_t PrimitiveCountFor(uint32_t type, uint32_t vertexCount) {
  switch (type) {
    case kPrimPointList:
      return vertexCount;
    case kPrimLineList:
      return vertexCount / 2;
    case kPrimLineStrip:
      return vertexCount >= 2 ? vertexCount - 1 : 0;
    case kPrimTriangleList:
      return vertexCount / 3;
    case kPrimTriangleStrip:
    case kPrimTriangleFan:
      return vertexCount >= 3 ? vertexCount - 2 : 0;
    default:
      return 0;
  }
}

// States that hold a float are answered as its bit pattern, so 1.0f comes back as 0x3F800000 and
// must not be read as an integer. States not listed, alpha blending and fog among them, start at
// 0.
uint32_t DefaultRenderState(uint32_t state) {
  switch (state) {
    case kRsZEnable: return 1;  // the device is made with a depth buffer
    case kRsFillMode: return 3;
    case kRsShadeMode: return 2;
    case kRsZWriteEnable: return 1;
    case kRsLastPixel: return 1;
    case kRsSrcBlend: return kBlendOne;
    case kRsDestBlend: return kBlendZero;
    case kRsCullMode: return kCullCcw;
    case kRsZFunc: return kCmpLessEqual;
    case kRsAlphaFunc: return kCmpAlways;
    case kRsFogEnd: return FloatBits(1.0f);
    case kRsFogDensity: return FloatBits(1.0f);
    case kRsStencilFail:
    case kRsStencilZFail:
    case kRsStencilPass: return kStencilKeep;
    case kRsStencilFunc: return kCmpAlways;
    case kRsStencilMask:
    case kRsStencilWriteMask: return 0xFFFFFFFFu;
    case kRsTextureFactor: return 0xFFFFFFFFu;
    case kRsClipping: return 1;
    case kRsLighting: return 1;
    case kRsColorVertex: return 1;
    case 142: return 1;                 // local viewer
    case 145: return 1;                 // diffuse material source: colour 1
    case 146: return 2;                 // specular material source: colour 2
    case kRsPointSize: return FloatBits(1.0f);
    case 155: return FloatBits(1.0f);   // point size minimum
    case 158: return FloatBits(1.0f);   // point scale A
    case 161: return 1;                 // multisample antialias
    case 162: return 0xFFFFFFFFu;       // multisample mask
    case 166: return FloatBits(64.0f);  // point size maximum
    case kRsColorWriteEnable: return 0xF;
    case kRsBlendOp: return kBlendOpAdd;
    case 172: return 3;                 // position degree: cubic
    case 173: return 1;                 // normal degree: linear
    case 178: return FloatBits(1.0f);   // minimum tessellation level
    case 179: return FloatBits(1.0f);   // maximum tessellation level
    case 182: return FloatBits(1.0f);   // adaptive tessellation z
    case 186:
    case 187:
    case 188: return kStencilKeep;      // counter-clockwise stencil operations
    case 189: return kCmpAlways;        // counter-clockwise stencil function
    case 190:
    case 191:
    case 192: return 0xF;               // colour write enables 1-3
    case kRsBlendFactor: return 0xFFFFFFFFu;
    case kRsSrcBlendAlpha: return kBlendOne;
    case kRsDestBlendAlpha: return kBlendZero;
    case kRsBlendOpAlpha: return kBlendOpAdd;
    default: return 0;
  }
}

// Only stage 0 starts active, multiplying the texture into the current colour and taking alpha
// from the texture. Each stage reads the coordinate set of its own number.
uint32_t DefaultStageState(uint32_t stage, uint32_t type) {
  switch (type) {
    case kTssColorOp: return stage == 0 ? kTopModulate : kTopDisable;
    case kTssColorArg1: return kTaTexture;
    case kTssColorArg2: return kTaCurrent;
    case kTssAlphaOp: return stage == 0 ? kTopSelectArg1 : kTopDisable;
    case kTssAlphaArg1: return kTaTexture;
    case kTssAlphaArg2: return kTaCurrent;
    case kTssTexCoordIndex: return stage;
    case kTssColorArg0:
    case kTssAlphaArg0:
    case kTssResultArg: return kTaCurrent;
    default: return 0;
  }
}

uint32_t DefaultSamplerState(uint32_t type) {
  switch (type) {
    case kSampAddressU:
    case kSampAddressV:
    case kSampAddressW: return kAddrWrap;
    case kSampMagFilter:
    case kSampMinFilter: return kFilterPoint;
    case kSampMaxAnisotropy: return 1;
    default: return 0;
  }
}

Image::Image(int32_t w, int32_t h, Format f) { Reset(w, h, f); }

void Image::Reset(int32_t w, int32_t h, Format f) {
  int bpp = BytesPerPixel(f);
  // A bad size or a format without a texel size leaves an empty image that still remembers the
  // format. With width and height at 0, ReadArgb turns down every coordinate and never touches the
  // empty buffer.
  if (w <= 0 || h <= 0 || bpp == 0) {
    width = height = pitch = 0;
    format = f;
    bytes.clear();
    return;
  }
  width = w;
  height = h;
  format = f;
  // Rows are packed with no padding: a 3 x 2 image of R5G6B5 has a pitch of 6 and 12 bytes. The
  // old picture is always lost, as every byte is set to zero.
  pitch = w * bpp;
  bytes.assign(static_cast<size_t>(pitch) * h, 0);
}

uint32_t Image::ReadArgb(int32_t x, int32_t y) const {
  // A point outside the image reads as 0, which cannot be told from a transparent black pixel.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = Row(y) + static_cast<size_t>(x) * BytesPerPixel(format);
  uint32_t texel = 0;
  if (BytesPerPixel(format) == 4) {
    std::memcpy(&texel, p, 4);
  } else {
    uint16_t t16;
    std::memcpy(&t16, p, 2);
    texel = t16;
  }
  return TexelToArgb(format, texel);
}

uint32_t TexelToArgb(Format format, uint32_t t) { return WidenTexel(format, t); }

namespace {

// The loops over a row are vectorised (the build's -O2 leaves loops scalar):
// each texel's widening is a few shifts and masks.
template <Format F, class Texel, bool keyed>
[[gnu::optimize("tree-vectorize")]] void WidenRowsAs(const Image& image, const Rect& r, uint32_t keyLow,
                                                    uint32_t keyHigh, uint32_t* out) {
  // Output rows follow each other at the rectangle's width, without the image's pitch. The
  // rectangle must lie inside the image and not be inverted, since a negative width would turn
  // into a huge size_t.
  const size_t width = static_cast<size_t>(r.Width());
  for (int32_t y = r.top; y < r.bottom; ++y, out += width) {
    const uint8_t* row = image.Row(y) + static_cast<size_t>(r.left) * sizeof(Texel);
    for (size_t x = 0; x < width; ++x) {
      Texel texel;
      std::memcpy(&texel, row + x * sizeof(Texel), sizeof(Texel));
      const uint32_t t = texel;
      uint32_t argb = WidenTexel(F, t);
      if constexpr (keyed) {
        // The key is compared with the raw texel, both ends included, and 32-bit texels leave
        // their top byte out. The result replaces any alpha the texel had: with both key ends at
        // 0xF81F, an R5G6B5 texel 0xF81F becomes 0x00FF00FF, and every other texel becomes opaque.
        const uint32_t cmp = sizeof(Texel) == 4 ? (t & 0x00FFFFFF) : t;
        argb = (cmp >= keyLow && cmp <= keyHigh) ? (argb & 0x00FFFFFF) : (argb | 0xFF000000u);
      }
      out[x] = argb;
    }
  }
}

template <Format F, class Texel>
void WidenRows(const Image& image, const Rect& r, bool keyed, uint32_t keyLow, uint32_t keyHigh, uint32_t* out) {
  // Turns the run-time flag into a template argument, so the unkeyed loop carries no key test.
  if (keyed)
    WidenRowsAs<F, Texel, true>(image, r, keyLow, keyHigh, out);
  else
    WidenRowsAs<F, Texel, false>(image, r, keyLow, keyHigh, out);
}

}  // namespace

void ExpandToArgb(const Image& image, const Rect& r, bool keyed, uint32_t keyLow, uint32_t keyHigh,
                  std::vector<uint32_t>& out) {
  // The resize comes before data() is taken, because growing the vector can move its storage.
  out.resize(static_cast<size_t>(r.Width()) * r.Height());
  uint32_t* const to = out.data();
  switch (image.format) {
    case kFmtA8R8G8B8: return WidenRows<kFmtA8R8G8B8, uint32_t>(image, r, keyed, keyLow, keyHigh, to);
    case kFmtX8R8G8B8: return WidenRows<kFmtX8R8G8B8, uint32_t>(image, r, keyed, keyLow, keyHigh, to);
    case kFmtR5G6B5: return WidenRows<kFmtR5G6B5, uint16_t>(image, r, keyed, keyLow, keyHigh, to);
    case kFmtX1R5G5B5: return WidenRows<kFmtX1R5G5B5, uint16_t>(image, r, keyed, keyLow, keyHigh, to);
    case kFmtA1R5G5B5: return WidenRows<kFmtA1R5G5B5, uint16_t>(image, r, keyed, keyLow, keyHigh, to);
    case kFmtA4R4G4B4: return WidenRows<kFmtA4R4G4B4, uint16_t>(image, r, keyed, keyLow, keyHigh, to);
    default:
      // A format images do not hold widens to nothing, as each of its texels would.
      std::fill(out.begin(), out.end(), 0u);
  }
}

// Shifts each channel so that its top bits land in their field, then masks off the rest:
// 0xFFFF8040 becomes 0xFC08 in R5G6B5 (31, 32 and 8).
uint32_t ArgbToTexel(Format format, uint32_t p) {
  switch (format) {
    case kFmtA8R8G8B8:
    case kFmtX8R8G8B8:
      return p;
    case kFmtR5G6B5:
      return ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F);
    case kFmtX1R5G5B5:
      // The unused top bit is set, so the texel stays opaque if it is read as A1R5G5B5.
      return 0x8000 | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
    case kFmtA1R5G5B5:
      // One bit of alpha is left, the top one: 0x80 and above is opaque, 0x7F and below
      // transparent.
      return ((p >> 16) & 0x8000) | ((p >> 9) & 0x7C00) | ((p >> 6) & 0x03E0) | ((p >> 3) & 0x001F);
    case kFmtA4R4G4B4:
      return ((p >> 16) & 0xF000) | ((p >> 12) & 0x0F00) | ((p >> 8) & 0x00F0) | ((p >> 4) & 0x000F);
    default:
      return 0;
  }
}

}  // namespace platform::gfx
