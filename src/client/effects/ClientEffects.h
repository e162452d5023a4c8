#pragma once
// The effects of the composed client: the effect ports over the running game
// mode's world and view, the renderer, the sound manager, the client state's
// script bridge and the resource manager; the effect manager and the particle
// pools that the start-up chain makes (and takes down, pools first); and the
// world services that hand the game mode's frame to them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "client/Later.h"
#include "client/ports/SoundPorts.h"
#include "effect/core/EffectDuration.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/EffectPorts.h"
#include "effect/particles/ParticlePools.h"
#include "effect/str/KeyedStrTable.h"
#include "world/view/MapSky.h"
#include "world/view/MapVideo.h"
#include "world/view/WorldPorts.h"

class FrameEndHook;  // 3dlib/RendererHooks.h

class CClientState;
class CFileMgr;
class CRenderObject;
class CResMgr;
namespace script {
class CLuaBridge;
}
class CSoundMgr;
class CView;
class CWorld;
class GameSession;
class UIWindowMgr;

// What the effect ports read, handed in by the program's root.
struct ClientEffectSources {
  WorldRenderer* renderer = nullptr;
  CResMgr* resources = nullptr;
  // The client state's session facts (the player's id and cell; made later).
  const Later<GameSession>* session = nullptr;
  // The sound manager while it exists (null: silent).
  SoundManagerControl* sound = nullptr;
  // The window manager while it exists (null: no window is open).
  const Later<UIWindowMgr>* windows = nullptr;
  // The client state while it exists (its effect options and script bridge;
  // null: the options' start values and no scripts).
  const Later<CClientState>* state = nullptr;
  // Where the effects free their deleted effects at each frame's end (the
  // render objects' hook; null: never).
  FrameEndHook* frameEnd = nullptr;
};

class ClientEffectPorts : public EffectOwners,
                          public EffectScene,
                          public EffectAudio,
                          public EffectSettings,
                          public EffectAssets,
                          public EffectRandom,
                          public EffectClock {
 public:
  explicit ClientEffectPorts(ClientEffectSources sources) : sources_(std::move(sources)) {}

  // The running game mode's world and view (null, null when none runs).
  void AttachScene(CWorld* world, CView* view) {
    world_ = world;
    view_ = view;
  }

  bool FindOwner(int32_t id, EffectOwner& out) const override;
  uint32_t PlayerId() const override;
  C3dVector PlayerPosition() const override;
  bool IsPlayerInState3() const override;
  void SetOwnerFacing(int32_t id, float degrees) override;
  bool AddAfterImage(int32_t id) override;
  bool GroundItemExists(int32_t id) const override;
  void SetOwnerHeight(int32_t id, float y) override;
  void RenewCarriedEffect(int32_t id, int32_t effectId, bool attach) override;
  bool CarryKeyedEffect(int32_t id, int32_t effectId, int32_t key) override;
  bool StopKeyedEffect(int32_t id, int32_t key, int32_t effectId) override;

  CRenderer* Renderer() override;
  const C3dMatrix* ViewMatrix() const override;
  float CameraHeading() const override;
  float CameraPitch() const override;
  bool CellCorners(int32_t cellX, int32_t cellY, C3dVector out[4]) override;
  void DrawCellQuad(const C3dMatrix& view, int32_t cellX, int32_t cellY, uint32_t argb, CTexture* texture,
                    const float uv[4][2]) override;
  bool WindowPosition(int32_t windowId, int32_t& x, int32_t& y) override;
  void DrawScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t argb) override;
  bool ViewMatrixForRotation(float rotation, C3dMatrix& out) const override;
  float GroundHeight(float x, float z) const override;
  bool WorldToCell(float x, float z, int32_t& cellX, int32_t& cellY) const override;
  std::string MapName() const override;

  void PlayWave(const std::string& wave, float x, float y, float z) override;
  void ShakeCamera() override;

  bool EffectsShown() const override;
  int MinEffectOption() const override;
  bool MableShown() const override;
  bool IsForceRenderEffect(int32_t type) override;
  int HatEffectTableSize() override;
  bool GetHatEfResName(int32_t index, std::string& name) override;
  bool HatFlag(const char* function, int32_t index, bool preset) override;
  double GetHatEfPosX(int32_t index) override;
  int32_t GetHatEfPos(int32_t index) override;
  int32_t EffectDuration(int32_t type) override { return durations_.Get(type); }
  // GetEffectDuration's table (hat-effect marks written when the manager is made).
  EffectDurationTable& Durations() { return durations_; }

  CEZeffectRes* GetStr(const std::string& name) override;
  bool Exists(const std::string& name) override;
  CTexture* TextureOf(ModelTexture* texture) override;
  CTexture* GetTexture(const char* name) override;
  CSprRes* GetSpr(const char* name) override;
  CActRes* GetAct(const char* name) override;
  CTexture* SpriteImage(const SprImage* image, const uint32_t* palette, float rect[4]) override;

  int Next() override;
  uint32_t NowMs() const override;

  // The client state's script bridge (null: none is open).
  script::CLuaBridge* Scripts() const;

 private:
  GameSession* Session() const;
  CRenderObject* FindObject(int32_t id) const;

  CClientState* State() const { return sources_.state ? sources_.state->get() : nullptr; }

  ClientEffectSources sources_;
  EffectDurationTable durations_;
  CWorld* world_ = nullptr;
  CView* view_ = nullptr;
 public:
  void AddPrim(RenderPrim* prim, int32_t drawFlags) override {
  if (CRenderer* renderer = Renderer()) renderer->AddPrim(prim, drawFlags);
}
  // The client state's answer: the renderer's distortion runs in its mode 2.
  bool IsSpecialDisplayMode() const override;
};

// The effect manager and the particle pools of the run with their ports.
class ClientEffects {
 public:
  explicit ClientEffects(ClientEffectSources sources);
  ~ClientEffects();
  ClientEffects(const ClientEffects&) = delete;
  ClientEffects& operator=(const ClientEffects&) = delete;

  // The start-up chain's steps: false when made already or when the
  // registration or the pools failed. The manager's deletion queue is flushed
  // at every scene start of the renderer while it exists.
  bool CreateManager();
  void DestroyManager();
  bool CreatePools();
  void DestroyPools();
  // Reads the keyed ".str" table (before the manager is made, whose
  // registration takes its ids); false when the file is missing or refused.
  bool LoadKeyedTable(CFileMgr& files);
  // The same from the file's bytes (tools and tests).
  bool LoadKeyedTableFromBytes(const std::vector<uint8_t>& bytes);
  const CEZ2STREffectMgr& KeyedTable() const { return keyed_; }

  void AttachScene(CWorld* world, CView* view) { ports_.AttachScene(world, view); }
  // The client state's script bridge (null: none is open).
  script::CLuaBridge* Scripts() const { return ports_.Scripts(); }
  CEffectMgr* Manager() const { return manager_.get(); }
  EffectContext& Context() { return context_; }

 private:
  FrameEndHook* frameEnd_ = nullptr;
  ClientEffectPorts ports_;
  EffectContext context_;
  CEZ2STREffectMgr keyed_;
  std::unique_ptr<CEffectMgr> manager_;
  std::unique_ptr<CEffectMemoryMgr> pools_;
  std::function<void()> previousFrameEndHook_;
  bool hookInstalled_ = false;
};

// The world services of the composed client: effects, sound sources, video, route marks, loading screen.
class ClientWorldServices : public WorldServices {
 public:
  // What the world reaches of the other features (each unset or null: none).
  struct Sources {
    // The map's video clips (null: the maps play no video).
    MapVideoServices* mapVideo = nullptr;
    // The navigation's route marks on the ground.
    std::function<void(const C3dMatrix&)> drawRouteMarkers;
    // The loading screen and the window messages during a map load.
    std::function<void(int percent)> loadingScreen;
    std::function<void()> pumpMessages;
  };
  // The sound manager while it exists: a map's sound sources are made while
  // it has started.
  ClientWorldServices(ClientEffects& effects, SoundManagerControl& sound, Sources sources)
      : effects_(effects), sound_(sound), s_(std::move(sources)) {}
  // The world's error boxes go through the shell's route (none: plain boxes).
  void ShowError(const char* text) override;
  const ErrorBoxRoute* errorBoxes = nullptr;
  int SoundMode() override;
  VideoClipServices* VideoServices() override { return s_.mapVideo; }
  void AttachMapVideo(CWorld* world, CVideoClipCache* clips) override {
    if (s_.mapVideo) s_.mapVideo->Attach(world, clips);
  }
  void DrawRouteMarkers(const C3dMatrix& view) override {
    if (s_.drawRouteMarkers) s_.drawRouteMarkers(view);
  }
  void DrawLoadingScreen(int percent) override {
    if (s_.loadingScreen) s_.loadingScreen(percent);
  }
  void PumpWindowMessages() override {
    if (s_.pumpMessages) s_.pumpMessages();
  }
  bool IsEffectTypeRegistered(int type) override;
  bool LaunchEffect(int type, const C3dVector& position) override;
  void RemoveAllEffects() override;
  void ProcessEffects() override;
  void RenderEffects() override;
  void AttachScene(CWorld* world, CView* view) override { effects_.AttachScene(world, view); }
  void LoadMapEffectScript(const std::string& mapName) override;
  // The map's effect sources of unregistered types and its sound sources.
  std::unique_ptr<CGameObject> MakeEffectMaker(const RSW_EFFECT& record, const ObjectContext& context) override;
  std::unique_ptr<CGameObject> MakeSoundMaker(const RSW_SOUND& record, const ObjectContext& context) override;

 private:
  ClientEffects& effects_;
  SoundManagerControl& sound_;
  const Sources s_;
 public:
  bool StartThread(std::thread& thread, std::function<void()> body) override {
  try {
    thread = std::thread(std::move(body));
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
};

// What a map's sky set-up changes: the renderer's clear colour and the cloud
// effects of the effect manager. The weather kinds it starts (stars and
// old-style clouds) go to the map ambience.
class ClientSkyServices : public SkyServices {
 public:
  ClientSkyServices(WorldRenderer& renderer, ClientEffects& effects) : renderer_(renderer), effects_(effects) {}
  void SetClearColor(uint32_t argb) override;
  void StartWeather(int kind) override;
  bool LaunchCloud(const C3dVector& position, const CloudParams& params) override;
  // The map ambience's sky weather.
  std::function<void(int)> startWeather;

 private:
  WorldRenderer& renderer_;
  ClientEffects& effects_;
};
