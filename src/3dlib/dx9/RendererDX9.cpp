/*
 * Draws the collected primitive lists, world meshes and water through a DeviceDX9, and can also
 * draw a list into a texture. BeginScene handles the whole scene of a frame: it runs the pending
 * uploads, opens the scene, draws and empties the lists and closes the scene; CountFrame then
 * presents the picture. EnterPass and LeavePass bracket a render pass, and their state blocks have
 * to pair up so that one pass does not disturb the next. States and textures go through the cache
 * taken from the device, which has to outlive the renderer.
 */
#include "3dlib/dx9/RendererDX9.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "3dlib/DeviceWorldMesh.h"
#include "3dlib/dx9/DeviceDX9.h"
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

}  // namespace

CRendererDX9::CRendererDX9(DeviceDX9& device) : device_(device), cache_(device.StateCache()) {}

// The locked surface is a plain pointer without a reference of its own, so the device must still
// hold its back buffer when this runs.
CRendererDX9::~CRendererDX9() {
  if (lockedSurface_) UnlockBackBuffer();
}

void CRendererDX9::SetViewPoint(const float*, const float*, const float*) {}

void CRendererDX9::SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) {
  for (int i = 0; i < 3; ++i) {
    // The direction is kept reversed: (0, -1, 0) is stored as (0, 1, 0). Code that reads light_
    // must not negate it again.
    light_.direction[i] = -direction[i];
    light_.diffuse[i] = diffuse[i];
    light_.ambient[i] = ambient[i];
  }
  light_.diffuse[3] = 255.0f;
  light_.ambient[3] = 255.0f;
  light_.enabled = true;
}

// Only records the request. The device hears of it in FogSetup, at the start of the Opaque pass,
// and there fogOn_ falls back to 0 if the device has no vertex fog.
void CRendererDX9::SetFog(int32_t on) {
  perVertexFog_ = (device_.Caps().rasterCaps & gfx9::kRasterCapsFogVertex) ? 1 : 0;
  fogOn_ = on;
  fogDirty_ = 1;
  fog_.rangeEnable = 1;
  fog_.vertexMode = g::kFogLinear;
}

// Depth is cleared in either case, to 1.0, the farthest value, so that the less-or-equal depth
// test accepts the first pixel drawn. With whole at 0 the colours stay.
void CRendererDX9::Clear(int32_t whole) {
  if (!device_.Device()) return;
  uint32_t flags = whole ? (g::kClearTarget | g::kClearZBuffer) : g::kClearZBuffer;
  device_.Device()->Clear(0, nullptr, flags, 0xFF000000u, 1.0f, 0);
}

void CRendererDX9::ClearBackground() {
  if (!device_.Device()) return;
  uint32_t color = clearColor_;
  if (fogOn_ && AskWorldBackgroundFlag()) {
    // The fog colour's alpha is the weight of the mix: 0 keeps the clear colour, 255 gives the fog
    // colour. With alpha 128, a clear channel of 0 and a fog channel of 200 the result is 200 *
    // 128 / 255 = 100.4, stored as 100. The alpha of the clear colour is kept.
    float a = static_cast<float>(fog_.color >> 24) / 255.0f;
    uint32_t mixed = clearColor_ & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      float c = static_cast<float>((clearColor_ >> shift) & 0xFF);
      float f = static_cast<float>((fog_.color >> shift) & 0xFF);
      mixed |= (static_cast<uint32_t>(c * (1.0f - a) + f * a) & 0xFF) << shift;
    }
    color = mixed;
  }
  device_.Device()->Clear(0, nullptr, g::kClearTarget | g::kClearZBuffer, color, 1.0f, 0);
}

bool CRendererDX9::BeginScene() {
  if (uploads_) uploads_->RunFrameUploads();
  if (!device_.BeginScene()) {
    // The lists are emptied even if no scene can be opened; otherwise the primitives of skipped
    // frames would pile up and be drawn later.
    ClearLists();
    return false;
  }
  SetBreadcrumb(101, kSourceFile);
  DrawLists();
  SetBreadcrumb(104, kSourceFile);
  ClearLists();
  SetBreadcrumb(107, kSourceFile);
  device_.EndScene();
  SetBreadcrumb(110, kSourceFile);
  return true;
}

int32_t CRendererDX9::CountFrame(int32_t) {
  ++frameCount_;
  ++framesSinceStamp_;
  uint32_t t = platform::GetTickMs();
  // The rate is an average over at least one second: 90 frames in 1500 ms give 90 / 1.5 = 60.
  // Between updates fps_ keeps its last value.
  if (t - fpsStamp_ >= 1000) {
    fps_ = static_cast<float>(framesSinceStamp_) / (static_cast<float>(t - fpsStamp_) / 1000.0f);
    framesSinceStamp_ = 0;
    fpsStamp_ = t;
  }
  // The device also remembers this result, and its next BeginScene uses it to decide whether the
  // device state needs checking.
  return device_.Present();
}

void CRendererDX9::SaveBackBuffer() { device_.ReadBackBuffer(); }
// After a failed save the device has no copy left, so this changes nothing on the back buffer.
void CRendererDX9::RestoreBackBuffer() { device_.WriteBackBuffer(); }

// Leaves the choice of texture to the caller; DrawTextured binds it first. The vertices and
// indices are read from the caller's memory during the call, so they need not outlive it.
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
  // The vertex format and the stride passed below describe the same structure, so a change to
  // TLVertex2 has to keep both in step.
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

void CRendererDX9::DrawTextured(RenderPrim* prim) {
  if (!prim) return;
  cache_.SetTexture(0, D3dTextureOf(prim->texture));
  DrawPrimItem(prim);
}

void CRendererDX9::DrawTextured2(RenderPrim2* prim, bool ground) {
  // An empty primitive is turned away before the textures are bound, so it leaves both stages as
  // they were.
  if (!prim || prim->vertexCount <= 0) return;
  cache_.SetTexture(0, D3dTextureOf(prim->texture0));
  cache_.SetTexture(1, D3dTextureOf(prim->texture1));
  // Here both branches draw the same way, since DrawPrimList2 only forwards to DrawPrimList.
  if (ground) {
    DrawPrimList2(prim);
  } else {
    DrawPrimList(prim);
  }
}

// Returns null if there is no device, if world meshes are off or if the device makes none, so
// callers have to be ready for that. The count is checked because the device takes 32 bits: 2^32 +
// 4 vertices would be cut down to 4.
std::unique_ptr<WorldMesh> CRendererDX9::CreateWorldMesh(const WorldVertex* vertices, size_t count) {
  gfx9::Device* d = device_.Device();
  if (!d || !worldMeshes_ || count > UINT32_MAX) return nullptr;
  auto mesh = d->CreateWorldMesh(vertices, static_cast<uint32_t>(count));
  return mesh ? std::make_unique<DeviceWorldMesh>(this, std::move(mesh)) : nullptr;
}

void CRendererDX9::DrawWorld(RenderWorldPrim* prim) {
  gfx9::Device* d = device_.Device();
  // A null prim gives a null mesh, and the test below looks at the mesh before it reads prim, so
  // the order of its conditions matters.
  const g::WorldMesh* mesh = prim ? DeviceWorldMesh::Of(*prim, this) : nullptr;
  if (!d || !mesh || prim->rangeCount <= 0 || !prim->ranges) return;
  cache_.SetTexture(0, D3dTextureOf(prim->texture0));
  cache_.SetTexture(1, D3dTextureOf(prim->texture1));
  g::WorldView view;
  FillWorldView(*prim, view);
  d->DrawWorldQuads(*mesh, view, prim->ranges, static_cast<uint32_t>(prim->rangeCount));
}

// Tries the device's own water drawing first. If a needed part is missing or the device answers
// anything but kOk, the base class draws the same quads instead.
void CRendererDX9::DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) {
  gfx9::Device* d = device_.Device();
  const g::WorldMesh* mesh = DeviceWorldMesh::Of(prim.mesh, this);
  if (d && mesh && quads && count > 0) {
    cache_.SetTexture(0, D3dTextureOf(prim.texture));
    g::WorldView view;
    g::WaterWave wave;
    FillWaterView(prim, view, wave);
    // The device draws ranges, not single quads, so the quad list is first turned into runs.
    DeviceWorldMesh::RunsOf(quads, count, waterRanges_);
    if (d->DrawWaterQuads(*mesh, view, wave, waterRanges_.data(), static_cast<uint32_t>(waterRanges_.size())) == kOk)
      return;
  }
  CRenderer::DrawWater(prim, quads, count);
}

void CRendererDX9::SetTextureAddress(uint32_t stage, uint32_t mode) {
  cache_.SetSamplerState(stage, g::kSampAddressU, mode);
  cache_.SetSamplerState(stage, g::kSampAddressV, mode);
}

// Adds source and target, limited to full brightness: 200 + 100 gives 255. It sets only the
// factors; blending itself must already be on, which is the work of the BlendingOn pass.
void CRendererDX9::SetAdditive() {
  cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
  cache_.SetRenderState(g::kRsDestBlend, g::kBlendOne);
}

void CRendererDX9::FogSetup() {
  if (fogDirty_) {
    // The transforms and the projection (vertical field of view 15 degrees,
    // near 10, far 1500) belong to the device's own vertex processing, which
    // transformed vertices skip; the fog runs on the depths of the vertices.
    cache_.SetRenderState(g::kRsFogColor, fog_.color);
    cache_.SetRenderState(g::kRsRangeFogEnable, static_cast<uint32_t>(fog_.rangeEnable));
    // Start and end are fractions of the depth range from 10 to 1500: 0 gives 10, 0.5 gives 755
    // and 1 gives 1500.
    cache_.SetRenderState(g::kRsFogStart, FloatBits(fog_.start * 1490.0f + 10.0f));
    cache_.SetRenderState(g::kRsFogEnd, FloatBits(fog_.end * 1490.0f + 10.0f));
    cache_.SetRenderState(g::kRsFogDensity, FloatBits(fog_.density));
    if (device_.Caps().rasterCaps & gfx9::kRasterCapsFogVertex) {
      cache_.SetRenderState(g::kRsFogTableMode, g::kFogNone);
      cache_.SetRenderState(g::kRsFogVertexMode, static_cast<uint32_t>(fog_.vertexMode));
    } else {
      // Without vertex fog the request is dropped here and stays off until SetFog is called again.
      fogOn_ = 0;
    }
    fogDirty_ = 0;
  }
  // Sent even if nothing is dirty, because the Additive pass switches fog off outside its state
  // block and the next frame needs it back.
  cache_.SetRenderState(g::kRsFogEnable, fogOn_ ? 1u : 0u);
}

// The depth is counted even when there is no slot left to save into, so that pushes and pops still
// match. A block that deep is not restored: its pop only lowers the count.
void CRendererDX9::PushStateBlock() {
  if (blockDepth_ < kMaxBlockDepth) cache_.Save(blocks_[blockDepth_]);
  ++blockDepth_;
}

void CRendererDX9::PopStateBlock() {
  if (blockDepth_ == 0) return;
  --blockDepth_;
  if (blockDepth_ < kMaxBlockDepth) cache_.Apply(blocks_[blockDepth_]);
}

// Passes marked "in a state block" put back at their end every state they
// changed; states set outside a block stay set for the rest of the frame.
void CRendererDX9::EnterPass(RenderPass pass) {
  switch (pass) {
    case RenderPass::Opaque:
      // All these states come before the block is opened, so they outlast the pass; the block
      // restores only what is changed while the pass is drawn.
      FogSetup();
      cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
      cache_.SetRenderState(g::kRsAlphaRef, 207);
      cache_.SetRenderState(g::kRsAlphaBlendEnable, 0);
      cache_.SetRenderState(g::kRsZEnable, 1);
      cache_.SetRenderState(g::kRsZWriteEnable, 1);
      PushStateBlock();
      break;
    case RenderPass::Ground:
      PushStateBlock();
      cache_.SetRenderState(g::kRsAmbient, 0xFFFFFFFFu);
      cache_.SetRenderState(g::kRsCullMode, g::kCullCw);
      break;
    case RenderPass::GroundOnePass:
      PushStateBlock();
      // Computes texture colour + texture alpha * ground colour in a single draw, the same sum
      // GroundLight gets by blending a second layer.
      cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopModulateAlphaAddColor);
      break;
    case RenderPass::GroundTiles:
      PushStateBlock();
      break;
    case RenderPass::GroundLight:
      // The light layer multiplies the ground by its alpha and adds its colour.
      PushStateBlock();
      // Selecting the first argument takes the texture alone, so the vertex colour does not tint
      // the light layer.
      cache_.SetTextureStageState(0, g::kTssColorOp, g::kTopSelectArg1);
      cache_.SetTextureStageState(0, g::kTssAlphaOp, g::kTopSelectArg1);
      cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
      cache_.SetRenderState(g::kRsAlphaRef, 1);
      // Result = source + target * source alpha. A light texel of colour 20 and alpha 128 over
      // ground of 100 gives 20 + 100 * 128 / 255, about 70.
      cache_.SetRenderState(g::kRsSrcBlend, g::kBlendOne);
      cache_.SetRenderState(g::kRsDestBlend, g::kBlendSrcAlpha);
      break;
    case RenderPass::BlendingOn:
      // No state block here: blending stays on for the passes that follow, and LeavePass pops
      // nothing. A threshold of 1 drops only pixels whose alpha is 0.
      cache_.SetRenderState(g::kRsAlphaRef, 1);
      cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
      break;
    case RenderPass::MultiTexture:
      // Multiplies the two textures, in colour and in alpha, and leaves the vertex colour out. The
      // first texture repeats, while the second is held at its edges.
      PushStateBlock();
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
      SetTextureAddress(0, g::kAddrWrap);
      SetTextureAddress(1, g::kAddrClamp);
      break;
    case RenderPass::BlendKindsNoDepthWrite:
      PushStateBlock();
      cache_.SetRenderState(g::kRsFogEnable, 0);
      // The depth test stays as it was; only writing stops, so these primitives do not hide what
      // is drawn after them.
      cache_.SetRenderState(g::kRsZWriteEnable, 0);
      break;
    case RenderPass::NoDepthTest:
      PushStateBlock();
      cache_.SetRenderState(g::kRsZEnable, 0);
      break;
    case RenderPass::BelowSprites:
    case RenderPass::Overlay:
    case RenderPass::BlendKindsOnTop:
      PushStateBlock();
      // Of these three passes only Overlay picks its blend factors, ordinary transparency; the
      // other two keep those in force.
      if (pass == RenderPass::Overlay) {
        cache_.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
        cache_.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      }
      break;
    case RenderPass::AdditiveBelowSprites:
      PushStateBlock();
      SetAdditive();
      break;
    case RenderPass::Sprites:
      // Set before the block opens, so depth writing stays off after this pass until Opaque turns
      // it on again.
      cache_.SetRenderState(g::kRsZWriteEnable, 0);
      PushStateBlock();
      break;
    case RenderPass::AlphaTested:
      PushStateBlock();
      // Raises the threshold to the value of the Opaque pass for this pass only.
      cache_.SetRenderState(g::kRsAlphaRef, 207);
      break;
    case RenderPass::Additive:
      // No fog from here on.
      cache_.SetRenderState(g::kRsFogEnable, 0);
      PushStateBlock();
      SetAdditive();
      break;
    case RenderPass::BlendKinds:
      PushStateBlock();
      SetAdditive();
      SetTextureAddress(0, g::kAddrWrap);
      break;
    case RenderPass::AdditiveOnTop:
      // No depth test from here on.
      cache_.SetRenderState(g::kRsZEnable, 0);
      PushStateBlock();
      SetAdditive();
      break;
    case RenderPass::DarkeningQuad:
    case RenderPass::FrameEnd:
      break;
  }
}

// Closes the block that EnterPass opened. The default case pops, so a pass that opens no block
// needs a case of its own here, or it would close the block of an enclosing pass.
void CRendererDX9::LeavePass(RenderPass pass) {
  switch (pass) {
    case RenderPass::Ground:
      // The pop restores these two states as well; setting them by hand matters when the block was
      // too deep to be saved.
      cache_.SetRenderState(g::kRsAmbient, 0);
      cache_.SetRenderState(g::kRsCullMode, g::kCullNone);
      PopStateBlock();
      break;
    case RenderPass::GroundOnePass:
      cache_.SetTextureStageState(1, g::kTssColorOp, g::kTopDisable);
      PopStateBlock();
      break;
    case RenderPass::BlendingOn:
    case RenderPass::DarkeningQuad:
    case RenderPass::FrameEnd:
      break;
    default:
      PopStateBlock();
      break;
  }
}

// Opens a scene of its own, so it must run while no other scene is open. The size counts only when
// texture is null and a new one is made; an existing texture keeps its size.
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
    // From here on the caller has the new texture, even if a later step fails and the result is
    // false.
    texture = new CTextureDX9(&device_, made);
    if (textures_) texture->SetMaker(&textures_->System());
  }
  gfx9::Texture* target = D3dTextureOf(texture);
  if (!target) return false;
  gfx9::Surface* surface = nullptr;
  gfx9::Surface* previous = nullptr;
  // GetSurfaceLevel and GetRenderTarget each add a reference, so the exits below have to release
  // what was fetched so far.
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
    PushStateBlock();
    // The list is drawn in its own order, without depth test or fog, so later primitives cover
    // earlier ones.
    cache_.SetRenderState(g::kRsZEnable, 0);
    cache_.SetRenderState(g::kRsFogEnable, 0);
    cache_.SetRenderState(g::kRsAlphaRef, 1);
    cache_.SetRenderState(g::kRsAlphaTestEnable, 1);
    cache_.SetRenderState(g::kRsAlphaBlendEnable, 1);
    // Starts from fully transparent black, so places the list does not cover stay see-through in
    // the texture.
    d->Clear(0, nullptr, g::kClearTarget, 0x00000000u, 1.0f, 0);
    if (Succeeded(d->BeginScene())) {
      for (RenderPrim* p : list) DrawTextured(p);
      d->EndScene();
    }
    PopStateBlock();
  }
  // The previous target has to come back before the references are released, or later drawing
  // would still go into the texture.
  d->SetRenderTarget(0, previous);
  surface->Release();
  previous->Release();
  return true;
}

// Gives direct access to the pixels until UnlockBackBuffer. Locks do not nest: a second call
// returns false and leaves the first in force.
bool CRendererDX9::LockBackBuffer() {
  if (lockedSurface_) return false;
  gfx9::Surface* back = device_.BackBuffer();
  if (!back) return false;
  gfx9::LockedRect locked;
  if (Failed(back->LockRect(&locked, nullptr, 0))) return false;
  lockedSurface_ = back;
  lockedBits_ = static_cast<uint8_t*>(locked.bits);
  // The pitch is the distance between rows in bytes and may exceed the row itself: 1000 pixels of
  // 32 bits fill 4000 bytes, yet the pitch can be 4096. Step from row to row by it, not by the
  // width.
  lockedPitch_ = locked.pitch;
  lockedBitsPerPixel_ = BitsPerPixelOfFormat(device_.BackBufferDesc().format);
  return true;
}

// Without a lock this does nothing, so an extra call is harmless. Pointers taken from lockedBits_
// are invalid afterwards.
void CRendererDX9::UnlockBackBuffer() {
  if (!lockedSurface_) return;
  lockedSurface_->UnlockRect();
  lockedSurface_ = nullptr;
  lockedBits_ = nullptr;
}
