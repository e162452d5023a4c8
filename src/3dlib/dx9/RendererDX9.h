#pragma once
// The renderer of the Direct3D 9 back end: the frame's passes (CRenderer)
// with their states set through the device's state cache (passes in a state
// block put back what they changed); clears, presents, counts frames, saves and
// restores the back buffer, locks it, draws window primitives into textures and
// takes screenshots.
#include <cstdint>
#include <vector>

#include "3dlib/RenderStateCache.h"
#include "3dlib/Renderer.h"
#include "3dlib/dx9/Device9Api.h"

class DeviceDX9;

class CRendererDX9 : public CRenderer {
 public:
  explicit CRendererDX9(DeviceDX9& device);
  ~CRendererDX9() override;

  void SetViewPoint(const float eye[3], const float target[3], const float up[3]) override;
  void SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) override;
  void SetClearColor(uint32_t argb) override { clearColor_ = argb; }
  void SetFog(int32_t on) override;
  void Clear(int32_t whole) override;
  void ClearBackground() override;
  bool BeginScene() override;
  int32_t CountFrame(int32_t argument) override;
  float GetFps() override { return fps_; }
  void SaveBackBuffer() override;
  void RestoreBackBuffer() override;
  void DrawPrimList(RenderPrim2* prim) override;
  void DrawPrimList2(RenderPrim2* prim) override;
  void DrawPrimItem(RenderPrim* prim) override;
  bool RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                           CTexture*& texture) override;
  bool SaveScreenShot(const char* fileName, const void* logo) override;
  bool SaveScreenShot2(const char* fileName, const void* logo) override;
  void DrawFps() override {}
  bool SaveScreenShotRect(const char* fileName, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool SaveScreenShotLogo(const char* fileName) override;
  std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* vertices, size_t count) override;
  bool LockBackBuffer() override;
  void UnlockBackBuffer() override;

  // The directional light last set (the vertices arrive lit; kept for the
  // device's light 0).
  struct Light {
    float direction[3] = {};
    float diffuse[4] = {};
    float ambient[4] = {};
    bool enabled = false;
  };
  const Light& GetLight() const { return light_; }
  DeviceDX9& Device() { return device_; }

 protected:
  void EnterPass(RenderPass pass) override;
  void LeavePass(RenderPass pass) override;
  void SetRenderState(uint32_t state, uint32_t value) override { cache_.SetRenderState(state, value); }
  void SetStageState(uint32_t stage, uint32_t type, uint32_t value) override {
    cache_.SetTextureStageState(stage, type, value);
  }
  // Addresses U and V of the stage's sampler.
  void SetTextureAddress(uint32_t stage, uint32_t mode) override;
  void DrawTextured(RenderPrim* prim) override;
  void DrawTextured2(RenderPrim2* prim, bool ground) override;
  void DrawWorld(RenderWorldPrim* prim) override;
  // From the device's mesh in its water program; on the CPU where the device draws none.
  void DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) override;

 private:
  std::vector<platform::gfx::QuadRange> waterRanges_;  // a water draw's runs of quads
  void FogSetup();
  void SetAdditive();
  // A state block: the cache's states saved on entering a pass, applied on
  // leaving it (passes nest two deep; a window drawn into a texture adds one).
  void PushStateBlock();
  void PopStateBlock();
  // The screenshot routine: an optional logo texture stamped at the lower
  // right of the picture (or of the rectangle), then the file written.
  bool SaveBackBufferPicture(const char* fileName, bool jpeg, CTexture* logo, const DevRect* rect);

  static constexpr int kMaxBlockDepth = 3;
  RenderStateBlock blocks_[kMaxBlockDepth];
  int blockDepth_ = 0;
  DeviceDX9& device_;
  RenderStateCache& cache_;
  uint32_t clearColor_ = 0;
  uint32_t fpsStamp_ = 0;
  uint32_t framesSinceStamp_ = 0;
  float fps_ = 0.0f;
  Light light_;
  gfx9::Surface* lockedSurface_ = nullptr;
};
