#pragma once
// The null back end's renderer. The whole frame logic of CRenderer (filing into
// the draw lists, the passes in their order, sorting, blend kinds, the sprite
// passes, the darkening quad) runs on it unchanged; where a real back end draws,
// it files the primitive it was given (pass, textures, type and counts, the
// blend kind and the states the pass set for it) and counts draws, state
// changes and frames. It draws no pixels and needs no device, no window and no
// GL context: logic tests run on it, and the executable with
// TIRNAVEL_RENDER=none.
#include <array>
#include <cstdint>
#include <vector>

#include "3dlib/DeviceTypes.h"
#include "3dlib/Renderer.h"

// The states in force for a filed draw, as the frame logic set them within its
// pass (0 where the pass set none: the pass's own state applies).
struct NullDrawStates {
  uint32_t srcBlend = 0;
  uint32_t destBlend = 0;
  uint32_t alphaRef = 0;
  uint32_t alphaFunc = 0;
  uint32_t zWrite = 0;
  uint32_t address = 0;  // texture addressing of stage 0
  bool operator==(const NullDrawStates&) const = default;
};

// One primitive the frame logic asked the renderer to draw.
struct NullDraw {
  RenderPass pass = RenderPass::Opaque;
  bool toTexture = false;    // drawn by RenderListToTexture, not in a frame
  bool twoTextures = false;  // a RenderPrim2 (ground tiles or particles) or a world draw
  bool world = false;        // a world mesh's quads (RenderWorldPrim): no vertex is read
  bool water = false;        // water quads (RenderWaterPrim), moved by the device: none is read
  uint32_t waterFirst = 0;   // a water draw's first quad in WaterQuadsDrawn (quads: primitives / 2)
  const void* prim = nullptr;  // the record drawn (its address identifies it)
  const CTexture* texture = nullptr;
  const CTexture* texture1 = nullptr;
  int32_t primitiveType = 0;
  int32_t vertexCount = 0;
  int32_t indexCount = 0;
  uint32_t primitives = 0;  // triangles (or lines) of the type and count
  int32_t blendKind = -1;   // the blend kind applied before the draw (-1: none)
  float x = 0.0f, y = 0.0f, rhw = 0.0f;  // of the first vertex
  NullDrawStates states;
};

struct NullRenderCounts {
  uint64_t scenes = 0;          // frames rendered (BeginScene)
  uint64_t frames = 0;          // frames counted and shown (CountFrame)
  uint64_t draws = 0;
  uint64_t primitives = 0;
  uint64_t vertices = 0;
  uint64_t stateChanges = 0;    // render, stage and addressing states set
  uint64_t textureChanges = 0;  // draws whose texture differs from the draw before
  uint64_t clears = 0;
};

class CRendererNull : public CRenderer {
 public:
  CRendererNull();
  ~CRendererNull() override;

  void SetViewPoint(const float*, const float*, const float*) override {}
  void SetLight(const float*, const float*, const float*) override {}
  void SetClearColor(uint32_t argb) override { clearColor_ = argb; }
  // As on a device with vertex fog: per-vertex fog factors are filled.
  void SetFog(int32_t on) override;
  void Clear(int32_t whole) override;
  void ClearBackground() override;
  // Renders the queued lists: the draws of the frame are filed anew.
  bool BeginScene() override;
  int32_t CountFrame(int32_t argument) override;
  float GetFps() override { return fps_; }
  void SaveBackBuffer() override {}
  void RestoreBackBuffer() override {}
  void DrawPrimList(RenderPrim2* prim) override;
  void DrawPrimList2(RenderPrim2* prim) override { DrawPrimList(prim); }
  void DrawPrimItem(RenderPrim* prim) override;
  // Files the list's draws and gives the caller a texture of the size (made
  // when none is given, keeping its texels as the back end's textures do).
  bool RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                           CTexture*& texture) override;
  // There is no picture: no screenshot is written and the back buffer cannot be locked.
  bool SaveScreenShot(const char*, const void*) override { return false; }
  bool SaveScreenShot2(const char*, const void*) override { return false; }
  void DrawFps() override {}
  bool SaveScreenShotRect(const char*, int32_t, int32_t, int32_t, int32_t) override { return false; }
  bool SaveScreenShotLogo(const char*) override { return false; }
  bool LockBackBuffer() override { return false; }
  // A mesh that keeps only its quad count (none while world meshes are off);
  // its draws are filed as the others.
  std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* vertices, size_t count) override;
  void UnlockBackBuffer() override {}

  // The draws of the last rendered frame (and of RenderListToTexture since).
  const std::vector<NullDraw>& Draws() const { return draws_; }
  const NullRenderCounts& Counts() const { return counts_; }
  // The quads of the filed water draws, one draw's after another's (a draw
  // gives its first, NullDraw::waterFirst, and its count).
  const std::vector<uint32_t>& WaterQuadsDrawn() const { return waterQuadsDrawn_; }
  uint32_t ClearColor() const { return clearColor_; }
  // Whether draws are filed (counting goes on either way); a benchmark turns it off.
  void SetFiling(bool on) { filing_ = on; }
  // Whether the textures it makes keep their texels (the back end's choice).
  void SetTexels(NullTexels texels) { texels_ = texels; }

 protected:
  void EnterPass(RenderPass pass) override;
  void LeavePass(RenderPass) override {}
  void SetRenderState(uint32_t state, uint32_t value) override;
  void SetStageState(uint32_t stage, uint32_t type, uint32_t value) override;
  void SetTextureAddress(uint32_t stage, uint32_t mode) override;
  void DrawTextured(RenderPrim* prim) override;
  void DrawTextured2(RenderPrim2* prim, bool ground) override;
  void DrawWorld(RenderWorldPrim* prim) override;
  void DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) override;

 private:
  void File(NullDraw draw);

  RenderPass pass_ = RenderPass::Opaque;
  bool toTexture_ = false;
  bool filing_ = true;
  NullTexels texels_ = NullTexels::kKept;
  std::array<uint32_t, 256> renderStates_{};
  bool statesSet_ = false;  // a state was set since the pass began
  uint32_t address_ = 0;
  const CTexture* lastTexture_ = nullptr;
  std::vector<NullDraw> draws_;
  std::vector<uint32_t> waterQuadsDrawn_;
  NullRenderCounts counts_;
  uint32_t clearColor_ = 0;
  uint32_t fpsStamp_ = 0;
  uint32_t framesSinceStamp_ = 0;
  float fps_ = 0.0f;
};
