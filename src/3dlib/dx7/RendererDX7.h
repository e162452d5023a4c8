#pragma once
// The renderer of the DirectDraw 7 back end: the frame's passes (CRenderer)
// with states set straight on the device (no state cache: each pass puts back
// what it changed) and textures set on a stage only when they change. Counts
// frames per whole second and stops presenting while the device's surfaces
// are lost.
#include <cstdint>
#include <vector>

#include "3dlib/dx7/Device7Api.h"
#include "3dlib/Renderer.h"

class DeviceDX7;

class CRendererDX7 : public CRenderer {
 public:
  explicit CRendererDX7(DeviceDX7& device);
  ~CRendererDX7() override;

  void SetViewPoint(const float eye[3], const float target[3], const float up[3]) override;
  void SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) override;
  void SetClearColor(uint32_t argb) override { clearColor_ = argb; }
  void SetFog(int32_t on) override;
  void Clear(int32_t whole) override;
  void ClearBackground() override;
  bool BeginScene() override;
  int32_t CountFrame(int32_t argument) override;
  float GetFps() override { return static_cast<float>(fps_); }
  void SaveBackBuffer() override;
  void RestoreBackBuffer() override;
  void DrawPrimList(RenderPrim2* prim) override;
  void DrawPrimList2(RenderPrim2* prim) override;
  void DrawPrimItem(RenderPrim* prim) override;
  bool RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                           CTexture*& texture) override;
  bool SaveScreenShot(const char* fileName, const void* logo) override;
  bool SaveScreenShot2(const char* fileName, const void* logo) override;
  void DrawFps() override;
  bool SaveScreenShotRect(const char* fileName, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  bool SaveScreenShotLogo(const char* fileName) override;
  std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* vertices, size_t count) override;
  bool LockBackBuffer() override;
  void UnlockBackBuffer() override;

  DeviceDX7& Device() { return device_; }
  uint32_t FramesSinceStamp() const { return framesSinceStamp_; }

 protected:
  void EnterPass(RenderPass pass) override;
  void LeavePass(RenderPass pass) override;
  void SetRenderState(uint32_t state, uint32_t value) override { Rs(state, value); }
  void SetStageState(uint32_t stage, uint32_t type, uint32_t value) override { Tss(stage, type, value); }
  // The stage's address state.
  void SetTextureAddress(uint32_t stage, uint32_t mode) override;
  void DrawTextured(RenderPrim* prim) override;
  void DrawTextured2(RenderPrim2* prim, bool ground) override;
  void DrawWorld(RenderWorldPrim* prim) override;
  // From the device's mesh in its water program; on the CPU where the device draws none.
  void DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) override;

 private:
  void FogSetup();
  void SetAdditive();
  void SetStageTexture(uint32_t stage, CTexture* texture);
  std::vector<platform::gfx::QuadRange> waterRanges_;  // a water draw's runs of quads
  void Rs(uint32_t state, uint32_t value);
  uint32_t GetRs(uint32_t state);
  void Tss(uint32_t stage, uint32_t type, uint32_t value);
  // Screenshot pixels: the back buffer (or a rectangle of it) as 24-bit rows,
  // the logo stamped at its lower right (magenta transparent).
  bool CopyPicture(const DevRect& rect, const uint32_t* logo, int32_t logoWidth, int32_t logoHeight,
                   std::vector<uint8_t>& bgr);

  uint32_t framesSinceStamp_ = 0;
  uint32_t fpsStamp_ = 0;
  int32_t fps_ = 0;
  CTexture* stageTextures_[2] = {};
  uint32_t clearColor_ = 0;
  gfx7::Device* d3d_ = nullptr;
  int32_t deviceWidth_ = 0;
  int32_t deviceHeight_ = 0;
  uint32_t savedFog_ = 0;
  uint32_t savedZWrite_ = 0;
  uint32_t savedAlphaRef_ = 0;
  uint32_t savedSpriteStates_[7] = {};  // the states the sprite pass puts back
  DeviceDX7& device_;
  gfx7::Surface* lockedSurface_ = nullptr;
};
