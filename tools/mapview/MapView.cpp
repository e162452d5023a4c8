// mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH] [--walker NAME X0 Y0 X1 Y1]...
// Loads the map MAP (its ".rsw" name) through the archives and loose files of
// GAMEDIR as the game mode does (world file, cell attributes, ground, water,
// lightmaps, models), draws it headless with the game mode's default camera on the
// map's centre for N frames (default 1) and writes the last frame as a PNG.
// A map that cannot be loaded exits 1 with the load error on standard error.
// Each --walker puts an actor drawn from "NAME.act" and "NAME.spr" on cell
// (X0, Y0) walking the path the client finds to (X1, Y1) at 150 ms per cell;
// with walkers the clock is the tool's own and moves 40 ms per frame, so the
// picture of a frame is the same on every run.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "PngImage.h"
#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "resource/AttrRes.h"
#include "resource/ResMgr.h"
#include "resource/WorldRes.h"
#include "world/Actor.h"
#include "world/ActorPorts.h"
#include "world/CellSpace.h"
#include "world/Model.h"
#include "world/View.h"
#include "world/World.h"
#include "world/WorldPorts.h"

namespace {

constexpr const char* kUsage =
    "usage: mapview GAMEDIR MAP [--frames N] [--png OUT] [--size WxH] [--walker NAME X0 Y0 X1 Y1]...\n";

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

// The walkers' client: the server clock is the tool's clock.
class ToolClient : public ActorClient {
 public:
  uint32_t ServerTime() const override { return platform::GetTickMs(); }
  uint32_t PlayerAccountId() const override { return 0; }
};
class ToolMode : public ActorMode {
 public:
  void SendModeMsg(int32_t, intptr_t, intptr_t, intptr_t) override {}
};

// An actor that runs its state machine and draws its sprite.
class Walker : public CGameActor {
 public:
  using CGameActor::CGameActor;
  bool OnProcess() override { return ProcessState(); }
};

struct WalkerSpec {
  std::string name;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string pngOut;
  int frames = 1, width = 640, height = 480;
  std::vector<WalkerSpec> walkers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--png" && i + 1 < argc) {
      pngOut = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 16 || height < 16) return Usage();
    } else if (arg == "--walker" && i + 5 < argc) {
      WalkerSpec w;
      w.name = argv[++i];
      w.x0 = std::atoi(argv[++i]);
      w.y0 = std::atoi(argv[++i]);
      w.x1 = std::atoi(argv[++i]);
      w.y1 = std::atoi(argv[++i]);
      walkers.push_back(w);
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
  HeadlessGame game("mapview", width, height);
  if (!game.Ok()) return 1;
  CResMgr& resources = game.Resources();
  int status = 0;
  platform::FakeClock toolClock;
  std::unique_ptr<platform::ScopedClock> scopedClock;
  if (!walkers.empty()) scopedClock = std::make_unique<platform::ScopedClock>(&toolClock);
  {
    CRenderer* renderer = game.Renderer();
    RenderLayerWorldRenderer port;
    ToolServices services;
    ObjectSerials serials;
    ToolClient actorClient;
    ToolMode actorMode;
    ActorServices actorServices;
    actorServices.renderer = &port;
    actorServices.client = &actorClient;
    actorServices.mode = &actorMode;
    {
      ResourceModelBuilder models(resources, &port);
      ObjectContext objects{&serials, &resources};
      objects.actors = &actorServices;
      CWorld world(WorldContext{&resources, &port, &services, &models, objects});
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
        world.SetView(&view);
        const CellSpace cells(world.attr);
        int gid = 1000;
        for (const WalkerSpec& w : walkers) {
          auto actor = std::make_unique<Walker>(world.ObjectsContext());
          actor->gid = gid++;
          actor->job = 1002;
          actor->SetActRes((w.name + ".act").c_str());
          actor->SetSprRes((w.name + ".spr").c_str());
          const WorldPoint p = cells.CellToWorld(w.x0, w.y0);
          actor->pos = {p.x, world.attr ? world.attr->GetHeight(p.x, p.z) : 0.0f, p.z};
          actor->pathTime = platform::GetTickMs();
          actor->lastServerTime = actor->pathTime;
          actor->ChangeState(0, 0);
          if (actor->SetPath(w.x0, w.y0, 8, 8, w.x1, w.y1, 150)) actor->ChangeState(1, 0);
          world.AddActor(std::move(actor));
        }
        view.SetWorld(&world);
        view.SetRenderer(renderer);
        view.ResetCamera();
        view.fixedCamera = true;
        pngimage::Image picture;
        for (int frame = 0; frame < frames; ++frame) {
          if (!walkers.empty()) toolClock.Advance(40);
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
  }
  return status;
}
