#pragma once
// The abstract renderer: drawing code queues transformed primitives on it
// during a frame; each primitive is filed into one of nineteen draw lists by its
// flag bits, and the renderer draws the lists when the frame is rendered. This
// file holds what the back ends share: the record pools, the lists and their
// filing, the order in which the lists are drawn with their sorting, blend
// kinds and sprite passes, the screen size and what is derived from it, and the
// values drawing code reads and sets (fog, sprite scale, overlays). A back end
// supplies the device states of each pass and the drawing of one primitive.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/RenderPrim.h"
#include "platform/CrashHandler.h"

class CTexture;
class TextureAtlas;
struct ClientInfoSettings;
class TextureCache;
class RenderTextureSink;
struct RendererQueries;
class FrameEndHook;
struct C3dMatrix;
struct C3dVector;

namespace platform::gfx {
struct WaterWave;
}  // namespace platform::gfx

// The record of CRenderer::AddTriangle: three vertices, a texture and the
// source and destination blends.
struct RenderTriangle {
  TLVertex vertices[3];
  CTexture* texture = nullptr;
  int32_t srcBlend = 0;
  int32_t destBlend = 0;
};

// The nineteen draw lists by what they hold; the values are the lists' numbers.
enum class RenderList : int {
  Opaque = 1,                  // opaque, clamped textures
  GroundTiles = 2,             // the ground's tiles
  GroundLight = 3,             // the ground's light layer, drawn over the tiles
  BelowSprites = 4,            // blended, drawn before the sprites
  Sprites = 5,                 // sprites (list flag 1)
  Overlay = 6,                 // the 2D overlay: windows, text, screen quads
  TwoPassMapSprites = 7,       // sprites queued with list flag 0 (on two-pass maps)
  OpaqueRepeating = 8,         // opaque, repeating textures
  SpritesRepeating = 9,        // sprites with repeating textures
  AdditiveBelowSprites = 10,   // additive, drawn before the sprites
  Additive = 11,               // additive, after the sprites and without fog
  AdditiveOnTop = 12,          // additive without depth test
  BlendKinds = 13,             // blend kinds and blends of their own, in queued order
  GroundOnePass = 14,          // ground tiles with their light layer in one pass (RenderPrim2)
  BlendKindsNoDepthWrite = 15, // blend kinds of their own, without fog and depth writes
  NoDepthTest = 16,            // blended without depth test
  AlphaTested = 17,            // blended with alpha reference 207, after the sprites
  BlendKindsOnTop = 18,        // blend kinds of their own, last; near ones blend by alpha
  MultiTexture = 19,           // multi-texture particles (RenderPrim2)
};

// The steps of a rendered frame, in the order they are taken; each back end
// sets its device states on entering and leaving a step. Steps without lists
// only change states for the steps after them.
enum class RenderPass {
  Opaque,                  // lists Opaque and OpaqueRepeating (the frame's first states)
  Ground,                  // around the ground's three ways:
  GroundOnePass,           //   tiles and light in one pass,
  GroundTiles,             //   or the tiles
  GroundLight,             //   and then the light layer
  BlendingOn,              // blending from here on
  MultiTexture,            // only when there are multi-texture particles
  BlendKindsNoDepthWrite,
  NoDepthTest,
  BelowSprites,
  AdditiveBelowSprites,
  Sprites,                 // lists Sprites and SpritesRepeating (and TwoPassMapSprites)
  AlphaTested,
  Additive,                // no fog from here on
  BlendKinds,
  AdditiveOnTop,           // no depth test from here on
  DarkeningQuad,
  Overlay,
  BlendKindsOnTop,
  FrameEnd,
};

// The fog values: the game mode sets the first four from the map's fog
// parameters, CRenderer::SetFog the last two.
struct RendererFog {
  float start = 0.0f;  // fraction of the depth range 10..1500 (0 is depth 10, 1 is depth 1,500)
  float end = 0.0f;
  uint32_t color = 0;  // ARGB
  float density = 0.0f;
  int32_t vertexMode = 0;  // Direct3D fog mode
  int32_t rangeEnable = 0;
};

// What the game mode draws over a rendered frame (CRenderer::DrawGameOverlays).
struct FrameOverlayValues {
  // Age-rating mark: 0 idle, 1 fading in or shown, 2 fading out; alpha 0-220.
  uint8_t ageRatingState = 0;
  int32_t ageRatingAlpha = 0;
  // The side scores of the score packet; below 0 hides the score overlay.
  int32_t teamScoreA = -1;
  int32_t teamScoreB = -1;
  // Screen distortion: cycles left, mode (0 plain bands, 1 shifted bands, 2 not
  // drawn here) and the band phase (2, 4, ... 16).
  int32_t screenDistortionFrames = 0;
  uint8_t screenDistortionMode = 0;
  int16_t screenDistortionPhase = 2;
};

// The depth-buffer z of a 1/w value (near plane 10, far plane 1500).
float ProjectDepth(float rhw);
// The least view depth (either side of the eye's plane) a point is projected
// at: nearer, its 1/w and screen point run to the float's limits.
constexpr float kLeastProjectedDepth = 1.0f / 1024.0f;
// The fog factor of a vertex at that 1/w, in the top byte (none for a depth
// that is no number).
uint32_t ComputeVertexFog(float rhw, const RendererFog& fog);

class CRenderer {
 public:
  static constexpr int kListCount = 19;
  // The 256 x 256 sheet textures the atlas keeps spare.
  static constexpr int kAtlasSpareSheets = 50;
  struct DrawList {
    std::vector<RenderPrim*> prims;                     // plain lists
    std::vector<std::pair<float, RenderPrim*>> keyed;   // keyed lists
    std::vector<RenderPrim2*> prims2;                   // GroundOnePass and MultiTexture
    std::vector<RenderWorldPrim*> worldPrims;           // GroundOnePass
    size_t Size() const { return prims.size() + keyed.size() + prims2.size() + worldPrims.size(); }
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
  // Rebuilds the darkening quad over the whole screen for the current size.
  virtual void SetupFullScreenQuad();
  // Draws that quad while the player is in state 3.
  virtual void DrawFullScreenQuad();
  virtual bool LockBackBuffer() = 0;
  virtual void UnlockBackBuffer() = 0;

  // Files a primitive into a draw list by its flags (it must stay valid until
  // the frame has been rendered).
  void AddPrim(RenderPrim* prim, int32_t flags);
  void AddGroundPrim(RenderPrim2* prim);
  // Files a draw of a world mesh's quads with the ground's one pass (drawn
  // after its pre-transformed primitives).
  void AddGroundWorldPrim(RenderWorldPrim* prim);
  // A mesh of the quads of count world-space vertices (four to a quad) kept by
  // the back end for AddGroundWorldPrim. Null where the back end cannot draw
  // untransformed vertices (its callers project them themselves) or for a
  // count that is no whole number of quads.
  virtual std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* vertices, size_t count);
  // Whether the back end makes world meshes where it can (on at first); off,
  // it makes none, as a back end that cannot draw untransformed vertices
  // (tools and tests compare the two ways).
  void SetWorldMeshes(bool on) { worldMeshes_ = on ? 1 : 0; }
  // Files quad `quad` of a water draw among the sprites (RenderList::Sprites)
  // by its key, the 1/w of its first corner, as a sprite's quad is keyed: it is
  // drawn where a sprite of that key would be, numbered as a record handed
  // out now. The record must stay valid until the frame has been rendered.
  void AddWaterQuad(RenderWaterPrim* prim, uint32_t quad, float key);
  // The water quads filed this frame.
  size_t WaterQuadCount() const { return waterQuads_.size(); }
  void AddMultiTexPrim(RenderPrim2* prim);
  // Queues a triangle record through a pooled primitive (blend kind 0).
  void AddTriangle(RenderTriangle* record, int32_t flags);

  // Projection through a view matrix (rows 0-2 rotation, row 3 translation):
  // screen x and y and 1/w of a point; nothing is clipped, a point behind the
  // eye gives a negative 1/w. A point that has no screen point (its depth
  // within kLeastProjectedDepth of the eye's plane, or a point, view or
  // result that is no finite number) is refused: false, x and y
  // -kScreenPixelLimit (far off screen) and 1/w 0; its caller takes it as out
  // of view.
  bool ProjectPoint(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw) const;
  // The same with the centre of a width x height rectangle.
  bool ProjectPointToRect(const C3dVector& point, const C3dMatrix& view, float* x, float* y, float* rhw,
                          int32_t width, int32_t height) const;
  // Writes x, y, z and rhw of the vertex.
  void ProjectVertex(const C3dVector& point, const C3dMatrix& view, TLVertex* vertex) const;
  // ProjectVertex for each of count points, with the same results.
  void ProjectVertices(const C3dVector* points, int32_t count, const C3dMatrix& view, TLVertex* out) const;
  // The picking ray under a screen point: out[0..2] the eye, out[3..5] the unit
  // direction; 'inverseView' is the inverse of the view's rotation.
  void UnprojectRay(float x, float y, const C3dVector& eye, const C3dMatrix& inverseView, float out[6]) const;

  // The texture atlas the sprites are drawn from (made with the renderer).
  TextureAtlas& Atlas() { return *atlas_; }
  // The map's two-pass sprite flag (set by the world when a map is loaded).
  uint8_t TwoPass() const { return twoPass_; }
  void SetTwoPass(uint8_t on) { twoPass_ = on; }
  bool FogOn() const { return fogOn_ != 0; }
  bool FogSetupDirty() const { return fogDirty_ != 0; }
  RendererFog& Fog() { return fog_; }
  const RendererFog& Fog() const { return fog_; }
  // The fog factor of a vertex at that 1/w with this renderer's fog.
  uint32_t VertexFog(float rhw) const { return ComputeVertexFog(rhw, fog_); }

  // The sprite drawing's scale values: SpriteScreenScale, SpriteZoomX and
  // SpriteZoomY are recomputed by SetSize from the screen height and
  // BaseSpriteZoom (0.16 until the camera sets it).
  float SpriteScreenScale() const { return spriteScreenScale_; }
  float SpriteZoomX() const { return spriteZoomX_; }
  float SpriteZoomY() const { return spriteZoomY_; }
  void SetBaseSpriteZoom(float zoom) { baseSpriteZoom_ = zoom; }

  // The user option that draws the ground's light layer (1 = on).
  int32_t LightmapOption() const { return lightmapOption_; }
  void SetLightmapOption(int32_t on) { lightmapOption_ = on; }
  // The device can modulate alpha and add colour in its second stage: the
  // ground's tiles and light layer are drawn in one pass.
  bool CanModulateAlphaAddColor() const { return canModulateAlphaAddColor_ != 0; }
  void SetCanModulateAlphaAddColor(bool on) { canModulateAlphaAddColor_ = on ? 1 : 0; }
  // The sub-texel offset textured screen quads add to their coordinates (0.5
  // until a device measures its own).
  float TexelOffsetU() const { return texelOffsetU_; }
  float TexelOffsetV() const { return texelOffsetV_; }
  void SetTexelOffset(float u, float v) {
    texelOffsetU_ = u;
    texelOffsetV_ = v;
  }
  // The values the game mode's overlays draw from.
  FrameOverlayValues& Overlays() { return overlays_; }
  const FrameOverlayValues& Overlays() const { return overlays_; }
  // The texture cache of the render system that made the renderer: its
  // textures (atlas sheets, render targets, the screenshot logo) and art.
  // Set by the owner right after making the renderer; null: none.
  void SetTextures(TextureCache* textures);
  // Makes the atlas's spare sheet textures from the texture cache (once for
  // a cache; a new cache needs them anew; nothing while the atlas holds
  // sheets): they keep texture creation out of the frames that draw sprites,
  // and cost some 12 ms, which the start spends after the login screen is
  // first seen (no login window draws a sprite).
  void MakeSpareSheets();
  // The run's edition settings (null: the defaults); the age-rating mark and
  // the atlas read the language type from them.
  void SetClientInfo(const ClientInfoSettings* info);
  TextureCache* Textures() const { return textures_; }
  // The uploads that resource textures and model textures queued on other
  // threads; each scene begins by running them. Set with the texture cache.
  void SetUploads(RenderTextureSink* uploads) { uploads_ = uploads; }
  // What the renderer asks of the game (null: no player, effects shown). Set
  // with the texture cache.
  void SetQueries(const RendererQueries* queries) { queries_ = queries; }
  // What runs when the draw lists are cleared (null: nothing). Set with the
  // texture cache.
  void SetFrameEnd(FrameEndHook* hook) { frameEnd_ = hook; }
  bool AskPlayerInState3() const;
  bool AskWorldBackgroundFlag() const;
  bool AskWorldProperty19() const;
  bool AskEffectsOption() const;
  // The render system's texture without an image (null without a cache).
  CTexture* SharedTexture() const;
  // The crash report's notes, which take each breadcrumb as well (none: null).
  void SetCrashNotes(platform::CrashNotes* notes) { crashNotes_ = notes; }
  // Shared with the window manager's render pass, which marks its own steps.
  void SetBreadcrumb(int32_t line, const char* file) {
    if (crashNotes_) crashNotes_->MarkSource(file, line);
  }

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
  RenderPrim* NewPrim() { return Numbered(primPool_.New()); }
  RenderPrimQuad* NewQuad() { return Numbered(quadPool_.New()); }
  RenderPrim2Quad* NewQuad2() { return quad2Pool_.New(); }

  const DrawList& List(RenderList list) const { return lists_[static_cast<int>(list) - 1]; }
  DrawList& List(RenderList list) { return lists_[static_cast<int>(list) - 1]; }

  const RenderPrimQuad& FullScreenQuad() const { return fullScreenQuad_; }

  float GetPerspectiveScale(float rhw) const { return horizontalFocal_ * rhw / 7.0f; }
  float GetXScale() const { return screenScaleX_; }
  float GetYScale() const { return screenScaleY_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t HalfWidth() const { return halfWidth_; }
  int32_t HalfHeight() const { return halfHeight_; }
  float HorizontalFocal() const { return horizontalFocal_; }
  float VerticalFocal() const { return verticalFocal_; }
  int32_t FrameCount() const { return frameCount_; }
  int32_t PixelKind() const { return pixelKind_; }
  void SetPixelKind(int32_t kind) { pixelKind_ = kind; }
  bool PerVertexFog() const { return perVertexFog_ != 0; }


 protected:
  // Draws every list in the frame's order: the passes, the sorting of the
  // lists whose order matters, the blend kinds and the sprite passes. The back
  // end's hooks below set the device states and draw.
  void DrawLists();

  // The back end's device states on entering and leaving a pass.
  virtual void EnterPass(RenderPass pass) = 0;
  virtual void LeavePass(RenderPass pass) = 0;
  // The states the passes set per primitive (blends, the sprites' depth
  // writes and alpha test, blend kinds' stage states, texture addressing).
  virtual void SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual void SetStageState(uint32_t stage, uint32_t type, uint32_t value) = 0;
  virtual void SetTextureAddress(uint32_t stage, uint32_t mode) = 0;
  // Draws one primitive with its texture on stage 0 (CRenderer::DrawPrimItem).
  virtual void DrawTextured(RenderPrim* prim) = 0;
  // Draws one two-texture primitive with its textures on stages 0 and 1
  // (the ground through DrawPrimList2, particles through DrawPrimList).
  virtual void DrawTextured2(RenderPrim2* prim, bool ground) = 0;
  // Draws a world mesh's quads with its textures on stages 0 and 1 (nothing
  // where the back end makes no meshes).
  virtual void DrawWorld(RenderWorldPrim* prim);

  // Draws quads of a water draw, in this order, with the states the sprite
  // pass set (see RenderWaterPrim). Here the vertices are moved and projected
  // on the CPU and drawn as pre-transformed indexed triangles through
  // DrawTextured, with per-vertex fog as AddPrim fills it.
  virtual void DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count);

  // The device's view of a world draw: this renderer's projection and
  // per-vertex fog, the draw's view and colour levels.
  void FillWorldView(const RenderWorldPrim& prim, platform::gfx::WorldView& out) const;
  // The same for a water draw, and the wave its vertex program moves it by.
  void FillWaterView(const RenderWaterPrim& prim, platform::gfx::WorldView& view, platform::gfx::WaterWave& wave) const;

  // The blend kind's stage states (RendererBlendKinds.h) through SetStageState.
  void ApplyBlendKind(int32_t kind);

  float horizontalFocal_ = 0.0f;
  float verticalFocal_ = 0.0f;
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
  uint8_t twoPass_ = 0;
  // The frame's records are numbered as they are handed out: keyed lists
  // break ties in that order (the pools' records were one array once, and
  // their addresses were that order; made one by one they are not).
  template <typename T>
  T* Numbered(T* prim) {
    prim->serial = ++primSerial_;
    return prim;
  }
  uint32_t primSerial_ = 0;
  RenderPrimPool<RenderPrim> primPool_{1024};
  RenderPrimPool<RenderPrimQuad> quadPool_{512};
  RenderPrimPool<RenderPrim2Quad> quad2Pool_{8192};
  std::unique_ptr<TextureAtlas> atlas_;
  int32_t fogOn_ = 0;
  int32_t fogDirty_ = 1;
  int32_t perVertexFog_ = 0;
  // The frame's water quads, sorted among the sprites when they are drawn.
  struct WaterQuad {
    float key = 0.0f;
    uint32_t serial = 0;
    uint32_t quad = 0;
    RenderWaterPrim* prim = nullptr;
  };
  std::vector<WaterQuad> waterQuads_;
  // The sort: each quad's key bits over its place in waterQuads_, and the
  // radix passes' other buffer.
  std::vector<uint64_t> waterOrder_, waterOrderSpare_;
  std::vector<uint32_t> waterRun_;         // the sorted quads' numbers in their meshes
  std::vector<uint32_t> waterPrimStarts_;  // where a sorted quad's record differs from the one before
  std::vector<TLVertex> waterVertices_;    // DrawWater's projected quads
  std::vector<uint16_t> waterIndices_;
  DrawList lists_[kListCount];
  int32_t pixelKind_ = 0;
  uint8_t* lockedBits_ = nullptr;
  int32_t lockedPitch_ = 0;
  int32_t lockedBitsPerPixel_ = 0;
  RenderPrimQuad fullScreenQuad_;
  RendererFog fog_;
  float spriteScreenScale_ = 1.34f;
  float spriteZoomX_ = 0.0f;
  float spriteZoomY_ = 0.0f;
  float baseSpriteZoom_ = 0.16f;
  int32_t lightmapOption_ = 1;
  uint8_t canModulateAlphaAddColor_ = 1;
  uint8_t worldMeshes_ = 1;
  float texelOffsetU_ = 0.5f;
  float texelOffsetV_ = 0.5f;
  FrameOverlayValues overlays_;
  platform::CrashNotes* crashNotes_ = nullptr;
  TextureCache* textures_ = nullptr;
  bool sparesMade_ = false;  // MakeSpareSheets ran for this texture cache
  const ClientInfoSettings* clientInfo_ = nullptr;
  RenderTextureSink* uploads_ = nullptr;
  const RendererQueries* queries_ = nullptr;
  FrameEndHook* frameEnd_ = nullptr;

 private:
  void SortPlain(RenderList list);
  void SortKeyed(RenderList list);
  void SortPrims2(RenderList list);
  void DrawPlain(RenderList list);
  void DrawKeyed(RenderList list);
  // Each primitive with its blend kind and its own blends.
  void DrawWithBlendKinds(RenderList list);
  void DrawSprites();
  // Sorts the water quads by key, ties in the order they were numbered: as the
  // list's records are sorted (into waterQuads_, waterRun_ and waterPrimStarts_).
  void SortWater();
  // Draws the sorted water quads [from, to), a draw for each stretch of one
  // record (the caller set the states of a sprite that is not solid).
  void DrawWaterRun(size_t from, size_t to);
};
