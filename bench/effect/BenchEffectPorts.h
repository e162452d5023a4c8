/*
 * Stands in for the game around an effect manager, so that one BenchPorts object can serve as the
 * owners, scene, audio, settings, assets and random port of an EffectContext. The constructor
 * fills the owner table and builds the clip; after that the effects call back through the port
 * methods, which answer from those members or with fixed values. The renderer, view, clip and
 * owners are handed out by pointer or read in place, so the object must outlive the manager and
 * pools made over it, as declaring it before them ensures.
 */
#pragma once
// The effect ports of the effect benchmarks: owners standing in a grid around
// the player, the null renderer (counting, not filing), silence, default
// settings with the effects' default durations, and one looping ".str" clip in
// memory for every clip name.
#include <map>
#include <memory>
#include <string>

#include "3dlib/Renderer.h"
#include "3dlib/null/RendererNull.h"
#include "effect/core/EffectDuration.h"
#include "effect/core/EffectPorts.h"
#include "platform/Rand.h"
#include "resource/StrEffectRes.h"
#include "fakes/effect/core/EffectPortsFakes.h"

namespace benchfx {

// Owner ids run from 1000 to 1000 + kOwners - 1, and the benchmarks compute ids from this same
// constant, so an id taken modulo kOwners always finds an owner.
constexpr int kOwners = 200;

// The ports over a still scene: owners standing around the player, the null
// renderer, silence, default settings and one looping clip in memory.
class BenchPorts : public FakeEffectOwners,
                   public FakeEffectScene,
                   public EffectAudio,
                   public FakeEffectSettings,
                   public EffectAssets,
                   public EffectRandom {
 public:
  explicit BenchPorts(int layers = 6) {
    renderer.SetSize(1024, 768);
    renderer.SetFiling(false);
    view.MakeTranslate(0.0f, 0.0f, 150.0f);
    for (int i = 0; i < kOwners; ++i) {
      EffectOwner o;
      // Twenty owners to a row, 4 units apart: i = 37 is column 17 of row 1, so x = 17 * 4 - 40 =
      // 28 and z = 4.
      o.position = C3dVector(static_cast<float>(i % 20) * 4.0f - 40.0f, 0.0f, static_cast<float>(i / 20) * 4.0f);
      owners[1000 + i] = o;
    }
    clip = MakeClip(layers);
  }

  // Each layer gets the same three keys, so the cost of a clip grows with layerCount alone. The
  // count must not be negative, because the cast to size_t would make it huge.
  static std::unique_ptr<CEZeffectRes> MakeClip(int layerCount) {
    auto res = std::make_unique<CEZeffectRes>();
    res->framesPerSecond = 60;
    res->layerCount = layerCount;
    res->layers.resize(size_t(layerCount));
    for (int l = 0; l < layerCount; ++l) {
      STR_LAYER& layer = res->layers[static_cast<size_t>(l)];
      layer.textureCount = 0;  // the shared empty texture
      STR_KEYFRAME base, delta, last;
      base.type = 0;
      base.x = 320, base.y = 240, base.uSize = 1, base.vSize = 1, base.alpha = 200, base.red = base.green = base.blue = 255;
      for (int k = 0; k < 4; ++k) {
        // Bit 0 of k picks the side in x and bit 1 the side in y, so corners run row by row,
        // (-20,-20), (20,-20), (-20,20), (20,20), and not around the outline.
        base.cornerX[k] = (k & 1) ? 20.0f : -20.0f;
        base.cornerY[k] = (k & 2) ? 20.0f : -20.0f;
      }
      base.srcBlend = 5, base.destBlend = 2;
      delta.type = 1;
      delta.angle = 4.0f, delta.x = 0.5f, delta.alpha = -1.0f;
      last.type = 1;
      last.frame = 60;
      // The keys are copied into the layer, and keyFrameCount has to be kept equal to their number
      // by hand.
      layer.keyFrames = {base, delta, last};
      layer.keyFrameCount = 3;
    }
    return res;
  }

  // An unknown id returns false and leaves out untouched; a known one is copied, so changing the
  // copy does not move the owner.
  bool FindOwner(int32_t id, EffectOwner& out) const override {
    auto found = owners.find(id);
    if (found == owners.end()) return false;
    out = found->second;
    return true;
  }
  uint32_t PlayerId() const override { return 1; }
  C3dVector PlayerPosition() const override { return C3dVector(); }
  bool IsPlayerInState3() const override { return false; }
  CRenderer* Renderer() override { return &renderer; }
  const C3dMatrix* ViewMatrix() const override { return &view; }
  float CameraHeading() const override { return 0.0f; }
  float CameraPitch() const override { return -45.0f; }
  bool CellCorners(int32_t, int32_t, C3dVector*) override { return false; }
  bool WindowPosition(int32_t, int32_t&, int32_t&) override { return false; }
  void DrawScreenRect(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void PlayWave(const std::string&, float, float, float) override {}
  void ShakeCamera() override {}
  bool EffectsShown() const override { return true; }
  int MinEffectOption() const override { return 0; }
  bool IsForceRenderEffect(int32_t) override { return false; }
  int HatEffectTableSize() override { return 0; }
  bool GetHatEfResName(int32_t, std::string&) override { return false; }
  bool HatFlag(const char*, int32_t, bool preset) override { return preset; }
  double GetHatEfPosX(int32_t) override { return 0.0; }
  int32_t GetHatEfPos(int32_t) override { return 0; }
  // The client's table of default durations, as its settings port hands it out.
  int32_t EffectDuration(int32_t type) override { return durations.Get(type); }
  // Every name yields the same clip, still owned by this object: callers share it and must not
  // delete it.
  CEZeffectRes* GetStr(const std::string&) override { return clip.get(); }
  bool Exists(const std::string&) override { return false; }
  CTexture* TextureOf(ModelTexture*) override { return nullptr; }
  CTexture* GetTexture(const char*) override { return nullptr; }
  CSprRes* GetSpr(const char*) override { return nullptr; }
  CActRes* GetAct(const char*) override { return nullptr; }
  CTexture* SpriteImage(const SprImage*, const uint32_t*, float*) override { return nullptr; }
  int Next() override { return random.Next(); }

  CRendererNull renderer;
  C3dMatrix view;
  std::map<int32_t, EffectOwner> owners;
  std::unique_ptr<CEZeffectRes> clip;
  // The fixed seed gives each new BenchPorts the same random sequence, which keeps runs
  // comparable.
  platform::MsvcRand random{1};
  EffectDurationTable durations;
};

}  // namespace benchfx
