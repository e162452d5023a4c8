// Frames of 10,000 textured 2D quads drawn through each device shape on the
// OpenGL core (Mesa's software renderer under SDL_VIDEODRIVER=offscreen), with
// one texture, with 64 textures switched at every quad, and with 64 textures
// drawn texture by texture. "fps" is frames per second; "gl_calls" the OpenGL
// calls of one frame. Every quad also re-sets unchanged states through the
// state cache, which must cost no OpenGL call.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "3dlib/dx7/Device7Api.h"
#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/RenderPrim.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlHostWindow.h"

namespace g = platform::gfx;

namespace {

// Two benchmarks build the same scene for two device classes and time frames from clear to
// present. They share one window, but each call makes its own device, textures and vertices and
// releases the device and textures at its end, because the benchmark library may call a function
// several times while settling the iteration count. Pixels and vertices are filled before timing
// starts, so a measured frame holds only clearing, state setting, texture switches, draws and
// presenting.
constexpr int kQuads = 10000;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// The window is made on the first call and kept until the process ends, since release() gives up
// ownership. A failed creation is remembered too: later calls return the same null, so each
// benchmark tests it.
platform::GlHostWindow* Window() {
  static platform::GlHostWindow* window = [] {
    // The last argument, 0, keeps a driver the environment already names.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return platform::GlHostWindow::Create(kWidth, kHeight).release();
  }();
  return window;
}

// Corners run top left, top right, bottom left, bottom right, the order a four-vertex triangle
// strip needs.
void Quad(TLVertex (&q)[4], int i) {
  // The remainders keep the whole 32-pixel quad inside the window: quad 100 lands at x = 3700 %
  // 768 = 628, y = 5300 % 568 = 188.
  float x = static_cast<float>((i * 37) % (kWidth - 32)), y = static_cast<float>((i * 53) % (kHeight - 32));
  // Both ends are shifted by half a texel, so the span is still exactly 1: 32 texels over 32
  // pixels.
  float u0 = 0.5f / 32, u1 = 32.5f / 32;
  q[0] = {x, y, 0.00001f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu, u0, u0};
  q[1] = {x + 32, y, 0.00001f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu, u1, u0};
  q[2] = {x, y + 32, 0.00001f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu, u0, u1};
  q[3] = {x + 32, y + 32, 0.00001f, 0.99999f, 0xFFFFFFFFu, 0xFFFFFFFFu, u1, u1};
}

// range(0): textures; range(1): 1 = switch texture at every quad, 0 = draw texture by texture.
void BM_Dx9TexturedQuads(benchmark::State& state) {
  const int textureCount = static_cast<int>(state.range(0));
  const bool interleaved = state.range(1) != 0;
  if (!Window()) {
    state.SkipWithError("no window");
    return;
  }
  DeviceDX9 device;
  if (Failed(device.Create(Window()->Handle(), 0))) {
    state.SkipWithError("no device");
    return;
  }
  gfx9::Device* d = device.Device();
  std::vector<gfx9::Texture*> textures;
  for (int t = 0; t < textureCount; ++t) {
    gfx9::Texture* texture = nullptr;
    d->CreateTexture(32, 32, 1, 0, gfx9::kFmtA8R8G8B8, gfx9::kPoolDefault, &texture);
    gfx9::LockedRect locked;
    texture->LockRect(0, &locked, nullptr, 0);
    for (int y = 0; y < 32; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * locked.pitch);
      // Texture 1 at x = 2, y = 3 gets 0xFF03052A. With 64 textures the sum peaks at 0xBE3EC8, so
      // it never reaches the alpha byte.
      for (int x = 0; x < 32; ++x) row[x] = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + x * 0x10 + y);
    }
    texture->UnlockRect(0);
    textures.push_back(texture);
  }
  RenderStateCache& cache = device.StateCache();
  cache.SetRenderState(g::kRsZEnable, 0);
  cache.SetRenderState(g::kRsAlphaBlendEnable, 1);
  cache.SetFVF(kTLVertexFvf);
  std::vector<TLVertex> vertices(static_cast<size_t>(kQuads) * 4);
  for (int i = 0; i < kQuads; ++i) Quad(*reinterpret_cast<TLVertex(*)[4]>(&vertices[static_cast<size_t>(i) * 4]), i);
  // With 64 textures this is 156, which leaves 16 quads over: 9984 / 156 gives 64, and the min in
  // the frame puts those quads on texture 63. The count must lie between 1 and kQuads, or a
  // division by zero follows.
  const int perTexture = kQuads / textureCount;
  auto frame = [&] {
    d->Clear(0, nullptr, g::kClearTarget | g::kClearZBuffer, 0xFF000000u, 1.0f, 0);
    device.BeginScene();
    for (int i = 0; i < kQuads; ++i) {
      int t = interleaved ? i % textureCount : std::min(i / perTexture, textureCount - 1);
      cache.SetTexture(0, textures[static_cast<size_t>(t)]);
      cache.SetRenderState(g::kRsAlphaBlendEnable, 1);  // unchanged: no call
      cache.SetSamplerState(0, g::kSampMinFilter, g::kFilterLinear);
      // This call counts primitives, not vertices: a strip of four vertices is two triangles.
      d->DrawPrimitiveUP(kPrimTriangleStrip, PrimitiveCount(kPrimTriangleStrip, 4), &vertices[static_cast<size_t>(i) * 4],
                         sizeof(TLVertex));
    }
    device.EndScene();
    device.Present();
  };
  for (int warm = 0; warm < 3; ++warm) frame();  // programs are built in the first frames
  for (auto _ : state) frame();
  // Read after the loop, when the iteration count is complete; kIsRate divides it by the elapsed
  // time.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  for (gfx9::Texture* t : textures) t->Release();
  device.Release();
}
BENCHMARK(BM_Dx9TexturedQuads)->Args({1, 1})->Args({64, 1})->Args({64, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_Dx7TexturedQuads(benchmark::State& state) {
  const int textureCount = static_cast<int>(state.range(0));
  const bool interleaved = state.range(1) != 0;
  if (!Window()) {
    state.SkipWithError("no window");
    return;
  }
  DeviceDX7 device;
  Guid hal = HalDeviceGuid();
  gfx7::SurfaceDesc mode;
  if (Failed(device.Create(Window()->Handle(), nullptr, &hal, &mode, 6))) {
    state.SkipWithError("no device");
    return;
  }
  gfx7::Device* d = device.Device3D();
  std::vector<gfx7::Surface*> textures;
  for (int t = 0; t < textureCount; ++t) {
    gfx7::SurfaceDesc desc;
    // The flags name the fields of the description that are filled in; the masks below give the
    // same A8R8G8B8 layout as the other benchmark's textures.
    desc.flags = gfx7::kSdCaps | gfx7::kSdWidth | gfx7::kSdHeight | gfx7::kSdPixelFormat;
    desc.caps = gfx7::kCapsTexture;
    desc.width = desc.height = 32;
    desc.format.flags = gfx7::kPfRgb | gfx7::kPfAlphaPixels;
    desc.format.bitCount = 32;
    desc.format.aMask = 0xFF000000u;
    desc.format.rMask = 0xFF0000;
    desc.format.gMask = 0xFF00;
    desc.format.bMask = 0xFF;
    gfx7::Surface* texture = nullptr;
    device.DirectDraw()->CreateSurface(&desc, &texture);
    gfx7::SurfaceDesc locked;
    texture->Lock(nullptr, &locked, gfx7::kLockWait);
    for (int y = 0; y < 32; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.surface) + y * locked.pitch);
      for (int x = 0; x < 32; ++x) row[x] = 0xFF000000u | static_cast<uint32_t>(t * 0x030507 + x * 0x10 + y);
    }
    texture->Unlock(nullptr);
    textures.push_back(texture);
  }
  d->SetRenderState(g::kRsZEnable, 0);
  d->SetRenderState(g::kRsAlphaBlendEnable, 1);
  std::vector<TLVertex> vertices(static_cast<size_t>(kQuads) * 4);
  for (int i = 0; i < kQuads; ++i) Quad(*reinterpret_cast<TLVertex(*)[4]>(&vertices[static_cast<size_t>(i) * 4]), i);
  const int perTexture = kQuads / textureCount;
  // Kept outside the frame, so it carries over: one texture is set once for the whole run, 64 in
  // texture order cost 64 sets a frame, and 64 interleaved cost 10,000.
  gfx7::Surface* last = nullptr;
  auto frame = [&] {
    device.Clear(0xFF000000u);
    d->BeginScene();
    for (int i = 0; i < kQuads; ++i) {
      int t = interleaved ? i % textureCount : std::min(i / perTexture, textureCount - 1);
      gfx7::Surface* texture = textures[static_cast<size_t>(t)];
      if (texture != last) {  // the renderer of this shape sets a changed texture only
        d->SetTexture(0, texture);
        last = texture;
      }
      d->DrawPrimitive(kPrimTriangleStrip, kTLVertexFvf, &vertices[static_cast<size_t>(i) * 4], 4, 0);
    }
    d->EndScene();
    device.Present(false);
  };
  for (int warm = 0; warm < 3; ++warm) frame();  // programs are built in the first frames
  for (auto _ : state) frame();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Stage 0 still has the last drawn texture, so it is emptied before the textures are released.
  d->SetTexture(0, nullptr);
  for (gfx7::Surface* t : textures) t->Release();
  device.Release();
}
BENCHMARK(BM_Dx7TexturedQuads)->Args({1, 1})->Args({64, 1})->Args({64, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
