/*
 * Brings up what a drawing tool needs in one constructor and takes it down in the destructor. A
 * step that fails prints a message and returns early, which leaves renderer_ null for Ok() to
 * report. started_ tells the destructor whether there is a render system to shut down.
 */
#include "HeadlessGame.h"

#include <cstdio>

#include "3dlib/Renderer.h"
#include "platform/FileSystem.h"
#include "resource/FileMgr.h"

HeadlessGame::HeadlessGame(const std::string& tool, int width, int height, bool nullDevice) {
  // The archive is optional, and it is added before the name table loads because resources_ is
  // built on files_.
  if (platform::FileExists("data.ozm")) files_.AddPak("data.ozm");
  resources_.LoadNameTable();
  objects_.display.width = width;
  objects_.display.height = height;
  if (nullDevice) {
    if (Failed(objects_.system.InitNull(width, height))) {
      std::fprintf(stderr, "%s: the null render system did not start\n", tool.c_str());
      return;
    }
    started_ = true;
    install_ = std::make_unique<RenderLayerInstallation>(objects_, resources_);
    renderer_ = objects_.MakeRenderer();
    return;
  }

  std::string error;
  window_ = platform::GlHostWindow::Create(width, height, false, &error);
  if (!window_) {
    std::fprintf(stderr, "%s: no window: %s\n", tool.c_str(), error.c_str());
    return;
  }
  objects_.display.width = width;
  objects_.display.height = height;
  if (Failed(objects_.system.Init(2, window_->Handle()))) {
    std::fprintf(stderr, "%s: the render system did not start\n", tool.c_str());
    return;
  }
  started_ = true;
  install_ = std::make_unique<RenderLayerInstallation>(objects_, resources_);
  renderer_ = objects_.MakeRenderer();
}

HeadlessGame::~HeadlessGame() {
  if (started_) {
    objects_.DestroyRenderer();
    objects_.textures.Clear();
    // The models give their textures back while the device is there.
    resources_.UnloadAll();
    objects_.modelTextures.Clear();
    install_.reset();
    objects_.system.Shutdown();
  }
  window_.reset();
  // After a failed start this is the only unload, as the block above was skipped.
  resources_.UnloadAll();
}
