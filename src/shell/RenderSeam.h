#pragma once
// The shell's way to the render system. Start-up, shutdown, the main window,
// the modes, the mouse and the error boxes reach the render-system facade and
// the renderer of the run only through this port, found in the shell's
// environment. The render layer provides the real one (it makes and keeps the
// renderer).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/Ports.h"

namespace platform {
class SettingsStore;
}
struct RenderObjects;

class RenderSeam : public Port {
 public:
  // The render-system kind the graphics settings chose ("RENDERSYSTEM": 0 or
  // 1 the DirectDraw-7-shaped back end, 2 the Direct3D-9-shaped one).
  virtual int ConfiguredKind() = 0;
  // Whether the main window must be made for OpenGL (not for a back end that
  // draws nothing).
  virtual bool NeedsOpenGlWindow() { return true; }
  // Starts loading what Init will need (the OpenGL driver) beside the caller,
  // which goes on with work that needs no window; Init waits for it.
  virtual void PreloadDriver() {}
  // Uses the caller's wait for that load (its next step needs the driver) to
  // ready memory the driver's first steps take.
  virtual void ReadyMemoryWhileDriverLoads() {}
  // RenderSystem::Init (kind, window): a result code, negative on failure. The
  // window is the main window's platform::Window::NativeHandle().
  virtual int32_t Init(int kind, void* nativeWindow) = 0;
  virtual bool IsFullScreen() = 0;
  // Gives up exclusive full screen so that a message box can be seen.
  virtual void LeaveFullScreen() = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  // RenderSystem::CreateRenderer: makes the renderer of the run, which the
  // render layer keeps; false when none could be made.
  virtual bool CreateRenderer() = 0;
  // RenderSystem::DestroyObject of the renderer of the run (nothing without one).
  virtual void DestroyRenderer() = 0;
  // RenderSystem::Shutdown.
  virtual int32_t Shutdown() = 0;
  // SaveDeviceToRegistry / RenderSystem::WriteRegistry into the settings given.
  virtual void WriteRegistry(platform::SettingsStore& settings) = 0;
  // RenderSystem::Present: shows the last frame again.
  virtual int32_t Present() = 0;
  // TextureCache::ReleaseAll.
  virtual void ReleaseAllTextures() = 0;
  // The render objects the seam drives (display options, render system,
  // texture caches, renderer in use), which the modes draw their cursor with;
  // null: none (a seam that draws nothing).
  virtual RenderObjects* Objects() { return nullptr; }
  // RenderSystem::ResetDevice: rebuilds the device after the window procedure
  // flagged that the display must be restored (nothing without a device).
  virtual void ResetDevice() {}
  // The renderer's textures made ahead for the frames that draw sprites
  // (CRenderer::MakeSpareSheets), once; the start makes them after the first
  // frame a person sees.
  virtual void MakeSpareSheets() = 0;

  // The frame of a mode, on the renderer of the run: BeginScene (false when
  // the device cannot draw), EndScene, Present, CountFrame, and a solid
  // rectangle over the screen in ARGB (DrawSolidRect; nothing when the alpha is 0).
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void PresentFrame() = 0;
  virtual void CountFrame(int n) = 0;
  virtual void DrawSolidRect(int left, int top, int right, int bottom, uint32_t argb) = 0;
};
