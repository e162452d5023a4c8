#pragma once
// The abstract renderer: drawing code queues transformed primitives on it
// during a frame; each primitive is filed into one of nineteen draw lists by its
// flag bits, and the back end's renderer draws the lists when the frame is
// rendered. This file holds what both back ends share: the record pools, the
// lists and their filing, the screen size and what is derived from it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/RenderPrim.h"

class CTexture;
class TextureAtlas;
struct C3dMatrix;
struct C3dVector;

// The record of CRenderer::AddTriangle: three vertices, a texture and the
// source and destination blends.
struct RenderTriangle {
  TLVertex vertices[3];
  CTexture* texture = nullptr;
  int32_t srcBlend = 0;
  int32_t destBlend = 0;
};

// Renderer globals read and set by drawing code.
extern float FogStart;       // fraction of the depth range 10..1500
extern float FogEnd;
extern uint32_t FogColor;
extern float FogDensity;
extern int32_t FogVertexMode;
extern int32_t RangeFogEnable;
extern float SpriteScreenScale;
extern float SpriteZoomX;
extern float SpriteZoomY;
extern float BaseSpriteZoom;

// The depth-buffer z of a 1/w value (near plane 10, far plane 1500).
float ProjectDepth(float rhw);
// The fog factor of a vertex at that 1/w, in the top byte.
uint32_t ComputeVertexFog(float rhw);

class CRenderer {
 public:
  static constexpr int kListCount = 19;
  struct DrawList {
    std::vector<RenderPrim*> prims;                     // plain lists
    std::vector<std::pair<float, RenderPrim*>> keyed;   // keyed lists
    std::vector<RenderPrim2*> prims2;                   // lists 14 and 19
    size_t Size() const { return prims.size() + keyed.size() + prims2.size(); }
  };

  CRenderer();
  virtual ~CRenderer();
  CRenderer(const CRenderer&) = delete;
  CRenderer& operator=(const CRenderer&) = delete;

  virtual void SetViewPoint(const float eye[3], const float target[3], const float up[3]) = 0;
  virtual void SetLight(const float direction[3], const float diffuse[3], const float ambient[3]) = 0;
  virtual void SetClearColor(uint32_t argb) = 0;
  virtual void SetFog(int32_t on) = 0;
  virtual void Clear(int32_t whole) = 0;
  virtual void ClearBackground() = 0;
  virtual bool BeginScene() = 0;
  virtual int32_t CountFrame(int32_t argument) = 0;
  virtual float GetFps() = 0;
  virtual void SaveBackBuffer() = 0;
  virtual void RestoreBackBuffer() = 0;
  virtual void DrawPrimList(RenderPrim2* prim) = 0;
  virtual void DrawPrimList2(RenderPrim2* prim) = 0;
  virtual void DrawPrimItem(RenderPrim* prim) = 0;
  virtual bool RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                                   CTexture*& texture) = 0;
  virtual bool SaveScreenShot(const char* fileName, const void* logo) = 0;
  virtual bool SaveScreenShot2(const char* fileName, const void* logo) = 0;
  virtual void DrawFps() = 0;
  virtual bool SaveScreenShotRect(const char* fileName, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom) = 0;
  virtual bool SaveScreenShotLogo(const char* fileName) = 0;
  virtual void SetupFullScreenQuad() = 0;
  virtual void DrawFullScreenQuad() = 0;
  virtual bool LockBackBuffer() = 0;
  virtual void UnlockBackBuffer() = 0;

  // Files a primitive into a draw list by its flags (it must stay valid until
  // the frame has been rendered).
  void AddPrim(RenderPrim* prim, int32_t flags);
  void AddGroundPrim(RenderPrim2* prim);
  void AddMultiTexPrim(RenderPrim2* prim);
  // Queues a triangle record through a pooled primitive (blend kind 0).
  void AddTriangle(RenderTriangle* record, int32_t flags);

  // Projection through a view matrix (rows 0-2 rotation, row 3 translation):
  // screen x and y and 1/w of a point; nothing is clipped, a point behind the
  // eye gives a negative 1/w.
  void ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw) const;
  // The same with the centre of a width x height rectangle.
  void ProjectPointToRect(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                          int32_t width, int32_t height) const;
  // Writes x, y, z and rhw of the vertex.
  void ProjectVertex(const C3dVector& point, const C3dMatrix& view, TLVertex* vertex) const;
  // The picking ray under a screen point: out[0..2] the eye, out[3..5] the unit
  // direction; 'inverseView' is the inverse of the view's rotation.
  void UnprojectRay(float x, float y, const C3dVector& eye, const C3dMatrix& inverseView, float out[6]) const;

  // The texture atlas the sprites are drawn from (made with the renderer).
  TextureAtlas& Atlas() { return *atlas_; }
  // The map's two-pass sprite flag (set by the world when a map is loaded).
  uint8_t TwoPass() const { return twoPass_; }
  void SetTwoPass(uint8_t on) { twoPass_ = on; }
  // The unit vector from the camera's eye toward its target.
  const float* ViewDirection() const { return viewDirection_; }
  void SetViewDirection(float x, float y, float z) {
    viewDirection_[0] = x;
    viewDirection_[1] = y;
    viewDirection_[2] = z;
  }
  bool FogOn() const { return fogOn_ != 0; }
  bool FogSetupDirty() const { return fogDirty_ != 0; }
  // The back buffer as LockBackBuffer left it.
  uint8_t* LockedBits() const { return lockedBits_; }
  int32_t LockedPitch() const { return lockedPitch_; }
  int32_t LockedBitsPerPixel() const { return lockedBitsPerPixel_; }

  // After a frame was rendered: the age-rating mark, the side scores and the
  // screen distortion (both back ends).
  void DrawGameOverlays();
  // Empties the lists (keeping their capacity) and rewinds the pools.
  void ClearLists();
  // Sets the screen size and everything derived from it.
  void SetSize(int32_t width, int32_t height);

  RenderPrimPool<RenderPrim>& PrimPool() { return primPool_; }
  RenderPrimPool<RenderPrimQuad>& QuadPool() { return quadPool_; }
  RenderPrimPool<RenderPrim2Quad>& Quad2Pool() { return quad2Pool_; }
  RenderPrim* NewPrim() { return primPool_.New(); }
  RenderPrimQuad* NewQuad() { return quadPool_.New(); }
  RenderPrim2Quad* NewQuad2() { return quad2Pool_.New(); }

  // List 1..19.
  const DrawList& List(int number) const { return lists_[number - 1]; }
  DrawList& List(int number) { return lists_[number - 1]; }

  float GetPerspectiveScale(float rhw) const { return horizontalFocal_ * rhw / 7.0f; }
  float GetXScale() const { return screenScaleX_; }
  float GetYScale() const { return screenScaleY_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t HalfWidth() const { return halfWidth_; }
  int32_t HalfHeight() const { return halfHeight_; }
  float HorizontalFocal() const { return horizontalFocal_; }
  float VerticalFocal() const { return verticalFocal_; }
  float Aspect() const { return aspect_; }
  int32_t FrameCount() const { return frameCount_; }
  int32_t PixelKind() const { return pixelKind_; }
  void SetPixelKind(int32_t kind) { pixelKind_ = kind; }
  bool PerVertexFog() const { return perVertexFog_ != 0; }

  // Called first by ClearLists (the effect manager finishes its frame there).
  static std::function<void()> SetFrameEndHook(std::function<void()> hook);

 protected:
  float horizontalFocal_ = 0.0f;
  float verticalFocal_ = 0.0f;
  float projectionScaleX_ = 0.0f;
  float projectionScaleY_ = 0.0f;
  float aspect_ = 0.0f;
  float screenScaleX_ = 0.0f;
  float screenScaleY_ = 0.0f;
  int32_t centerX_ = 0;
  int32_t centerY_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t halfWidth_ = 0;
  int32_t halfHeight_ = 0;
  int32_t frameCount_ = 0;
  float viewDirection_[3] = {0.0f, 0.0f, 0.0f};
  uint8_t twoPass_ = 0;
  RenderPrimPool<RenderPrim> primPool_{1024};
  RenderPrimPool<RenderPrimQuad> quadPool_{512};
  RenderPrimPool<RenderPrim2Quad> quad2Pool_{8192};
  std::unique_ptr<TextureAtlas> atlas_;
  int32_t fogOn_ = 0;
  int32_t fogDirty_ = 1;
  int32_t perVertexFog_ = 0;
  DrawList lists_[kListCount];
  int32_t pixelKind_ = 0;
  uint8_t* lockedBits_ = nullptr;
  int32_t lockedPitch_ = 0;
  int32_t lockedBitsPerPixel_ = 0;
};

// The one renderer of the run (null until start-up makes it).
CRenderer* GetRenderer();
void SetRenderer(CRenderer* renderer);
