/*
 * Draws the frame's primitives through the Direct3D 7 device and sets that device's states pass by
 * pass. BeginScene refreshes the device pointer and size, then has the lists drawn and emptied
 * between the device's own BeginScene and EndScene; CountFrame presents the result. EnterPass and
 * LeavePass set and undo states around a pass. The draw methods bind textures through
 * stageTextures_, a cache that has to agree with what the device has bound.
 */
#include "3dlib/dx7/RendererDX7.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "3dlib/DeviceWorldMesh.h"
#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/RendererUploads.h"
#include "3dlib/TextureCache.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

constexpr const char* kSourceFile = "RendererDX7.cpp";

// Render states take 32-bit integers, so a float is passed as its bit pattern and not converted:
// 1.0f becomes 0x3F800000.
uint32_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }

// Gives null for a null texture and for one that is not a CTextureDX7; binding that null leaves
// the stage without a texture.
gfx7::Surface* SurfaceOf(CTexture* texture) {
  auto* t = dynamic_cast<CTextureDX7*>(texture);
  return t ? t->Surface() : nullptr;
}

// The render states the sprite pass reads on entering and puts back on leaving.
constexpr uint32_t kSpriteStates[] = {g::kRsZWriteEnable, g::kRsAlphaTestEnable,   g::kRsAlphaRef, g::kRsAlphaFunc,
                                      g::kRsAlphaBlendEnable, g::kRsSrcBlend, g::kRsDestBlend};

}  // namespace

// The device pointer and the size are first values, read again by BeginScene. The device is kept
// by reference and must outlive the renderer.
CRendererDX7::CRendererDX7(DeviceDX7& device) : d3d_(device.Device3D()), device_(device) {
  canModulateAlphaAddColor_ = device.CanModulateAlphaAddColor() ? 1 : 0;
  deviceWidth_ = static_cast<int32_t>(device.Width());
  deviceHeight_ = static_cast<int32_t>(device.Height());
}

// A lock still held is given back here, so the renderer has to go before the device releases the
// locked surface.
CRendererDX7::~CRendererDX7() {
  if (lockedSurface_) UnlockBackBuffer();
}

void CRendererDX7::Rs(uint32_t state, uint32_t value) {
  if (d3d_) d3d_->SetRenderState(state, value);
}

// Gives 0 when there is no device, so a value saved by a pass and written back later is defined.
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

// Switches the fog and marks it dirty; its colour and distances reach the device in FogSetup, when
// the next Opaque pass is entered.
void CRendererDX7::SetFog(int32_t on) {
  const gfx7::DeviceDesc& desc = device_.DeviceDescription();
  perVertexFog_ = (desc.triRasterCaps & gfx7::kRasterCapsFogVertex) ? 1 : 0;
  fogOn_ = on;
  Rs(g::kRsFogEnable, on ? 1u : 0u);
  fogDirty_ = 1;
  fog_.rangeEnable = 1;
  fog_.vertexMode = g::kFogLinear;
}

void CRendererDX7::Clear(int32_t whole) {
  if (whole) {
    device_.Clear(0xFF000000u);
  } else {
    device_.ClearDepth();
  }
}

// With fog on and the world's flag set, each colour channel is mixed towards the fog colour,
// weighted by the fog colour's top byte. A top byte of 0x80 gives a = 0.502, so a clear channel of
// 0 and a fog channel of 200 make 100 after truncation. The clear colour's own top byte is kept.
void CRendererDX7::ClearBackground() {
  uint32_t color = clearColor_;
  if (fogOn_ && AskWorldBackgroundFlag()) {
    float a = static_cast<float>(fog_.color >> 24) / 255.0f;
    uint32_t mixed = clearColor_ & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      float c = static_cast<float>((clearColor_ >> shift) & 0xFF);
      float f = static_cast<float>((fog_.color >> shift) & 0xFF);
      mixed |= (static_cast<uint32_t>(c * (1.0f - a) + f * a) & 0xFF) << shift;
    }
    color = mixed;
  }
  device_.Clear(color);
}

bool CRendererDX7::BeginScene() {
  if (uploads_) uploads_->RunFrameUploads();
  // Read anew for each frame, so a device created again since the last one is picked up.
  deviceWidth_ = static_cast<int32_t>(device_.Width());
  deviceHeight_ = static_cast<int32_t>(device_.Height());
  d3d_ = device_.Device3D();
  if (!d3d_ || Failed(d3d_->BeginScene())) {
    // The lists are emptied on failure too; otherwise this frame's primitives would still be
    // queued for the next one.
    ClearLists();
    return false;
  }
  SetBreadcrumb(287, kSourceFile);
  DrawLists();
  SetBreadcrumb(289, kSourceFile);
  ClearLists();
  SetBreadcrumb(290, kSourceFile);
  d3d_->EndScene();
  // Cache and device are cleared together. If the cache kept its entries, SetStageTexture would
  // take a texture for bound and skip it in the next frame.
  stageTextures_[0] = stageTextures_[1] = nullptr;
  d3d_->SetTexture(0, nullptr);
  d3d_->SetTexture(1, nullptr);
  SetBreadcrumb(292, kSourceFile);
  return true;
}

int32_t CRendererDX7::CountFrame(int32_t argument) {
  ++frameCount_;
  uint32_t now = platform::GetTickMs();
  // fps_ changes when at least 1000 ms have passed since the stamp; until then frames are just
  // counted.
  if (now - fpsStamp_ >= 1000) {
    fps_ = static_cast<int32_t>(framesSinceStamp_);
    fpsStamp_ = now;
    framesSinceStamp_ = 0;
  } else {
    ++framesSinceStamp_;
  }
  // A nonzero result means the surfaces had been marked lost, and this frame is not presented.
  // Presenting is where the loss shows up: MarkLost below makes the next call restore here first.
  if (device_.RestoreIfLost()) return 1;
  // The low byte alone asks for the vertical blank: 0x101 waits, 0x100 does not.
  HResult hr = device_.Present((argument & 0xFF) != 0);
  if (hr == kDdErrSurfaceLost) device_.MarkLost();
  return hr;
}

void CRendererDX7::SaveBackBuffer() { device_.ReadIntoScratch(); }
void CRendererDX7::RestoreBackBuffer() { device_.WriteFromScratch(); }

// Uses the indices when there are some, else takes the vertices in their order. The vertices are
// already transformed, so no matrix takes part. Binds no texture itself; DrawTextured does that
// first.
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

// Differs from DrawPrimItem in the vertex format. The format code must describe the vertex struct
// exactly, because the device steps through the untyped memory by it.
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

// Saves the device call when the stage already has this texture object. Code that changes the
// device's bindings by another way must reset stageTextures_ as well. Stages above 1 are ignored.
void CRendererDX7::SetStageTexture(uint32_t stage, CTexture* texture) {
  if (stage > 1 || stageTextures_[stage] == texture) return;
  stageTextures_[stage] = texture;
  if (d3d_) d3d_->SetTexture(stage, SurfaceOf(texture));
}

void CRendererDX7::DrawTextured(RenderPrim* prim) {
  if (!prim) return;
  SetStageTexture(0, prim->texture);
  DrawPrimItem(prim);
}

void CRendererDX7::DrawTextured2(RenderPrim2* prim, bool ground) {
  if (!prim || prim->vertexCount <= 0) return;
  SetStageTexture(0, prim->texture0);
  SetStageTexture(1, prim->texture1);
  if (ground) {
    DrawPrimList2(prim);
  } else {
    DrawPrimList(prim);
  }
}

// The device takes a 32-bit count, so a larger one is refused instead of being cut short. The
// wrapper is handed this renderer, which DrawWorld and DrawWater name again when they look the
// mesh up.
std::unique_ptr<WorldMesh> CRendererDX7::CreateWorldMesh(const WorldVertex* vertices, size_t count) {
  if (!d3d_ || !worldMeshes_ || count > UINT32_MAX) return nullptr;
  auto mesh = d3d_->CreateWorldMesh(vertices, static_cast<uint32_t>(count));
  return mesh ? std::make_unique<DeviceWorldMesh>(this, std::move(mesh)) : nullptr;
}

// The vertices stay in the device mesh; a draw sends the view and the ranges of quads to show.
// Without a device mesh for this renderer nothing is drawn.
void CRendererDX7::DrawWorld(RenderWorldPrim* prim) {
  const g::WorldMesh* mesh = prim ? DeviceWorldMesh::Of(*prim, this) : nullptr;
  if (!d3d_ || !mesh || prim->rangeCount <= 0 || !prim->ranges) return;
  SetStageTexture(0, prim->texture0);
  SetStageTexture(1, prim->texture1);
  g::WorldView view;
  FillWorldView(*prim, view);
  d3d_->DrawWorldQuads(*mesh, view, prim->ranges, static_cast<uint32_t>(prim->rangeCount));
}

// Tries the device's own water drawing first. With no device mesh, no quads, or any result other
// than kOk, the base class takes over with the same arguments.
void CRendererDX7::DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) {
  const g::WorldMesh* mesh = DeviceWorldMesh::Of(prim.mesh, this);
  if (d3d_ && mesh && quads && count > 0) {
    SetStageTexture(0, prim.texture);
    g::WorldView view;
    g::WaterWave wave;
    FillWaterView(prim, view, wave);
    DeviceWorldMesh::RunsOf(quads, count, waterRanges_);
    if (d3d_->DrawWaterQuads(*mesh, view, wave, waterRanges_.data(), static_cast<uint32_t>(waterRanges_.size())) ==
        kOk)
      return;
  }
  CRenderer::DrawWater(prim, quads, count);
}

void CRendererDX7::SetTextureAddress(uint32_t stage, uint32_t mode) { Tss(stage, gfx7::kTss7Address, mode); }

// Adds source to destination, and the sum saturates: 200 over 100 shows as 255.
void CRendererDX7::SetAdditive() {
  Rs(g::kRsSrcBlend, g::kBlendOne);
  Rs(g::kRsDestBlend, g::kBlendOne);
}

// Sends the fog settings once per change. The flag is cleared even when the fog is off, which
// loses nothing, since SetFog sets it again.
void CRendererDX7::FogSetup() {
  if (!fogDirty_) return;
  fogDirty_ = 0;
  if (!fogOn_) return;
  // The transforms and the projection belong to the device's own vertex
  // processing, which transformed vertices skip.
  Rs(g::kRsFogColor, fog_.color);
  // Without vertex fog in the device, fogOn_ itself is cleared, so the Opaque pass writes 0 when
  // it sets the fog state right afterwards.
  if (!(device_.DeviceDescription().triRasterCaps & gfx7::kRasterCapsFogVertex)) {
    fogOn_ = 0;
    Rs(g::kRsFogEnable, 0);
    return;
  }
  // Maps fractions to distances from 10 to 1500: 0.0 gives 10, 0.5 gives 755 and 1.0 gives 1500.
  Rs(g::kRsFogStart, FloatBits(fog_.start * 1490.0f + 10.0f));
  Rs(g::kRsFogEnd, FloatBits(fog_.end * 1490.0f + 10.0f));
  Rs(g::kRsFogDensity, FloatBits(fog_.density));
  // Table fog is turned off so that the vertex mode set next decides.
  Rs(g::kRsFogTableMode, g::kFogNone);
  Rs(g::kRsFogVertexMode, static_cast<uint32_t>(fog_.vertexMode));
  if (fog_.rangeEnable) Rs(g::kRsRangeFogEnable, 1);
}

// Without a state cache each pass puts back on leaving what it changed.
void CRendererDX7::EnterPass(RenderPass pass) {
  // A case writes some of the states and the rest carry over from earlier passes, so moving a pass
  // or changing one state can alter the passes after it. Passes with an empty case draw with
  // whatever is in force.
  switch (pass) {
    case RenderPass::Opaque:
      Tss(0, gfx7::kTss7MipFilter, gfx7::kTfpLinear);
      // Has to come before the fog state is written below, because it can clear fogOn_.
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
      break;
    case RenderPass::Ground:
      Rs(g::kRsAmbient, 0xFFFFFFFFu);
      Rs(g::kRsCullMode, g::kCullCw);
      break;
    case RenderPass::GroundOnePass:
      Rs(gfx7::kRs7ColorKeyEnable, 0);
      // Computes arg1's colour plus arg1's alpha times arg2 within one draw. GroundLight reaches a
      // sum of the same form by blending over what is already drawn.
      Tss(1, g::kTssColorOp, g::kTopModulateAlphaAddColor);
      break;
    case RenderPass::GroundLight:
      Rs(gfx7::kRs7ColorKeyEnable, 0);
      Tss(0, g::kTssColorOp, g::kTopSelectArg1);
      Tss(0, g::kTssAlphaOp, g::kTopSelectArg1);
      Rs(g::kRsAlphaBlendEnable, 1);
      Rs(g::kRsAlphaRef, 1);
      // The result is source + destination * source alpha: a source of 40 with alpha 128 over a
      // destination of 200 gives about 140.
      Rs(g::kRsSrcBlend, g::kBlendOne);
      Rs(g::kRsDestBlend, g::kBlendSrcAlpha);
      break;
    case RenderPass::BlendingOn:
      Rs(gfx7::kRs7ColorKeyEnable, 0);
      Rs(g::kRsAmbient, 0);
      Rs(g::kRsCullMode, g::kCullNone);
      Rs(g::kRsAlphaRef, 1);
      Rs(g::kRsAlphaBlendEnable, 1);
      break;
    case RenderPass::MultiTexture:
      // Stage 0 passes its texture on without the vertex colour, and stage 1 multiplies that by
      // the second texture. Disabling stage 2 ends the chain.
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
      SetTextureAddress(0, g::kAddrWrap);
      SetTextureAddress(1, g::kAddrClamp);
      break;
    case RenderPass::BlendKindsNoDepthWrite:
      // Read before they are overwritten, since LeavePass writes back these two values.
      savedFog_ = GetRs(g::kRsFogEnable);
      savedZWrite_ = GetRs(g::kRsZWriteEnable);
      Rs(g::kRsFogEnable, 0);
      Rs(g::kRsZWriteEnable, 0);
      SetAdditive();
      break;
    case RenderPass::NoDepthTest:
      Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
      Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      Rs(g::kRsZEnable, 0);
      break;
    case RenderPass::AdditiveBelowSprites:
      SetAdditive();
      break;
    case RenderPass::Sprites:
      Rs(g::kRsZWriteEnable, 0);
      Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
      Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      for (size_t i = 0; i < std::size(kSpriteStates); ++i) savedSpriteStates_[i] = GetRs(kSpriteStates[i]);
      break;
    case RenderPass::AlphaTested:
      savedAlphaRef_ = GetRs(g::kRsAlphaRef);
      Rs(g::kRsAlphaRef, 207);
      break;
    // LeavePass has no case for this pass, so the fog stays off until SetFog or the next Opaque
    // pass writes the state.
    case RenderPass::Additive:
      // No fog from here on.
      Rs(g::kRsFogEnable, 0);
      SetAdditive();
      break;
    case RenderPass::BlendKinds:
      SetTextureAddress(0, g::kAddrWrap);
      break;
    // LeavePass does not turn the depth test on again after this pass; the next Opaque pass does.
    case RenderPass::AdditiveOnTop:
      // No depth test from here on.
      Rs(g::kRsZEnable, 0);
      SetAdditive();
      break;
    case RenderPass::DarkeningQuad:
      Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
      Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      break;
    case RenderPass::FrameEnd:
      // Leaves ordinary alpha blending in force for what is drawn next. Mipmapping stays off until
      // the next Opaque pass turns it on.
      Rs(g::kRsSrcBlend, g::kBlendSrcAlpha);
      Rs(g::kRsDestBlend, g::kBlendInvSrcAlpha);
      Tss(0, gfx7::kTss7MipFilter, gfx7::kTfpNone);
      break;
    case RenderPass::GroundTiles:
    case RenderPass::BelowSprites:
    case RenderPass::Overlay:
    case RenderPass::BlendKindsOnTop:
      break;
  }
}

void CRendererDX7::LeavePass(RenderPass pass) {
  // Passes that reach the default keep their states after leaving, so whatever follows must set
  // those it depends on.
  switch (pass) {
    case RenderPass::Opaque:
      SetTextureAddress(0, g::kAddrClamp);
      break;
    case RenderPass::GroundOnePass:
      Tss(1, g::kTssColorOp, g::kTopDisable);
      Rs(gfx7::kRs7ColorKeyEnable, 1);
      break;
    // Returns to the stage operations, blending switch and alpha reference of the Opaque pass. The
    // blend factors stay as they are, so a later blending pass sets its own.
    case RenderPass::GroundLight:
      Rs(gfx7::kRs7ColorKeyEnable, 1);
      Tss(0, g::kTssColorOp, g::kTopModulate);
      Tss(0, g::kTssAlphaOp, g::kTopModulate);
      Rs(g::kRsAlphaBlendEnable, 0);
      Rs(g::kRsAlphaRef, 207);
      break;
    case RenderPass::MultiTexture:
      Tss(0, g::kTssColorOp, g::kTopModulate);
      Tss(0, g::kTssAlphaOp, g::kTopModulate);
      Tss(1, g::kTssColorOp, g::kTopDisable);
      Tss(1, g::kTssAlphaOp, g::kTopDisable);
      SetTextureAddress(0, g::kAddrClamp);
      SetTextureAddress(1, g::kAddrBorder);
      // Unbinds through the cache, so the next draw with a second texture binds it again.
      SetStageTexture(1, nullptr);
      break;
    case RenderPass::BlendKindsNoDepthWrite:
      ApplyBlendKind(0);
      Rs(g::kRsFogEnable, savedFog_);
      Rs(g::kRsZWriteEnable, savedZWrite_);
      break;
    case RenderPass::NoDepthTest:
      Rs(g::kRsZEnable, 1);
      break;
    case RenderPass::Sprites:
      SetTextureAddress(0, g::kAddrClamp);
      for (size_t i = 0; i < std::size(kSpriteStates); ++i) Rs(kSpriteStates[i], savedSpriteStates_[i]);
      break;
    case RenderPass::AlphaTested:
      Rs(g::kRsAlphaRef, savedAlphaRef_);
      break;
    case RenderPass::BlendKinds:
      ApplyBlendKind(0);
      SetTextureAddress(0, g::kAddrClamp);
      break;
    case RenderPass::BlendKindsOnTop:
      ApplyBlendKind(0);
      break;
    default:
      break;
  }
}

// Draws the list into a temporary surface, copies that into the texture, then puts back the render
// target and the two states it changed. A null texture is created first and stays with the caller
// even if a later step fails. It opens a device scene of its own, so it must be called outside
// BeginScene.
bool CRendererDX7::RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                                       CTexture*& texture) {
  if (!d3d_ || !device_.DirectDraw() || width <= 0 || height <= 0) return false;
  if (!texture) {
    if (!textures_) return false;
    texture = textures_->CreateEmptyTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 4);
    if (!texture) return false;
  }
  auto* target = dynamic_cast<CTextureDX7*>(texture);
  if (!target || !target->Surface()) return false;
  // A 32-bit surface the device can draw into, of the texture's size.
  gfx7::SurfaceDesc desc;
  desc.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight | gfx7::kSdPixelFormat;
  desc.caps = gfx7::kCapsOffscreenPlain | gfx7::kCaps3dDevice | gfx7::kCapsVideoMemory;
  // The size comes from the texture, which may have been passed in with another size than the
  // width and height asked for.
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
  // Both states are read before anything is changed, so a failure here has just the surface to
  // free.
  uint32_t zEnable = 0, fog = 0;
  if (Failed(d3d_->GetRenderState(g::kRsZEnable, &zEnable)) || Failed(d3d_->GetRenderState(g::kRsFogEnable, &fog))) {
    surface->Release();
    return false;
  }
  gfx7::Surface* previous = nullptr;
  if (Failed(d3d_->GetRenderTarget(&previous)) || !previous) {
    // GetRenderTarget hands over a reference. The fallback adds one itself, so the one Release at
    // the end balances in both cases.
    previous = device_.RenderTarget();
    if (previous) previous->AddRef();
  }
  if (!previous || Failed(d3d_->SetRenderTarget(surface, 0))) {
    if (previous) previous->Release();
    surface->Release();
    return false;
  }
  DevRect whole{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
  // All four channels start at 0, so places the list does not cover keep an alpha of 0.
  d3d_->Clear(1, &whole, gfx7::kClearTarget, 0x00000000u, 1.0f, 0);
  // No z-buffer is attached to the temporary surface, and fog would tint the picture.
  Rs(g::kRsZEnable, 0);
  Rs(g::kRsFogEnable, 0);
  if (Succeeded(d3d_->BeginScene())) {
    for (RenderPrim* p : list) DrawTextured(p);
    d3d_->EndScene();
  }
  Rs(g::kRsZEnable, zEnable);
  Rs(g::kRsFogEnable, fog);
  target->BltFrom(surface, whole);
  // The old target goes back before the temporary surface is released, so the device is not left
  // drawing into a freed one.
  d3d_->SetRenderTarget(previous, 0);
  previous->Release();
  surface->Release();
  // Forgets the textures the list bound, so the next ones drawn are sent to the device again.
  stageTextures_[0] = stageTextures_[1] = nullptr;
  return true;
}

// Allows one lock at a time: a second call returns false and leaves the held surface alone. The
// pointer and pitch are good until UnlockBackBuffer, and rows must be stepped by the pitch, which
// can exceed the width in bytes.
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

// Does nothing without a lock, so calling it twice does no harm. Clearing lockedSurface_ is what
// lets LockBackBuffer succeed again.
void CRendererDX7::UnlockBackBuffer() {
  if (!lockedSurface_) return;
  lockedSurface_->Unlock(nullptr);
  lockedSurface_ = nullptr;
  lockedBits_ = nullptr;
}
