/*
 * Adapts the client's calls to the RenderSystem held in the shared RenderObjects. Init copies the
 * saved setup into the system before starting it, or starts the null back end when that is
 * selected. The renderer made here is kept for its own setup and destruction, while scene and
 * drawing calls ask RenderObjects for the renderer at that moment. Textures should be released
 * before the device is shut down.
 */
#include "3dlib/RenderSystemSeam.h"

#include <cstring>

#include "3dlib/RenderObjects.h"
#include "3dlib/Renderer.h"
#include "3dlib/ScreenDraw.h"
#include "platform/gfx/GfxWindow.h"
#include "shell/ClientInfo.h"

RenderSystemSeam::RenderSystemSeam(RenderObjects& objects, const SetupValues* setup) : objects_(objects), setup_(setup) {}

RenderSystem& RenderSystemSeam::System() { return objects_.system; }

int RenderSystemSeam::ConfiguredKind() { return objects_.display.renderSystem; }

int32_t RenderSystemSeam::Init(int kind, void* nativeWindow) {
  if (nullBackEnd_) {
    int32_t width = 0, height = 0;
    // The null screen copies the window's client size, and becomes 800 x 600 when there is no
    // window, the query fails or a side is not positive, as with a minimized window.
    if (!nativeWindow || !platform::WindowClientSize(nativeWindow, &width, &height) || width <= 0 || height <= 0) {
      width = 800;
      height = 600;
    }
    return System().InitNull(width, height);
  }
  System().SetSettingsKey(ProgramRegistryKey());
  DirectDrawDeviceSettings& dd = System().DirectDrawDevice();
  // Without setup values a default-constructed set is used, so the copies below always have a
  // source.
  const SetupValues setup = setup_ ? *setup_ : SetupValues{};
  // The device fields must be filled before System().Init, because device selection compares them
  // with the listed hardware.
  std::memcpy(dd.deviceGuid.bytes, setup.guidDevice, 16);
  std::memcpy(dd.driverGuid.bytes, setup.guidDriver, 16);
  std::memcpy(dd.deviceName, setup.deviceName, sizeof(dd.deviceName));
  // The copied name may fill the whole buffer, so the terminator is forced.
  dd.deviceName[sizeof(dd.deviceName) - 1] = '\0';
  // Trilinear filtering: the setting of the options file or the registry value.
  if (setup.trilinearFilter != 0) objects_.display.trilinear = 1;
  const int32_t result = System().Init(kind, nativeWindow);
  // Runs whether or not Init succeeded, so a started preload is ended either way.
  driverPreload_.Finish();
  return result;
}

// The size is 24 MiB: 24 * 1048576 = 25165824 bytes.
void RenderSystemSeam::ReadyMemoryWhileDriverLoads() { driverPreload_.ReadyHeapWhileLoading(size_t{24} << 20); }

// The null back end needs no driver, so nothing is started; Init returns early in that mode
// without calling Finish.
void RenderSystemSeam::PreloadDriver() {
  if (!nullBackEnd_) driverPreload_.Start();
}

bool RenderSystemSeam::IsFullScreen() { return System().IsFullScreen(); }
void RenderSystemSeam::LeaveFullScreen() { System().FlipToGdi(); }
int RenderSystemSeam::GetWidth() { return System().GetWidth(); }
int RenderSystemSeam::GetHeight() { return System().GetHeight(); }

bool RenderSystemSeam::CreateRenderer() {
  renderer_ = objects_.MakeRenderer();
  if (renderer_) renderer_->SetCrashNotes(crashNotes_);
  return renderer_ != nullptr;
}

void RenderSystemSeam::MakeSpareSheets() {
  if (renderer_) renderer_->MakeSpareSheets();
}

// The member is cleared first, so it never points at a destroyed renderer.
void RenderSystemSeam::DestroyRenderer() {
  CRenderer* renderer = renderer_;
  renderer_ = nullptr;
  System().DestroyObject(renderer);
}

int32_t RenderSystemSeam::Shutdown() { return System().Shutdown(); }
void RenderSystemSeam::WriteRegistry(platform::SettingsStore& settings) {
  // The null back end chose no device: the one chosen for the real back ends stays.
  if (!nullBackEnd_) System().WriteRegistry(settings);
}
int32_t RenderSystemSeam::Present() { return System().Present(0); }

void RenderSystemSeam::ReleaseAllTextures() {
  // The texture cache is emptied before the device goes.
  objects_.textures.Clear();
  // The callback is optional and runs after the cache has been emptied.
  if (releaseAllTextures_) releaseAllTextures_();
}

void RenderSystemSeam::ResetDevice() { System().ResetDevice(); }

// Answers false without a renderer, so the caller can skip the frame.
bool RenderSystemSeam::BeginScene() {
  CRenderer* renderer = objects_.Renderer();
  return renderer && renderer->BeginScene();
}

void RenderSystemSeam::CountFrame(int n) {
  if (CRenderer* renderer = objects_.Renderer()) renderer->CountFrame(n);
}

// Turns edges into a size: left 10 and right 110 give a width of 100, so the right and bottom
// edges are exclusive.
void RenderSystemSeam::DrawSolidRect(int left, int top, int right, int bottom, uint32_t argb) {
  ::DrawSolidRect(objects_.Renderer(), left, top, right - left, bottom - top, argb);
}
