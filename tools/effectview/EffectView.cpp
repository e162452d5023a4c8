// effectview GAMEDIR ID [--str FILE] [--frames N] [--step K] [--png OUT] [--size WxH]
// Launches effect type ID at the origin through the archives and loose files
// of GAMEDIR, as the game mode would (the effect manager with its type table,
// the particle pools, the game mode's default camera), runs N logic frames
// (default 60) and draws every K-th (default 10) headless; the drawn frames
// are written side by side, four to a row, into one PNG. --str replaces the
// effect's ".str" clip (SetStrFile), for id 1412 or a clip the table does not name.
// An id without an effect class exits 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "3dlib/RendererSetup.h"
#include "client/effects/ClientEffects.h"
#include "HeadlessGame.h"
#include "PngImage.h"
#include "effect/core/Effect.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/text/CodePage.h"
#include "resource/ResMgr.h"
#include "world/view/View.h"
#include "world/view/WorldPorts.h"

namespace {

constexpr const char* kUsage =
    "usage: effectview GAMEDIR ID [--str FILE] [--frames N] [--step K] [--png OUT] [--size WxH]\n";
constexpr int kColumns = 4;

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  std::string pngOut, strFile;
  int frames = 60, step = 10, width = 320, height = 240;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--step" && i + 1 < argc) {
      step = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--str" && i + 1 < argc) {
      strFile = argv[++i];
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
  const int type = std::atoi(positional[1].c_str());
  if (!pngOut.empty() && pngOut[0] != '/') pngOut = platform::CurrentDirectory() + "/" + pngOut;
  if (!platform::ChangeDirectory(positional[0])) {
    std::fprintf(stderr, "effectview: cannot enter %s\n", positional[0].c_str());
    return 1;
  }
  std::replace(strFile.begin(), strFile.end(), '/', '\\');
  strFile = platform::Utf8ToCodePage(strFile, platform::GetActiveCodePage());

  platform::RecordingMessageBoxSink boxes;
  HeadlessGame game("effectview", width, height);
  if (!game.Ok()) return 1;
  CResMgr& resources = game.Resources();
  int status = 0;
  {
    CRenderer* renderer = game.Renderer();
    RenderLayerWorldRenderer port(game.Render());
    {
      ClientEffects effects(ClientEffectSources{&port, &resources, {}, {}, {}, {}, &game.Render().frameEnd});
      CView view;
      view.SetRenderer(renderer);
      view.ResetCamera();
      view.distance = view.targetDistance = 150.0f;
      view.Process();
      effects.AttachScene(nullptr, &view);
      CEffect* effect = nullptr;
      if (effects.CreateManager() && effects.CreatePools())
        effect = effects.Manager()->LaunchEffect(0, type, 0, 0, 0, 0, -1, false, 0);
      if (!effect) {
        std::fprintf(stderr, "effectview: effect %d has no effect class\n", type);
        status = 1;
      } else {
        if (!strFile.empty()) effect->SetStrFile(strFile);
        std::vector<std::vector<uint32_t>> shots;
        for (int frame = 0; frame < frames; ++frame) {
          effects.Manager()->Process();
          if (frame % step != 0) continue;
          renderer->SetClearColor(0xFF202028u);
          renderer->ClearBackground();
          effects.Manager()->Render();
          renderer->BeginScene();
          if (renderer->LockBackBuffer()) {
            std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
            for (int y = 0; y < height; ++y)
              for (int x = 0; x < width; ++x) {
                uint32_t p;
                std::memcpy(&p, renderer->LockedBits() + y * renderer->LockedPitch() + x * 4, 4);
                pixels[static_cast<size_t>(y) * width + x] = p & 0x00FFFFFFu;
              }
            renderer->UnlockBackBuffer();
            shots.push_back(std::move(pixels));
          }
          renderer->CountFrame(1);
        }
        std::printf("effectview: effect %d, clip frame %d after %d frames, %zu drawn\n", type, effect->GetClipFrame(),
                    frames, shots.size());
        if (!pngOut.empty()) {
          const int columns = std::min<int>(kColumns, static_cast<int>(shots.size()));
          const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
          const int sheetWidth = std::max(1, columns) * width, sheetHeight = std::max(1, rows) * height;
          pngimage::Image image{sheetWidth, sheetHeight, {}};
          std::vector<uint32_t>& sheet = image.pixels;
          sheet.assign(static_cast<size_t>(sheetWidth) * sheetHeight, 0);
          for (size_t i = 0; i < shots.size(); ++i) {
            const int ox = static_cast<int>(i % kColumns) * width, oy = static_cast<int>(i / kColumns) * height;
            for (int y = 0; y < height; ++y)
              std::copy_n(shots[i].begin() + static_cast<ptrdiff_t>(y) * width, width,
                          sheet.begin() + static_cast<ptrdiff_t>(oy + y) * sheetWidth + ox);
          }
          if (shots.empty() || !pngimage::WritePng(pngOut, image)) {
            std::fprintf(stderr, "effectview: cannot write %s\n", pngOut.c_str());
            status = 1;
          }
        }
      }
      effects.DestroyPools();
      effects.DestroyManager();
    }
  }
  return status;
}
