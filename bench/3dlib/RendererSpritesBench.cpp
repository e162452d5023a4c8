// One frame of 5,000 sprites from 200 textures: records from the quad pool,
// filed into the sprite list, sorted from far to near and drawn with their
// states and textures. Through the Direct3D 9 renderer on the software renderer
// (Mesa under SDL_VIDEODRIVER=offscreen, the frame presented), and on the null
// back end, which runs the same frame logic and only counts what it is asked to
// draw: the renderer's own CPU cost. "fps" is frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/Surface.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "platform/gfx/GlHostWindow.h"

namespace {

constexpr int kSprites = 5000;
constexpr int kTextures = 200;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

platform::GlHostWindow* Window() {
  static platform::GlHostWindow* window = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::GlHostWindow::Create(kWidth, kHeight).release();
  }();
  return window;
}

// Queues the frame's sprites: 48 x 48 quads at depths spread over the view.
void QueueSprites(CRenderer& renderer, const std::vector<CTexture*>& textures) {
  for (int i = 0; i < kSprites; ++i) {
    RenderPrimQuad* q = renderer.NewQuad();
    q->texture = textures[static_cast<size_t>((i * 13) % kTextures)];
    float x = static_cast<float>((i * 37) % (kWidth - 48)), y = static_cast<float>((i * 53) % (kHeight - 48));
    float rhw = 1.0f / (20.0f + static_cast<float>((i * 97) % 1399));
    float z = ProjectDepth(rhw);
    const float xs[4] = {x, x + 48, x, x + 48}, ys[4] = {y, y, y + 48, y + 48};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) q->quad[k] = {xs[k], ys[k], z, rhw, 0xFFFFFFFFu, 0xFF000000u, us[k], vs[k]};
    renderer.AddPrim(q, 0x1);
  }
}

std::vector<CTexture*> MakeTextures(CRenderSystemBase& system) {
  std::vector<CTexture*> textures;
  std::vector<uint32_t> pixels(64 * 64);
  for (int t = 0; t < kTextures; ++t) {
    for (int p = 0; p < 64 * 64; ++p) pixels[p] = (p % 64 < 8) ? 0xFFFF00FFu : 0xFF000000u | uint32_t(t * 0x010305);
    CTexture* texture = system.CreateTexture(64, 64, kTexKind1555, false, false);
    if (texture) texture->CopyFromMemory(0, 0, 64, 64, pixels.data(), false, 0);
    textures.push_back(texture);
  }
  return textures;
}

void BM_SpriteFrameSoftwareRenderer(benchmark::State& state) {
  if (!Window()) {
    state.SkipWithError("no window");
    return;
  }
  GetDisplaySettings() = DisplaySettings{};
  RenderSystem& rs = GetRenderSystem();
  if (rs.GetKind() != 2 && Failed(rs.Init(2, Window()->Handle()))) {
    state.SkipWithError("no Direct3D 9 render system");
    return;
  }
  std::unique_ptr<CRenderer> renderer(rs.CreateRenderer());
  SetRenderer(renderer.get());
  std::vector<CTexture*> textures = MakeTextures(*rs.Backend());
  // One frame first: the programs are built and the textures uploaded.
  QueueSprites(*renderer, textures);
  renderer->BeginScene();
  renderer->CountFrame(1);
  for (auto _ : state) {
    renderer->ClearBackground();
    QueueSprites(*renderer, textures);
    renderer->BeginScene();
    renderer->CountFrame(1);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  for (CTexture* t : textures) delete t;
  SetRenderer(nullptr);
}
BENCHMARK(BM_SpriteFrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// ------------------------------------------------------------------ null back end

void BM_SpriteFrameNullBackEnd(benchmark::State& state) {
  CRenderSystemNull system(kWidth, kHeight);
  std::vector<CTexture*> textures = MakeTextures(system);
  std::unique_ptr<CRenderer> owned(system.CreateRenderer());
  auto& renderer = static_cast<CRendererNull&>(*owned);
  renderer.SetFiling(false);  // counted only, as a device would be asked
  for (auto _ : state) {
    renderer.ClearBackground();
    QueueSprites(renderer, textures);
    renderer.BeginScene();
    renderer.CountFrame(1);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  state.counters["draws"] = static_cast<double>(renderer.Counts().draws) / frames;
  state.counters["state_changes"] = static_cast<double>(renderer.Counts().stateChanges) / frames;
  state.counters["texture_changes"] = static_cast<double>(renderer.Counts().textureChanges) / frames;
  for (CTexture* t : textures) delete t;
}
BENCHMARK(BM_SpriteFrameNullBackEnd)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
