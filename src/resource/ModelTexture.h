#pragma once
// Textures that the 3D model and effect-animation resources hold by image name.
//
// The loaders fetch every texture through one ModelTextureCache: the texture of
// a name is made once, kept by name and handed out again; a holder raises its
// use count (AddUse) and lowers it when done (DropUse), and a texture whose use
// count is 0 may be released. A texture that cannot be had is the one shared
// texture without an image.
//
// Models are loaded on the main thread and on the world's model-loader thread,
// but render textures are made on the main thread only. The default cache
// (ModelTextureStore) therefore decodes the image at once on any thread and
// makes the render texture through the texture sink (TextureSink.h) at once on
// the main thread, or queues it for the main thread, which makes the queued
// ones with ProcessPending once per frame. A resource reaches the cache through
// the manager that loaded it (CResMgr::ModelTextures); tests hand theirs fakes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "resource/TextureSink.h"

class CResMgr;

class ModelTexture {
 public:
  explicit ModelTexture(std::string name) : name_(std::move(name)) {}
  virtual ~ModelTexture() = default;
  ModelTexture(const ModelTexture&) = delete;
  ModelTexture& operator=(const ModelTexture&) = delete;

  const std::string& GetName() const { return name_; }
  // Raises the use count.
  void AddUse();
  void DropUse() { --useCount_; }
  int GetUseCount() const { return useCount_; }

  // Image size in pixels (0 for the shared texture).
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // The render texture; null for the shared texture and while the upload waits
  // for the main thread.
  ResTexture* GetTexture() const { return texture_.get(); }
  // True while the render texture waits for the main thread.
  bool IsPending() const { return pending_; }
  // True for the texture of a video clip (its name holds ".bik"): a 32-bit
  // texture of the clip's size whose pixels the clip's frames replace.
  bool IsVideo() const { return video_; }

 protected:
  friend class ModelTextureStore;
  std::string name_;
  std::atomic<int> useCount_{0};
  int width_ = 0;
  int height_ = 0;
  int kind_ = 0;
  bool video_ = false;
  std::atomic<bool> pending_{false};
  std::vector<uint32_t> pixels_;  // kept only while pending
  std::unique_ptr<ResTexture> texture_;
};

class ModelTextureCache {
 public:
  virtual ~ModelTextureCache() = default;
  // The texture of an image name ("texture\" is put in front by the resource
  // manager); never null: the shared texture when the image
  // cannot be had. keyFlag 1 makes black pixels transparent; keepSize and the
  // two further values go to the texture's creation. The caller holds the
  // result with AddUse.
  virtual ModelTexture* GetTexture(std::string_view name, int keyFlag, int keepSize, int createArg1,
                                   int createArg2) = 0;
  // Removes the texture from the cache and deletes it, unless its use count is
  // above 0 or it is the shared texture.
  virtual void Release(ModelTexture* texture) = 0;
  // The one texture without an image.
  virtual ModelTexture* GetSharedTexture() = 0;
};

// The cache of a resource manager that has none connected: it holds nothing
// and answers the shared texture for every name, as a store without images does.
class EmptyModelTextureCache final : public ModelTextureCache {
 public:
  ModelTexture* GetTexture(std::string_view, int, int, int, int) override { return &shared_; }
  void Release(ModelTexture*) override {}
  ModelTexture* GetSharedTexture() override { return &shared_; }

 private:
  ModelTexture shared_{std::string()};
};

class CRes;
// The model textures of the manager that loaded a resource; null for a
// resource made by hand.
ModelTextureCache* ModelTexturesOf(const CRes* res);

// The default cache: images come from the resource manager handed to it
// (bitmap resources), render textures from that manager's texture sink.
class ModelTextureStore : public ModelTextureCache {
 public:
  // The thread that constructs the store is its main thread. Without a
  // resource manager every name is the shared texture.
  explicit ModelTextureStore(CResMgr* images = nullptr);
  ~ModelTextureStore() override;

  // The resource manager the images are read through (null: none); the owner
  // of the manager sets it for the manager's lifetime.
  void SetImages(CResMgr* images) { images_ = images; }

  // The size of the video clip of a texture name that holds ".bik" (the map's
  // clip of that name, opened on first use); false when there is none. May be
  // called on any thread that asks for a texture.
  using VideoClipSize = std::function<bool(const std::string& name, int& width, int& height)>;
  // Names holding ".bik" become video textures of their clip's size while a
  // source is set (none: the shared texture, and nothing is kept for them).
  void SetVideoClips(VideoClipSize clips);

  ModelTexture* GetTexture(std::string_view name, int keyFlag, int keepSize, int createArg1,
                           int createArg2) override;
  void Release(ModelTexture* texture) override;
  ModelTexture* GetSharedTexture() override { return &shared_; }

  // Makes the render textures queued by other threads. Call on the main thread
  // (once per frame); returns how many were made.
  size_t ProcessPending();
  // Makes the calling thread the main thread.
  void BindToCurrentThread();
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_.load(); }

  // Makes every image texture again from its image at the texture reduction
  // of the moment (after the graphics settings changed it or the filtering);
  // the texture objects stay, video textures and those still queued are left
  // as they are. Main thread only.
  void ReloadAll();

  size_t GetCachedCount() const;
  size_t GetPendingCount() const;
  // Deletes every texture (holders must be gone) and empties the queue.
  void Clear();

 private:
  // Makes the render texture of an entry; the store's lock is held.
  void Upload(ModelTexture& texture);
  // Keeps a new texture (another thread's of the same name wins) and makes
  // its render texture or queues it.
  ModelTexture* Keep(const std::string& key, std::unique_ptr<ModelTexture> texture);
  ModelTexture* MakeVideoTexture(std::string_view name, const std::string& key);

  mutable std::mutex lock_;
  std::atomic<CResMgr*> images_;
  std::atomic<std::thread::id> mainThread_;
  std::map<std::string, std::unique_ptr<ModelTexture>> textures_;
  std::vector<ModelTexture*> pending_;
  std::shared_ptr<const VideoClipSize> videoClips_;
  ModelTexture shared_{std::string()};
};
