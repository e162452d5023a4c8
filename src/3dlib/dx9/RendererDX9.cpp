#include "3dlib/dx9/RendererDX9.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/RenderStateCache.h"
#include "3dlib/RendererBlendKinds.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/TextureCache.h"
#include "3dlib/dx9/Texture9DX9.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

constexpr const char* kSourceFile = "RendererDX9.cpp";

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

// A state block over the cache: saved at construction, applied at the end.
class StateBlock {
 public:
  explicit StateBlock(RenderStateCache& cache) : cache_(cache), block_(&cache) { cache_.Save(block_); }
  ~StateBlock() { cache_.Apply(block_); }
  StateBlock(const StateBlock&) = delete;
  StateBlock& operator=(const StateBlock&) = delete;

 private:
  RenderStateCache& cache_;
  RenderStateBlock block_;
};

bool KeyedLess(const std::pair<float, RenderPrim*>& a, const std::pair<float, RenderPrim*>& b) {
  if (a.first != b.first) return a.first < b.first;
  return a.second < b.second;
}

}  // namespace

CRendererDX9::CRendererDX9(DeviceDX9& device) : device_(device), cache_(device.StateCache()) {
  fullScreenQuad_.Init();
  // The second stage can modulate alpha and add colour on this device.
  if (device.Caps().maxSimultaneousTextures >= 2) g_canModulateAlphaAddColor = 1;
}

CRendererDX9::~CRendererDX9() {
  if (lockedSurface_) UnlockBackBuffer();
}

void CRendererDX9::SetViewPoint(const float*, const float*, const float*) {}

void CRendererDX9::SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) {
  for (int i = 0; i < 3; ++i) {
    light_.direction[i] = -direction[i];
    light_.diffuse[i] = diffuse[i];
    light_.ambient[i] = ambient[i];
  }
  light_.diffuse[3] = 255.0f;
  light_.ambient[3] = 255.0f;
  light_.enabled = true;
}

void CRendererDX9::SetFog(int32_t on) {
  perVertexFog_ = (device_.Caps().rasterCaps & gfx9::kRasterCapsFogVertex) ? 1 : 0;
  fogOn_ = on;
  fogDirty_ = 1;
  RangeFogEnable = 1;
  FogVertexMode = g::kFogLinear;
}

void CRendererDX9::Clear(int32_t whole) {
  if (!device_.Device()) return;
  uint32_t flags = whole ? (g::kClearTarget | g::kClearZBuffer) : g::kClearZBuffer;
  device_.Device()->Clear(0, nullptr, flags, 0xFF000000u, 1.0f, 0);
}

void CRendererDX9::ClearBackground() {
  if (!device_.Device()) return;
  uint32_t color = clearColor_;
  if (fogOn_ && QueryWorldBackgroundFlag()) {
    float a = static_cast<float>(FogColor >> 24) / 255.0f;
    uint32_t mixed = clearColor_ & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      float c = static_cast<float>((clearColor_ >> shift) & 0xFF);
      float f = static_cast<float>((FogColor >> shift) & 0xFF);
      mixed |= (static_cast<uint32_t>(c * (1.0f - a) + f * a) & 0xFF) << shift;
    }
    color = mixed;
  }
  device_.Device()->Clear(0, nullptr, g::kClearTarget | g::kClearZBuffer, color, 1.0f, 0);
}

bool CRendererDX9::BeginScene() {
  RunPendingTextureUploads();
  if (!device_.BeginScene()) {
    ClearLists();
    return false;
  }
  CrashBreadcrumb = {101, kSourceFile};
  DrawLists();
  CrashBreadcrumb = {104, kSourceFile};
  ClearLists();
  CrashBreadcrumb = {107, kSourceFile};
  device_.EndScene();
  CrashBreadcrumb = {110, kSourceFile};
  return true;
}

int32_t CRendererDX9::CountFrame(int32_t) {
  ++frameCount_;
  ++framesSinceStamp_;
  uint32_t t = platform::GetTickMs();
  if (t - fpsStamp_ >= 1000) {
    fps_ = static_cast<float>(framesSinceStamp_) / (static_cast<float>(t - fpsStamp_) / 1000.0f);
    framesSinceStamp_ = 0;
    fpsStamp_ = t;
  }
  return device_.Present();
}

void CRendererDX9::SaveBackBuffer() { device_.ReadBackBuffer(); }
void CRendererDX9::RestoreBackBuffer() { device_.WriteBackBuffer(); }

void CRendererDX9::DrawPrimItem(RenderPrim* prim) {
  gfx9::Device* d = device_.Device();
  if (!d || !prim || !prim->vertices || prim->vertexCount < 1) return;
  cache_.SetFVF(kTLVertexFvf);
  // Primitive counts follow the type (a strip of n vertices is n - 2 triangles).
  if (prim->indices && prim->indexCount > 0) {
    d->DrawIndexedPrimitiveUP(static_cast<uint32_t>(prim->primitiveType), 0, static_cast<uint32_t>(prim->vertexCount),
                              PrimitiveCount(prim->primitiveType, prim->indexCount), prim->indices, prim->vertices,
                              sizeof(TLVertex));
  } else {
    d->DrawPrimitiveUP(static_cast<uint32_t>(prim->primitiveType),
                       PrimitiveCount(prim->primitiveType, prim->vertexCount), prim->vertices, sizeof(TLVertex));
  }
}

void CRendererDX9::DrawPrimList(RenderPrim2* prim) {
  gfx9::Device* d = device_.Device();
  if (!d || !prim || !prim->vertices || prim->vertexCount < 1) return;
  cache_.SetFVF(kTLVertex2Fvf);
  if (prim->indices && prim->indexCount > 0) {
    d->DrawIndexedPrimitiveUP(static_cast<uint32_t>(prim->primitiveType), 0, static_cast<uint32_t>(prim->vertexCount),
                              PrimitiveCount(prim->primitiveType, prim->indexCount), prim->indices, prim->vertices,
                              sizeof(TLVertex2));
  } else {
    d->DrawPrimitiveUP(static_cast<uint32_t>(prim->primitiveType),
                       PrimitiveCount(prim->primitiveType, prim->vertexCount), prim->vertices, sizeof(TLVertex2));
  }
}

void CRendererDX9::DrawPrimList2(RenderPrim2* prim) { DrawPrimList(prim); }

void CRendererDX9::DrawOne(RenderPrim* prim) {
  if (!prim) return;
  cache_.SetTexture(0, D3dTextureOf(prim->texture));
  DrawPrimItem(prim);
}

void CRendererDX9::DrawOne2(RenderPrim2* prim, bool ground) {
  if (!prim || prim->vertexCount <= 0) return;
  cache_.SetTexture(0, D3dTextureOf(prim->texture0));
  cache_.SetTexture(1, D3dTextureOf(prim->texture1));
  if (ground) {
    DrawPrimList2(prim);
  } else {
    DrawPrimList(prim);
  }
}

void CRendererDX9::SortPlain(int list) {
  auto& prims = List(list).prims;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim* a, const RenderPrim* b) {
    const CTexture* ta = a ? a->texture : nullptr;
    const CTexture* tb = b ? b->texture : nullptr;
    if (ta != tb) return std::less<const CTexture*>()(ta, tb);
    return std::less<const RenderPrim*>()(a, b);
  });
}

void CRendererDX9::SortKeyed(int list) {
  auto& keyed = List(list).keyed;
  std::sort(keyed.begin(), keyed.end(), KeyedLess);
}

void CRendererDX9::SortPrims2(int list) {
  auto& prims = List(list).prims2;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim2* a, const RenderPrim2* b) {
    if (a->texture0 != b->texture0) return std::less<const CTexture*>()(a->texture0, b->texture0);
    if (a->texture1 != b->texture1) return std::less<const CTexture*>()(a->texture1, b->texture1);
    return std::less<const RenderPrim2*>()(a, b);
  });
}

void CRendererDX9::DrawPlain(int list) {
  for (RenderPrim* p : List(list).prims) DrawOne(p);
}

void CRendererDX9::DrawKeyed(int list) {
  for (auto& entry : List(list).keyed) DrawOne(entry.second);
}

void CRendererDX9::ApplyBlendKind(int32_t kind) {
  ::ApplyBlendKind(kind, [this](uint32_t stage, uint32_t type, uint32_t value) {
    cache_.SetTextureStageState(stage, type, value);
  });
}

void CRendererDX9::FogSetup() {
  if (fogDirty_) {
    // The transforms and the projection (vertical field of view 15 degrees,
    // near 10, far 1500) belong to the device's own vertex processing, which
    // transformed vertices skip; the fog runs on the depths of the vertices.
    cache_.SetRenderState(g::kRsFogColor, FogColor);
    cache_.SetRenderState(g::kRsRangeFogEnable, static_cast<uint32_t>(RangeFogEnable));
    cache_.SetRenderState(g::kRsFogStart, FloatBits(FogStart * 1490.0f + 10.0f));
    cache_.SetRenderState(g::kRsFogEnd, FloatBits(FogEnd * 1490.0f + 10.0f));
    cache_.SetRenderState(g::kRsFogDensity, FloatBits(FogDensity));
    if (device_.Caps().rasterCaps & gfx9::kRasterCapsFogVertex) {
      cache_.SetRenderState(g::kRsFogTableMode, g::kFogNone);
      cache_.SetRenderState(g::kRsFogVertexMode, static_cast<uint32_t>(FogVertexMode));
    } else {
      fogOn_ = 0;
    }
    fogDirty_ = 0;
  }
  cache_.SetRenderState(g::kRsFogEnable, fogOn_ ? 1u : 0u);
}

void CRendererDX9::DrawLists() {
  // 1-2. Fog, then the opaque states.
  FogSetup();
  cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
  cache_.SetRenderState(g::kRsAlphaRef, 207);
  cache_.SetRenderState(g::kRsAlphaBlendEnable, 0);
  cache_.SetRenderState(g::kRsZEnable, 1);
  cache_.SetRenderState(g::kRsZWriteEnable, 1);

  // 3. Opaque primitives: clamped, then repeating textures.
  {
    StateBlock block(cache_);
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrClamp);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrClamp);
    SortPlain(1);
    DrawPlain(1);
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrWrap);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrWrap);
    SortPlain(8);
    DrawPlain(8);
  }

  // 4. The ground.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsAmbient, 0xFFFFFFFFu);
    cache_.SetRenderState(g::kRsCullMode, g::kCullCw);
    auto drawTiles = [this] {
      StateBlock tiles(cache_);
      SortPlain(2);
      DrawPlain(2);
    };
    if (LightmapOption && g_canModulateAlphaAddColor) {
      StateBlock ground(cache_);
      cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopModulateAlphaAddColor);
      SortPrims2(14);
      for (RenderPrim2* p : List(14).prims2) DrawOne2(p, true);
      cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopDisable);
    } else if (LightmapOption) {
      drawTiles();
      StateBlock light(cache_);
      cache_.SetTextureStageState(0, g::kTssColorOp, g::kTopSelectArg1);
      cache_.SetTextureStageState(0, g::kTssAlphaOp, g::kTopSelectArg1);
      cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
      cache_.SetRenderState(g::kRsAlphaRef, 1);
      cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
      cache_.SetRenderState(g::kRsDestBlend, g::kBlendSrcAlpha);
      SortPlain(3);
      DrawPlain(3);
    } else {
      drawTiles();
    }
    cache_.SetRenderState(g::kRsAmbient, 0);
    cache_.SetRenderState(g::kRsCullMode, g::kCullNone);
  }

  // 5. Blending from here on.
  cache_.SetRenderState(g::kRsAlphaRef, 1);
  cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);

  // 6. Multi-texture particles.
  if (!List(19).prims2.empty()) {
    StateBlock block(cache_);
    cache_.SetTextureStageState(0, g::kTssColorOp, g::kTopSelectArg1);
    cache_.SetTextureStageState(0, g::kTssColorArg1, g::kTaTexture);
    cache_.SetTextureStageState(0, g::kTssAlphaOp, g::kTopSelectArg1);
    cache_.SetTextureStageState(0, g::kTssAlphaArg1, g::kTaTexture);
    cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopModulate);
    cache_.SetTextureStageState(1, g::kTssColorArg1, g::kTaTexture);
    cache_.SetTextureStageState(1, g::kTssColorArg2, g::kTaCurrent);
    cache_.SetTextureStageState(1, g::kTssAlphaOp, g::kTopModulate);
    cache_.SetTextureStageState(1, g::kTssAlphaArg1, g::kTaTexture);
    cache_.SetTextureStageState(1, g::kTssAlphaArg2, g::kTaCurrent);
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrWrap);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrWrap);
    cache_.SetSamplerState(1, g::kSampAddressU, g::kAddrClamp);
    cache_.SetSamplerState(1, g::kSampAddressV, g::kAddrClamp);
    SortPrims2(19);
    for (RenderPrim2* p : List(19).prims2) DrawOne2(p, false);
  }

  // 7. List 15: blend kinds and blends of their own, no fog, no depth writes.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsFogEnable, 0);
    cache_.SetRenderState(g::kRsZWriteEnable, 0);
    for (RenderPrim* p : List(15).prims) {
      if (!p) continue;
      ApplyBlendKind(p->blendKind);
      cache_.SetRenderState(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
      cache_.SetRenderState(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
      DrawOne(p);
    }
  }

  // 8. List 16 without depth test.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsZEnable, 0);
    SortKeyed(16);
    DrawKeyed(16);
  }

  // 9. List 4.
  {
    StateBlock block(cache_);
    SortKeyed(4);
    DrawKeyed(4);
  }

  // 10. List 10, additive.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
    cache_.SetRenderState(g::kRsDestBlend, g::kBlendOne);
    SortKeyed(10);
    DrawKeyed(10);
  }

  // 11. Sprites.
  cache_.SetRenderState(g::kRsZWriteEnable, 0);
  SpriteStep();

  // 12. List 17.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsAlphaRef, 207);
    SortKeyed(17);
    DrawKeyed(17);
  }

  // 13-14. No fog from here on; list 11, additive.
  cache_.SetRenderState(g::kRsFogEnable, 0);
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
    cache_.SetRenderState(g::kRsDestBlend, g::kBlendOne);
    SortKeyed(11);
    DrawKeyed(11);
  }

  // 15. List 13 in order, with blend kinds and blends of their own.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
    cache_.SetRenderState(g::kRsDestBlend, g::kBlendOne);
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrWrap);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrWrap);
    for (RenderPrim* p : List(13).prims) {
      if (!p) continue;
      ApplyBlendKind(p->blendKind);
      cache_.SetRenderState(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
      cache_.SetRenderState(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
      DrawOne(p);
    }
  }

  // 16-17. No depth test from here on; list 12, additive.
  cache_.SetRenderState(g::kRsZEnable, 0);
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
    cache_.SetRenderState(g::kRsDestBlend, g::kBlendOne);
    SortKeyed(12);
    DrawKeyed(12);
  }

  // 18. The darkening quad.
  DrawFullScreenQuad();

  // 19. The 2D overlay in the order it was queued.
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
    cache_.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
    DrawKeyed(6);
  }

  // 20. List 18.
  {
    StateBlock block(cache_);
    SortKeyed(18);
    for (auto& [key, p] : List(18).keyed) {
      if (!p) continue;
      ApplyBlendKind(p->blendKind);
      if (key >= 0.99f) {
        cache_.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
        cache_.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      } else {
        cache_.SetRenderState(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
        cache_.SetRenderState(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
      }
      DrawOne(p);
    }
  }
}

void CRendererDX9::SpriteStep() {
  StateBlock block(cache_);
  SortKeyed(5);
  SortKeyed(9);
  cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
  cache_.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
  cache_.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
  cache_.SetRenderState(g::kRsAlphaRef, 1);
  cache_.SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
  auto solid = [](const RenderPrim* p) { return p->listFlag != 0 && p->solidFlag != 0; };
  auto twoLists = [&](auto&& perPrim) {
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrClamp);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrClamp);
    for (auto& entry : List(5).keyed) perPrim(entry.second);
    cache_.SetSamplerState(0, g::kSampAddressU, g::kAddrWrap);
    cache_.SetSamplerState(0, g::kSampAddressV, g::kAddrWrap);
    for (auto& entry : List(9).keyed) perPrim(entry.second);
  };
  if (twoPass_ == 1) {
    auto withReference = [&](RenderPrim* p) {
      if (!p) return;
      cache_.SetRenderState(g::kRsAlphaRef, solid(p) ? 1u : 240u);
      DrawOne(p);
    };
    // The opaque part of each sprite writes depth, the translucent rest does not.
    cache_.SetRenderState(g::kRsZWriteEnable, 1);
    cache_.SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    twoLists(withReference);
    cache_.SetRenderState(g::kRsZWriteEnable, 0);
    cache_.SetRenderState(g::kRsAlphaFunc, g::kCmpLess);
    twoLists(withReference);
    cache_.SetRenderState(g::kRsAlphaRef, 1);
    cache_.SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    SortKeyed(7);
    DrawKeyed(7);
  } else {
    twoLists([&](RenderPrim* p) {
      if (!p) return;
      cache_.SetRenderState(g::kRsZWriteEnable, solid(p) ? 1u : 0u);
      DrawOne(p);
    });
  }
}

bool CRendererDX9::RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                                       CTexture*& texture) {
  gfx9::Device* d = device_.Device();
  if (!d) return false;
  if (!texture) {
    if (width <= 0 || height <= 0) return false;
    gfx9::Texture* made = nullptr;
    if (Failed(d->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                gfx9::kUsageRenderTarget, gfx9::kFmtA8R8G8B8, gfx9::kPoolDefault, &made)) ||
        !made) {
      return false;
    }
    texture = new CTextureDX9(&device_, made);
  }
  gfx9::Texture* target = D3dTextureOf(texture);
  if (!target) return false;
  gfx9::Surface* surface = nullptr;
  gfx9::Surface* previous = nullptr;
  if (Failed(target->GetSurfaceLevel(0, &surface)) || !surface) return false;
  if (Failed(d->GetRenderTarget(0, &previous)) || !previous) {
    surface->Release();
    return false;
  }
  if (Failed(d->SetRenderTarget(0, surface))) {
    surface->Release();
    previous->Release();
    return false;
  }
  {
    StateBlock block(cache_);
    cache_.SetRenderState(g::kRsZEnable, 0);
    cache_.SetRenderState(g::kRsFogEnable, 0);
    cache_.SetRenderState(g::kRsAlphaRef, 1);
    cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
    cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
    d->Clear(0, nullptr, g::kClearTarget, 0x00000000u, 1.0f, 0);
    if (Succeeded(d->BeginScene())) {
      for (RenderPrim* p : list) DrawOne(p);
      d->EndScene();
    }
  }
  d->SetRenderTarget(0, previous);
  surface->Release();
  previous->Release();
  return true;
}

bool CRendererDX9::LockBackBuffer() {
  if (lockedSurface_) return false;
  gfx9::Surface* back = device_.BackBuffer();
  if (!back) return false;
  gfx9::LockedRect locked;
  if (Failed(back->LockRect(&locked, nullptr, 0))) return false;
  lockedSurface_ = back;
  lockedBits_ = static_cast<uint8_t*>(locked.bits);
  lockedPitch_ = locked.pitch;
  lockedBitsPerPixel_ = BitsPerPixelOfFormat(device_.BackBufferDesc().format);
  return true;
}

void CRendererDX9::UnlockBackBuffer() {
  if (!lockedSurface_) return;
  lockedSurface_->UnlockRect();
  lockedSurface_ = nullptr;
  lockedBits_ = nullptr;
}

void CRendererDX9::SetupFullScreenQuad() {
  fullScreenQuad_.Init();
  fullScreenQuad_.texture = GetSharedTexture();
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
  const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = fullScreenQuad_.quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = 0.00001f;
    v.rhw = 0.99999f;
    v.diffuse = 0xAA000000u;
    v.specular = 0xFFFFFFFFu;
    v.u = us[i];
    v.v = vs[i];
  }
}

void CRendererDX9::DrawFullScreenQuad() {
  if (QueryPlayerInState3()) DrawOne(&fullScreenQuad_);
}
