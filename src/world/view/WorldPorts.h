#pragma once
// What the world, its ground, its models and its camera ask of the rest of the
// client, in two small ports handed down by whoever makes the world:
//
// - WorldRenderer: the renderer of the run and the textures (the texture
//   cache's images, textures made from pixels, and the render textures behind
//   the model resources' textures). RenderLayerWorldRenderer serves it from
//   the render layer; logic tests serve it over the null back end.
// - WorldServices: the error box of a failed map load, the loading screen,
//   the effect manager, the map's sound and effect sources, the navigation's
//   route markers, the map's video clips and the model-loader thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "math/Math3d.h"
#include "world/view/View.h"

class CGameObject;
class ErrorBoxRoute;
class CRenderer;
class CTexture;
class CWorld;
class ModelTexture;
struct RenderObjects;
class VideoClipServices;
class CVideoClipCache;
struct ObjectContext;
struct RSW_EFFECT;
struct RSW_SOUND;

class WorldRenderer {
 public:
  virtual ~WorldRenderer() = default;
  // The renderer of the run; null while there is none (nothing is drawn).
  virtual CRenderer* Renderer() = 0;
  // The texture cache's texture of an image name (TextureCache::GetTexture
  // with a black key off, reduced size, mip levels); null when none can be made.
  virtual CTexture* GetTexture(const char* name) = 0;
  // An uncached texture of width x height 32-bit ARGB pixels with alpha (the
  // ground's lightmap atlases); the caller deletes it with DeleteTexture.
  virtual CTexture* CreateTexture(int width, int height, const uint32_t* pixels) = 0;
  virtual void DeleteTexture(CTexture* texture) = 0;
  // The render texture behind a model resource's texture (uploaded first when
  // it still waits for the main thread); null when there is none.
  virtual CTexture* ModelTextureOf(ModelTexture* texture) = 0;
  // Drops textures not used lately (TextureCache::Purge).
  virtual void PurgeTextures() = 0;
};

// The renderer port over the render layer: the render objects' renderer in
// use and texture cache, and the resources' texture sink.
class RenderLayerWorldRenderer : public WorldRenderer {
 public:
  explicit RenderLayerWorldRenderer(RenderObjects& objects) : objects_(objects) {}
  CRenderer* Renderer() override;
  CTexture* GetTexture(const char* name) override;
  CTexture* CreateTexture(int width, int height, const uint32_t* pixels) override;
  void DeleteTexture(CTexture* texture) override;
  CTexture* ModelTextureOf(ModelTexture* texture) override;
  void PurgeTextures() override;

 private:
  RenderObjects& objects_;
};

// The services are also the view's draw hooks (route markers, effects).
class WorldServices : public ViewDrawHooks {
 public:
  ~WorldServices() override = default;

  // An error box with the plain OK style; the text is one of the program's
  // own (Korean) messages.
  virtual void ShowError(const char* text) = 0;
  // One step of the loading screen: the window manager's message 4 with the
  // percentage, then the wallpaper and the windows queued for drawing.
  virtual void DrawLoadingScreen(int percent) = 0;
  // Dispatches the pending window messages (a long load keeps the window alive).
  virtual void PumpWindowMessages() = 0;

  // The effect manager: whether a type has an allocator, a launch of a type
  // at a position (owner 0, target 0, extra value -1), the map's effect-tool
  // script, the removal of every effect and their drawing.
  virtual bool IsEffectTypeRegistered(int type) = 0;
  virtual bool LaunchEffect(int type, const C3dVector& position) = 0;
  // The map's effect-tool data applied to the effects running now (the map's
  // file name, as the world was loaded with it).
  virtual void LoadMapEffectScript(const std::string& mapName) = 0;
  virtual void RemoveAllEffects() = 0;
  // One logic step of the effect manager.
  virtual void ProcessEffects() = 0;
  void RenderEffects() override = 0;
  // The running game mode's world and view, for what the effects look up
  // (null, null when the game mode ends).
  virtual void AttachScene(CWorld* world, CView* view) = 0;
  // The objects that play a map's effect source of an unregistered type and a
  // map's sound source, set up with object message 14 and the record; null
  // when they cannot be made.
  virtual std::unique_ptr<CGameObject> MakeEffectMaker(const RSW_EFFECT& record, const ObjectContext& context) = 0;
  virtual std::unique_ptr<CGameObject> MakeSoundMaker(const RSW_SOUND& record, const ObjectContext& context) = 0;
  // The registry value "SOUNDMODE" (0: no map sound sources).
  virtual int SoundMode() = 0;
  // The navigation's route markers on the ground.
  void DrawRouteMarkers(const C3dMatrix& view) override = 0;
  // What the map's video clips need; null: the map plays no video.
  virtual VideoClipServices* VideoServices() = 0;
  // The clips of the map being loaded, with its world, so that the models'
  // video textures take their clips' sizes and frames from them; (null, null)
  // when the map is unloaded.
  virtual void AttachMapVideo(CWorld* world, CVideoClipCache* clips) = 0;

  // Starts the model-loader thread running body; false when no thread can be
  // made (the world then builds the far models itself).
  virtual bool StartThread(std::thread& thread, std::function<void()> body) = 0;
};

