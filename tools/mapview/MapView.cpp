// mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH]
// Loads the map MAP (its ".rsw" name) through the archives and loose files of
// GAMEDIR as the game mode does (world file, cell attributes, ground, water,
// lightmaps, models), draws it headless with the game mode's default camera on the
// map's centre for N frames (default 1) and writes the last frame as a PNG.
// A map that cannot be loaded exits 1 with the load error on standard error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PngImage.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/TextureCache.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/gfx/GlHostWindow.h"
#include "platform/text/CodePage.h"
#include "resource/AttrRes.h"
#include "resource/FileMgr.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/Model.h"
#include "world/View.h"
#include "world/World.h"
#include "world/WorldPorts.h"

namespace {

constexpr const char* kUsage = "usage: mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH]\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// Load errors go to standard error; nothing else of the game is there.
class ToolServices : public StandInWorldServices {
 public:
  void ShowError(const char* text) override { errors.push_back(text); }
  std::vector<std::string> errors;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string pngOut;
  int frames = 1, width = 640, height = 480;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--png" && i + 1 < argc) {
      pngOut = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16) return Usage();
    } else if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();
  if (!pngOut.empty() && pngOut[0] != '/') {
    // The output is named from where the tool was started, not the game folder.
    pngOut = platform::CurrentDirectory() + "/" + pngOut;
  }
  if (!platform::ChangeDirectory(positional[0])) {
    std::fprintf(stderr, "mapview: cannot enter %s\n", positional[0].c_str());
    return 1;
  }
  std::string mapName = platform::Utf8ToCodePage(positional[1], platform::GetActiveCodePage());
  std::replace(mapName.begin(), mapName.end(), '/', '\\');

  platform::RecordingMessageBoxSink boxes;
  if (platform::FileExists("data.ozm")) g_fileMgr.AddPak("data.ozm");
  CResMgr& resources = CResMgr::GetInstance();
  resources.LoadNameTable();

  std::string error;
  auto window = platform::GlHostWindow::Create(width, height, false, &error);
  if (!window) {
    std::fprintf(stderr, "mapview: no window: %s\n", error.c_str());
    return 1;
  }
  GetDisplaySettings() = DisplaySettings{};
  GetDisplaySettings().width = width;
  GetDisplaySettings().height = height;
  RenderSystem& system = GetRenderSystem();
  if (Failed(system.Init(2, window->Handle()))) {
    std::fprintf(stderr, "mapview: the render system did not start\n");
    return 1;
  }
  int status = 0;
  {
    RenderLayerInstallation install;
    CRenderer* renderer = system.CreateRenderer();
    SetRenderer(renderer);
    RenderLayerWorldRenderer port;
    ToolServices services;
    ObjectSerials serials;
    {
      ResourceModelBuilder models(resources, &port);
      CWorld world(WorldContext{&resources, &port, &services, &models, ObjectContext{&serials}});
      // The start cell: the centre of the map's attribute grid.
      int cx = 0, cy = 0;
      if (const auto* rsw = resources.GetAs<C3dWorldRes>(mapName.c_str())) {
        if (const auto* attr = resources.GetAs<C3dAttr>(rsw->AttrFile().c_str())) {
          cx = attr->Width() / 2;
          cy = attr->Height() / 2;
        }
      }
      world.LoadMap(mapName.c_str(), cx, cy);
      if (!services.errors.empty() || !world.ground) {
        for (const std::string& e : services.errors)
          std::fprintf(stderr, "mapview: %s\n", platform::CodePageToUtf8(e, platform::GetActiveCodePage()).c_str());
        if (services.errors.empty()) std::fprintf(stderr, "mapview: %s cannot be loaded\n", positional[1].c_str());
        status = 1;
      } else {
        CView view;
        view.SetWorld(&world);
        view.SetRenderer(renderer);
        view.ResetCamera();
        view.fixedCamera = true;
        pngimage::Image picture;
        for (int frame = 0; frame < frames; ++frame) {
          world.JoinModelLoader();
          world.Process();
          world.ground->AnimateWater();
          view.Process();
          renderer->SetClearColor(0xFF000000u);
          renderer->ClearBackground();
          view.Render(renderer);
          renderer->BeginScene();
          if (frame + 1 == frames && renderer->LockBackBuffer()) {
            picture = {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0)};
            for (int y = 0; y < height; ++y)
              for (int x = 0; x < width; ++x) {
                uint32_t p;
                std::memcpy(&p, renderer->LockedBits() + y * renderer->LockedPitch() + x * 4, 4);
                picture.pixels[static_cast<size_t>(y) * width + x] = p & 0x00FFFFFFu;
              }
            renderer->UnlockBackBuffer();
          }
          renderer->CountFrame(1);
        }
        if (!pngOut.empty()) {
          if (!pngimage::WritePng(pngOut, picture)) {
            std::fprintf(stderr, "mapview: cannot write %s\n", pngOut.c_str());
            status = 1;
          }
        }
        world.UnloadMap();
      }
    }
    SetRenderer(nullptr);
    system.DestroyObject(renderer);
    GetTextureCache().Clear();
  }
  system.Shutdown();
  window.reset();
  resources.UnloadAll();
  return status;
}
