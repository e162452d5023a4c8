#pragma once
// The shell's way to the render system (RenderSeam) over the real facade and
// the renderer of the run, which it makes and keeps. The program puts it in the
// shell's environment; the composition root may choose the null back end first
// (TIRNAVEL_RENDER=none).
#include <functional>

#include "platform/gfx/DriverPreload.h"

#include "shell/RenderSeam.h"

class CRenderer;
class RenderSystem;
struct RenderObjects;
struct SetupValues;
namespace platform {
class CrashNotes;
}

class RenderSystemSeam : public RenderSeam {
 public:
  // Over the process's render system unless another one is given (tests).
  // Starts and drives the objects' render system (owned by the caller, which
  // keeps them alive as long as the seam).
  // The device chosen in the setup values (which outlive the seam) is asked for
  // at Init; without them, none.
  explicit RenderSystemSeam(RenderObjects& objects, const SetupValues* setup = nullptr);
  RenderObjects* Objects() override { return &objects_; }

  // Starts the null back end in place of the configured one: a screen of the
  // window's client size (800 x 600 without a window), no device, no GL
  // context, and a main window made without OpenGL.
  void ChooseNullBackEnd() { nullBackEnd_ = true; }
  bool NeedsOpenGlWindow() override { return !nullBackEnd_; }
  // Loads the OpenGL driver on a helper thread (nothing on the null back end).
  void PreloadDriver() override;
  // Up to 24 MB of heap memory.
  void ReadyMemoryWhileDriverLoads() override;

  int ConfiguredKind() override;
  // Takes the device chosen last time and the program's key from the shell's
  // setup values, then starts the back end.
  int32_t Init(int kind, void* nativeWindow) override;
  bool IsFullScreen() override;
  void LeaveFullScreen() override;
  int GetWidth() override;
  int GetHeight() override;
  // Makes the renderer of the run and keeps it as the one renderer (GetRenderer).
  bool CreateRenderer() override;
  void DestroyRenderer() override;
  int32_t Shutdown() override;
  // Stores the chosen DirectDraw device (nothing on the null back end).
  void WriteRegistry(platform::SettingsStore& settings) override;
  int32_t Present() override;
  void MakeSpareSheets() override;
  // The texture cache empties itself through the hook it installs.
  void ReleaseAllTextures() override;
  void ResetDevice() override;
  void SetReleaseAllTexturesHook(std::function<void()> hook) { releaseAllTextures_ = std::move(hook); }
  // The crash report's notes, handed to the renderers it makes: they mark the
  // source place before each risky device call there.
  void SetCrashNotes(platform::CrashNotes* notes) { crashNotes_ = notes; }

  // A frame: BeginScene draws the queued lists (false when the device cannot
  // draw now); CountFrame counts the frame and shows it.
  bool BeginScene() override;
  void EndScene() override {}
  void PresentFrame() override {}
  void CountFrame(int n) override;
  void DrawSolidRect(int left, int top, int right, int bottom, uint32_t argb) override;

 private:
  RenderSystem& System();
  RenderObjects& objects_;
  const SetupValues* setup_;
  bool nullBackEnd_ = false;
  CRenderer* renderer_ = nullptr;
  std::function<void()> releaseAllTextures_;
  platform::CrashNotes* crashNotes_ = nullptr;
  platform::gfx::DriverPreload driverPreload_;
};
