#pragma once
// Numbers and small records shared by the graphics core and the two device
// shapes built on it. The state, operation and format numbers are the ones the
// rendering code has always used (the Direct3D numbering), so that state values
// pass through unchanged from the drawing code to the core.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/MemoryAdvice.h"

namespace platform::gfx {

// Result codes (32-bit, negative = failure).
constexpr int32_t kOk = 0;
constexpr int32_t kErrInvalidCall = static_cast<int32_t>(0x8876086C);
constexpr int32_t kErrNotAvailable = static_cast<int32_t>(0x8876086A);
constexpr int32_t kErrOutOfVideoMemory = static_cast<int32_t>(0x8876017C);
constexpr int32_t kErrWrongThread = static_cast<int32_t>(0x8876086D);  // driver invalid call

// Pixel formats.
enum Format : uint32_t {
  kFmtUnknown = 0,
  kFmtA8R8G8B8 = 21,
  kFmtX8R8G8B8 = 22,
  kFmtR5G6B5 = 23,
  kFmtX1R5G5B5 = 24,
  kFmtA1R5G5B5 = 25,
  kFmtA4R4G4B4 = 26,
  kFmtD24S8 = 75,
};
int BytesPerPixel(Format format);  // 0 for formats images cannot hold
bool HasAlpha(Format format);

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

// Render states.
enum RenderState : uint32_t {
  kRsZEnable = 7,
  kRsFillMode = 8,
  kRsShadeMode = 9,
  kRsZWriteEnable = 14,
  kRsAlphaTestEnable = 15,
  kRsLastPixel = 16,
  kRsSrcBlend = 19,
  kRsDestBlend = 20,
  kRsCullMode = 22,
  kRsZFunc = 23,
  kRsAlphaRef = 24,
  kRsAlphaFunc = 25,
  kRsDitherEnable = 26,
  kRsAlphaBlendEnable = 27,
  kRsFogEnable = 28,
  kRsSpecularEnable = 29,
  kRsFogColor = 34,
  kRsFogTableMode = 35,
  kRsFogStart = 36,
  kRsFogEnd = 37,
  kRsFogDensity = 38,
  kRsColorKeyEnable = 41,  // the DirectDraw-7 shape's colour-keyed texturing
  kRsRangeFogEnable = 48,
  kRsStencilEnable = 52,
  kRsStencilFail = 53,
  kRsStencilZFail = 54,
  kRsStencilPass = 55,
  kRsStencilFunc = 56,
  kRsStencilRef = 57,
  kRsStencilMask = 58,
  kRsStencilWriteMask = 59,
  kRsTextureFactor = 60,
  kRsWrap0 = 128,
  kRsClipping = 136,
  kRsLighting = 137,
  kRsAmbient = 139,
  kRsFogVertexMode = 140,
  kRsColorVertex = 141,
  kRsPointSize = 154,
  kRsColorWriteEnable = 168,
  kRsBlendOp = 171,
  kRsScissorTestEnable = 174,
  kRsBlendFactor = 193,
  kRsSeparateAlphaBlendEnable = 206,
  kRsSrcBlendAlpha = 207,
  kRsDestBlendAlpha = 208,
  kRsBlendOpAlpha = 209,
};
constexpr uint32_t kRenderStateCount = 210;

// Texture-stage states.
enum StageState : uint32_t {
  kTssColorOp = 1,
  kTssColorArg1 = 2,
  kTssColorArg2 = 3,
  kTssAlphaOp = 4,
  kTssAlphaArg1 = 5,
  kTssAlphaArg2 = 6,
  kTssTexCoordIndex = 11,
  kTssTextureTransformFlags = 24,
  kTssColorArg0 = 26,
  kTssAlphaArg0 = 27,
  kTssResultArg = 28,
  kTssConstant = 32,
};
constexpr uint32_t kStageStateCount = 33;

// Sampler states.
enum SamplerState : uint32_t {
  kSampAddressU = 1,
  kSampAddressV = 2,
  kSampAddressW = 3,
  kSampBorderColor = 4,
  kSampMagFilter = 5,
  kSampMinFilter = 6,
  kSampMipFilter = 7,
  kSampMipLodBias = 8,
  kSampMaxMipLevel = 9,
  kSampMaxAnisotropy = 10,
};
constexpr uint32_t kSamplerStateCount = 14;

constexpr uint32_t kStageCount = 8;     // stages whose states are kept
constexpr uint32_t kShadedStages = 2;   // stages the generated shaders carry out

// Texture operations.
enum TextureOp : uint32_t {
  kTopDisable = 1,
  kTopSelectArg1 = 2,
  kTopSelectArg2 = 3,
  kTopModulate = 4,
  kTopModulate2x = 5,
  kTopModulate4x = 6,
  kTopAdd = 7,
  kTopAddSigned = 8,
  kTopAddSigned2x = 9,
  kTopSubtract = 10,
  kTopAddSmooth = 11,
  kTopBlendDiffuseAlpha = 12,
  kTopBlendTextureAlpha = 13,
  kTopBlendFactorAlpha = 14,
  kTopBlendTextureAlphaPm = 15,
  kTopBlendCurrentAlpha = 16,
  kTopPremodulate = 17,
  kTopModulateAlphaAddColor = 18,
  kTopModulateColorAddAlpha = 19,
  kTopModulateInvAlphaAddColor = 20,
  kTopModulateInvColorAddAlpha = 21,
  kTopBumpEnvMap = 22,
  kTopBumpEnvMapLuminance = 23,
  kTopDotProduct3 = 24,
  kTopMultiplyAdd = 25,
  kTopLerp = 26,
};

// Texture arguments and their modifiers.
enum TextureArg : uint32_t {
  kTaDiffuse = 0,
  kTaCurrent = 1,
  kTaTexture = 2,
  kTaTFactor = 3,
  kTaSpecular = 4,
  kTaTemp = 5,
  kTaConstant = 6,
  kTaSelectMask = 0xF,
  kTaComplement = 0x10,
  kTaAlphaReplicate = 0x20,
};

enum Blend : uint32_t {
  kBlendZero = 1,
  kBlendOne = 2,
  kBlendSrcColor = 3,
  kBlendInvSrcColor = 4,
  kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6,
  kBlendDestAlpha = 7,
  kBlendInvDestAlpha = 8,
  kBlendDestColor = 9,
  kBlendInvDestColor = 10,
  kBlendSrcAlphaSat = 11,
  kBlendBothSrcAlpha = 12,
  kBlendBothInvSrcAlpha = 13,
  kBlendBlendFactor = 14,
  kBlendInvBlendFactor = 15,
};

enum BlendOp : uint32_t { kBlendOpAdd = 1, kBlendOpSubtract = 2, kBlendOpRevSubtract = 3, kBlendOpMin = 4, kBlendOpMax = 5 };

enum Cmp : uint32_t {
  kCmpNever = 1,
  kCmpLess = 2,
  kCmpEqual = 3,
  kCmpLessEqual = 4,
  kCmpGreater = 5,
  kCmpNotEqual = 6,
  kCmpGreaterEqual = 7,
  kCmpAlways = 8,
};

enum Cull : uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
enum FogMode : uint32_t { kFogNone = 0, kFogExp = 1, kFogExp2 = 2, kFogLinear = 3 };
enum StencilOp : uint32_t {
  kStencilKeep = 1,
  kStencilZero = 2,
  kStencilReplace = 3,
  kStencilIncrSat = 4,
  kStencilDecrSat = 5,
  kStencilInvert = 6,
  kStencilIncr = 7,
  kStencilDecr = 8,
};
enum Filter : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2, kFilterAnisotropic = 3 };
enum Address : uint32_t { kAddrWrap = 1, kAddrMirror = 2, kAddrClamp = 3, kAddrBorder = 4, kAddrMirrorOnce = 5 };

// Vertex format bits.
enum VertexFormatBits : uint32_t {
  kFvfXyz = 0x002,
  kFvfXyzRhw = 0x004,
  kFvfPositionMask = 0x00E,
  kFvfDiffuse = 0x040,
  kFvfSpecular = 0x080,
  kFvfTexCountMask = 0xF00,
  kFvfTexCountShift = 8,
};
// Bytes of one vertex of the format; 0 when the format cannot be drawn here.
uint32_t VertexStride(uint32_t fvf);

enum PrimitiveType : uint32_t {
  kPrimPointList = 1,
  kPrimLineList = 2,
  kPrimLineStrip = 3,
  kPrimTriangleList = 4,
  kPrimTriangleStrip = 5,
  kPrimTriangleFan = 6,
};
// Vertices used by primCount primitives of the type (strips and fans: primCount + 2).
uint32_t VertexCountFor(uint32_t type, uint32_t primCount);
// Primitives drawn from vertexCount vertices of the type (the inverse, 0 when too few).
uint32_t PrimitiveCountFor(uint32_t type, uint32_t vertexCount);

// A vertex in world space (Core::DrawWorldQuads): the point, its ARGB colour
// before the view's colour levels, and the coordinates of stages 0 and 1.
struct WorldVertex {
  float x = 0.0f, y = 0.0f, z = 0.0f;
  uint32_t diffuse = 0xFFFFFFFFu;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};
static_assert(sizeof(WorldVertex) == 32);

// How world-space vertices become pre-transformed ones: the view (four rows of
// three: rotation, then translation; x = row 0 . p, depth w = column 2), the
// screen projection x / w x focalX + centreX (and likewise y), the depth value
// (w - 10) x 1.0067114 / w, each colour channel scaled by its level and cut to a
// whole step with an opaque alpha, and the vertex fog factor of the depth
// (with vertexFog; fogStart and fogEnd are fractions of the depth range 10..1500)
// in the specular alpha, which is opaque without it.
struct WorldView {
  float view[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float focalX = 1.0f, focalY = 1.0f, centreX = 0.0f, centreY = 0.0f;
  float levels[3] = {1.0f, 1.0f, 1.0f};
  uint32_t vertexFog = 0;
  float fogStart = 0.0f, fogEnd = 0.0f;
};
static_assert(sizeof(WorldView) == 88);  // no padding: views are compared byte for byte

// A run of quads of a world mesh: quads first .. first + count - 1.
struct QuadRange {
  uint32_t first = 0, count = 0;
};

enum ClearFlags : uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

// The state values a fresh device answers with.
uint32_t DefaultRenderState(uint32_t state);
uint32_t DefaultStageState(uint32_t stage, uint32_t type);
uint32_t DefaultSamplerState(uint32_t type);

// A picture in memory: rows of `pitch` bytes, top row first.
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  Format format = kFmtUnknown;
  int32_t pitch = 0;
  std::vector<uint8_t, LargeBlockAllocator<uint8_t>> bytes;

  Image() = default;
  Image(int32_t w, int32_t h, Format f);
  void Reset(int32_t w, int32_t h, Format f);
  uint8_t* Row(int32_t y) { return bytes.data() + static_cast<size_t>(y) * pitch; }
  const uint8_t* Row(int32_t y) const { return bytes.data() + static_cast<size_t>(y) * pitch; }
  // The pixel at (x, y) widened to 0xAARRGGBB (formats without alpha give 0xFF).
  uint32_t ReadArgb(int32_t x, int32_t y) const;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Widens one texel of a format to 0xAARRGGBB (5 and 6-bit channels by bit
// replication, 4-bit channels times 17, missing alpha 0xFF).
uint32_t TexelToArgb(Format format, uint32_t texel);
// Narrows 0xAARRGGBB into a texel of the format by truncating each channel.
uint32_t ArgbToTexel(Format format, uint32_t argb);

}  // namespace platform::gfx
