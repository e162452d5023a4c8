#include "resource/ModelTexture.h"

#include "resource/BitmapRes.h"
#include "resource/ResMgr.h"

void ModelTexture::AddUse() { ++useCount_; }

namespace {
bool HasVideoName(std::string_view name) { return name.find(".bik") != std::string_view::npos; }
// The format kind of a video texture: 32-bit A8R8G8B8, as the clips copy their frames.
constexpr int kVideoTextureKind = 4;
}  // namespace

ModelTextureCache* ModelTexturesOf(const CRes* res) {
  CResMgr* manager = res ? res->GetManager() : nullptr;
  return manager ? &manager->ModelTextures() : nullptr;
}

ModelTextureStore::ModelTextureStore(CResMgr* images) : images_(images), mainThread_(std::this_thread::get_id()) {}

ModelTextureStore::~ModelTextureStore() = default;

void ModelTextureStore::BindToCurrentThread() { mainThread_ = std::this_thread::get_id(); }

ModelTexture* ModelTextureStore::GetTexture(std::string_view name, int keyFlag, int keepSize, int createArg1,
                                            int createArg2) {
  (void)keepSize;
  (void)createArg1;
  (void)createArg2;
  if (name.empty()) return &shared_;
  const std::string key = ResLowerAscii(name);
  {
    std::lock_guard<std::mutex> guard(lock_);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
      return it->second.get();
    }
  }
  if (HasVideoName(name)) return MakeVideoTexture(name, key);

  // The image is fetched without the store's lock: the resource manager's lock
  // may be held by a loader on another thread that waits for this store.
  std::string imageName(name);
  CResMgr* images = images_.load();
  if (!images) return &shared_;
  CResMgr& mgr = *images;
  CBitmapRes* image = dynamic_cast<CBitmapRes*>(mgr.Get(imageName.c_str()));
  if (!image || !image->GetPixels() || image->GetWidth() <= 0 || image->GetHeight() <= 0) return &shared_;
  auto texture = std::make_unique<ModelTexture>(key);
  texture->width_ = image->GetWidth();
  texture->height_ = image->GetHeight();
  texture->kind_ = image->HasAlpha() ? 1 : 0;
  const size_t count = size_t(texture->width_) * size_t(texture->height_);
  texture->pixels_.assign(image->GetPixels(), image->GetPixels() + count);
  for (uint32_t& pixel : texture->pixels_) {
    const uint32_t rgb = pixel & 0x00FFFFFFu;
    // Magenta is the transparent colour of the art; with the key flag black is too.
    if (rgb == 0x00FF00FFu || (keyFlag && rgb == 0)) pixel = 0;
  }
  // The image is not needed once copied, unless someone else holds it.
  if (image->GetLockCount() == 0) mgr.Unload(image);
  return Keep(key, std::move(texture));
}

void ModelTextureStore::SetVideoClips(VideoClipSize clips) {
  std::lock_guard<std::mutex> guard(lock_);
  videoClips_ = clips ? std::make_shared<const VideoClipSize>(std::move(clips)) : nullptr;
}

ModelTexture* ModelTextureStore::MakeVideoTexture(std::string_view name, const std::string& key) {
  std::shared_ptr<const VideoClipSize> clips;
  {
    std::lock_guard<std::mutex> guard(lock_);
    clips = videoClips_;
  }
  // The clip is asked without the store's lock: opening it reads the archive.
  int width = 0, height = 0;
  if (!clips || !(*clips)(std::string(name), width, height) || width <= 0 || height <= 0) return &shared_;
  auto texture = std::make_unique<ModelTexture>(key);
  texture->width_ = width;
  texture->height_ = height;
  texture->kind_ = kVideoTextureKind;
  texture->video_ = true;
  // Black until the clip's first frame is copied in.
  texture->pixels_.assign(size_t(width) * size_t(height), 0xFF000000u);
  return Keep(key, std::move(texture));
}

ModelTexture* ModelTextureStore::Keep(const std::string& key, std::unique_ptr<ModelTexture> texture) {
  std::lock_guard<std::mutex> guard(lock_);
  auto [it, inserted] = textures_.emplace(key, nullptr);
  if (!inserted) {  // another thread made it meanwhile
    return it->second.get();
  }
  it->second = std::move(texture);
  ModelTexture& entry = *it->second;
  if (IsMainThread()) {
    Upload(entry);
  } else {
    entry.pending_ = true;
    pending_.push_back(&entry);
  }
  return &entry;
}

void ModelTextureStore::Upload(ModelTexture& texture) {
  CResMgr* images = images_.load();
  // A video's texture keeps the clip's size; an image's follows the user's
  // texture reduction and has its lower levels.
  if (!images) {
    texture.texture_ = std::make_unique<MemoryTexture>(texture.width_, texture.height_, texture.kind_,
                                                       texture.pixels_.data());
  } else if (texture.video_) {
    texture.texture_ = images->Textures().CreateTexture(texture.width_, texture.height_, texture.kind_,
                                                        texture.pixels_.data());
  } else {
    texture.texture_ = images->Textures().CreateModelTexture(texture.width_, texture.height_, texture.kind_,
                                                             texture.pixels_.data());
  }
  texture.pixels_.clear();
  texture.pixels_.shrink_to_fit();
  texture.pending_ = false;
}

size_t ModelTextureStore::ProcessPending() {
  std::lock_guard<std::mutex> guard(lock_);
  size_t made = 0;
  for (ModelTexture* texture : pending_) {
    Upload(*texture);
    ++made;
  }
  pending_.clear();
  return made;
}

void ModelTextureStore::Release(ModelTexture* texture) {
  if (!texture || texture == &shared_) return;
  std::lock_guard<std::mutex> guard(lock_);
  if (texture->GetUseCount() > 0) return;
  auto it = textures_.find(texture->GetName());
  if (it == textures_.end() || it->second.get() != texture) return;
  std::erase(pending_, texture);
  textures_.erase(it);
}

void ModelTextureStore::ReloadAll() {
  CResMgr* images = images_.load();
  if (!images || !IsMainThread()) return;
  std::vector<std::string> names;
  {
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& [key, texture] : textures_)
      if (!texture->video_) names.push_back(key);
  }
  // Each image is fetched without the store's lock (as GetTexture does); the
  // texture is looked up again, since another thread may have let it go.
  for (const std::string& name : names) {
    CBitmapRes* image = dynamic_cast<CBitmapRes*>(images->Get(name.c_str()));
    if (!image) continue;
    if (image->GetPixels() && image->GetWidth() > 0 && image->GetHeight() > 0) {
      std::lock_guard<std::mutex> guard(lock_);
      auto it = textures_.find(name);
      ModelTexture* texture = it == textures_.end() ? nullptr : it->second.get();
      if (texture && !texture->pending_ && texture->texture_) {
        texture->width_ = image->GetWidth();
        texture->height_ = image->GetHeight();
        images->Textures().RemakeModelTexture(*texture->texture_, texture->width_, texture->height_,
                                              image->GetPixels());
      }
    }
    if (image->GetLockCount() == 0) images->Unload(image);
  }
}

size_t ModelTextureStore::GetCachedCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return textures_.size();
}

size_t ModelTextureStore::GetPendingCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return pending_.size();
}

void ModelTextureStore::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  pending_.clear();
  textures_.clear();
}
