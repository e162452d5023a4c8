#include "3dlib/Renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "3dlib/TextureAtlas.h"

float FogStart = 0.0f;
float FogEnd = 0.0f;
uint32_t FogColor = 0;
float FogDensity = 0.0f;
int32_t FogVertexMode = 0;
int32_t RangeFogEnable = 0;
float SpriteScreenScale = 1.34f;
float SpriteZoomX = 0.0f;
float SpriteZoomY = 0.0f;
float BaseSpriteZoom = 0.16f;

namespace {

CRenderer* g_renderer = nullptr;

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<void()>& FrameEndHook() {
  static std::function<void()> hook;
  return hook;
}

float MidKey(const RenderPrim* prim) {
  if (!prim->vertices || prim->vertexCount < 1) return 0.0f;
  float rhw0 = prim->vertices[0].rhw;
  float rhw1 = prim->vertexCount > 1 ? prim->vertices[1].rhw : rhw0;
  return 0.5f * (rhw0 - rhw1) + rhw1;
}

float FirstKey(const RenderPrim* prim) {
  return prim->vertices && prim->vertexCount > 0 ? prim->vertices[0].rhw : 0.0f;
}

}  // namespace

float ProjectDepth(float rhw) { return (1.0f / rhw - 10.0f) * 1.0067114f * rhw; }

uint32_t ComputeVertexFog(float rhw) {
  float d = (1.0f / rhw - 10.0f) / 1490.0f;
  if (FogEnd - FogStart != 0.0f) d = (d - FogStart) / (FogEnd - FogStart);
  d = std::clamp(d, 0.0f, 1.0f);
  return static_cast<uint32_t>(static_cast<int32_t>((1.0f - d) * 255.0f)) << 24;
}

CRenderer::CRenderer() : atlas_(std::make_unique<TextureAtlas>()) {
  atlas_->Reserve(50);
  for (DrawList& list : lists_) {
    list.prims.reserve(1000);
    list.keyed.reserve(1000);
  }
  lists_[13].prims2.reserve(1000);
  lists_[18].prims2.reserve(1000);
}

CRenderer::~CRenderer() {
  if (g_renderer == this) g_renderer = nullptr;
  atlas_.reset();
}

void CRenderer::AddPrim(RenderPrim* prim, int32_t flags) {
  if (!prim) return;
  if (perVertexFog_ && prim->vertices) {
    for (int32_t i = 0; i < prim->vertexCount; ++i) prim->vertices[i].specular = ComputeVertexFog(prim->vertices[i].rhw);
  }
  auto plain = [&](int n) { lists_[n - 1].prims.push_back(prim); };
  auto keyed = [&](int n, float key) { lists_[n - 1].keyed.emplace_back(key, prim); };
  if (!(flags & 0x1)) {
    if (flags & 0x800) {
      plain(2);
    } else if (flags & 0x1000) {
      plain(3);
    } else if (flags & 0x20) {
      plain(8);
    } else {
      plain(1);
    }
    return;
  }
  if (flags & 0x4) {
    if (flags & 0x8) {
      plain(15);
    } else if (flags & 0x200) {
      keyed(18, MidKey(prim));
    } else {
      plain(13);
    }
    return;
  }
  if (flags & 0x2) {
    if (flags & 0x100) {
      keyed(10, MidKey(prim));
    } else if (flags & 0x200) {
      keyed(12, MidKey(prim));
    } else {
      keyed(11, MidKey(prim));
    }
    return;
  }
  if (flags & 0x10) {
    keyed(17, MidKey(prim));
  } else if (flags & 0x100) {
    keyed(4, MidKey(prim));
  } else if (flags & 0x200) {
    keyed((flags & 0x8) ? 16 : 6, MidKey(prim));
  } else if (flags & 0x20) {
    keyed(9, FirstKey(prim));
  } else if (prim->listFlag == 1) {
    keyed(5, FirstKey(prim));
  } else {
    keyed(7, FirstKey(prim));
  }
}

void CRenderer::AddGroundPrim(RenderPrim2* prim) {
  if (!prim) return;
  if (perVertexFog_ && prim->vertices) {
    for (int32_t i = 0; i < prim->vertexCount; ++i) prim->vertices[i].specular = ComputeVertexFog(prim->vertices[i].rhw);
  }
  lists_[13].prims2.push_back(prim);
}

void CRenderer::AddMultiTexPrim(RenderPrim2* prim) {
  if (!prim) return;
  if (prim->vertices) {
    for (int32_t i = 0; i < prim->vertexCount; ++i) prim->vertices[i].specular = ComputeVertexFog(prim->vertices[i].rhw);
  }
  lists_[18].prims2.push_back(prim);
}

void CRenderer::ClearLists() {
  std::function<void()> hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    hook = FrameEndHook();
  }
  if (hook) hook();
  for (DrawList& list : lists_) {
    list.prims.clear();
    list.keyed.clear();
    list.prims2.clear();
  }
  primPool_.Rewind();
  quadPool_.Rewind();
  quad2Pool_.Rewind();
}

void CRenderer::SetSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  halfWidth_ = width / 2;
  halfHeight_ = height / 2;
  centerX_ = halfWidth_;
  centerY_ = halfHeight_;
  aspect_ = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
  float t1 = static_cast<float>(std::tan(static_cast<double>(0.13089966773986816f)));
  float t2 = static_cast<float>(std::tan(static_cast<double>(1.4398963451385498f)));
  verticalFocal_ = static_cast<float>(halfHeight_) / t1;
  horizontalFocal_ = static_cast<float>(halfWidth_) / t1 * aspect_;
  projectionScaleX_ = t2 * aspect_;
  projectionScaleY_ = t2;
  screenScaleX_ = static_cast<float>(width) / 640.0f;
  screenScaleY_ = static_cast<float>(height) / 480.0f;
  SpriteScreenScale = static_cast<float>(height) * 1.34f / 768.0f;
  SpriteZoomX = SpriteZoomY = screenScaleY_ != 0.0f ? BaseSpriteZoom / screenScaleY_ : 0.0f;
  SetupFullScreenQuad();
}

std::function<void()> CRenderer::SetFrameEndHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(FrameEndHook(), std::move(hook));
}

CRenderer* GetRenderer() { return g_renderer; }
void SetRenderer(CRenderer* renderer) { g_renderer = renderer; }
