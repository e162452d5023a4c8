#include "3dlib/dx7/RendererDX7.h"

#include <algorithm>
#include <bit>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/RendererBlendKinds.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/TextureCache.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

constexpr const char* kSourceFile = "RendererDX7.cpp";

uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

gfx7::Surface* SurfaceOf(CTexture* texture) {
  auto* t = dynamic_cast<CTextureDX7*>(texture);
  return t ? t->Surface() : nullptr;
}

}  // namespace

CRendererDX7::CRendererDX7(DeviceDX7& device) : d3d_(device.Device3D()), device_(device) {
  fullScreenQuad_.Init();
  deviceWidth_ = static_cast<int32_t>(device.Width());
  deviceHeight_ = static_cast<int32_t>(device.Height());
}

CRendererDX7::~CRendererDX7() {
  if (lockedSurface_) UnlockBackBuffer();
}

void CRendererDX7::Rs(uint32_t state, uint32_t value) {
  if (d3d_) d3d_->SetRenderState(state, value);
}

uint32_t CRendererDX7::GetRs(uint32_t state) {
  uint32_t value = 0;
  if (d3d_) d3d_->GetRenderState(state, &value);
  return value;
}

void CRendererDX7::Tss(uint32_t stage, uint32_t type, uint32_t value) {
  if (d3d_) d3d_->SetTextureStageState(stage, type, value);
}

void CRendererDX7::SetViewPoint(const float*, const float*, const float*) {}

void CRendererDX7::SetLight(const float*, const float*, const float*) {
  // The vertices arrive lit; the device's light 0 takes no part in drawing them.
}

void CRendererDX7::SetFog(int32_t on) {
  const gfx7::DeviceDesc& desc = device_.DeviceDescription();
  perVertexFog_ = (desc.triRasterCaps & gfx7::kRasterCapsFogVertex) ? 1 : 0;
  fogOn_ = on;
  Rs(g::kRsFogEnable, on ? 1u : 0u);
  fogDirty_ = 1;
  RangeFogEnable = 1;
  FogVertexMode = g::kFogLinear;
}

void CRendererDX7::Clear(int32_t whole) {
  if (whole) {
    device_.Clear(0xFF000000u);
  } else {
    device_.ClearDepth();
  }
}

void CRendererDX7::ClearBackground() {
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
  device_.Clear(color);
}

bool CRendererDX7::BeginScene() {
  RunPendingTextureUploads();
  deviceWidth_ = static_cast<int32_t>(device_.Width());
  deviceHeight_ = static_cast<int32_t>(device_.Height());
  d3d_ = device_.Device3D();
  if (!d3d_ || Failed(d3d_->BeginScene())) {
    ClearLists();
    return false;
  }
  CrashBreadcrumb = {287, kSourceFile};
  DrawLists();
  CrashBreadcrumb = {289, kSourceFile};
  ClearLists();
  CrashBreadcrumb = {290, kSourceFile};
  d3d_->EndScene();
  stageTextures_[0] = stageTextures_[1] = nullptr;
  d3d_->SetTexture(0, nullptr);
  d3d_->SetTexture(1, nullptr);
  CrashBreadcrumb = {292, kSourceFile};
  return true;
}

int32_t CRendererDX7::CountFrame(int32_t argument) {
  ++frameCount_;
  uint32_t now = platform::GetTickMs();
  if (now - fpsStamp_ >= 1000) {
    fps_ = static_cast<int32_t>(framesSinceStamp_);
    fpsStamp_ = now;
    framesSinceStamp_ = 0;
  } else {
    ++framesSinceStamp_;
  }
  if (device_.RestoreIfLost()) return 1;
  HResult hr = device_.Present((argument & 0xFF) != 0);
  if (hr == kDdErrSurfaceLost) device_.MarkLost();
  return hr;
}

void CRendererDX7::SaveBackBuffer() { device_.ReadIntoScratch(); }
void CRendererDX7::RestoreBackBuffer() { device_.WriteFromScratch(); }

void CRendererDX7::DrawPrimItem(RenderPrim* prim) {
  if (!d3d_ || !prim || !prim->vertices || prim->vertexCount < 1) return;
  if (prim->indices && prim->indexCount > 0) {
    d3d_->DrawIndexedPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertexFvf, prim->vertices,
                               static_cast<uint32_t>(prim->vertexCount), prim->indices,
                               static_cast<uint32_t>(prim->indexCount), 0);
  } else {
    d3d_->DrawPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertexFvf, prim->vertices,
                        static_cast<uint32_t>(prim->vertexCount), 0);
  }
}

void CRendererDX7::DrawPrimList(RenderPrim2* prim) {
  if (!d3d_ || !prim || !prim->vertices || prim->vertexCount < 1) return;
  if (prim->indices && prim->indexCount > 0) {
    d3d_->DrawIndexedPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertex2Fvf, prim->vertices,
                               static_cast<uint32_t>(prim->vertexCount), prim->indices,
                               static_cast<uint32_t>(prim->indexCount), 0);
  } else {
    d3d_->DrawPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertex2Fvf, prim->vertices,
                        static_cast<uint32_t>(prim->vertexCount), 0);
  }
}

void CRendererDX7::DrawPrimList2(RenderPrim2* prim) { DrawPrimList(prim); }

void CRendererDX7::SetStageTexture(uint32_t stage, CTexture* texture) {
  if (stage > 1 || stageTextures_[stage] == texture) return;
  stageTextures_[stage] = texture;
  if (d3d_) d3d_->SetTexture(stage, SurfaceOf(texture));
}

void CRendererDX7::DrawOne(RenderPrim* prim) {
  if (!prim) return;
  SetStageTexture(0, prim->texture);
  DrawPrimItem(prim);
}

void CRendererDX7::DrawOne2(RenderPrim2* prim, bool ground) {
  if (!prim || prim->vertexCount <= 0) return;
  SetStageTexture(0, prim->texture0);
  SetStageTexture(1, prim->texture1);
  if (ground) {
    DrawPrimList2(prim);
  } else {
    DrawPrimList(prim);
  }
}

void CRendererDX7::SortPlain(int list) {
  auto& prims = List(list).prims;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim* a, const RenderPrim* b) {
    const CTexture* ta = a ? a->texture : nullptr;
    const CTexture* tb = b ? b->texture : nullptr;
    if (ta != tb) return std::less<const CTexture*>()(ta, tb);
    return std::less<const RenderPrim*>()(a, b);
  });
}

void CRendererDX7::SortKeyed(int list) {
  auto& keyed = List(list).keyed;
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const RenderPrim*>()(a.second, b.second);
  });
}

void CRendererDX7::SortPrims2(int list) {
  auto& prims = List(list).prims2;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim2* a, const RenderPrim2* b) {
    if (a->texture0 != b->texture0) return std::less<const CTexture*>()(a->texture0, b->texture0);
    if (a->texture1 != b->texture1) return std::less<const CTexture*>()(a->texture1, b->texture1);
    return std::less<const RenderPrim2*>()(a, b);
  });
}

void CRendererDX7::DrawPlain(int list) {
  for (RenderPrim* p : List(list).prims) DrawOne(p);
}

void CRendererDX7::DrawKeyed(int list) {
  for (auto& entry : List(list).keyed) DrawOne(entry.second);
}

void CRendererDX7::ApplyBlendKind(int32_t kind) {
  ::ApplyBlendKind(kind, [this](uint32_t stage, uint32_t type, uint32_t value) { Tss(stage, type, value); });
}

void CRendererDX7::FogSetup() {
  if (!fogDirty_) return;
  fogDirty_ = 0;
  if (!fogOn_) return;
  // The transforms and the projection belong to the device's own vertex
  // processing, which transformed vertices skip.
  Rs(g::kRsFogColor, FogColor);
  if (!(device_.DeviceDescription().triRasterCaps & gfx7::kRasterCapsFogVertex)) {
    fogOn_ = 0;
    Rs(g::kRsFogEnable, 0);
    return;
  }
  Rs(g::kRsFogStart, FloatBits(FogStart * 1490.0f + 10.0f));
  Rs(g::kRsFogEnd, FloatBits(FogEnd * 1490.0f + 10.0f));
  Rs(g::kRsFogDensity, FloatBits(FogDensity));
  Rs(g::kRsFogTableMode, g::kFogNone);
  Rs(g::kRsFogVertexMode, static_cast<uint32_t>(FogVertexMode));
  if (RangeFogEnable) Rs(g::kRsRangeFogEnable, 1);
}

void CRendererDX7::DrawLists() {
  // 1. States of the opaque part.
  Tss(0, gfx7::kTss7MipFilter, gfx7::kTfpLinear);
  FogSetup();
  Tss(0, g::kTssColorOp, g::kTopModulate);
  Tss(0, g::kTssAlphaOp, g::kTopModulate);
  Tss(1, g::kTssColorOp, g::kTopDisable);
  Tss(1, g::kTssAlphaOp, g::kTopDisable);
  Rs(g::kRsFogEnable, fogOn_ ? 1u : 0u);
  Rs(g::kRsAlphaRef, 207);
  Rs(g::kRsAlphaTestEnable, 1);
  Rs(g::kRsAlphaBlendEnable, 0);
  Rs(g::kRsZEnable, 1);
  Rs(g::kRsZWriteEnable, 1);

  // 2. Opaque primitives.
  Tss(0, gfx7::kTss7Address, g::kAddrClamp);
  SortPlain(1);
  DrawPlain(1);
  Tss(0, gfx7::kTss7Address, g::kAddrWrap);
  SortPlain(8);
  DrawPlain(8);
  Tss(0, gfx7::kTss7Address, g::kAddrClamp);

  // 3. The ground.
  Rs(g::kRsAmbient, 0xFFFFFFFFu);
  Rs(g::kRsCullMode, g::kCullCw);
  if (LightmapOption && g_canModulateAlphaAddColor) {
    Rs(gfx7::kRs7ColorKeyEnable, 0);
    Tss(1, g::kTssColorOp, g::kTopModulateAlphaAddColor);
    SortPrims2(14);
    for (RenderPrim2* p : List(14).prims2) DrawOne2(p, true);
    Tss(1, g::kTssColorOp, g::kTopDisable);
    Rs(gfx7::kRs7ColorKeyEnable, 1);
  } else if (LightmapOption) {
    SortPlain(2);
    DrawPlain(2);
    Rs(gfx7::kRs7ColorKeyEnable, 0);
    Tss(0, g::kTssColorOp, g::kTopSelectArg1);
    Tss(0, g::kTssAlphaOp, g::kTopSelectArg1);
    Rs(g::kRsAlphaBlendEnable, 1);
    Rs(g::kRsAlphaRef, 1);
    Rs(g::kRsSrcBlend, g::kBlendOne);
    Rs(g::kRsDestBlend, g::kBlendSrcAlpha);
    SortPlain(3);
    DrawPlain(3);
    Rs(gfx7::kRs7ColorKeyEnable, 1);
    Tss(0, g::kTssColorOp, g::kTopModulate);
    Tss(0, g::kTssAlphaOp, g::kTopModulate);
    Rs(g::kRsAlphaBlendEnable, 0);
    Rs(g::kRsAlphaRef, 207);
  } else {
    SortPlain(2);
    DrawPlain(2);
  }

  // 4. Blending from here on.
  Rs(gfx7::kRs7ColorKeyEnable, 0);
  Rs(g::kRsAmbient, 0);
  Rs(g::kRsCullMode, g::kCullNone);
  Rs(g::kRsAlphaRef, 1);
  Rs(g::kRsAlphaBlendEnable, 1);

  // 5. Multi-texture particles.
  if (!List(19).prims2.empty()) {
    Tss(0, g::kTssColorOp, g::kTopSelectArg1);
    Tss(0, g::kTssColorArg1, g::kTaTexture);
    Tss(0, g::kTssAlphaOp, g::kTopSelectArg1);
    Tss(0, g::kTssAlphaArg1, g::kTaTexture);
    Tss(1, g::kTssColorOp, g::kTopModulate);
    Tss(1, g::kTssColorArg1, g::kTaTexture);
    Tss(1, g::kTssColorArg2, g::kTaCurrent);
    Tss(1, g::kTssAlphaOp, g::kTopModulate);
    Tss(1, g::kTssAlphaArg1, g::kTaTexture);
    Tss(1, g::kTssAlphaArg2, g::kTaCurrent);
    Tss(2, g::kTssColorOp, g::kTopDisable);
    Tss(2, g::kTssAlphaOp, g::kTopDisable);
    Tss(0, gfx7::kTss7Address, g::kAddrWrap);
    Tss(1, gfx7::kTss7Address, g::kAddrClamp);
    SortPrims2(19);
    for (RenderPrim2* p : List(19).prims2) DrawOne2(p, false);
    Tss(0, g::kTssColorOp, g::kTopModulate);
    Tss(0, g::kTssAlphaOp, g::kTopModulate);
    Tss(1, g::kTssColorOp, g::kTopDisable);
    Tss(1, g::kTssAlphaOp, g::kTopDisable);
    Tss(0, gfx7::kTss7Address, g::kAddrClamp);
    Tss(1, gfx7::kTss7Address, g::kAddrBorder);
    SetStageTexture(1, nullptr);
  }

  // 6. List 15.
  {
    uint32_t fog = GetRs(g::kRsFogEnable), zWrite = GetRs(g::kRsZWriteEnable);
    Rs(g::kRsFogEnable, 0);
    Rs(g::kRsZWriteEnable, 0);
    Rs(g::kRsSrcBlend, g::kBlendOne);
    Rs(g::kRsDestBlend, g::kBlendOne);
    for (RenderPrim* p : List(15).prims) {
      if (!p) continue;
      ApplyBlendKind(p->blendKind);
      Rs(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
      Rs(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
      DrawOne(p);
    }
    ApplyBlendKind(0);
    Rs(g::kRsFogEnable, fog);
    Rs(g::kRsZWriteEnable, zWrite);
  }

  // 7. List 16 without depth test.
  Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
  Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  Rs(g::kRsZEnable, 0);
  SortKeyed(16);
  DrawKeyed(16);
  Rs(g::kRsZEnable, 1);

  // 8. List 4.
  SortKeyed(4);
  DrawKeyed(4);

  // 9. List 10, additive.
  Rs(g::kRsSrcBlend, g::kBlendOne);
  Rs(g::kRsDestBlend, g::kBlendOne);
  SortKeyed(10);
  DrawKeyed(10);

  // 10. Sprites.
  Rs(g::kRsZWriteEnable, 0);
  Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
  Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  SpriteStep();

  // 11. List 17.
  {
    uint32_t reference = GetRs(g::kRsAlphaRef);
    Rs(g::kRsAlphaRef, 207);
    SortKeyed(17);
    DrawKeyed(17);
    Rs(g::kRsAlphaRef, reference);
  }

  // 12. No fog from here on; list 11, additive.
  Rs(g::kRsFogEnable, 0);
  Rs(g::kRsSrcBlend, g::kBlendOne);
  Rs(g::kRsDestBlend, g::kBlendOne);
  SortKeyed(11);
  DrawKeyed(11);

  // 13. List 13 in order.
  Tss(0, gfx7::kTss7Address, g::kAddrWrap);
  for (RenderPrim* p : List(13).prims) {
    if (!p) continue;
    ApplyBlendKind(p->blendKind);
    Rs(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
    Rs(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
    DrawOne(p);
  }
  ApplyBlendKind(0);
  Tss(0, gfx7::kTss7Address, g::kAddrClamp);

  // 14. No depth test; list 12, additive.
  Rs(g::kRsZEnable, 0);
  Rs(g::kRsSrcBlend, g::kBlendOne);
  Rs(g::kRsDestBlend, g::kBlendOne);
  SortKeyed(12);
  DrawKeyed(12);

  // 15. The darkening quad.
  Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
  Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  DrawFullScreenQuad();

  // 16. The 2D overlay in the order it was queued.
  DrawKeyed(6);

  // 17. List 18.
  SortKeyed(18);
  for (auto& [key, p] : List(18).keyed) {
    if (!p) continue;
    ApplyBlendKind(p->blendKind);
    if (key >= 0.99f) {
      Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
      Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
    } else {
      Rs(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
      Rs(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
    }
    DrawOne(p);
  }
  ApplyBlendKind(0);

  // 18.
  Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
  Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  Tss(0, gfx7::kTss7MipFilter, gfx7::kTfpNone);
}

void CRendererDX7::SpriteStep() {
  const uint32_t saved[7] = {GetRs(g::kRsZWriteEnable), GetRs(g::kRsAlphaTestEnable), GetRs(g::kRsAlphaRef),
                             GetRs(g::kRsAlphaFunc),    GetRs(g::kRsAlphaBlendEnable), GetRs(g::kRsSrcBlend),
                             GetRs(g::kRsDestBlend)};
  SortKeyed(5);
  SortKeyed(9);
  Rs(g::kRsAlphaBlendEnable, 1);
  Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
  Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  Rs(g::kRsAlphaTestEnable, 1);
  Rs(g::kRsAlphaRef, 1);
  Rs(g::kRsAlphaFunc, g::kCmpGreaterEqual);
  auto solid = [](const RenderPrim* p) { return p->listFlag != 0 && p->solidFlag != 0; };
  auto twoLists = [&](auto&& perPrim) {
    Tss(0, gfx7::kTss7Address, g::kAddrClamp);
    for (auto& entry : List(5).keyed) perPrim(entry.second);
    Tss(0, gfx7::kTss7Address, g::kAddrWrap);
    for (auto& entry : List(9).keyed) perPrim(entry.second);
  };
  if (twoPass_ == 1) {
    auto withReference = [&](RenderPrim* p) {
      if (!p) return;
      Rs(g::kRsAlphaRef, solid(p) ? 1u : 240u);
      DrawOne(p);
    };
    Rs(g::kRsZWriteEnable, 1);
    Rs(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    twoLists(withReference);
    Rs(g::kRsZWriteEnable, 0);
    Rs(g::kRsAlphaFunc, g::kCmpLess);
    twoLists(withReference);
    Rs(g::kRsAlphaRef, 1);
    Rs(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    SortKeyed(7);
    DrawKeyed(7);
  } else {
    twoLists([&](RenderPrim* p) {
      if (!p) return;
      Rs(g::kRsZWriteEnable, solid(p) ? 1u : 0u);
      DrawOne(p);
    });
  }
  Tss(0, gfx7::kTss7Address, g::kAddrClamp);
  Rs(g::kRsZWriteEnable, saved[0]);
  Rs(g::kRsAlphaTestEnable, saved[1]);
  Rs(g::kRsAlphaRef, saved[2]);
  Rs(g::kRsAlphaFunc, saved[3]);
  Rs(g::kRsAlphaBlendEnable, saved[4]);
  Rs(g::kRsSrcBlend, saved[5]);
  Rs(g::kRsDestBlend, saved[6]);
}

bool CRendererDX7::RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                                       CTexture*& texture) {
  if (!d3d_ || !device_.DirectDraw() || width <= 0 || height <= 0) return false;
  if (!texture) {
    texture = TextureCache::CreateEmptyTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 4);
    if (!texture) return false;
  }
  auto* target = dynamic_cast<CTextureDX7*>(texture);
  if (!target || !target->Surface()) return false;
  // A 32-bit surface the device can draw into, of the texture's size.
  gfx7::SurfaceDesc desc;
  desc.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight | gfx7::kSdPixelFormat;
  desc.caps = gfx7::kCapsOffscreenPlain | gfx7::kCaps3dDevice | gfx7::kCapsVideoMemory;
  desc.width = texture->textureWidth;
  desc.height = texture->textureHeight;
  desc.format.flags = gfx7::kPfRgb | gfx7::kPfAlphaPixels;
  desc.format.bitCount = 32;
  desc.format.rMask = 0x00FF0000;
  desc.format.gMask = 0x0000FF00;
  desc.format.bMask = 0x000000FF;
  desc.format.aMask = 0xFF000000u;
  gfx7::Surface* surface = nullptr;
  if (Failed(device_.DirectDraw()->CreateSurface(&desc, &surface)) || !surface) return false;
  uint32_t zEnable = 0, fog = 0;
  if (Failed(d3d_->GetRenderState(g::kRsZEnable, &zEnable)) || Failed(d3d_->GetRenderState(g::kRsFogEnable, &fog))) {
    surface->Release();
    return false;
  }
  gfx7::Surface* previous = nullptr;
  if (Failed(d3d_->GetRenderTarget(&previous)) || !previous) {
    previous = device_.RenderTarget();
    if (previous) previous->AddRef();
  }
  if (!previous || Failed(d3d_->SetRenderTarget(surface, 0))) {
    if (previous) previous->Release();
    surface->Release();
    return false;
  }
  DevRect whole{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
  d3d_->Clear(1, &whole, gfx7::kClearTarget, 0x00000000u, 1.0f, 0);
  Rs(g::kRsZEnable, 0);
  Rs(g::kRsFogEnable, 0);
  if (Succeeded(d3d_->BeginScene())) {
    for (RenderPrim* p : list) DrawOne(p);
    d3d_->EndScene();
  }
  Rs(g::kRsZEnable, zEnable);
  Rs(g::kRsFogEnable, fog);
  target->BltFrom(surface, whole);
  d3d_->SetRenderTarget(previous, 0);
  previous->Release();
  surface->Release();
  stageTextures_[0] = stageTextures_[1] = nullptr;
  return true;
}

bool CRendererDX7::LockBackBuffer() {
  gfx7::Surface* back = device_.RenderTarget();
  if (!back || lockedSurface_) return false;
  gfx7::SurfaceDesc desc;
  if (Failed(back->Lock(nullptr, &desc, gfx7::kLockWait))) return false;
  lockedSurface_ = back;
  lockedBits_ = static_cast<uint8_t*>(desc.surface);
  lockedPitch_ = desc.pitch;
  lockedBitsPerPixel_ = static_cast<int32_t>(desc.format.bitCount);
  return true;
}

void CRendererDX7::UnlockBackBuffer() {
  if (!lockedSurface_) return;
  lockedSurface_->Unlock(nullptr);
  lockedSurface_ = nullptr;
  lockedBits_ = nullptr;
}

void CRendererDX7::SetupFullScreenQuad() {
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

void CRendererDX7::DrawFullScreenQuad() {
  if (QueryPlayerInState3()) DrawOne(&fullScreenQuad_);
}
