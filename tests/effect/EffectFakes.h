#pragma once
// Fakes of the effect ports: a small world of owners, a camera over the null
// renderer, recorded waves and shakes, scripted settings, clips held in
// memory and a rand() with the platform's sequence.
#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "3dlib/null/RendererNull.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/EffectPorts.h"
#include "effect/particles/ParticlePools.h"
#include "platform/Rand.h"
#include "resource/StrEffectRes.h"
#include "fakes/effect/core/EffectPortsFakes.h"

namespace effect_test {

struct Wave {
  std::string name;
  float x, y, z;
};

// One primitive an effect queued, copied as it was at the time.
struct RecordedPrim {
  int32_t flags = 0;
  const CTexture* texture = nullptr;
  int32_t srcBlend = 0, destBlend = 0;
  int32_t vertexCount = 0;
  TLVertex v[4];
  bool Finite() const {
    for (const TLVertex& x : v)
      if (!std::isfinite(x.x) || !std::isfinite(x.y) || !std::isfinite(x.z) || !std::isfinite(x.rhw) ||
          !std::isfinite(x.u) || !std::isfinite(x.v))
        return false;
    return true;
  }
};

class FakeEffectWorld : public FakeEffectOwners,
                        public FakeEffectScene,
                        public EffectAudio,
                        public FakeEffectSettings,
                        public EffectAssets,
                        public EffectRandom,
                        public EffectClock {
 public:
  FakeEffectWorld() {
    renderer.SetSize(640, 480);
    // A camera 100 units in front of the origin, looking down +z.
    view.MakeTranslate(0.0f, 0.0f, 100.0f);
    context.owners = this;
    context.scene = this;
    context.audio = this;
    context.settings = this;
    context.assets = this;
    context.random = this;
    context.clock = this;
  }

  // --- owners
  bool FindOwner(int32_t id, EffectOwner& out) const override {
    auto found = owners.find(id);
    if (found == owners.end()) return false;
    out = found->second;
    return true;
  }
  uint32_t PlayerId() const override { return playerId; }
  C3dVector PlayerPosition() const override { return playerPosition; }
  bool IsPlayerInState3() const override { return playerState3; }
  void SetOwnerFacing(int32_t id, float degrees) override {
    auto found = owners.find(id);
    if (found != owners.end()) found->second.facing = degrees;
  }
  bool AddAfterImage(int32_t id) override {
    afterImages.push_back(id);
    return true;
  }
  bool GroundItemExists(int32_t id) const override { return groundItems.count(id) != 0; }
  void SetOwnerHeight(int32_t id, float y) override {
    auto found = owners.find(id);
    if (found != owners.end()) found->second.position.y = y;
  }
  // Each call as "id:effect:attach".
  void RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) override {
    carried.push_back(std::to_string(id) + ":" + std::to_string(effectId) + (attach ? ":attach" : ":drop"));
  }
  // Object effects carried under a key, each as "id:effect:key"; effect ids
  // in refusedObjectEffects make none. A keyed stop reaches an owner of the
  // world only: a managed effect stops by its key, a carried one is dropped.
  bool CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) override {
    if (!owners.count(id) || refusedObjectEffects.count(effectId)) return false;
    keyedCarried.insert(KeyedName(id, effectId, key));
    return true;
  }
  bool StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) override {
    if (!owners.count(id)) return false;
    if (context.manager && context.manager->IsEffectTypeRegistered(effectId))
      context.manager->StopEffectByKey(id, key, effectId);
    keyedCarried.erase(KeyedName(id, effectId, key));
    return true;
  }
  static std::string KeyedName(int32_t id, int32_t effectId, int32_t key) {
    return std::to_string(id) + ":" + std::to_string(effectId) + ":" + std::to_string(key);
  }

  // --- scene
  CRenderer* Renderer() override { return &renderer; }
  const C3dMatrix* ViewMatrix() const override { return &view; }
  float CameraHeading() const override { return heading; }
  float CameraPitch() const override { return pitch; }
  bool CellCorners(int32_t x, int32_t y, C3dVector out[4]) override {
    if (x < 0 || y < 0 || x >= 10 || y >= 10) return false;
    const float x0 = static_cast<float>(x) * 5.0f, z0 = static_cast<float>(y) * 5.0f;
    out[0] = {x0, 0, z0}, out[1] = {x0 + 5, 0, z0}, out[2] = {x0, 0, z0 + 5}, out[3] = {x0 + 5, 0, z0 + 5};
    return true;
  }
  // Every quad laid on a ground cell, in order.
  struct CellQuad {
    int32_t cellX, cellY;
    uint32_t argb;
    CTexture* texture;
    float uv[4][2];
  };
  void DrawCellQuad(const C3dMatrix&, int32_t x, int32_t y, uint32_t argb, CTexture* texture,
                    const float uv[4][2]) override {
    CellQuad q{x, y, argb, texture, {}};
    for (int k = 0; k < 4; ++k) q.uv[k][0] = uv[k][0], q.uv[k][1] = uv[k][1];
    cellQuads.push_back(q);
  }
  std::vector<CellQuad> cellQuads;
  bool WindowPosition(int32_t id, int32_t& x, int32_t& y) override {
    auto found = windows.find(id);
    if (found == windows.end()) return false;
    x = found->second.first, y = found->second.second;
    return true;
  }
  void DrawScreenRect(int32_t, int32_t, int32_t width, int32_t height, uint32_t argb) override {
    screenRects.push_back({width, height, argb});
  }
  // The recording sink: every primitive is copied when it is queued, then
  // filed with the null renderer as usual.
  void AddPrim(RenderPrim* prim, int32_t drawFlags) override {
    if (recording && prim) {
      RecordedPrim r;
      r.flags = drawFlags;
      r.vertexCount = prim->vertexCount;
      if (prim->vertices && prim->vertexCount >= 4)
        for (int k = 0; k < 4; ++k) r.v[k] = prim->vertices[k];
      r.texture = prim->texture;
      r.srcBlend = prim->srcBlend;
      r.destBlend = prim->destBlend;
      recorded.push_back(r);
    }
    FakeEffectScene::AddPrim(prim, drawFlags);
  }
  bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const override {
    C3dMatrix turn, move;
    turn.MakeRotY(rotation / 180.0f * 3.141592f);
    move.MakeTranslate(0.0f, 0.0f, 100.0f);
    out.MakeProduct(turn, move);
    return true;
  }
  float GroundHeight(float, float) const override { return groundHeight; }
  bool WorldToCell(float x, float z, int32_t& cx, int32_t& cy) const override {
    cx = static_cast<int32_t>(std::floor(x / 5.0f)), cy = static_cast<int32_t>(std::floor(z / 5.0f));
    return true;
  }
  std::string MapName() const override { return mapName; }

  // --- audio
  void PlayWave(const std::string& wave, float x, float y, float z) override { waves.push_back({wave, x, y, z}); }
  void ShakeCamera() override { ++shakes; }

  // --- settings
  bool EffectsShown() const override { return effectsShown; }
  int MinEffectOption() const override { return minEffect; }
  bool MableShown() const override { return mableShown; }
  bool IsForceRenderEffect(int32_t type) override { return forced.count(type) != 0; }
  int HatEffectTableSize() override { return hatCount; }
  bool GetHatEfResName(int32_t index, std::string& name) override {
    askedHatNames.push_back(index);
    auto found = hatNames.find(index);
    if (found == hatNames.end()) return false;
    name = found->second;
    return true;
  }
  bool HatFlag(const char* function, int32_t index, bool preset) override {
    auto found = hatFlags.find(std::string(function) + ":" + std::to_string(index));
    return found == hatFlags.end() ? preset : found->second;
  }
  double GetHatEfPosX(int32_t) override { return hatPosX; }
  int32_t GetHatEfPos(int32_t) override { return hatPos; }
  int32_t EffectDuration(int32_t type) override { return type == 2027 ? 300 : 0; }

  // --- assets
  CEZeffectRes* GetStr(const std::string& name) override {
    loadedNames.push_back(name);
    auto found = clips.find(name);
    return found == clips.end() ? anyClip : found->second.get();
  }
  bool Exists(const std::string& name) override { return clips.count(name) != 0 || existing.count(name) != 0; }
  CTexture* TextureOf(ModelTexture*) override { return nullptr; }
  CTexture* GetTexture(const char* name) override {
    if (name) textureNames.insert(name);
    return nullptr;
  }
  CSprRes* GetSpr(const char* name) override {
    if (name) spriteNames.insert(name);
    auto found = sprites.find(name);
    return found == sprites.end() ? anySprite : found->second;
  }
  CActRes* GetAct(const char* name) override {
    auto found = acts.find(name);
    return found == acts.end() ? anyAct : found->second;
  }
  CTexture* SpriteImage(const SprImage*, const uint32_t*, float rect[4]) override {
    rect[0] = 0, rect[1] = 0, rect[2] = 1, rect[3] = 1;
    return nullptr;
  }

  // --- rand and clock
  // A fixed value when set (0..32767), else the seeded sequence.
  int Next() override { return fixedRand >= 0 ? fixedRand : rand.Next(); }
  uint32_t NowMs() const override { return now; }

  // Every primitive queued with the renderer this frame.
  size_t QueuedPrims() const {
    size_t n = 0;
    for (int list = 1; list <= CRenderer::kListCount; ++list)
      n += renderer.List(static_cast<RenderList>(list)).Size();
    return n;
  }

  struct Rect {
    int32_t width, height;
    uint32_t argb;
  };

  CRendererNull renderer;
  C3dMatrix view;
  float heading = 0.0f, pitch = 0.0f;
  std::map<int32_t, EffectOwner> owners;
  uint32_t playerId = 1;
  C3dVector playerPosition;
  bool playerState3 = false;
  std::map<int32_t, std::pair<int32_t, int32_t>> windows;
  std::vector<Rect> screenRects;
  std::vector<Wave> waves;
  int shakes = 0;
  bool effectsShown = true;
  int minEffect = 0;
  std::map<int32_t, bool> forced;
  int hatCount = 0;
  std::map<int32_t, std::string> hatNames;
  std::vector<int32_t> askedHatNames;
  std::map<std::string, bool> hatFlags;
  double hatPosX = 0.0;
  int32_t hatPos = 0;
  std::map<std::string, std::unique_ptr<CEZeffectRes>> clips;
  std::map<std::string, bool> existing;
  std::map<std::string, CSprRes*> sprites;
  std::map<std::string, CActRes*> acts;
  std::vector<std::string> loadedNames;
  // Every texture and sprite name asked for.
  std::set<std::string> textureNames;
  std::set<std::string> spriteNames;
  // What a name not in the maps above gives (null: nothing).
  CEZeffectRes* anyClip = nullptr;
  CSprRes* anySprite = nullptr;
  CActRes* anyAct = nullptr;
  platform::MsvcRand rand{1};
  int fixedRand = -1;
  uint32_t now = 1u << 20;
  std::vector<int32_t> afterImages;
  std::set<int32_t> groundItems;
  std::vector<std::string> carried;
  std::set<std::string> keyedCarried;
  std::set<int32_t> refusedObjectEffects;
  bool mableShown = true;
  float groundHeight = 0.0f;
  std::string mapName;
  bool recording = true;
  std::vector<RecordedPrim> recorded;
  EffectContext context;
};

// A key frame of a synthetic clip.
inline STR_KEYFRAME Key(int32_t frame, int32_t type) {
  STR_KEYFRAME k;
  k.frame = frame;
  k.type = type;
  return k;
}

// A clip of the given layers (layer 0 first), with frameCount in its header.
inline std::unique_ptr<CEZeffectRes> MakeClip(std::vector<std::vector<STR_KEYFRAME>> layers, int32_t frameCount = 0,
                                              int32_t textures = 1) {
  auto clip = std::make_unique<CEZeffectRes>();
  clip->framesPerSecond = frameCount;
  clip->layerCount = static_cast<int32_t>(layers.size());
  clip->layers.resize(layers.size());
  for (size_t i = 0; i < layers.size(); ++i) {
    STR_LAYER& layer = clip->layers[i];
    layer.textureCount = textures;
    for (int t = 0; t < textures; ++t) layer.textureNames.push_back("tex" + std::to_string(t) + ".bmp");
    layer.keyFrames = layers[i];
    layer.keyFrameCount = static_cast<int32_t>(layers[i].size());
  }
  return clip;
}

// A layer that shows from frame 0 and ends at lastFrame (a base key, a still
// delta key, and the closing key).
inline std::vector<STR_KEYFRAME> SimpleLayer(int32_t lastFrame) {
  STR_KEYFRAME base = Key(0, 0);
  base.alpha = 255, base.red = 255, base.green = 255, base.blue = 255;
  base.cornerX[0] = -10, base.cornerX[1] = 10, base.cornerX[2] = -10, base.cornerX[3] = 10;
  base.cornerY[0] = -10, base.cornerY[1] = -10, base.cornerY[2] = 10, base.cornerY[3] = 10;
  base.x = 320, base.y = 240;
  base.uSize = 1, base.vSize = 1;
  return {base, Key(0, 1), Key(lastFrame, 1)};
}

// Particles a test takes from the pools and gives back when it ends, as an
// effect gives back its own. Declared after the pools, so that it goes first.
class HeldParticles {
 public:
  explicit HeldParticles(std::unique_ptr<CEffectMemoryMgr>& pools) : pools_(pools) {}
  ~HeldParticles() {
    for (CParticle* p : held_) pools_->FreeParticle(p);
  }
  HeldParticles(const HeldParticles&) = delete;
  HeldParticles& operator=(const HeldParticles&) = delete;
  template <class T>
  T* operator()(T* p) {
    held_.insert(p);
    return p;
  }

 private:
  std::unique_ptr<CEffectMemoryMgr>& pools_;
  std::set<CParticle*> held_;
};

}  // namespace effect_test
