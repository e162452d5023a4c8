#pragma once
// The effect viewer's synthetic fixture: effects run without any game data.
// Every texture an effect asks for is made on the spot and marked (its colour
// from its name, brighter to the right, a white square in its top-left
// corner); every ".str" clip is one layer of one quad that plays 30 frames;
// every sprite is a numbered sprite (motion n shows the digit n); owner 7
// stands at the origin with three spheres and a ground unit's range of 2,
// target 8 stands at (30, 0, 10), and item 7 lies on the ground. A counting
// scene tallies the queued primitives by their draw flags.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effect/core/EffectPorts.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "resource/StrEffectRes.h"
#include "fakes/effect/core/EffectPortsFakes.h"

class WorldRenderer;

class SyntheticFixture : public FakeEffectOwners, public EffectAssets {
 public:
  static constexpr int32_t kOwner = 7;
  static constexpr int32_t kTarget = 8;
  static constexpr int32_t kPlayer = 1;

  // spriteImages: the real ports, which turn sprite images into textures.
  SyntheticFixture(WorldRenderer& renderer, EffectAssets& spriteImages);
  ~SyntheticFixture() override;

  // --- owners
  bool FindOwner(int32_t id, EffectOwner& out) const override;
  uint32_t PlayerId() const override { return kPlayer; }
  C3dVector PlayerPosition() const override { return C3dVector(); }
  bool IsPlayerInState3() const override { return false; }
  void SetOwnerFacing(int32_t id, float degrees) override;
  bool AddAfterImage(int32_t id) override;
  bool GroundItemExists(int32_t id) const override { return id == kOwner; }

  // --- assets
  CEZeffectRes* GetStr(const std::string& name) override;
  bool Exists(const std::string&) override { return false; }
  CTexture* TextureOf(ModelTexture*) override { return GetTexture("clip"); }
  CTexture* GetTexture(const char* name) override;
  CSprRes* GetSpr(const char*) override { return &spr_; }
  CActRes* GetAct(const char*) override { return &act_; }
  CTexture* SpriteImage(const SprImage* image, const uint32_t* palette, float rect[4]) override {
    return spriteImages_.SpriteImage(image, palette, rect);
  }

  int AfterImages() const { return afterImages_; }
  // The BSON bytes of a keyed table of one row ("sample") that plays a clip.
  static std::vector<uint8_t> KeyedTableBytes();

 private:
  WorldRenderer& renderer_;
  EffectAssets& spriteImages_;
  std::map<int32_t, EffectOwner> owners_;
  std::map<std::string, CTexture*> textures_;
  CEZeffectRes clip_;
  CSprRes spr_;
  CActRes act_;
  int afterImages_ = 0;
};

// The scene of the run, passed through, with the primitives counted by flags.
class CountingScene : public FakeEffectScene {
 public:
  explicit CountingScene(EffectScene& inner) : inner_(inner) {}
  CRenderer* Renderer() override { return inner_.Renderer(); }
  const C3dMatrix* ViewMatrix() const override { return inner_.ViewMatrix(); }
  float CameraHeading() const override { return inner_.CameraHeading(); }
  float CameraPitch() const override { return inner_.CameraPitch(); }
  bool CellCorners(int32_t x, int32_t y, C3dVector out[4]) override;
  bool WindowPosition(int32_t id, int32_t& x, int32_t& y) override { return inner_.WindowPosition(id, x, y); }
  void DrawScreenRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t argb) override {
    inner_.DrawScreenRect(x, y, w, h, argb);
  }
  void AddPrim(RenderPrim* prim, int32_t drawFlags) override {
    ++counts_[drawFlags];
    inner_.AddPrim(prim, drawFlags);
  }
  bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const override {
    return inner_.ViewMatrixForRotation(rotation, out);
  }
  // A flat ground of 5-unit cells around the origin.
  bool WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const override;

  // The counts since the last Take, by draw flags ("5:20 13:4").
  std::string TakeCounts();

 private:
  EffectScene& inner_;
  std::map<int32_t, int> counts_;
};
