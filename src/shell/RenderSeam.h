#pragma once
// The shell's way to the render system. Start-up, shutdown, the main window,
// the modes, the mouse and the error boxes reach the render-system facade
// (GetRenderSystem) and the renderer only through this interface; the render
// layer provides the real one and installs it with SetRenderSeam before
// TirnavelMain runs start-up. Until then (and in tests) a stand-in answers:
// it starts "successfully", reports the chosen client size, and draws nothing.
#include <cstdint>

class RenderSeam {
 public:
  virtual ~RenderSeam() = default;

  // The render-system kind the graphics settings chose ("RENDERSYSTEM": 0 or
  // 1 the DirectDraw-7-shaped back end, 2 the Direct3D-9-shaped one).
  virtual int ConfiguredKind() = 0;
  // Whether the main window must be made for OpenGL (not for a back end that
  // draws nothing).
  virtual bool NeedsOpenGlWindow() { return true; }
  // RenderSystem::Init (kind, window): a result code, negative on failure. The
  // window is platform::Window::NativeHandle() (an SDL_Window* made with
  // SDL_WINDOW_OPENGL).
  virtual int32_t Init(int kind, void* nativeWindow) = 0;
  virtual bool IsFullScreen() = 0;
  // Gives up exclusive full screen so that a message box can be seen.
  virtual void LeaveFullScreen() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // RenderSystem::CreateRenderer: the renderer of the run (a CRenderer*,
  // opaque here), kept by the shell as the global renderer.
  virtual void* CreateRenderer() = 0;
  // RenderSystem::DestroyObject (the renderer at shutdown).
  virtual void DestroyObject(void* object) = 0;
  // RenderSystem::Shutdown.
  virtual int32_t Shutdown() = 0;
  // SaveDeviceToRegistry / RenderSystem::WriteRegistry.
  virtual void WriteRegistry() = 0;
  // RenderSystem::Present: shows the last frame again.
  virtual int32_t Present() = 0;
  // TextureCache::ReleaseAll.
  virtual void ReleaseAllTextures() = 0;

  // The frame of a mode, on the global renderer: BeginScene (false when the
  // device cannot draw), EndScene, Present, CountFrame, and a solid rectangle
  // over the screen in ARGB (DrawSolidRect; nothing when the alpha is 0).
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void PresentFrame() = 0;
  virtual void CountFrame(int n) = 0;
  virtual void DrawSolidRect(int left, int top, int right, int bottom, uint32_t argb) = 0;
};

// The stand-in: succeeds, reports the main window's client size, draws nothing.
class StandInRenderSeam : public RenderSeam {
 public:
  int ConfiguredKind() override { return 0; }
  int32_t Init(int kind, void* nativeWindow) override;
  bool IsFullScreen() override { return false; }
  void LeaveFullScreen() override {}
  int GetWidth() override;
  int GetHeight() override;
  void* CreateRenderer() override;
  void DestroyObject(void* object) override;
  int32_t Shutdown() override;
  void WriteRegistry() override {}
  int32_t Present() override { return 0; }
  void ReleaseAllTextures() override {}
  bool BeginScene() override { return initialised_; }
  void EndScene() override {}
  void PresentFrame() override {}
  void CountFrame(int n) override { frames_ += n; }
  void DrawSolidRect(int, int, int, int, uint32_t) override {}

  int Frames() const { return frames_; }

 private:
  bool initialised_ = false;
  int frames_ = 0;
  int rendererToken_ = 0;
};

// The render seam in force (the stand-in until one is installed).
RenderSeam& GetRenderSeam();
// Installs a seam (null restores the stand-in); returns the previous one.
RenderSeam* SetRenderSeam(RenderSeam* seam);

// The global renderer (CRenderer*, opaque here) made at start-up.
extern void* g_renderer;
