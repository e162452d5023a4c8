/*
 * Lets the movie window copy its frames into renderer textures and read or set the music volume.
 * MakeTexture wraps a new texture in a RendererMovieTexture, which then owns it, and each frame
 * goes through Lock, the pixel copy and Unlock.
 */
#include "client/ports/ClientMovieServices.h"

#include <algorithm>

#include "3dlib/Surface.h"
#include "3dlib/TextureCache.h"
#include "shell/SoundMgr.h"

namespace {

// A texture of the renderer that a movie's frames are copied into.
class RendererMovieTexture : public ui::MovieTexture {
 public:
  explicit RendererMovieTexture(CTexture* texture) : texture_(texture) {}
  ~RendererMovieTexture() override { delete texture_; }
  bool Lock(VideoLockRecord& record) override {
    const SurfaceLock lock = texture_->Lock();
    // Both a successful lock and a pixel pointer are needed before the frame may be written.
    record.ok = lock.locked != 0 && lock.bits;
    record.pixels = lock.bits;
    record.pitch = lock.pitch;
    // A negative size becomes 0 here; cast directly, -1 would turn into 4294967295.
    record.width = uint32_t(std::max(lock.width, 0));
    record.height = uint32_t(std::max(lock.height, 0));
    return record.ok;
  }
  void Unlock() override { texture_->Unlock(); }
  void UpdateMips(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    texture_->UpdateMips(DevRect{left, top, right, bottom});
  }
  CTexture* Texture() override { return texture_; }

 private:
  CTexture* texture_;
};

}  // namespace

std::unique_ptr<ui::MovieTexture> ClientMovieServices::MakeTexture(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  CTexture* texture = textures_.CreateEmptyTexture(uint32_t(width), uint32_t(height), kTexKind8888);
  if (!texture) return nullptr;
  return std::make_unique<RendererMovieTexture>(texture);
}

int32_t ClientMovieServices::MusicVolume() {
  // The manager is asked for at each call, because it can be made or destroyed while this object
  // lives.
  CSoundMgr* sound = sound_.Manager();
  return sound ? sound->GetBgmVolume() : 0;
}

void ClientMovieServices::SetMusicVolume(int32_t volume) {
  if (CSoundMgr* sound = sound_.Manager()) sound->SetBgmVolume(volume);
}
