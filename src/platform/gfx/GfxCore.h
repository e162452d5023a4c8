#pragma once
// The OpenGL 3.3 core under both render-device shapes. It keeps the device's
// render, texture-stage and sampler states (answering with the documented
// defaults), draws pre-transformed vertices with the fixed-function stages
// carried out by generated programs (one per state key, cached), owns the back
// buffer (an off-screen colour + depth/stencil target of the client size),
// textures with CPU-side copies, render targets and the copies between them.
//
// World meshes hold quads of world-space vertices in OpenGL, sent once; a draw
// of their quads projects them in the vertex program (DrawWorldQuads).
//
// Every call must come from the thread that made the core (the main thread);
// calls from any other thread do nothing and fail.
//
// State setters never touch OpenGL: the states are applied when something is
// drawn, and only what changed is sent. Consecutive draws with the same states
// are gathered into one OpenGL draw.
//
// With frames kept (SetKeepFrames), what is drawn into the back buffer between
// two presents is recorded and sent at the present, compared with the frame
// before: a frame equal to the last one is not drawn nor shown again (the
// window keeps showing it), and one that differs is drawn again only inside
// the rectangles around what changed, the rest of the back buffer holding the
// last frame's pixels, which are the same. A recorded draw that a later
// opaque rectangle of the same frame covers whole is not sent: every pixel it
// would change is drawn over; nor is one that changes no pixel (transparent
// all over, blended or dropped by the alpha test). Where the window's buffer keeps
// the frames shown in it, only those rectangles are copied into it. Whatever else reads or writes
// OpenGL meanwhile (another render target, copies, read-backs, a texture
// changed after it was drawn with) first sends what was recorded, and that
// frame is drawn and shown whole.
//
// Textures of kPageSide x kPageSide (the texture atlas's sheets among them)
// live as layers of shared array textures, the texture pages: each vertex
// carries the layer it samples, so draws whose textures differ only by their
// layer in one page are gathered into one OpenGL draw as well.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/GfxTypes.h"

namespace platform::gfx {

class Core;
class ProgramStore;
namespace detail {
struct Shared;
struct TexturePage;
}

// A texture: a chain of levels, each with a CPU copy that Lock hands out and
// that is sent to OpenGL (the written rectangle only) before the texture is next
// drawn with. The copies are made when the texture is first locked or read
// (until then OpenGL holds all there is: a new texture is transparent black,
// X8R8G8B8 ones opaque black). OpenGL's storage of a new texture is made
// without texels; when the texture is first sent or used, the texels that are
// not sent then are given those starting values, so a texture written whole
// before it is drawn is sent once. A render-target texture can be drawn into;
// its CPU copy is read back when it is locked after drawing.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int32_t Width(uint32_t level = 0) const;
  int32_t Height(uint32_t level = 0) const;
  uint32_t Levels() const { return static_cast<uint32_t>(levels_.size()); }
  Format GetFormat() const { return format_; }
  bool IsRenderTarget() const { return renderTarget_; }

  // The level's CPU copy from the rectangle's top-left texel (the whole level
  // for null); null for a bad level, a rectangle outside the level or a level
  // already locked. The pitch is written to *pitch.
  uint8_t* Lock(uint32_t level, const Rect* rect, int32_t* pitch, bool readOnly = false);
  // Ends a lock; the locked rectangle (unless read-only) is sent before the next draw.
  bool Unlock(uint32_t level);
  bool IsLocked(uint32_t level) const;

  // The level's CPU copy (brought up to date for render targets).
  const Image& LevelImage(uint32_t level);

  // Texels whose value lies in [low, high] are transparent when colour keying is
  // on. Only for formats without alpha.
  void SetColorKey(bool enabled, uint32_t low, uint32_t high);
  bool HasColorKey() const { return keyEnabled_; }

  // Rebuilds levels 1.. from level 0 by 2x2 box filtering.
  void GenerateMips();

  // True for a layer of a texture page (see Core).
  bool IsPaged() const { return page_ != nullptr; }
  // True once the CPU copies exist.
  bool HasCpuCopy() const { return hasCopy_; }

 private:
  friend class Core;
  Texture() = default;
  void MarkDirty(uint32_t level, const Rect& rect);
  void MakeCopy();
  void SyncFromGpu();

  std::shared_ptr<detail::Shared> shared_;
  Format format_ = kFmtUnknown;
  bool renderTarget_ = false;
  std::vector<Image> levels_;      // sizes always; pixels once hasCopy_
  bool hasCopy_ = false;
  std::vector<Rect> dirty_;       // per level, empty when clean
  std::vector<Rect> lockRect_;    // per level
  std::vector<uint8_t> locked_;   // per level: 0 free, 1 locked, 2 locked read-only
  bool gpuNewer_ = false;         // level 0 written by OpenGL since its copy was read
  bool storageOwed_ = false;      // OpenGL's storage still waits for the texels a new texture starts with
  bool keyEnabled_ = false;
  uint32_t keyLow_ = 0, keyHigh_ = 0;
  uint32_t glTexture_ = 0;        // the page's array texture for a paged texture
  uint32_t glFramebuffer_ = 0;
  // A render target's depth and stencil buffer, made when a draw first tests
  // depth or stencil or a clear touches part of it; a whole clear before that
  // is kept and done when it is made.
  uint32_t glDepth_ = 0;
  bool depthClearPending_ = false, stencilClearPending_ = false;
  float depthClearValue_ = 1.0f;
  uint8_t stencilClearValue_ = 0;
  detail::TexturePage* page_ = nullptr;
  uint32_t layer_ = 0;
  uint64_t batchStamp_ = ~0ull;   // the batch it was last drawn in
  uint64_t frameStamp_ = ~0ull;   // the recorded frame it was last drawn with in
  uint64_t version_ = 0;          // new for every change of its texels (unique among textures)
  uint64_t solidVersion_ = 0;     // the version that a whole clear to solidColour_ made
  float solidColour_[4] = {};
  // The last rectangle of level 0 asked whether its texels are all opaque or
  // all transparent, the version asked of and the answer (Core::TexelAlphas).
  uint64_t alphaVersion_ = 0;
  Rect alphaRect_;
  uint8_t alphas_ = 0;
};

// Quads of world-space vertices kept in OpenGL: four vertices to a quad, drawn
// as the triangles 0-1-2 and 2-1-3 (a strip's winding). Made by the core.
class WorldMesh {
 public:
  ~WorldMesh();
  WorldMesh(const WorldMesh&) = delete;
  WorldMesh& operator=(const WorldMesh&) = delete;
  uint32_t QuadCount() const { return quads_; }

 private:
  friend class Core;
  WorldMesh() = default;
  std::shared_ptr<detail::Shared> shared_;
  uint32_t vao_ = 0, vbo_ = 0;
  uint32_t quads_ = 0;
};

// How a draw of water quads (Core::DrawWaterQuads) moves and colours a world
// mesh's vertices: each vertex's y goes up by height x the sine of the whole
// degrees (cut toward 0) of its step, its second texture coordinates' u,
// x pitch + phase (unmoved for a height of 0), and every vertex takes the one
// ARGB colour, its alpha kept, in place of its own and the view's levels.
struct WaterWave {
  float height = 0.0f, pitch = 0.0f, phase = 0.0f;
  uint32_t colour = 0;
};
static_assert(sizeof(WaterWave) == 16);  // no padding: waves are compared byte for byte

struct Viewport {
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;
  float minZ = 0.0f, maxZ = 1.0f;
};

struct CoreStats {
  uint64_t glCalls = 0;        // OpenGL calls made to apply states and draw
  uint64_t drawCalls = 0;      // OpenGL draws
  uint64_t primitivesIn = 0;   // draws asked for
  uint64_t programsBuilt = 0;  // programs generated
  uint64_t uploads = 0;        // texture rectangles sent
  uint64_t texelsSent = 0;     // texels sent from memory (uploads, and new textures' starting texels)
  uint64_t pages = 0;          // texture pages made
  uint64_t framesKept = 0;     // presents of a kept frame that showed nothing new
  uint64_t framesRedrawn = 0;  // kept frames drawn again inside a changed rectangle
  uint64_t pixelsRedrawn = 0;  // the area of those rectangles
  uint64_t pixelsShown = 0;    // pixels copied into the window by presents
  uint64_t drawsHidden = 0;    // recorded draws not sent: a later opaque rectangle covers them
  uint64_t drawsBlank = 0;     // recorded draws not sent: they change no pixel (transparent all over)
};

class Core {
 public:
  // The size of the textures kept in texture pages, and the layers of a page.
  // The first page of a size and format has fewer: a program that needs only a
  // few such textures (a login screen) does not make and clear a whole page.
  static constexpr int32_t kPageSide = 256;
  static constexpr uint32_t kPageLayers = 16;
  static constexpr uint32_t kFirstPageLayers = 4;

  // Makes an OpenGL 3.3 core context on the window (an SDL_Window made with
  // SDL_WINDOW_OPENGL) and a back buffer of the window's drawable size. Null
  // with a message in *error when that fails.
  // Programs are built from the binaries the store keeps, and the binaries of
  // programs built from their sources go into it (none: every program is
  // compiled).
  static std::unique_ptr<Core> Create(void* sdlWindow, std::string* error, ProgramStore* programs = nullptr);
  ~Core();
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  bool OnOwnerThread() const;
  void* Window() const { return window_; }
  int32_t BackBufferWidth() const { return bbWidth_; }
  int32_t BackBufferHeight() const { return bbHeight_; }
  int32_t MaxTextureSize() const { return maxTextureSize_; }
  // The window's drawable size now.
  void ClientSize(int32_t* width, int32_t* height) const;
  // Makes a new back buffer (contents lost); false for sizes of 0 or above
  // MaxTextureSize.
  bool ResizeBackBuffer(int32_t width, int32_t height);

  // States. Setters are false for numbers out of range.
  uint32_t GetRenderState(uint32_t state) const;
  bool SetRenderState(uint32_t state, uint32_t value);
  uint32_t GetStageState(uint32_t stage, uint32_t type) const;
  bool SetStageState(uint32_t stage, uint32_t type, uint32_t value);
  uint32_t GetSamplerState(uint32_t sampler, uint32_t type) const;
  bool SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
  bool SetTexture(uint32_t stage, Texture* texture);
  uint32_t GetVertexFormat() const { return fvf_; }
  void SetVertexFormat(uint32_t fvf);
  Viewport GetViewport() const { return viewport_; }
  bool SetViewport(const Viewport& viewport);
  void SetScissorRect(const Rect& rect);

  // Draws primCount primitives of the type from vertices in the current vertex
  // format (pre-transformed). False for a format that cannot be drawn, too few
  // vertices or another thread.
  bool DrawPrimitive(uint32_t type, uint32_t primCount, const void* vertices, uint32_t stride);
  bool DrawIndexedPrimitive(uint32_t type, uint32_t vertexCount, uint32_t primCount,
                            const uint16_t* indices, const void* vertices, uint32_t stride);
  // A mesh of the quads of vertexCount world-space vertices (four to a quad),
  // sent to OpenGL at once. Null for no quads, a count that is not a multiple of
  // four or too large, or another thread.
  std::unique_ptr<WorldMesh> CreateWorldMesh(const WorldVertex* vertices, uint32_t vertexCount);
  // Draws the mesh's quads of the ranges with the current states, projected and
  // coloured as the view says (see WorldView), as DrawIndexedPrimitive would
  // draw the same quads made pre-transformed on the CPU. False for a mesh of
  // another core, ranges past the mesh or another thread. It is drawn at once:
  // a frame being recorded is sent first and drawn whole.
  bool DrawWorldQuads(const WorldMesh& mesh, const WorldView& view, const QuadRange* ranges, uint32_t rangeCount);
  // The same draw of a mesh of water, its vertices moved by the wave and
  // coloured as it says.
  bool DrawWaterQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave& wave, const QuadRange* ranges,
                      uint32_t rangeCount);
  // Clears the rectangles (all of the viewport for none) of the current target.
  bool Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const Rect* rects = nullptr,
             uint32_t rectCount = 0);

  // Textures. Null for sizes of 0, sizes above MaxTextureSize, levels of 0 where
  // the size allows more (0 asks for the whole chain) or a format images cannot hold.
  std::unique_ptr<Texture> CreateTexture(int32_t width, int32_t height, Format format,
                                         uint32_t levels, bool renderTarget);
  // Levels of a whole chain for the size.
  static uint32_t FullChainLevels(int32_t width, int32_t height);

  // Render target: a render-target texture, or null for the back buffer.
  bool SetRenderTarget(Texture* target);
  Texture* GetRenderTarget() const { return target_; }

  // Copies of the back buffer (32-bit, top row first).
  bool ReadBackBuffer(Image& out);
  bool WriteBackBuffer(const Image& image);
  // Copies rectangle src of the image onto rectangle dst of the current render
  // target at once, stretched with point or linear filtering. With a key, source
  // pixels whose value lies in [keyLow, keyHigh] are skipped. States are not used.
  bool BlitImage(const Image& image, const Rect& src, const Rect& dst, bool linear,
                 const uint32_t* keyLow = nullptr, const uint32_t* keyHigh = nullptr);
  // The same from a texture's level 0.
  bool BlitTexture(Texture& texture, const Rect& src, const Rect& dst, bool linear);
  // Copies rectangle src of one texture's level 0 to (x, y) of another's as the
  // texels are, without going through the CPU copies: for two unpaged
  // A8R8G8B8 textures without a colour key, when the driver copies between
  // textures. False, with nothing done, otherwise (the caller copies through
  // the CPU copies). The destination's CPU copy is read back when next asked for.
  bool CopyTexels(Texture& source, const Rect& src, Texture& destination, int32_t x, int32_t y);
  // Reads a rectangle of the current render target into a 32-bit image.
  bool ReadTarget(const Rect& rect, Image& out);

  // Ends the batch being gathered: it goes to OpenGL, or into the frame being
  // recorded (see SetKeepFrames).
  void Flush();
  // Sends everything gathered and recorded to OpenGL now; the frame is then
  // drawn and shown whole.
  void Submit();
  // Records the back buffer's frames and draws only what changed (off at first).
  void SetKeepFrames(bool keep);
  // The next present draws and shows its frame whole (the window lost what it
  // showed). The core calls it itself for its window's events that say so
  // (shown, exposed, restored, resized, moved); any thread may call it.
  void ForgetKeptFrame();
  // Shows the back buffer in the window.
  bool Present();
  // Shows a render target of the back buffer's size in the window as Present
  // would show a back buffer holding its texels; the back buffer is left as it
  // is. False for another texture.
  bool PresentTexture(Texture& texture);

  const CoreStats& Stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  // What the window's buffer holds now (top row first), where the window
  // keeps it between presents (for tests).
  bool ReadWindow(Image& out);
  // Gives how many shown frames old the window's buffer is at each present
  // instead of the window system (for tests; see WindowBufferAge); an empty
  // function asks the window system again.
  void SetWindowBufferAgeSource(std::function<int()> age);
  // Sets how many vertical blanks a present waits for (0 = none).
  void SetSwapInterval(int interval);
  // Whether new textures get their starting texels from the driver's clear of
  // a texture where it has one (ARB_clear_texture; the default) or sent from
  // memory (for tests; where the driver has no clear, always from memory).
  void UseDriverClears(bool use);

  struct Impl;  // OpenGL objects (defined with the core)

 private:
  friend class Texture;
  Core();
  void OnTextureChanging(Texture* texture, bool programToo = false);
  void OnTextureDestroyed(Texture* texture);
  friend class WorldMesh;
  void OnMeshDestroyed(WorldMesh* mesh);
  // Draws the quads now (the states applied, the layers of the stages' textures).
  bool DrawMeshQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave* wave, const QuadRange* ranges,
                     uint32_t rangeCount);
  void SendWorldQuads(const WorldMesh& mesh, const WorldView& view, const WaterWave* wave, const QuadRange* ranges,
                      uint32_t rangeCount);
  // world: with the world-space vertex program.
  bool ApplyDrawStates(bool world = false);
  void UploadTexture(Texture& texture);
  void GiveStartingTexels(Texture& texture);
  // Reads an unpaged texture's level 0 from OpenGL into its CPU copy.
  void ReadTexels(Texture& texture);
  // Makes the render target's depth and stencil buffer if it has none yet;
  // its framebuffer is bound afterwards.
  bool MakeDepthBuffer(Texture& target);
  bool PlaceInPage(Texture& texture, uint32_t levels);
  // layer: the source's layer when it is a paged texture, else -1.
  Texture* BeginBlit(bool keyed, int filter, int layer = -1);
  // The back buffer, made (black) when first needed; null when it cannot be.
  Texture* BackBuffer();
  // Draws the picture over the whole window (or where it changed, see
  // WindowCopyFor) and shows it.
  bool ShowInWindow(Texture& picture);
  // Readies the window's framebuffer to take the picture through the copy
  // program, false when no program can be had.
  bool UseWindowCopyProgram(Texture& picture, int w, int h, bool sameSize);
  // Finds what of the picture a present must copy into the window when the
  // frame's changes are known: false when that is all of it.
  bool WindowCopyFor(bool changesKnown);
  // Frames kept: sends the frame recorded so far whole and draws directly
  // from now until the present.
  void StopRecording();
  // Sends the recorded operations that reach the rectangle, drawing only inside it.
  void Replay(const Rect& clip);
  // Marks the recorded draws that are not to be sent (Impl::hidden, one entry
  // per operation): those that later opaque rectangles of the frame cover
  // whole, and those that change no pixel.
  void FindHiddenDraws();
  // Whether the texels of the rectangle of the texture's level 0 are all
  // opaque (kTexelsOpaque) or all transparent (kTexelsClear), as far as its
  // CPU copy tells (kTexelsMixed where it cannot).
  enum TexelAlpha : uint8_t { kTexelsMixed = 0, kTexelsOpaque = 1, kTexelsClear = 2 };
  TexelAlpha TexelAlphas(Texture& texture, const Rect& texels);
  // Finds the rectangles in which the recorded frame differs from the last one.
  void FindDamage();
  bool ClearNow(uint32_t flags, uint32_t argb, float z, uint32_t stencil, const Rect* rects, uint32_t rectCount);
  // Frames kept: takes the states a batch or clear is recorded with.
  bool TakeStates();
  // Frames kept: moves the gathered batch into the recorded frame.
  void RecordBatch();
  // Sends the gathered batch to OpenGL.
  void SendBatch();
  // Frames kept: the first draw or clear of a frame chooses the target it
  // records; drawing into another one sends the frame.
  void RecordOnTarget();
  Rect RecordTargetRect() const;
  // Ends the frame at a present of `shown` (null: the back buffer): draws what
  // changed; true when nothing did and there is nothing to show again.
  bool EndRecordedFrame(Texture* shown);

  std::unique_ptr<Impl> impl_;
  std::shared_ptr<detail::Shared> shared_;
  void* window_ = nullptr;
  int32_t bbWidth_ = 0, bbHeight_ = 0;
  int32_t maxTextureSize_ = 0;
  std::string rendererName_;
  uint32_t renderStates_[kRenderStateCount] = {};
  uint32_t stageStates_[kStageCount][kStageStateCount] = {};
  uint32_t samplerStates_[kStageCount][kSamplerStateCount] = {};
  Texture* textures_[kStageCount] = {};
  uint32_t fvf_ = 0;
  Viewport viewport_;
  Rect scissor_;
  Texture* target_ = nullptr;
  CoreStats stats_;
};

}  // namespace platform::gfx
