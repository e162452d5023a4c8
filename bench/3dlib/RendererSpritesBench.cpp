// One frame of 5,000 sprites from 200 textures through the Direct3D 9
// renderer: records from the quad pool, filed into the sprite list, sorted
// from far to near and drawn with their states and textures. On the software
// renderer (Mesa under SDL_VIDEODRIVER=offscreen, the frame presented) and on a
// device that only counts what it is asked, which is the renderer's own CPU
// cost. "fps" is frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderSystem.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/Surface.h"
#include "3dlib/dx9/Texture9DX9.h"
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

std::vector<CTexture*> MakeTextures() {
  std::vector<CTexture*> textures;
  std::vector<uint32_t> pixels(64 * 64);
  for (int t = 0; t < kTextures; ++t) {
    for (int p = 0; p < 64 * 64; ++p) pixels[p] = (p % 64 < 8) ? 0xFFFF00FFu : 0xFF000000u | uint32_t(t * 0x010305);
    CTexture* texture = GetRenderSystem().CreateTexture(64, 64, kTexKind1555);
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
  InstallRenderLayer();
  GetDisplaySettings() = DisplaySettings{};
  RenderSystem& rs = GetRenderSystem();
  if (rs.GetKind() != 2 && Failed(rs.Init(2, Window()->Handle()))) {
    state.SkipWithError("no Direct3D 9 render system");
    return;
  }
  std::unique_ptr<CRenderer> renderer(rs.CreateRenderer());
  SetRenderer(renderer.get());
  std::vector<CTexture*> textures = MakeTextures();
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

// ------------------------------------------------------------------ counting device

class CountingTexture : public gfx9::Texture {
 public:
  class Level : public gfx9::Surface {
   public:
    HResult GetDesc(gfx9::SurfaceDesc* d) override {
      *d = {};
      d->format = gfx9::kFmtA1R5G5B5;
      d->width = d->height = 64;
      return kOk;
    }
  };
  uint32_t GetLevelCount() override { return 1; }
  HResult GetSurfaceLevel(uint32_t, gfx9::Surface** s) override {
    *s = new Level();
    return kOk;
  }
};

class CountingDevice : public gfx9::Device {
 public:
  HResult SetRenderState(uint32_t, uint32_t) override { return ++calls, kOk; }
  HResult GetRenderState(uint32_t, uint32_t* v) override { return *v = 0, kOk; }
  HResult SetTextureStageState(uint32_t, uint32_t, uint32_t) override { return ++calls, kOk; }
  HResult GetTextureStageState(uint32_t, uint32_t, uint32_t* v) override { return *v = 0, kOk; }
  HResult SetSamplerState(uint32_t, uint32_t, uint32_t) override { return ++calls, kOk; }
  HResult GetSamplerState(uint32_t, uint32_t, uint32_t* v) override { return *v = 0, kOk; }
  HResult SetTexture(uint32_t, gfx9::Texture*) override { return ++calls, kOk; }
  HResult SetFVF(uint32_t) override { return ++calls, kOk; }
  HResult GetFVF(uint32_t* f) override { return *f = 0, kOk; }
  HResult BeginScene() override { return kOk; }
  HResult EndScene() override { return kOk; }
  HResult Present() override { return kOk; }
  HResult Clear(uint32_t, const DevRect*, uint32_t, uint32_t, float, uint32_t) override { return kOk; }
  HResult DrawPrimitiveUP(uint32_t, uint32_t, const void*, uint32_t) override { return ++draws, kOk; }
  HResult GetBackBuffer(uint32_t, uint32_t, gfx9::Surface** s) override {
    *s = new CountingTexture::Level();
    return kOk;
  }
  HResult GetDeviceCaps(gfx9::Caps* c) override {
    *c = {};
    c->rasterCaps = gfx9::kRasterCapsFogVertex;
    c->maxTextureWidth = c->maxTextureHeight = 4096;
    c->maxSimultaneousTextures = 2;
    return kOk;
  }
  HResult CreateTexture(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, gfx9::Texture** t) override {
    *t = new CountingTexture();
    return kOk;
  }
  uint64_t calls = 0;
  uint64_t draws = 0;
};

class CountingSystem : public gfx9::System {
 public:
  uint32_t GetAdapterCount() override { return 1; }
  HResult CreateDeviceEx(uint32_t, uint32_t, void*, uint32_t, gfx9::PresentParams*, gfx9::DisplayModeEx*,
                         gfx9::Device** device) override {
    *device = new CountingDevice();
    return kOk;
  }
};

void BM_SpriteFrameCountingDevice(benchmark::State& state) {
  if (!Window()) {
    state.SkipWithError("no window");
    return;
  }
  GetDisplaySettings() = DisplaySettings{};
  gfx9::SystemFactory previous = gfx9::SetSystemFactory([](uint32_t, gfx9::System** out) -> HResult {
    *out = new CountingSystem();
    return kOk;
  });
  DeviceDX9 device;
  HResult created = device.Create(Window()->Handle(), 0);
  gfx9::SetSystemFactory(previous);
  if (Failed(created)) {
    state.SkipWithError("no counting device");
    return;
  }
  {
    CRendererDX9 renderer(device);
    renderer.SetSize(kWidth, kHeight);
    std::vector<std::unique_ptr<CTextureDX9>> owned;
    std::vector<CTexture*> textures;
    for (int t = 0; t < kTextures; ++t) {
      owned.push_back(std::make_unique<CTextureDX9>(&device, 64, 64, kTexKind1555, false, false));
      textures.push_back(owned.back().get());
    }
    auto* counting = static_cast<CountingDevice*>(device.Device());
    for (auto _ : state) {
      renderer.ClearBackground();
      QueueSprites(renderer, textures);
      renderer.BeginScene();
      renderer.CountFrame(1);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = static_cast<double>(counting->draws) / static_cast<double>(state.iterations());
    state.counters["device_calls"] = static_cast<double>(counting->calls) / static_cast<double>(state.iterations());
  }
  device.Release();
}
BENCHMARK(BM_SpriteFrameCountingDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
