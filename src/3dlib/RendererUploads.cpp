/*
 * Makes a texture at once when asked on the render thread; for other threads it keeps a copy of
 * the pixels and queues the object. RunFrameUploads drains that queue, and TextureOfResTexture can
 * get ahead of it by realising a single texture on demand. The sink and its textures hold one
 * Shared block between them, whose mutex guards both the upload queue and the list of textures to
 * delete. A second mutex in each texture object makes its upload run once; where both are held,
 * the shared one is taken first.
 */
#include "3dlib/RendererUploads.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "resource/ModelTexture.h"

struct RenderTextureSink::Shared {
  explicit Shared(TextureCache& textures) : textures(textures) {}
  TextureCache& textures;
  // Taken when the block is made, so the thread that constructs the sink counts as the render
  // thread from then on.
  std::thread::id renderThread = std::this_thread::get_id();
  std::mutex mutex;
  // Not owned: the destructor of SinkTexture takes its own entry out, so a pointer found here is
  // valid while the mutex is held.
  std::vector<SinkTexture*> pending;  // waiting for their upload
  // Owned by this list until RunPending deletes them.
  std::vector<CTexture*> doomed;      // released on another thread

  bool OnRenderThread() const { return std::this_thread::get_id() == renderThread; }
};

// A resource texture: the render system's texture once made, the pixels until then.
class RenderTextureSink::SinkTexture final : public ResTexture {
 public:
  SinkTexture(std::shared_ptr<Shared> shared, int width, int height, int kind, const uint32_t* pixels, bool model)
      : shared_(std::move(shared)), width_(width), height_(height), kind_(kind), model_(model) {
    // Negative sizes count as 0, which leaves no pixels and makes Realise skip the creation. A
    // null image becomes zero pixels, eight of them for 4 x 2.
    size_t count = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    if (pixels) {
      pixels_.assign(pixels, pixels + count);
    } else {
      pixels_.assign(count, 0);
    }
  }
  ~SinkTexture() override {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    auto& pending = shared_->pending;
    pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    CTexture* texture = texture_.exchange(nullptr);
    if (!texture) return;
    if (shared_->OnRenderThread()) {
      delete texture;
    } else {
      shared_->doomed.push_back(texture);
    }
  }
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  int GetKind() const override { return kind_; }
  bool OnRenderThread() const { return shared_->OnRenderThread(); }

  // Makes and fills the texture once (render thread).
  CTexture* Realise() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!made_) {
      // Set even when the creation fails: the pixels are dropped below, so a failed texture stays
      // null and is not tried again.
      made_ = true;
      CTexture* texture = nullptr;
      if (width_ > 0 && height_ > 0 && model_) {
        texture = shared_->textures.CreateTexture(static_cast<uint32_t>(width_), static_cast<uint32_t>(height_),
                                                  pixels_.data(), kind_, false, false, true, false);
      } else if (width_ > 0 && height_ > 0) {
        texture = shared_->textures.CreateEmptyTexture(static_cast<uint32_t>(width_),
                                                       static_cast<uint32_t>(height_), kind_, false, false);
        if (texture) texture->CopyFromMemory(0, 0, width_, height_, pixels_.data(), false, 0);
      }
      texture_.store(texture);
      // Swapping with an empty vector gives the memory back, which clear() would not do.
      std::vector<uint32_t>().swap(pixels_);
    }
    return texture_.load();
  }
  CTexture* Made() const { return texture_.load(); }
  // A model texture made again from its image at the reduction of the moment
  // (render thread). An image too small for the reduction keeps the texture
  // as it is.
  void Remake(int width, int height, const uint32_t* pixels) {
    if (!model_ || width <= 0 || height <= 0 || !pixels) return;
    // Called before mutex_ is locked here, since Realise locks it too and one thread can't lock a
    // std::mutex twice.
    CTexture* texture = Realise();
    const uint32_t f = static_cast<uint32_t>(shared_->textures.Reduction());
    // With a reduction of 4, a 256 x 64 image gives 64 x 16, while 256 x 3 gives a height of 0 and
    // changes nothing.
    const uint32_t w = static_cast<uint32_t>(width) / f, h = static_cast<uint32_t>(height) / f;
    if (!texture || w == 0 || h == 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    // The reported size is that of the full image, not the reduced one.
    width_ = width;
    height_ = height;
    texture->Create(w, h, kind_);
    texture->CopyFromMemory(0, 0, width, height, pixels, false, 0);
  }

 private:
  std::shared_ptr<Shared> shared_;
  int width_;
  int height_;
  int kind_;
  bool model_;
  std::mutex mutex_;
  bool made_ = false;
  std::vector<uint32_t> pixels_;
  std::atomic<CTexture*> texture_{nullptr};
};

RenderTextureSink::RenderTextureSink(TextureCache& textures, ModelTextureStore* modelTextures)
    : shared_(std::make_shared<Shared>(textures)),
      modelTextures_(modelTextures) {}

RenderTextureSink::~RenderTextureSink() { RunPending(); }

bool RenderTextureSink::OnRenderThread() const { return shared_->OnRenderThread(); }

namespace {

// The sink's texture: made at once on the render thread, else queued for it.
std::unique_ptr<ResTexture> MakeSinkTexture(const std::shared_ptr<RenderTextureSink::Shared>& shared, int width,
                                            int height, int kind, const uint32_t* pixels, bool model) {
  auto texture = std::make_unique<RenderTextureSink::SinkTexture>(shared, width, height, kind, pixels, model);
  if (shared->OnRenderThread()) {
    texture->Realise();
  } else {
    std::lock_guard<std::mutex> lock(shared->mutex);
    // The list gets a bare pointer while the caller gets the ownership; releasing the texture
    // before its upload just removes the entry.
    shared->pending.push_back(texture.get());
  }
  return texture;
}

}  // namespace

std::unique_ptr<ResTexture> RenderTextureSink::CreateTexture(int width, int height, int kind, const uint32_t* pixels) {
  return MakeSinkTexture(shared_, width, height, kind, pixels, false);
}

std::unique_ptr<ResTexture> RenderTextureSink::CreateModelTexture(int width, int height, int kind,
                                                                  const uint32_t* pixels) {
  return MakeSinkTexture(shared_, width, height, kind, pixels, true);
}

void RenderTextureSink::RemakeModelTexture(ResTexture& texture, int width, int height, const uint32_t* pixels) {
  if (!shared_->OnRenderThread()) return;
  // A texture of another class fails the cast and is left unchanged.
  if (auto* own = dynamic_cast<SinkTexture*>(&texture)) own->Remake(width, height, pixels);
}

void RenderTextureSink::RunPending() {
  if (!shared_->OnRenderThread()) return;
  std::vector<CTexture*> doomed;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Swapped out so that the deletions run without holding up threads that queue or release
    // textures.
    doomed.swap(shared_->doomed);
  }
  for (CTexture* texture : doomed) delete texture;
  // Realised under the list's lock, so that no owner thread can destroy one
  // of them meanwhile.
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // A texture already realised through TextureOfResTexture is still listed here; its made_ flag
  // turns this second call into a no-op.
  for (SinkTexture* texture : shared_->pending) texture->Realise();
  shared_->pending.clear();
}

size_t RenderTextureSink::PendingCount() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Uploads and deletions are counted together: two waiting and one released give 3.
  return shared_->pending.size() + shared_->doomed.size();
}

CTexture* TextureOfResTexture(const ResTexture* texture) {
  // Realise changes the object, hence the const_cast. A null pointer or another class comes out of
  // the dynamic_cast as null.
  auto* t = const_cast<RenderTextureSink::SinkTexture*>(dynamic_cast<const RenderTextureSink::SinkTexture*>(texture));
  if (!t) return nullptr;
  if (CTexture* made = t->Made()) return made;
  if (!t->OnRenderThread()) return nullptr;
  return t->Realise();
}

void RenderTextureSink::RunFrameUploads() {
  if (!OnRenderThread()) return;
  // The model textures queued by the loader thread come through the sink too.
  if (modelTextures_) modelTextures_->ProcessPending();
  RunPending();
}
