/*
 * Draws the queued primitives through a DirectDraw 7 or a Direct3D 9 device with a small, fixed
 * set of render states. The shared base class runs the frame: it opens the scene, sets the states,
 * walks the draw lists, closes the scene and empties the lists. The two derived classes supply the
 * device calls for those steps, and their CountFrame counts the frame before presenting it. Both
 * hold a reference to a device owned elsewhere.
 */
#include "3dlib/RenderBasic.h"

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/Renderer.h"
#include "3dlib/dx7/Texture7DX7.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"

namespace {

namespace g = platform::gfx;

// Operations this renderer does not offer are empty or answer false, and callers rely on that
// answer: DistortScreen stops when the lock fails, and CMode::SaveScreenShot takes its failure
// path.
class BasicRenderer : public CRenderer {
 public:
  void SetViewPoint(const float*, const float*, const float*) override {}
  void SetLight(const float*, const float*, const float*) override {}
  void SetClearColor(uint32_t argb) override { clearColor_ = argb; }
  void SetFog(int32_t on) override { fogOn_ = on; }
  void ClearBackground() override { ClearTo(clearColor_, true); }
  // Zero clears only the depth buffer; any other value also fills the picture with opaque black.
  void Clear(int32_t whole) override { ClearTo(0xFF000000u, whole != 0); }
  // Despite its name this draws the whole frame and also ends the scene, so primitives must be
  // queued before the call.
  bool BeginScene() override {
    if (!BeginDeviceScene()) {
      // The lists are emptied on failure too; otherwise the undrawn primitives would pile up into
      // the next frame.
      ClearLists();
      return false;
    }
    SetUpStates();
    // Lists are numbered from 1. Depth testing is off, so this order decides what covers what:
    // lower lists first, and within a list prims, then keyed, then prims2.
    for (int n = 1; n <= kListCount; ++n) {
      DrawList& list = List(n);
      for (RenderPrim* p : list.prims) {
        if (p) DrawPrimItem(p);
      }
      for (auto& entry : list.keyed) {
        if (entry.second) DrawPrimItem(entry.second);
      }
      for (RenderPrim2* p : list.prims2) {
        if (p) DrawPrimList(p);
      }
    }
    EndDeviceScene();
    ClearLists();
    return true;
  }
  float GetFps() override { return fps_; }
  void DrawPrimList2(RenderPrim2* prim) override { DrawPrimList(prim); }
  bool RenderListToTexture(int32_t, int32_t, std::vector<RenderPrim*>&, CTexture*&) override { return false; }
  bool SaveScreenShot(const char*, const void*) override { return false; }
  bool SaveScreenShot2(const char*, const void*) override { return false; }
  void DrawFps() override {}
  bool SaveScreenShotRect(const char*, int32_t, int32_t, int32_t, int32_t) override { return false; }
  bool SaveScreenShotLogo(const char*) override { return false; }
  void SetupFullScreenQuad() override {}
  void DrawFullScreenQuad() override {}
  bool LockBackBuffer() override { return false; }
  void UnlockBackBuffer() override {}

 protected:
  // Refreshes the rate once at least 1000 ms have passed, which also keeps the divisor above zero:
  // 50 frames in 1250 ms give 40.0. Until the first refresh the rate reads 0.
  void CountOne() {
    ++frameCount_;
    ++framesSinceStamp_;
    uint32_t now = platform::GetTickMs();
    // Zero marks a stamp that has not been set, so measuring starts with the first counted frame.
    if (stamp_ == 0) stamp_ = now;
    if (now - stamp_ >= 1000) {
      fps_ = static_cast<float>(framesSinceStamp_) * 1000.0f / static_cast<float>(now - stamp_);
      stamp_ = now;
      framesSinceStamp_ = 0;
    }
  }
  // BeginScene calls these hooks in a fixed order, and EndDeviceScene and SetUpStates run only
  // after BeginDeviceScene succeeded. The overrides may therefore use the device without testing
  // it again.
  virtual bool BeginDeviceScene() = 0;
  virtual void EndDeviceScene() = 0;
  virtual void SetUpStates() = 0;
  virtual void ClearTo(uint32_t color, bool target) = 0;

  uint32_t clearColor_ = 0;
  uint32_t stamp_ = 0;
  uint32_t framesSinceStamp_ = 0;
  float fps_ = 0.0f;
};

class BasicRendererDX7 final : public BasicRenderer {
 public:
  explicit BasicRendererDX7(DeviceDX7& device) : device_(device) {}

  int32_t CountFrame(int32_t argument) override {
    CountOne();
    // When RestoreIfLost reports true, this frame is not presented and the result is 1, which
    // Succeeded() still accepts. The frame has been counted all the same.
    if (device_.RestoreIfLost()) return 1;
    // Only the low byte of the argument matters: 0x100 counts as false, 0x101 as true.
    HResult hr = device_.Present((argument & 0xFF) != 0);
    // The loss is noted on the device, and the error code still goes back to the caller.
    if (hr == kDdErrSurfaceLost) device_.MarkLost();
    return hr;
  }
  void SaveBackBuffer() override { device_.ReadIntoScratch(); }
  void RestoreBackBuffer() override { device_.WriteFromScratch(); }
  void DrawPrimItem(RenderPrim* prim) override {
    gfx7::Device* d = device_.Device3D();
    if (!d || !prim->vertices || prim->vertexCount < 1) return;
    // The cast gives null both for a missing texture and for one of another back end; the
    // primitive is then drawn with no texture bound.
    auto* t = dynamic_cast<CTextureDX7*>(prim->texture);
    d->SetTexture(0, t ? t->Surface() : nullptr);
    if (prim->indices && prim->indexCount > 0) {
      // This interface takes the numbers of vertices and indices, unlike the Direct3D 9 class
      // below, which has to pass the number of primitives.
      d->DrawIndexedPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertexFvf, prim->vertices,
                              static_cast<uint32_t>(prim->vertexCount), prim->indices,
                              static_cast<uint32_t>(prim->indexCount), 0);
    } else {
      d->DrawPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertexFvf, prim->vertices,
                       static_cast<uint32_t>(prim->vertexCount), 0);
    }
  }
  void DrawPrimList(RenderPrim2* prim) override {
    gfx7::Device* d = device_.Device3D();
    if (!d || !prim->vertices || prim->vertexCount < 1) return;
    auto* t0 = dynamic_cast<CTextureDX7*>(prim->texture0);
    d->SetTexture(0, t0 ? t0->Surface() : nullptr);
    d->DrawPrimitive(static_cast<uint32_t>(prim->primitiveType), kTLVertex2Fvf, prim->vertices,
                     static_cast<uint32_t>(prim->vertexCount), 0);
  }

 private:
  bool BeginDeviceScene() override { return device_.Device3D() && Succeeded(device_.Device3D()->BeginScene()); }
  void EndDeviceScene() override {
    // Unbinds the last texture, so that it does not stay attached to the device between frames.
    device_.Device3D()->SetTexture(0, nullptr);
    device_.Device3D()->EndScene();
  }
  void SetUpStates() override {
    gfx7::Device* d = device_.Device3D();
    // With depth testing off, later primitives cover earlier ones. The blend weighs the source by
    // its alpha and the picture by the rest: 200 at alpha 128 over 100 gives about 150.
    d->SetRenderState(g::kRsZEnable, 0);
    d->SetRenderState(g::kRsAlphaTestEnable, 1);
    d->SetRenderState(g::kRsAlphaRef, 1);
    d->SetRenderState(g::kRsAlphaBlendEnable, 1);
    d->SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
    d->SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
    // Switching off stage 1 leaves stage 0 as the only texture stage that contributes.
    d->SetTextureStageState(1, g::kTssColorOp, g::kTopDisable);
    d->SetTextureStageState(1, g::kTssAlphaOp, g::kTopDisable);
  }
  void ClearTo(uint32_t color, bool target) override {
    if (target) {
      device_.Clear(color);
    } else {
      device_.ClearDepth();
    }
  }

  DeviceDX7& device_;
};

class BasicRendererDX9 final : public BasicRenderer {
 public:
  explicit BasicRendererDX9(DeviceDX9& device) : device_(device) {}

  // The argument is ignored here, and the result of Present goes back unchanged.
  int32_t CountFrame(int32_t) override {
    CountOne();
    return device_.Present();
  }
  void SaveBackBuffer() override { device_.ReadBackBuffer(); }
  void RestoreBackBuffer() override { device_.WriteBackBuffer(); }
  void DrawPrimItem(RenderPrim* prim) override {
    gfx9::Device* d = device_.Device();
    if (!d || !prim->vertices || prim->vertexCount < 1) return;
    RenderStateCache& cache = device_.StateCache();
    cache.SetTexture(0, nullptr);
    cache.SetFVF(kTLVertexFvf);
    // Primitive counts follow the type: n - 2 for strips of any length.
    if (prim->indices && prim->indexCount > 0) {
      // The UP calls read vertices and indices straight from the caller's memory, so the vertex
      // size has to be passed along. A strip of 4 indices makes 2 triangles.
      d->DrawIndexedPrimitiveUP(static_cast<uint32_t>(prim->primitiveType), 0,
                                static_cast<uint32_t>(prim->vertexCount),
                                PrimitiveCount(prim->primitiveType, prim->indexCount), prim->indices, prim->vertices,
                                sizeof(TLVertex));
    } else {
      d->DrawPrimitiveUP(static_cast<uint32_t>(prim->primitiveType),
                         PrimitiveCount(prim->primitiveType, prim->vertexCount), prim->vertices, sizeof(TLVertex));
    }
  }
  void DrawPrimList(RenderPrim2* prim) override {
    gfx9::Device* d = device_.Device();
    if (!d || !prim->vertices || prim->vertexCount < 1) return;
    device_.StateCache().SetFVF(kTLVertex2Fvf);
    d->DrawPrimitiveUP(static_cast<uint32_t>(prim->primitiveType),
                       PrimitiveCount(prim->primitiveType, prim->vertexCount), prim->vertices, sizeof(TLVertex2));
  }

 private:
  bool BeginDeviceScene() override { return device_.BeginScene(); }
  void EndDeviceScene() override { device_.EndScene(); }
  void SetUpStates() override {
    RenderStateCache& c = device_.StateCache();
    c.SetRenderState(g::kRsZEnable, 0);
    c.SetRenderState(g::kRsAlphaTestEnable, 1);
    c.SetRenderState(g::kRsAlphaRef, 1);
    c.SetRenderState(g::kRsAlphaBlendEnable, 1);
    c.SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
    c.SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  }
  void ClearTo(uint32_t color, bool target) override {
    // Clearing can be asked for outside a scene, where nothing has checked yet that the device
    // exists.
    if (!device_.Device()) return;
    // Depth is reset to 1.0, the far end, in both cases; the colour has an effect only when the
    // target flag is set.
    device_.Device()->Clear(0, nullptr, target ? (g::kClearTarget | g::kClearZBuffer) : g::kClearZBuffer, color,
                            1.0f, 0);
  }

  DeviceDX9& device_;
};

}  // namespace

// The caller takes ownership of the new object. The device is kept by reference and has to outlive
// it.
CRenderer* MakeBasicRendererDX7(DeviceDX7& device) { return new BasicRendererDX7(device); }
CRenderer* MakeBasicRendererDX9(DeviceDX9& device) { return new BasicRendererDX9(device); }
