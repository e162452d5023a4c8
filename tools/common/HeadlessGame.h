#pragma once
// A game folder as the drawing tools see it: the folder's archive, a resource
// manager the texture cache and the model textures read through, a hidden GL
// window of the picture's size with the render system started and one
// renderer installed. Taken down in reverse when the object goes, after what
// the tool made on top of it.
#include <memory>
#include <string>

#include "3dlib/RenderObjects.h"
#include "3dlib/RendererSetup.h"
#include "platform/gfx/GlHostWindow.h"
#include "resource/ResMgr.h"

class CRenderer;

class HeadlessGame {
 public:
  // The current folder is the game folder. tool names the messages written
  // to standard error ("mapview: no window: ...").
  // nullDevice: the null back end (no window, no GL context, no pixels).
  HeadlessGame(const std::string& tool, int width, int height, bool nullDevice = false);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // False when the window or the render system could not start (said on
  // standard error); nothing else may then be used.
  bool Ok() const { return renderer_ != nullptr; }
  CResMgr& Resources() { return resources_; }
  CFileMgr& Files() { return files_; }
  CRenderer* Renderer() const { return renderer_; }
  RenderObjects& Render() { return objects_; }

 private:
  CFileMgr files_;
  CResMgr resources_{files_};
  RenderObjects objects_{&resources_};
  std::unique_ptr<platform::GlHostWindow> window_;
  bool started_ = false;
  std::unique_ptr<RenderLayerInstallation> install_;
  CRenderer* renderer_ = nullptr;
};
