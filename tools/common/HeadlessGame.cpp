#include "HeadlessGame.h"

#include <cstdio>

#include "3dlib/DisplaySettings.h"
#include "3dlib/Renderer.h"
#include "3dlib/TextureCache.h"
#include "platform/FileSystem.h"
#include "resource/FileMgr.h"
#include "resource/ModelTexture.h"

HeadlessGame::HeadlessGame(const std::string& tool, int width, int height) {
  if (platform::FileExists("data.ozm")) g_fileMgr.AddPak("data.ozm");
  resources_.LoadNameTable();
  GetTextureCache().SetImages(&resources_);
  GetModelTextureStore().SetImages(&resources_);

  std::string error;
  window_ = platform::GlHostWindow::Create(width, height, false, &error);
  if (!window_) {
    std::fprintf(stderr, "%s: no window: %s\n", tool.c_str(), error.c_str());
    return;
  }
  GetDisplaySettings() = DisplaySettings{};
  GetDisplaySettings().width = width;
  GetDisplaySettings().height = height;
  system_ = &GetRenderSystem();
  if (Failed(system_->Init(2, window_->Handle()))) {
    std::fprintf(stderr, "%s: the render system did not start\n", tool.c_str());
    system_ = nullptr;
    return;
  }
  install_ = std::make_unique<RenderLayerInstallation>();
  renderer_ = system_->CreateRenderer();
  SetRenderer(renderer_);
}

HeadlessGame::~HeadlessGame() {
  if (system_) {
    SetRenderer(nullptr);
    if (renderer_) system_->DestroyObject(renderer_);
    GetTextureCache().Clear();
    install_.reset();
    system_->Shutdown();
  }
  window_.reset();
  resources_.UnloadAll();
  GetModelTextureStore().SetImages(nullptr);
  GetTextureCache().SetImages(nullptr);
}
